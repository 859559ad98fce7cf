/*
 * Checks the unlock dialog end to end against a local site that answers its add and list requests.
 * A test sets the login state and body type, then dispatches a share event on the stage or asks
 * for the list directly. The dialog talks to the site, and the test reads the outcome from the
 * dialog, the shared model, the catalogue and the carousels. Replies arrive through the event
 * loop, so results are polled for, while fades are moved on with the harness clock. Login state,
 * body type and replacement routes have to be in place before the share that depends on them.
 */
#include "core/catalogue/AssetManager.h"
#include "core/events/SaveShareEvent.h"
#include "dialogs/SiteDialogFixture.h"
#include "dialogs/UnlockAction.h"
#include "dialogs/UnlockScrim.h"
#include "picker/Carousel.h"
#include "picker/CarouselItem.h"
#include "site/LocalSiteReply.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

// Locked items of the shipped catalogue: two of body type 0 and one of body type 1.
constexpr int TOP_BUN = 1086;
constexpr int WIZARD_ROBE = 1106;
constexpr int CROWN = 1204;
constexpr int TALL_TOP_BUN = 2086;

// Each test gets a fresh dialog that is already on the stage, because share() reaches it through a
// stage event and not by a direct call.
class UnlockScrimTest : public SiteDialogFixture {
protected:
    void SetUp() override
    {
        m_dialog = addToStage(std::make_shared<UnlockScrim>());
    }

    void share(int objid)
    {
        // The id travels as text, so 1086 goes out as "1086".
        SaveShareEvent event(SaveShareEvent::ADD_UNLOCKED_ITEM, {.objid = std::to_string(objid)});
        stage().dispatchEvent(event);
    }
    // Adds the item on the site first, as an earlier share did.
    void unlockedEarlier(int objid)
    {
        // Set by the reply callback and polled below. Waiting here keeps the adds in call order,
        // which the preview order test relies on.
        bool answered = false;
        SendData::send(m_site.url(SiteUnlockRoutes::ADD_PATH) + "?objid=" + std::to_string(objid), std::nullopt,
                       [&answered](const SendData::Reply&) { answered = true; });
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(EventLoopWait::until([&answered] { return answered; }));
    }
    bool showsPreviewOf(int objid)
    {
        // True only once the dialog and its avatar are both fully faded in and the avatar wears
        // the item, so the preview of a previous item does not count. The null test on the avatar
        // must come before its alpha is read. When the wait runs out this returns false and does
        // not fail by itself, which is why callers assert on it.
        return EventLoopWait::until([&] {
            const auto& avatar = m_dialog->previewAvatar();
            return m_dialog->visible() && m_dialog->alpha() == 1 && avatar && avatar->alpha() == 1 && wears(*avatar, objid);
        });
    }
    static bool wears(const Character& avatar, int objid)
    {
        // Looks through the whole character document for a node whose id attribute is exactly this
        // text. A node without the attribute yields empty text and does not match, and an avatar
        // without character data wears nothing.
        const std::string id = std::to_string(objid);
        return avatar.characterData() &&
               avatar.characterData()->find_node([&id](const pugi::xml_node& node) {
                   return std::string_view(node.attribute("id").value()) == id;
               });
    }
    void close()
    {
        // The click only starts the fade-out; the clock has to run on before the dialog counts as
        // closed or shows its next item. The fade-out test clicks the button itself to stay inside
        // that time.
        harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
        harness().advance(400);
    }
    bool listArrived()
    {
        // Arrival is seen as the model's list getting a value, even an empty one. A test that has
        // already received a list must reset it to nullopt first, or this returns at once.
        return EventLoopWait::until([] { return Model::instance().unlockedItems().has_value(); });
    }
    // Expected messages come from the dialog's own configuration, so rewording them there does not
    // break the tests.
    std::string text(const std::string& key) const { return m_dialog->configText(key); }
    CarouselPtr carouselWith(int objid)
    {
        const CharacterItemPtr item = AssetManager::instance().getObjectById(objid);
        auto carousel = std::make_shared<Carousel>(item->category());
        stage().addChild(carousel);
        carousel->config(false);
        // The tile is locked by hand, whatever the catalogue says, so a tile found open later was
        // opened by the unlock. The carousel has to be on the stage before the share.
        carousel->prepTile({.objectId = objid, .id = item->id(), .category = item->category(),
                            .bodypart = item->bodypart(), .isLocked = true, .name = "ITEM"});
        return carousel;
    }

    std::shared_ptr<UnlockScrim> m_dialog;
};

// The parameter is the desc of a share action in the dialog's configuration section.
class UnlockAfterShareTest : public UnlockScrimTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(UnlockAfterShareTest, ASignedInShareUnlocksItsItemInTheCatalogueAndTheCarouselsAndPreviewsIt)
{
    const ConfigReader config = Model::instance().appConfig();
    // The item id is looked up by action, so the test follows the configuration. If the action or
    // its objid is missing, stoi throws on the empty text and the test fails here.
    const int objid = std::stoi(
        config.node(UnlockScrim::SECTION).find_child_by_attribute("action", "desc", GetParam()).attribute("objid").value());
    const CarouselPtr carousel = carouselWith(objid);
    ASSERT_TRUE(carousel->tiles().front()->locked());
    // Without this the share would lead to the login invitation.
    Model::instance().setLoggedIn(true);

    share(objid);
    ASSERT_TRUE(showsPreviewOf(objid));
    EXPECT_EQ(m_dialog->message(), text("introMessageLoggedIn"));
    EXPECT_FALSE(m_dialog->button(UnlockScrim::LOGIN_BUTTON)->visible());
    EXPECT_EQ(m_dialog->loaderBar(), nullptr);
    // Comparing the whole list also catches a second or repeated id.
    EXPECT_EQ(Model::instance().unlockedItems(), (std::vector<std::string>{std::to_string(objid)}));
    EXPECT_FALSE(AssetManager::instance().getObjectById(objid)->locked());
    EXPECT_FALSE(carousel->tiles().front()->locked());
    harness().savePng(std::string("unlock-preview-") + GetParam() + ".png");

    close();
    EXPECT_FALSE(m_dialog->visible());
}

// One run per action; the parameter is part of the screenshot name, so the runs do not overwrite
// each other's picture.
INSTANTIATE_TEST_SUITE_P(Shares, UnlockAfterShareTest, ::testing::Values("saveToQuillmoor", "email", "postToFaceBook"));

// The configuration names body type 0's top bun; the same bun of every other body type opens with it.
TEST_F(UnlockScrimTest, AShareUnlocksTheItemOnEveryBodyTypeAndPreviewsItOnTheOneBeingDressed)
{
    // The same bun has ids 1000 apart, in body type order from 0.
    const std::vector<int> topBuns = {TOP_BUN, TALL_TOP_BUN, 3086, 4086};
    std::vector<CarouselPtr> carousels;
    for (const int objid : topBuns) carousels.push_back(carouselWith(objid));
    Model::instance().setLoggedIn(true);
    // Body types count from 0, so 2 picks the third bun, 3086, although the share names 1086.
    Model::instance().setBodyTypeId(2);

    share(TOP_BUN);
    ASSERT_TRUE(showsPreviewOf(3086));
    for (std::size_t i = 0; i < topBuns.size(); ++i) {
        EXPECT_FALSE(AssetManager::instance().getObjectById(topBuns[i])->locked()) << topBuns[i];
        EXPECT_FALSE(carousels[i]->tiles().front()->locked()) << topBuns[i];
    }
    // The counter-check: an item that was not shared keeps its lock.
    EXPECT_TRUE(AssetManager::instance().getObjectById(WIZARD_ROBE)->locked());
    harness().savePng("unlock-preview-dressed-body-type.png");
}

TEST_F(UnlockScrimTest, NewItemsArePreviewedLastListedFirstOnePerClose)
{
    Model::instance().setLoggedIn(true);
    unlockedEarlier(TOP_BUN);
    unlockedEarlier(WIZARD_ROBE);
    // The two earlier adds went straight to the site, so the dialog first hears of them in the
    // list that follows this share. That list ends with the crown, and the previews run from its
    // end to its start.
    share(CROWN);
    for (const int objid : {CROWN, WIZARD_ROBE, TOP_BUN}) {
        ASSERT_TRUE(showsPreviewOf(objid)) << objid;
        close();
    }
    EXPECT_FALSE(m_dialog->visible());
    EXPECT_TRUE(m_dialog->newObjects().empty());
}

TEST_F(UnlockScrimTest, AShareWhoseItemWasUnlockedBeforeShowsNothing)
{
    Model::instance().setLoggedIn(true);
    unlockedEarlier(TOP_BUN);
    m_dialog->getUnlockedList();
    ASSERT_TRUE(showsPreviewOf(TOP_BUN));
    close();
    // Forgets the first list so that listArrived() can tell when the second one comes in.
    Model::instance().setUnlockedItems(std::nullopt);

    share(TOP_BUN);
    ASSERT_TRUE(listArrived());
    // Gives a wrongly opened dialog time to appear; checking right after the list would prove
    // little.
    EventLoopWait::frames(30);
    EXPECT_FALSE(m_dialog->visible());
    EXPECT_EQ(Model::instance().unlockedItems(), (std::vector<std::string>{"1086"}));
}

TEST_F(UnlockScrimTest, TheFirstListOfARunWithNewItemsOpensTheDialogByItself)
{
    Model::instance().setLoggedIn(true);
    unlockedEarlier(WIZARD_ROBE);
    m_dialog->getUnlockedList();
    EXPECT_TRUE(showsPreviewOf(WIZARD_ROBE));
}

TEST_F(UnlockScrimTest, AnItemOfAnotherBodyTypeIsShownOnAnAvatarOfItsOwnBodyType)
{
    Model::instance().setLoggedIn(true);
    Model::instance().setBodyTypeId(1);
    share(TALL_TOP_BUN);
    ASSERT_TRUE(showsPreviewOf(TALL_TOP_BUN));
    // The body type is kept both on the avatar and in its character document, and the two must
    // agree.
    EXPECT_EQ(m_dialog->previewAvatar()->bodyTypeId(), 1);
    EXPECT_EQ(CharacterXml::readBodyType(m_dialog->previewAvatar()->characterData()->document_element()), 1);
}

TEST_F(UnlockScrimTest, ASignedOutShareInvitesToLogInAndUnlocksAfterTheLogin)
{
    share(TOP_BUN);
    harness().advance(400);
    EXPECT_TRUE(m_dialog->visible());
    EXPECT_EQ(m_dialog->message(), text("introMessage"));
    ASSERT_TRUE(m_dialog->button(UnlockScrim::LOGIN_BUTTON)->visible());
    harness().savePng("unlock-login.png");
    // Leaves time for a list that must not come while signed out.
    EventLoopWait::frames(10);
    EXPECT_FALSE(Model::instance().unlockedItems());

    harness().click(*m_dialog->button(UnlockScrim::LOGIN_BUTTON));
    EXPECT_TRUE(m_dialog->button(UnlockScrim::LOGIN_BUTTON)->disable());
    EXPECT_EQ(login().openings, 1);
    EXPECT_TRUE(login().lastFlag);
    // No second share is dispatched, so the dialog must have kept the item across the login.
    login().signIn();
    ASSERT_TRUE(showsPreviewOf(TOP_BUN));
    EXPECT_FALSE(m_dialog->button(UnlockScrim::LOGIN_BUTTON)->visible());
}

TEST_F(UnlockScrimTest, ARefusedAddShowsTheFailureAndUnlocksNothing)
{
    Model::instance().setLoggedIn(true);
    // The refusal is in the body of an ordinary reply, not in its status.
    m_site.addRoute(SiteUnlockRoutes::ADD_PATH, [](const LocalSiteRequest&) {
        return LocalSiteReply::text("<response><result>failure</result></response>");
    });
    share(TOP_BUN);
    ASSERT_TRUE(EventLoopWait::until([&] { return m_dialog->message() == text("failMessage"); }));
    harness().advance(400);
    EXPECT_TRUE(m_dialog->visible());
    harness().savePng("unlock-failed.png");
    EventLoopWait::frames(10);
    EXPECT_FALSE(Model::instance().unlockedItems());
    EXPECT_TRUE(AssetManager::instance().getObjectById(TOP_BUN)->locked());
}

TEST_F(UnlockScrimTest, AListFullOfIdsThatNameNothingIsSteppedOverToTheItemsThatExist)
{
    Model::instance().setLoggedIn(true);
    std::string body = "<objects><object id=\"1086\" newAsset=\"1\"/>";
    // Odd turns add a number that names no item, even turns an id that is no number. The last id,
    // added below, has 20 digits and overflows 64 bits. Previews start at the end, so 200001
    // useless ids are passed before 1086, too many for one nested call per id.
    for (int i = 0; i < 200000; ++i) body += i % 2 ? "<object id=\"99999999\" newAsset=\"1\"/>" : "<object id=\"x1\" newAsset=\"1\"/>";
    body += "<object id=\"99999999999999999999\" newAsset=\"1\"/></objects>";
    m_site.addRoute(SiteUnlockRoutes::LIST_PATH, [body](const LocalSiteRequest&) { return LocalSiteReply::text(body); });
    m_dialog->getUnlockedList();
    ASSERT_TRUE(showsPreviewOf(TOP_BUN));
    EXPECT_TRUE(m_dialog->newObjects().empty());
    // The model keeps the ids that name nothing too: 1 + 200000 + 1 = 200002.
    EXPECT_EQ(Model::instance().unlockedItems()->size(), 200002u);
    EXPECT_FALSE(AssetManager::instance().getObjectById(TOP_BUN)->locked());
}

// The list of a share can come in while the dialog fades out from the previous item.
TEST_F(UnlockScrimTest, AListThatArrivesDuringTheFadeOutPreviewsEachOfItsNewItems)
{
    Model::instance().setLoggedIn(true);
    // Shared with the route, so the same handler can serve a different list later in the test.
    auto body = std::make_shared<std::string>("<objects><object id=\"1086\" newAsset=\"1\"/></objects>");
    m_site.addRoute(SiteUnlockRoutes::LIST_PATH, [body](const LocalSiteRequest&) { return LocalSiteReply::text(*body); });
    m_dialog->getUnlockedList();
    ASSERT_TRUE(showsPreviewOf(TOP_BUN));
    *body = "<objects><object id=\"1106\" newAsset=\"1\"/><object id=\"1204\" newAsset=\"1\"/></objects>";
    // One entry per arriving list, so the check below proves both that a single list came and that
    // the fade-out was still running.
    std::vector<bool> fadingAtArrival;
    const ListenerOwner probe;
    stage().addEventListener(SaveShareEvent::UNLOCKED_ITEMS_LIST_COMPLETE, probe, "probe",
                             [&](Event&) { fadingAtArrival.push_back(m_dialog->isFadingOut()); });
    // The clock is not advanced after this click, so the fade-out is still under way when the next
    // list is requested.
    harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
    m_dialog->getUnlockedList();
    ASSERT_TRUE(EventLoopWait::until([&] { return !fadingAtArrival.empty(); }));
    ASSERT_EQ(fadingAtArrival, std::vector<bool>{true}) << "the list came in during the fade-out";
    for (const int objid : {CROWN, WIZARD_ROBE}) {
        ASSERT_TRUE(showsPreviewOf(objid)) << objid;
        close();
    }
    EXPECT_FALSE(m_dialog->visible());
}

TEST_F(UnlockScrimTest, AConfiguredItemIdGoesOutAsWrittenEvenWhenItIsNoNumber)
{
    auto config = std::make_shared<pugi::xml_document>();
    config->load_string(R"(<data><unlockScrim><action desc="email" objid="hat-7"/></unlockScrim></data>)");
    Model::instance().setAppConfigXML(config);
    // The id stays text and is not turned into a number. An action that is missing from the
    // configuration gives no id at all, not an empty one.
    EXPECT_EQ(UnlockAction::request(UnlockAction::EMAIL).data().objid, "hat-7");
    EXPECT_EQ(UnlockAction::request(UnlockAction::SAVE).data().objid, std::nullopt);
}

TEST_F(UnlockScrimTest, AFailedListChangesNothing)
{
    Model::instance().setLoggedIn(true);
    m_site.addRoute(SiteUnlockRoutes::LIST_PATH, [](const LocalSiteRequest&) { return LocalSiteReply::text("down", 503); });
    m_dialog->getUnlockedList();
    // A failed list sets nothing that could be waited for, so the test waits until no request is
    // pending.
    ASSERT_TRUE(EventLoopWait::until([] { return SendData::pendingCount() == 0; }));
    EventLoopWait::frames(10);
    EXPECT_FALSE(Model::instance().unlockedItems());
    EXPECT_FALSE(m_dialog->visible());
}

}  // namespace qm

namespace qm {

namespace {

// Separate from UnlockScrimTest because the environment has to be handed to the base fixture's
// constructor, before any set-up runs.
class UnlockScrimLookTest : public SiteDialogFixture, public ::testing::WithParamInterface<std::string> {
protected:
    UnlockScrimLookTest() : SiteDialogFixture(GetParam()) {}
};

}  // namespace

TEST_P(UnlockScrimLookTest, APreviewFitsTheStageWithTheAvatarBetweenMessageAndButtons)
{
    auto dialog = std::make_shared<UnlockScrim>();
    stage().addChild(dialog);
    Model::instance().setLoggedIn(true);
    SaveShareEvent event(SaveShareEvent::ADD_UNLOCKED_ITEM, {.objid = "1204"});
    stage().dispatchEvent(event);
    ASSERT_TRUE(EventLoopWait::until([&] { return dialog->previewAvatar() && dialog->previewAvatar()->alpha() == 1; }));
    harness().advance(400);
    // All bounds are taken in stage coordinates, so parts with different parents can be compared.
    const auto panel = dialog->panel()->getBounds(&stage());
    const auto avatar = dialog->previewAvatar()->getBounds(&stage());
    const auto close = dialog->button(DialogFrame::CLOSE_BUTTON)->getBounds(&stage());
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.x + panel.width, stage().stageWidth());
    EXPECT_GT(avatar.y, dialog->messageBitmap()->getBounds(&stage()).y);
    EXPECT_LE(avatar.y + avatar.height, close.y);
    harness().savePng("unlock-preview-" + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Environments, UnlockScrimLookTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

}  // namespace qm
