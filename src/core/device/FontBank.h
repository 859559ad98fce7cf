#pragma once

#include "core/util/SharedXml.h"
#include "platform/display/ListenerOwner.h"
#include "platform/text/TextFormat.h"

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The one user-interface type face: loads the fonts bundle (the font file that the configuration's `fonts`
// names), registers it for the whole program and hands every component a text format in that face.
class FontBank : public ListenerOwner {
    class ConstructionToken;

public:
    enum class LoadState { Idle, Loading, Loaded, FaceMissing, Failed };
    using DoneFunc = std::function<void()>;

    // Only instance() can make the token.
    explicit FontBank(const ConstructionToken&);
    // Any other construction does not compile, and says why.
    template <typename... Other>
    explicit FontBank(const Other&...)
    {
        static_assert(sizeof...(Other) == std::size_t(-1), "Invalid Singleton access.  Use FontBank.instance");
    }
    FontBank(const FontBank&) = delete;
    FontBank& operator=(const FontBank&) = delete;

    static FontBank& instance();
    // Drops the one bank, so the next instance() starts afresh (tests); a load on its way answers no one.
    static void reset();

    // The configuration's first `fonts` element (copied): `path` names the font file, `ExtraBoldFont@face`
    // the face in it.
    pugi::xml_node xmlRoot() const { return m_xmlRoot.element(); }
    void setXmlRoot(const pugi::xml_node& fonts) { m_xmlRoot = SharedXml::copyOf(fonts); }
    // Runs once, when the fonts bundle has loaded; one set after that never runs. An argument for it is
    // bound into the function.
    void setDONE_FUNC(DoneFunc done) { m_doneFunc = std::move(done); }

    // Loads the font file named by `path` of xmlRoot; the first call only. A face that the file does not
    // register is reported on standard error and text falls back to the default face, so start-up goes on;
    // a file that cannot be read or is not a font stops start-up here (DONE_FUNC never runs).
    void startLoading();
    LoadState loadState() const { return m_loadState; }
    // Why the load failed or the face is missing; empty otherwise.
    const std::string& error() const { return m_error; }

    // A new text format in the configured face; none while xmlRoot is not set.
    std::optional<TextFormat> extraBoldFont() const;

private:
    std::string path() const;
    std::string face() const;
    void fontLoaded(const std::vector<std::uint8_t>& bytes);
    void fail(LoadState state, const std::string& why);
    void runDone();

    SharedXml m_xmlRoot;
    DoneFunc m_doneFunc;
    LoadState m_loadState = LoadState::Idle;
    std::string m_error;
};

}  // namespace qm
