#pragma once

#include "app/StartupTable.h"
#include "core/startup/QuillmoorAvatar.h"
#include "platform/net/FakeTransport.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qm {

// A stage with the main module on it and a fake site behind the fake transport: the shipped configuration,
// rewritten so that every start-up file comes from the site, and the shipped files as the site's pages. The
// sign-in check is left to the test, which answers it when and how it likes.
class StartupFixture : public ::testing::Test {
public:
    static inline const std::string SITE = "http://127.0.0.1:8765/";
    static inline const std::string CONFIG_PATH = "xml/app_config.xml";
    static inline const std::string FONTS_PATH = "fonts/OpenSans-ExtraBold.ttf";
    static inline const std::string SPONSOR_PATH = "images/sponsor.png";
    static inline const std::string LOGIN_PATH = "login";
    static inline const std::string SITE_DATA_PATH = "xml/site_data.xml";
    static inline const std::string CHARACTER_DATA_PATH = "xml/character_data.xml";
    static constexpr int ENOUGH_FRAMES = 3000;
    static inline const std::string SIGNED_OUT = "<response><error>not signed in</error></response>";
    static inline const std::string SIGNED_IN = "<response><error/><user id=\"123\"/></response>";

protected:
    StartupFixture();
    ~StartupFixture() override;

    static std::string dataFile(const std::string& path);
    static int stageWidthFor(const std::string& browser);
    static int stageHeightFor(const std::string& browser);
    // The shipped configuration with the start-up files and the sign-in check at `site`.
    static std::shared_ptr<pugi::xml_document> siteConfiguration(const std::string& site);
    static std::string text(const pugi::xml_document& document);
    // Every shipped entry of the last step, made as a named sprite; `built` hears each name once it is added.
    static std::vector<StartupBuild::Entry> namedEntries(std::vector<std::string>& built);

    // Makes the stage for the environment and puts a new module on it (or, `embedded`, inside a sprite on it).
    void start(const std::string& browser, bool embedded = false);
    void start(const QuillmoorAvatar::Parameters& parameters, int width, int height, bool embedded = false);
    // The two halves of start(): a fresh world with its stage, then the module on it.
    void prepare(int width, int height);
    void mount(const QuillmoorAvatar::Parameters& parameters, bool embedded = false);

    // Answers every open request but the sign-in check from the shipped files (404 for the missing ones).
    void serveOpenRequests();
    // Serves and moves the clock one frame at a time until `done` holds; false when it never did.
    bool runUntil(const std::function<bool()>& done, int maxFrames = ENOUGH_FRAMES);
    bool runUntilStep(QuillmoorAvatar::Step step) { return runUntil([&] { return m_module->step() == step; }); }
    // Answers the request as the fake site does.
    void answerFromFiles(FakeRequest& request) const;
    // The open sign-in check, or nullptr.
    FakeRequest* openSignInCheck() const;
    void answerSignInCheck(const std::string& body);
    // The addresses of every request, in the order they were made, without the site's part.
    std::vector<std::string> requestedPaths() const;
    int timesRequested(const std::string& path) const;

    StageHarness& harness() const { return *m_harness; }
    QuillmoorAvatar& module() const { return *m_module; }

    // Changes the served configuration before the module starts.
    std::function<void(pugi::xml_document&)> m_editConfiguration;
    std::set<std::string> m_missing;
    std::set<std::string> m_broken;
    // Left open for the test to answer, like the sign-in check.
    std::set<std::string> m_held;
    // When set, the fake site answers the sign-in check with it at once.
    std::optional<std::string> m_signInReply;
    // Without it the network is real (the local site).
    bool m_fakeSite = true;
    std::vector<StartupBuild::Entry> m_build = StartupTable::entries();
    std::unique_ptr<StageHarness> m_harness;
    std::shared_ptr<FakeTransport> m_site;
    std::shared_ptr<QuillmoorAvatar> m_module;
    std::shared_ptr<pugi::xml_document> m_configuration;

};

}  // namespace qm
