#include "core/model/Model.h"
#include "core/startup/QuillmoorAvatar.h"
#include "platform/display/Stage.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweener.h"
#include "screens/AvatarCreator.h"
#include "site/LocalSite.h"
#include "site/LocalSiteFileRoute.h"
#include "site/SiteAccountRoutes.h"
#include "support/StageHarnessResets.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace qm {
namespace {

constexpr double GIVE_UP_MS = 30000;
const std::string CONFIG_PATH = "/xml/app_config.xml";

// The shipped configuration with every start-up file, the sign-in check and the page views at the site.
std::string configurationFor(const LocalSite& site)
{
    pugi::xml_document document;
    document.load_file((std::string(QM_DATA_DIR) + CONFIG_PATH).c_str());
    const pugi::xml_node root = document.document_element();
    root.child("siteData").text().set(site.url("/xml/site_data.xml").c_str());
    for (pugi::xml_node place : root.child("characterDataPath").children())
        place.text().set(site.url("/xml/character_data.xml").c_str());
    root.child("fonts").attribute("path").set_value(site.url("/fonts/OpenSans-ExtraBold.ttf").c_str());
    root.child("loginScrim").child("loginUrl").text().set(site.url(SiteAccountRoutes::PATH).c_str());
    root.child("tracking").child("init").child("trackingServer").text().set(site.url("").c_str());
    for (pugi::xml_node place : root.child("sponsor").child("img").children()) {
        pugi::xml_attribute href = place.attribute("href");
        if (*href.value() != '\0') href.set_value(site.url("/images/sponsor.png").c_str());
    }
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return text.str();
}

std::shared_ptr<AvatarCreator> controllerOf(const QuillmoorAvatar& module)
{
    for (int i = 0; i < module.numChildren(); ++i)
        if (auto controller = std::dynamic_pointer_cast<AvatarCreator>(module.getChildAt(i))) return controller;
    return nullptr;
}

// The start screen has arrived and its buttons answer.
bool startScreenTakesInput(const QuillmoorAvatar& module)
{
    const auto controller = controllerOf(module);
    if (!controller || !controller->startScreen()) return false;
    const StartScreen& screen = *controller->startScreen();
    return screen.y() == 0 && !Tweener::instance().isTweening(screen);
}

// The program's own drive: the event loop runs, and the clock follows real time frame by frame.
struct Run {
    double wallMs = 0;
    std::uint64_t steppedFrames = 0;
};

Run startToStartScreen(const LocalSite& site)
{
    StageHarnessResets::runAll();
    UrlLoader::setResourceRoot(QM_DATA_DIR);
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
    auto stage = std::make_shared<Stage>(990, 600);
    const auto began = std::chrono::steady_clock::now();
    const auto elapsedMs = [&began] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    };
    auto module = QuillmoorAvatar::create(
        {{QuillmoorAvatar::BROWSER, Model::FLAG_SHIP}, {QuillmoorAvatar::LOCAL_APP_CONFIG, site.url(CONFIG_PATH)}});
    stage->addChild(module);
    std::uint64_t parseStart = 0;
    std::uint64_t pagesBuilt = 0;
    Run run;
    while (!startScreenTakesInput(*module) && elapsedMs() < GIVE_UP_MS) {
        QCoreApplication::processEvents();
        Clock& clock = Clock::instance();
        clock.advance(elapsedMs() - clock.now());
        if (!parseStart && module->step() == QuillmoorAvatar::Step::ParsingCatalogue) parseStart = clock.frameCount();
        const auto controller = controllerOf(*module);
        if (!pagesBuilt && controller && controller->picker()->isBuilt()) pagesBuilt = clock.frameCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.wallMs = elapsedMs();
    run.steppedFrames = pagesBuilt - parseStart;
    return run;
}

// From creating the main module to the start screen taking input, on the real clock against the local site.
// The counters give the part that is the one-step-per-frame floor (catalogue parse and page building) and the
// intro's slide, which the screen controller takes 1.1 s for.
void BM_StartToStartScreen(benchmark::State& state)
{
    LocalSite site;
    if (!site.start()) {
        state.SkipWithError("the local site cannot listen");
        return;
    }
    site.addRoute("/", std::make_shared<LocalSiteFileRoute>(QM_DATA_DIR, "/"));
    const std::string configuration = configurationFor(site);
    site.addRoute(CONFIG_PATH, [configuration](const LocalSiteRequest&) { return LocalSiteReply::text(configuration); });
    SiteAccountRoutes::install(site, {});
    Run run;
    for (auto _ : state) {
        run = startToStartScreen(site);
        if (run.wallMs >= GIVE_UP_MS) {
            state.SkipWithError("the start screen never came");
            return;
        }
        state.SetIterationTime(run.wallMs / 1000);
    }
    state.counters["floor_ms"] = static_cast<double>(run.steppedFrames) * Clock::FRAME_MS;
    state.counters["stepped_frames"] = static_cast<double>(run.steppedFrames);
    state.counters["intro_slide_ms"] = (AvatarCreator::SLIDE_DELAY_SECONDS + AvatarCreator::SLIDE_SECONDS) * 1000;
}
BENCHMARK(BM_StartToStartScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
