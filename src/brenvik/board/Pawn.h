#pragma once

#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/PawnType.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Engine {
class Template;
}

namespace Brenvik {

class AnimatorLink;
class EnemyModel;
class LillyPadAnimationManager;

// A lily pad with whatever stands on it. Glides or swings to its tile after a move, follows
// the pointer during a preview, can become an enemy or a locked pad, and turns to face a
// point. Its kind is set by its template; a template's prototype tells the board the kind
// before any pawn is made, and never takes a running number (only live pawns wake).
class Pawn : public Engine::Behaviour {
public:
    static constexpr float accuracy = 0.001f;
    static constexpr float enemySpawnDelay = 1.7f;

    // Pawns made so far in the run; never reset, so indices stay unique across boards.
    static std::int32_t pawnCount;

    explicit Pawn(PawnType type = PawnType::Normal) : _type(type) {}

    // The template's parts; each may be left out.
    void SetLillyPad(Engine::GameObject* pad) { _lillyPad = pad; }
    void SetActiveIndicator(Engine::GameObject* indicator) { _activeIndicator = indicator; }
    void SetNestAnimator(AnimatorLink* animator);
    void SetPadAnimation(LillyPadAnimationManager* animation);
    // The enemy model it grows when it becomes an enemy; owned by whoever loaded it.
    void SetEnemyTemplate(const Engine::Template* enemy) { _enemyTemplate = enemy; }

    std::int32_t Index() const { return _index; }
    PawnType Type() const { return _type; }
    bool IsMoving() const { return _doMovement; }
    bool IsHighlighted() const { return _highlighted; }
    EnemyModel* GetEnemyModel() const { return _enemyModel.Get(); }
    float MovementSpeed() const { return _movementSpeed; }

    void MoveToGridPosition(GridCoord gridPosition, bool rotate, GridCoord rotationCentre);
    // Keeps the swing mode and centre of the previous movement or preview.
    void MoveToGridPosition(GridCoord gridPosition);
    void Preview(GridCoord tilePos, GridCoord otherTilePos, float factor, bool doRotation);
    void SetActive(bool active);
    void ChangeToEnemy(bool immediate);
    // Takes back a nest's conversion: a plain pad again, its enemy (or the one still to come)
    // gone.
    void ChangeBackToNormal();
    void ChangeToLocked();
    void SetupLillyPadAnimation();
    void LookAtPosition(Engine::Vector3 position);
    void SpewSeeds();

protected:
    void Awake() override;
    void Update() override;

private:
    void Slide(GridCoord tilePos, GridCoord newPos, float factor);
    void SpawnEnemy();
    Engine::Routine SpawnEnemyLater();
    float Step() const;
    void Swing(float t);

    std::int32_t _index = -1;
    PawnType _type;
    float _movementSpeed = 10.0f;
    bool _doMovement = false;
    Engine::Vector3 _target;
    bool _rotate = false;
    Engine::Vector3 _rotationCentre;
    bool _highlighted = false;
    Engine::Handle<Engine::GameObject> _lillyPad;
    Engine::Handle<Engine::GameObject> _activeIndicator;
    Engine::Handle<EnemyModel> _enemyModel;
    Engine::Handle<AnimatorLink> _nestAnimator;
    Engine::Handle<LillyPadAnimationManager> _padAnimation;
    const Engine::Template* _enemyTemplate = nullptr;
};

} // namespace Brenvik
