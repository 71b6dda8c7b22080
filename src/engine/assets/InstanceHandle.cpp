/*
 * Gives back an instance request at most once, since all copies of the handle share its state.
 */
#include "engine/assets/InstanceHandle.h"

#include "engine/scene/GameObject.h"

namespace Engine {

void InstanceHandle::Release() const {
    if (!state || state->released) {
        return;
    }
    state->released = true;
    Destroy(state->instance.Get());
    state->instance.Reset();
    ReleaseAssetOperation(state->load);
}

} // namespace Engine
