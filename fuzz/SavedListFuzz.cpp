// Saved lists: a gallery fetched from the site answered with the input, then a save and an overwrite built on
// it; and the same document as the device's saved gallery, saved to. A list with one more avatar, written and
// read again, is a saved list holding every avatar of the first and the new one.
#include "character/CharacterXml.h"
#include "core/device/MobileData.h"
#include "core/gallery/SavedList.h"
#include "core/gallery/WebGallery.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"

namespace {

using namespace qm;

const WebGallery::Addresses ADDRESSES{"https://site.example/gallery/", "https://site.example/save"};
const std::string LOGIN_ID = "123";

void webGallery(const FuzzSession& session, const std::string& text, const pugi::xml_node& character)
{
    WebGallery gallery;
    gallery.fetch(ADDRESSES, LOGIN_ID, [](const std::string&) {});
    FuzzSession::settle();
    session.answerOpen(200, text);
    gallery.save(ADDRESSES, LOGIN_ID, character, [](const SendData::Reply&) {}, [](const std::string&) {});
    FuzzSession::settle();
    session.answerOpen(200, text);
    if (gallery.currentXML()) gallery.overwrite(ADDRESSES, LOGIN_ID, gallery.currentXML());
    FuzzSession::settle();
    session.answerOpen(200, "<ok/>");
}

void deviceGallery(const std::shared_ptr<const pugi::xml_document>& list, const pugi::xml_node& character)
{
    MobileData& device = MobileData::instance();
    device.setDeviceSaveFunction([] { return true; });
    device.setFromDeviceXML(list);
    device.setCurrentXML(list);
    device.toSaveXML(character);
    if (device.currentXML()) SavedList::text(*device.currentXML());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    const FuzzInput input(data, size);
    const CharacterXml::Document character = CharacterXml::makeCharacter("fuzz", 0);
    webGallery(session, input.text(), CharacterXml::characterOf(*character));
    const std::shared_ptr<const pugi::xml_document> list = input.xml();
    if (!list) return 0;
    SavedList::isSavedList(*list);
    const std::string appended = SavedList::text(*SavedList::appended(list, CharacterXml::characterOf(*character)));
    pugi::xml_document again;
    if (!again.load_string(appended.c_str()) || !SavedList::isSavedList(again) ||
        SavedList::items(again).size() != SavedList::items(*list).size() + 1)
        __builtin_trap();
    deviceGallery(list, CharacterXml::characterOf(*character));
    return 0;
}
