/*
 * Drives the top bar's chapter menu with pointer and page messages, then checks the requests it
 * sends, the entry it marks and what it shows. Choosing a page and changing to it are separate
 * steps: the click only records a request in m_events, and the menu marks the entry and closes
 * once the page message arrives. Open and closed switch at once while the looks and the rolling
 * list follow over time, so tests settle before they read visibility or alpha. One suite runs in
 * the three environments, and two more hold what differs between the web site and the phones.
 */
#include "TopBarFixture.h"

#include "platform/display/Graphics.h"
#include "widgets/TextLook.h"

namespace qm {
namespace {

const std::vector<std::string> ENVIRONMENTS = {Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP};

// Every chapter id in a table: what is sent and whether the menu stays open. Ids outside the picker's pages
// (0 to 7 with the shipped site data) and below the action ids do nothing, as a chapter without an id does.
struct Choice {
    // The attribute exactly as it is pasted into the chapter's XML, quotes included; empty text
    // gives a chapter with no id at all.
    std::string idAttribute;
    std::vector<std::string> sent;
    bool staysOpen;
};

// A plain backdrop under the bar, for the pictures.
void addBackdrop(Stage& stage)
{
    auto backdrop = std::make_shared<Sprite>();
    backdrop->graphics().beginFill(0x5d8fc9);
    backdrop->graphics().drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    backdrop->graphics().endFill();
    stage.addChild(backdrop);
}

class ChapterMenu : public TopBarFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ChapterMenu() : TopBarFixture(GetParam()) {}

    // Builds the menu with one chapter per choice and chooses each in turn from an open menu.
    void chooseEach(const std::vector<Choice>& choices);

    // Panel and list are hidden separately, so false means that at least one of them is hidden.
    bool listShown() const { return menu().panel()->visible() && menu().list()->visible(); }
    // A hidden cover counts as 0 whatever alpha it still holds, so hidden and fully faded compare
    // equal.
    double coverAlpha() const { return bar().cover()->visible() ? bar().cover()->alpha() : 0; }
    std::vector<bool> marks() const
    {
        // One flag for each entry in menu order, so a position here is an index and not a chapter
        // id.
        std::vector<bool> marked;
        for (const SubNavBtnPtr& entry : menu().entries()) marked.push_back(entry->selected());
        return marked;
    }
};

TEST_P(ChapterMenu, ListsTheShippedChaptersInOrder)
{
    build();
    std::vector<std::pair<std::string, int>> chapters;
    for (const SubNavBtnPtr& entry : menu().entries()) chapters.emplace_back(entry->btnTitle(), entry->id());
    // From SKIN TONE on, an entry's index equals its id, while START OVER has index 0 and id -2.
    // That is why clicking entry 4 in the other tests asks for page 4.
    const std::vector<std::pair<std::string, int>> shipped = {
        {"START OVER", -2}, {"SKIN TONE", 1}, {"EMOTION", 2},     {"HAIR STYLE", 3},
        {"TOPS", 4},        {"BOTTOMS", 5},   {"ACCESSORIES", 6}, {"SAVE | SHARE", 7}};
    EXPECT_EQ(chapters, shipped);
    EXPECT_FALSE(menu().isOpen());
    EXPECT_FALSE(listShown());
}

TEST_P(ChapterMenu, OpensAndAChosenChapterAsksForItsPageThenThePageChangeMarksItAndCloses)
{
    build();
    openMenu();
    ASSERT_TRUE(menu().isOpen());
    EXPECT_TRUE(listShown());
    EXPECT_DOUBLE_EQ(menu().highlightLook()->alpha(), 1);
    EXPECT_FALSE(menu().normalLook()->visible());
    EXPECT_DOUBLE_EQ(coverAlpha(), onFlagShip() ? 0 : AvatarCreatorUI::COVER_ALPHA) << "dimmed on the phones only";

    clickEntry(4);
    EXPECT_EQ(m_events, (std::vector<std::string>{"changeCategory 4"}));
    EXPECT_TRUE(menu().isOpen()) << "it waits for the picker's page change";

    // Plays the picker's part: without this message the menu would stay open with its request
    // sent.
    sendPage(4);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false, true, false, false, false}));
    EXPECT_FALSE(menu().isOpen());
    // The flag holds from the page change until the menu has rolled up, so it is read once before
    // settling and once after.
    EXPECT_TRUE(menu().afterSelection());
    settle();
    EXPECT_FALSE(listShown());
    EXPECT_FALSE(menu().afterSelection());
    EXPECT_DOUBLE_EQ(menu().normalLook()->alpha(), 1);
    EXPECT_FALSE(menu().highlightLook()->visible());
    EXPECT_DOUBLE_EQ(coverAlpha(), 0);
}

TEST_P(ChapterMenu, APressOrPointerElsewhereClosesItAndLiftsTheDimming)
{
    build();
    openMenu();
    const Point entry = entryCentre(2);
    // A press without a release chooses nothing, which the empty record at the end of the test
    // confirms.
    harness().press(entry.x, entry.y);
    settle();
    EXPECT_TRUE(menu().isOpen()) << "a press on the open list is not a press elsewhere";

    closeMenuElsewhere();
    EXPECT_FALSE(menu().isOpen());
    settle();
    EXPECT_FALSE(listShown());
    EXPECT_DOUBLE_EQ(coverAlpha(), 0);
    EXPECT_TRUE(m_events.empty());
}

void ChapterMenu::chooseEach(const std::vector<Choice>& choices)
{
    std::string chapters;
    for (const Choice& choice : choices) chapters += "<chapter name=\"C\" " + choice.idAttribute + "/>";
    // The chapters go in before the menu is built, because its entries are made from them.
    useChapters(chapters);
    build();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        SCOPED_TRACE("chapter " + choices[i].idAttribute);
        openMenu();
        ASSERT_TRUE(menu().isOpen());
        // Cleared for each chapter, so that the comparison sees only what this click sent.
        m_events.clear();
        clickEntry(i);
        EXPECT_EQ(m_events, choices[i].sent);
        EXPECT_EQ(menu().isOpen(), choices[i].staysOpen);
        // Choices that keep the menu open need this press to close it. Settling then lets the
        // roll-up end, so the next chapter starts from a menu at rest.
        closeMenuElsewhere();
        settle();
        ASSERT_FALSE(menu().isOpen());
    }
}

TEST_P(ChapterMenu, ChaptersWithoutAPageOrActionDoNothingAndKeepTheMenuOpen)
{
    // The ids sit at the edges of the valid ranges: -3 is just below start over at -2, 8 just past
    // the last page, and 99 just below the first action at 100. The first three cover a missing,
    // an empty and a non-numeric id.
    chooseEach({
        {"", {}, true},
        {"id=\"\"", {}, true},
        {"id=\"abc\"", {}, true},
        {"id=\"-3\"", {}, true},
        {"id=\"8\"", {}, true},
        {"id=\"50\"", {}, true},
        {"id=\"98\"", {}, true},
        {"id=\"99\"", {}, true},
    });
}

TEST_P(ChapterMenu, PageStartOverAndActionChaptersSendTheirRequests)
{
    // Start over and page chapters leave the menu open, as no page change follows the click here.
    // Ids from 100 up close it at the click, even 100 and 120, which send nothing.
    chooseEach({
        {"id=\"-2\"", {"Reset"}, true},
        {"id=\"0\"", {"changeCategory 0"}, true},
        {"id=\"7\"", {"changeCategory 7"}, true},
        {"id=\"100\"", {}, false},
        {"id=\"101\"", {"facebookShare"}, false},
        {"id=\"106\"", {"cameraRollSnapShotRequest"}, false},
        {"id=\"107\"", {"emailRequest"}, false},
        {"id=\"120\"", {}, false},
    });
}

TEST_P(ChapterMenu, APageWithoutAChapterMarksNoneAndStillCloses)
{
    build();
    // Marks an entry first, so that the later page 0 has a mark to clear.
    sendPage(3);
    openMenu();
    sendPage(0);
    // None of the eight shipped chapters has id 0, so no entry is marked although the menu still
    // keeps 0 as its selected id.
    EXPECT_EQ(marks(), std::vector<bool>(8, false));
    EXPECT_EQ(menu().selectedId(), 0);
    EXPECT_FALSE(menu().isOpen());
}

TEST_P(ChapterMenu, PageMinusTwoFromAnySenderStartsOver)
{
    build();
    sendPage(-2);
    // The -2 arrives as a page message here, so it is recorded ahead of the Reset it leads to;
    // clicking a chapter with id -2 records Reset alone.
    EXPECT_EQ(m_events, (std::vector<std::string>{"setCategory -2", "Reset"}));
    EXPECT_FALSE(menu().selectedId().has_value()) << "it is no page to mark";
}

// On the phone layouts the panel hangs 8 pixels below the button's face, across the stage.
TEST_P(ChapterMenu, PanelAndListAreLaidOutFromTheFace)
{
    build();
    const DropDownBtn& nav = menu();
    const double faceHeight = nav.faceHeight();
    const ArtSymbol& panel = *nav.panel();
    openMenu();
    // Running sum of the entry heights: each entry must start exactly where the one before it
    // ends.
    double listHeight = 0;
    for (const SubNavBtnPtr& entry : nav.entries()) {
        EXPECT_DOUBLE_EQ(entry->y(), listHeight);
        EXPECT_DOUBLE_EQ(entry->btnWidth(), panel.width() - 12);
        listHeight += entry->entryHeight();
    }
    // On the web site the panel starts at the top and reaches behind the face, so its height
    // includes the face: a face of 30 and a list of 200 give 30 + 4 + 200 + 12 = 246.
    if (onFlagShip()) {
        EXPECT_DOUBLE_EQ(panel.y(), 0);
        EXPECT_DOUBLE_EQ(panel.width(), nav.width() + 4);
        EXPECT_DOUBLE_EQ(nav.list()->y(), faceHeight + 4);
        EXPECT_NEAR(panel.height(), faceHeight + 4 + listHeight + 12, 1e-6);
    } else {
        // On the phones the panel starts below the face. With a face of 30 and a list of 200 it
        // lies at 40, the mask at 42 and the list at 46, and the panel is 228 high.
        EXPECT_DOUBLE_EQ(panel.y(), 2 + faceHeight + 8);
        EXPECT_DOUBLE_EQ(panel.x(), 4) << "the menu is the left-hand button";
        EXPECT_DOUBLE_EQ(panel.width(), stage().stageWidth() - 16);
        EXPECT_DOUBLE_EQ(nav.list()->y(), panel.y() + 6);
        EXPECT_NEAR(panel.height(), listHeight + 28, 1e-6);
        EXPECT_DOUBLE_EQ(nav.maskBox()->y(), panel.y() + 2);
    }
    EXPECT_DOUBLE_EQ(nav.list()->x(), panel.x() + 6);
    EXPECT_LE(panel.y() + panel.height(), stage().stageHeight()) << "the open menu fits on the stage";
}

TEST_P(ChapterMenu, TheEntriesOfTheOpenMenuDoNotOverlap)
{
    build();
    bar().setupFlowButtonFunctons();
    sendPage(3);
    settle();
    openMenu();
    // The bounds are compared with entry 3 marked and entry 5 under the pointer, so a look that
    // made either one taller would show up as an overlap.
    const Point hovered = entryCentre(5);
    harness().move(hovered.x, hovered.y);
    settle();
    const auto& entries = menu().entries();
    ASSERT_GT(entries.size(), 1u);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const Rectangle above = entries[i - 1]->getBounds(nullptr);
        EXPECT_LE(above.y + above.height, entries[i]->getBounds(nullptr).y + 0.5) << "entries do not overlap";
    }
}

// GoogleTest expands the suite at start-up, so the test defined below this line is covered too.
// The environment becomes part of the test's name and may therefore hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Environments, ChapterMenu, ::testing::ValuesIn(ENVIRONMENTS),
                         [](const auto& test) { return test.param; });

// The chapter of the page is marked in the highlight colour at once; the entry under the pointer lights up.
TEST_P(ChapterMenu, EntriesMarkTheirChapterAndLightUpUnderThePointer)
{
    build();
    sendPage(3);
    settle();
    const auto& entries = menu().entries();
    EXPECT_EQ(entries[3]->labelBitmap()->colorTransform(), ColorTransform::tint(TextLook::HIGHLIGHT));
    EXPECT_EQ(entries[2]->labelBitmap()->colorTransform(), ColorTransform{});

    openMenu();
    const Point fifth = entryCentre(5);
    harness().move(fifth.x, fifth.y);
    settle(200);
    EXPECT_DOUBLE_EQ(entries[5]->background()->alpha(), 1);
    EXPECT_EQ(entries[5]->labelBitmap()->colorTransform(), ColorTransform::tint(TextLook::DARK));
    const Point third = entryCentre(3);
    harness().move(third.x, third.y);
    settle(200);
    EXPECT_DOUBLE_EQ(entries[5]->background()->alpha(), 0);
    EXPECT_EQ(entries[5]->labelBitmap()->colorTransform(), ColorTransform{});
    // Moves off entry 3, which is both marked and lit until now: it must return to the highlight
    // colour, where the unmarked entry 5 went back to no tint.
    const Point sixth = entryCentre(6);
    harness().move(sixth.x, sixth.y);
    settle(200);
    EXPECT_EQ(entries[3]->labelBitmap()->colorTransform(), ColorTransform::tint(TextLook::HIGHLIGHT))
        << "the marked chapter goes back to the highlight colour";
}

// Roll-over and roll-out govern the menu on the web site; a click on it only brings it to the front.
class FlagShipChapterMenu : public TopBarFixture {
protected:
    FlagShipChapterMenu() : TopBarFixture(Model::FLAG_SHIP) {}
};

TEST_F(FlagShipChapterMenu, AClickOnTheButtonDoesNotToggleItButBringsItToTheFront)
{
    build();
    openMenu();
    const Point face = faceCentre();
    harness().click(face.x, face.y);
    settle();
    EXPECT_TRUE(menu().isOpen());
    // The last child is drawn on top, so the highest index means the front.
    EXPECT_EQ(bar().getChildIndex(&menu()), bar().numChildren() - 1);
    EXPECT_EQ(playedLabels(), (std::vector<std::string>{"dropDownFlick"})) << "one roll-over, one flick";
}

TEST_F(FlagShipChapterMenu, DoesNotReopenUnderThePointerRightAfterAPageChange)
{
    build();
    openMenu();
    clickEntry(3);
    sendPage(3);
    const Point face = faceCentre();
    const Point away = awayFromTheBar();
    // The pointer leaves and returns while the menu is still rolling up, and that roll-over must
    // not open it.
    harness().move(away.x, away.y);
    harness().move(face.x, face.y);
    settle(300);
    EXPECT_FALSE(menu().isOpen());
    settle(300);
    // By now 600 milliseconds have passed and the roll-up is over. The pointer has to leave and
    // come back, because resting on the button causes no new roll-over.
    harness().move(away.x, away.y);
    harness().move(face.x, face.y);
    EXPECT_TRUE(menu().isOpen()) << "once rolled up it opens again";
}

class PhoneChapterMenu : public TopBarFixture, public ::testing::WithParamInterface<std::string> {
protected:
    PhoneChapterMenu() : TopBarFixture(GetParam()) {}
};

TEST_P(PhoneChapterMenu, ATapOnTheButtonOpensAndClosesIt)
{
    build();
    openMenu();
    EXPECT_TRUE(menu().isOpen());
    const Point face = faceCentre();
    harness().click(face.x, face.y);
    EXPECT_FALSE(menu().isOpen());
    settle();
    harness().click(face.x, face.y);
    EXPECT_TRUE(menu().isOpen());
    EXPECT_TRUE(playedLabels().empty()) << "interface sounds play on the web site only";
}

// A press elsewhere only closes an open menu: a second press while it rolls up does not put off its end.
TEST_P(PhoneChapterMenu, ASecondPressWhileRollingUpKeepsTheFirstEnd)
{
    build();
    openMenu();
    closeMenuElsewhere();
    settle(300);
    closeMenuElsewhere();
    // This is 520 milliseconds after the first press but only 220 after the second. Had the second
    // press restarted the half second, the panel would still be visible.
    settle(220);
    EXPECT_FALSE(menu().panel()->visible()) << "hidden half a second after the first press";
}

// A page change closes the menu and keeps its entries still until it has rolled up; a tap that opens it again
// in that half second must still leave entries that answer.
TEST_P(PhoneChapterMenu, ReopenedRightAfterAPageChangeItsEntriesStillAnswer)
{
    build();
    // All three delays fall inside the half second of the roll-up; the last leaves just 50
    // milliseconds of it.
    for (const double afterChange : {0.0, 200.0, 450.0}) {
        SCOPED_TRACE(afterChange);
        sendPage(3);
        settle(afterChange);
        openMenu();
        ASSERT_TRUE(menu().isOpen());
        // Drops whatever the page message recorded, so only the click on the entry is compared.
        m_events.clear();
        clickEntry(5);
        EXPECT_EQ(m_events, (std::vector<std::string>{"changeCategory 5"}));
        closeMenuElsewhere();
        settle();
    }
}

// Between the button and the top of the list's window lies a band where the rolling list is hidden: an entry
// passing there cannot be chosen.
TEST_P(PhoneChapterMenu, AnEntryRollingPastWhereTheListIsHiddenCannotBeChosen)
{
    // Added ahead of the bar so that it lies behind it in the picture.
    addBackdrop(stage());
    build();
    bar().setupFlowButtonFunctons();
    settle();
    const Rectangle face = menu().hitArea()->getBounds(nullptr);
    const Rectangle window = menu().maskBox()->getBounds(nullptr);
    ASSERT_GT(window.y, face.y + face.height + 2) << "a hidden band under the button";
    // A point 2 pixels below the middle of the button; the assertion above makes sure that the
    // list's window starts lower still.
    const Point hidden{face.x + face.width / 2, face.y + face.height + 2};
    const Point facePoint = faceCentre();
    // Clicks the button directly and does not settle, so that the list can be caught while it is
    // still rolling.
    harness().click(facePoint.x, facePoint.y);
    const SubNavBtn* passing = nullptr;
    // Steps one frame at a time and stops at the first in which an entry's bounds cover the hidden
    // point. If none does within 30 frames the pointer stays null and the assertion below ends the
    // test.
    for (int frame = 0; frame < 30 && !passing; ++frame) {
        harness().advanceFrames(1);
        for (const SubNavBtnPtr& entry : menu().entries())
            if (entry->getBounds(nullptr).contains(hidden.x, hidden.y)) passing = entry.get();
    }
    ASSERT_NE(passing, nullptr) << "an entry rolls past the band";
    ASSERT_TRUE(harness().savePng(StageHarness::outputPath("top-bar-rolling-menu-" + GetParam() + ".png")));
    // The entry's bounds do contain the point, so only the list's window can keep the hit test
    // from returning it.
    EXPECT_NE(harness().input().hitTest(hidden.x, hidden.y), passing);
    harness().click(hidden.x, hidden.y);
    EXPECT_TRUE(m_events.empty()) << "nothing chosen";
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneChapterMenu, ::testing::Values(Model::MOBILE_SITE, Model::MOBILE_APP),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace qm
