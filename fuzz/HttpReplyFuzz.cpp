// HTTP replies: one status, content type and body answering a form sender's request and a text, a bytes and a
// picture load. The input is a status byte, the content type up to a line feed, then the body.
#include "core/net/SendData.h"
#include "platform/display/ListenerOwner.h"
#include "platform/net/FakeTransport.h"
#include "platform/net/UrlLoader.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"

#include <array>

namespace {

using namespace qm;

constexpr std::array STATUSES = {200, 201, 204, 301, 304, 400, 404, 500};
const std::string ADDRESS = "https://site.example/reply";

void startLoads(const ListenerOwner& owner)
{
    SendData::send(ADDRESS, UrlVariables{{"usr", "a"}, {"pswd", "b"}}, [](const SendData::Reply&) {},
                   [](const std::string&) {});
    SendData::send(ADDRESS);
    const UrlRequest request = UrlRequest::get(ADDRESS);
    UrlLoader::loadText(owner, request, [](const std::string&) {});
    UrlLoader::loadBytes(owner, request, [](const std::vector<std::uint8_t>&) {});
    UrlLoader::loadPicture(owner, request, [](const std::shared_ptr<BitmapData>&) {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    FuzzInput input(data, size);
    const int status = STATUSES[input.takeByte() % STATUSES.size()];
    const std::string contentType = input.takeLine();
    const std::vector<std::uint8_t> body = input.bytes();
    ListenerOwner owner;
    startLoads(owner);
    FuzzSession::settle();
    for (std::size_t i = 0; i < session.transport().requestCount(); ++i) {
        FakeRequest& request = session.transport().request(i);
        request.progress(body.size() / 2, body.size());
        request.reply(status, body, contentType);
    }
    FuzzSession::settle();
    return 0;
}
