#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// A web service's JSON reply, read by a strict parser: one object whose top-level members the program picks
// values from. Text that is cut short, has anything after the object, or holds a broken byte is no object.
class JsonObjectReader {
public:
    // None unless the whole text is one well-formed JSON object.
    static std::optional<JsonObjectReader> parse(std::string_view text);

    // The member's value when it is a string (UTF-8); none when the member is missing or of another kind.
    std::optional<std::string> string(std::string_view name) const;
    // The member's value when it is a number; none when the member is missing or of another kind.
    std::optional<double> number(std::string_view name) const;

private:
    struct Impl;
    explicit JsonObjectReader(std::shared_ptr<const Impl> impl);

    std::shared_ptr<const Impl> m_impl;
};

}  // namespace qm
