/*
 * Hides a pawn's static mesh while its model is active; the flag is kept even without a mesh.
 */
#include "brenvik/presentation/EnemyModel.h"

#include "engine/scene/GameObject.h"

namespace Brenvik {

void EnemyModel::SetModelActive(bool active) {
    _modelActive = active;
    if (_normalMesh) {
        _normalMesh->SetActive(!active);
    }
}

} // namespace Brenvik
