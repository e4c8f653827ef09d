/*
 * Draws a 30-cell text bar on stderr and wipes it again, at the latest on destruction; when stderr
 * is no terminal nothing is written.
 */
#include "game/sim/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace game::sim {

ProgressBar::ProgressBar() : shown_(isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() {
    Clear();
}

void ProgressBar::Show(double fraction, const std::string& text) {
    if (!shown_) return;
    constexpr int kWidth = 30;
    // The clamp keeps the cells within 0 to 30; 0.375 gives 11.25, cut to 11.
    const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kWidth);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r\033[K[%s] %s", bar.c_str(), text.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::Clear() {
    if (drawn_) std::fputs("\r\033[K", stderr);
    drawn_ = false;
}

}  // namespace game::sim
