/*
 * Builds GET and POST requests and settles which content type a request carries. A form POST is
 * encoded first and then goes through the raw POST builder. The two const queries share one test
 * for the header name, so a header that can supply the content type is also one that the filtered
 * list leaves out.
 */
#include "platform/net/UrlRequest.h"

#include "platform/net/FormEncoder.h"

#include <algorithm>
#include <cctype>

namespace qm {

namespace {

bool isContentTypeHeader(const UrlRequest::Header& header)
{
    static constexpr std::string_view NAME = "content-type";
    // Only the header's side is lowered, so NAME must stay in lower case. The cast is needed
    // because tolower is undefined for a negative char.
    return std::equal(header.first.begin(), header.first.end(), NAME.begin(), NAME.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

UrlRequest UrlRequest::get(std::string url)
{
    UrlRequest request;
    request.url = std::move(url);
    return request;
}

UrlRequest UrlRequest::formPost(std::string url, const UrlVariables& variables)
{
    const std::string encoded = FormEncoder::encode(variables);
    return rawPost(std::move(url), "application/x-www-form-urlencoded",
                   std::vector<std::uint8_t>(encoded.begin(), encoded.end()));
}

UrlRequest UrlRequest::rawPost(std::string url, std::string contentType, std::vector<std::uint8_t> body,
                               std::vector<Header> headers)
{
    UrlRequest request;
    request.url = std::move(url);
    request.method = Method::Post;
    request.contentType = std::move(contentType);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return request;
}

std::string UrlRequest::effectiveContentType() const
{
    // The search runs from the back, so of several Content-Type headers the last one wins, even
    // with an empty value.
    const auto named = std::find_if(headers.rbegin(), headers.rend(), isContentTypeHeader);
    if (named != headers.rend()) return named->second;
    if (contentType.empty() && method == Method::Post) return "application/octet-stream";
    return contentType;
}

std::vector<UrlRequest::Header> UrlRequest::headersWithoutContentType() const
{
    std::vector<Header> kept;
    std::copy_if(headers.begin(), headers.end(), std::back_inserter(kept),
                 [](const Header& header) { return !isContentTypeHeader(header); });
    return kept;
}

}  // namespace qm
