#pragma once

#include "core/events/ColorEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/tracking/Tracking.h"
#include "screens/AvatarCreator.h"
#include "screens/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace qm {

// The screen controller on a stage of the environment, initialised as start-up does it, with its builder's
// pages built. The screens are reached as a user reaches them; what shows is read as a short description of
// the panels that are shown and where they stand.
class AvatarCreatorFixture : public ScreenFixture {
public:
    static constexpr double SLIDE_MS = 1100;
    static constexpr double BUILDER_WAIT_MS = 500;
    // Enough for any transition, with the builder's wait, to settle.
    static constexpr double SETTLE_MS = 2000;
    static constexpr int MAX_BUILD_FRAMES = 400;

protected:
    explicit AvatarCreatorFixture(const std::string& environment) : ScreenFixture(environment)
    {
        Tracking::instance().setAppConfigXML(shipped("app_config.xml"));
        m_creator = std::make_shared<AvatarCreator>();
        Model::instance().characterBuilder()->setRandomSource(RandomCharacter::seeded(11));
        stage().addChild(m_creator);
        m_creator->init();
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        for (int frame = 0; frame < MAX_BUILD_FRAMES && !m_creator->picker()->isBuilt(); ++frame)
            harness().advanceFrames(1);
        ASSERT_TRUE(m_creator->picker()->isBuilt());
    }

public:
    static bool onFlagShip() { return Model::instance().environment() == Model::FLAG_SHIP; }
    AvatarCreator& creator() const { return *m_creator; }
    void settle() { harness().advance(SETTLE_MS); }

    // Each shown panel in stacking order with its place (-1 above, 0 on, 1 below the stage; between places
    // while sliding), as "backdrop picker@0 toolbar@0".
    std::string showing()
    {
        std::string text;
        const auto add = [&text](const std::string& name, const DisplayObject* panel, std::optional<double> place) {
            if (!panel || !panel->visible()) return;
            if (!text.empty()) text += ' ';
            text += name;
            if (!place) return;
            const double whole = std::round(*place);
            text += std::abs(*place - whole) < 1e-9 ? "@" + std::to_string(static_cast<int>(whole)) : "@sliding";
        };
        const double height = stage().stageHeight();
        const AvatarCreator& c = *m_creator;
        add("backdrop", c.backdrop().get(), std::nullopt);
        add("picker", c.picker().get(), c.picker()->y() / height);
        if (c.picker()->visible()) add("toolbar", c.toolbar().get(), (c.picker()->y() + c.toolbar()->y()) / height);
        add("gallery", c.gallery().get(), c.gallery()->y() / height);
        add("randomizer", c.randomizer().get(), c.randomizer()->y() / height);
        add("compositor", c.backgroundScrim().get(), c.backgroundScrim()->y() / height);
        add("colour", c.colorScreen().get(), c.colorScreen()->y() / height);
        add("topbar", c.topBar().get(), c.topBar()->y() / height);
        if (c.startScreen()) add("start", c.startScreen().get(), c.startScreen()->y() / height);
        return text;
    }

    // The text with "{bar}" standing for the top bar that stays over the screen on "flagShip" only.
    static std::string withFlagShipBar(std::string text)
    {
        const std::string mark = "{bar}";
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), onFlagShip() ? " topbar@0" : "");
        return text;
    }

    // Only the shown panels that stand on the stage, in the same form.
    std::string onStage()
    {
        std::string text;
        std::string rest = showing() + " ";
        for (std::size_t end = rest.find(' '); end != std::string::npos; end = rest.find(' ')) {
            const std::string word = rest.substr(0, end);
            rest.erase(0, end + 1);
            if (word.find('@') != std::string::npos && word.substr(word.find('@')) != "@0") continue;
            text += (text.empty() ? "" : " ") + word;
        }
        return text;
    }

    // The intro: the start screen comes in once the pages are built (they are, from SetUp on).
    void arriveAtStart() { harness().advance(SLIDE_MS + 100); }

    // A character of body type 0 to hand to the builder, as the gallery and the randomiser do.
    static SharedXml someAvatar()
    {
        pugi::xml_document document;
        document.load_string("<character bodytype=\"0\" name=\"\"/>");
        return SharedXml::copyOf(document.document_element());
    }

    void begin()
    {
        CharacterEvent event(CharacterEvent::BEGIN);
        send(event);
    }
    void beginEditing(int category = 1)
    {
        EditCharacterEvent event(EditCharacterEvent::BEGIN_EDITING, 0, someAvatar(), category);
        send(event);
    }
    void category(const std::string& type, int page = -1)
    {
        CategoryEvent event(type, page);
        send(event);
    }
    void startOver()
    {
        CharacterEvent event(CharacterEvent::START_OVER);
        send(event);
    }
    void saveShare(const std::string& type)
    {
        SaveShareEvent event(type);
        send(event);
    }
    void colour(const std::string& type)
    {
        ColorEvent event(type);
        send(event);
    }

    void click(const DisplayObject& node) { harness().click(node); }

protected:
    std::shared_ptr<AvatarCreator> m_creator;
};

}  // namespace qm
