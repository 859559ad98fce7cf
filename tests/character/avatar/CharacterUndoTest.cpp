/*
 * Drives an avatar through wears, removals and undos, and compares three things: the set of object
 * ids it shows, its undo queue, and the notices collected in m_bus. SetUp starts from the default
 * body with its queue entry in place but its notice cleared. An undo may find the newest entry to
 * be the state already shown and then steps to the one before it, so queue size and number of
 * visible steps can differ.
 */
#include "AvatarFixture.h"

#include "character/CharacterXml.h"
#include "core/events/CarouselEvent.h"

namespace qm {
namespace {

// Undo on an avatar wearing catalogue items: the states come back whole and the picker is sent to the page of
// the change undone.
class CharacterUndo : public AvatarFixture {
protected:
    void SetUp() override
    {
        AvatarFixture::SetUp();
        if (IsSkipped()) return;
        m_avatar->setDefaultBody();
        m_default = objectsOf(m_avatar->characterData());
        // Setting the default body sends a notice of its own, which would otherwise show up in
        // every comparison of the entries.
        m_bus->entries.clear();
    }

    // Leaves out the last argument, so the wear is recorded for undo; passing false there, as the
    // random character test does, keeps it out of the queue.
    void wear(const std::string& category, int index) { m_avatar->addCharacterItem(category, category, index, true); }
    void takeOff(const std::string& category, int index)
    {
        m_avatar->removeCharacterItem(category, category, index, true);
    }
    // Builds the expected ids from the default body. It suits only items that are added beside the
    // body's objects, not ones that take the place of one.
    std::set<int> with(std::initializer_list<int> extra) const
    {
        std::set<int> ids = m_default;
        ids.insert(extra);
        return ids;
    }
    std::set<int> shown() const { return objectsOf(m_avatar->characterData()); }

    std::set<int> m_default;
};

TEST_F(CharacterUndo, TheDefaultBodyIsTheOneStateAndUndoShowsItOnceThenReportsNothingLeft)
{
    // SetUp has already set this body once, yet the queue below holds one entry: setting it again
    // starts the queue over instead of adding to it.
    m_avatar->setDefaultBody();
    EXPECT_EQ(m_bus->entries, (std::vector<std::string>{"undoAvailable"}));
    ASSERT_EQ(m_avatar->undoQueue().size(), 1u);
    EXPECT_EQ(m_avatar->undoQueue().front(), m_avatar->characterData()) << "the queued state is the current one";
    EXPECT_EQ(undoCategoryOf(m_avatar->characterData()), "bodies");
    EXPECT_EQ(m_default.size(), 4u) << "body, underwear, skin tone and expression";
    EXPECT_TRUE(m_default.count(objectIdOf("bodies", "bodies", 0)));
    EXPECT_TRUE(m_default.count(objectIdOf("expression", "expression", 0)));

    m_bus->entries.clear();
    // The one entry is the state already shown, so this undo uses it up without a visible change.
    // Only the next one finds the queue empty and reports it.
    m_avatar->undo();
    EXPECT_EQ(shown(), m_default);
    EXPECT_TRUE(m_avatar->undoQueue().empty());
    EXPECT_EQ(m_bus->entries, std::vector<std::string>{}) << "same category: the page stays";
    m_avatar->undo();
    EXPECT_EQ(m_bus->entries, (std::vector<std::string>{"undoUnAvailable"}));
    EXPECT_EQ(shown(), m_default);
}

TEST_F(CharacterUndo, UndoOfAHairStyleBringsTheDefaultBodyBackAndGoesToTheBodyPage)
{
    wear("hair", 1);
    EXPECT_EQ(m_bus->entries, (std::vector<std::string>{"undoAvailable"}));
    EXPECT_EQ(undoCategoryOf(m_avatar->characterData()), "hair");
    // Drops the wear's undoAvailable so that only what undo sends is compared.
    m_bus->entries.clear();
    m_avatar->undo();
    EXPECT_EQ(shown(), m_default);
    // The page follows the category stored in the restored state, here bodies, and not the
    // category of the hair that was just undone.
    EXPECT_EQ(m_bus->entries, (std::vector<std::string>{"changeCategory " + std::to_string(pageOf("bodies")) +
                                                        " quick"}));
}

TEST_F(CharacterUndo, UndoAfterHairAndShirtBringsTheHairBackOnTheHairPage)
{
    const int hair = objectIdOf("hair", "hair", 1);
    wear("hair", 1);
    wear("shirts", 0);
    m_bus->entries.clear();
    m_avatar->undo();
    // The hair goes from the newest change to the state shown, and the page with it, since that
    // state was made by a hair change.
    EXPECT_EQ(shown(), with({hair}));
    EXPECT_EQ(m_bus->entries, (std::vector<std::string>{"changeCategory " + std::to_string(pageOf("hair")) +
                                                        " quick"}));
}

TEST_F(CharacterUndo, AShirtTakenOffComesBack)
{
    const int shirt = objectIdOf("shirts", "shirts", 0);
    wear("shirts", 0);
    takeOff("shirts", 0);
    EXPECT_EQ(shown(), m_default);
    // The removal queued the state with the shirt, so the first undo brings it back and the second
    // undoes putting it on.
    m_avatar->undo();
    EXPECT_EQ(shown(), with({shirt}));
    m_avatar->undo();
    EXPECT_EQ(shown(), m_default);
}

// Each undo shows the state that was on screen before the last change, never the same state twice.
TEST_F(CharacterUndo, RemovalsAreUndoneOneByOne)
{
    const int hair = objectIdOf("hair", "hair", 1);
    const int shirt = objectIdOf("shirts", "shirts", 0);
    wear("hair", 1);
    wear("shirts", 0);
    takeOff("shirts", 0);
    takeOff("hair", 1);
    EXPECT_EQ(shown(), m_default);
    // The states on screen were default, hair, hair and shirt, hair, default. Walking back from
    // the last gives these four, after which nothing is left.
    const std::vector<std::set<int>> expected = {with({hair}), with({hair, shirt}), with({hair}), m_default};
    for (const auto& state : expected) {
        m_avatar->undo();
        EXPECT_EQ(shown(), state);
    }
    m_bus->entries.clear();
    m_avatar->undo();
    EXPECT_EQ(m_bus->entries, (std::vector<std::string>{"undoUnAvailable"}));
}

TEST_F(CharacterUndo, AWearAfterAnUndoKeepsTheRestoredState)
{
    const int hair = objectIdOf("hair", "hair", 1);
    wear("hair", 1);
    wear("shirts", 0);
    m_avatar->undo();
    // The restored hair state has to be in the queue again when the pants go on. Without that, the
    // next undo would skip it and land on the default body.
    wear("pants", 1);
    m_avatar->undo();
    EXPECT_EQ(shown(), with({hair}));
    m_avatar->undo();
    EXPECT_EQ(shown(), m_default);
}

TEST_F(CharacterUndo, AfterTheColourScreenWroteTheStateUndoGoesToTheLastQueuedStateWithoutTheColours)
{
    const int hair = objectIdOf("hair", "hair", 1);
    wear("hair", 1);
    wear("shirts", 0);
    // Keeps the queued document itself, so that the test can later check both that undo returns
    // this very object and that the colouring did not write into it.
    const auto queued = m_avatar->characterData();
    m_builder->buildFromXML(*queued, true);
    CharacterAssetPtr shirtLayer;
    // There is no early exit, so with several tintable shirt layers the last one is taken.
    for (const auto& layer : m_builder->characterAssets())
        if (layer->item()->bodypart() == "shirts" && layer->isTintable()) shirtLayer = layer;
    ASSERT_TRUE(shirtLayer);
    constexpr int green = 0x00AA00;
    shirtLayer->changeColor(green);
    // makeXML gives a separate document, which becomes the current state without an undo record.
    // The newest queue entry is then no longer what is shown, and undo goes to it directly.
    m_avatar->setCharacterData(m_builder->makeXML(0));
    // The colour is written in hexadecimal without leading zeros, so 0x00AA00 is looked for as
    // aa00.
    EXPECT_NE(CharacterXml::text(*m_avatar->characterData()).find("\"aa00\""), std::string::npos);
    m_avatar->refreshBitmap(true);

    m_avatar->undo();
    EXPECT_EQ(m_avatar->characterData(), queued);
    EXPECT_EQ(CharacterXml::text(*queued).find("\"aa00\""), std::string::npos);
    EXPECT_NE(shirtLayer->color(), green) << "the restored state recolours the shared layer";
    m_avatar->undo();
    EXPECT_EQ(shown(), with({hair}));
}

TEST_F(CharacterUndo, UndoRedrawsAndTellsTheCarouselsWhatIsWorn)
{
    int carouselNotices = 0;
    ListenerOwner counter;
    m_harness->stage().addEventListener(CarouselEvent::SET_CAROUSEL_ITEM, counter, "count",
                                        [&carouselNotices](Event&) { ++carouselNotices; });
    wear("hair", 1);
    const auto before = m_avatar->snapshot();
    EXPECT_EQ(carouselNotices, 0) << "wears are silent here";
    m_avatar->undo();
    // The default body's four objects are body, underwear, skin tone and expression; the hair that
    // was undone gets no notice.
    EXPECT_EQ(carouselNotices, 4) << "one per restored object";
    EXPECT_NE(m_avatar->snapshot(), before);
}

TEST_F(CharacterUndo, ASavedNameIsInTheQueuedStateTooForTheyAreOneDocument)
{
    wear("hair", 1);
    // Saving writes the name into the current document in place, and the queue's newest entry is
    // that same document.
    m_avatar->save("Ada");
    ASSERT_FALSE(m_avatar->undoQueue().empty());
    EXPECT_STREQ(CharacterXml::characterOf(*m_avatar->undoQueue().back()).attribute("name").value(), "Ada");
}

TEST_F(CharacterUndo, WearsWithoutUndoAndRandomCharactersLeaveTheQueueAlone)
{
    m_avatar->addCharacterItem("hair", "hair", 0, true, false);
    EXPECT_EQ(m_bus->entries, std::vector<std::string>{});
    ASSERT_EQ(m_avatar->undoQueue().size(), 1u);
    m_avatar->randomize(0);
    ASSERT_EQ(m_avatar->undoQueue().size(), 1u);
    // Neither the hair nor the random character was queued, so a single undo passes over both.
    m_avatar->undo();
    EXPECT_EQ(shown(), m_default) << "undo goes back to the queued default body";
}

}  // namespace
}  // namespace qm
