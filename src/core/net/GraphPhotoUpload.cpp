#include "core/net/GraphPhotoUpload.h"

#include "core/net/PostRequest.h"
#include "platform/net/FormEncoder.h"
#include "platform/net/UrlLoader.h"

#include <cctype>

namespace qm {

namespace {

// Reads the members of one flat JSON object, far enough to find a top-level member's value.
class JsonScan {
public:
    explicit JsonScan(std::string_view text) : m_text(text) {}

    bool hasIdMember()
    {
        if (!take('{')) return false;
        while (!take('}')) {
            std::string key;
            if (!readString(key) || !take(':')) return false;
            if (key == "id") return readsId();
            if (!skipValue()) return false;
            take(',');
        }
        return false;
    }

private:
    void skipSpace()
    {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
    }
    bool take(char c)
    {
        skipSpace();
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    bool readString(std::string& out)
    {
        if (!take('"')) return false;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            if (m_text[m_at] == '\\') ++m_at;
            if (m_at < m_text.size()) out += m_text[m_at++];
        }
        return m_at++ < m_text.size();
    }
    bool readsId()
    {
        skipSpace();
        std::string value;
        if (m_at < m_text.size() && m_text[m_at] == '"') return readString(value) && !value.empty();
        return m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]));
    }
    // A string, or anything up to the next comma or closing brace outside strings and nested brackets.
    bool skipValue()
    {
        skipSpace();
        int depth = 0;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '"') {
                std::string ignored;
                if (!readString(ignored)) return false;
                continue;
            }
            if (depth == 0 && (c == ',' || c == '}')) return true;
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            ++m_at;
        }
        return false;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

}  // namespace

std::optional<UrlRequest> GraphPhotoUpload::request(const std::string& service, const std::string& token,
                                                    std::string_view message, std::string_view fileName,
                                                    const std::vector<std::uint8_t>& png)
{
    if (token.empty() || png.empty()) return std::nullopt;
    PostRequest body;
    body.writePostData("message", message);
    body.writeFileData(fileName, png, FILE_TYPE);
    body.close();
    return UrlRequest::rawPost(service + PHOTOS_PATH + "?access_token=" + FormEncoder::percentEncode(token),
                               "multipart/form-data; boundary=" + body.boundary, body.getPostData());
}

LoadHandle GraphPhotoUpload::post(const ListenerOwner& owner, const UrlRequest& request, Handler done)
{
    return UrlLoader::loadText(
        owner, request, [done](const std::string& text) { done({namesPhoto(text), text}); },
        [done](const LoadError& error) { done({false, error.bodyText()}); });
}

bool GraphPhotoUpload::namesPhoto(std::string_view reply)
{
    return JsonScan(reply).hasIdMember();
}

}  // namespace qm
