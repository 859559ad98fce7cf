/*
 * Builds a photo post as a multipart request, sends it and judges the reply. A caller makes the
 * request first and hands it to the sending step only if there is one. Success and failure both
 * end in the same handler, so the caller has one outcome to look at.
 */
#include "core/net/GraphPhotoUpload.h"

#include "core/net/CleartextPolicy.h"
#include "core/net/PostRequest.h"
#include "platform/net/FormEncoder.h"
#include "platform/net/JsonObjectReader.h"
#include "platform/net/UrlLoader.h"

namespace qm {

std::optional<UrlRequest> GraphPhotoUpload::request(const std::string& service, const std::string& token,
                                                    std::string_view message, std::string_view fileName,
                                                    const std::vector<std::uint8_t>& png)
{
    if (token.empty() || png.empty()) return std::nullopt;
    PostRequest body;
    body.writePostData("message", message);
    body.writeFileData(fileName, png, FILE_TYPE);
    body.close();
    // The token is encoded so that a character such as '&' stays inside its value: "a&b" is sent
    // as "a%26b".
    const std::string address = service + PHOTOS_PATH + "?access_token=" + FormEncoder::percentEncode(token);
    UrlRequest upload =
        UrlRequest::rawPost(address, "multipart/form-data; boundary=" + body.boundary, body.getPostData());
    // The address itself carries the token, so a redirect is followed only to the same host and
    // port, and never from https to http.
    upload.mayRedirectTo = CleartextPolicy::forwardingCheck(address, CleartextPolicy::Carries::Session);
    return upload;
}

LoadHandle GraphPhotoUpload::post(const ListenerOwner& owner, const UrlRequest& request, Handler done)
{
    // A reply that loads but names no photo is reported as not posted, with its text kept for the
    // caller.
    return UrlLoader::loadText(
        owner, request, [done](const std::string& text) { done({namesPhoto(text), text}); },
        [done](const LoadError& error) { done({false, error.bodyText()}); });
}

bool GraphPhotoUpload::namesPhoto(std::string_view reply)
{
    const std::optional<JsonObjectReader> object = JsonObjectReader::parse(reply);
    if (!object) return false;
    const std::optional<std::string> id = object->string("id");
    return (id && !id->empty()) || object->number("id");
}

}  // namespace qm
