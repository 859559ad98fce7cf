#include "platform/media/SoundBank.h"

#include "widgets/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

const std::string SHIPPED = QM_DATA_DIR;

class SoundBankTest : public ::testing::Test {
protected:
    SoundBankTest()
    {
        SoundBank::reset();
        bank().setRoot(SHIPPED);
    }
    ~SoundBankTest() override { SoundBank::reset(); }

    static SoundBank& bank() { return SoundBank::instance(); }
    void useDevice(bool available) { bank().setOutput(std::make_unique<RecordingSoundOutput>(m_played, available)); }

    std::vector<std::string> m_played;
};

std::uint32_t littleEndian(const std::vector<char>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST_F(SoundBankTest, ShippedSoundsAreShortMonoWaveFiles)
{
    for (const char* label : {"btnClick", "dropDownFlick"}) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(bank().hasSound(label));
        std::ifstream file(SHIPPED + "/sounds/" + label + ".wav", std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
        EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
        EXPECT_EQ(littleEndian(bytes, 20, 2), 1u) << "PCM";
        EXPECT_EQ(littleEndian(bytes, 22, 2), 1u) << "mono";
        const std::uint32_t rate = littleEndian(bytes, 24, 4);
        const std::uint32_t dataBytes = littleEndian(bytes, 40, 4);
        EXPECT_EQ(dataBytes + 44, bytes.size());
        EXPECT_LT(dataBytes / 2.0 / rate, 0.25) << "an interface sound is short";
    }
}

TEST_F(SoundBankTest, PlaysTheFileOfTheLabel)
{
    useDevice(true);
    bank().play("btnClick");
    EXPECT_EQ(m_played, std::vector<std::string>{SHIPPED + "/sounds/btnClick.wav"});
}

TEST_F(SoundBankTest, UnknownOrPathLikeLabelsPlayNothingAndSayWhyInOneLine)
{
    useDevice(true);
    for (const char* label : {"noSuchSound", "../xml/app_config", "", "btn Click"}) {
        SCOPED_TRACE(label);
        ::testing::internal::CaptureStderr();
        bank().play(label);
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(bank().hasSound(label));
        EXPECT_NE(error.find(std::string("\"") + label + "\""), std::string::npos);
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
    }
    EXPECT_TRUE(m_played.empty());
}

TEST_F(SoundBankTest, WithoutAnAudioDeviceNothingPlaysAndNothingIsSaid)
{
    useDevice(false);
    ::testing::internal::CaptureStderr();
    bank().play("btnClick");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(m_played.empty());
}

TEST_F(SoundBankTest, AnotherRootHasItsOwnSounds)
{
    useDevice(true);
    bank().setRoot(SHIPPED + "/xml");
    EXPECT_FALSE(bank().hasSound("btnClick"));
}

}  // namespace
}  // namespace qm
