#include "app/StartupTable.h"
#include "core/model/Model.h"
#include "core/startup/QuillmoorAvatar.h"
#include "core/util/SteppedWork.h"
#include "platform/display/ListenerOwner.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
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

#include <algorithm>
#include <cmath>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace qm {
namespace {

constexpr double GIVE_UP_MS = 30000;
constexpr double MAX_STEP_MS = 250;
constexpr std::chrono::microseconds EVENT_POLL{200};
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

// A click in the middle of the part of the button that is on the stage reaches the button.
bool takesClicks(const InputDispatcher& input, const DisplayObject& button)
{
    const Stage& stage = input.stage();
    const Rectangle bounds = button.getBounds(nullptr);
    const double left = std::max(bounds.left(), 0.0);
    const double right = std::min(bounds.right(), static_cast<double>(stage.stageWidth()));
    const double top = std::max(bounds.top(), 0.0);
    const double bottom = std::min(bounds.bottom(), static_cast<double>(stage.stageHeight()));
    if (right <= left || bottom <= top) return false;
    for (const DisplayObject* hit = input.hitTest((left + right) / 2, (top + bottom) / 2); hit; hit = hit->parent())
        if (hit == &button) return true;
    return false;
}

// The start screen answers a click the user can make: one of its flow buttons has come onto the stage while the
// screen slides in. Its buttons listen from the moment it is built; until then they are below the stage.
bool startScreenTakesInput(const InputDispatcher& input, const AvatarCreator* controller)
{
    if (!controller || !controller->startScreen()) return false;
    const StartScreen& screen = *controller->startScreen();
    for (const auto& button : {screen.newAvatarButton(), screen.randomizerButton(), screen.galleryButton()})
        if (button && takesClicks(input, *button)) return true;
    return false;
}

// When each stage of start-up was first seen, on the module's clock.
struct Mark {
    double ms = 0;
    std::uint64_t frame = 0;
    bool seen = false;

    void see(const Clock& clock)
    {
        if (seen) return;
        seen = true;
        ms = clock.now();
        frame = clock.frameCount();
    }
};

// The stepped work of each frame, as its work clock sees it: from the first reading of a frame to the last.
class StepFrames {
public:
    double read(const Clock& clock)
    {
        const double now =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (clock.frameCount() != m_frame || !m_seen) {
            m_frame = clock.frameCount();
            m_first = now;
            m_seen = true;
        }
        m_longestMs = std::max(m_longestMs, now - m_first);
        return now;
    }
    double longestMs() const { return m_longestMs; }

private:
    std::uint64_t m_frame = 0;
    double m_first = 0;
    bool m_seen = false;
    double m_longestMs = 0;
};

struct Run {
    double wallMs = 0;
    double longestStepFrameMs = 0;
    Mark parseStarted;
    Mark built;
    Mark pagesBuilt;
    Mark introStarted;
};

void observe(Run& run, const QuillmoorAvatar& module, const Clock& clock)
{
    if (module.step() == QuillmoorAvatar::Step::ParsingCatalogue) run.parseStarted.see(clock);
    const auto controller = controllerOf(module);
    if (!controller) return;
    run.built.see(clock);
    if (controller->picker()->isBuilt()) run.pagesBuilt.see(clock);
    if (controller->startScreen() && Tweener::instance().isTweening(*controller->startScreen()))
        run.introStarted.see(clock);
}

// The window host's drive: the event loop runs between frame ticks (at least a millisecond apart), and at each
// tick the clock moves on by the real time gone, at most a quarter of a second at once.
Run startToStartScreen(const LocalSite& site)
{
    StageHarnessResets::runAll();
    auto stepFrames = std::make_shared<StepFrames>();
    SteppedWork::setWorkClock([stepFrames] { return stepFrames->read(Clock::instance()); });
    UrlLoader::setResourceRoot(QM_DATA_DIR);
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
    auto stage = std::make_shared<Stage>(990, 600);
    const InputDispatcher input(*stage);
    const auto began = std::chrono::steady_clock::now();
    const auto elapsedMs = [&began] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    };
    auto module = QuillmoorAvatar::create(
        {{QuillmoorAvatar::BROWSER, Model::FLAG_SHIP}, {QuillmoorAvatar::LOCAL_APP_CONFIG, site.url(CONFIG_PATH)}},
        StartupTable::entries());
    stage->addChild(module);
    Run run;
    // Seen on every frame tick, so that the frames are counted exactly even when one advance runs several.
    const ListenerOwner observer;
    Clock& clock = Clock::instance();
    clock.onFrame(observer, [&run, &module, &clock] { observe(run, *module, clock); });
    double lastTickMs = 0;
    while (!startScreenTakesInput(input, controllerOf(*module).get()) && elapsedMs() < GIVE_UP_MS) {
        const double untilFrameMs = static_cast<double>(clock.frameCount() + 1) * Clock::FRAME_MS - clock.now();
        const double wakeMs = elapsedMs() + std::max(1.0, std::ceil(untilFrameMs));
        while (elapsedMs() < wakeMs) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(EVENT_POLL);
        }
        const double tickMs = elapsedMs();
        clock.advance(std::min(tickMs - lastTickMs, MAX_STEP_MS));
        lastTickMs = tickMs;
    }
    run.wallMs = elapsedMs();
    run.longestStepFrameMs = stepFrames->longestMs();
    return run;
}

double framesBetween(const Mark& from, const Mark& to)
{
    return static_cast<double>(to.frame - from.frame);
}

// From creating the main module to the start screen taking input, on the real clock against the local site.
// The counters split it: the start-up files, the frames of the catalogue parse, of the page building and of
// the intro (together the floor of frames that start-up cannot go below), the part of the start screen's
// slide-in before a button comes onto the stage, and the longest frame of stepped work (catalogue and pages).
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
    const double parseFrames = framesBetween(run.parseStarted, run.built);
    const double pageFrames = framesBetween(run.built, run.pagesBuilt);
    const double introFrames = framesBetween(run.pagesBuilt, run.introStarted);
    state.counters["files_ms"] = run.parseStarted.ms;
    state.counters["parse_frames"] = parseFrames;
    state.counters["page_frames"] = pageFrames;
    state.counters["intro_frames"] = introFrames;
    state.counters["floor_ms"] = (parseFrames + pageFrames + introFrames) * Clock::FRAME_MS;
    state.counters["slide_until_input_ms"] = run.wallMs - run.introStarted.ms;
    state.counters["longest_step_frame_ms"] = run.longestStepFrameMs;
}
BENCHMARK(BM_StartToStartScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
