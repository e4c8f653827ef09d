#pragma once
// The content check, and then the default font's atlas, on a thread of their own: neither needs
// the window or GL, so they run while the front end opens its window and GL context, which is
// most of a start's wait (the driver's libraries are loaded and relocated then).
#include <string>
#include <thread>

#include "game/cli/CommandLine.h"

namespace platform {

class ContentCheckThread {
public:
    // `options` and `program` must outlive the check.
    ContentCheckThread(const game::cli::Options& options, const std::string& program);
    ~ContentCheckThread();
    ContentCheckThread(const ContentCheckThread&) = delete;
    ContentCheckThread& operator=(const ContentCheckThread&) = delete;

    // Waits for the check and answers PrepareContent's exit code. Until then the caller touches
    // nothing of the game's (its content, its log), only the window and GL.
    int Wait();

private:
    void Run();

    const game::cli::Options& options_;
    const std::string& program_;
    std::thread thread_;
    int rc_ = game::cli::kExitFailure;
};

}  // namespace platform
