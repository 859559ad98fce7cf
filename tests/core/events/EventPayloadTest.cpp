/*
 * Checks who owns the data that events carry. XML is copied into the event, so it stays valid
 * after the source document is changed or destroyed, while pictures and byte buffers are shared by
 * pointer. Most tests let the source go out of scope first and read the payload afterwards.
 */
#include "core/events/EditCharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace qm {
namespace {

// The name holds an escaped ampersand: reading the attribute gives Pip & Co, while serialising
// must write the escape again.
const char* const CHARACTER =
    R"(<characters><character name="Pip &amp; Co" bodyType="1"><item id="12" color="ff0000"/></character></characters>)";

// Raw format adds no indentation or line breaks, so two nodes with the same content give the same
// string.
std::string serialised(const pugi::xml_node& node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

TEST(EventPayload, EditCharacterXmlOutlivesItsSourceDocument)
{
    auto source = std::make_unique<pugi::xml_document>();
    ASSERT_TRUE(source->load_string(CHARACTER));
    const std::string expected = serialised(source->child("characters").child("character"));

    EditCharacterEvent event(EditCharacterEvent::BEGIN_EDITING, 1,
                             SharedXml::copyOf(source->child("characters").child("character")), 7);
    // The change would show in the event if it still shared nodes with the source, and the reset
    // then destroys those nodes altogether.
    source->child("characters").child("character").attribute("name").set_value("changed");
    source.reset();

    ASSERT_FALSE(event.data().isNone());
    EXPECT_EQ(std::string(event.data().element().name()), "character");
    EXPECT_EQ(serialised(event.data().element()), expected);
    EXPECT_EQ(event.category(), 7);
}

TEST(EventPayload, AKeptCopyOfTheEventStillHoldsTheXml)
{
    // Declared outside the block so that it outlives both the source document and the event it is
    // copied from.
    std::optional<EditCharacterEvent> kept;
    {
        pugi::xml_document source;
        ASSERT_TRUE(source.load_string(CHARACTER));
        const EditCharacterEvent sent(EditCharacterEvent::BEGIN_EDITING, 0,
                                      SharedXml::copyOf(source.child("characters").child("character")));
        kept = sent;
    }
    EXPECT_EQ(std::string(kept->data().element().attribute("name").value()), "Pip & Co");
}

TEST(EventPayload, SaveReplyXmlIsAnOwnedCopy)
{
    SaveShareData data;
    {
        pugi::xml_document avatar;
        ASSERT_TRUE(avatar.load_string(CHARACTER));
        data.xmlData = SharedXml::copyOf(avatar.child("characters").child("character"));
    }
    // The avatar document is already gone here, and moving the data into the event must keep the
    // copied XML.
    const SaveShareEvent reply(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, std::move(data));
    EXPECT_EQ(std::string(reply.data().xmlData.element().child("item").attribute("color").value()), "ff0000");
}

TEST(EventPayload, CopyingNothingGivesNone)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<character>text</character>"));
    // Only an element can be copied. A null node and a text node give none, while a document gives
    // its root element.
    EXPECT_TRUE(SharedXml::copyOf(pugi::xml_node()).isNone());
    EXPECT_TRUE(SharedXml::copyOf(document.first_child().first_child()).isNone());  // the text node
    EXPECT_FALSE(SharedXml::copyOf(document).isNone());
    EXPECT_EQ(std::string(SharedXml::copyOf(document).element().name()), "character");
    EXPECT_FALSE(SharedXml().element());
}

TEST(EventPayload, PicturesAndBytesAreSharedNotCopied)
{
    auto picture = std::make_shared<BitmapData>(4, 4);
    auto png = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'});
    const SaveShareEvent snapshot(SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE, {.bmpData = picture});
    const SaveShareEvent wallpaper(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE, {.imgData = png, .dim = "990x600"});

    // Pointer comparison: equal pixels in a copied picture would not pass.
    EXPECT_EQ(snapshot.data().bmpData, picture);
    EXPECT_EQ(wallpaper.data().imgData, png);
    EXPECT_EQ(wallpaper.data().dim, "990x600");
    // Fields not named in the initialiser stay empty, so a listener can tell what a sender left
    // out.
    EXPECT_FALSE(wallpaper.data().bmpData);
    EXPECT_FALSE(wallpaper.data().status.has_value());
}

}  // namespace
}  // namespace qm
