/*
 * Gives access by name to a text field through one static table that pairs each name with a reader
 * and a writer. hasProperty(), property() and setProperty() look the name up there, and the last
 * two hand over m_field. A write first passes the converter of its setting; when that yields
 * nothing, the setter is not called and setProperty() returns false.
 */
#include "core/util/TextFieldSettings.h"

#include "core/util/PropertyConversion.h"
#include "core/util/SettingTable.h"
#include "platform/text/TextField.h"

#include <array>
#include <string_view>

namespace qm {

namespace {

using Table = SettingTable<TextField>;

// Translates between enumerators and setting names from one array, so that a name read from a
// field is also accepted when written back.
template <class Enum, std::size_t N>
struct EnumNames {
    std::array<std::pair<Enum, std::string_view>, N> names;

    std::string nameOf(Enum value) const
    {
        for (const auto& [each, name] : names)
            if (each == value) return std::string(name);
        // Reached for an enumerator the array lacks: the first entry stands in, which is "none"
        // for AUTO_SIZE and "dynamic" for TYPE. The array must therefore not be empty, and its
        // order matters.
        return std::string(names.front().second);
    }
    std::optional<Enum> valueOf(const PropertyValue& value) const
    {
        const auto text = PropertyConversion::toString(value);
        // An empty optional equals no name, so a value without a string form is refused just like
        // an unknown name. The match is exact: "left" is found, "Left" is not.
        for (const auto& [each, name] : names)
            if (text == name) return each;
        return std::nullopt;
    }
};

constexpr EnumNames<TextFieldAutoSize, 4> AUTO_SIZE{{{{TextFieldAutoSize::None, "none"},
                                                      {TextFieldAutoSize::Left, "left"},
                                                      {TextFieldAutoSize::Center, "center"},
                                                      {TextFieldAutoSize::Right, "right"}}}};
constexpr EnumNames<TextFieldType, 2> TYPE{{{{TextFieldType::Dynamic, "dynamic"}, {TextFieldType::Input, "input"}}}};

// A free function, because SettingTable::of() takes its converter as a plain function pointer,
// which a member call bound to AUTO_SIZE cannot be.
std::optional<TextFieldAutoSize> toAutoSize(const PropertyValue& value)
{
    return AUTO_SIZE.valueOf(value);
}

std::optional<TextFieldType> toType(const PropertyValue& value)
{
    return TYPE.valueOf(value);
}

// Builds an on/off setting from a getter and setter of TextField. The lambdas capture the member
// pointers by value, since they live on in the static table after this function has returned.
Table::Setting flag(bool (TextField::*get)() const, void (TextField::*set)(bool))
{
    return Table::of<bool, bool>([get](const TextField& field) { return (field.*get)(); },
                                 [set](TextField& field, bool value) { (field.*set)(value); },
                                 &PropertyConversion::toBool);
}

// The field keeps its colour unsigned, but it is read out as an int: 0xFF0000 comes back as
// 16711680. Writing goes through toColor(), which yields the unsigned form the setter takes.
Table::Setting color(std::uint32_t (TextField::*get)() const, void (TextField::*set)(std::uint32_t))
{
    return Table::of<std::uint32_t, int>([get](const TextField& field) { return static_cast<int>((field.*get)()); },
                                         [set](TextField& field, std::uint32_t rgb) { (field.*set)(rgb); },
                                         &PropertyConversion::toColor);
}

// No range is checked here; whatever number the converter yields goes straight to the setter, for
// sizes, positions and alpha alike.
Table::Setting number(double (TextField::*get)() const, void (TextField::*set)(double))
{
    return Table::of<double, double>([get](const TextField& field) { return (field.*get)(); },
                                     [set](TextField& field, double value) { (field.*set)(value); },
                                     &PropertyConversion::toNumber);
}

// Lets through just these two names, so that any other value is still reported as refused although
// an accepted one changes nothing.
std::optional<std::string> toAntiAliasType(const PropertyValue& value)
{
    const auto name = PropertyConversion::toString(value);
    if (name == "normal" || name == "advanced") return name;
    return std::nullopt;
}

const Table& settings()
{
    // Built on the first call and shared by all TextFieldSettings objects. No entry holds a field;
    // the field is passed in with each read or write, so the table may outlive any of them.
    static const Table table{
        {"multiline", flag(&TextField::multiline, &TextField::setMultiline)},
        {"wordWrap", flag(&TextField::wordWrap, &TextField::setWordWrap)},
        {"embedFonts", flag(&TextField::embedFonts, &TextField::setEmbedFonts)},
        {"selectable", flag(&TextField::selectable, &TextField::setSelectable)},
        {"displayAsPassword", flag(&TextField::displayAsPassword, &TextField::setDisplayAsPassword)},
        {"background", flag(&TextField::background, &TextField::setBackground)},
        {"border", flag(&TextField::border, &TextField::setBorder)},
        {"backgroundColor", color(&TextField::backgroundColor, &TextField::setBackgroundColor)},
        {"borderColor", color(&TextField::borderColor, &TextField::setBorderColor)},
        {"textColor", color(&TextField::textColor, &TextField::setTextColor)},
        {"width", number(&TextField::width, &TextField::setWidth)},
        {"height", number(&TextField::height, &TextField::setHeight)},
        {"x", number(&TextField::x, &TextField::setX)},
        {"y", number(&TextField::y, &TextField::setY)},
        {"alpha", number(&TextField::alpha, &TextField::setAlpha)},
        {"maxChars", Table::of<int, int>([](const TextField& field) { return field.maxChars(); },
                                         [](TextField& field, int value) { field.setMaxChars(value); },
                                         &PropertyConversion::toInt)},
        {"htmlText", Table::of<std::string, std::string>([](const TextField& field) { return field.htmlText(); },
                                                         [](TextField& field, const std::string& markup) {
                                                             // Runs only for a value that toString() could
                                                             // convert; otherwise the field keeps the text it
                                                             // has.
                                                             field.setHtmlText(markup);
                                                         },
                                                         &PropertyConversion::toString)},
        {"restrict", Table::of<std::string, std::string>([](const TextField& field) { return field.restrict(); },
                                                         [](TextField& field, std::string value) {
                                                             field.setRestrict(std::move(value));
                                                         },
                                                         &PropertyConversion::toString)},
        {"autoSize", Table::of<TextFieldAutoSize, std::string>(
                         [](const TextField& field) { return AUTO_SIZE.nameOf(field.autoSize()); },
                         [](TextField& field, TextFieldAutoSize value) { field.setAutoSize(value); }, &toAutoSize)},
        {"type", Table::of<TextFieldType, std::string>(
                     [](const TextField& field) { return TYPE.nameOf(field.type()); },
                     [](TextField& field, TextFieldType value) { field.setType(value); }, &toType)},
        {"antiAliasType", Table::of<std::string, std::string>([](const TextField&) { return std::string("normal"); },
                                                              [](TextField&, const std::string&) {},
                                                              &toAntiAliasType)},
    };
    return table;
}

}  // namespace

bool TextFieldSettings::hasProperty(const std::string& name) const
{
    return settings().has(name);
}

std::optional<PropertyValue> TextFieldSettings::property(const std::string& name) const
{
    // Empty only for a name the table lacks, as every reader in it returns a value.
    return settings().read(m_field, name);
}

bool TextFieldSettings::setProperty(const std::string& name, const PropertyValue& value)
{
    // False stands for an unknown name as well as for a refused value; hasProperty() tells the two
    // apart.
    return settings().write(m_field, name, value);
}

}  // namespace qm
