/*
 * Drives the e-mail dialog against a local site and checks the request, the stored mail and what
 * the dialog shows afterwards. Tests mostly follow one path: open() asks for the dialog and hands
 * it a picture, send() fills both fields and clicks, waitFor() runs the event loop until a message
 * appears, and close() brings out the closing events that m_sent records. Configuration changes
 * come before open(), because they build a new dialog. Where the exact request matters, a fake
 * transport records it. The helpers at the top take a stored mail apart, and the last tests check
 * escaping and message text without a stage.
 */
#include "dialogs/DialogSiteFixture.h"
#include "dialogs/EmailRequest.h"
#include "dialogs/EmailScrim.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Md5.h"
#include "platform/net/FakeTransport.h"
#include "platform/net/PictureDecoder.h"

#include <gtest/gtest.h>

#include <map>

namespace qm {

namespace {

const std::string INTRO = "SEND YOUR AVATAR TO A FRIEND";
const std::string SENT = "YOUR AVATAR IS ON ITS WAY!";
// Expected when the site answered but the mail was not accepted, and also when the dialog itself
// declines to send for want of a usable check word. UNREACHABLE below is for the case where no
// answer came at all.
const std::string FAILED = "SORRY, THE E-MAIL COULD NOT BE SENT. PLEASE CHECK THE ADDRESS AND TRY AGAIN.";
const std::string UNREACHABLE =
    "SORRY, THE QUILLMOOR SITE CANNOT BE REACHED, SO THE E-MAIL WAS NOT SENT. PLEASE TRY AGAIN LATER.";
// The plus sign is there on purpose: a query parser may read it as a space, so the tests can see
// that the address reaches the site and the To header intact.
const std::string RECIPIENT = "friend+tag@example.com";
constexpr std::uint32_t PICTURE_COLOUR = 0xFF336699;

// Collects six bits per character and gives out a byte as soon as eight are waiting. Characters
// outside the alphabet, such as line breaks and the padding sign, are skipped, so a wrapped mail
// body can be passed as it is. For "QUI=" the values 16, 20 and 8 give the bytes 65 and 66, which
// is "AB"; the two bits left over are dropped.
std::vector<std::uint8_t> base64Decoded(const std::string& text)
{
    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const std::size_t value = ALPHABET.find(c);
        if (value == std::string::npos) continue;
        // Old bits may run off the top of the 32-bit value without harm: at most six are still
        // waiting here, so twelve are in use after the shift.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    return out;
}

// One part of a MIME message, read by the rules of RFC 2045/2046: headers up to the blank line, then the body.
struct MimePart {
    std::map<std::string, std::string> headers;
    std::string body;
};

// Without a blank line the whole text is read as headers and the body is empty. Names are kept as
// written, so lookups depend on their case, and of two headers with one name the later wins.
MimePart splitPart(const std::string& text)
{
    MimePart part;
    const std::size_t blank = text.find("\r\n\r\n");
    std::istringstream head(text.substr(0, blank));
    for (std::string line; std::getline(head, line);) {
        // getline stops at the line feed, so the carriage return of the CRLF pair is still on the
        // line and would end up in the header's value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(':');
        // The value starts two characters after the colon, which relies on the form "Name: value".
        // In "To: <a>" the colon is at 2 and the value is read from 4.
        if (colon != std::string::npos) part.headers[line.substr(0, colon)] = line.substr(colon + 2);
    }
    part.body = blank == std::string::npos ? std::string() : text.substr(blank + 4);
    return part;
}

// The parts of a multipart message, by the boundary its Content-Type names.
std::vector<MimePart> mimeParts(const MimePart& message)
{
    // at() throws when the header is absent, so a message without a Content-Type ends the test
    // here and does not pass as one with no parts.
    const std::string type = message.headers.at("Content-Type");
    const std::size_t at = type.find("boundary=\"");
    // The opening text boundary=" is ten characters long, so the name begins at + 10 and runs to
    // the next quote. For boundary="abc" the closing quote is at + 13, which gives a length of 3.
    const std::string boundary = type.substr(at + 10, type.find('"', at + 10) - at - 10);
    std::vector<MimePart> parts;
    const std::string delimiter = "--" + boundary;
    std::size_t begin = message.body.find(delimiter);
    // The delimiter followed by two more dashes is the closing one, so the loop ends there and
    // whatever follows it is not taken for a part.
    while (begin != std::string::npos && message.body.compare(begin + delimiter.size(), 2, "--") != 0) {
        const std::size_t start = begin + delimiter.size() + 2;
        // The line break before a delimiter belongs to the delimiter, not to the part. Searching
        // for both together keeps it out of the body; the + 2 below then steps over it to the
        // dashes. If no further delimiter is found, the rest of the body becomes the last part.
        const std::size_t end = message.body.find("\r\n" + delimiter, start);
        parts.push_back(splitPart(message.body.substr(start, end - start)));
        begin = end == std::string::npos ? end : end + 2;
    }
    return parts;
}

// Runs the dialog once per environment, with the test itself in the role of the compositor that
// delivers the picture.
class EmailScrimTest : public DialogSiteFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The base class has already started the site and set the configuration when this body runs,
    // which build() depends on.
    EmailScrimTest() : DialogSiteFixture(GetParam())
    {
        m_picture->fillRect({0, 0, 2, 2}, PICTURE_COLOUR);
        build();
        // Requests for a picture are counted and left unanswered, so a test decides with answer()
        // when, or whether, the picture comes.
        stage().addEventListener(SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST, m_listeners, "compositor",
                                 [this](Event&) { ++m_pictureRequests; });
        // Keeps the closing events in the order they are sent, each as its type and, if it has
        // one, the item id after a space, as in "unlockItem 1241". The cast holds because both
        // types are sent as SaveShareEvent.
        for (const std::string& type : {SaveShareEvent::HIDE_BG_SCRIM, SaveShareEvent::ADD_UNLOCKED_ITEM}) {
            stage().addEventListener(type, m_listeners, "log", [this](Event& event) {
                const auto& data = static_cast<SaveShareEvent&>(event).data();
                m_sent.push_back(event.type() + (data.objid ? " " + *data.objid : ""));
            });
        }
    }

    // A dialog reads its configuration when it is built.
    void build()
    {
        // The earlier dialog leaves the stage first, so that later clicks and events are meant for
        // the new one alone.
        if (m_dialog) stage().removeChild(m_dialog.get());
        m_dialog = addToStage(std::make_shared<EmailScrim>());
    }
    // Starts from the shipped text each time, so a second call does not build on the first. The
    // text to replace must occur in it, since replace() throws on a position that was not found,
    // and only its first occurrence changes. It must name the shipped address, because
    // useConfiguration() moves the addresses afterwards.
    void reconfigure(const std::string& from, const std::string& to)
    {
        std::string text = shippedConfigText();
        text.replace(text.find(from), from.size(), to);
        useConfiguration(text);
        build();
    }
    // Read from the shipped file, so the tests that swap the word need not repeat it.
    static std::string shippedWord() { return SiteMailRoutes::settingsIn(shippedConfigFile()).checkWord; }

    void ask()
    {
        SaveShareEvent request(SaveShareEvent::EMAIL_REQUEST);
        stage().dispatchEvent(request);
    }
    // Also serves as a stray picture when no ask() came before it.
    void answer()
    {
        SaveShareEvent picture(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, {.bmpData = m_picture});
        stage().dispatchEvent(picture);
        harness().advance(400);
    }
    void open()
    {
        ask();
        answer();
    }
    // Returns right after the click without waiting for a reply, so tests follow it with waitFor()
    // unless the result is there at once.
    void send(const std::string& to, const std::string& from)
    {
        type(m_dialog->toInput(), to);
        type(m_dialog->fromInput(), from);
        harness().click(*m_dialog->button(EmailScrim::SEND_BUTTON));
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
    // Must be called before send(). The body and status are captured by value, because the handler
    // runs later from the event loop, when the arguments are gone.
    void replyWith(const std::string& body, int status = 200)
    {
        site().addRoute(SiteMailRoutes::PATH, [body, status](const LocalSiteRequest&) {
            return LocalSiteReply::text(body, status);
        });
    }
    // Expects the mail to have been sent to RECIPIENT from "Ann". The enabled button and the kept
    // fields let the user try again at once. Closing afterwards must bring no unlock event, which
    // is why the whole list is compared. A failed ASSERT leaves this helper only; the calling test
    // goes on.
    void expectFailureWithFieldsKept(const std::string& message = FAILED)
    {
        ASSERT_TRUE(waitFor(message));
        EXPECT_EQ(m_dialog->toInput()->text(), RECIPIENT);
        EXPECT_EQ(m_dialog->fromInput()->text(), "Ann");
        EXPECT_TRUE(m_dialog->toInput()->visible());
        EXPECT_FALSE(m_dialog->button(EmailScrim::SEND_BUTTON)->disable());
        close();
        EXPECT_EQ(m_sent, (std::vector<std::string>{"hideBgScrim"}));
    }

    std::shared_ptr<BitmapData> m_picture = std::make_shared<BitmapData>(2, 2, true, 0);
    std::shared_ptr<EmailScrim> m_dialog;
    ListenerOwner m_listeners;
    int m_pictureRequests = 0;
    std::vector<std::string> m_sent;
};

// A suite of its own, so that its test can run for the two web environments without the app, where
// a success unlocks nothing.
class EmailScrimWebTest : public EmailScrimTest {};

}  // namespace

TEST_P(EmailScrimTest, TheRequestIsTheQueryWithItsDigestAndTheMultipartBodyByteForByte)
{
    // A fixed word makes the digest below a constant. The digest is taken over the raw values,
    // with the space in "Ann Lee", while the query carries that space as %20.
    reconfigure("<checkWord>" + shippedWord() + "</checkWord>", "<checkWord>testing</checkWord>");
    const auto transport = FakeTransport::install();
    open();
    send(RECIPIENT, "Ann Lee");
    ASSERT_EQ(transport->requestCount(), 1u);
    const UrlRequest& request = transport->last().request();
    // MD5 of "friend+tag@example.comtestingAnn Lee".
    EXPECT_EQ(request.url, site().url("/email") + "?to=friend+tag@example.com&from=Ann%20Lee"
                                                  "&check=5b803e72f10783ab98139dc84532387e");
    EXPECT_EQ(request.method, UrlRequest::Method::Post);
    EXPECT_EQ(request.effectiveContentType(), "multipart/form-data; boundary=-----");
    const std::map<std::string, std::string> device = {{Model::FLAG_SHIP, "the Quillmoor website"},
                                                       {Model::MOBILE_SITE, "the Quillmoor mobile site"},
                                                       {Model::MOBILE_APP, "the Quillmoor app"}};
    const std::vector<std::uint8_t> png = m_picture->encodePng();
    // The boundary is five dashes. Each part opens with two more in front, which makes seven, and
    // the end has two in front and two behind, which makes nine. The picture's bytes go in as they
    // are, so the string must be built from a range and not from a C string, which would stop at
    // the first zero byte.
    const std::string expected = "-------\r\nContent-Disposition: form-data; name=\"message\"\r\n\r\n"
                                 "Hi! Ann Lee made an avatar of the Quillmoor cartoon on " + device.at(GetParam()) +
                                 " and wants you to see it.<br><br>*AVATAR IMAGE*<br><br>Make your own at " +
                                 site().url("/") + "\r\n"
                                 "-------\r\nContent-Disposition: form-data; filename=\"avatar.png\"\r\n"
                                 "Content-type: image/jpg\r\n\r\n" + std::string(png.begin(), png.end()) +
                                 "\r\n---------";
    EXPECT_EQ(transport->last().bodyText(), expected);
    // The recording transport has given no reply, so the dialog is still waiting: a second click
    // cannot send the mail twice, but the user can leave.
    EXPECT_EQ(m_dialog->message(), "SENDING...");
    EXPECT_TRUE(m_dialog->button(EmailScrim::SEND_BUTTON)->disable());
    EXPECT_FALSE(m_dialog->button(DialogFrame::CLOSE_BUTTON)->disable());
}

TEST_P(EmailScrimTest, AnAcceptedMailLandsInTheOutboxAsAMimeMessageWithThePicture)
{
    open();
    send(RECIPIENT, "Ann <Lee>");
    ASSERT_TRUE(waitFor(SENT));
    EXPECT_FALSE(m_dialog->toInput()->visible());
    EXPECT_FALSE(m_dialog->fromInput()->visible());
    EXPECT_FALSE(m_dialog->button(EmailScrim::SEND_BUTTON)->visible());
    ASSERT_EQ(m_mail->outbox().size(), 1u);
    // Binary mode keeps the CRLF pairs on every platform; splitPart() finds the end of the headers
    // by them.
    std::ifstream file(m_mail->outbox().front(), std::ios::binary);
    const MimePart message = splitPart(std::string(std::istreambuf_iterator<char>(file), {}));
    EXPECT_EQ(message.headers.at("To"), "<" + RECIPIENT + ">");
    EXPECT_EQ(message.headers.at("MIME-Version"), "1.0");
    const std::vector<MimePart> parts = mimeParts(message);
    // An ASSERT, because the lines below index both parts.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].headers.at("Content-Type"), "text/html; charset=utf-8");
    const std::vector<std::uint8_t> html = base64Decoded(parts[0].body);
    const std::string text(html.begin(), html.end());
    EXPECT_NE(text.find("Hi! Ann &lt;Lee&gt; made an avatar"), std::string::npos);
    // The picture shows where the message's marker stood.
    EXPECT_EQ(text.find("*AVATAR IMAGE*"), std::string::npos);
    EXPECT_NE(text.find("<img src=\"cid:avatar@quillmoor.invalid\""), std::string::npos);
    // Shown in its place, once: the picture goes with the text and is not also offered as an attachment.
    EXPECT_EQ(message.headers.at("Content-Type").rfind("multipart/related;", 0), 0u) << message.headers.at("Content-Type");
    EXPECT_EQ(parts[1].headers.at("Content-Disposition"), "inline; filename=\"avatar.png\"");
    EXPECT_EQ(parts[1].headers.at("Content-ID"), "<avatar@quillmoor.invalid>");
    const auto picture = PictureDecoder::decode(base64Decoded(parts[1].body), 64);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<BitmapData>>(picture));
    const auto& pixels = std::get<std::shared_ptr<BitmapData>>(picture);
    EXPECT_EQ(pixels->width(), 2);
    // PNG loses nothing, so the far corner of the two by two picture must have the very colour it
    // was filled with.
    EXPECT_EQ(pixels->getPixel32(1, 1), PICTURE_COLOUR);
}

TEST_P(EmailScrimTest, ASuccessFalseReplyFailsAndKeepsTheFields)
{
    // The status is 200 here, so the failure has to come from reading the reply's body.
    replyWith("<result success=\"false\"/>");
    open();
    send(RECIPIENT, "Ann");
    expectFailureWithFieldsKept();
}

TEST_P(EmailScrimTest, AReplyWithoutResultFailsAndKeepsTheFields)
{
    replyWith("<response><sent/></response>");
    open();
    send(RECIPIENT, "Ann");
    expectFailureWithFieldsKept();
}

TEST_P(EmailScrimTest, AnHttpErrorFailsEvenWithASuccessInItsBody)
{
    replyWith("<result success=\"true\"/>", 500);
    open();
    send(RECIPIENT, "Ann");
    expectFailureWithFieldsKept();
}

TEST_P(EmailScrimTest, ASiteThatCannotBeReachedSaysSoNotThatTheAddressIsWrong)
{
    std::string address;
    {
        // Starting a site and letting it go out of scope yields an address that was just free and
        // where nothing listens any more. It differs from the shipped address, so
        // useConfiguration() leaves it alone.
        LocalSite gone;
        ASSERT_TRUE(gone.start());
        address = gone.url(SiteMailRoutes::PATH);
    }
    reconfigure(SHIPPED_SITE + SiteMailRoutes::PATH, address);
    open();
    send(RECIPIENT, "Ann");
    expectFailureWithFieldsKept(UNREACHABLE);
}

TEST_P(EmailScrimTest, AnAddressTheSiteRefusesStillAsksToCheckIt)
{
    open();
    // The site does answer this one, so the message is the one about the address and not
    // UNREACHABLE.
    send("not an address", "Ann");
    ASSERT_TRUE(waitFor(FAILED));
    EXPECT_EQ(m_dialog->toInput()->text(), "not an address");
}

TEST_P(EmailScrimTest, AWrongCheckWordIsRefusedByTheServiceAndNothingIsWritten)
{
    // This word is well formed, so the request goes out. The service still has the word of the
    // shipped file, which makes the two digests differ.
    reconfigure("<checkWord>" + shippedWord() + "</checkWord>", "<checkWord>wrongwd</checkWord>");
    open();
    send(RECIPIENT, "Ann");
    expectFailureWithFieldsKept();
    EXPECT_TRUE(m_mail->outbox().empty());
    // Not even the folder may appear. The fixture clears the test's folder at the start, so
    // nothing here can be left from an earlier run.
    EXPECT_FALSE(std::filesystem::exists(outbox()));
}

TEST_P(EmailScrimTest, WithoutAWellFormedCheckWordNothingIsSent)
{
    reconfigure("<checkWord>" + shippedWord() + "</checkWord>", "<checkWord>Short</checkWord>");
    const auto transport = FakeTransport::install();
    open();
    send(RECIPIENT, "Ann");
    // No wait is needed: the refusal happens within the click, before any request is made.
    EXPECT_EQ(transport->requestCount(), 0u);
    EXPECT_EQ(m_dialog->message(), FAILED);
    EXPECT_FALSE(m_dialog->button(EmailScrim::SEND_BUTTON)->disable());
}

TEST_P(EmailScrimTest, UntouchedFieldsTurnRedAndNothingIsSent)
{
    open();
    harness().click(*m_dialog->button(EmailScrim::SEND_BUTTON));
    // Gives a request sent by mistake the time to reach the site before its list is checked for
    // being empty.
    EventLoopWait::frames(5);
    EXPECT_EQ(m_dialog->toInput()->field()->textColor(), DialogInput::INVALID_COLOR);
    EXPECT_EQ(m_dialog->fromInput()->field()->textColor(), DialogInput::INVALID_COLOR);
    EXPECT_TRUE(site().requests().empty());
}

// An opening that nobody answered must not leave a listener that opens the dialog on some later picture.
TEST_P(EmailScrimTest, OpensOnceThePictureComesAndAStrayPictureLaterOpensNothing)
{
    // Two requests without an answer each ask for a picture, and the dialog stays hidden. One
    // picture then opens it, and after closing another one must find nobody waiting.
    ask();
    ask();
    harness().advance(400);
    EXPECT_FALSE(m_dialog->visible());
    EXPECT_EQ(m_pictureRequests, 2);
    answer();
    EXPECT_TRUE(m_dialog->visible());
    EXPECT_EQ(m_dialog->picture(), m_picture);
    close();
    answer();
    EXPECT_FALSE(m_dialog->visible());
}

TEST_P(EmailScrimTest, OpeningAgainShowsTheIntroAndEmptyFieldsWhateverTheLastResult)
{
    open();
    send(RECIPIENT, "Ann");
    ASSERT_TRUE(waitFor(SENT));
    close();
    open();
    EXPECT_EQ(m_dialog->message(), INTRO);
    // Reads the inner field, which shows the sample address as a prompt while the user has typed
    // nothing.
    EXPECT_EQ(m_dialog->toInput()->field()->text(), "name@example.com");
    EXPECT_TRUE(m_dialog->toInput()->visible());
    EXPECT_TRUE(m_dialog->button(EmailScrim::SEND_BUTTON)->visible());
}

TEST_P(EmailScrimTest, ThePanelHasTheRowsOfItsEnvironment)
{
    open();
    const bool flagShip = GetParam() == Model::FLAG_SHIP;
    // The margin that all distances are multiples of. On the flagship the panel has four margins
    // and a one-pixel gap between the rows, 81 in all besides its contents; elsewhere it has
    // seventeen margins of 6, which is 102.
    const double m = flagShip ? 20 : 6;
    const Rectangle panel = m_dialog->panel()->getBounds(m_dialog.get());
    const double message = m_dialog->messageText()->height();
    const double buttons = m_dialog->button(EmailScrim::SEND_BUTTON)->height();
    const double row = m_dialog->toInput()->inputHeight();
    const double expected = flagShip ? m + message + m + row + 1 + row + m + buttons + m
                                     : 3 * m + message + 3 * m + row + 3 * m + row + 5 * m + buttons + 3 * m;
    EXPECT_NEAR(panel.height, expected, 0.5);
    const Rectangle to = m_dialog->toInput()->background()->getBounds(m_dialog.get());
    // The field ends short of the panel's right edge by 60 on the flagship and by 12 elsewhere.
    EXPECT_NEAR(to.x + to.width, panel.x + panel.width - (flagShip ? 3 * m : 2 * m), 0.01);
    EXPECT_NEAR(to.y, m_dialog->messageBitmap()->y() + message + (flagShip ? m : 3 * m), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Environments, EmailScrimTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

TEST_P(EmailScrimWebTest, ClosingAfterASuccessUnlocksTheEmailItem)
{
    open();
    send(RECIPIENT, "Ann");
    ASSERT_TRUE(waitFor(SENT));
    close();
    // The order counts: the background is released first and the unlock follows.
    EXPECT_EQ(m_sent, (std::vector<std::string>{"hideBgScrim", "unlockItem 1241"}));
}

INSTANTIATE_TEST_SUITE_P(Web, EmailScrimWebTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

class EmailScrimAppTest : public EmailScrimTest {};

TEST_P(EmailScrimAppTest, OnTheDeviceASuccessIsAPageViewAndUnlocksNothing)
{
    open();
    send(RECIPIENT, "Ann");
    ASSERT_TRUE(waitFor(SENT));
    // The page view travels as a request of its own and may arrive after the success message, so
    // it is waited for separately.
    ASSERT_TRUE(EventLoopWait::until([&] { return !m_analytics.pageViews().empty(); }));
    EXPECT_NE(m_analytics.pageViews().back().queryValue("pageName").find("Email to a friend"), std::string::npos);
    close();
    EXPECT_EQ(m_sent, (std::vector<std::string>{"hideBgScrim"}));
}

INSTANTIATE_TEST_SUITE_P(App, EmailScrimAppTest, ::testing::Values(Model::MOBILE_APP));

TEST(EmailRequestTest, EscapingKeepsTheSevenMarksAndWritesEveryOtherByteInHex)
{
    EXPECT_EQ(EmailRequest::escape("a b@x.y"), "a%20b@x.y");
    EXPECT_EQ(EmailRequest::escape("*_+-./AZaz09"), "*_+-./AZaz09");
    // Left as they are, these marks would split or cut the query. The last line shows that text is
    // escaped byte by byte: one accented letter in UTF-8 becomes two codes.
    EXPECT_EQ(EmailRequest::escape("&=?#%"), "%26%3D%3F%23%25");
    EXPECT_EQ(EmailRequest::escape("\xC3\xA9"), "%C3%A9");
}

// The sender's text goes into an HTML mail to someone else: it stays text, and a tag in it stays as typed.
TEST(EmailRequestTest, TheSenderIsEscapedAndTheTagsAreReplacedInOnePass)
{
    auto config = std::make_shared<pugi::xml_document>();
    config->load_string("<data><emailScrim><copy>From *FROMNAME* on *MY DEVICE*.</copy>"
                        "<device><flagShip>the web</flagShip></device><imageReplaceTag>[IMG]</imageReplaceTag>"
                        "<linkCopy>bye</linkCopy></emailScrim></data>");
    const EmailRequest request(ConfigReader(config, Model::FLAG_SHIP).section("emailScrim"));
    // The sender's name contains a tag itself. It stays as typed because inserted text is not
    // searched again, while the same tag in the configured copy becomes "the web".
    EXPECT_EQ(request.messageText("<b>Ann</b> & *MY DEVICE* 'x' \"y\""),
              "From &lt;b&gt;Ann&lt;/b&gt; &amp; *MY DEVICE* &#39;x&#39; &quot;y&quot; on the web."
              "<br><br>[IMG]<br><br>bye");
}

}  // namespace qm
