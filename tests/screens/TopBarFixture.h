#pragma once

#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "dialogs/DialogFixture.h"
#include "platform/display/ListenerOwner.h"
#include "platform/display/Stage.h"
#include "screens/AvatarCreatorUI.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

// The top bar built on a stage of the environment, with the shipped configuration and site data (or the site
// data with other chapters), and a record of the bus events it sends: "type", or "type page" for page events.
class TopBarFixture : public DialogFixture, public ListenerOwner {
protected:
    explicit TopBarFixture(const std::string& environment) : DialogFixture(environment), m_environment(environment)
    {
        for (const std::string& type : {CategoryEvent::CHANGE_CATEGORY, CategoryEvent::SET_CATEGORY,
                                        CharacterEvent::START_OVER, SaveShareEvent::HELPSCEEN_SHOW,
                                        SaveShareEvent::FACEBOOK_SHARE, SaveShareEvent::CAMERAROLL_SNAPSHOT_REQUEST,
                                        SaveShareEvent::EMAIL_REQUEST})
            stage().addEventListener(type, *this, type, [this, type](Event& event) { record(type, event); });
    }

    bool onFlagShip() const { return m_environment == Model::FLAG_SHIP; }

    // Chapters for the environment instead of the shipped ones, as `<chapter .../>` elements.
    void useChapters(const std::string& chapters)
    {
        auto siteData = std::make_shared<pugi::xml_document>();
        siteData->reset(*Model::instance().siteDataXML());
        pugi::xml_node list = siteData->document_element().child("nav").child(m_environment.c_str());
        list.remove_children();
        pugi::xml_document extra;
        extra.load_string(("<list>" + chapters + "</list>").c_str());
        for (const pugi::xml_node& chapter : extra.document_element().children()) list.append_copy(chapter);
        Model::instance().setSiteDataXML(siteData);
    }

    void build()
    {
        AssetManager::instance().setSiteDataXML(*Model::instance().siteDataXML());
        m_bar = std::make_shared<AvatarCreatorUI>();
        stage().addChild(m_bar);
        m_bar->init();
    }

    AvatarCreatorUI& bar() const { return *m_bar; }
    DropDownBtn& menu() const { return *m_bar->nav(); }

    void settle(double ms = 500)
    {
        harness().advance(ms);
        harness().advanceFrames(1);
    }

    Point centreOf(const DisplayObject& node) const
    {
        const Rectangle bounds = node.getBounds(nullptr);
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    Point faceCentre() const { return centreOf(*menu().hitArea()); }
    Point entryCentre(std::size_t index) const { return centreOf(*menu().entries().at(index)); }
    // A spot on the stage away from every control of the bar.
    Point awayFromTheBar() { return {stage().stageWidth() / 2.0, stage().stageHeight() - 10.0}; }

    // Rolled over on "flagShip", tapped elsewhere; then the roll-down runs to its end.
    void openMenu()
    {
        const Point face = faceCentre();
        if (onFlagShip())
            harness().move(face.x, face.y);
        else
            harness().click(face.x, face.y);
        settle();
    }

    // The way a user closes it: pointer away on "flagShip", a press elsewhere on the phone layouts.
    void closeMenuElsewhere()
    {
        const Point away = awayFromTheBar();
        if (onFlagShip())
            harness().move(away.x, away.y);
        else
            harness().click(away.x, away.y);
    }

    void clickEntry(std::size_t index)
    {
        const Point spot = entryCentre(index);
        harness().click(spot.x, spot.y);
    }

    void sendPage(int page)
    {
        CategoryEvent setCategory(CategoryEvent::SET_CATEGORY, page);
        stage().dispatchEvent(setCategory);
    }

    std::vector<std::string> m_events;

private:
    void record(const std::string& type, Event& event)
    {
        const auto* page = dynamic_cast<const CategoryEvent*>(&event);
        m_events.push_back(page ? type + " " + std::to_string(page->category()) : type);
    }

    std::string m_environment;
    AvatarCreatorUIPtr m_bar;
};

}  // namespace qm
