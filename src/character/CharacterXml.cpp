/*
 * Translates between the avatar's XML tree and plain values. Writing goes through the attribute
 * lists in the header, which feed an appender, and a compacting writer then turns the tree into
 * text. Reading first finds the character element, then converts each layer's attributes, with
 * fallbacks for bad input. Comparing two looks joins both sides: each is copied, normalised and
 * written out as text. Nothing is kept between calls.
 */
#include "character/CharacterXml.h"

#include "core/catalogue/PictureAddresses.h"
#include "core/util/XmlValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace qm {

namespace {

constexpr int MAX_COLOR = 0xFFFFFF;
constexpr int NO_COLOR = -1;

bool isXmlCharacter(std::uint32_t code)
{
    // Below 0x20 only tab, line feed and carriage return are allowed; surrogates, 0xFFFE and
    // 0xFFFF fall in the gaps between the ranges.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Printable ASCII, tab and line breaks: what nearly every value is, and kept as it stands.
bool isPlainXml(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && (byte >= 0x20 || byte == 0x9 || byte == 0xA || byte == 0xD);
    });
}

// The length of the UTF-8 sequence at `text[0]` and its code point; 0 when it is broken.
std::size_t decodeUtf8(std::string_view text, std::uint32_t& code)
{
    // The text must not be empty, since the first byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // The leading one bits of the first byte give the length, and the mask keeps the bits below
    // them. The minimum is the smallest code point that needs that length; C0 AF, for example,
    // would give 0x2F, which is below 0x80 and so is refused.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives 0x03 shifted to 0xC0, plus 0x29, so 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if (code < minimum || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // A four-byte form can still carry a code above 0x10FFFF here; isXmlCharacter turns that down
    // afterwards.
    return length;
}

// Every literal line break in the serialiser's output is formatting: it writes breaks inside values as
// character references.
class CompactWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override
    {
        // The serialiser may deliver its output in several pieces. A line break is a single byte,
        // so it can't be split between two of them and each piece can be handled alone.
        std::string_view chunk(static_cast<const char*>(data), size);
        for (auto brk = chunk.find('\n'); brk != std::string_view::npos; brk = chunk.find('\n')) {
            m_text.append(chunk.substr(0, brk));
            chunk.remove_prefix(brk + 1);
        }
        m_text.append(chunk);
    }

    // Moves the text out, so a writer serves for one serialisation.
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

struct AttributeAppender {
    // A pugixml node is a handle, so this copy still writes into the caller's tree.
    pugi::xml_node element;

    void operator()(const char* attribute, std::string_view value)
    {
        auto written = element.append_attribute(attribute);
        // A newly appended attribute is empty already, and an empty view may have a null data
        // pointer, so it is not passed on.
        if (!value.empty()) written.set_value(value.data(), value.size());
    }
};

// The character element as text without its `undo` element, every untinted layer written alike: a colour
// taken off (-1) draws the same picture as none given (0).
std::string lookText(const pugi::xml_node& character)
{
    // The edits below are made on a copy, so comparing leaves the caller's document unchanged.
    pugi::xml_document look;
    pugi::xml_node copy = look.append_copy(character);
    copy.remove_child(CharacterXml::UNDO);
    for (pugi::xml_node object : copy.children(CharacterXml::OBJECT))
        for (pugi::xml_node asset : object.children(CharacterXml::ASSET))
            if (pugi::xml_attribute color = asset.attribute("color"); CharacterXml::readColor(color.value()) <= 0)
                color.set_value("0");
    return CharacterXml::text(copy);
}

}  // namespace

// Templates and writing

CharacterXml::Document CharacterXml::newCharacter(int bodyType)
{
    return makeCharacter("", bodyType, "");
}

CharacterXml::Document CharacterXml::defaultBody(int bodyType)
{
    return makeCharacter("", bodyType, "bodies");
}

CharacterXml::Document CharacterXml::makeCharacter(std::string_view name, int bodyType, std::string_view undoCategory)
{
    auto document = std::make_shared<pugi::xml_document>();
    auto character = document->append_child(CHARACTER);
    characterAttributes(name, bodyType, AttributeAppender{character});
    // Added at once, so the undo element comes before any object appended later.
    undoAttributes(undoCategory, AttributeAppender{character.append_child(UNDO)});
    return document;
}

pugi::xml_node CharacterXml::appendObject(pugi::xml_node character, int objectId, std::string_view category,
                                          std::string_view bodypart)
{
    // Objects go in at the end, so the order of the calls is the document order in which
    // readAssets returns their layers.
    auto object = character.append_child(OBJECT);
    objectAttributes(objectId, category, bodypart, AttributeAppender{object});
    return object;
}

void CharacterXml::appendAsset(pugi::xml_node object, const CharacterXmlAsset& asset)
{
    assetAttributes(asset, AttributeAppender{object.append_child(ASSET)});
}

std::string CharacterXml::text(const pugi::xml_node& node)
{
    CompactWriter writer;
    // Raw output would have no line breaks, but it would also lose the space before "/>" in empty
    // elements. So the indented form is used with an empty indent, and the writer takes out the
    // breaks.
    node.print(writer, "", pugi::format_indent | pugi::format_no_declaration);
    return writer.take();
}

// Reading

pugi::xml_node CharacterXml::characterOf(const pugi::xml_node& xml)
{
    const auto isElement = [](const pugi::xml_node& node) { return node.type() == pugi::node_element; };
    // A document may open with a declaration or comments, so its first real element is the one
    // tested.
    const pugi::xml_node element = xml.type() == pugi::node_document ? xml.find_child(isElement) : xml;
    return std::string_view(element.name()) == CHARACTER ? element : pugi::xml_node();
}

CharacterXml::Document CharacterXml::parse(std::string_view text)
{
    auto document = std::make_shared<pugi::xml_document>();
    // The parser works on its own copy of the text, so the caller's buffer need not outlive the
    // document.
    if (!document->load_buffer(text.data(), text.size()) || !characterOf(*document)) return nullptr;
    return document;
}

bool CharacterXml::sameLook(const pugi::xml_node& first, const pugi::xml_node& second)
{
    const pugi::xml_node one = characterOf(first);
    const pugi::xml_node other = characterOf(second);
    // The comparison is textual, so the same objects in another order count as a different look.
    return one && other && lookText(one) == lookText(other);
}

int CharacterXml::readBodyType(const pugi::xml_node& character)
{
    return XmlValue::toInt(character.attribute("bodytype").value());
}

int CharacterXml::readColor(std::string_view text)
{
    text = XmlValue::trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    // Tested before the overflow, so stray characters win: "12G" gives 0 however long the digits
    // before the G are.
    if (ptr != end || text.empty()) return 0;
    // Seventeen digits such as 1 followed by sixteen zeros no longer fit 64 bits; that is a colour
    // above the limit, not a missing number.
    if (ec == std::errc::result_out_of_range) return NO_COLOR;
    if (ec != std::errc()) return 0;
    // Comes before the sign is used, so "-0" reads as 0, while "-0xFF" gives -1.
    if (value == 0) return 0;
    return negative || value > static_cast<std::uint64_t>(MAX_COLOR) ? NO_COLOR : static_cast<int>(value);
}

std::vector<CharacterXmlAsset> CharacterXml::readAssets(const pugi::xml_node& character)
{
    std::vector<CharacterXmlAsset> assets;
    // For anything but a character the node is empty, the loop does not run and the list comes
    // back empty.
    for (const auto& object : characterOf(character).children(OBJECT)) {
        for (const auto& asset : object.children(ASSET)) {
            const std::string_view file = asset.attribute("file").value();
            if (!isFileId(file)) continue;
            // The body part comes from the enclosing object, the other values from the layer's own
            // element.
            assets.push_back({.bodypart = object.attribute("bodypart").value(),
                              .name = asset.attribute("name").value(),
                              .objectId = XmlValue::toInt(asset.attribute("objectId").value()),
                              .id = XmlValue::toInt(asset.attribute("id").value()),
                              .color = readColor(asset.attribute("color").value()),
                              .z = XmlValue::toNumber(asset.attribute("z").value()),
                              .file = std::string(file),
                              .isMask = XmlValue::characterDataFlag(asset.attribute("isMask").value()),
                              .isHolding = std::string_view(asset.attribute("isHolding").value()) == "true",
                              .useHolding = std::string_view(asset.attribute("useHolding").value()) == "true"});
        }
    }
    return assets;
}

// Encodings

std::string CharacterXml::colorText(int color)
{
    if (color == 0) return "0";
    if (color < 0 || color > MAX_COLOR) return "-1";
    // Six digits are the most a colour within the limit needs. There is no padding: 255 becomes
    // "ff".
    std::array<char, 8> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), color, 16);
    return std::string(digits.data(), result.ptr);
}

std::string CharacterXml::zText(double z)
{
    // Infinity and NaN would otherwise be written as words instead of digits.
    if (!std::isfinite(z)) return "0";
    // Fixed notation never uses an exponent, so tiny values become long; even the smallest doubles
    // need fewer than 340 characters.
    std::array<char, 400> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), z, std::chars_format::fixed);
    return std::string(digits.data(), result.ptr);
}

bool CharacterXml::isFileId(std::string_view text)
{
    return PictureAddresses::isPictureId(text);
}

std::string CharacterXml::xmlSafe(std::string_view text)
{
    if (isPlainXml(text)) return std::string(text);
    std::string safe;
    safe.reserve(text.size());
    while (!text.empty()) {
        std::uint32_t code = 0;
        const std::size_t length = decodeUtf8(text, code);
        if (length > 0 && isXmlCharacter(code)) safe.append(text.substr(0, length));
        // A broken sequence moves on by one byte, which keeps the loop going and lets decoding
        // pick up again: in C3 followed by "A", only C3 is dropped. A well-formed but disallowed
        // character goes as a whole.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return safe;
}

std::string CharacterXml::saveName(std::string_view text)
{
    std::string kept;
    // Working byte by byte can't cut a UTF-8 sequence, because the removed characters are ASCII
    // and all bytes of longer sequences are 0x80 or above.
    for (const char c : text)
        if (NAME_CHARACTERS_REMOVED.find(c) == std::string_view::npos) kept.push_back(c);
    return xmlSafe(kept);
}

}  // namespace qm
