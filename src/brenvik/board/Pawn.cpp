/*
 * Moves one pad across the board and changes what stands on it. A move call only records a target;
 * Update then closes the gap by a share each frame, straight or along an arc about a centre, and
 * snaps the pad into place at the end. Previews write the position directly and switch that travel
 * off, so another move call must follow to bring the pad to rest on a tile. Becoming an enemy or a
 * locked pad is possible from Normal only, and the type is set before the models on the pad are
 * touched.
 */
#include "brenvik/board/Pawn.h"

#include "brenvik/board/Board.h"
#include "brenvik/board/WorldPoint.h"
#include "brenvik/presentation/AnimatorLink.h"
#include "brenvik/presentation/EnemyModel.h"
#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/GameSessionLink.h"
#include "brenvik/presentation/LillyPadAnimationManager.h"
#include "brenvik/rules/Extensions.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cmath>

namespace Brenvik {

namespace {

using Engine::Vector3;

float SignedAngle(Vector3 from, Vector3 to) {
    return Extensions::SignedAngleTo(WorldPoint::ToFloat3(from), WorldPoint::ToFloat3(to),
                                     WorldPoint::ToFloat3(Vector3::Up()));
}

} // namespace

std::int32_t Pawn::pawnCount = 0;

void Pawn::SetNestAnimator(AnimatorLink* animator) { _nestAnimator = animator; }

void Pawn::SetPadAnimation(LillyPadAnimationManager* animation) { _padAnimation = animation; }

void Pawn::Awake() {
    _index = pawnCount++;
    SetActive(false);
}

// The share of the remaining gap covered this frame: at speed 10 and a frame of 1/60 s it is about
// 0.17, so a pad slows as it arrives. The clamp stops a frame longer than 0.1 s from carrying it
// past its target.
float Pawn::Step() const { return std::clamp(Engine::Time::DeltaTime() * _movementSpeed, 0.0f, 1.0f); }

void Pawn::Update() {
    if (!_doMovement) {
        return;
    }
    // A piece on its way is motion the player follows with the eye.
    Engine::RenderSystem::KeepSmooth();
    const float t = Step();
    Engine::Transform& transform = Transform();
    if (_rotate) {
        Swing(t);
    } else {
        transform.SetPosition(transform.Position() + (_target - transform.Position()) * t);
    }
    // Covering a share of the gap each frame never quite closes it, so the pad is snapped once
    // near enough. The limit is compared with the squared distance: 0.001 means about 0.032 units.
    // IsMoving stays true until then.
    if ((transform.Position() - _target).SqrMagnitude() < accuracy) {
        _doMovement = false;
        transform.SetPosition(_target);
    }
}

void Pawn::Swing(float t) {
    Engine::Transform& transform = Transform();
    const Vector3 from = (transform.Position() - _rotationCentre).Normalized();
    const Vector3 to = (_target - _rotationCentre).Normalized();
    if (from == Vector3::Zero() || to == Vector3::Zero()) {
        // No arc to follow from or to the centre itself: glide instead.
        transform.SetPosition(transform.Position() + (_target - transform.Position()) * t);
        return;
    }
    // The angle left is measured afresh each frame and a share of it turned: with 60 degrees left
    // and t at 0.25, the pad turns 15.
    transform.RotateAround(_rotationCentre, transform.Up(), SignedAngle(from, to) * t);
    // An arc whose ends lie at different distances from its centre would never arrive; close
    // the difference along the way (nothing changes for the usual equal distances).
    const Vector3 offset = transform.Position() - _rotationCentre;
    const float radius = offset.Magnitude();
    const float targetRadius = (_target - _rotationCentre).Magnitude();
    if (std::fabs(radius - targetRadius) > 1e-5f) {
        // The radius closes by the same share as the angle: from 2 towards 1 with t at 0.25 it
        // becomes 1.75.
        transform.SetPosition(_rotationCentre + offset.Normalized() * (radius + (targetRadius - radius) * t));
    }
}

void Pawn::MoveToGridPosition(GridCoord gridPosition, bool rotate, GridCoord rotationCentre) {
    _doMovement = true;
    _target = Board::GridToWorld(gridPosition);
    _rotate = rotate;
    _rotationCentre = Board::GridToWorld(rotationCentre);
}

void Pawn::MoveToGridPosition(GridCoord gridPosition) {
    _doMovement = true;
    _target = Board::GridToWorld(gridPosition);
}

// The meaning of factor depends on the mode. In a rotation it is degrees away from tilePos about
// otherTilePos; in a slide it is the fraction of the way from tilePos to otherTilePos.
void Pawn::Preview(GridCoord tilePos, GridCoord otherTilePos, float factor, bool doRotation) {
    _rotate = doRotation;
    if (!doRotation) {
        Slide(tilePos, otherTilePos, factor);
        return;
    }
    _doMovement = false;
    _rotationCentre = Board::GridToWorld(otherTilePos);
    Engine::Transform& transform = Transform();
    const Vector3 home = (Board::GridToWorld(tilePos) - _rotationCentre).Normalized();
    const Vector3 now = (transform.Position() - _rotationCentre).Normalized();
    const float current = SignedAngle(home, now);
    // The wanted angle counts from the home tile, so only the difference from what is already
    // shown is turned: at 10 degrees with 25 wanted, 15 more. Repeated calls therefore do not add
    // up.
    transform.RotateAround(_rotationCentre, transform.Up(), factor - current);
}

void Pawn::Slide(GridCoord tilePos, GridCoord newPos, float factor) {
    _doMovement = false;
    const float f = std::clamp(factor, 0.0f, 1.0f);
    Transform().SetPosition(Vector3::Lerp(Board::GridToWorld(tilePos), Board::GridToWorld(newPos), f));
}

void Pawn::SetActive(bool active) {
    _highlighted = active;
    if (_activeIndicator) {
        _activeIndicator->SetActive(active);
    }
}

void Pawn::ChangeToEnemy(bool immediate) {
    if (_type != PawnType::Normal) {
        return;
    }
    // The type changes at once, so a defeat test in the same frame sees the new enemy.
    _type = PawnType::Enemy;
    if (immediate) {
        SpawnEnemy();
        return;
    }
    // The type is already Enemy while the model is still to come, so a second call in the meantime
    // returns early and cannot start another spawn.
    StartRoutine(SpawnEnemyLater());
}

void Pawn::ChangeBackToNormal() {
    if (_type != PawnType::Enemy) {
        return;
    }
    _type = PawnType::Normal;
    // Cancels a spawn still waiting out its delay; otherwise an enemy model would appear on a pad
    // that is plain again.
    StopAllRoutines();
    if (_enemyModel) {
        Engine::Destroy(_enemyModel->GameObject());
        _enemyModel.Reset();
    }
    if (_lillyPad) {
        _lillyPad->SetActive(true);
    }
}

Engine::Routine Pawn::SpawnEnemyLater() {
    co_await Engine::WaitForSeconds(enemySpawnDelay);
    SpawnEnemy();
}

void Pawn::SpawnEnemy() {
    const Engine::Template* enemy = _enemyTemplate;
    if (enemy == nullptr) {
        return;
    }
    Engine::Transform& transform = Transform();
    // The model is made as a child of the pad's transform, so it belongs to the pad wherever that
    // travels.
    Engine::GameObject& model = enemy->Instantiate(transform.Position(), transform.Rotation(), &transform);
    _enemyModel = model.GetComponent<EnemyModel>();
    if (EnemyModelManager* manager = EnemyModelManager::Instance(); manager != nullptr && _enemyModel) {
        // The running number ties the model to this pawn: the controller passes the same index
        // when it asks the manager for the catch.
        manager->ConnectEnemy(_enemyModel.Get(), _index);
    }
    if (GameSessionLink::DifficultyNow() == Difficulty::Master && _lillyPad) {
        _lillyPad->SetActive(false);
    }
}

void Pawn::ChangeToLocked() {
    if (_type != PawnType::Normal) {
        return;
    }
    _type = PawnType::Lock;
    if (_lillyPad) {
        _lillyPad->SetActive(false);
    }
}

void Pawn::SetupLillyPadAnimation() {
    if (_padAnimation && _padAnimation->GameObject().ActiveInHierarchy()) {
        _padAnimation->Setup();
    }
}

void Pawn::LookAtPosition(Vector3 position) {
    Engine::Transform& transform = Transform();
    const Vector3 direction = (position - transform.Position()).Normalized();
    // Turns by a share of the angle left, so one call does not finish the turn; the caller repeats
    // it each frame.
    const float turn = SignedAngle(transform.Forward(), direction);
    transform.Rotate(Vector3::Up(), turn * Step(), Engine::Transform::Space::Self);
}

void Pawn::SpewSeeds() {
    if (_type == PawnType::Nest && _nestAnimator) {
        _nestAnimator->SetTrigger("Spawn");
    }
}

} // namespace Brenvik
