#include "core/tracking/AnalyticsTracker.h"

#include "platform/net/FormEncoder.h"
#include "platform/net/UrlLoader.h"

#include <algorithm>

namespace qm {

namespace {

std::string serverBase(std::string server)
{
    while (!server.empty() && server.back() == '/') server.pop_back();
    if (server.find("://") == std::string::npos) server = "https://" + server;
    return server;
}

}  // namespace

std::size_t AnalyticsTracker::indexOf(std::string_view name) const
{
    const auto found = std::find_if(m_variables.begin(), m_variables.end(),
                                    [name](const auto& variable) { return variable.first == name; });
    return static_cast<std::size_t>(found - m_variables.begin());
}

void AnalyticsTracker::setVariable(const std::string& name, std::string value)
{
    const std::size_t at = indexOf(name);
    if (at < m_variables.size()) {
        m_variables[at].second = std::move(value);
    } else {
        m_variables.emplace_back(name, std::move(value));
    }
}

void AnalyticsTracker::setVariable(const std::string& name, bool value)
{
    setVariable(name, std::string(value ? "true" : "false"));
}

std::string AnalyticsTracker::variable(std::string_view name) const
{
    const std::size_t at = indexOf(name);
    return at < m_variables.size() ? m_variables[at].second : std::string();
}

std::string AnalyticsTracker::viewAddress() const
{
    std::string query;
    for (const auto& [name, value] : m_variables) {
        if (name == SERVER) continue;
        // Not form encoding: servers do not read a "+" back as a blank in the query of a GET.
        query += query.empty() ? "?" : "&";
        query += FormEncoder::percentEncode(name) + "=" + FormEncoder::percentEncode(value);
    }
    return serverBase(variable(SERVER)) + TRACK_PATH + query;
}

void AnalyticsTracker::track()
{
    UrlLoader::loadBytes(*this, UrlRequest::get(viewAddress()), [](const std::vector<std::uint8_t>&) {});
}

}  // namespace qm
