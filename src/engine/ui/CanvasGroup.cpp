/*
 * Folds the opacity and input flags of nested groups into one state, either a single step from the
 * state above or for one object by climbing its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

CanvasGroup::State CanvasGroup::Apply(const State& above) const {
    const State own{std::clamp(alpha, 0.0f, 1.0f), interactable, blocksRaycasts};
    if (ignoreParentGroups) {
        return own;
    }
    // Alpha 0.5 under 0.5 gives 0.25, while a single false flag on either side makes that flag
    // false.
    return {above.alpha * own.alpha, above.interactable && own.interactable, above.blocksRaycasts && own.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Effective(const Engine::GameObject& object) {
    // Collected bottom up, applied top down, so the walk matches the canvas walk exactly.
    std::vector<const CanvasGroup*> groups;
    for (const Engine::Transform* at = &object.Transform(); at != nullptr; at = at->Parent()) {
        const CanvasGroup* group = at->GameObject().GetComponent<CanvasGroup>();
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
        groups.push_back(group);
        // Groups further up cannot change the result, since this one's Apply drops the state above
        // it.
        if (group->ignoreParentGroups) {
            break;
        }
    }
    State state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        state = (*it)->Apply(state);
    }
    return state;
}

} // namespace Engine::UI
