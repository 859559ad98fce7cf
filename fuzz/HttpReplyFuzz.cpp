// HTTP replies: one status, content type and body answering a form sender's request and a text, a bytes and a
// picture load. Each request is answered exactly once, by its success or its error, and a picture is never
// larger than the limit. The input is a status byte, the content type up to a line feed, then the body.
#include "core/net/SendData.h"
#include "platform/display/ListenerOwner.h"
#include "platform/net/FakeRequest.h"
#include "platform/net/UrlLoader.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"
#include "support/PictureLimit.h"

#include <array>
#include <vector>

namespace {

using namespace qm;

constexpr std::array STATUSES = {200, 201, 204, 301, 304, 400, 404, 500};
const std::string ADDRESS = "https://site.example/reply";

constexpr std::size_t LOADS = 5;

// How often each load was answered.
using Answers = std::vector<int>;

void startLoads(const ListenerOwner& owner, Answers& answers)
{
    const auto answer = [&answers](std::size_t load) { return [&answers, load](const auto&) { ++answers[load]; }; };
    SendData::send(ADDRESS, UrlVariables{{"usr", "a"}, {"pswd", "b"}}, answer(0), answer(0));
    SendData::send(ADDRESS, std::nullopt, answer(1), answer(1));
    const UrlRequest request = UrlRequest::get(ADDRESS);
    UrlLoader::loadText(owner, request, answer(2), answer(2));
    UrlLoader::loadBytes(owner, request, answer(3), answer(3));
    UrlLoader::loadPicture(
        owner, request,
        [&answers](const std::shared_ptr<BitmapData>& picture) {
            if (!PictureLimit::holds(picture)) __builtin_trap();
            ++answers[4];
        },
        answer(4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    FuzzInput input(data, size);
    const int status = input.takeReplyShape(STATUSES).status;
    const std::string contentType = input.takeLine();
    const std::vector<std::uint8_t> body = input.bytes();
    ListenerOwner owner;
    Answers answers(LOADS, 0);
    startLoads(owner, answers);
    FuzzSession::settle();
    session.forEachOpen([&](FakeRequest& request) {
        request.progress(body.size() / 2, body.size());
        request.reply(status, body, contentType);
    });
    FuzzSession::settle();
    for (const int count : answers) {
        if (count != 1) __builtin_trap();
    }
    return 0;
}
