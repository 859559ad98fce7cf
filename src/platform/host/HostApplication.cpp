/*
 * Carries the program from its command line to the end of its event loop. run parses and checks
 * the arguments before any Qt application exists; show then applies the options, builds the
 * window, puts the chosen module on its stage and starts the ticks. The value that run returns is
 * an early exit code or the result of the event loop.
 */
#include "platform/host/HostApplication.h"

#include "platform/display/BitmapDataImage.h"
#include "platform/display/DecodedPictureCache.h"
#include "platform/host/HostWindow.h"
#include "platform/host/InstallDirectory.h"
#include "platform/host/ModuleRegistry.h"
#include "platform/host/StartOptions.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace qm {

namespace {

// Time for the first frames (and a loading screen) to appear before a screenshot is taken.
constexpr double SCREENSHOT_DELAY_MS = 1000;

// Returns the exit code so that callers can report and leave in one statement.
int refuse(const std::string& message)
{
    std::cerr << "quillmoor: " << message << "\n" << StartOptions::usage();
    return HostApplication::BAD_ARGUMENTS;
}

void useInstallDirectory(const StartOptions& options)
{
    // An empty root means that none was given. Art and loaded resources share the folder chosen
    // here.
    const std::string root = options.root.empty() ? InstallDirectory::defaultPath() : options.root;
    ArtLibrary::instance().setRoot(root);
    UrlLoader::setResourceRoot(root);
}

void useOptions(const StartOptions& options)
{
    useInstallDirectory(options);
    DecodedPictureCache::instance().setBudget(options.pictureMemoryMiB * DecodedPictureCache::MIB);
}

// Writes the window's frame once the program has run a moment, then ends it.
void takeScreenshot(const HostWindow& window, const std::string& path, const ListenerOwner& owner)
{
    // The path is copied but the window is held by reference, so it must still exist when the
    // callback runs; show keeps it alive until the event loop has returned.
    Clock::instance().callLater(owner, SCREENSHOT_DELAY_MS, [&window, path] {
        const bool saved = BitmapDataImage::image(window.frame()).save(QString::fromStdString(path), "PNG");
        if (!saved) std::cerr << "quillmoor: cannot write the screenshot " << path << "\n";
        // Ends app.exec() in show, so a failed save becomes exit code 1.
        QApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace

int HostApplication::run(int argc, char** argv)
{
    // The program name is skipped; std::min keeps the range empty, not reversed, when argc is 0.
    std::string error;
    const std::optional<StartOptions> options =
        StartOptions::parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), error);
    if (!options) return refuse(error);
    if (options->helpRequested) {
        std::cout << StartOptions::usage();
        return 0;
    }
    // With an error code passed in, a path that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code noThrow;
    if (!options->root.empty() && !std::filesystem::is_directory(options->root, noThrow))
        return refuse("--root: \"" + options->root + "\" is not a folder");
    return show(*options, argc > 0 ? argv[0] : nullptr);
}

int HostApplication::show(const StartOptions& options, char* programName)
{
    // The command line is the program's own; Qt gets none of it.
    int qtArgc = programName ? 1 : 0;
    // QApplication refers to the count and this array for its whole life, so both are declared
    // before it and outlive it.
    char* qtArgv[] = {programName, nullptr};
    // A widget application, so the desktop's file dialogs can be shown over the window.
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName("Quillmoor");
    // Comes before the module is created, so the roots and the picture budget are already set
    // while it is being made.
    useOptions(options);

    // Declared after the application object, so it is destroyed first, as Qt windows must be.
    HostWindow window(options.stageWidth, options.stageHeight);
    window.setTitle("Quillmoor");
    // Any browser value other than "mobileApp" gets the main module.
    const char* moduleName = options.browser == "mobileApp" ? DEVICE_SHELL : MAIN_MODULE;
    DisplayObjectPtr module = ModuleRegistry::create(moduleName, options);
    if (!module) {
        std::cerr << "quillmoor: " << moduleName << " could not be started\n";
        return NO_MODULE;
    }
    window.stage().addChild(module);

    // Declared after the window, so it goes away before the window that the screenshot callback
    // refers to.
    const ListenerOwner screenshotOwner;
    if (!options.screenshotPath.empty()) takeScreenshot(window, options.screenshotPath, screenshotOwner);
    window.show();
    // Real time is measured from this call, so the time spent creating the module does not count
    // as elapsed in the first tick.
    window.start();
    return app.exec();
}

}  // namespace qm
