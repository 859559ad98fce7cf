#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// What a route of the local test site answers, and how the site sends it: with a Content-Length or chunked
// (no length known ahead, as a streaming server would), at once or after a delay, in one go or in pieces of
// chunkSize bytes with a pause between them (so a client sees its progress grow).
struct LocalSiteReply {
    enum class Framing { ContentLength, Chunked };

    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
    Framing framing = Framing::ContentLength;
    std::size_t chunkSize = 4096;
    int delayMs = 0;
    int pieceDelayMs = 0;

    static LocalSiteReply text(std::string_view body, int status = 200)
    {
        LocalSiteReply reply;
        reply.status = status;
        reply.body.assign(body.begin(), body.end());
        return reply;
    }

    static LocalSiteReply xml(std::string_view body, int status = 200)
    {
        LocalSiteReply reply = text(body, status);
        reply.contentType = "text/xml; charset=utf-8";
        return reply;
    }

    static LocalSiteReply bytes(std::vector<std::uint8_t> body, std::string contentType, int status = 200)
    {
        LocalSiteReply reply;
        reply.status = status;
        reply.contentType = std::move(contentType);
        reply.body = std::move(body);
        return reply;
    }
};

}  // namespace qm
