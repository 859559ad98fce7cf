#pragma once

#include "platform/display/ListenerOwner.h"
#include "platform/net/UrlRequest.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// The web-analytics client: named variables that stay set until changed, sent as one page view by track().
// A view is one HTTP GET of TRACK_PATH on the tracking server, every variable but the server itself as an
// escaped query parameter. Its answer and its failures are not looked at.
class AnalyticsTracker : public ListenerOwner {
public:
    static inline const std::string SERVER = "trackingServer";
    static inline const std::string TRACK_PATH = "/track";

    // Replaces the variable's value where it stands, else appends it.
    void setVariable(const std::string& name, std::string value);
    void setVariable(const std::string& name, bool value);
    // The empty text for a variable never set.
    std::string variable(std::string_view name) const;
    // In the order first set.
    const UrlVariables& variables() const { return m_variables; }

    // The address of a view of the variables as they stand now. The server is a host (and port), which is
    // reached over https, or an address with its own http or https scheme.
    std::string viewAddress() const;
    void track();

private:
    // variables().size() when absent.
    std::size_t indexOf(std::string_view name) const;

    UrlVariables m_variables;
};

}  // namespace qm
