/*
 * Holds the keys by which callers ask the sound manager for an effect, as compile-time string
 * views. A constant is passed to SoundManager::PlaySound or PlayLooping and its text is looked up
 * by name, so a mistyped constant fails to compile, while a mistyped literal would only bring a
 * warning and an empty record at run time. allIds repeats the constants as one list, so a new name
 * has to be entered in both places.
 */
#pragma once
// The names of the game's sound effects, as the sound manager's table holds them.
#include <array>
#include <string_view>

namespace framework {

// The views point at string literals, which live for the whole run, so a view can be kept and
// copying it allocates nothing. To add a name, declare it, append it to allIds and raise the array
// size: 41 is the empty name plus 40 constants. A size too small does not compile; one too large
// fills the tail with empty views, which read as no sound.
struct SoundNames {
    // The quoted text is what the lookup compares, not the identifier. Renaming a constant changes
    // nothing at run time, while changing its text needs the same change in the manager's table; a
    // difference in letter case alone still matches.
    static constexpr std::string_view AmbienceOcean = "AmbienceOcean";
    // This text is also the start of the next name. The two stay apart because the lookup compares
    // whole names; matching by prefix could return the wrong clip.
    static constexpr std::string_view ButtonClick_pop = "ButtonClick_pop";
    static constexpr std::string_view ButtonClick_pop_CardOpen = "ButtonClick_pop_CardOpen";
    static constexpr std::string_view CardFlip = "CardFlip";
    static constexpr std::string_view Enrage = "Enrage";
    static constexpr std::string_view GameOverDefeat = "GameOverDefeat";
    static constexpr std::string_view PlaceArchers = "PlaceArchers";
    static constexpr std::string_view PlaceAxeThrowers = "PlaceAxeThrowers";
    static constexpr std::string_view PlaceBears = "PlaceBears";
    static constexpr std::string_view PlaceBlacksmith = "PlaceBlacksmith";
    static constexpr std::string_view PlaceFarm = "PlaceFarm";
    static constexpr std::string_view PlacePeasants = "PlacePeasants";
    static constexpr std::string_view PlaceValkyrie = "PlaceValkyrie";
    static constexpr std::string_view PopupOpen = "PopupOpen";
    static constexpr std::string_view Reject = "Reject";
    static constexpr std::string_view Swish = "Swish";
    static constexpr std::string_view TankyUnitHit = "TankyUnitHit";
    static constexpr std::string_view TriggerWarDrums = "TriggerWarDrums";
    // The numbered variants are separate entries and nothing in this struct picks among them, so
    // the caller chooses one. These three stand at allIds[19] to allIds[21].
    static constexpr std::string_view UnitDie_01 = "UnitDie_01";
    static constexpr std::string_view UnitDie_02 = "UnitDie_02";
    static constexpr std::string_view UnitDie_03 = "UnitDie_03";
    static constexpr std::string_view ValkyrieDie_01 = "ValkyrieDie_01";
    static constexpr std::string_view ValkyrieDie_02 = "ValkyrieDie_02";
    static constexpr std::string_view ValkyrieDie_03 = "ValkyrieDie_03";
    static constexpr std::string_view VictoryGameOver = "VictoryGameOver";
    static constexpr std::string_view LvlUp = "LvlUp";
    static constexpr std::string_view PopupClose = "PopupClose";
    // The number belongs to the name and is no position: Punch_3 stands at allIds[28].
    static constexpr std::string_view Punch_3 = "Punch_3";
    static constexpr std::string_view Punch_4 = "Punch_4";
    static constexpr std::string_view Punch_5 = "Punch_5";
    static constexpr std::string_view Stab = "Stab";
    static constexpr std::string_view Pop_1 = "Pop_1";
    static constexpr std::string_view Pop_2 = "Pop_2";
    static constexpr std::string_view Pop_3 = "Pop_3";
    static constexpr std::string_view Pop_4 = "Pop_4";
    static constexpr std::string_view Pop_5 = "Pop_5";
    static constexpr std::string_view BattleStart = "BattleStart";
    static constexpr std::string_view BattleDefeat = "BattleDefeat";
    static constexpr std::string_view Attac_Archer = "Attac_Archer";
    // Last in the list, at allIds[40]. Inserting a name earlier shifts the later positions, so a
    // stored position, unlike a stored name, would then mean another sound.
    static constexpr std::string_view WaveComplete = "WaveComplete";

    // The empty name (no sound) first, then every name above in order.
    static constexpr std::array<std::string_view, 41> allIds = {"",
                                                                AmbienceOcean,
                                                                ButtonClick_pop,
                                                                ButtonClick_pop_CardOpen,
                                                                CardFlip,
                                                                Enrage,
                                                                GameOverDefeat,
                                                                PlaceArchers,
                                                                PlaceAxeThrowers,
                                                                PlaceBears,
                                                                PlaceBlacksmith,
                                                                PlaceFarm,
                                                                PlacePeasants,
                                                                PlaceValkyrie,
                                                                PopupOpen,
                                                                Reject,
                                                                Swish,
                                                                TankyUnitHit,
                                                                TriggerWarDrums,
                                                                UnitDie_01,
                                                                UnitDie_02,
                                                                UnitDie_03,
                                                                ValkyrieDie_01,
                                                                ValkyrieDie_02,
                                                                ValkyrieDie_03,
                                                                VictoryGameOver,
                                                                LvlUp,
                                                                PopupClose,
                                                                Punch_3,
                                                                Punch_4,
                                                                Punch_5,
                                                                Stab,
                                                                Pop_1,
                                                                Pop_2,
                                                                Pop_3,
                                                                Pop_4,
                                                                Pop_5,
                                                                BattleStart,
                                                                BattleDefeat,
                                                                Attac_Archer,
                                                                WaveComplete};
};

}  // namespace framework
