#include "support/RestingScreenTour.h"

#include "app/StartupTable.h"
#include "core/events/CategoryEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "dialogs/BackgroundScrim.h"
#include "dialogs/EmailScrim.h"
#include "dialogs/LoginScrim.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "screens/AvatarCreator.h"
#include "screens/AvatarCreatorUI.h"
#include "screens/Randomizer.h"
#include "screens/StartScreen.h"
#include "support/StageHarnessResets.h"

#include <fstream>

namespace qm {

RestingScreenTour::RestingScreenTour()
{
    StageHarnessResets::runAll();
    UrlLoader::setResourceRoot(QM_DATA_DIR);
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
    // The site of the shipped configuration is never there: the sign-in check waits out its fallback.
    m_site = FakeTransport::install();
    m_stage = std::make_shared<Stage>(990, 600);
    m_input = std::make_unique<InputDispatcher>(*m_stage);
}

RestingScreenTour::~RestingScreenTour()
{
    m_module.reset();
    m_input.reset();
    m_stage.reset();
    StageHarnessResets::runAll();
}

std::vector<RestingScreenTour::Rest> RestingScreenTour::run(const std::function<void(const std::string&)>& atRest)
{
    m_module = QuillmoorAvatar::create({{QuillmoorAvatar::BROWSER, Model::FLAG_SHIP}}, StartupTable::entries());
    m_stage->addChild(m_module);
    std::vector<Rest> rests;
    // The sign-in check waits out its fallback before the rest of start-up.
    for (int frame = 0; frame < START_UP_FRAMES && !(controller() && controller()->startScreen()); ++frame)
        Clock::instance().advanceFrames(1);
    const auto start = controller() ? controller()->startScreen() : nullptr;
    rests.push_back(rest("start screen", start != nullptr, atRest));
    if (!start) return rests;

    rests.push_back(rest("login dialog", click(start->galleryButton().get()), atRest));
    const auto login = child<LoginScrim>();
    const bool loginClosed = login && clickAndSettle(login->button(LoginScrim::CLOSE_BUTTON).get());

    rests.push_back(rest("randomiser", loginClosed && click(start->randomizerButton().get()), atRest));
    const auto randomizer = controller()->randomizer();
    const bool backAtStart = randomizer && clickAndSettle(randomizer->button(Randomizer::CLOSE_BUTTON).get());
    rests.push_back(rest("start screen again", backAtStart, atRest));

    rests.push_back(rest("builder", backAtStart && click(start->newAvatarButton().get()), atRest));
    const auto topBar = controller()->topBar();
    rests.push_back(rest("help overlay", topBar && click(topBar->help().get()), atRest));
    // The overlay goes at any click.
    const bool helpClosed = clickAndSettle(m_stage.get());

    // The save and share menu's e-mail action: the compositor, whose e-mail button opens the dialog.
    SaveShareEvent compositor(SaveShareEvent::SHOW_BG_SCRIM, {.type = BackgroundScrim::EMAIL});
    if (helpClosed) m_stage->dispatchEvent(compositor);
    const auto backgrounds = controller()->backgroundScrim();
    rests.push_back(rest("compositor", helpClosed && backgrounds && backgrounds->visible(), atRest));
    const auto emailButtons = backgrounds ? backgrounds->buttons(BackgroundScrim::EMAIL) : std::vector<BasicBtnPtr>{};
    const bool emailAsked = !emailButtons.empty() && clickAndSettle(emailButtons.front().get());
    const auto emailScrim = child<EmailScrim>();
    rests.push_back(rest("e-mail dialog", emailAsked && emailScrim && emailScrim->visible(), atRest));
    const bool emailClosed = emailScrim && clickAndSettle(emailScrim->button(EmailScrim::CLOSE_BUTTON).get());

    // The save and share menu's gallery action.
    CategoryEvent gallery(CategoryEvent::EDIT_AVATAR, 0);
    if (emailClosed) m_stage->dispatchEvent(gallery);
    settle();
    rests.push_back(rest("gallery", emailClosed && controller()->gallery()->visible(), atRest));
    return rests;
}

RestingScreenTour::Rest RestingScreenTour::rest(const std::string& screen, bool reached,
                                                const std::function<void(const std::string&)>& atRest)
{
    settle();
    if (atRest) atRest(screen);
    // Whatever happened while settling is drawn once; from then on the screen only waits.
    m_renderer.render(*m_stage, m_frame);
    return {screen, framesDrawnOver(IDLE_FRAMES), reached};
}

int RestingScreenTour::framesDrawnOver(int frames)
{
    int drawn = 0;
    for (int frame = 0; frame < frames; ++frame) {
        Clock::instance().advanceFrames(1);
        if (m_renderer.render(*m_stage, m_frame)) ++drawn;
    }
    return drawn;
}

void RestingScreenTour::settle()
{
    Clock::instance().advanceFrames(SETTLE_FRAMES);
}

bool RestingScreenTour::clickAndSettle(const DisplayObject* node)
{
    if (!click(node)) return false;
    settle();
    return true;
}

bool RestingScreenTour::savePng(const std::string& path)
{
    m_renderer.render(*m_stage, m_frame);
    const std::vector<std::uint8_t> png = m_frame.encodePng();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && out.good();
}

bool RestingScreenTour::click(const DisplayObject* node)
{
    if (!node) return false;
    const Rectangle bounds = node->getBounds(nullptr).intersected(
        {0, 0, static_cast<double>(m_stage->stageWidth()), static_cast<double>(m_stage->stageHeight())});
    if (bounds.isEmpty()) return false;
    const double x = bounds.x + bounds.width / 2;
    const double y = bounds.y + bounds.height / 2;
    m_input->pointerMove(x, y);
    m_input->pointerDown(x, y);
    m_input->pointerUp(x, y);
    return true;
}

std::shared_ptr<AvatarCreator> RestingScreenTour::controller() const
{
    return child<AvatarCreator>();
}

template <class Child>
std::shared_ptr<Child> RestingScreenTour::child() const
{
    for (int i = 0; i < m_module->numChildren(); ++i)
        if (auto found = std::dynamic_pointer_cast<Child>(m_module->getChildAt(i))) return found;
    return nullptr;
}

}  // namespace qm
