/*
 * Checks how the start screen brings in its sample avatars around the centre figure in the big web
 * layout. setupChars() starts the first sample; it stays transparent until deliverPictures()
 * answers its requests, then flies out to its place, and the next one follows after a pause. The
 * tests therefore alternate between answering pictures and advancing the clock, and follow
 * progress through loadIndex().
 */
#include "character/CharacterXml.h"
#include "screens/ScreenFixture.h"
#include "screens/StartScreen.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

class StartScreenSamplesTest : public ScreenFixture {
protected:
    StartScreenSamplesTest() : ScreenFixture(Model::FLAG_SHIP)
    {
        m_screen = addToStage(std::make_shared<StartScreen>());
        m_screen->init();
    }

    const Character& sample(int loadIndex) const { return *m_screen->samples()[static_cast<std::size_t>(loadIndex)]; }
    // A sample still waiting is told apart by its alpha of 0, so visible() alone would not be
    // enough.
    bool shown(int loadIndex) const { return sample(loadIndex).visible() && sample(loadIndex).alpha() == 1; }

    std::shared_ptr<StartScreen> m_screen;
};

}  // namespace

TEST_F(StartScreenSamplesTest, EachSampleWaitsForItsPicturesThenFliesOutFromTheCentreFigure)
{
    m_screen->setupChars();
    EXPECT_EQ(sample(0).id(), 200);
    EXPECT_EQ(sample(0).alpha(), 0);
    EXPECT_GT(openPictureRequests(), 0);
    const double home = sample(0).x();
    // On a stage 990 wide this is 495 - 150 = 345.
    EXPECT_EQ(home, stage().stageWidth() / 2.0 - 150);
    harness().advance(2000);
    EXPECT_EQ(sample(0).alpha(), 0) << "shown before its pictures came";

    deliverPictures();
    EXPECT_TRUE(shown(0));
    // One frame has already run inside deliverPictures(), hence the tolerance of a pixel from the
    // starting point.
    EXPECT_NEAR(sample(0).x(), m_screen->centerFigure()->x(), 1);
    harness().advance(350);
    // 350 ms in, the sample is under way between figure and home; after 750 ms in total it must
    // stand exactly at home.
    EXPECT_GT(sample(0).x(), home);
    EXPECT_LT(sample(0).x(), m_screen->centerFigure()->x());
    harness().advance(400);
    EXPECT_EQ(sample(0).x(), home);
    // The centre figure stays on top of the samples.
    EXPECT_EQ(m_screen->getChildIndex(m_screen->centerFigure().get()), m_screen->numChildren() - 1);
}

TEST_F(StartScreenSamplesTest, TheFourArriveOneByOneInnerPairFirstEachSixTenthsAfterTheLastHadItsPictures)
{
    m_screen->setupChars();
    const std::vector<int> ids = {200, 201, 100, 101};
    for (int k = 0; k < StartScreen::SAMPLE_COUNT; ++k) {
        deliverPictures();
        EXPECT_TRUE(shown(k)) << k;
        if (k + 1 == StartScreen::SAMPLE_COUNT) break;
        harness().advance(550);
        // The index moves on before the next sample is dressed: at 550 ms it already names sample
        // k + 1, whose id is still not the new one. At 650 ms the 600 ms pause is over and the id
        // is set, with alpha 0 until its pictures come.
        EXPECT_EQ(m_screen->loadIndex(), k + 1);
        EXPECT_NE(sample(k + 1).id(), ids[static_cast<std::size_t>(k + 1)]) << "brought in too early";
        harness().advance(100);
        EXPECT_EQ(sample(k + 1).id(), ids[static_cast<std::size_t>(k + 1)]);
        EXPECT_EQ(sample(k + 1).alpha(), 0);
    }
    // Time enough for a fifth sample to start, if the index did not stop at the last one.
    harness().advance(3000);
    EXPECT_EQ(m_screen->loadIndex(), 3);
    for (int k = 0; k < StartScreen::SAMPLE_COUNT; ++k) {
        EXPECT_EQ(CharacterXml::readBodyType(CharacterXml::characterOf(*sample(k).characterData())), 0);
        EXPECT_EQ(sample(k).scaleX(), k < 2 ? 0.9 : 0.8);
    }
    // Stacking: 101, 100, 201, 200 from the bottom, the centre figure over them all.
    const auto indexOf = [this](int k) { return m_screen->getChildIndex(&sample(k)); };
    EXPECT_LT(indexOf(3), indexOf(2));
    EXPECT_LT(indexOf(2), indexOf(1));
    EXPECT_LT(indexOf(1), indexOf(0));
    EXPECT_LT(indexOf(0), m_screen->getChildIndex(m_screen->centerFigure().get()));
    savePng("start-screen-flagShip-samples.png");
}

TEST_F(StartScreenSamplesTest, FailingPicturesStillBringInAllFour)
{
    m_screen->setupChars();
    for (int k = 0; k < StartScreen::SAMPLE_COUNT; ++k) {
        deliverPictures(404);
        EXPECT_TRUE(shown(k)) << k;
        // Longer than the 600 ms pause, so the next sample has its requests open when the loop
        // answers again.
        harness().advance(700);
    }
    EXPECT_EQ(m_screen->loadIndex(), 3);
}

TEST_F(StartScreenSamplesTest, TheSamplesAreMadeOnceAndLaterVisitsKeepThem)
{
    m_screen->setupChars();
    const Character* first = &sample(0);
    m_screen->setupChars();
    // Compared by address: a second setupChars() has to keep the same object, not make an equal
    // one.
    EXPECT_EQ(&sample(0), first);
    EXPECT_EQ(m_screen->loadIndex(), 0);
}

}  // namespace qm
