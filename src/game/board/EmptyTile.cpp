#include "game/board/EmptyTile.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/GridElement.h"

namespace game {

bool EmptyTile::AddCard(const CardData& card) {
    GridElement* cell = gridElement.Get();
    if (!cell || !CanAddCard(card)) return false;
    // Destroys this tile at once: nothing of it may be used afterwards.
    cell->ReplaceBoardTile(card);
    return true;
}

EmptyTile* EmptyTile::CreateOn(engine::Node& cell) {
    engine::Node* node = cell.scene()->CreateNode(kNodeName, &cell);
    node->SetLocalPosition(engine::Vec3::Zero());
    return node->AddComponent<EmptyTile>();
}

}  // namespace game
