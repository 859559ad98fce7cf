#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qm {

// Text tests start from a registry that holds exactly the user-interface face, and measure and draw fields
// made of it.
class TextFixture : public ::testing::Test {
public:
    static inline const std::string EXTRA_BOLD_PATH = "/usr/share/fonts/truetype/open-sans/OpenSans-ExtraBold.ttf";
    static inline const std::string REGULAR_PATH = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
    // Open Sans: (ascender 2189 + descender 600) / 2048 units per em.
    static constexpr double LINE_HEIGHT_PER_PIXEL = 2789.0 / 2048.0;

    void SetUp() override
    {
        FontRegistry::reset();
        const FontRegistration registration = FontRegistry::instance().registerFontFile(EXTRA_BOLD_PATH);
        ASSERT_TRUE(registration.ok()) << registration.error;
        m_family = registration.family;
    }

    void TearDown() override { FontRegistry::reset(); }

    const std::string& family() const { return m_family; }

    TextFormat format(double size, double letterSpacing = 0, double leading = 0) const
    {
        TextFormat result;
        result.font = m_family;
        result.size = size;
        result.letterSpacing = letterSpacing;
        result.leading = leading;
        return result;
    }

    static TextFieldPtr field(const std::string& text, const TextFormat& format,
                              TextFieldAutoSize autoSize = TextFieldAutoSize::Left)
    {
        auto result = std::make_shared<TextField>();
        result->setDefaultTextFormat(format);
        result->setAutoSize(autoSize);
        result->setText(text);
        return result;
    }

    // The node drawn on a transparent bitmap, inside a holder so that its own filters take part.
    static BitmapDataPtr render(const DisplayObjectPtr& node, int width, int height)
    {
        auto holder = std::make_shared<DisplayObjectContainer>();
        holder->addChild(node);
        auto bitmap = std::make_shared<BitmapData>(width, height, true, 0);
        bitmap->draw(*holder);
        holder->removeChild(node.get());
        return bitmap;
    }

    static bool samePixels(const BitmapData& a, const BitmapData& b)
    {
        return a.width() == b.width() && a.height() == b.height() && a.encodePng() == b.encodePng();
    }

    static int alphaAt(const BitmapData& bitmap, int x, int y) { return static_cast<int>(bitmap.getPixel32(x, y) >> 24); }

    // The leftmost and rightmost columns (and top and bottom rows) where anything is drawn; {-1, -1} when empty.
    static std::pair<int, int> inkColumns(const BitmapData& bitmap)
    {
        int first = -1;
        int last = -1;
        for (int x = 0; x < bitmap.width(); ++x) {
            for (int y = 0; y < bitmap.height(); ++y) {
                if (alphaAt(bitmap, x, y) == 0) continue;
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
        return {first, last};
    }

    static std::pair<int, int> inkRows(const BitmapData& bitmap)
    {
        int first = -1;
        int last = -1;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                if (alphaAt(bitmap, x, y) == 0) continue;
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
        return {first, last};
    }

    // Names the cases of a table by their row, so that test names stay the same from run to run.
    template <class T>
    static std::string row(const ::testing::TestParamInfo<T>& info)
    {
        return "row" + std::to_string(info.index);
    }

private:
    std::string m_family;
};

}  // namespace qm
