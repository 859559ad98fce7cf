#pragma once

#include "character/CharacterBuilder.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "dialogs/DialogFixture.h"
#include "platform/display/ListenerOwner.h"
#include "platform/net/FakeTransport.h"
#include "support/ShippedWardrobe.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qm {

// What the screens send on the stage, as "Begin", "randomAvatar -1", "edit 0" or "beginEditing 7 body 2",
// with the XML of the last hand-over kept.
class ScreenBusLog : public ListenerOwner {
public:
    explicit ScreenBusLog(Stage& bus)
    {
        for (const auto& type : {CharacterEvent::BEGIN, CategoryEvent::RANDOM_COMPLETE})
            bus.addEventListener(type, *this, type, [this](Event& event) { entries.push_back(event.type()); });
        for (const auto& type : {CategoryEvent::RANDOM, CategoryEvent::EDIT_AVATAR})
            bus.addEventListener(type, *this, type, [this](Event& event) {
                entries.push_back(event.type() + " " + std::to_string(dynamic_cast<CategoryEvent&>(event).category()));
            });
        bus.addEventListener(EditCharacterEvent::BEGIN_EDITING, *this, "edit", [this](Event& event) {
            const auto& edit = dynamic_cast<EditCharacterEvent&>(event);
            entries.push_back(event.type() + " " + std::to_string(edit.category()) + " body " +
                              std::to_string(edit.bodyTypeId()));
            handedOver = edit.data();
        });
    }
    std::vector<std::string> entries;
    SharedXml handedOver;
};

// A stage of the environment's size with the shipped content, the one compositor in the model and a log of
// what the screens send. On the web every picture waits for the test to answer it; on the device pictures
// come from the bundles at once.
class ScreenFixture : public DialogFixture {
public:
    static constexpr const char* BASE_URL = "https://pictures.example/images/";

protected:
    explicit ScreenFixture(const std::string& environment) : DialogFixture(environment)
    {
        m_fake = FakeTransport::install();
        m_loaded = ShippedWardrobe::load(environment, environment == Model::MOBILE_APP ? "" : BASE_URL);
        m_builder = std::make_shared<CharacterBuilder>();
        m_builder->setVisible(false);
        // The same random avatars in every run.
        m_builder->setRandomSource(RandomCharacter::seeded(11));
        stage().addChild(m_builder);
        Model::instance().setCharacterBuilder(m_builder);
        m_bus = std::make_unique<ScreenBusLog>(stage());
    }

    void SetUp() override
    {
        if (!m_loaded) GTEST_SKIP() << "no shipped content at " << QM_DATA_DIR;
    }

    int openPictureRequests() const
    {
        int open = 0;
        for (std::size_t i = 0; i < m_fake->requestCount(); ++i) open += m_fake->request(i).isOpen() ? 1 : 0;
        return open;
    }

    // Answers every open picture request with the shipped picture, or with the status given, and lets the
    // replies arrive.
    void deliverPictures(int status = 200)
    {
        for (std::size_t i = 0; i < m_fake->requestCount(); ++i) {
            FakeRequest& request = m_fake->request(i);
            if (!request.isOpen()) continue;
            if (status == 200)
                request.reply(200, shippedPicture(request.request().url), "image/png");
            else
                request.reply(status, "no picture");
        }
        harness().advanceFrames(1);
    }

    void send(Event& event) { stage().dispatchEvent(event); }
    const FakeTransport& transport() const { return *m_fake; }
    std::vector<std::string> sent() const { return m_bus->entries; }
    const SharedXml& handedOver() const { return m_bus->handedOver; }
    void clearSent() { m_bus->entries.clear(); }

    // Saved lists standing for what the site or the device holds now.
    static Model::Document savedList(const std::string& text)
    {
        auto document = std::make_shared<pugi::xml_document>();
        document->load_string(text.c_str());
        return document;
    }

    void savePng(const std::string& name) { EXPECT_TRUE(harness().savePng(StageHarness::outputPath(name))); }

    CharacterBuilderPtr m_builder;

private:
    static std::vector<std::uint8_t> shippedPicture(const std::string& url)
    {
        const std::string prefix = BASE_URL;
        if (url.rfind(prefix, 0) != 0) return {};
        std::ifstream file(std::string(QM_DATA_DIR) + "/images/" + url.substr(prefix.size()), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::shared_ptr<FakeTransport> m_fake;
    std::unique_ptr<ScreenBusLog> m_bus;
    bool m_loaded = false;
};

}  // namespace qm
