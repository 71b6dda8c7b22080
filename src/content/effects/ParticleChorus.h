#pragma once

#include "brenvik/presentation/ParticleLink.h"

namespace Content {

// Several particle effects played as one (the victory's sparkles and petals): forwards to
// every other particle link on its object and below.
class ParticleChorus : public Brenvik::ParticleLink {
public:
    void Play() override;
    void Stop() override;
    void Emit(int count) override;

private:
    template <class F>
    void ForEach(F&& call);
};

} // namespace Content
