/*
 * Picks one of two looks, or neither, by the pawn's type while the pad exists but is inactive. A
 * missing pad counts as not hidden and a missing pawn as Normal, so both looks go off.
 */
#include "content/look/BeneathLook.h"

#include "brenvik/board/Pawn.h"
#include "engine/scene/GameObject.h"

namespace Content {

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool show) {
    if (object && object->ActiveSelf() != show) {
        object->SetActive(show);
    }
}

} // namespace

void BeneathLook::Apply() {
    const bool padHidden = _pad && !_pad->ActiveSelf();
    const Brenvik::PawnType type = _pawn ? _pawn->Type() : Brenvik::PawnType::Normal;
    Show(_lockLook, padHidden && type == Brenvik::PawnType::Lock);
    Show(_wadeLook, padHidden && type == Brenvik::PawnType::Enemy);
}

} // namespace Content
