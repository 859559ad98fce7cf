#pragma once

#include "platform/display/BitmapData.h"
#include "platform/net/UrlLoader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Everything one load reported, in order, for the loader tests to look at.
struct LoadOutcome {
    std::optional<std::string> text;
    std::optional<std::vector<std::uint8_t>> bytes;
    std::shared_ptr<BitmapData> picture;
    std::optional<LoadError> error;
    std::vector<std::pair<std::uint64_t, std::optional<std::uint64_t>>> progress;
    // "progress" and "complete" / "error" in the order they came.
    std::vector<std::string> events;

    bool isDone() const { return text || bytes || picture || error; }
    int outcomes() const
    {
        int count = 0;
        for (const auto& event : events) count += event == "progress" ? 0 : 1;
        return count;
    }

    UrlLoader::TextHandler onText()
    {
        return [this](const std::string& value) { text = value; events.emplace_back("complete"); };
    }
    UrlLoader::BytesHandler onBytes()
    {
        return [this](const std::vector<std::uint8_t>& value) { bytes = value; events.emplace_back("complete"); };
    }
    UrlLoader::PictureHandler onPicture()
    {
        return [this](const std::shared_ptr<BitmapData>& value) { picture = value; events.emplace_back("complete"); };
    }
    UrlLoader::ErrorHandler onError()
    {
        return [this](const LoadError& value) { error = value; events.emplace_back("error"); };
    }
    UrlLoader::ProgressHandler onProgress()
    {
        return [this](std::uint64_t loaded, std::optional<std::uint64_t> total) {
            progress.emplace_back(loaded, total);
            events.emplace_back("progress");
        };
    }

    LoadHandle loadText(const ListenerOwner& owner, const UrlRequest& request)
    {
        return UrlLoader::loadText(owner, request, onText(), onError(), onProgress());
    }
    LoadHandle loadBytes(const ListenerOwner& owner, const UrlRequest& request)
    {
        return UrlLoader::loadBytes(owner, request, onBytes(), onError(), onProgress());
    }
    LoadHandle loadPicture(const ListenerOwner& owner, const UrlRequest& request)
    {
        return UrlLoader::loadPicture(owner, request, onPicture(), onError(), onProgress());
    }
};

}  // namespace qm
