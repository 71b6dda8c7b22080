/*
 * Ties three named animation events to their handlers, which Awake registers: the end of an idle
 * asks the manager for another enemy, and the other two play one-shot sounds.
 */
#include "brenvik/presentation/EnemyAnimationReciever.h"

#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/GameAudioLink.h"
#include "brenvik/presentation/OneShotSound.h"

namespace Brenvik {

void EnemyAnimationReciever::Awake() {
    RegisterAnimationEvent("IdleEnd", [this] { IdleEnd(); });
    RegisterAnimationEvent("PlayNomSound", [this] { PlayNomSound(); });
    RegisterAnimationEvent("PlaySplashSound", [this] { PlaySplashSound(); });
}

void EnemyAnimationReciever::IdleEnd() {
    EnemyModelManager* manager = EnemyModelManager::Instance();
    // With no models registered there is nothing to select, so the event is ignored.
    if (manager != nullptr && manager->HasModels()) {
        manager->SelectNewEnemy();
    }
}

void EnemyAnimationReciever::PlayNomSound() { GameAudioLink::Play(OneShotSound::Nom); }

void EnemyAnimationReciever::PlaySplashSound() { GameAudioLink::Play(OneShotSound::Splash); }

} // namespace Brenvik
