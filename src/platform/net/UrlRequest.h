#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// Name/value pairs, in the order they are sent.
using UrlVariables = std::vector<std::pair<std::string, std::string>>;

// One request: where to, how, and what it carries. The builders cover the three shapes the program sends.
struct UrlRequest {
    enum class Method { Get, Post };
    using Header = std::pair<std::string, std::string>;
    using RedirectCheck = std::function<bool(std::string_view next)>;

    std::string url;
    Method method = Method::Get;
    // Empty: none for a GET, "application/octet-stream" for a POST.
    std::string contentType;
    std::vector<Header> headers;
    std::vector<std::uint8_t> body;
    // Asked with the address of every redirect before the request goes on there; a refusal ends the load with a
    // security error, and no reply from there is taken. Unset: redirects are followed, never from https down to
    // http.
    RedirectCheck mayRedirectTo;

    static UrlRequest get(std::string url);
    // A POST whose body is the variables in application/x-www-form-urlencoded form.
    static UrlRequest formPost(std::string url, const UrlVariables& variables);
    // A POST of the bytes as they are, with the given content type and extra headers.
    static UrlRequest rawPost(std::string url, std::string contentType, std::vector<std::uint8_t> body,
                              std::vector<Header> headers = {});

    // The content type that goes on the wire: an extra Content-Type header (any letter case) wins over
    // `contentType`, so a caller that names it as a header does not send it twice.
    std::string effectiveContentType() const;
    // The extra headers without any Content-Type header (that one travels as effectiveContentType()).
    std::vector<Header> headersWithoutContentType() const;
};

}  // namespace qm
