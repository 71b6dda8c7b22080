/*
 * Start reads the main camera's aspect once and Fit centres, straightens and sizes the picture
 * from it, so a later change of the screen's shape has no effect here.
 */
#include "vellmar/menus/CustomImageSizer.h"

#include "engine/render/SceneCamera.h"
#include "engine/ui/RectTransform.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

void CustomImageSizer::Fit(Engine::UI::RectTransform& rect, bool stretchHorizontal, float aspect) {
    rect.anchoredPosition = {};
    rect.Transform().SetLocalRotation(Engine::Quaternion::Identity());
    if (!stretchHorizontal) {
        // The vertical offsets are cleared before Size is read, so the width follows from the new
        // height: 1080 high gives 1080 * 1.7777778, about 1920.
        rect.SetOffsetMin({rect.OffsetMin().x, 0.0f});
        rect.SetOffsetMax({rect.OffsetMax().x, 0.0f});
        rect.sizeDelta.x = rect.Size().y * wide;
        return;
    }
    if (aspect > GameManager::wideScreenAspectZone) {
        rect.SetOffsetMin({0.0f, rect.OffsetMin().y});
        rect.SetOffsetMax({0.0f, rect.OffsetMax().y});
        rect.sizeDelta.y = rect.Size().x * tall;
    } else if (aspect > GameManager::smallScreenAspectZone && aspect < GameManager::wideScreenAspectZone) {
        rect.sizeDelta.y = midHeight;
    } else {
        // A quarter of the 16:9 width: about 480 for a height of 1080.
        rect.sizeDelta.x = rect.Size().y * wide * narrowShare;
    }
}

void CustomImageSizer::Start() {
    Engine::SceneCamera* main = Engine::SceneCamera::Main();
    const float aspect = main != nullptr ? main->Camera().Aspect() : 16.0f / 9.0f;
    Fit(Engine::UI::RectTransform::Of(GameObject()), stretchHorizontal, aspect);
}

} // namespace Vellmar
