#pragma once

#include "core/events/SaveShareEvent.h"
#include "dialogs/DialogSiteFixture.h"
#include "dialogs/FacebookScrim.h"
#include "platform/device/ScriptedWebView.h"
#include "platform/display/BitmapData.h"
#include "site/SiteFacebookRoutes.h"
#include "site/SiteUnlockRoutes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// The Facebook dialog on a stage against the local site, whose stand-in for Facebook keeps its photos in a
// folder of the test, with the scripted web view in place of the real one. The stage answers nothing by
// itself; the test plays the compositor and, on the device, the device client.
class FacebookFixture : public DialogSiteFixture {
protected:
    static constexpr std::uint32_t PICTURE_COLOUR = 0xFF336699;

    explicit FacebookFixture(const std::string& environment) : DialogSiteFixture(environment)
    {
        ScriptedWebView::install();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_photos = std::string(QM_TEST_BINARY_DIR) + "/facebook_photos/" + name;
        std::filesystem::remove_all(m_photos);
        m_facebook = SiteFacebookRoutes::install(m_site, m_photos.string());
        m_picture->fillRect({0, 0, 4, 4}, PICTURE_COLOUR);
        stage().addEventListener(SaveShareEvent::FACEBOOK_SNAPSHOT_REQUEST, m_listeners, "compositor",
                                 [this](Event&) { ++m_pictureRequests; });
        for (const std::string& type : {SaveShareEvent::HIDE_BG_SCRIM, SaveShareEvent::ADD_UNLOCKED_ITEM,
                                        SaveShareEvent::FACEBOOK_LOGIN_REQUEST, SaveShareEvent::FACEBOOK_UPLOAD_REQUEST}) {
            stage().addEventListener(type, m_listeners, "log", [this](Event& event) {
                const auto& data = static_cast<SaveShareEvent&>(event).data();
                m_sent.push_back(event.type() + (data.objid ? " " + *data.objid : ""));
                if (data.bmpData) m_uploaded = data.bmpData;
            });
        }
        build();
    }
    ~FacebookFixture() override { ScriptedWebView::uninstall(); }

    // A dialog reads its configuration when it is built.
    void build()
    {
        if (m_dialog) stage().removeChild(m_dialog.get());
        m_dialog = addToStage(std::make_shared<FacebookScrim>());
    }
    // The shipped configuration with each `from` replaced by its `to`.
    void reconfigure(const std::vector<std::pair<std::string, std::string>>& edits)
    {
        std::string text = shippedConfigText();
        for (const auto& [from, to] : edits) text.replace(text.find(from), from.size(), to);
        useConfiguration(text);
        build();
    }

    void open()
    {
        SaveShareEvent share(SaveShareEvent::FACEBOOK_SHARE);
        stage().dispatchEvent(share);
        harness().advance(400);
    }
    void click(const std::string& button) { harness().click(*m_dialog->button(button)); }
    void answerPicture()
    {
        SaveShareEvent picture(SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE, {.bmpData = m_picture});
        stage().dispatchEvent(picture);
    }
    void close()
    {
        click(DialogFrame::CLOSE_BUTTON);
        harness().advance(400);
    }
    bool waitFor(const std::string& key)
    {
        return EventLoopWait::until([&] { return m_dialog->message() == text(key); });
    }
    std::string text(const std::string& key) const { return m_dialog->configText(key); }
    bool shows(const std::string& button) const { return m_dialog->button(button)->visible(); }
    bool enabled(const std::string& button) const { return !m_dialog->button(button)->disable(); }

    // The web view of the last login, once its page has arrived.
    std::shared_ptr<ScriptedWebView> loginPage()
    {
        if (ScriptedWebView::made().empty()) return nullptr;
        auto view = ScriptedWebView::made().back();
        const bool arrived = EventLoopWait::until([&] { return !view->isLoading() && !view->page().empty(); });
        return arrived ? view : nullptr;
    }
    // Logs in on the site's login page as a user would.
    void logIn()
    {
        click(FacebookScrim::LOGIN_BUTTON);
        const auto view = loginPage();
        ASSERT_NE(view, nullptr);
        view->submitForm({{"email", "fan@example.com"}, {"pass", "a setting of this test"}}, "login");
        ASSERT_TRUE(waitFor("uploadPhotoMessage"));
    }

    std::vector<std::filesystem::path> storedPhotos() const
    {
        std::vector<std::filesystem::path> photos;
        if (!std::filesystem::exists(m_photos)) return photos;
        for (const auto& entry : std::filesystem::directory_iterator(m_photos)) {
            if (entry.path().extension() == ".png") photos.push_back(entry.path());
        }
        return photos;
    }
    std::size_t requestsTo(const std::string& path) const
    {
        std::size_t count = 0;
        for (const auto& request : m_site.requests()) count += request.path == path ? 1 : 0;
        return count;
    }

    std::filesystem::path m_photos;
    std::shared_ptr<SiteFacebookRoutes> m_facebook;
    std::shared_ptr<FacebookScrim> m_dialog;
    std::shared_ptr<BitmapData> m_picture = std::make_shared<BitmapData>(4, 4);
    std::shared_ptr<BitmapData> m_uploaded;
    std::vector<std::string> m_sent;
    int m_pictureRequests = 0;
    ListenerOwner m_listeners;
};

}  // namespace qm
