/*
 * Pins down the event type texts and the fields of the event classes. One table lists the types
 * heard on the bus and is searched for texts used twice, and a second one fixes the exact wording
 * of many of them. The last two tests check what each event class holds when it is built with few
 * arguments, and that given arguments end up in the right fields. A new event type has to be added
 * to the first table by hand to be covered.
 */
#include "core/events/CarouselEvent.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/ColorEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "core/events/ModelChangeEvent.h"
#include "core/events/SaveShareEvent.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TextEvent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qm {
namespace {

// Pairs a constant's text with its name in the code, for readable failures. The text is a
// reference and not a copy, so it must refer to a constant that lasts as long as the table.
struct TypeConstant {
    const char* name;
    const std::string& text;
};

// Builds the name from the source words: QM_TYPE(CharacterEvent, SET_ITEM) gives the name
// CharacterEvent::SET_ITEM and a reference to that constant. The test for distinct texts compares
// these names, so renaming a class or constant affects it.
#define QM_TYPE(cls, constant) TypeConstant{#cls "::" #constant, cls::constant}

// Every event type of the application, and the platform's, as heard on one bus.
const std::vector<TypeConstant>& allTypes()
{
    // Built on the first call, which comes from a running test, so the constants defined in other
    // source files are ready by then. The order matters in one place: CharacterEvent must stay
    // before CategoryEvent, because the check for the shared text expects CharacterEvent to be met
    // first.
    static const std::vector<TypeConstant> types = {
        QM_TYPE(SaveShareEvent, SAVE_DATA), QM_TYPE(SaveShareEvent, SAVE_REQUEST_XML),
        QM_TYPE(SaveShareEvent, SAVE_REQUEST_XML_COMPLETE), QM_TYPE(SaveShareEvent, FACEBOOK_SHARE),
        QM_TYPE(SaveShareEvent, FACEBOOK_LOGIN_REQUEST), QM_TYPE(SaveShareEvent, FACEBOOK_LOGIN_COMPLETE),
        QM_TYPE(SaveShareEvent, FACEBOOK_SNAPSHOT_REQUEST), QM_TYPE(SaveShareEvent, FACEBOOK_SNAPSHOT_COMPLETE),
        QM_TYPE(SaveShareEvent, FACEBOOK_UPLOAD_REQUEST), QM_TYPE(SaveShareEvent, FACEBOOK_UPLOAD_COMPLETE),
        QM_TYPE(SaveShareEvent, FACEBOOK_ERROR), QM_TYPE(SaveShareEvent, CAMERAROLL_SNAPSHOT_REQUEST),
        QM_TYPE(SaveShareEvent, CAMERAROLL_SNAPSHOT_COMPLETE), QM_TYPE(SaveShareEvent, CAMERAROLL_SAVE_COMPLETE),
        QM_TYPE(SaveShareEvent, EMAIL_REQUEST), QM_TYPE(SaveShareEvent, EMAIL_SNAP_SHOT_REQUEST),
        QM_TYPE(SaveShareEvent, EMAIL_SNAP_SHOT_COMPLETE), QM_TYPE(SaveShareEvent, HELPSCEEN_SHOW),
        QM_TYPE(SaveShareEvent, FORUM_AVATAR), QM_TYPE(SaveShareEvent, SHOW_BG_SCRIM),
        QM_TYPE(SaveShareEvent, HIDE_BG_SCRIM), QM_TYPE(SaveShareEvent, WALLPAPER_SNAPSHOT_REQUEST),
        QM_TYPE(SaveShareEvent, WALLPAPER_SNAPSHOT_COMPLETE), QM_TYPE(SaveShareEvent, ADD_UNLOCKED_ITEM),
        QM_TYPE(SaveShareEvent, UNLOCKED_ITEMS_LIST_COMPLETE), QM_TYPE(SaveShareEvent, ASK_TO_SAVE),
        QM_TYPE(SaveShareEvent, SAVE_TO_DEVICE), QM_TYPE(SaveShareEvent, EMAIL_COMPLETE),
        QM_TYPE(SaveShareEvent, FORUM_SNAPSHOT_REQUEST), QM_TYPE(SaveShareEvent, FORUM_SNAPSHOT_COMPLETE),
        QM_TYPE(SaveShareEvent, CHARACTER_REQUEST_XML), QM_TYPE(SaveShareEvent, CHARACTER_REQUEST_XML_COMPLETE),

        QM_TYPE(CharacterEvent, SET_ITEM), QM_TYPE(CharacterEvent, UNDO), QM_TYPE(CharacterEvent, UNDO_AVAILABLE),
        QM_TYPE(CharacterEvent, UNDO_UNAVAILABLE), QM_TYPE(CharacterEvent, START_OVER),
        QM_TYPE(CharacterEvent, BEGIN), QM_TYPE(CharacterEvent, UNSET_ITEM),

        QM_TYPE(CarouselEvent, SET_CAROUSEL_ITEM), QM_TYPE(CarouselEvent, DESELECT_ALL),

        QM_TYPE(CategoryEvent, SET_CATEGORY), QM_TYPE(CategoryEvent, CHANGE_CATEGORY),
        QM_TYPE(CategoryEvent, CREATION_COMPLETE), QM_TYPE(CategoryEvent, PREV_ITEM),
        QM_TYPE(CategoryEvent, NEXT_ITEM), QM_TYPE(CategoryEvent, GRID_MODE), QM_TYPE(CategoryEvent, STRIP_MODE),
        QM_TYPE(CategoryEvent, EDIT_AVATAR), QM_TYPE(CategoryEvent, RANDOM), QM_TYPE(CategoryEvent, RANDOM_ITEM),
        QM_TYPE(CategoryEvent, RANDOM_COMPLETE), QM_TYPE(CategoryEvent, ACCELEROMETER_UPDATE),
        QM_TYPE(CategoryEvent, LOAD_ASSETS), QM_TYPE(CategoryEvent, SET_ITEM),
        QM_TYPE(CategoryEvent, PREV_CATEGORY), QM_TYPE(CategoryEvent, NEXT_CATEGORY),
        QM_TYPE(CategoryEvent, SAVE_SHARE), QM_TYPE(CategoryEvent, PICK_SAVED_AVATAR),

        QM_TYPE(EditCharacterEvent, BEGIN_EDITING), QM_TYPE(EditCharacterEvent, CHARACTER_DATA_LOADED),

        QM_TYPE(ColorEvent, CHANGE_COLOR), QM_TYPE(ColorEvent, SHOW_COLORIZE_SCRIM),
        QM_TYPE(ColorEvent, HIDE_COLORIZE_SCRIM), QM_TYPE(ColorEvent, UNCOLORIZE),

        QM_TYPE(ModelChangeEvent, PROPERTY_CHANGED),

        QM_TYPE(Event, ADDED), QM_TYPE(Event, ADDED_TO_STAGE), QM_TYPE(Event, REMOVED),
        QM_TYPE(Event, REMOVED_FROM_STAGE), QM_TYPE(Event, COMPLETE), QM_TYPE(Event, CHANGE),
        QM_TYPE(Stage, FOCUS_IN), QM_TYPE(Stage, FOCUS_OUT),
        QM_TYPE(MouseEvent, MOUSE_DOWN), QM_TYPE(MouseEvent, MOUSE_UP), QM_TYPE(MouseEvent, MOUSE_MOVE),
        QM_TYPE(MouseEvent, CLICK), QM_TYPE(MouseEvent, ROLL_OVER), QM_TYPE(MouseEvent, ROLL_OUT),
        QM_TYPE(MouseEvent, MOUSE_WHEEL), QM_TYPE(KeyboardEvent, KEY_DOWN), QM_TYPE(KeyboardEvent, KEY_UP),
        QM_TYPE(TextEvent, TEXT_INPUT),
    };
    return types;
}

#undef QM_TYPE

// Listeners are found by type text, so two types with the same text could be heard by each other's
// listeners. The test records the first owner of each text and reports any later type that uses it
// again.
TEST(EventTypes, EveryTypeTextIsDistinctExceptTheSharedSetItem)
{
    // Plain notices that components send on themselves, heard beside the bus types.
    std::map<std::string, std::string> owner = {{"loadComplete", "picture notice"}, {"pageChange", "paginator"}};
    for (const TypeConstant& type : allTypes()) {
        EXPECT_FALSE(type.text.empty()) << type.name;
        // try_emplace leaves an entry that is already there untouched. For CategoryEvent::SET_ITEM
        // the text setItem is taken, so added is false and existing names CharacterEvent::SET_ITEM
        // as the owner.
        const auto [existing, added] = owner.try_emplace(type.text, type.name);
        if (added) continue;
        // Accepts this one pair, in this order. Another type that used setItem would still fail.
        const bool sharedSetItem = existing->second == "CharacterEvent::SET_ITEM"
                                   && std::string(type.name) == "CategoryEvent::SET_ITEM";
        // Not fatal, so one run reports all the clashes.
        EXPECT_TRUE(sharedSetItem) << type.name << " uses \"" << type.text << "\" already used by "
                                   << existing->second;
    }
    // Needed besides the loop, which would also pass if the two texts became different.
    EXPECT_EQ(CategoryEvent::SET_ITEM, CharacterEvent::SET_ITEM);
}

// The texts other parts of the system (and peers such as the device shell) rely on.
TEST(EventTypes, FixedTextsAreThoseTheComponentsExpect)
{
    // The texts must match letter for letter, including those that do not follow from the
    // constant's name, such as Reset for START_OVER, LOADED! for CHARACTER_DATA_LOADED and the
    // spelling accelerometerUpdata. BODIES, SKIN and EXPRESSION appear here but not in the table
    // of event types.
    const std::vector<std::pair<const std::string&, const char*>> fixed = {
        {SaveShareEvent::SAVE_DATA, "saveData"},
        {SaveShareEvent::SAVE_REQUEST_XML, "saveRequestData"},
        {SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, "saveRequestDataComplete"},
        {SaveShareEvent::FACEBOOK_SHARE, "facebookShare"},
        {SaveShareEvent::FACEBOOK_LOGIN_REQUEST, "facebookLoginRequest"},
        {SaveShareEvent::FACEBOOK_LOGIN_COMPLETE, "facebookLoginComplete"},
        {SaveShareEvent::FACEBOOK_SNAPSHOT_REQUEST, "facebookSnapShotRequest"},
        {SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE, "facebookSnapShotComplete"},
        {SaveShareEvent::FACEBOOK_UPLOAD_REQUEST, "facebookUploadRequest"},
        {SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE, "facebookUploadComplete"},
        {SaveShareEvent::FACEBOOK_ERROR, "facebookError"},
        {SaveShareEvent::CAMERAROLL_SNAPSHOT_REQUEST, "cameraRollSnapShotRequest"},
        {SaveShareEvent::CAMERAROLL_SNAPSHOT_COMPLETE, "cameraRollSnapShotComplete"},
        {SaveShareEvent::CAMERAROLL_SAVE_COMPLETE, "cameraRollSaveComplete"},
        {SaveShareEvent::EMAIL_REQUEST, "emailRequest"},
        {SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST, "emailSnapShotRequest"},
        {SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, "emailSnapShotComplete"},
        {SaveShareEvent::HELPSCEEN_SHOW, "helpScreenShow"},
        {SaveShareEvent::FORUM_AVATAR, "createForumAvatar"},
        {SaveShareEvent::SHOW_BG_SCRIM, "showBgScrim"},
        {SaveShareEvent::HIDE_BG_SCRIM, "hideBgScrim"},
        {SaveShareEvent::WALLPAPER_SNAPSHOT_REQUEST, "wallpaperSnapShotRequest"},
        {SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE, "wallpaperSnapShotComplete"},
        {SaveShareEvent::ADD_UNLOCKED_ITEM, "unlockItem"},
        {SaveShareEvent::UNLOCKED_ITEMS_LIST_COMPLETE, "unlockItemsList"},
        {SaveShareEvent::ASK_TO_SAVE, "askToSave"},
        {CharacterEvent::SET_ITEM, "setItem"},
        {CharacterEvent::UNDO, "undo"},
        {CharacterEvent::UNDO_AVAILABLE, "undoAvailable"},
        {CharacterEvent::UNDO_UNAVAILABLE, "undoUnAvailable"},
        {CharacterEvent::START_OVER, "Reset"},
        {CharacterEvent::BEGIN, "Begin"},
        {CharacterEvent::BODIES, "bodies"},
        {CharacterEvent::SKIN, "skin"},
        {CharacterEvent::EXPRESSION, "expression"},
        {CategoryEvent::SET_CATEGORY, "setCategory"},
        {CategoryEvent::CHANGE_CATEGORY, "changeCategory"},
        {CategoryEvent::CREATION_COMPLETE, "createCategoriesComplete"},
        {CategoryEvent::PREV_ITEM, "prevItem"},
        {CategoryEvent::NEXT_ITEM, "nextItem"},
        {CategoryEvent::GRID_MODE, "gridModeEngaged"},
        {CategoryEvent::STRIP_MODE, "stripModeEngaged"},
        {CategoryEvent::EDIT_AVATAR, "edit"},
        {CategoryEvent::RANDOM_COMPLETE, "randomDone"},
        {CategoryEvent::ACCELEROMETER_UPDATE, "accelerometerUpdata"},
        {CategoryEvent::SET_ITEM, "setItem"},
        {EditCharacterEvent::CHARACTER_DATA_LOADED, "LOADED!"},
        {ColorEvent::CHANGE_COLOR, "changeColor"},
        {ColorEvent::SHOW_COLORIZE_SCRIM, "showColorizeScrim"},
        {ColorEvent::HIDE_COLORIZE_SCRIM, "hideColorizeScrim"},
        {ModelChangeEvent::PROPERTY_CHANGED, "onPropertyChanged"},
    };
    // One side is a std::string, so this compares the characters and not the addresses.
    for (const auto& [constant, text] : fixed) EXPECT_EQ(constant, text);
}

TEST(EventTypes, FieldsDefaultAsTheSendersExpect)
{
    // Defaults differ between the classes: body type and item are -1 here, while CarouselEvent
    // starts its body type and object at 0. A listener cannot use one test for a value that was
    // not given.
    const CharacterEvent character(CharacterEvent::UNDO);
    EXPECT_EQ(character.bodyTypeId(), -1);
    EXPECT_EQ(character.itemId(), -1);
    // Selecting is the default, so a sender has to pass false to take an item off.
    EXPECT_TRUE(character.select());
    EXPECT_EQ(character.category(), "");
    EXPECT_FALSE(character.isUndo());
    EXPECT_FALSE(character.isByCategory());

    const CarouselEvent carousel(CarouselEvent::DESELECT_ALL);
    EXPECT_EQ(carousel.bodyTypeId(), 0);
    EXPECT_EQ(carousel.objectId(), 0);

    const CategoryEvent category(CategoryEvent::CREATION_COMPLETE);
    EXPECT_EQ(category.category(), 0);
    EXPECT_FALSE(category.quick());

    // The category defaults to 1 here but to 0 in CategoryEvent.
    const EditCharacterEvent edit(EditCharacterEvent::CHARACTER_DATA_LOADED);
    EXPECT_EQ(edit.category(), 1);
    EXPECT_TRUE(edit.data().isNone());

    const ColorEvent color(ColorEvent::HIDE_COLORIZE_SCRIM);
    EXPECT_EQ(color.itemId(), -1);
    // 0 is also the value of black, so the colour alone does not tell whether one was given; the
    // item id of -1 does.
    EXPECT_EQ(color.color(), 0);
    EXPECT_FALSE(color.initial());

    const SaveShareEvent saveShare(SaveShareEvent::SAVE_DATA);
    // The type is an optional and the picture a pointer, so both can say that nothing was sent.
    EXPECT_FALSE(saveShare.data().type.has_value());
    EXPECT_EQ(saveShare.data().bmpData, nullptr);
    EXPECT_FALSE(saveShare.bubbles());
}

TEST(EventTypes, FieldsArriveInConstructorOrder)
{
    // The select flag is passed as false and the last flag as true, the opposite of their
    // defaults, so an argument that got lost on the way would show.
    const CharacterEvent setItem(CharacterEvent::SET_ITEM, 2, "hair", "hair", 5, false, "SPIKES", false, true);
    EXPECT_EQ(setItem.bodyTypeId(), 2);
    EXPECT_EQ(setItem.category(), "hair");
    EXPECT_EQ(setItem.bodypart(), "hair");
    EXPECT_EQ(setItem.itemId(), 5);
    EXPECT_FALSE(setItem.select());
    EXPECT_EQ(setItem.name(), "SPIKES");
    EXPECT_TRUE(setItem.isByCategory());

    // The numbers are all different, so two arguments in the wrong order would be noticed: 3 must
    // come back as the category, 4 as the item and 1203 as the object.
    const CarouselEvent mark(CarouselEvent::SET_CAROUSEL_ITEM, 1, 3, "hair", 4, 1203);
    EXPECT_EQ(mark.category(), 3);
    EXPECT_EQ(mark.itemId(), 4);
    EXPECT_EQ(mark.objectId(), 1203);

    // The colour is given as plain RGB without an alpha byte and comes back unchanged.
    const ColorEvent skin(ColorEvent::CHANGE_COLOR, "bodies", "bodies", 2, 0xC68642);
    EXPECT_EQ(skin.itemId(), 2);
    EXPECT_EQ(skin.color(), 0xC68642);

    CategoryEvent page(CategoryEvent::SET_CATEGORY, 7, true);
    EXPECT_EQ(page.category(), 7);
    EXPECT_TRUE(page.quick());
    // The category can be changed after the event is built, and a negative number is kept as it is
    // and not limited to 0.
    page.setCategory(-2);
    EXPECT_EQ(page.category(), -2);

    // Built without a source, which is set separately further down.
    ModelChangeEvent change(ModelChangeEvent::PROPERTY_CHANGED, nullptr, "mute", false, true);
    EXPECT_EQ(change.property(), "mute");
    EXPECT_EQ(change.oldValue(), ModelChangeEvent::Value(false));
    EXPECT_EQ(change.newValue(), ModelChangeEvent::Value(true));
    Stage model(1, 1);
    // A Stage serves here as the object that changed. The event keeps a pointer to it, and a copy
    // of the event points to the same object.
    change.setSource(&model);
    const ModelChangeEvent copy = change;
    EXPECT_EQ(copy.source(), &model);
    EXPECT_EQ(copy.newValue(), change.newValue());
}

}  // namespace
}  // namespace qm
