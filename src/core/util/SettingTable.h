#pragma once

#include "core/util/PropertyValue.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace qm {

// The named settings of an object of type T, each read and written through a PropertyValue. A write of a value
// of the wrong kind is refused.
template <class T>
class SettingTable {
public:
    using Reader = std::function<std::optional<PropertyValue>(const T&)>;
    using Writer = std::function<bool(T&, const PropertyValue&)>;
    struct Setting {
        Reader read;
        Writer write;
    };

    SettingTable(std::initializer_list<std::pair<const std::string, Setting>> settings) : m_settings(settings) {}

    // A setting read as `Stored`, written when `convert` makes a `Value` of the given value.
    template <class Value, class Stored>
    static Setting of(std::function<Stored(const T&)> get, std::function<void(T&, Value)> set,
                      std::optional<Value> (*convert)(const PropertyValue&))
    {
        return {[get](const T& object) -> std::optional<PropertyValue> { return PropertyValue(get(object)); },
                [set, convert](T& object, const PropertyValue& value) {
                    const auto converted = convert(value);
                    if (converted) set(object, *converted);
                    return converted.has_value();
                }};
    }

    bool has(const std::string& name) const { return m_settings.contains(name); }

    std::optional<PropertyValue> read(const T& object, const std::string& name) const
    {
        const auto found = m_settings.find(name);
        return found == m_settings.end() ? std::nullopt : found->second.read(object);
    }

    bool write(T& object, const std::string& name, const PropertyValue& value) const
    {
        const auto found = m_settings.find(name);
        return found != m_settings.end() && found->second.write(object, value);
    }

private:
    std::map<std::string, Setting, std::less<>> m_settings;
};

}  // namespace qm
