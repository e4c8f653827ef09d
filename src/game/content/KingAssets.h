#pragma once
// The king catalogue: every king asset under "Kings", who the opponent is on each level and which
// king finishing a level unlocks.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetReader.h"
#include "framework/singletons/SingletonAsset.h"
#include "game/content/KingAsset.h"

namespace game {

class KingAssets : public framework::SingletonAssetCustom<KingAssets> {
public:
    // Forgets the loaded instance, so the next access loads from the current data folder.
    static void ResetInstance() { instance = nullptr; }
    static constexpr const char* kKingsPath = "Kings";

    struct UnlockOrder {
        int levelIdx = 0;
        KingId kingId;

        void Read(engine::AssetReader& r);
    };

    // Rebuilt by OnValueChanged: the kings named in `catalogue` in that order (the first is the
    // starter every new save owns), then any other king file by file name.
    std::vector<KingAsset*> kingAssets;
    std::vector<std::string> catalogue;
    std::vector<KingId> opponentOrder;  // opponent king for level index 0, 1, 2, ...
    std::vector<UnlockOrder> unlockOrder;

    void Init() override { OnValueChanged(); }
    void OnValueChanged() override;

    // The first king named exactly `kingName`, or nullptr.
    KingAsset* GetKingAsset(std::string_view kingName) const;
    // The king whose deck holds a card that places `tileTemplate` ("Tiles/KingHuntress"), or
    // nullptr.
    KingAsset* KingOfTile(std::string_view tileTemplate) const;
    // The king whose icon or portrait is the picture named so, or nullptr.
    KingAsset* KingOfPicture(std::string_view picture) const;
    // The opponent of the selected level: its entry in opponentOrder, else a king drawn
    // uniformly from all kings (the player's own included); empty without kings.
    std::string GetOpponentKing() const;
    // Finishing the selected level unlocks the king of its first UnlockOrder unless that king is
    // already in the stored unlockedKings: then the name is appended and stored, set in
    // `newKing`, and the answer is true. Otherwise `newKing` is empty and the answer false.
    bool TryUnlockNewKing(std::string& newKing) const;

    void Read(engine::AssetReader& r);
};

}  // namespace game
