#pragma once

#include "platform/net/LoadHandle.h"
#include "platform/net/UrlRequest.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class ListenerOwner;

// The Graph-style photo post: a multipart upload of the caption and the picture, with its file name, to the
// service's photos address with the access token in the query. The post counts as made only when the reply
// is a success that names the new photo's id.
class GraphPhotoUpload {
public:
    static inline const std::string PHOTOS_PATH = "/me/photos";
    // The service reads the picture under this type, although the bytes are PNG.
    static inline const std::string FILE_TYPE = "image/jpg";

    struct Outcome {
        bool posted = false;
        // The reply's body as received; may be empty.
        std::string reply;
    };
    using Handler = std::function<void(const Outcome& outcome)>;

    // None when there is no token or no picture.
    static std::optional<UrlRequest> request(const std::string& service, const std::string& token,
                                             std::string_view message, std::string_view fileName,
                                             const std::vector<std::uint8_t>& png);
    // Sends the request; `done` runs once, on a later tick, while `owner` lives.
    static LoadHandle post(const ListenerOwner& owner, const UrlRequest& request, Handler done);
    // True for a well-formed JSON object whose member "id" is a non-empty string or a number.
    static bool namesPhoto(std::string_view reply);
};

}  // namespace qm
