#pragma once
// The save wipe of the maintenance tools.

namespace game {

class PPrefsHelper {
public:
    // Deletes every entry of the current store and flushes it, removes the "Worlds" folder of the
    // save folder, and forgets every entry's cached value so the running game reads the defaults.
    static void DeleteSavedPrefs();
};

}  // namespace game
