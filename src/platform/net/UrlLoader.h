#pragma once

#include "platform/display/ListenerOwner.h"
#include "platform/net/LoadError.h"
#include "platform/net/LoadHandle.h"
#include "platform/net/UrlRequest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class BitmapData;

// Loads text, bytes and pictures by address: http and https through the installed NetTransport, file: URLs
// and paths relative to the resource root from disk; any other scheme, or a malformed address, is a security
// error. Every callback runs on a later tick of the clock, never inside the call that starts the load, also
// when the failure is known at once. Callbacks run only while their owner lives; a load whose owner has gone is
// cancelled. A reply with a status of 400 or more is an io error that keeps the status and the body.
class UrlLoader {
public:
    // `total` is empty when the server did not say how long the body is.
    using ProgressHandler = std::function<void(std::uint64_t loaded, std::optional<std::uint64_t> total)>;
    using ErrorHandler = std::function<void(const LoadError& error)>;
    // The reply as UTF-8 text (a byte-order mark or a charset in the content type is honoured).
    using TextHandler = std::function<void(const std::string& text)>;
    using BytesHandler = std::function<void(const std::vector<std::uint8_t>& bytes)>;
    using PictureHandler = std::function<void(const std::shared_ptr<BitmapData>& picture)>;

    // Pictures beyond these limits are refused with a decode error: a body longer than MAX_PICTURE_BYTES is
    // given up as soon as that is known, a header claiming a side above MAX_PICTURE_SIDE before any decoding.
    static constexpr int MAX_PICTURE_SIDE = 4096;
    static constexpr std::uint64_t MAX_PICTURE_BYTES = 32u * 1024u * 1024u;
    // Text and bytes longer than this are refused with an io error, given up as soon as that is known. The
    // largest the program reads (a device bundle) is well under one MiB.
    static constexpr std::uint64_t MAX_REPLY_BYTES = 16u * 1024u * 1024u;

    static LoadHandle loadText(const ListenerOwner& owner, const UrlRequest& request, TextHandler onComplete,
                               ErrorHandler onError = {}, ProgressHandler onProgress = {});
    static LoadHandle loadBytes(const ListenerOwner& owner, const UrlRequest& request, BytesHandler onComplete,
                                ErrorHandler onError = {}, ProgressHandler onProgress = {});
    // PNG or JPEG, told by the content; anything else, or broken data, is a decode error.
    static LoadHandle loadPicture(const ListenerOwner& owner, const UrlRequest& request,
                                  PictureHandler onComplete, ErrorHandler onError = {},
                                  ProgressHandler onProgress = {});

    // The install directory against which relative paths resolve; by default the "data" folder next to the
    // executable.
    static void setResourceRoot(std::string directory);
    static std::string resourceRoot();

    // Loads started and not yet delivered or cancelled.
    static std::size_t activeLoadCount();
    // For tests: cancels every load, restores the default resource root and a fresh real transport.
    static void reset();
};

}  // namespace qm
