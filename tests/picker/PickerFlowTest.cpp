/*
 * Drives a complete avatar builder with keys, clicks, swipes and stage events, then checks that
 * the page shown, the model and the character XML agree. Tests start with begin(), which builds
 * the pages and opens a new avatar of body type 0. The input helpers let the slides settle after
 * each action, so assertions read a picker at rest. The tests run once per environment, and
 * expectations branch where the environments differ, for instance because vertical swipes turn no
 * page on the flagShip.
 */
#include "PickerScenario.h"

#include "character/ColorPickerScrim.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/ColorEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/util/SharedXml.h"
#include "platform/input/KeyboardEvent.h"
#include "picker/Category.h"
#include "platform/text/TextField.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Page numbers double as indexes into AssetManager::getCategoryData(). Page 0 is the body chooser,
// so the item pages start at SKIN.
constexpr int SKIN = 1;
constexpr int HAIR = 3;

class PickerFlowTest : public PickerScenario, public ::testing::WithParamInterface<std::string> {
protected:
    // GetParam() is static in gtest, so it can be called while the first base is still being
    // constructed and WithParamInterface has not been.
    PickerFlowTest() : PickerScenario(GetParam()) {}

    bool onFlagShip() const { return GetParam() == Model::FLAG_SHIP; }
    // Loops over the item pages run while `page < last()`, which leaves out the final page, where
    // there is nothing to wear.
    int last() const { return pageCount() - 1; }

    // Waits out the whole slide after each press, so two calls in a row are two separate moves and
    // never a key that lands in the middle of one.
    void key(int code)
    {
        m_harness.pressKey(code);
        settleSlides();
    }

    void clickArrow(const EasyButtonPtr& arrow)
    {
        m_harness.click(*arrow);
        settleSlides();
    }

    // A vertical swipe over the upper part of the stage: up is the next page.
    void swipeVertically(double dy)
    {
        // Both ends share x 240, so the movement has no sideways part that could count as an item
        // step. A dy of -60 takes the finger from y 300 to y 240 in 6 steps.
        m_harness.swipe({240, 300}, {240, 300 + dy}, 6);
        settleSlides();
    }

    // Takes a non-const reference, so callers must name the event before sending it. The same
    // event object may be sent again, as the undo tests do.
    void send(Event& event)
    {
        m_harness.stage().dispatchEvent(event);
        settleSlides();
    }

    // The character XML of body type `bodyType` wearing a few items, as a saved avatar holds it.
    SharedXml savedAvatar(int bodyType)
    {
        // Works on the picker's live avatar, not on a scratch one: the default body and the hair
        // stay on it after the call. Callers that compare against the saved state can therefore
        // read it from avatar(bodyType) straight afterwards.
        Character& source = avatar(bodyType);
        source.setDefaultBody();
        source.addCharacterItem("hair", "hair", 2, true);
        return SharedXml::copyOf(*source.characterData());
    }

    // The same, last changed by a removal or a recolouring: its undo names no page.
    SharedXml savedAvatarWithoutUndoPage(int bodyType)
    {
        const SharedXml saved = savedAvatar(bodyType);
        // The edit needs a document of its own, into which the saved element is copied before its
        // undo category is blanked. pugixml returns empty handles for a missing child or attribute
        // and set_value on them does nothing, so a changed XML layout shows up only later, in the
        // caller's page check.
        auto copy = std::make_shared<pugi::xml_document>();
        copy->append_copy(saved.element()).child(CharacterXml::UNDO).attribute("category").set_value("");
        return SharedXml::copyOf(copy->document_element());
    }

    // The avatar standing in the middle of the row, the one the builder shows; none when none stands there.
    const Character* shownAvatar() const
    {
        // Positions are compared with a tolerance of half a unit, because x is a floating-point
        // value that a glide has moved. The pointer returned still belongs to the row.
        const auto& row = *m_picker->characters();
        for (const auto& each : row.characters())
            if (std::abs(each->x() - row.baseX()) < 0.5) return each.get();
        return nullptr;
    }

    // The body type of the avatar a save takes.
    int savedBodyType()
    {
        // Stays -1 when no reply is heard, which matches no body type and so fails the caller's
        // comparison. It is declared before the owner and therefore outlives it, which matters
        // because the handler writes to it by reference.
        int bodyType = -1;
        ListenerOwner owner;
        m_harness.stage().addEventListener(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, owner, "saved", [&](Event& e) {
            const auto& reply = dynamic_cast<SaveShareEvent&>(e);
            bodyType = CharacterXml::readBodyType(reply.data().xmlData.element());
        });
        SaveShareEvent save(SaveShareEvent::SAVE_REQUEST_XML, {.characterName = "Pat"});
        send(save);
        return bodyType;
    }

    // The avatar drawn, the one the chooser marks and confirms, the model's and the one a save takes are one.
    void expectOneAvatar(int bodyType, const std::string& when)
    {
        // Pointers are compared, not contents: a second avatar with equal XML would not pass. When
        // no avatar stands in the centre, shownAvatar() gives null and the check fails without a
        // crash.
        EXPECT_EQ(shownAvatar(), &avatar(bodyType)) << when;
        EXPECT_EQ(Model::instance().character().get(), &avatar(bodyType)) << when;
        EXPECT_EQ(Model::instance().bodyTypeId(), bodyType) << when;
        EXPECT_EQ(m_picker->bodyTypeId(), bodyType) << when;
        const Category& chooser = *m_picker->chooser();
        // The chosen item and the tile position are both compared with the body type, so this
        // relies on the chooser's tiles standing in body type order, tile 2 for body type 2.
        EXPECT_EQ(chooser.selectedItem(), bodyType) << when;
        EXPECT_EQ(chooser.carousel()->selectedPos(), bodyType) << when;
        EXPECT_EQ(chooser.label()->labelText()->text(),
                  chooser.carousel()->tiles()[static_cast<std::size_t>(bodyType)]->displayName())
            << when << ": the chooser names the body type shown";
        // Comes last because it sends a save request and lets time pass. The checks above read the
        // state just as the test left it.
        EXPECT_EQ(savedBodyType(), bodyType) << when;
    }

    // Joins the ids category by category in catalogue order, so two results can be compared
    // directly to see whether anything worn has changed.
    std::vector<int> wornEverywhere(const Character& dressed) const
    {
        std::vector<int> ids;
        for (const std::string& type : AssetManager::instance().getCategoryData()) {
            const auto some = worn(dressed, type);
            ids.insert(ids.end(), some.begin(), some.end());
        }
        return ids;
    }

    // Picks the page from the stack of the body type that is live now. A reference kept across a
    // change of body type still points into the former stack, so fetch it again. The static_cast
    // is unchecked: pass only pages that are a Category, such as the item pages.
    Category& livePage(int page) const
    {
        return static_cast<Category&>(*m_picker->categories()[static_cast<std::size_t>(m_picker->bodyTypeId())]
                                                             [static_cast<std::size_t>(page)]);
    }

    // The name the page's label shows, and the names of the page's tiles whose items the avatar wears.
    std::string labelOf(int page) const { return livePage(page).label()->labelText()->text(); }
    // Names come in tile order, not in the order worn, and a worn id without a tile on the page
    // adds nothing.
    std::vector<std::string> wornNames(int page) const
    {
        const Category& shown = livePage(page);
        const auto ids = worn(*Model::instance().character(), shown.categoryType());
        std::vector<std::string> names;
        for (const auto& tile : shown.carousel()->tiles())
            if (std::find(ids.begin(), ids.end(), tile->objectId()) != ids.end()) names.push_back(tile->displayName());
        return names;
    }
};

// The parameter is the environment name itself. It reaches the PickerScenario constructor, which
// derives the stage size from it: 990 by 600 for the flagShip, 480 by 800 for the other two.
INSTANTIATE_TEST_SUITE_P(Environments, PickerFlowTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

// The page goes 0 to 1 by the arrow, to 3 by S and DOWN, to 2 by W, then to 1 by the first UP. The
// second UP changes nothing, so the chooser cannot be reached this way.
TEST_P(PickerFlowTest, PagesMoveByArrowsKeysAndOffTheFlagShipByVerticalSwipes)
{
    begin();
    clickArrow(m_picker->arrows().nextPage());
    EXPECT_EQ(m_picker->category(), 1);
    EXPECT_DOUBLE_EQ(m_picker->currentPage()->y(), 0);
    key(KeyboardEvent::S);
    key(KeyboardEvent::DOWN);
    EXPECT_EQ(m_picker->category(), 3);
    key(KeyboardEvent::W);
    EXPECT_EQ(m_picker->category(), 2);
    key(KeyboardEvent::UP);
    key(KeyboardEvent::UP);
    EXPECT_EQ(m_picker->category(), 1) << "the previous-page action never leaves page 1";
    std::vector<int> pagesSet;
    ListenerOwner owner;
    // Registered only now, so the list holds nothing from the moves above and the single click
    // must account for exactly one entry.
    m_harness.stage().addEventListener(CategoryEvent::SET_CATEGORY, owner, "set", [&](Event& e) {
        pagesSet.push_back(dynamic_cast<CategoryEvent&>(e).category());
    });
    clickArrow(m_picker->arrows().prevPage());
    EXPECT_EQ(pagesSet, std::vector<int>{1}) << "a dimmed arrow still runs its action: page 1 is set again";
    EXPECT_EQ(m_picker->category(), 1);

    swipeVertically(-60);
    EXPECT_EQ(m_picker->category(), onFlagShip() ? 1 : 2);
    // Ends on page 1 in each environment, by two routes: the flagShip never left it, and the
    // others come back from page 2.
    swipeVertically(60);
    EXPECT_EQ(m_picker->category(), 1);
    swipeVertically(-20);
    EXPECT_EQ(m_picker->category(), 1) << "a short swipe springs back";
    EXPECT_DOUBLE_EQ(m_picker->currentPage()->y(), 0);

    // Presses S last() + 1 times although last() - 1 would be enough from page 1. The two surplus
    // presses show that the next-page action stops at the last page.
    for (int page = 1; page < last() + 2; ++page) key(KeyboardEvent::S);
    EXPECT_EQ(m_picker->category(), last());
    EXPECT_FALSE(m_picker->arrows().nextItem()->visible());
    EXPECT_EQ(m_picker->arrows().nextPage()->visible(), onFlagShip()) << "faded out on the last page off the flagShip";
}

// On the web each page shown counts; on the device the body type dressed counts as the user leaves the chooser.
TEST_P(PickerFlowTest, PageViewsNameEachPageOnTheWebAndTheBodyTypeOnTheDevice)
{
    begin();
    CategoryEvent jump(CategoryEvent::CHANGE_CATEGORY, HAIR);
    send(jump);
    key(KeyboardEvent::S);
    key(KeyboardEvent::W);
    // The chooser counts first, then the jump to hair, S to shirts and W back to hair. The
    // repeated name shows that a page counts again on each visit. The device list has one entry,
    // since the chooser is left only once, with the first body type chosen.
    const std::vector<std::string> web = {"bodies", "hair", "shirts", "hair"};
    const std::vector<std::string> device = {AssetManager::instance().bodyTypeNames().front()};
    EXPECT_EQ(pageViews(), GetParam() == Model::MOBILE_APP ? device : web);
}

TEST_P(PickerFlowTest, EveryItemPageDressesTheCurrentAvatar)
{
    begin();
    Character& current = avatar(0);
    for (int page = SKIN; page < last(); ++page) {
        m_picker->setCategory(page);
        settleSlides();
        const std::string type = AssetManager::instance().getCategoryData()[static_cast<std::size_t>(page)];
        // Arrival wears the centre item of a strip page; a grid page waits for a choice.
        m_picker->nextItem();
        // Sent without settling after nextItem(), so it arrives while that step may still be under
        // way. The check afterwards asks only that something of the page's type is worn, because a
        // random pick has no predictable id.
        CategoryEvent random(CategoryEvent::RANDOM_ITEM, page);
        m_harness.stage().dispatchEvent(random);
        settleSlides();
        EXPECT_FALSE(worn(current, type).empty()) << type;
    }
}

TEST_P(PickerFlowTest, TheBodyChooserMakesTheChosenBodyTypesStackLiveAndMovesTheRow)
{
    begin();
    // Read before the key press, because the whole row moves: choosing body type 1 shifts its
    // avatar left by one spacing, into the centre.
    const double start = avatar(1).x();
    key(KeyboardEvent::D);
    EXPECT_EQ(Model::instance().bodyTypeId(), 1);
    EXPECT_EQ(m_picker->bodyTypeId(), 1);
    EXPECT_EQ(Model::instance().character().get(), &avatar(1));
    EXPECT_DOUBLE_EQ(avatar(1).x(), start - m_picker->characters()->spacing());
    // The first index is the body type and the second the page. The same page is checked in both
    // stacks, so leaving the old stack visible beneath the new one would fail.
    EXPECT_TRUE(m_picker->categories()[1][2]->visible());
    EXPECT_FALSE(m_picker->categories()[0][2]->visible());
    key(KeyboardEvent::S);
    m_picker->setCategory(HAIR);
    settleSlides();
    EXPECT_FALSE(worn(avatar(1), "hair").empty()) << "choices dress the chosen body type's avatar";
    EXPECT_TRUE(worn(avatar(0), "hair").empty());
    EXPECT_EQ(m_picker->characters()->getChildAt(m_picker->characters()->numChildren() - 1).get(), &avatar(1))
        << "the avatar being dressed stands in front of the window";
}

TEST_P(PickerFlowTest, UndoGoesBackOneEditAtATime)
{
    begin();
    m_picker->setCategory(HAIR);
    settleSlides();
    const auto firstHair = worn(avatar(0), "hair");
    m_picker->nextItem();
    settleSlides();
    // Without a real change of hair, the comparison after the undo would hold even if the undo did
    // nothing.
    ASSERT_NE(worn(avatar(0), "hair"), firstHair);
    CharacterEvent undo(CharacterEvent::UNDO);
    send(undo);
    EXPECT_EQ(worn(avatar(0), "hair"), firstHair);
}

TEST_P(PickerFlowTest, EditingASavedAvatarOpensThePageAfterAndUndoNeverGoesPastTheSavedAvatar)
{
    begin();
    // Gives body type 0 an edit history first, so that there are earlier states which an undo in
    // the edited avatar could wrongly reach.
    m_picker->setCategory(HAIR);
    settleSlides();
    m_picker->nextItem();
    settleSlides();
    const SharedXml saved = savedAvatar(2);
    const auto savedHair = worn(avatar(2), "hair");
    std::vector<std::string> undoNotices;
    ListenerOwner owner;
    // Must be listening before the edit begins, since the notice is expected from the opening
    // itself, before any undo is sent.
    m_harness.stage().addEventListener(CharacterEvent::UNDO_UNAVAILABLE, owner, "n",
                                       [&](Event&) { undoNotices.push_back("unavailable"); });

    // The last argument is the page to resume after: 1 opens page 2.
    EditCharacterEvent edit(EditCharacterEvent::BEGIN_EDITING, 2, saved, 1);
    send(edit);
    EXPECT_EQ(m_picker->category(), 2);
    EXPECT_EQ(Model::instance().bodyTypeId(), 2);
    EXPECT_EQ(m_picker->chooser()->carousel()->selectedPos(), 2);
    EXPECT_FALSE(undoNotices.empty());
    EXPECT_EQ(worn(avatar(2), "hair"), savedHair);

    CharacterEvent undo(CharacterEvent::UNDO);
    send(undo);
    EXPECT_EQ(worn(avatar(2), "hair"), savedHair) << "undo goes back to the saved avatar";
    send(undo);
    EXPECT_EQ(worn(avatar(2), "hair"), savedHair) << "and never past it, to states of an earlier avatar";
    // The queue is empty although two undos were sent with no edit in between, and the default
    // body checked next is still on, so running out of history does not undress the avatar.
    EXPECT_TRUE(avatar(2).undoQueue().empty());
    EXPECT_FALSE(worn(avatar(2), "bodies").empty());
}

// Seen by users: a random avatar of the locked body type edited, start over, a new avatar, dressed and saved.
TEST_P(PickerFlowTest, ANewAvatarAfterEditingALockedBodyTypeIsTheAvatarShownDressedAndSaved)
{
    begin();
    const int locked = 3;
    // savedAvatar() also dresses the live avatar of body type 3, so that avatar carries hair into
    // the start over. The later checks must find body type 0 in its place everywhere.
    EditCharacterEvent edit(EditCharacterEvent::BEGIN_EDITING, locked, savedAvatar(locked), 1);
    send(edit);
    expectOneAvatar(locked, "editing");
    CharacterEvent over(CharacterEvent::START_OVER);
    send(over);
    CharacterEvent start(CharacterEvent::BEGIN);
    send(start);
    expectOneAvatar(0, "a new avatar");
    // Passes from the chooser to page 1 by key before the jump to HAIR. A chooser still marking
    // body type 3 would show itself on this step, in the avatar that the picks then dress.
    key(KeyboardEvent::S);
    m_picker->setCategory(HAIR);
    settleSlides();
    m_picker->nextItem();
    settleSlides();
    EXPECT_FALSE(worn(avatar(0), "hair").empty()) << "the picks dress the avatar shown";
    expectOneAvatar(0, "dressed");
}

// An undo that lands on the chooser, then the next page, keeps the edited avatar current.
TEST_P(PickerFlowTest, AfterEditingTheChooserConfirmsTheEditedBodyType)
{
    begin();
    const int edited = 2;
    EditCharacterEvent edit(EditCharacterEvent::BEGIN_EDITING, edited, savedAvatarWithoutUndoPage(edited), 1);
    send(edit);
    EXPECT_EQ(m_picker->chooser()->selectedItem(), edited);
    CharacterEvent undo(CharacterEvent::UNDO);
    send(undo);
    // Stops the test here if the undo lands elsewhere, because the S key below must leave the
    // chooser and not some item page.
    ASSERT_EQ(m_picker->category(), 0) << "the saved state's undo names no page";
    key(KeyboardEvent::S);
    EXPECT_EQ(m_picker->category(), 1);
    expectOneAvatar(edited, "after the undo and the next page");
}

TEST_P(PickerFlowTest, TheItemLabelNamesWhatTheAvatarWearsAfterUndoAndRemoval)
{
    begin();
    m_picker->setCategory(HAIR);
    settleSlides();
    m_picker->nextItem();
    settleSlides();
    const auto second = wornNames(HAIR);
    // Exactly one name is required before front() is used, as front() on an empty vector is
    // undefined.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(labelOf(HAIR), second.front());
    m_picker->nextItem();
    settleSlides();
    // Confirms that a second item has replaced the first. Otherwise the label would match after
    // the undo without having been brought back.
    ASSERT_NE(wornNames(HAIR), second);
    CharacterEvent undo(CharacterEvent::UNDO);
    send(undo);
    EXPECT_EQ(wornNames(HAIR), second);
    EXPECT_EQ(labelOf(HAIR), second.front()) << "undo brings the name back with the item";

    const auto& tiles = livePage(HAIR).carousel()->tiles();
    const auto centre = tiles[static_cast<std::size_t>(livePage(HAIR).carousel()->selectedPos())];
    // A click on a centred tile takes the item off only if it is already worn, so the tile has to
    // be selected before the click means removal.
    ASSERT_TRUE(centre->selected());
    m_harness.click(*centre);
    settleSlides();
    EXPECT_TRUE(wornNames(HAIR).empty()) << "a second click takes the item off";
    EXPECT_EQ(labelOf(HAIR), "") << "nothing worn, nothing named";
}

// Coming back to a page wears its centred item again; the undo afterwards still shows a change.
TEST_P(PickerFlowTest, TheFirstUndoAfterComingBackToAPageChangesWhatIsShown)
{
    begin();
    m_picker->setCategory(HAIR);
    settleSlides();
    m_picker->nextItem();
    settleSlides();
    key(KeyboardEvent::S);
    key(KeyboardEvent::W);
    ASSERT_EQ(m_picker->category(), HAIR);
    // Compares all categories and not just hair: the visit to the next page may have dressed the
    // avatar there too, and the undo may take back that item instead.
    const auto before = wornEverywhere(avatar(0));
    CharacterEvent undo(CharacterEvent::UNDO);
    send(undo);
    EXPECT_NE(wornEverywhere(avatar(0)), before);
}

TEST_P(PickerFlowTest, StartOverCentresEveryCarouselOnItsFirstTileAgain)
{
    begin();
    for (const int page : {SKIN, 2, HAIR}) {
        m_picker->setCategory(page);
        settleSlides();
        m_picker->nextItem();
        settleSlides();
        // Proves that the carousel has left its first tile, without which the return to that tile
        // after the start over would show nothing.
        ASSERT_NE(livePage(page).carousel()->selectedPos(), 0) << page;
    }
    CharacterEvent over(CharacterEvent::START_OVER);
    send(over);
    CharacterEvent start(CharacterEvent::BEGIN);
    send(start);
    // The three pages are 1, 2 and 3, so one S per turn, starting from the chooser, arrives at
    // each in order. Arriving is what wears the centred item, so no pick is made here.
    for (const int page : {SKIN, 2, HAIR}) {
        key(KeyboardEvent::S);
        ASSERT_EQ(m_picker->category(), page);
        const auto& first = *livePage(page).carousel()->tiles().front();
        EXPECT_EQ(worn(avatar(0), livePage(page).categoryType()), std::vector<int>{first.objectId()})
            << "the new avatar wears the page's first item, not the last avatar's pick, on page " << page;
        EXPECT_EQ(labelOf(page), first.displayName());
    }
}

TEST_P(PickerFlowTest, BeginEditingWithCategorySevenOpensTheSavePage)
{
    begin();
    // No page follows last(), so the editor opens last() itself, whereas resuming after page 1
    // opens page 2.
    EditCharacterEvent edit(EditCharacterEvent::BEGIN_EDITING, 1, savedAvatar(1), last());
    send(edit);
    EXPECT_EQ(m_picker->category(), last());
}

// A saved or random avatar of a locked body type is centred in the chooser and the row as it is, not one past it.
TEST_P(PickerFlowTest, EditingAnAvatarOfALockedBodyTypeCentresThatBodyType)
{
    begin();
    const int locked = 3;
    // The case depends on the shipped catalogue locking this body type. If it were unlocked there,
    // the test would stop here and not pass without covering a locked tile.
    ASSERT_TRUE(m_picker->chooser()->carousel()->tiles()[locked]->locked());
    EditCharacterEvent edit(EditCharacterEvent::BEGIN_EDITING, locked, savedAvatar(locked), 1);
    send(edit);
    EXPECT_EQ(m_picker->chooser()->carousel()->selectedPos(), locked);
    EXPECT_EQ(Model::instance().bodyTypeId(), locked);
    EXPECT_DOUBLE_EQ(avatar(locked).x(), m_picker->characters()->baseX()) << "the edited avatar stands in the centre";
}

TEST_P(PickerFlowTest, KeysTypedIntoATextFieldNeverDriveTheBuilder)
{
    begin();
    m_picker->setCategory(HAIR);
    settleSlides();
    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::Input);
    m_harness.stage().addChild(field);
    m_harness.stage().setFocus(field);
    // Remembers the item position as well as the page, since A and D step items while W, S and UP
    // turn pages.
    const int selected = static_cast<Category&>(*m_picker->currentPage()).carousel()->selectedPos();
    // The page keys do not cancel out: if they got through, W, S and UP would go from page 3 to 2,
    // back to 3 and to 2 again, and the category check would fail.
    for (const int code : {KeyboardEvent::W, KeyboardEvent::S, KeyboardEvent::A, KeyboardEvent::D, KeyboardEvent::UP})
        key(code);
    EXPECT_EQ(m_picker->category(), HAIR);
    EXPECT_EQ(static_cast<Category&>(*m_picker->currentPage()).carousel()->selectedPos(), selected);
    // Clearing the focus and pressing S once more shows that the keys were held back by the field
    // and not disabled for another reason.
    m_harness.stage().setFocus(nullptr);
    key(KeyboardEvent::S);
    EXPECT_EQ(m_picker->category(), HAIR + 1);
}

TEST_P(PickerFlowTest, PagesAndBodyTypesOutsideTheBuilderChangeNothing)
{
    begin();
    m_picker->setCategory(HAIR);
    settleSlides();
    for (const int page : {8, -5, 99}) {
        CategoryEvent change(CategoryEvent::CHANGE_CATEGORY, page);
        send(change);
        EXPECT_EQ(m_picker->category(), HAIR) << page;
    }
    // Only the body type, 42, is out of range here. The XML is that of a valid avatar, so the id
    // alone must be enough for the edit to be refused. The two events below likewise carry one
    // impossible number each, 17 and -3.
    EditCharacterEvent edit(EditCharacterEvent::BEGIN_EDITING, 42, savedAvatar(0), 1);
    send(edit);
    CharacterEvent body(CharacterEvent::SET_ITEM, 0, "bodies", "bodies", 17);
    send(body);
    CharacterEvent stray(CharacterEvent::SET_ITEM, -3, "hair", "hair", 1);
    send(stray);
    EXPECT_EQ(Model::instance().bodyTypeId(), 0);
    EXPECT_EQ(m_picker->bodyTypeId(), 0);
    EXPECT_EQ(m_picker->category(), HAIR);
}

// A tap with a little jitter while the page still slides in is no swipe: the page arrives as if untouched,
// wearing its centred item and loading its thumbnails.
TEST_P(PickerFlowTest, ATapWithJitterWhileThePageSlidesInLetsItArrive)
{
    begin();
    m_picker->setCategory(HAIR);
    // Far shorter than the 1500 that settleSlides() advances, so the touch falls within the slide.
    // The touch then drifts only 1 sideways and 5 down.
    m_harness.advance(200);
    m_harness.swipe({240, 300}, {241, 305}, 3);
    settleSlides();
    const auto& hair = dynamic_cast<Category&>(*m_picker->currentPage());
    EXPECT_DOUBLE_EQ(hair.y(), 0);
    EXPECT_FALSE(worn(avatar(0), "hair").empty()) << "the centred item is worn";
    if (GetParam() == Model::MOBILE_APP) return;  // the device's thumbnails come from its bundles, unasked
    const auto& tiles = hair.carousel()->tiles();
    EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(), [](const CarouselItemPtr& tile) { return tile->loadStarts() > 0; }))
        << "the thumbnails are asked for";
}

// Swipes over the builder while the colour screen is open are the screen's, not page or item moves.
TEST_P(PickerFlowTest, SwipesChangeNothingWhileTheColourScreenIsOpen)
{
    begin();
    m_picker->setCategory(HAIR);
    settleSlides();
    const int item = dynamic_cast<Category&>(*m_picker->currentPage()).carousel()->selectedPos();
    const auto screen = ColorPickerScrim::create();
    screen->activate();
    swipeVertically(-60);
    EXPECT_EQ(m_picker->category(), HAIR) << "no next page";
    EXPECT_EQ(m_picker->currentPage()->y(), 0) << "the page the finger moved is back in place";
    swipeVertically(60);
    EXPECT_EQ(m_picker->category(), HAIR) << "no previous page";
    EXPECT_EQ(m_picker->currentPage()->y(), 0) << "the page the finger moved is back in place";
    // Moves 31 to the left and 10 down, so it is mainly horizontal and would be an item step if
    // the page took it.
    m_harness.swipe({300, 200}, {269, 210}, 3);
    settleSlides();
    EXPECT_EQ(dynamic_cast<Category&>(*m_picker->currentPage()).carousel()->selectedPos(), item) << "no item step";
    screen->deactivate();
    // Repeats the first swipe with the screen closed. Where swipes turn pages it now moves on, so
    // the earlier stillness came from the open screen and not from a swipe too small to count.
    swipeVertically(-60);
    EXPECT_EQ(m_picker->category(), onFlagShip() ? HAIR : HAIR + 1) << "closed, swipes move again";
}

TEST_P(PickerFlowTest, KeysAndSwipesDoNothingWhileTheBuilderIsHidden)
{
    begin();
    // Hidden only after begin(), so the picker is fully built and has an avatar. S would otherwise
    // lead to page 1 and D to body type 1.
    m_picker->setVisible(false);
    key(KeyboardEvent::S);
    key(KeyboardEvent::D);
    swipeVertically(-80);
    EXPECT_EQ(m_picker->category(), 0);
    EXPECT_EQ(Model::instance().bodyTypeId(), 0);
}

TEST_P(PickerFlowTest, StartOverLeavesTheWindowArtTopmostAndTheChooserCurrent)
{
    begin();
    key(KeyboardEvent::D);
    key(KeyboardEvent::S);
    CharacterEvent over(CharacterEvent::START_OVER);
    send(over);
    const auto& row = *m_picker->characters();
    // The last child is drawn on top. Dressing brings an avatar in front of the window, so
    // starting over has to restore the order. No BEGIN is sent, so the start over alone must do
    // it.
    EXPECT_EQ(row.getChildAt(row.numChildren() - 1), row.window());
    EXPECT_EQ(m_picker->bodyTypeId(), 0);
    EXPECT_EQ(m_picker->category(), 0);
}

TEST_P(PickerFlowTest, ThePaletteIconIsTheModelsAndShowsOnTheFlagShipOnTheClothesPagesOnly)
{
    begin();
    const auto& icon = m_picker->colourIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Model::instance().colorPicker(), icon);
    EXPECT_EQ(icon->parent() == m_picker.get(), onFlagShip()) << "on the screen on the flagShip only";
    if (!onFlagShip()) return;
    EXPECT_DOUBLE_EQ(icon->x(), 90);
    EXPECT_DOUBLE_EQ(icon->y(), 450);
    const PickerArrows& arrows = m_picker->arrows();
    // A higher child index is drawn later, hence above.
    for (const auto& arrow : {arrows.nextPage(), arrows.prevPage(), arrows.nextItem(), arrows.prevItem()})
        EXPECT_GT(m_picker->getChildIndex(icon.get()), m_picker->getChildIndex(arrow.get())) << "above the arrows";
    std::vector<bool> shown;
    for (int page = 0; page <= last(); ++page) {
        m_picker->setCategory(page, true);
        shown.push_back(icon->visible());
    }
    // Expected visibility by page: false for 0, 1, 2 and the last page, true for those from 3 up
    // to the one before last. Hair, page 3, therefore counts among them.
    std::vector<bool> clothesPages(static_cast<std::size_t>(last() + 1), false);
    for (int page = 3; page < last(); ++page) clothesPages[static_cast<std::size_t>(page)] = true;
    EXPECT_EQ(shown, clothesPages);
}

TEST_P(PickerFlowTest, KeysStopWhileTheColourScreenOrTheGalleryIsOpen)
{
    begin();
    // The event alone is enough to stop the keys; no colour screen is created in this test.
    // Closing it must release them again, as the move to page 1 shows.
    ColorEvent open(ColorEvent::SHOW_COLORIZE_SCRIM);
    send(open);
    key(KeyboardEvent::S);
    EXPECT_EQ(m_picker->category(), 0);
    ColorEvent close(ColorEvent::HIDE_COLORIZE_SCRIM);
    send(close);
    key(KeyboardEvent::S);
    EXPECT_EQ(m_picker->category(), 1);
    CategoryEvent gallery(CategoryEvent::EDIT_AVATAR);
    send(gallery);
    key(KeyboardEvent::S);
    EXPECT_EQ(m_picker->category(), 1);
}

}  // namespace
}  // namespace qm
