#include "platform/host/HostApplication.h"

#include <QGuiApplication>
#include <QRasterWindow>

namespace qm {

int HostApplication::run(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QRasterWindow window;
    window.resize(990, 600);
    window.setTitle("Quillmoor");
    window.show();
    return app.exec();
}

}  // namespace qm
