#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

// The one entry point of the benchmark program; every bench/*.cpp only registers its benchmarks. Runs
// headless with one offscreen application object, so fonts and images behave as in the program.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
