#include "SaveFileFixture.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qm {

namespace {

class SaveFileCrashTest : public SaveFileFixture {
protected:
    // A child that saves the two lists by turns until it is killed; it returns once the child has finished its
    // first save, so a kill never lands before the saving has begun, however busy the machine is.
    pid_t startSaving(const std::string& first, const std::string& second) const
    {
        int saved[2];
        if (::pipe(saved) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(saved[0]);
            // Once the parent has heard of the first save it stops listening; the saving goes on regardless.
            ::signal(SIGPIPE, SIG_IGN);
            DesktopSaveFile file(folder());
            for (bool turn = false;; turn = !turn) {
                if (!file.write(turn ? second : first)) ::_exit(2);
                const char done = 1;
                [[maybe_unused]] const auto told = ::write(saved[1], &done, 1);
            }
        }
        ::close(saved[1]);
        char done = 0;
        const bool begun = child > 0 && ::read(saved[0], &done, 1) == 1;
        ::close(saved[0]);
        return begun ? child : -1;
    }
};

}  // namespace

TEST_F(SaveFileCrashTest, AKillAtAnyMomentOfASaveLeavesTheOldListOrTheNew)
{
    Names many;
    for (int i = 0; i < 60; ++i) many.push_back("Avatar " + std::to_string(i));
    const std::string oldList = listOf({"Ann"});
    const std::string newList = listOf(many);
    ASSERT_TRUE(DesktopSaveFile(folder()).write(oldList));

    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> moment(0, 3000);
    int readsOfOld = 0;
    int readsOfNew = 0;
    for (int run = 0; run < 100; ++run) {
        const pid_t child = startSaving(oldList, newList);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving before it was killed";

        const DeviceSaveFile::Reading reading = DesktopSaveFile(folder()).read();
        ASSERT_EQ(reading.state, DeviceSaveFile::State::Read) << "run " << run;
        const Names names = namesIn(reading);
        ASSERT_TRUE(names == Names{"Ann"} || names == many) << "run " << run;
        ++(names == many ? readsOfNew : readsOfOld);
    }
    EXPECT_GT(readsOfOld, 0);
    EXPECT_GT(readsOfNew, 0);
}

}  // namespace qm
