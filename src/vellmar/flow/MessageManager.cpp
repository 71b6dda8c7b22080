/*
 * Shows one banner message at a time: HandleMessage takes isBusy, sets text and colour, fires the
 * in and out triggers on either side of a wait and then frees isBusy, while ShowMessage starts it
 * directly and ShowWhenFree first waits for the flag.
 */
#include "vellmar/flow/MessageManager.h"

#include "engine/routines/WaitUntil.h"
#include "engine/scene/GameObject.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

void MessageManager::Awake() {
    current = this;
    Engine::DontDestroyOnLoad(GameObject().Transform().Root().GameObject());
    if (!anim) {
        anim = GetComponent<Engine::Animator>();
    }
}

void MessageManager::OnDestroy() {
    // Another banner may have taken over current in its own Awake, so only the object it still
    // points to clears it.
    if (current.Get() == this) {
        current.Reset();
    }
}

void MessageManager::Update() {
    if (canvas) {
        cameraBinding.Bind(*canvas);
    }
}

void MessageManager::ShowMessage(const std::string& _msg, bool _error) { StartRoutine(HandleMessage(_msg, _error)); }

void MessageManager::ShowWhenFree(std::string key, bool error) { StartRoutine(WaitThenShow(std::move(key), error)); }

Engine::Routine MessageManager::WaitThenShow(std::string key, bool error) {
    // Tested again after each wait: another message may take the banner in the same frame.
    do {
        co_await Engine::WaitUntil([this] { return !isBusy; });
    } while (isBusy);
    co_await HandleMessage(Translations::GetStringValue(key), error);
}

Engine::Routine MessageManager::HandleMessage(std::string _msg, bool _error) {
    // A call that arrives during a banner ends here, before the text and colour of the running
    // message are touched.
    if (isBusy) {
        co_return;
    }
    isBusy = true;
    if (message) {
        message->text = _msg;
    }
    if (background) {
        background->color = _error ? red : green;
    }
    if (anim) {
        anim->SetTrigger(inTrigger);
    }
    co_await GameManager::waitFor4s;
    if (anim) {
        anim->SetTrigger(outTrigger);
    }
    // WaitThenShow polls this flag, so a waiting message can start once the out trigger is set.
    isBusy = false;
}

} // namespace Vellmar
