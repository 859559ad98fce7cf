#include "platform/host/HostApplication.h"

int main(int argc, char** argv)
{
    return qm::HostApplication::run(argc, argv);
}
