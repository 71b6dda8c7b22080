#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace Vellmar {

// Fills the image on its own object with a picture loaded by reference, so a screen built as
// an asset does not carry its pictures until it is shown.
class AddressableTextures : public Engine::Behaviour {
public:
    Engine::AssetReference sprite;
    Engine::Handle<Engine::UI::Image> image;
    Engine::AssetHandle<Engine::Texture> handle;
    bool isReady = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Loaded(const Engine::AssetHandle<Engine::Texture>& loaded);
};

} // namespace Vellmar
