/*
 * Fans the play, stop and emit calls out through one shared loop, which gathers the links anew
 * each time.
 */
#include "content/effects/ParticleChorus.h"

#include "engine/scene/GameObject.h"

namespace Content {

template <class F>
void ParticleChorus::ForEach(F&& call) {
    for (Brenvik::ParticleLink* link : GameObject().GetComponentsInChildren<Brenvik::ParticleLink>(true)) {
        // The search can return this link too, and calling it would recurse without end.
        if (link != this) {
            call(*link);
        }
    }
}

void ParticleChorus::Play() {
    ForEach([](Brenvik::ParticleLink& link) { link.Play(); });
}

void ParticleChorus::Stop() {
    ForEach([](Brenvik::ParticleLink& link) { link.Stop(); });
}

void ParticleChorus::Emit(int count) {
    ForEach([count](Brenvik::ParticleLink& link) { link.Emit(count); });
}

} // namespace Content
