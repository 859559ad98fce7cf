/*
 * Puts a start-up module on a stage and plays the site it loads from. start() calls prepare(),
 * which sets up harness, fake transport and configuration, and then mount(), which creates the
 * module and adds it. From there runUntil() alternates between serving requests and advancing a
 * frame, and answerFromFiles() picks the reply from m_missing, m_broken, the edited configuration
 * or the shipped files. Paths are URLs without the leading SITE, so the addresses in the
 * configuration must start with it to be served.
 */
#include "StartupFixture.h"

#include "core/model/Model.h"
#include "platform/display/Sprite.h"
#include "platform/host/StartOptions.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "support/StageHarnessResets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qm {

namespace {

// A file that cannot be opened gives an empty result, just like an empty file; answerFromFiles()
// turns both into a 404.
std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void setEveryEnvironment(const pugi::xml_node& parent, const std::string& value)
{
    for (pugi::xml_node child : parent.children()) child.text().set(value.c_str());
}

}  // namespace

StartupFixture::StartupFixture() = default;

// The module goes before the stage it sits on, and the shared state is reset last, when the
// fixture holds neither any more.
StartupFixture::~StartupFixture()
{
    m_module.reset();
    m_harness.reset();
    StageHarnessResets::runAll();
}

std::string StartupFixture::dataFile(const std::string& path)
{
    return std::string(QM_DATA_DIR) + "/" + path;
}

// Any browser other than the flagship, an unknown one included, gets the tall stage.
int StartupFixture::stageWidthFor(const std::string& browser)
{
    return browser == Model::FLAG_SHIP ? StartOptions::WIDE_STAGE_WIDTH : StartOptions::TALL_STAGE_WIDTH;
}

int StartupFixture::stageHeightFor(const std::string& browser)
{
    return browser == Model::FLAG_SHIP ? StartOptions::WIDE_STAGE_HEIGHT : StartOptions::TALL_STAGE_HEIGHT;
}

std::shared_ptr<pugi::xml_document> StartupFixture::siteConfiguration(const std::string& site)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed = document->load_file(dataFile(CONFIG_PATH).c_str());
    EXPECT_TRUE(parsed) << "the shipped configuration: " << parsed.description();
    const pugi::xml_node root = document->document_element();
    root.child("siteData").text().set((site + SITE_DATA_PATH).c_str());
    // This element has one child per environment. All get the same address, so the expected path
    // does not depend on the browser.
    setEveryEnvironment(root.child("characterDataPath"), site + CHARACTER_DATA_PATH);
    root.child("fonts").attribute("path").set_value((site + FONTS_PATH).c_str());
    root.child("loginScrim").child("loginUrl").text().set((site + LOGIN_PATH).c_str());
    for (pugi::xml_node place : root.child("sponsor").child("img").children()) {
        pugi::xml_attribute href = place.attribute("href");
        // An empty address means that this place shows no sponsor, and it has to stay empty to
        // keep that meaning.
        if (*href.value() != '\0') href.set_value((site + SPONSOR_PATH).c_str());
    }
    return document;
}

std::string StartupFixture::text(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return out.str();
}

// Takes the real table and swaps just the factory and the callback, so names, order and the choice
// by environment are still those of the program. The caller's list is held by reference and must
// live until the build is over.
std::vector<StartupBuild::Entry> StartupFixture::namedEntries(std::vector<std::string>& built)
{
    std::vector<StartupBuild::Entry> entries = StartupTable::entries();
    for (StartupBuild::Entry& entry : entries) {
        // The name is copied into the factory, which runs long after this loop variable is gone.
        entry.create = [name = entry.name] {
            auto component = std::make_shared<Sprite>();
            component->setName(name);
            return component;
        };
        entry.afterAdd = [&built](const DisplayObjectPtr& component) {
            EXPECT_NE(component->parent(), nullptr) << component->name() << " is added before it hears of it";
            built.push_back(component->name());
        };
    }
    return entries;
}

void StartupFixture::start(const std::string& browser, bool embedded)
{
    start({{QuillmoorAvatar::BROWSER, browser}, {QuillmoorAvatar::LOCAL_APP_CONFIG, SITE + CONFIG_PATH}},
          stageWidthFor(browser), stageHeightFor(browser), embedded);
}

void StartupFixture::start(const QuillmoorAvatar::Parameters& parameters, int width, int height, bool embedded)
{
    prepare(width, height);
    mount(parameters, embedded);
}

void StartupFixture::prepare(int width, int height)
{
    m_harness = std::make_unique<StageHarness>(width, height);
    UrlLoader::setResourceRoot(QM_DATA_DIR);
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
    // Without a fake site m_site stays null. serveOpenRequests() then does nothing, but the
    // helpers that look through the requests must not be called.
    if (m_fakeSite) m_site = FakeTransport::install();
    m_configuration = siteConfiguration(SITE);
    // Comes after the addresses are set, so a test's edit has the last word.
    if (m_editConfiguration) m_editConfiguration(*m_configuration);
}

void StartupFixture::mount(const QuillmoorAvatar::Parameters& parameters, bool embedded)
{
    m_module = QuillmoorAvatar::create(parameters, m_build);
    if (embedded) {
        // The host is on the stage before the module is added to it, so the module finds a parent
        // other than the stage from the start.
        auto host = std::make_shared<Sprite>();
        m_harness->stage().addChild(host);
        host->addChild(m_module);
    } else {
        m_harness->stage().addChild(m_module);
    }
}

void StartupFixture::answerFromFiles(FakeRequest& request) const
{
    // Cuts the prefix without checking it, so the request must be one to the fake site. A path
    // listed as both missing and broken is answered as missing.
    const std::string path = request.request().url.substr(SITE.size());
    if (m_missing.contains(path)) {
        request.reply(404, "not here");
    } else if (m_broken.contains(path)) {
        request.reply(200, "<data><unclosed></data>", "text/xml");
    } else if (path == CONFIG_PATH) {
        request.reply(200, text(*m_configuration), "text/xml");
    } else {
        const std::vector<std::uint8_t> bytes = fileBytes(dataFile(path));
        if (bytes.empty()) request.reply(404, "not here");
        else request.reply(200, bytes);
    }
}

void StartupFixture::serveOpenRequests()
{
    if (!m_site) return;
    // The count is read again on every turn, so a request that is opened by a reply during the
    // loop is served in the same pass.
    for (std::size_t i = 0; i < m_site->requestCount(); ++i) {
        FakeRequest& request = m_site->request(i);
        const std::string& url = request.request().url;
        if (!request.isOpen() || url.rfind(SITE, 0) != 0) continue;
        const std::string path = url.substr(SITE.size());
        if (path == LOGIN_PATH) {
            // With no reply set the check stays open, which is what the tests of the fallback rely
            // on.
            if (m_signInReply) request.reply(200, *m_signInReply, "text/xml");
        } else if (!m_held.contains(path)) {
            answerFromFiles(request);
        }
    }
}

// Serves before asking, so the condition sees the effect of the replies, and asks once more after
// the last frame: with 600 frames it is called up to 601 times.
bool StartupFixture::runUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        serveOpenRequests();
        if (done()) return true;
        m_harness->advanceFrames(1);
    }
    serveOpenRequests();
    return done();
}

// Gives null before the check is sent and after it is answered. The request belongs to the
// transport, not to the caller.
FakeRequest* StartupFixture::openSignInCheck() const
{
    for (std::size_t i = 0; i < m_site->requestCount(); ++i) {
        FakeRequest& request = m_site->request(i);
        if (request.isOpen() && request.request().url == SITE + LOGIN_PATH) return &request;
    }
    return nullptr;
}

void StartupFixture::answerSignInCheck(const std::string& body)
{
    FakeRequest* check = openSignInCheck();
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_NE(check, nullptr) << "no sign-in check is waiting";
    check->reply(200, body, "text/xml");
}

std::vector<std::string> StartupFixture::requestedPaths() const
{
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < m_site->requestCount(); ++i) {
        const std::string& url = m_site->request(i).request().url;
        // An address outside the fake site is kept whole, so it stands out when a test compares
        // the list.
        paths.push_back(url.rfind(SITE, 0) == 0 ? url.substr(SITE.size()) : url);
    }
    return paths;
}

int StartupFixture::timesRequested(const std::string& path) const
{
    const std::vector<std::string> paths = requestedPaths();
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
}

}  // namespace qm
