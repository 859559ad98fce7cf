#include "site/SiteMailRoutes.h"

#include "SiteRequests.h"
#include "site/SiteFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace qm {
namespace {

const std::string MARKER = "*AVATAR*";

std::string contentOf(const std::string& path)
{
    return SiteFile::read(path).value_or(std::string());
}

class SiteMailRoutesTest : public ::testing::Test {
protected:
    const std::string m_folder = SiteRequests::freshFolder("site-mail-routes");
    SiteMailRoutes m_mail{{SiteRequests::MAIL_CHECK_WORD, MARKER}, m_folder};
};

struct LayoutCase {
    std::string message;
    std::string bodyType;
    std::string disposition;
    bool hasContentId;
};

class SiteMailLayoutTest : public SiteMailRoutesTest, public ::testing::WithParamInterface<LayoutCase> {};

// A picture the text shows goes with the text, marked inline, so a mail client shows it once in its place;
// one the text does not show is an attachment.
TEST_P(SiteMailLayoutTest, ThePictureIsInlineExactlyWhenTheTextShowsIt)
{
    const LayoutCase& layout = GetParam();
    ASSERT_TRUE(SiteRequests::isAccepted(m_mail.handle(SiteRequests::mail(layout.message, SiteRequests::png()))));
    ASSERT_EQ(m_mail.outbox().size(), 1u);
    const std::string mail = contentOf(m_mail.outbox().front());
    EXPECT_NE(mail.find("\r\nContent-Type: " + layout.bodyType + ";"), std::string::npos) << mail.substr(0, 600);
    EXPECT_NE(mail.find("\r\nContent-Disposition: " + layout.disposition + "; filename=\"avatar.png\"\r\n"),
              std::string::npos);
    EXPECT_EQ(mail.find("Content-ID: <" + SiteMailRoutes::PICTURE_ID + ">") != std::string::npos, layout.hasContentId);
    EXPECT_EQ(mail.find("Content-Disposition: attachment") != std::string::npos, layout.disposition == "attachment");
}

INSTANTIATE_TEST_SUITE_P(Layouts, SiteMailLayoutTest,
                         ::testing::Values(LayoutCase{"Look:<br>" + MARKER + "<br>bye", "multipart/related", "inline", true},
                                           LayoutCase{"No picture marker here", "multipart/mixed", "attachment", false}));

TEST_F(SiteMailRoutesTest, AMailIsWrittenEvenWhenEveryNameOfTheOldKindIsTaken)
{
    // The names a mail of this second or the next could once have had.
    std::filesystem::create_directories(m_folder);
    for (const std::time_t second : {std::time(nullptr), std::time(nullptr) + 1}) {
        std::tm parts{};
        gmtime_r(&second, &parts);
        char stem[32];
        std::strftime(stem, sizeof stem, "%Y%m%d-%H%M%S-", &parts);
        for (int serial = 0; serial < 1000; ++serial) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%03d.eml", stem, serial);
            std::ofstream(m_folder + "/" + name) << "taken";
        }
    }
    ASSERT_TRUE(SiteRequests::isAccepted(m_mail.handle(SiteRequests::mail("hi", SiteRequests::png()))));
    ASSERT_EQ(m_mail.outbox().size(), 1u);
    EXPECT_NE(contentOf(m_mail.outbox().front()).find("MIME-Version: 1.0"), std::string::npos);
}

TEST_F(SiteMailRoutesTest, EveryMailHasAFileOfItsOwnAndOnlyTheLatestAreListed)
{
    const std::size_t sent = SiteMailRoutes::MAX_LISTED + 5;
    for (std::size_t i = 0; i < sent; ++i) {
        ASSERT_TRUE(SiteRequests::isAccepted(m_mail.handle(SiteRequests::mail("hi", SiteRequests::png()))));
    }
    EXPECT_EQ(m_mail.outbox().size(), SiteMailRoutes::MAX_LISTED);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) files += entry.path().extension() == ".eml";
    EXPECT_EQ(files, sent);
}

}  // namespace
}  // namespace qm
