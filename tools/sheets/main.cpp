#include "GallerySheet.h"
#include "WidgetSheet.h"

#include "core/device/FontBank.h"
#include "core/model/Model.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"
#include "platform/media/ArtLibrary.h"
#include "platform/text/FontRegistry.h"
#include "platform/time/Clock.h"
#include "support/StageHarnessResets.h"

#include <QGuiApplication>

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct SheetPage {
    const char* environment;
    int width;
    int height;
};

// The shipped art, the interface face named by the shipped configuration, in the environment of the page.
void prepare(const std::string& installDirectory, const std::string& environment)
{
    qm::StageHarnessResets::runAll();
    qm::ArtLibrary::instance().setRoot(installDirectory);
    qm::FontRegistry::instance().registerFontFile(installDirectory + "/fonts/OpenSans-ExtraBold.ttf");
    pugi::xml_document config;
    config.load_file((installDirectory + "/xml/app_config.xml").c_str());
    qm::FontBank::instance().setXmlRoot(config.document_element().child("fonts"));
    qm::Model::instance().setEnvironment(environment);
}

bool writePng(const qm::BitmapData& picture, const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> png = picture.encodePng();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && out.good();
}

bool writeStage(qm::Stage& stage, const std::filesystem::path& path)
{
    qm::BitmapData frame(static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()));
    qm::Renderer().render(stage, frame);
    if (!writePng(frame, path)) {
        std::cerr << "cannot write " << path << '\n';
        return false;
    }
    std::cout << path.string() << '\n';
    return true;
}

bool writeWidgetSheet(const std::string& installDirectory, const SheetPage& page, const std::filesystem::path& folder)
{
    prepare(installDirectory, page.environment);
    qm::Stage stage(page.width, page.height);
    qm::WidgetSheet(stage, page.environment, installDirectory).build();
    // Titles show on the next frame, the busy bar has moved a little.
    qm::Clock::instance().advanceFrames(7);
    return writeStage(stage, folder / (std::string("widget-sheet-") + page.environment + ".png"));
}

// The gallery is drawn from the install directory the program was built with, where the shipped catalogue is.
bool writeGallerySheet(const SheetPage& page, const std::filesystem::path& folder)
{
    qm::StageHarnessResets::runAll();
    qm::Stage stage(page.width, page.height);
    if (!qm::GallerySheet(stage).build(page.environment)) {
        std::cerr << "the gallery of " << page.environment << " could not be drawn\n";
        return false;
    }
    return writeStage(stage, folder / (std::string("gallery-") + page.environment + ".png"));
}

}  // namespace

// Writes pictures of the shipped widgets and of the gallery in every environment, for people to look at:
//   qm-sheets OUTPUT_FOLDER [INSTALL_DIRECTORY]
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: qm-sheets OUTPUT_FOLDER [INSTALL_DIRECTORY]\n";
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const std::filesystem::path folder = argv[1];
    const std::string installDirectory = argc == 3 ? argv[2] : QM_DATA_DIR;
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        std::cerr << "cannot make " << folder << ": " << failed.message() << '\n';
        return 1;
    }
    bool written = true;
    for (const SheetPage& page : {SheetPage{"flagShip", 990, 600}, SheetPage{"mobileSite", 480, 800},
                                  SheetPage{"mobileApp", 480, 800}}) {
        // Each sheet is written whether or not the one before could be.
        const bool widgets = writeWidgetSheet(installDirectory, page, folder);
        const bool gallery = writeGallerySheet(page, folder);
        written = widgets && gallery && written;
    }
    return written ? 0 : 1;
}
