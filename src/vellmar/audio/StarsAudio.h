#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/assets/AssetReference.h"
#include "vellmar/audio/SoundLoading.h"

#include <string>
#include <vector>

namespace Vellmar {

// The sounds of the first, second and third star of the win pop-up, played by the events of
// the stars' animation on the same object.
class StarsAudio : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    std::vector<Engine::AssetReference> stars;
    ClipHandle starsHandle;

    void PlayStar1Sound();
    void PlayStar2Sound();
    void PlayStar3Sound();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadStars();
    void PlayStar(int index) const;
};

} // namespace Vellmar
