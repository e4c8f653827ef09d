#include <gtest/gtest.h>

#include "framework/core/TypeName.h"

struct GlobalService {};
namespace game {
struct Grid {};
namespace effect::buff {
struct BuffEffectDamage {};
}  // namespace effect::buff
template <typename T>
struct Pool {};
}  // namespace game

namespace framework {
namespace {

TEST(TypeName, QualifiedNamesUseDotsAndTheShortNameIsTheLastPiece) {
    EXPECT_EQ(FullTypeName<game::Grid>(), "game.Grid");
    EXPECT_EQ(ClassNameWithoutNamespace<game::Grid>(), "Grid");
    EXPECT_EQ(FullTypeName<game::effect::buff::BuffEffectDamage>(), "game.effect.buff.BuffEffectDamage");
    EXPECT_EQ(ClassNameWithoutNamespace<game::effect::buff::BuffEffectDamage>(), "BuffEffectDamage");
    // Without a namespace the full name is the short name.
    EXPECT_EQ(FullTypeName<GlobalService>(), "GlobalService");
    EXPECT_EQ(ClassNameWithoutNamespace<GlobalService>(), "GlobalService");
    // Template arguments do not split the outer name.
    EXPECT_EQ(ClassNameWithoutNamespace<game::Pool<game::Grid>>(), "Pool<game.Grid>");
}

}  // namespace
}  // namespace framework
