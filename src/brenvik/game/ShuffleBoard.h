#pragma once

#include "brenvik/rules/GridCoord.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Brenvik {

class Board;

// The next level of the same difficulty without leaving the scene: the finished board's
// tiles and pawns shrink away one after the other, the board is rebuilt for the new level,
// and the new pieces grow in the same way. The display is told when it starts and ends.
class ShuffleBoard : public Engine::Behaviour {
public:
    static inline Engine::Handle<ShuffleBoard> current;

    static constexpr float duration = 0.5f;
    static constexpr float stepSeconds = 0.025f;
    static constexpr float pauseSeconds = 0.5f;

    Engine::Vector3 one{1.0f, 1.0f, 1.0f};
    Engine::Vector3 zero{0.0f, 0.0f, 0.0f};
    Engine::AnimationCurve curveOut = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve curveIn = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // The tiles by ascending x, then ascending y.
    static std::vector<GridCoord> SweepOrder(const Board& board);

    // Under reduced motion the board is swapped at once, without the sweep.
    Engine::Routine Shuffle(bool reducedMotion = false);
    Engine::Routine OneToZero(Engine::Handle<Engine::GameObject> tr);
    Engine::Routine ZeroToOne(Engine::Handle<Engine::GameObject> tr);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Scale(Engine::Handle<Engine::GameObject> tr, Engine::Vector3 from, Engine::Vector3 to,
                          const Engine::AnimationCurve* curve);
    // The tile's object and, when it has one, its pawn's.
    static std::vector<Engine::Handle<Engine::GameObject>> PiecesAt(const Board& board, GridCoord coord);
};

} // namespace Brenvik
