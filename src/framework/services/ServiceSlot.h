#pragma once
// The process-wide current implementation of a feedback service. Until the real one is installed
// (and again after SetCurrent(nullptr)), calls go to a recorder that keeps what was asked, so tests
// and the headless game need no audio, vibration or effects backend.
#include <cstddef>
#include <utility>
#include <vector>

namespace framework {

// Recorders serve the headless game too, until the real services exist: a long run must not
// grow them without bound, so past this many entries the oldest half is dropped.
inline constexpr std::size_t kRecordLimit = 4096;

template <typename T>
void Record(std::vector<T>& list, T entry) {
    if (list.size() >= kRecordLimit) list.erase(list.begin(), list.begin() + kRecordLimit / 2);
    list.push_back(std::move(entry));
}

template <typename Interface, typename Recorder>
class ServiceSlot {
public:
    static Interface& Current() { return current_ ? *current_ : Recording(); }
    // The caller keeps ownership and must clear the slot before the implementation dies.
    static void SetCurrent(Interface* impl) { current_ = impl; }
    static Recorder& Recording() {
        static Recorder recorder;
        return recorder;
    }

private:
    static inline Interface* current_ = nullptr;
};

}  // namespace framework
