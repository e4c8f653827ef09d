#pragma once
// A progress bar on stderr, redrawn in place on a terminal. Off a terminal the bar is left out,
// and a caller that wants plain lines there asks with Plain().
#include <string>

namespace game::sim {

class ProgressBar {
public:
    ProgressBar();
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // True when stderr is no terminal.
    bool Plain() const { return !shown_; }
    // fraction in [0, 1]; the text follows the bar.
    void Show(double fraction, const std::string& text);
    void Clear();

private:
    bool shown_;
    bool drawn_ = false;
};

}  // namespace game::sim
