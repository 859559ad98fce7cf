/*
 * Tests the gallery of saved avatars: turning the ring, editing, deleting, and what it shows when
 * loading or saving fails. Tests store a list, open the gallery, act through clicks, keys or
 * swipes, then compare the names shown, the current list and the stored list. The fixture records
 * edit and start-over events from the stage, so a test can check what left the gallery. The web
 * saves through a reply that comes later and the device writes at once, so helpers such as
 * settled() and saveFromBuilder() branch on onDevice(). Two derived suites hold the tests for one
 * side alone.
 */
#include "core/events/CharacterEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "screens/GalleryFixture.h"
#include "support/StageHarnessEventLog.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

const std::string DELETE_FAILED = "SORRY, THE AVATAR COULD NOT BE DELETED. PLEASE TRY AGAIN LATER.";
// A and Left turn the ring back, D and Right turn it forward.
constexpr int KEY_A = 65;
constexpr int KEY_D = 68;
constexpr int KEY_LEFT = 37;
constexpr int KEY_RIGHT = 39;

class AvatarEditorTest : public GalleryFixture, public ::testing::WithParamInterface<std::string> {
protected:
    AvatarEditorTest() : GalleryFixture(GetParam())
    {
        // Copies the name, body type and category out of the event while it is being handled, so
        // the tests need not keep the event or its data.
        stage().addEventListener(EditCharacterEvent::BEGIN_EDITING, m_listeners, "edits", [this](Event& event) {
            const auto& editing = static_cast<EditCharacterEvent&>(event);
            m_edits.push_back(editing.data().element().attribute("name").value());
            m_editBodyTypes.push_back(editing.bodyTypeId());
            m_editCategories.push_back(editing.category());
        });
        m_log.watch(stage(), {CharacterEvent::START_OVER});
    }

    // Ids follow the place in the list, starting at 10, and are given out afresh after a deletion.
    // With Ann 10, Bob 11 and Cat 12, deleting Bob leaves Ann 10 and Cat 11, so an id does not
    // identify an avatar across a deletion.
    std::vector<int> avatarIds() const
    {
        std::vector<int> ids;
        for (const CharacterPtr& avatar : m_gallery->avatars()) ids.push_back(avatar->id());
        return ids;
    }
    void clickDelete() { harness().click(*m_gallery->deleteBtn()); }
    void clickEdit() { harness().click(*m_gallery->editBtn()); }
    // Deletes the avatar in front and lets the lock-out pass.
    void deleteFront()
    {
        clickDelete();
        harness().advance(AvatarEditor::DELETE_LOCK_MS + 100);
    }
    // Waits until the site holds the names (web); the device writes at once.
    bool settled(const Names& names)
    {
        // The emptiness test must come first, because back() on an empty vector is undefined. On
        // the device the last write is what counts, and there is nothing to wait for.
        if (onDevice()) return !m_written.empty() && m_written.back() == names;
        return EventLoopWait::until([&] { return storedOnSite() == names; });
    }
    // Checks the text as well as the visibility, so another message in the same field would not
    // pass.
    bool noticeShown() const
    {
        return m_gallery->notice()->visible() && m_gallery->notice()->text() == DELETE_FAILED;
    }
    // The builder's save at the end of an edit: the flow's base plus the saved avatar.
    void saveFromBuilder(const std::string& name)
    {
        // The node taken from this document is a mere handle into it, so the document has to stay
        // alive until the save is done.
        const auto one = listOf({{name}});
        const pugi::xml_node saved = one->document_element().first_child();
        if (onDevice()) {
            ASSERT_TRUE(MobileData::instance().toSaveXML(saved));
            return;
        }
        bool answered = false;
        // Success and failure both end the wait. A refused save therefore shows up when the caller
        // compares the names, not as a timeout here.
        Model::instance().setSaveCallBack([&answered](const SendData::Reply&) { answered = true; });
        Model::instance().setSaveCallBackError([&answered](const std::string&) { answered = true; });
        Model::instance().toSaveXML(saved);
        ASSERT_TRUE(EventLoopWait::until([&answered] { return answered; }));
    }
    Names savedNames() const
    {
        // Nothing written yet counts as an empty list, which also guards back().
        if (onDevice()) return m_written.empty() ? Names{} : m_written.back();
        return storedOnSite();
    }

    ListenerOwner m_listeners;
    StageHarnessEventLog m_log;
    // These three vectors grow together: the same index in each belongs to the same edit event.
    std::vector<std::string> m_edits;
    std::vector<int> m_editBodyTypes;
    std::vector<int> m_editCategories;
};

// Separate suites let the instantiations at the end choose other environments for them. The tests
// of the base suite are not run again for these classes.
class AvatarEditorWebTest : public AvatarEditorTest {};
class AvatarEditorDeviceTest : public AvatarEditorTest {};

}  // namespace

TEST_P(AvatarEditorTest, OpeningShowsEverySavedAvatarOnTheRingWithTheFirstInFront)
{
    GalleryFixture::saved({{"Ann"}, {"Bob", "1"}, {"Cat"}});
    open();
    EXPECT_EQ(avatarIds(), (std::vector<int>{10, 11, 12}));
    // The label pads the name with a space on both sides; shownName() in the other tests gives it
    // without them.
    EXPECT_EQ(m_gallery->nameLabel()->labelText()->text(), " Ann ");
    EXPECT_EQ(frontAvatarId(), 10);
    EXPECT_EQ(m_gallery->avatars()[0]->y(), m_gallery->basePoint().y);
    EXPECT_TRUE(m_gallery->nextArrow()->visible());
    EXPECT_TRUE(m_gallery->previousArrow()->visible());
    EXPECT_FALSE(m_gallery->editBtn()->disable());
    EXPECT_FALSE(m_gallery->deleteBtn()->disable());
    // Avatar 0 covers the others.
    EXPECT_GT(m_gallery->getChildIndex(m_gallery->avatars()[0].get()),
              m_gallery->getChildIndex(m_gallery->avatars()[1].get()));
    // The neighbour is drawn too, although it is not in front.
    EXPECT_NE(m_gallery->avatars()[1]->snapshot(), nullptr);
}

// A name of any length is shown between the arrows, shrunk and then cut; the list keeps the whole name.
TEST_P(AvatarEditorTest, ALongNameFitsBetweenTheArrowsAndStaysWholeInTheList)
{
    const std::string longName(300, 'W');
    GalleryFixture::saved({{longName}, {"Bob"}});
    open();
    // The three bounds are taken against the same target, so their x values can be compared
    // directly.
    const Rectangle label = m_gallery->nameLabel()->getBounds(nullptr);
    const Rectangle before = m_gallery->previousArrow()->getBounds(nullptr);
    const Rectangle after = m_gallery->nextArrow()->getBounds(nullptr);
    EXPECT_GE(label.x, before.x + before.width);
    EXPECT_LE(label.x + label.width, after.x);
    EXPECT_NE(m_gallery->nameLabel()->labelText()->text().find("\xE2\x80\xA6"), std::string::npos) << "cut";
    EXPECT_EQ(currentNames(), (Names{longName, "Bob"}));
    harness().pressKey(68);
    EXPECT_EQ(shownName(), "Bob") << "a short name is shown whole";
}

TEST_P(AvatarEditorTest, NoButtonTouchesAnArrow)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}});
    open();
    // Three buttons against two arrows: six pairs, and no intersection may have an area.
    for (const BasicBtnPtr& button : {m_gallery->deleteBtn(), m_gallery->editBtn(), m_gallery->closeBtn()}) {
        for (const EasyButtonPtr& arrow : {m_gallery->previousArrow(), m_gallery->nextArrow()})
            EXPECT_TRUE(button->getBounds(nullptr).intersected(arrow->getBounds(nullptr)).isEmpty());
    }
}

TEST_P(AvatarEditorTest, ArrowsAndKeysTurnTheRingAndWrapBothWays)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}, {"Cat"}});
    open();
    struct Turn {
        std::function<void()> act;
        std::string name;
        int front;
    };
    // Each turn starts where the one before ended, so the order matters: Ann, Bob, Cat, then
    // forward past the end to Ann, back past the start to Cat, Bob, Ann and Cat again.
    const std::vector<Turn> turns = {
        {[&] { harness().click(*m_gallery->nextArrow()); }, "Bob", 11},
        {[&] { harness().pressKey(KEY_D); }, "Cat", 12},
        {[&] { harness().pressKey(KEY_RIGHT); }, "Ann", 10},
        {[&] { harness().click(*m_gallery->previousArrow()); }, "Cat", 12},
        {[&] { harness().pressKey(KEY_A); }, "Bob", 11},
        {[&] { harness().pressKey(KEY_LEFT); }, "Ann", 10},
        {[&] { harness().pressKey(KEY_LEFT); }, "Cat", 12},
    };
    for (const Turn& turn : turns) {
        turn.act();
        EXPECT_EQ(shownName(), turn.name);
        EXPECT_EQ(frontAvatarId(), turn.front) << turn.name;
    }
}

TEST_P(AvatarEditorTest, AvatarsAreDrawnWhenTheyComeNextToTheFront)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}, {"Cat"}, {"Dan"}, {"Eve"}});
    open();
    const auto drawn = [this] {
        std::vector<bool> flags;
        // Having a snapshot is not enough: one that is a single pixel wide does not count as
        // drawn.
        for (const CharacterPtr& avatar : m_gallery->avatars()) flags.push_back(avatar->snapshot() && avatar->snapshot()->width() > 1);
        return flags;
    };
    // With avatar 0 in front its neighbours on the ring of five are 1 and 4. Turning to 1 adds 2,
    // turning to 2 adds 3, and those drawn earlier stay drawn.
    EXPECT_EQ(drawn(), (std::vector<bool>{true, true, false, false, true}));
    harness().pressKey(KEY_D);
    EXPECT_EQ(drawn(), (std::vector<bool>{true, true, true, false, true}));
    harness().pressKey(KEY_D);
    EXPECT_EQ(drawn(), (std::vector<bool>{true, true, true, true, true}));
}

TEST_P(AvatarEditorTest, AnEmptyListShowsNothingAndTurningOrDeletingDoesNothing)
{
    GalleryFixture::saved({});
    open();
    EXPECT_TRUE(m_gallery->avatars().empty());
    EXPECT_EQ(m_gallery->nameLabel()->labelText()->text(), "");
    EXPECT_FALSE(m_gallery->nextArrow()->visible());
    EXPECT_FALSE(m_gallery->previousArrow()->visible());
    EXPECT_TRUE(m_gallery->editBtn()->disable());
    EXPECT_TRUE(m_gallery->deleteBtn()->disable());
    // Keys and clicks are sent despite the disabled buttons and hidden arrows: the index must stay
    // 0, with no edit sent and nothing written.
    harness().pressKey(KEY_D);
    harness().pressKey(KEY_A);
    clickEdit();
    clickDelete();
    EXPECT_EQ(m_gallery->currentIndex(), 0);
    EXPECT_TRUE(m_edits.empty());
    EXPECT_TRUE(m_written.empty());
}

TEST_P(AvatarEditorTest, OneAvatarStandsOnTheBasePointWithoutArrowsAndDoesNotTurn)
{
    GalleryFixture::saved({{"Ann"}});
    open();
    EXPECT_FALSE(m_gallery->nextArrow()->visible());
    // The hidden arrow must have its effects switched off as well.
    EXPECT_FALSE(m_gallery->nextArrow()->enableEffects());
    EXPECT_FALSE(m_gallery->editBtn()->disable());
    EXPECT_FALSE(m_gallery->deleteBtn()->disable());
    harness().pressKey(KEY_D);
    EXPECT_EQ(frontAvatarId(), 10);
    EXPECT_EQ(shownName(), "Ann");
}

TEST_P(AvatarEditorTest, EditSendsACopyOfTheAvatarInFrontToTheBuilderOnPageTwo)
{
    GalleryFixture::saved({{"Ann"}, {"Bob", "1"}});
    open();
    harness().pressKey(KEY_D);
    clickEdit();
    EXPECT_EQ(m_edits, std::vector<std::string>{"Bob"});
    // Bob was saved with body type 1 and Ann without one, so this also shows that the edit took
    // the avatar in front and not the first.
    EXPECT_EQ(m_editBodyTypes, std::vector<int>{1});
    EXPECT_EQ(m_editCategories, std::vector<int>{AvatarEditor::EDIT_CATEGORY});
    // Leaving for the builder: the keys no longer turn the ring.
    harness().pressKey(KEY_D);
    EXPECT_EQ(m_gallery->currentIndex(), 1);
}

TEST_P(AvatarEditorTest, CloseStartsOverOncePerClickAndTheGalleryStopsListening)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}});
    open();
    harness().click(*m_gallery->closeBtn());
    EXPECT_EQ(m_log.entries(), std::vector<std::string>{"Reset@stage"});
    // With two avatars either of these would move the index to 1 if the gallery were still
    // listening.
    harness().pressKey(KEY_D);
    harness().click(*m_gallery->nextArrow());
    EXPECT_EQ(m_gallery->currentIndex(), 0);
}

TEST_P(AvatarEditorTest, DeletingRewritesTheListWithoutTheAvatarInFrontAndShowsTheNewFirst)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}, {"Cat"}});
    open();
    harness().pressKey(KEY_D);
    clickDelete();
    // The ring goes back to the first avatar, not to the one that followed Bob. The display and
    // the current list change at once, before the stored list is waited for.
    EXPECT_EQ(shownName(), "Ann");
    EXPECT_EQ(avatarIds(), (std::vector<int>{10, 11}));
    EXPECT_EQ(currentNames(), (Names{"Ann", "Cat"}));
    EXPECT_TRUE(settled({"Ann", "Cat"}));
    EXPECT_FALSE(m_gallery->notice()->visible());
}

TEST_P(AvatarEditorTest, ADoubleClickOnDeleteDeletesOneAvatar)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}, {"Cat"}});
    open();
    clickDelete();
    harness().advance(100);
    clickDelete();
    EXPECT_EQ(currentNames(), (Names{"Bob", "Cat"}));
    // The first click locks deletion and the second, 100 ms later, is ignored. Waiting the full
    // lock time from there puts the third click past the lock, so Bob goes and Cat is left.
    harness().advance(AvatarEditor::DELETE_LOCK_MS);
    clickDelete();
    EXPECT_EQ(currentNames(), (Names{"Cat"}));
    EXPECT_TRUE(settled({"Cat"}));
}

TEST_P(AvatarEditorTest, EntriesWithABodyTypeTheCatalogueLacksShowBlankCannotBeEditedAndAreKept)
{
    // Three kinds of bad body type: a number the catalogue lacks, text that is no number, and a
    // negative one.
    GalleryFixture::saved({{"Ann"}, {"Nine", "9"}, {"Ex", "x"}, {"Minus", "-1"}});
    open();
    for (int turn = 1; turn <= 3; ++turn) {
        harness().pressKey(KEY_D);
        EXPECT_TRUE(m_gallery->editBtn()->disable()) << shownName();
        EXPECT_FALSE(m_gallery->deleteBtn()->disable());
        clickEdit();
        const CharacterPtr& blank = m_gallery->avatars()[static_cast<std::size_t>(turn)];
        EXPECT_EQ(blank->characterData(), nullptr);
    }
    EXPECT_TRUE(m_edits.empty());
    // The fourth turn wraps round to Ann. Deleting her rewrites the list, and the three blank
    // entries must come through that rewrite.
    harness().pressKey(KEY_D);
    clickDelete();
    EXPECT_TRUE(settled({"Nine", "Ex", "Minus"}));
}

TEST_P(AvatarEditorTest, NamesShowAsPlainText)
{
    GalleryFixture::saved({{"<b>Bo</b> & <font size=\"90\">Al</font>"}});
    open();
    EXPECT_EQ(shownName(), "<b>Bo</b> & <font size=\"90\">Al</font>");
}

// A deleted avatar never comes back and none saved is lost: the edit copies the base from the list shown.
TEST_P(AvatarEditorTest, EditingAfterADeletionSavesEveryAvatarAndBringsNoneBack)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}, {"Cat"}});
    open();
    // Left from Ann wraps to Cat, so Cat is the one deleted.
    harness().pressKey(KEY_LEFT);
    deleteFront();
    ASSERT_TRUE(settled({"Ann", "Bob"}));
    clickEdit();
    saveFromBuilder("Ann2");
    // The saved avatar is added at the end and the edited Ann stays. A base copied before the
    // deletion would have put Cat in this list again.
    EXPECT_EQ(savedNames(), (Names{"Ann", "Bob", "Ann2"}));
}

// An avatar saved in one flow survives editing another from the gallery later in the same run.
TEST_P(AvatarEditorTest, EditingFromTheGalleryAfterASaveKeepsTheSavedAvatar)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}});
    // A new avatar's flow: the base is copied, then the builder saves.
    if (onDevice()) MobileData::instance().setFromDeviceXML(MobileData::instance().currentXML());
    else Model::instance().setFromWebXML(Model::instance().currentXML());
    saveFromBuilder("Cat");
    ASSERT_EQ(savedNames(), (Names{"Ann", "Bob", "Cat"}));
    // Opening and editing must take a new base that includes Cat; the base of the first flow held
    // just Ann and Bob, and saving on it would lose her.
    open();
    clickEdit();
    saveFromBuilder("Ann2");
    EXPECT_EQ(savedNames(), (Names{"Ann", "Bob", "Cat", "Ann2"}));
    EXPECT_EQ(currentNames(), (Names{"Ann", "Bob", "Cat", "Ann2"}));
}

TEST_P(AvatarEditorTest, AFailedDeletionBringsTheListBackAndSaysSo)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}});
    open();
    // Set after opening, so the list loads normally and the deletion is what fails.
    m_saveFails = m_deviceFails = true;
    clickDelete();
    // On the web the deletion shows first, with Bob in front, and is undone when the failed reply
    // comes. The device fails within the click, so there is no state in between to look at.
    if (!onDevice()) {
        EXPECT_EQ(shownName(), "Bob");
        ASSERT_TRUE(EventLoopWait::until([this] { return noticeShown(); }));
    }
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(currentNames(), (Names{"Ann", "Bob"}));
    EXPECT_EQ(avatarIds(), (std::vector<int>{10, 11}));
    EXPECT_EQ(shownName(), "Ann");
    // Nothing was lost: a later save still adds to both.
    m_saveFails = m_deviceFails = false;
    clickEdit();
    saveFromBuilder("Cat");
    EXPECT_EQ(savedNames(), (Names{"Ann", "Bob", "Cat"}));
    // The next opening starts without the notice.
    open();
    EXPECT_FALSE(m_gallery->notice()->visible());
}

TEST_P(AvatarEditorWebTest, AGalleryOpenedAfterAFailedFetchFetchesAgain)
{
    // Must be set before saved(), which makes the fetch that is meant to fail.
    m_fetchFails = true;
    GalleryFixture::saved({{"Ann"}, {"Bob"}});
    ASSERT_EQ(Model::instance().galleryState(), WebGallery::FetchState::Failed);
    m_fetchFails = false;
    open();
    // While the second fetch is under way the gallery has no avatars, so both buttons are disabled
    // and the arrows hidden.
    EXPECT_TRUE(m_gallery->isWaiting());
    EXPECT_TRUE(m_gallery->avatars().empty());
    EXPECT_TRUE(m_gallery->editBtn()->disable());
    EXPECT_TRUE(m_gallery->deleteBtn()->disable());
    EXPECT_FALSE(m_gallery->nextArrow()->visible());
    ASSERT_TRUE(EventLoopWait::until([this] { return !m_gallery->isWaiting(); }));
    EXPECT_EQ(avatarIds(), (std::vector<int>{10, 11}));
    EXPECT_EQ(shownName(), "Ann");
}

TEST_P(AvatarEditorWebTest, AWaitingGalleryFillsWhenTheLoginDialogSaysTheListHasLoaded)
{
    open();
    EXPECT_TRUE(m_gallery->isWaiting());
    // The list has to be in place before the event goes out: the event is made from its type alone
    // and carries no names.
    Model::instance().setCurrentXML(listOf({{"Ann"}}));
    EditCharacterEvent loaded(EditCharacterEvent::CHARACTER_DATA_LOADED);
    stage().dispatchEvent(loaded);
    EXPECT_FALSE(m_gallery->isWaiting());
    EXPECT_EQ(shownName(), "Ann");
}

TEST_P(AvatarEditorWebTest, AFetchedReplyThatIsNotASavedListLeavesTheGalleryEmptyAndDeletesNothing)
{
    // The site answers with well-formed XML of another kind, and the fetch must still count as
    // failed.
    storeOnSite("<error>busy</error>");
    signIn();
    ASSERT_TRUE(EventLoopWait::until(
        [] { return Model::instance().galleryState() == WebGallery::FetchState::Failed; }));
    open();
    ASSERT_TRUE(EventLoopWait::until([this] { return !m_gallery->isWaiting(); }));
    EXPECT_TRUE(m_gallery->avatars().empty());
    EXPECT_TRUE(m_gallery->deleteBtn()->disable());
    EXPECT_EQ(storedOnSite(), Names{});
}

// The device's word on its storage shows in the gallery, with where an unreadable file is kept, and goes
// once the device has nothing more to tell.
TEST_P(AvatarEditorDeviceTest, TheGalleryTellsWhatTheDeviceSaysOfItsStorage)
{
    using Kind = MobileData::StorageNotice::Kind;
    const std::string kept = "/data/quillmoor/QuillmoorAvatar.file";
    struct Case {
        MobileData::StorageNotice told;
        std::string shown;
    };
    // The case without a notice comes last, so it also shows that reopening the gallery drops an
    // earlier message.
    for (const Case& test :
         {Case{{Kind::UnreadableFile, kept}, "SORRY, YOUR SAVED AVATARS COULD NOT BE READ.\nTHE FILE IS KEPT AS\n" + kept},
          Case{{Kind::NoStorage, ""}, "SORRY, THIS DEVICE'S STORAGE CANNOT BE USED,\nSO NO AVATAR CAN BE SAVED ON IT."},
          Case{{Kind::None, ""}, ""}}) {
        MobileData::instance().setStorageNotice(test.told);
        open();
        const TextFieldPtr& notice = m_gallery->storageNotice();
        if (test.shown.empty()) {
            // With nothing to tell there is no text field at all, not a hidden one.
            EXPECT_EQ(notice, nullptr);
            continue;
        }
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text(), test.shown);
        EXPECT_TRUE(notice->visible());
        EXPECT_EQ(notice->parent(), m_gallery.get());
        EXPECT_GE(notice->x(), 0);
        EXPECT_LE(notice->x() + notice->width(), stage().stageWidth()) << "the notice fits the screen";
    }
}

TEST_P(AvatarEditorDeviceTest, SwipesTurnTheRingOnlyInTheUpperThreeQuartersOfTheStage)
{
    GalleryFixture::saved({{"Ann"}, {"Bob"}, {"Cat"}});
    open();
    struct Swipe {
        Point from;
        Point to;
        int index;
    };
    // The swipes build on each other. The first moves the index to 1, the next three must leave it
    // there, and the last, 31 to the right and 10 up, takes it back to 0.
    const std::vector<Swipe> swipes = {
        {{300, 300}, {269, 310}, 1},  // 31 to the left, 10 down: forward
        {{300, 640}, {269, 650}, 1},  // released in the lowest quarter: nothing
        {{300, 300}, {270, 300}, 1},  // 30: too short
        {{300, 300}, {250, 350}, 1},  // 50 down: not a swipe
        {{269, 300}, {300, 290}, 0},  // to the right: back
    };
    for (const Swipe& swipe : swipes) {
        harness().press(swipe.from.x, swipe.from.y);
        harness().release(swipe.to.x, swipe.to.y);
        EXPECT_EQ(m_gallery->currentIndex(), swipe.index) << swipe.to.x << "," << swipe.to.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, AvatarEditorTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));
// These tests depend on a list fetched from the site, so the device environment is left out.
INSTANTIATE_TEST_SUITE_P(Web, AvatarEditorWebTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));
INSTANTIATE_TEST_SUITE_P(Device, AvatarEditorDeviceTest, ::testing::Values(Model::MOBILE_APP));

}  // namespace qm
