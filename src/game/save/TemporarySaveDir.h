#pragma once
// A fresh save folder under the system's temporary folder, for a run that must not touch the
// player's save (a sim, a battle screenshot); removed with everything in it when this goes.
// Close the store on it first (CloseGameSave).
#include <string>

namespace game {

class TemporarySaveDir {
public:
    TemporarySaveDir();
    ~TemporarySaveDir();
    TemporarySaveDir(const TemporarySaveDir&) = delete;
    TemporarySaveDir& operator=(const TemporarySaveDir&) = delete;

    // Empty when no folder could be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace game
