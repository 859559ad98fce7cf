/*
 * Writes the gallery to PNG files in each environment, with saved avatars, turned, after a failed
 * deletion and empty, checking that the pictures arrive and the files are saved but not how they
 * look.
 */
#include "screens/GalleryFixture.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

class AvatarEditorPicturesTest : public GalleryFixture, public ::testing::WithParamInterface<std::string> {
protected:
    AvatarEditorPicturesTest() : GalleryFixture(GetParam()) {}

    // Waits until every avatar's pictures have come and the slides have ended, then writes the stage.
    void picture(const std::string& name)
    {
        // A failed ASSERT_TRUE leaves this helper alone; the calling test carries on with its next
        // step.
        ASSERT_TRUE(EventLoopWait::until([this] {
            for (const CharacterPtr& avatar : m_gallery->avatars())
                if (avatar->isWaitingForPictures()) return false;
            return true;
        }));
        harness().advance(1200);
        ASSERT_TRUE(harness().savePng(StageHarness::outputPath("gallery-" + name + "-" + GetParam() + ".png")));
    }
};

}  // namespace

TEST_P(AvatarEditorPicturesTest, TheGalleryWithSavedAvatarsAndAfterAFailedDeletion)
{
    GalleryFixture::saved({{"Ann"}, {"Bob", "1"}, {"Cat & Co"}, {"Blank", "9"}});
    open();
    picture("three-and-a-blank");
    harness().pressKey(68);
    picture("turned");
    // Both flags are set so that the deletion fails in whichever way the environment saves, on the
    // site or on the device.
    m_saveFails = m_deviceFails = true;
    harness().click(*m_gallery->deleteBtn());
    ASSERT_TRUE(EventLoopWait::until([this] { return m_gallery->notice()->visible(); }));
    picture("delete-failed");
}

TEST_P(AvatarEditorPicturesTest, TheEmptyGallery)
{
    GalleryFixture::saved({});
    open();
    picture("empty");
}

INSTANTIATE_TEST_SUITE_P(Environments, AvatarEditorPicturesTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace qm
