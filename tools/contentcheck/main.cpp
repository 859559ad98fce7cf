/*
 * Turns the checker's list of problems into stderr lines and an exit status: 0 for none, 1 for at
 * least one, 2 for a wrong argument count.
 */
#include "ContentChecker.h"

#include <QGuiApplication>

#include <cstdio>

// qm-contentcheck DATA_DIR: validates an install directory; lists every problem and fails on any.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm-contentcheck DATA_DIR\n");
        return 2;
    }
    // QGuiApplication picks its platform plugin on construction, so this must come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::vector<std::string> problems = qm::ContentChecker(QString::fromLocal8Bit(argv[1])).check();
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "qm-contentcheck: %zu problem(s) in %s\n", problems.size(), argv[1]);
        return 1;
    }
    std::printf("qm-contentcheck: %s is sound\n", argv[1]);
    return 0;
}
