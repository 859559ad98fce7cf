/*
 * Sets up the avatar gallery with a made-up saved list and runs it until its pictures have
 * arrived. The wardrobe is loaded first, as the builder then dresses the listed characters from
 * it; the list is stored before the gallery is created and opened by an event. Time moves only by
 * stepping the clock by hand between rounds of Qt events.
 */
#include "GallerySheet.h"

#include "character/CharacterBuilder.h"
#include "character/CharacterXml.h"
#include "core/device/MobileData.h"
#include "core/events/CategoryEvent.h"
#include "core/gallery/SavedList.h"
#include "core/model/Model.h"
#include "platform/time/Clock.h"
#include "screens/AvatarEditor.h"
#include "support/ShippedWardrobe.h"

#include <QCoreApplication>

#include <pugixml.hpp>

#include <memory>
#include <utility>

namespace qm {

namespace {

// Bounds the wait, so pictures that never arrive end in a false result and not an endless loop.
constexpr int MAX_FRAMES = 3000;

struct Entry {
    std::string name;
    std::string bodyType;
};

std::shared_ptr<const pugi::xml_document> savedList(CharacterBuilder& builder)
{
    auto list = std::make_shared<pugi::xml_document>();
    pugi::xml_node root = list->append_child(SavedList::ROOT.c_str());
    const std::string longName = "THE AVATAR WITH A NAME FAR TOO LONG FOR ANY SCREEN OF THE GALLERY, ON AND ON";
    // The entries cover an overlong name, a plain one, one with an ampersand, and a body type of 9
    // on a character dressed as type 0.
    for (const Entry& entry : {Entry{longName, "0"}, Entry{"Bob", "1"}, Entry{"Cat & Co", "0"}, Entry{"Blank", "9"}}) {
        const CharacterXml::Document dressed = builder.randomize(entry.bodyType == "1" ? 1 : 0, 1);
        // The copy belongs to the list's document, so it outlives `dressed`, which goes away at
        // the end of each round.
        pugi::xml_node character = root.append_copy(CharacterXml::characterOf(*dressed));
        character.attribute("name").set_value(entry.name.c_str());
        character.attribute("bodytype").set_value(entry.bodyType.c_str());
    }
    return list;
}

// True as well when the gallery holds no avatars.
bool picturesCame(const AvatarEditor& gallery)
{
    for (const CharacterPtr& avatar : gallery.avatars())
        if (avatar->isWaitingForPictures()) return false;
    return true;
}

}  // namespace

GallerySheet::GallerySheet(Stage& stage) : m_stage(stage) {}

bool GallerySheet::build(const std::string& environment)
{
    ShippedWardrobe::useInterface();
    if (!ShippedWardrobe::load(environment)) return false;
    auto builder = std::make_shared<CharacterBuilder>();
    Model::instance().setCharacterBuilder(builder);
    m_stage.addChild(builder);
    builder->setVisible(false);
    const auto list = savedList(*builder);
    const bool onDevice = environment == Model::MOBILE_APP;
    // The list goes to the holder that matches the environment, and the opening event's index
    // differs in the same way.
    if (onDevice) MobileData::instance().setCurrentXML(list);
    else Model::instance().setCurrentXML(list);
    auto gallery = std::make_shared<AvatarEditor>();
    m_stage.addChild(gallery);
    CategoryEvent opening(CategoryEvent::EDIT_AVATAR, onDevice ? -1 : 0);
    m_stage.dispatchEvent(opening);
    for (int frame = 0; frame < MAX_FRAMES && !picturesCame(*gallery); ++frame) {
        // Lets pending Qt work finish before the next frame is played.
        QCoreApplication::processEvents();
        Clock::instance().advanceFrames(1);
    }
    // The ring's slides end.
    Clock::instance().advance(1200);
    return picturesCame(*gallery);
}

}  // namespace qm
