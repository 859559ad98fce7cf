#pragma once

#include "character/CharacterBuilder.h"
#include "core/device/MobileData.h"
#include "core/events/CategoryEvent.h"
#include "core/gallery/SavedList.h"
#include "dialogs/DialogSiteFixture.h"
#include "screens/AvatarEditor.h"
#include "support/ShippedWardrobe.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// One saved entry: a name and the text of its body type ("0", "1", or anything a file may hold).
struct SavedEntry {
    std::string name;
    std::string bodyType = "0";
};

// The gallery on a stage of the environment against the local site: the shipped catalogue, the shared
// compositor, the site's sign-in and gallery services (each can be made to fail), and on "mobileApp" a device
// save function that records what it wrote and can be made to fail.
class GalleryFixture : public DialogSiteFixture {
protected:
    using Names = std::vector<std::string>;

    explicit GalleryFixture(const std::string& environment) : DialogSiteFixture(environment)
    {
        EXPECT_TRUE(ShippedWardrobe::load(environment));
        useConfiguration(shippedConfigText());
        Model::instance().setCharacterBuilder(m_builder);
        stage().addChild(m_builder);
        m_builder->setVisible(false);
        m_site.addRoute(SiteGalleryRoutes::FETCH_PATH, [this](const LocalSiteRequest& request) {
            return m_fetchFails ? LocalSiteReply::text("<error>busy</error>", 503) : m_galleries->fetch(request);
        });
        m_site.addRoute(SiteGalleryRoutes::SAVE_PATH, [this](const LocalSiteRequest& request) {
            return m_saveFails ? LocalSiteReply::text("<result/>", 500) : m_galleries->save(request);
        });
        MobileData::instance().setDeviceSaveFunction([this] {
            if (m_deviceFails) return false;
            m_written.push_back(namesIn(MobileData::instance().currentXML()));
            return true;
        });
        m_gallery = addToStage(std::make_shared<AvatarEditor>());
    }

    bool onDevice() const { return Model::instance().environment() == Model::MOBILE_APP; }

    // A dressed avatar of the body type (when it is one) under the name.
    pugi::xml_document& entryNamed(pugi::xml_document& into, const SavedEntry& entry)
    {
        pugi::xml_node root = into.document_element();
        const int bodyType = entry.bodyType == "1" ? 1 : 0;
        const CharacterXml::Document dressed = m_builder->randomize(bodyType, 1);
        pugi::xml_node character = root.append_copy(CharacterXml::characterOf(*dressed));
        character.attribute("name").set_value(entry.name.c_str());
        character.attribute("bodytype").set_value(entry.bodyType.c_str());
        return into;
    }

    std::shared_ptr<const pugi::xml_document> listOf(const std::vector<SavedEntry>& entries)
    {
        auto list = std::make_shared<pugi::xml_document>();
        list->append_child(SavedList::ROOT.c_str());
        for (const SavedEntry& entry : entries) entryNamed(*list, entry);
        return list;
    }

    // The saved list where the gallery reads it: on the site (signed in, fetched) or on the device.
    void saved(const std::vector<SavedEntry>& entries)
    {
        const auto list = listOf(entries);
        if (onDevice()) {
            MobileData::instance().setCurrentXML(list);
            MobileData::instance().setFromDeviceXML(list);
            return;
        }
        storeOnSite(SavedList::text(*list));
        signIn();
        ASSERT_TRUE(EventLoopWait::until(
            [] { return Model::instance().galleryState() != WebGallery::FetchState::Fetching; }));
    }

    void storeOnSite(const std::string& text)
    {
        const std::string folder = outbox() + "/../galleries";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/" + DEMO_ID + ".xml") << text;
    }

    Names storedOnSite() const
    {
        const std::optional<std::string> text = m_galleries->storedList(DEMO_ID);
        if (!text) return {"(nothing stored)"};
        pugi::xml_document list;
        list.load_string(text->c_str());
        return namesIn(list);
    }

    // What the user has saved as far as the program holds it now.
    Names currentNames() const
    {
        return namesIn(onDevice() ? MobileData::instance().currentXML() : Model::instance().currentXML());
    }

    static Names namesIn(const std::shared_ptr<const pugi::xml_document>& list)
    {
        return list ? namesIn(*list) : Names{};
    }
    static Names namesIn(const pugi::xml_document& list)
    {
        Names names;
        for (const pugi::xml_node& entry : SavedList::items(list)) names.emplace_back(entry.attribute("name").value());
        return names;
    }

    void open()
    {
        CategoryEvent opening(CategoryEvent::EDIT_AVATAR, onDevice() ? -1 : 0);
        stage().dispatchEvent(opening);
        harness().advanceFrames(2);
    }

    // The label's text without the blank on each side.
    std::string shownName() const
    {
        const std::string text = m_gallery->nameLabel()->labelText()->text();
        return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
    }

    // The avatar standing on the base point once the slides have ended.
    int frontAvatarId()
    {
        harness().advance(1000);
        for (const CharacterPtr& avatar : m_gallery->avatars()) {
            if (std::abs(avatar->x() - m_gallery->basePoint().x) < 0.5) return avatar->id();
        }
        return -1;
    }

    std::shared_ptr<CharacterBuilder> m_builder = std::make_shared<CharacterBuilder>();
    std::shared_ptr<AvatarEditor> m_gallery;
    bool m_fetchFails = false;
    bool m_saveFails = false;
    bool m_deviceFails = false;
    std::vector<Names> m_written;
};

}  // namespace qm
