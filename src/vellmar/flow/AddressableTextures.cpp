/*
 * Requests a texture when the object starts and puts it into the image beside it once the load
 * completes. The handle is kept for the component's whole life, and OnDestroy gives it back.
 * isReady turns true only after a picture has arrived, so a failed load leaves it false.
 */
#include "vellmar/flow/AddressableTextures.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Vellmar {

void AddressableTextures::Start() {
    image = GetComponent<Engine::UI::Image>();
    Engine::AssetRegistry* registry = Engine::AssetRegistry::Current();
    if (registry == nullptr) {
        Engine::Log::Error("Sprite load failed => " + GameObject().Name());
        return;
    }
    handle = registry->LoadAssetAsync<Engine::Texture>(sprite);
    // The callback may run after this component is destroyed, so it captures a handle that then
    // reads empty instead of a bare this.
    const Engine::Handle<AddressableTextures> self(this);
    handle.OnCompleted([self](const Engine::AssetHandle<Engine::Texture>& loaded) {
        if (self) {
            self->Loaded(loaded);
        }
    });
}

void AddressableTextures::Loaded(const Engine::AssetHandle<Engine::Texture>& loaded) {
    const std::shared_ptr<Engine::Texture> picture = loaded.Result();
    if (!picture) {
        Engine::Log::Error("Sprite load failed => " + GameObject().Name());
        return;
    }
    // A missing image does not count as a failure: the picture is loaded and isReady is still set.
    if (image) {
        image->sprite = picture;
    }
    isReady = true;
}

void AddressableTextures::OnDestroy() {
    // The handle is still empty if Start found no registry or never ran.
    if (handle.IsValid()) {
        handle.Release();
    }
}

} // namespace Vellmar
