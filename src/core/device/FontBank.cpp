/*
 * Fetches the font file that the configuration names, registers its bytes and checks that the
 * configured face is then available. The load state starts at Idle and never returns to it; the
 * loader's callbacks lead to fontLoaded() or fail(). The XML root has to be set before
 * startLoading(), since the path and the face are read from it at each use.
 */
#include "core/device/FontBank.h"

#include "core/util/SingletonSlot.h"
#include "platform/net/UrlLoader.h"
#include "platform/text/FontRegistry.h"

#include <iostream>
#include <memory>
#include <utility>

namespace qm {

class FontBank::ConstructionToken {};

FontBank::FontBank(const ConstructionToken&) {}

FontBank& FontBank::instance()
{
    return SingletonSlot<FontBank>::instance(ConstructionToken{});
}

void FontBank::reset()
{
    SingletonSlot<FontBank>::reset();
}

void FontBank::startLoading()
{
    // A second call does nothing, even after a failure; only a new bank after reset() can load
    // again.
    if (m_loadState != LoadState::Idle) return;
    m_loadState = LoadState::Loading;
    UrlLoader::loadBytes(
        *this, UrlRequest::get(path()), [this](const std::vector<std::uint8_t>& bytes) { fontLoaded(bytes); },
        [this](const LoadError& error) {
            fail(LoadState::Failed, "\"" + path() + "\": " + error.text() + " (" + error.message + ")");
        });
}

std::optional<TextFormat> FontBank::extraBoldFont() const
{
    if (m_xmlRoot.isNone()) return std::nullopt;
    TextFormat format;
    format.font = face();
    return format;
}

std::string FontBank::path() const
{
    return xmlRoot().attribute("path").as_string();
}

std::string FontBank::face() const
{
    return xmlRoot().child("ExtraBoldFont").attribute("face").as_string();
}

void FontBank::fontLoaded(const std::vector<std::uint8_t>& bytes)
{
    const FontRegistration registration = FontRegistry::instance().registerFontData(bytes);
    if (!registration.ok()) {
        fail(LoadState::Failed, "\"" + path() + "\" is " + registration.error);
        return;
    }
    if (FontRegistry::instance().hasFamily(face())) {
        m_loadState = LoadState::Loaded;
    } else {
        // Unlike the refused file above, this case does not return, so runDone() still follows.
        fail(LoadState::FaceMissing, "the face \"" + face() + "\" is not registered (the fonts bundle holds \"" +
                                         registration.family + "\"); text uses the default face");
    }
    runDone();
}

void FontBank::fail(LoadState state, const std::string& why)
{
    m_loadState = state;
    m_error = why;
    // Nothing on screen tells of it (start-up simply waits, or draws the default face), so it goes to
    // standard error.
    std::cerr << "quillmoor: fonts: " << m_error << "\n";
}

void FontBank::runDone()
{
    // The member is emptied before the call, so the function cannot run twice and may itself set a
    // new one without losing it.
    if (m_doneFunc) std::exchange(m_doneFunc, nullptr)();
}

}  // namespace qm
