#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/routines/Task.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Vellmar {

using ClipPointer = std::shared_ptr<const Engine::AudioClip>;
using ClipHandle = Engine::AssetHandle<const Engine::AudioClip>;

// The loading and releasing steps the sound components share, on the engine's asset registry.
// Without a registry nothing loads, and every handle stays invalid.
class SoundLoading {
public:
    SoundLoading() = delete;

    // An invalid handle when the reference holds no key.
    static ClipHandle Request(const Engine::AssetReference& reference);
    // One handle for the whole list (an invalid one for an empty list); each clip that
    // arrives is named in the development log.
    static ClipHandle RequestList(const std::vector<Engine::AssetReference>& references);

    // Puts a new request into slot, giving back the one it replaces.
    static void Replace(ClipHandle& slot, ClipHandle fresh);
    // Gives the handle back if it is valid; it reads invalid afterwards either way.
    static void Release(ClipHandle& handle);

    // Loads into handle and waits until it is done; returns at once, leaving the handle
    // alone, when there is nothing to load.
    static Engine::Task<void> LoadClip(Engine::AssetReference reference, ClipHandle& handle);
    static Engine::Task<void> LoadList(std::vector<Engine::AssetReference> references, ClipHandle& handle);

    // The clip a list load holds for reference, found by its key so that a clip that failed
    // to load leaves the others where they are; null when absent.
    static ClipPointer ClipFor(const ClipHandle& list, const Engine::AssetReference& reference);
    // The handle is done loading exactly that reference's asset.
    static bool Holds(const ClipHandle& handle, const Engine::AssetReference& reference);

    // A component about to release its clips first takes any clip away from the audio
    // manager's one-shot player, so none of them outlives its owner there.
    static void TakeClipFromManagerSound();
};

} // namespace Vellmar
