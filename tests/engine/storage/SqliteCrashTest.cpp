// A writer killed at any moment loses no write that had returned: each set is committed and
// synced before it returns, and the next open recovers whatever the kill left in the journal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr int kRounds = 50;
constexpr int32_t kRoundStride = 1'000'000;

std::string TextKey(int round, int32_t n) {
    return "text:" + std::to_string(round) + ":" + std::to_string(n);
}
std::string TextValue(int32_t n) {
    return "value " + std::to_string(n) + " with some body to it";
}

// The child: writes until it is killed, reporting each write after it has returned.
[[noreturn]] void Writer(const std::string& path, int round, int reportFd) {
    SqliteStore::OpenResult opened = SqliteStore::Open(path);
    if (!opened.store) _exit(3);
    for (int32_t n = 0;; ++n) {
        switch (n % 3) {
            case 0:
                opened.store->SetInt("counter", round * kRoundStride + n);
                break;
            case 1:
                opened.store->SetString(TextKey(round, n), TextValue(n));
                break;
            default:
                opened.store->SetFloat("float", static_cast<float>(n) + 0.25f);
                break;
        }
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

}  // namespace

TEST(SqliteCrash, EveryWriteThatReturnedSurvivesAKill) {
    Log::SetQuiet(true);
    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "save.db").string();
    std::mt19937 rng(20240611);
    std::map<std::string, std::string> texts;  // every text write reported so far, all rounds
    int32_t lastCounter = -1;
    int killedMidRun = 0;

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(path, round, fds[1]);
        }
        close(fds[1]);
        // From the middle of opening to well into the writing.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer " << round << " stopped by itself, status " << status;
        killedMidRun += WTERMSIG(status) == SIGKILL;

        int32_t n = 0;
        int32_t lastInt = -1;
        while (read(fds[0], &n, sizeof n) == sizeof n) {
            if (n % 3 == 0) lastInt = round * kRoundStride + n;
            if (n % 3 == 1) texts[TextKey(round, n)] = TextValue(n);
        }
        close(fds[0]);
        if (lastInt >= 0) lastCounter = lastInt;

        SqliteStore::OpenResult opened = SqliteStore::Open(path);
        ASSERT_TRUE(opened.store) << "round " << round << ": " << opened.message;
        // The write after the last report may have landed too; none before it may be missing.
        EXPECT_GE(opened.store->GetInt("counter", -1), lastCounter) << "round " << round;
        for (const auto& [key, value] : texts)
            ASSERT_EQ(opened.store->GetString(key, "<lost>"), value) << key;
    }
    EXPECT_EQ(killedMidRun, kRounds);
    EXPECT_GT(texts.size(), 0u);
    Log::SetQuiet(false);
}
