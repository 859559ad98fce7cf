// The whole start-up chain under a hostile configuration: the module started with the input as the
// configuration it loads, every other start-up file it asks for served from the shipped content by its name
// (anything else is missing) and the sign-in check answered "signed out". Start-up never waits for ever: it
// reaches the build, or it stops and says a file did not load.
#include "core/model/Model.h"
#include "core/startup/QuillmoorAvatar.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/FakeRequest.h"
#include "platform/time/Clock.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"
#include "support/FuzzStage.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace qm;

const std::string CONFIGURATION = "https://site.example/xml/app_config.xml";
const std::string SIGNED_OUT = "<response><error>not signed in</error></response>";
// Long enough for every step, the sign-in check's fallback and the catalogue's parse.
constexpr int MAX_FRAMES = 1200;

std::vector<std::uint8_t> shippedBytes(const std::string& path)
{
    std::ifstream in(std::string(QM_DATA_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped start-up files by the last part of their address.
const std::map<std::string, std::vector<std::uint8_t>>& shippedFiles()
{
    static const std::map<std::string, std::vector<std::uint8_t>> files = {
        {"site_data.xml", shippedBytes("xml/site_data.xml")},
        {"character_data.xml", shippedBytes("xml/character_data.xml")},
        {"OpenSans-ExtraBold.ttf", shippedBytes("fonts/OpenSans-ExtraBold.ttf")},
        {"sponsor.png", shippedBytes("images/sponsor.png")},
    };
    return files;
}

void answer(FakeRequest& request, const std::vector<std::uint8_t>& configuration)
{
    const std::string& url = request.request().url;
    const std::string name = url.substr(url.find_last_of('/') + 1);
    const auto found = shippedFiles().find(name);
    if (url == CONFIGURATION) {
        request.reply(200, configuration, "text/xml");
    } else if (name == "login") {
        request.reply(200, SIGNED_OUT, "text/xml");
    } else if (found != shippedFiles().end()) {
        request.reply(200, found->second);
    } else {
        request.reply(404, "not here");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    const std::vector<std::uint8_t> configuration = FuzzInput(data, size).bytes();
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
    FuzzStage stage;
    const auto module = QuillmoorAvatar::create(
        {{QuillmoorAvatar::BROWSER, Model::FLAG_SHIP}, {QuillmoorAvatar::LOCAL_APP_CONFIG, CONFIGURATION}}, {});
    stage.stage().addChild(module);
    for (int frame = 0; frame < MAX_FRAMES; ++frame) {
        session.forEachOpen([&configuration](FakeRequest& request) { answer(request, configuration); });
        if (module->step() == QuillmoorAvatar::Step::Built || module->hasStopped()) break;
        Clock::instance().advanceFrames(1);
    }
    if (module->step() != QuillmoorAvatar::Step::Built && !module->hasStopped()) __builtin_trap();
    stage.stage().removeChild(module.get());
    return 0;
}
