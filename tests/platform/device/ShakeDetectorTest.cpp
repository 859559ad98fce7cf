/*
 * Checks when accelerometer readings count as a shake. A fake sensor plays a reading to the
 * detector, which calls back and then ignores further shakes until its lock runs out. Time comes
 * from the shared Clock, which the tests advance by hand, so nothing really waits. The last tests
 * check when the detector listens to the sensor at all.
 */
#include "platform/device/FakeAccelerometer.h"
#include "platform/device/ShakeDetector.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

class ShakeDetectorTest : public ::testing::Test {
protected:
    // The clock is shared by the whole program, so it is reset on both sides of a test.
    ShakeDetectorTest() { Clock::reset(); }
    ~ShakeDetectorTest() override { Clock::reset(); }

    void shake(const Acceleration& reading = {.x = 1.76}) { m_accelerometer.play(reading); }

    FakeAccelerometer m_accelerometer;
    int m_shakes = 0;
    // Declared after the accelerometer, so it is destroyed first and can still stop listening to
    // it.
    ShakeDetector m_detector{m_accelerometer, [this] { ++m_shakes; }};
};

}  // namespace

TEST_F(ShakeDetectorTest, OnlyMoreThanOnePointSevenFiveGAlongSomeAxisIsAShake)
{
    const struct {
        Acceleration reading;
        int shakes;
    } cases[] = {
        {{.x = 1.75, .y = 1.75, .z = 1.75}, 0},
        {{.x = -1.75, .y = -1.75, .z = -1.75}, 0},
        {{.z = 1.0}, 0},
        {{.x = 1.76}, 1},
        {{.y = 1.76}, 1},
        {{.z = 1.76}, 1},
        {{.x = -1.76}, 1},
    };
    for (const auto& c : cases) {
        m_shakes = 0;
        shake(c.reading);
        EXPECT_EQ(m_shakes, c.shakes) << c.reading.x << " " << c.reading.y << " " << c.reading.z;
        // Lets the lock run out, or the next case would be dropped.
        Clock::instance().advance(ShakeDetector::LOCK_MS + 100);
    }
}

TEST_F(ShakeDetectorTest, AfterAShakeTheNextCountsOnlyTwoSecondsLater)
{
    const struct {
        double apartMs;
        int shakes;
    } cases[] = {{1900, 1}, {2100, 2}};
    for (const auto& c : cases) {
        m_shakes = 0;
        shake();
        EXPECT_TRUE(m_detector.isShaking());
        Clock::instance().advance(c.apartMs);
        shake();
        EXPECT_EQ(m_shakes, c.shakes) << c.apartMs << " ms apart";
        Clock::instance().advance(ShakeDetector::LOCK_MS + 100);
        EXPECT_FALSE(m_detector.isShaking());
    }
}

TEST_F(ShakeDetectorTest, ShakesDuringTheLockAreDroppedNotQueued)
{
    shake();
    // The shakes fall 150 to 1500 ms after the first, within its lock; the long wait afterwards
    // would bring out any that were queued.
    for (int i = 0; i < 10; ++i) {
        Clock::instance().advance(150);
        shake();
    }
    Clock::instance().advance(5000);
    EXPECT_EQ(m_shakes, 1);
}

TEST(ShakeDetectorWithoutSensorTest, ADeviceWithoutAnAccelerometerIsNotListenedTo)
{
    FakeAccelerometer none(false);
    int shakes = 0;
    ShakeDetector detector(none, [&shakes] { ++shakes; });
    EXPECT_FALSE(none.isListenedTo());
    // A reading far above the limit still reaches nobody.
    none.play({.x = 3});
    EXPECT_EQ(shakes, 0);
}

TEST(ShakeDetectorLifeTest, ADetectorThatIsGoneStopsListening)
{
    FakeAccelerometer accelerometer;
    {
        // The inner scope ends the detector's life while the accelerometer lives on.
        ShakeDetector detector(accelerometer, [] {});
        EXPECT_TRUE(accelerometer.isListenedTo());
    }
    EXPECT_FALSE(accelerometer.isListenedTo());
}

}  // namespace qm
