#pragma once

#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/assets/AssetReference.h"
#include "vellmar/audio/SoundLoading.h"

#include <string>
#include <vector>

namespace Vellmar {

// The sounds of one animated actor, played by its animation events: move (also as the one
// looping sound of the audio manager), attack, three miscellaneous sounds, a random pick of
// miscellaneous and jump sounds, and death. The player's own actor loads its clips only when
// told to (GetAllAssets), everything else when it starts.
class ActorAudio : public Engine::Behaviour {
public:
    Engine::AssetReference m_moveSound;
    ClipHandle moveSoundHandle;
    Engine::AssetReference m_attackSound;
    ClipHandle attackSoundHandle;
    Engine::AssetReference m_misc1Sound;
    ClipHandle misc1SoundHandle;
    Engine::AssetReference m_misc2Sound;
    ClipHandle misc2SoundHandle;
    Engine::AssetReference m_misc3Sound;
    ClipHandle misc3SoundHandle;
    std::vector<Engine::AssetReference> m_randomMiscSounds;
    ClipHandle randomMiscSoundsHandle;
    std::vector<Engine::AssetReference> m_randomJumpSounds;
    ClipHandle randomJumpSoundsHandle;
    Engine::AssetReference m_deathSound;
    ClipHandle deathSoundHandle;
    bool isPlayer = false;
    bool isReady = false;

    // Loading again first drops what a load still under way would have brought.
    void GetAllAssets();
    void ReleaseAllAssets();

    void PlayMoveSound();
    void PlayAtackSound();
    void PlayMiscSound1();
    void PlayMiscSound2();
    void PlayMiscSound3();
    void PlayDeathSound();
    void PlayRandomMiscSound();
    void PlayRandomJumpSound();
    void StartMoveSound();
    void StopMoveSound();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadAll();
    void PlayOnce(const ClipHandle& handle) const;
    void PlayRandom(const ClipHandle& handle) const;
    void StopOwnLoop();

    Engine::RoutineHandle loading;
};

} // namespace Vellmar
