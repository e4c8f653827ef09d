#pragma once
// The process-wide current implementation of a feedback service. Until the real one is installed
// (and again after SetCurrent(nullptr)), calls go to a recorder that keeps what was asked, so tests
// and the headless game need no audio, vibration or effects backend.
namespace framework {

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
