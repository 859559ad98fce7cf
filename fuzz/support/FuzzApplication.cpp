#include "support/FuzzApplication.h"

#include <QGuiApplication>

#include <cstdlib>

namespace qm {

void FuzzApplication::start()
{
    static int argc = 1;
    static char name[] = "quillmoor-fuzz";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Never destroyed: singletons that hold fonts and pictures let go of them at exit, while it still runs.
    static const QGuiApplication* const application = new QGuiApplication(argc, argv);
    (void)application;
}

}  // namespace qm

// libFuzzer calls it once before the first input, in every target.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qm::FuzzApplication::start();
    return 0;
}
