#pragma once
// How a king looks as a figure: its build, what it wears on its head, what it holds and the
// colours of its clothes. The board's king, the king cards and the king portraits are all made
// from it, so each king looks the same everywhere.
#include <array>

#include "engine/math/Color.h"
#include "engine/resources/AssetReader.h"

namespace game {

struct KingFigure {
    enum class Build { Robed, Slender, Broad };
    enum class Headwear { Crown, Hood, BearPelt, WingedHelm };
    enum class Weapon { Sceptre, Sword, Bow, Axe, Spear };

    Build build = Build::Robed;
    Headwear headwear = Headwear::Crown;
    Weapon weapon = Weapon::Sceptre;
    bool beard = true;
    bool longHair = false;
    bool shield = false;
    // Without a figure in its content a king wears the player's blue and a white beard.
    engine::Color clothing{0.18f, 0.42f, 0.92f};
    engine::Color trim{0.98f, 0.78f, 0.2f};
    engine::Color skin{0.96f, 0.78f, 0.62f};
    engine::Color hair{0.93f, 0.9f, 0.82f};

    void Read(engine::AssetReader& r);
};

constexpr std::array<engine::EnumName<KingFigure::Build>, 3> EnumNames(KingFigure::Build) {
    return {{{"Robed", KingFigure::Build::Robed},
             {"Slender", KingFigure::Build::Slender},
             {"Broad", KingFigure::Build::Broad}}};
}
constexpr std::array<engine::EnumName<KingFigure::Headwear>, 4> EnumNames(KingFigure::Headwear) {
    return {{{"Crown", KingFigure::Headwear::Crown},
             {"Hood", KingFigure::Headwear::Hood},
             {"BearPelt", KingFigure::Headwear::BearPelt},
             {"WingedHelm", KingFigure::Headwear::WingedHelm}}};
}
constexpr std::array<engine::EnumName<KingFigure::Weapon>, 5> EnumNames(KingFigure::Weapon) {
    return {{{"Sceptre", KingFigure::Weapon::Sceptre},
             {"Sword", KingFigure::Weapon::Sword},
             {"Bow", KingFigure::Weapon::Bow},
             {"Axe", KingFigure::Weapon::Axe},
             {"Spear", KingFigure::Weapon::Spear}}};
}

}  // namespace game
