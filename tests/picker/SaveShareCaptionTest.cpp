/*
 * Checks which request a save-and-share button stands for, and what the finished menu does when it
 * is clicked. A table first compares SaveShareAction::forButton with the expected action for pairs
 * of environment and button id. The menu tests then put a SaveShareCaption on the fixture's stage,
 * click its buttons and read m_sent, which the stage listeners fill in the order the events
 * arrive. Login and save state live in the shared Model, so a test sets them before the click that
 * depends on them. The last tests replace the site data to reach menus with odd ids or no actions.
 */
#include "core/events/CategoryEvent.h"
#include "core/events/SaveShareEvent.h"
#include "dialogs/DialogFixture.h"
#include "picker/SaveShareAction.h"
#include "picker/SaveShareCaption.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

using Kind = SaveShareAction::Kind;

struct ActionCase {
    std::string environment;
    int id;
    SaveShareAction expected;
};

// Leaves the mode unset, so an expected action built here differs from one built by compose even
// when the event type is the same.
SaveShareAction send(const std::string& type, bool loginFirst = false) { return {Kind::Request, type, std::nullopt, loginFirst}; }
SaveShareAction compose(const std::string& mode) { return {Kind::Request, SaveShareEvent::SHOW_BG_SCRIM, mode, false}; }
SaveShareAction gallery(bool loginFirst) { return {Kind::Gallery, "", std::nullopt, loginFirst}; }

const std::string FS = Model::FLAG_SHIP;
const std::string MS = Model::MOBILE_SITE;
const std::string MA = Model::MOBILE_APP;

class SaveShareActionTest : public ::testing::TestWithParam<ActionCase> {};

}  // namespace

TEST_P(SaveShareActionTest, EachButtonSendsItsEnvironmentsRequest)
{
    const ActionCase& c = GetParam();
    EXPECT_EQ(SaveShareAction::forButton(c.environment, c.id), c.expected);
}

// An empty {} expects the default action, which is how an id without a meaning in that environment
// is written. Id 103 shows why the environment is part of the key: the flagship and the mobile
// site send the forum avatar request after a login, while the mobile app has no action for it.
INSTANTIATE_TEST_SUITE_P(Table, SaveShareActionTest, ::testing::Values(
    ActionCase{FS, 101, compose("facebook")}, ActionCase{MS, 101, send(SaveShareEvent::FACEBOOK_SHARE)},
    ActionCase{MA, 101, send(SaveShareEvent::FACEBOOK_SHARE)},
    ActionCase{FS, 102, compose("wallpaper")}, ActionCase{MS, 102, compose("wallpaper")}, ActionCase{MA, 102, compose("wallpaper")},
    ActionCase{FS, 103, send(SaveShareEvent::FORUM_AVATAR, true)}, ActionCase{MS, 103, send(SaveShareEvent::FORUM_AVATAR, true)},
    ActionCase{MA, 103, {}},
    ActionCase{FS, 105, gallery(true)}, ActionCase{MS, 105, gallery(true)}, ActionCase{MA, 105, gallery(false)},
    ActionCase{FS, 106, send(SaveShareEvent::CAMERAROLL_SNAPSHOT_REQUEST)},
    ActionCase{MA, 106, send(SaveShareEvent::CAMERAROLL_SNAPSHOT_REQUEST)},
    ActionCase{FS, 107, compose("email")}, ActionCase{MS, 107, send(SaveShareEvent::EMAIL_REQUEST)},
    ActionCase{MA, 107, send(SaveShareEvent::EMAIL_REQUEST)},
    ActionCase{FS, 108, send(SaveShareEvent::SAVE_DATA, true)}, ActionCase{MS, 108, send(SaveShareEvent::SAVE_DATA, true)},
    ActionCase{MA, 108, send(SaveShareEvent::SAVE_DATA)},
    ActionCase{FS, 100, {}}, ActionCase{MS, 104, {}}, ActionCase{MA, 0, {}}, ActionCase{FS, 999, {}}));

namespace {

struct MenuCase {
    std::string environment;
    std::vector<std::string> labels;
    std::vector<int> ids;
};

class SaveShareCaptionTest : public DialogFixture, public ::testing::WithParamInterface<MenuCase> {
protected:
    // The environment goes to the base class first, so the stage already exists when the listeners
    // are added in the body.
    SaveShareCaptionTest() : DialogFixture(GetParam().environment)
    {
        for (const auto& type : {SaveShareEvent::SAVE_DATA, SaveShareEvent::SHOW_BG_SCRIM, SaveShareEvent::FACEBOOK_SHARE,
                                 SaveShareEvent::EMAIL_REQUEST, SaveShareEvent::FORUM_AVATAR,
                                 SaveShareEvent::CAMERAROLL_SNAPSHOT_REQUEST, SaveShareEvent::ASK_TO_SAVE}) {
            // The listener name is built from the type, which gives every logged type a name of
            // its own on the stage.
            stage().addEventListener(type, stage(), "log" + type, [this](Event& e) {
                // The cast holds because this loop registers SaveShareEvent types alone; the
                // category event has its own listener below, which reads nothing but the type.
                const auto& data = static_cast<SaveShareEvent&>(e).data();
                // Optional parts are appended after a colon and left out when unset, so a plain
                // save logs "saveData" and a question that leads on to the gallery logs
                // "askToSave:edit".
                m_sent.push_back(e.type() + (data.type ? ":" + *data.type : "") +
                                 (data.nextOperation ? ":" + *data.nextOperation : ""));
            });
        }
        stage().addEventListener(CategoryEvent::EDIT_AVATAR, stage(), "logEdit", [this](Event& e) { m_sent.push_back(e.type()); });
    }

    std::shared_ptr<SaveShareCaption> addMenu() { return addToStage(std::make_shared<SaveShareCaption>(), 20, 100); }
    // An id without a button clicks nothing and reports nothing, so callers have to check m_sent
    // or the login count afterwards.
    void clickAction(const SaveShareCaption& menu, int id)
    {
        for (const auto& btn : menu.btnArray()) {
            if (btn->id() == id) harness().click(*btn);
        }
    }

    std::vector<std::string> m_sent;
};

}  // namespace

TEST_P(SaveShareCaptionTest, OneButtonPerActionOfTheEnvironmentInSiteDataOrder)
{
    auto menu = addMenu();
    std::vector<std::string> labels;
    std::vector<int> ids;
    for (const auto& btn : menu->btnArray()) {
        labels.push_back(btn->btnTitle());
        ids.push_back(btn->id());
    }
    EXPECT_EQ(labels, GetParam().labels);
    EXPECT_EQ(ids, GetParam().ids);
}

TEST_P(SaveShareCaptionTest, ButtonsStandInOneColumnOnAPanelTwentyPixelsBeyondThem)
{
    auto menu = addMenu();
    const bool flagShip = GetParam().environment == FS;
    // The panel is 323 wide on the flagship and 468 elsewhere; less 20 on both sides, the buttons
    // are 283 or 428 wide.
    const double width = flagShip ? 323 : 480 - 12;
    EXPECT_DOUBLE_EQ(menu->menuWidth(), width);
    double y = 20;
    for (const auto& btn : menu->btnArray()) {
        EXPECT_DOUBLE_EQ(btn->x(), 20);
        EXPECT_DOUBLE_EQ(btn->y(), y);
        EXPECT_DOUBLE_EQ(btn->sizeObject()->width, width - 40);
        EXPECT_EQ(btn->sizeObject()->fontSize, flagShip ? 18 : 20);
        EXPECT_DOUBLE_EQ(btn->width(), width - 40);
        y += btn->height() + 6;
    }
    EXPECT_DOUBLE_EQ(menu->bg()->width(), width);
    // The loop leaves y one gap of 6 below the last button, so that gap comes off before the lower
    // margin of 20 goes on. Two buttons 30 high end with y at 92, and the panel is 106 high: 20 +
    // 30 + 6 + 30 + 20.
    EXPECT_DOUBLE_EQ(menu->bg()->height(), y - 6 + 20);
}

TEST_P(SaveShareCaptionTest, SavingSignsInFirstOnTheWebAndNotOnThePhone)
{
    auto menu = addMenu();
    clickAction(*menu, SaveShareAction::SAVE);
    if (GetParam().environment == MA) {
        EXPECT_EQ(m_sent, (std::vector<std::string>{"saveData"}));
        EXPECT_EQ(login().openings, 0);
        return;
    }
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(login().openings, 1);
    EXPECT_TRUE(login().lastFlag);
    // The request waits for the login: nothing was sent by the click, and signing in sends it
    // without a second click.
    login().signIn();
    EXPECT_EQ(m_sent, (std::vector<std::string>{"saveData"}));
    clickAction(*menu, SaveShareAction::SAVE);
    // The user is signed in by now, so the second save goes out at once and the login stays at one
    // opening.
    EXPECT_EQ(login().openings, 1);
    EXPECT_EQ(m_sent.size(), 2u);
}

TEST_P(SaveShareCaptionTest, TheGalleryOpensAtOnceAfterASaveAndAsksToSaveOtherwise)
{
    // Without this the gallery button on the flagship and the mobile site would ask for a login
    // first, and the log would not show the save question.
    Model::instance().setLoggedIn(true);
    auto menu = addMenu();
    clickAction(*menu, SaveShareAction::GALLERY);
    Model::instance().setSaveComplete(true);
    clickAction(*menu, SaveShareAction::GALLERY);
    EXPECT_EQ(m_sent, (std::vector<std::string>{"askToSave:edit", "edit"}));
}

TEST_P(SaveShareCaptionTest, EveryLabelIsTheNameOfTheActionItsButtonSends)
{
    Model::instance().setLoggedIn(true);
    auto menu = addMenu();
    for (const auto& btn : menu->btnArray()) {
        m_sent.clear();
        harness().click(*btn);
        const SaveShareAction action = SaveShareAction::forButton(GetParam().environment, btn->id());
        // Stops the test here when nothing was sent, since m_sent[0] is read next.
        ASSERT_EQ(m_sent.size(), 1u) << btn->btnTitle();
        if (action.kind == Kind::Request) {
            // Compares the start alone, because the log may carry a mode after the type, as in the
            // type followed by ":email". Gallery buttons are held to the count of one event, as
            // their event depends on the save state.
            EXPECT_EQ(m_sent[0].substr(0, action.eventType.size()), action.eventType);
        }
    }
}

// The ids are not in numeric order, so a menu that sorted its buttons instead of following the
// data would fail.
INSTANTIATE_TEST_SUITE_P(Shipped, SaveShareCaptionTest, ::testing::Values(
    MenuCase{FS, {"SAVE AVATAR", "POST TO FACEBOOK", "EMAIL TO FRIEND", "CREATE WALLPAPER", "CREATE FORUM AVATAR",
                  "MY AVATAR GALLERY"}, {108, 101, 107, 102, 103, 105}},
    MenuCase{MA, {"SAVE TO AVATAR GALLERY", "POST TO FACEBOOK", "EMAIL TO FRIEND", "SAVE TO CAMERA ROLL",
                  "VIEW MY AVATAR GALLERY"}, {108, 101, 107, 106, 105}},
    MenuCase{MS, {"SAVE TO AVATAR GALLERY", "EMAIL TO FRIEND", "VIEW MY AVATAR GALLERY"}, {108, 107, 105}}));

namespace {

class SaveShareCaptionDataTest : public DialogFixture {
protected:
    // Puts the given action elements under the flagShip node and makes the result the Model's site
    // data. Call it before the menu is made, or the menu is built from the data that was there
    // before.
    void useSaveActions(const std::string& actions)
    {
        auto siteData = std::make_shared<pugi::xml_document>();
        siteData->load_string(("<siteData><save><flagShip>" + actions + "</flagShip></save></siteData>").c_str());
        Model::instance().setSiteDataXML(siteData);
    }
};

}  // namespace

TEST_F(SaveShareCaptionDataTest, AnActionOfIdOneHundredGetsNoButtonAndUnknownIdsDoNothing)
{
    useSaveActions(R"(<action id="100" name="HIDDEN"/><action id="104" name="NOTHING"/><action id="x7" name="BAD"/>)");
    auto menu = addToStage(std::make_shared<SaveShareCaption>());
    // Three actions give two buttons: id 100 is left out, while the unknown 104 and the
    // non-numeric x7 still get theirs.
    ASSERT_EQ(menu->btnArray().size(), 2u);
    EXPECT_EQ(menu->btnArray()[0]->btnTitle(), "NOTHING");
    int sent = 0;
    stage().addEventListener(SaveShareEvent::SAVE_DATA, stage(), "count", [&](Event&) { ++sent; });
    for (const auto& btn : menu->btnArray()) harness().click(*btn);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(login().openings, 0);
}

TEST_F(SaveShareCaptionDataTest, AMenuWithoutActionsIsAnEmptyPanelFortyPixelsHigh)
{
    useSaveActions("");
    auto menu = addToStage(std::make_shared<SaveShareCaption>());
    EXPECT_TRUE(menu->btnArray().empty());
    // With no buttons the height is the two margins of 20. The gap of 6 must not be taken off
    // here, which would give 34.
    EXPECT_DOUBLE_EQ(menu->bg()->height(), 40);
}

}  // namespace qm
