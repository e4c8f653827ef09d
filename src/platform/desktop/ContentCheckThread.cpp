#include "platform/desktop/ContentCheckThread.h"

#include <system_error>

#include "engine/render/Font.h"

namespace platform {

ContentCheckThread::ContentCheckThread(const game::cli::Options& options, const std::string& program)
    : options_(options), program_(program) {
    try {
        thread_ = std::thread(&ContentCheckThread::Run, this);
    } catch (const std::system_error&) {
        Run();  // no thread to be had: the check runs before the window opens, as it used to
    }
}

ContentCheckThread::~ContentCheckThread() {
    Wait();
}

int ContentCheckThread::Wait() {
    if (thread_.joinable()) thread_.join();
    return rc_;
}

void ContentCheckThread::Run() {
    rc_ = game::cli::PrepareContent(options_, program_);
    // Every screen writes text: its glyphs are painted now rather than in the first frame.
    if (rc_ == game::cli::kExitOk) engine::Font::Default()->Atlas()->Pixels();
}

}  // namespace platform
