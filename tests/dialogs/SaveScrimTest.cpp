/*
 * Takes the save dialog through naming, saving and closing, against a local site on the web and a
 * replaceable write function on the phone. SAVE_DATA opens the dialog, and pressing save makes it
 * dispatch SAVE_REQUEST_XML, which the fixture answers inside that same dispatch according to
 * m_answer. Storing may finish later, so tests wait for the message to change before they look at
 * what was stored. Closing is a separate step: that is when a success is marked, the web unlock is
 * sent and the pending gallery opens. Suites for web and phone hold what differs, while the base
 * suite runs in all three environments.
 */
#include "core/device/MobileData.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/gallery/SavedList.h"
#include "dialogs/DialogSiteFixture.h"
#include "dialogs/SaveScrim.h"
#include "platform/input/KeyboardEvent.h"
#include "support/StageHarnessEventLog.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

// These texts are compared with the dialog's message to tell its states apart. SAVED is also
// searched for in the shipped configuration, so it has to match the wording there exactly.
const std::string INTRO = "NAME YOUR AVATAR AND SAVE IT TO YOUR GALLERY";
const std::string SAVED = "YOUR AVATAR IS SAVED!";
const std::string FAILED = "SORRY, YOUR AVATAR COULD NOT BE SAVED. PLEASE TRY AGAIN LATER.";
const std::string DEVICE_FAILED = "SORRY, YOUR AVATAR COULD NOT BE SAVED: THE DEVICE STORAGE CANNOT BE WRITTEN.";
const std::string PLACEHOLDER = "your avatar's name";

// Lists the names of the root's direct character children in document order. Text without a root
// element gives an empty list, because pugixml's null nodes have no children, and a character
// without a name attribute adds an empty string.
std::vector<std::string> namesIn(const std::string& listText)
{
    pugi::xml_document list;
    list.load_string(listText.c_str());
    std::vector<std::string> names;
    for (const pugi::xml_node& character : list.document_element().children("character")) {
        names.emplace_back(character.attribute("name").value());
    }
    return names;
}

// Plays the picker and the avatar: answers each request for the character XML with one holding the name.
class SaveScrimTest : public DialogSiteFixture, public ::testing::WithParamInterface<std::string> {
protected:
    using Names = std::vector<std::string>;

    SaveScrimTest() : DialogSiteFixture(GetParam())
    {
        m_dialog = addToStage(std::make_shared<SaveScrim>());
        stage().addEventListener(SaveShareEvent::SAVE_REQUEST_XML, m_listeners, "avatar", [this](Event& event) {
            const SaveShareData& asked = static_cast<SaveShareEvent&>(event).data();
            // Recorded before the answer is chosen, so requests that get an empty answer or none
            // are counted too. "(none)" keeps a missing name apart from an empty one.
            m_askedNames.push_back(asked.characterName.value_or("(none)"));
            if (m_answer == Answer::None) return;
            // A completion event without xmlData: the builder did answer, but had no character to
            // give.
            if (m_answer == Answer::Empty) {
                SaveShareEvent empty(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE);
                stage().dispatchEvent(empty);
                return;
            }
            pugi::xml_document character;
            pugi::xml_node node = character.append_child("character");
            node.append_attribute("name").set_value(asked.characterName.value_or("").c_str());
            node.append_attribute("bodytype").set_value(asked.bodyTypeId.value_or(-1));
            // The node belongs to the local document, which is destroyed when this handler
            // returns, so the reply carries the result of copyOf instead of the node itself.
            SaveShareEvent reply(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, {.xmlData = SharedXml::copyOf(node)});
            stage().dispatchEvent(reply);
        });
        stage().addEventListener(SaveShareEvent::ADD_UNLOCKED_ITEM, m_listeners, "unlocks", [this](Event& event) {
            m_unlocked.push_back(static_cast<SaveShareEvent&>(event).data().objid.value_or("(none)"));
        });
        m_log.watch(stage(), {CategoryEvent::EDIT_AVATAR});
    }

    bool onWeb() const { return GetParam() != Model::MOBILE_APP; }
    void open()
    {
        SaveShareEvent request(SaveShareEvent::SAVE_DATA);
        stage().dispatchEvent(request);
        harness().advance(400);
    }
    // Returns right after the click without advancing or waiting. Callers can therefore check what
    // happened during the click, such as "SAVING...", and use waitFor for results that arrive
    // later.
    void save(const std::string& name)
    {
        type(m_dialog->nameInput(), name);
        harness().click(*m_dialog->button(SaveScrim::SAVE_BUTTON));
    }
    bool waitFor(const std::string& message)
    {
        return EventLoopWait::until([&] { return m_dialog->message() == message; });
    }
    void close()
    {
        harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
        harness().advance(400);
    }
    // Writes the demo user's list straight to the file the site reads, so it has to run before the
    // gallery is fetched. Names go into the markup unescaped and must not contain quotes,
    // ampersands or angle brackets. The temporary stream closes at the end of its statement, so
    // the file is complete on return.
    void storeOnSite(const Names& names)
    {
        std::string text = "<characters>";
        for (const std::string& name : names) text += "<character name=\"" + name + "\" bodytype=\"0\"/>";
        std::filesystem::create_directories(outbox() + "/../galleries");
        std::ofstream(outbox() + "/../galleries/" + DEMO_ID + ".xml") << text + "</characters>";
    }
    // The marker entry keeps "no list stored" apart from a stored list that is empty, which gives
    // no names at all.
    Names storedOnSite() const
    {
        const std::optional<std::string> text = m_galleries->storedList(DEMO_ID);
        return text ? namesIn(*text) : Names{"(nothing stored)"};
    }
    // Signed in with the gallery fetched, as the login dialog leaves it.
    void signInAndFetch()
    {
        signIn();
        ASSERT_TRUE(EventLoopWait::until(
            [] { return Model::instance().galleryState() == WebGallery::FetchState::Fetched; }));
    }

    std::shared_ptr<SaveScrim> m_dialog;
    ListenerOwner m_listeners;
    StageHarnessEventLog m_log;
    // What the stand-in builder answers to a request.
    enum class Answer { Character, Empty, None } m_answer = Answer::Character;
    Names m_askedNames;
    // The objid of each unlock request, in order and with repeats kept, so the number of unlocks
    // can be checked as well as their ids.
    std::vector<std::string> m_unlocked;
};

class SaveScrimWebTest : public SaveScrimTest {};

}  // namespace

TEST_P(SaveScrimWebTest, ASignedInSaveReachesTheSiteAndTheCloseMarksItSavedUnlocksAndOpensTheGallery)
{
    storeOnSite({"Old"});
    signInAndFetch();
    Model::instance().setSaveNextOperation("edit");
    open();
    save("Ann");
    // Checked before the event loop runs again, so this is the state while the save is under way.
    // The disabled button prevents a second save from starting on top of it.
    EXPECT_EQ(m_dialog->message(), "SAVING...");
    EXPECT_TRUE(m_dialog->button(SaveScrim::SAVE_BUTTON)->disable());
    ASSERT_TRUE(waitFor(SAVED));
    // The new avatar is appended to the list already on the site: {"Old"} becomes {"Old", "Ann"}.
    EXPECT_EQ(storedOnSite(), (Names{"Old", "Ann"}));
    EXPECT_FALSE(m_dialog->nameInput()->visible());
    EXPECT_FALSE(m_dialog->button(SaveScrim::SAVE_BUTTON)->visible());
    // A successful save alone unlocks nothing; the request goes out with the close below.
    EXPECT_TRUE(m_unlocked.empty());
    close();
    EXPECT_TRUE(Model::instance().saveComplete());
    EXPECT_EQ(m_unlocked, (std::vector<std::string>{"1086"}));
    EXPECT_EQ(m_log.entries(), (std::vector<std::string>{"edit@stage"}));
    EXPECT_EQ(Model::instance().saveNextOperation(), std::nullopt);
    // The next opening starts afresh.
    open();
    EXPECT_EQ(m_dialog->message(), INTRO);
    EXPECT_EQ(m_dialog->nameInput()->field()->text(), PLACEHOLDER);
    EXPECT_TRUE(m_dialog->nameInput()->visible());
    EXPECT_TRUE(m_dialog->button(SaveScrim::SAVE_BUTTON)->visible());
}

// The pending gallery does not depend on the save's outcome: after a failure, closing still sends
// edit, but neither marks the save complete nor unlocks anything.
TEST_P(SaveScrimWebTest, WithoutASignInTheSaveFailsKeepsTheNameAndTheGalleryStillOpensOnClose)
{
    Model::instance().setSaveNextOperation("edit");
    open();
    save("Ann");
    ASSERT_TRUE(waitFor(FAILED));
    EXPECT_EQ(m_dialog->nameInput()->text(), "Ann");
    EXPECT_TRUE(m_dialog->nameInput()->visible());
    EXPECT_FALSE(m_dialog->button(SaveScrim::SAVE_BUTTON)->disable());
    close();
    EXPECT_FALSE(Model::instance().saveComplete());
    EXPECT_TRUE(m_unlocked.empty());
    EXPECT_EQ(m_log.entries(), (std::vector<std::string>{"edit@stage"}));
}

// A second save in one visit under another name is another avatar: the first stays, and so do the avatars
// saved before the visit.
TEST_P(SaveScrimWebTest, TwoSavesInOneVisitUnderTwoNamesKeepBoth)
{
    storeOnSite({"Old"});
    signInAndFetch();
    open();
    save("Ann");
    ASSERT_TRUE(waitFor(SAVED));
    close();
    open();
    save("Ann again");
    ASSERT_TRUE(waitFor(SAVED));
    EXPECT_EQ(storedOnSite(), (Names{"Old", "Ann", "Ann again"}));
    close();
    // Each successful save unlocks on its own close, so two saves give the same id twice; repeats
    // are not filtered out here.
    EXPECT_EQ(m_unlocked, (std::vector<std::string>{"1086", "1086"}));
}

TEST_P(SaveScrimWebTest, AFailingSiteKeepsTheNameForAnotherTryAndLosesNoSavedAvatar)
{
    storeOnSite({"Old"});
    signInAndFetch();
    // The route handler is held by the site, which outlives this test body's local variables, so
    // the handler shares ownership of the flag. Changing the flag later switches the same route
    // from a 500 reply to the real save.
    auto failing = std::make_shared<bool>(true);
    site().addRoute(SiteGalleryRoutes::SAVE_PATH, [this, failing](const LocalSiteRequest& request) {
        return *failing ? LocalSiteReply::text("<result><error>broken</error></result>", 500) : m_galleries->save(request);
    });
    open();
    save("Ann");
    ASSERT_TRUE(waitFor(FAILED));
    EXPECT_EQ(m_dialog->nameInput()->text(), "Ann");
    EXPECT_EQ(storedOnSite(), (Names{"Old"}));
    // The list held by the Model must not gain "Ann" either, or the gallery would show an avatar
    // the site never stored. Reading it relies on the earlier fetch.
    EXPECT_EQ(namesIn(SavedList::text(*Model::instance().currentXML())), (Names{"Old"}));
    *failing = false;
    // One click is enough for the retry: the failure left the name in the field and the button
    // enabled.
    harness().click(*m_dialog->button(SaveScrim::SAVE_BUTTON));
    ASSERT_TRUE(waitFor(SAVED));
    EXPECT_EQ(storedOnSite(), (Names{"Old", "Ann"}));
}

INSTANTIATE_TEST_SUITE_P(Web, SaveScrimWebTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

class SaveScrimAppTest : public SaveScrimTest {};

TEST_P(SaveScrimAppTest, ADeviceSaveNeedsNoSignInCountsAPageViewAndUnlocksNothing)
{
    int writes = 0;
    // Counts the calls and reports success at the same time, since the incremented value is above
    // zero from the first call on.
    MobileData::instance().setDeviceSaveFunction([&writes] { return ++writes > 0; });
    open();
    save("Ann");
    ASSERT_TRUE(waitFor(SAVED));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(namesIn(SavedList::text(*MobileData::instance().currentXML())), (Names{"Ann"}));
    // The page view reaches the local site over the event loop, so it may arrive after the saved
    // message does.
    ASSERT_TRUE(EventLoopWait::until([&] { return !m_analytics.pageViews().empty(); }));
    EXPECT_NE(m_analytics.pageViews().back().queryValue("pageName").find("Save to my Gallery"), std::string::npos);
    close();
    EXPECT_TRUE(Model::instance().saveComplete());
    EXPECT_TRUE(m_unlocked.empty());
}

// The storage that will not take the file is named, as trying later would rarely mend it; the gallery keeps
// showing what the device holds.
TEST_P(SaveScrimAppTest, AFailedDeviceWriteSaysTheStorageCannotBeWrittenAndMarksNothing)
{
    MobileData::instance().setDeviceSaveFunction([] { return false; });
    open();
    save("Ann");
    ASSERT_TRUE(waitFor(DEVICE_FAILED));
    EXPECT_EQ(m_dialog->nameInput()->text(), "Ann");
    // With no earlier save the device list is null, and it has to stay null: an avatar whose write
    // failed must not appear in it.
    EXPECT_EQ(MobileData::instance().currentXML(), nullptr);
    close();
    EXPECT_FALSE(Model::instance().saveComplete());
}

INSTANTIATE_TEST_SUITE_P(App, SaveScrimAppTest, ::testing::Values(Model::MOBILE_APP));

// The placeholder is refused before any character is requested, hence the empty list of asked
// names. Three blanks pass untrimmed. In the web runs nobody is signed in, so the check rests on
// the name asked for and not on how the save ends.
TEST_P(SaveScrimTest, ANameThatIsThePlaceholderTurnsRedAndOneOfBlanksIsSaved)
{
    MobileData::instance().setDeviceSaveFunction([] { return true; });
    open();
    save(PLACEHOLDER);
    EXPECT_EQ(m_dialog->nameInput()->field()->textColor(), DialogInput::INVALID_COLOR);
    EXPECT_TRUE(m_askedNames.empty());
    harness().click(*m_dialog->nameInput()->field());
    harness().typeText("   ");
    harness().click(*m_dialog->button(SaveScrim::SAVE_BUTTON));
    EXPECT_EQ(m_askedNames, (Names{"   "}));
}

// A control character in a saved name would make the whole saved list unreadable.
TEST_P(SaveScrimTest, ControlCharactersNeverReachTheSavedName)
{
    open();
    harness().click(*m_dialog->nameInput()->field());
    // Set directly, since keystrokes would not deliver these bytes. \x01, the line break, \x7F and
    // the two-byte UTF-8 form of U+0085 all drop out, leaving "An" + "n" + "ie" + "!", which is
    // "Annie!".
    m_dialog->nameInput()->field()->setText(std::string("An\x01n\r\nie\x7F\xC2\x85!"));
    harness().click(*m_dialog->button(SaveScrim::SAVE_BUTTON));
    EXPECT_EQ(m_askedNames, (Names{"Annie!"}));
}

TEST_P(SaveScrimTest, NoCharacterInTheAnswerIsAFailureThatKeepsTheName)
{
    m_answer = Answer::Empty;
    open();
    save("Ann");
    // No wait is needed: the empty answer arrives during the click, so the failure is already
    // showing when save returns.
    EXPECT_EQ(m_dialog->message(), FAILED);
    EXPECT_FALSE(m_dialog->button(SaveScrim::SAVE_BUTTON)->disable());
    EXPECT_EQ(m_dialog->nameInput()->text(), "Ann");
}

// The builder stops answering once it has left (a start over); the save then ends instead of waiting for ever.
TEST_P(SaveScrimTest, NoAnswerFromTheBuilderEndsTheSaveAtOnceAndALateAnswerIsNotTheDialogs)
{
    m_answer = Answer::None;
    open();
    // The request's dispatch returns without an answer having come, and the dialog takes that as
    // the end of the save, so the failure shows at once.
    save("Ann");
    EXPECT_EQ(m_dialog->message(), FAILED);
    EXPECT_FALSE(m_dialog->button(SaveScrim::SAVE_BUTTON)->disable());
    EXPECT_EQ(m_dialog->nameInput()->text(), "Ann");
    SaveShareEvent late(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE);
    stage().dispatchEvent(late);
    close();
    EXPECT_EQ(m_dialog->message(), INTRO);
    m_answer = Answer::Character;
    open();
    // The same event again, now at a freshly opened dialog with no request of its own. The intro
    // has to stay, showing that the answer was ignored.
    stage().dispatchEvent(late);
    EXPECT_EQ(m_dialog->message(), INTRO) << "an answer nobody asked for";
    EXPECT_FALSE(Model::instance().saveComplete());
}

// Unlike a close, which sends edit before the pending operation is cleared, a start over clears it
// without sending anything.
TEST_P(SaveScrimTest, AStartOverClosesTheDialogAndDropsTheGalleryAskedForBeforeTheSave)
{
    Model::instance().setSaveNextOperation("edit");
    open();
    CharacterEvent startOver(CharacterEvent::START_OVER);
    stage().dispatchEvent(startOver);
    harness().advance(400);
    EXPECT_FALSE(m_dialog->visible());
    EXPECT_TRUE(m_log.entries().empty()) << "no gallery over the start screen";
    EXPECT_EQ(Model::instance().saveNextOperation(), std::nullopt);
    EXPECT_FALSE(Model::instance().saveComplete());
}

TEST_P(SaveScrimTest, ReturnInTheNameSavesAndTabKeepsToTheOneField)
{
    open();
    // Nothing was clicked, so the first Tab has to bring the focus into the name field. The later
    // Tab and Shift+Tab then have nowhere else to go and must leave it there.
    harness().pressKey(KeyboardEvent::TAB);
    EXPECT_EQ(stage().focus(), m_dialog->nameInput()->field().get());
    harness().typeText("Ann");
    harness().pressKey(KeyboardEvent::TAB);
    harness().pressShifted(KeyboardEvent::TAB);
    EXPECT_EQ(stage().focus(), m_dialog->nameInput()->field().get());
    harness().pressKey(KeyboardEvent::ENTER);
    EXPECT_EQ(m_askedNames, (Names{"Ann"}));
}

// Success is what happened, not which text shows: equal texts in the configuration change nothing.
TEST_P(SaveScrimTest, ACloseWithoutASaveIsNeverTakenForASuccess)
{
    std::string text = shippedConfigText();
    // Makes the success text equal to the intro, so a dialog judging success by its visible text
    // would take this close for a saved avatar. If SAVED were not in the configuration, find would
    // give npos and replace would throw.
    text.replace(text.find(SAVED), SAVED.size(), INTRO);
    useConfiguration(text);
    // The fixture's dialog was built under the earlier configuration, so it is replaced by one
    // created after the change.
    stage().removeChild(m_dialog.get());
    m_dialog = addToStage(std::make_shared<SaveScrim>());
    open();
    close();
    EXPECT_FALSE(Model::instance().saveComplete());
    EXPECT_TRUE(m_unlocked.empty());
}

TEST_P(SaveScrimTest, ThePanelHasTheRowsOfItsEnvironmentAndShrinksWithoutTheInput)
{
    open();
    const bool flagShip = GetParam() == Model::FLAG_SHIP;
    // Spacing unit m and outer padding top: 20 and 20 on the flagship, 6 and 18 elsewhere.
    const double m = flagShip ? 20 : 6;
    const double top = flagShip ? m : 3 * m;
    const double message = m_dialog->messageText()->height();
    const double buttons = m_dialog->button(SaveScrim::SAVE_BUTTON)->height();
    const double input = m_dialog->nameInput()->inputHeight();
    const Rectangle panel = m_dialog->panel()->getBounds(m_dialog.get());
    // The input row and its gaps. Elsewhere than on the flagship this is 48 + 30 = 78, so with
    // three paddings of 18 the panel is 132 taller than message and buttons together; on the
    // flagship it is the input height plus 80.
    const double rows = flagShip ? input + m : input + 5 * m;
    EXPECT_NEAR(panel.height, top + message + top + rows + buttons + top, 0.5);
    EXPECT_NEAR(m_dialog->messageBitmap()->y(), panel.y + top, 0.01);
    if (!flagShip) {
        EXPECT_EQ(panel.width, 480 - 12);
        EXPECT_EQ(input, 48);
        const Rectangle field = m_dialog->nameInput()->background()->getBounds(m_dialog.get());
        // The field's right edge stays 2m, that is 12, inside the panel's.
        EXPECT_NEAR(field.x + field.width, panel.x + panel.width - 12, 0.01);
    }
    // The phone needs a write that succeeds and the web needs a sign-in. Providing both lets the
    // same steps reach SAVED in every environment.
    MobileData::instance().setDeviceSaveFunction([] { return true; });
    signIn();
    save("Ann");
    ASSERT_TRUE(waitFor(SAVED));
    const Rectangle shrunk = m_dialog->panel()->getBounds(m_dialog.get());
    const double without = flagShip ? 0 : 2 * m;
    // The message height is read again because the saved text may wrap differently from the intro.
    // Without the input the flagship adds 60 to message and buttons, the others 54 + 12 = 66.
    EXPECT_NEAR(shrunk.height, top + m_dialog->messageText()->height() + top + without + buttons + top, 0.5);
    const auto closeButton = m_dialog->button(DialogFrame::CLOSE_BUTTON);
    // With the save button hidden, the close button is alone in its row and has to move to the
    // middle of the stage.
    EXPECT_NEAR(closeButton->x() + closeButton->width() / 2, stage().stageWidth() / 2, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Environments, SaveScrimTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace qm
