/*
 * Hands both directories to the generator and turns its outcome into an exit status: 0 on success,
 * 1 for a failed run, 2 for a wrong argument count.
 */
#include "ContentGenerator.h"

#include <QGuiApplication>

#include <cstdio>

// qm-contentgen CONTENT_DIR OUT_DIR: makes the install directory's content from its sources.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qm-contentgen CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    // Has to precede QGuiApplication, which reads it on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qm::ContentGenerator generator(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    std::string error;
    if (!generator.run(error)) {
        std::fprintf(stderr, "qm-contentgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
