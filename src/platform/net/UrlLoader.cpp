/*
 * Offers text, byte and picture loads over one shared path. Each load function wraps the caller's
 * handler in a completion that converts the body, and startLoad() builds the job, registers it and
 * starts it. A completion returns no error once the body is accepted, or the error the load should
 * fail with. Handlers may be empty. The resource root is read anew for each load, so a change
 * affects the loads started after it.
 */
#include "platform/net/UrlLoader.h"

#include "platform/host/InstallDirectory.h"
#include "platform/net/LoadJob.h"
#include "platform/net/LoadRegistry.h"
#include "platform/net/NetTransport.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/ReplyText.h"

namespace qm {

namespace {

std::optional<std::string>& chosenRoot()
{
    static std::optional<std::string> root;
    return root;
}

LoadJob::ByteLimit replyLimit()
{
    return {UrlLoader::MAX_REPLY_BYTES, LoadError::io("reply larger than the byte limit")};
}

LoadJob::ByteLimit pictureLimit()
{
    // Uses a decode error, the same kind PictureDecoder returns for pictures it refuses, where the
    // general limit gives an io error.
    return {UrlLoader::MAX_PICTURE_BYTES, LoadError::decode("picture larger than the byte limit")};
}

LoadHandle startLoad(const ListenerOwner& owner, const UrlRequest& request, LoadJob::Callbacks callbacks,
                     LoadJob::ByteLimit limit = replyLimit())
{
    auto job = std::make_shared<LoadJob>(owner, std::move(callbacks), std::move(limit));
    // Registered before it starts, so that a job ending inside start() could still be found by
    // remove() and would not be added after its end.
    LoadRegistry::instance().add(job);
    job->start(request, UrlLoader::resourceRoot());
    return LoadHandle(job);
}

}  // namespace

LoadHandle UrlLoader::loadText(const ListenerOwner& owner, const UrlRequest& request, TextHandler onComplete,
                               ErrorHandler onError, ProgressHandler onProgress)
{
    auto complete = [onComplete = std::move(onComplete)](const std::vector<std::uint8_t>& body,
                                                         const std::string& contentType) {
        if (onComplete) onComplete(ReplyText::decode(body, contentType));
        return std::optional<LoadError>();
    };
    return startLoad(owner, request, {std::move(complete), std::move(onError), std::move(onProgress)});
}

LoadHandle UrlLoader::loadBytes(const ListenerOwner& owner, const UrlRequest& request, BytesHandler onComplete,
                                ErrorHandler onError, ProgressHandler onProgress)
{
    auto complete = [onComplete = std::move(onComplete)](const std::vector<std::uint8_t>& body, const std::string&) {
        if (onComplete) onComplete(body);
        return std::optional<LoadError>();
    };
    return startLoad(owner, request, {std::move(complete), std::move(onError), std::move(onProgress)});
}

LoadHandle UrlLoader::loadPicture(const ListenerOwner& owner, const UrlRequest& request,
                                  PictureHandler onComplete, ErrorHandler onError, ProgressHandler onProgress)
{
    auto complete = [onComplete = std::move(onComplete)](const std::vector<std::uint8_t>& body,
                                                         const std::string&) -> std::optional<LoadError> {
        // Decodes even without a completion handler, so a body that is no usable picture still
        // yields an error.
        auto decoded = PictureDecoder::decode(body, MAX_PICTURE_SIDE);
        if (auto* error = std::get_if<LoadError>(&decoded)) return std::move(*error);
        if (onComplete) onComplete(std::get<std::shared_ptr<BitmapData>>(decoded));
        return std::nullopt;
    };
    return startLoad(owner, request, {std::move(complete), std::move(onError), std::move(onProgress)},
                     pictureLimit());
}

void UrlLoader::setResourceRoot(std::string directory)
{
    chosenRoot() = std::move(directory);
}

std::string UrlLoader::resourceRoot()
{
    // The default is looked up on each call and not stored, so it applies again as soon as reset()
    // clears the choice.
    return chosenRoot() ? *chosenRoot() : InstallDirectory::defaultPath();
}

std::size_t UrlLoader::activeLoadCount()
{
    // Counts registered jobs, including any whose owner has gone but which have not been swept
    // yet.
    return LoadRegistry::instance().size();
}

void UrlLoader::reset()
{
    // Cancels the loads while the transport that carries them is still installed; only then are
    // the root and the transport dropped.
    LoadRegistry::instance().cancelAll();
    chosenRoot().reset();
    NetTransport::reset();
}

}  // namespace qm
