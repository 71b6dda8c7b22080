/*
 * Wraps the asset registry in the few steps the sound components need: request, wait, look up,
 * release. A load is stored in the caller's handle before it is awaited, so the owner can release
 * it at any moment, and clips are read from that handle later. The class keeps no state of its
 * own; each handle belongs to the component that passed it in.
 */
#include "vellmar/audio/SoundLoading.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/routines/Routines.h"
#include "vellmar/audio/AudioManager.h"

#include <algorithm>

namespace Vellmar {

ClipHandle SoundLoading::Request(const Engine::AssetReference& reference) {
    Engine::AssetRegistry* registry = Engine::AssetRegistry::Current();
    if (!reference.IsSet() || registry == nullptr) {
        return {};
    }
    return registry->LoadAssetAsync<const Engine::AudioClip>(reference);
}

ClipHandle SoundLoading::RequestList(const std::vector<Engine::AssetReference>& references) {
    Engine::AssetRegistry* registry = Engine::AssetRegistry::Current();
    if (references.empty() || registry == nullptr) {
        return {};
    }
    return registry->LoadAssetsAsync<const Engine::AudioClip>(
        references, [](const ClipPointer& clip) { Engine::Log::Dev("Loaded sound " + clip->Name()); });
}

void SoundLoading::Replace(ClipHandle& slot, ClipHandle fresh) {
    Release(slot);
    slot = std::move(fresh);
}

// Resetting to an empty handle makes a second call harmless, so owners may release without
// tracking whether a load ever began.
void SoundLoading::Release(ClipHandle& handle) {
    if (handle.IsValid()) {
        handle.Release();
    }
    handle = ClipHandle();
}

// The reference is taken by value because it must survive the wait. The handle is a true reference
// that is written after the call begins, so its owner has to outlive this task.
Engine::Task<void> SoundLoading::LoadClip(Engine::AssetReference reference, ClipHandle& handle) {
    ClipHandle fresh = Request(reference);
    if (!fresh.IsValid()) {
        co_return;
    }
    Replace(handle, fresh);
    co_await fresh;
    // A load that ended without a clip yields null and is simply not logged.
    if (const ClipPointer clip = fresh.Result()) {
        Engine::Log::Dev("Loaded sound " + clip->Name());
    }
}

Engine::Task<void> SoundLoading::LoadList(std::vector<Engine::AssetReference> references, ClipHandle& handle) {
    ClipHandle fresh = RequestList(references);
    if (!fresh.IsValid()) {
        co_return;
    }
    Replace(handle, fresh);
    co_await fresh;
}

ClipPointer SoundLoading::ClipFor(const ClipHandle& list, const Engine::AssetReference& reference) {
    // While the list is still loading the answer is null, which callers pass on as silence.
    if (!list.IsValid() || !list.IsDone()) {
        return nullptr;
    }
    const std::vector<std::string>& keys = list.Operation()->Keys();
    const auto found = std::find(keys.begin(), keys.end(), reference.key);
    if (found == keys.end()) {
        return nullptr;
    }
    const std::vector<std::shared_ptr<void>>& results = list.Operation()->Results();
    // Keys and results run in parallel. For keys a, b, c and a reference to b, the index is 1 and
    // results[1] is returned; a key listed twice resolves to its first position.
    const auto index = static_cast<std::size_t>(found - keys.begin());
    return index < results.size() ? std::static_pointer_cast<const Engine::AudioClip>(results[index]) : nullptr;
}

bool SoundLoading::Holds(const ClipHandle& handle, const Engine::AssetReference& reference) {
    // The order of the checks matters: the operation's keys are read only once the handle is known
    // to be valid, done and holding a clip. Only the first key is compared, so this suits single
    // loads rather than lists.
    return reference.IsSet() && handle.IsValid() && handle.IsDone() && handle.Result() &&
           handle.Operation()->Keys().front() == reference.key;
}

void SoundLoading::TakeClipFromManagerSound() {
    AudioManager* manager = AudioManager::current.Get();
    if (manager == nullptr || !manager->sound || !manager->sound->Clip()) {
        return;
    }
    manager->sound->SetClip(nullptr);
}

} // namespace Vellmar
