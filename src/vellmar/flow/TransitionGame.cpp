/*
 * Runs the story cover with two image layers: lastFade hides the old scene, a loaded story
 * instance is shown, and fader closes over it before the puzzle scene is requested. FadeIn raises
 * isFading and starts FadeToGame; Skip replaces that routine with SkipToGame, and both end in
 * RequestPuzzleScene. Hide starts FadeOut, which clears the layers, frees the story and lowers
 * isFading. Two pieces of state hold this together: isFading keeps a second FadeIn out while the
 * cover is up, and fadeToGameRoutine tells the input methods whether there is still a story to
 * skip.
 */
#include "vellmar/flow/TransitionGame.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/menus/Translatable.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Vellmar {

void TransitionGame::Awake() {
    current = this;
    Brenvik::SceneCoverLink::transitionGame = this;
    // The cover is raised in one scene and lowered in the next, so it has to survive the load
    // between them.
    Engine::DontDestroyOnLoad(GameObject().Transform().Root().GameObject());
    if (!canvas) {
        canvas = GetComponent<Engine::UI::Canvas>();
    }
    if (!canvasGroup) {
        canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
    }
}

void TransitionGame::Start() {
    zero = {0.1f, 0.1f, 1.0f};
    maxSkipClicks = 2;
    if (skipButton && !skipImg) {
        skipImg = skipButton->GetComponent<Engine::UI::Image>();
    }
    SetAlpha(lastFade.Get(), 0.0f);
}

void TransitionGame::Update() {
    if (canvas && canvas->Enabled()) {
        cameraBinding.Bind(*canvas);
    }
    CountKeyTaps();
}

// Presses count only while FadeToGame is running. A key and the pad's A in the same frame add a
// single click, because both lead to the one call at the end.
void TransitionGame::CountKeyTaps() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (input == nullptr || !fadeToGameRoutine.IsRunning()) {
        return;
    }
    const Engine::InputDevices& devices = input->Devices();
    const Engine::Keyboard* keys = devices.CurrentKeyboard();
    const Engine::Gamepad* pad = devices.CurrentGamepad();
    const bool key = keys != nullptr && (keys->WasPressedThisFrame(Engine::Key::Enter) || keys->WasPressedThisFrame(Engine::Key::Space) ||
                                         keys->WasPressedThisFrame(Engine::Key::Escape));
    const bool button = pad != nullptr && pad->WasPressedThisFrame(Engine::GamepadButton::A);
    if (!key && !button) {
        return;
    }
    // A button of the story the pointer focused (its tap area, the Skip button) has already
    // taken this press; a focus anywhere else takes nothing from it.
    const Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    const Engine::UI::Button* taken = events != nullptr ? events->FocusedButton() : nullptr;
    const bool ours = taken != nullptr && taken->GameObject().Transform().IsChildOf(GameObject().Transform());
    const bool escape = keys != nullptr && keys->WasPressedThisFrame(Engine::Key::Escape);
    // Enter on the story's focused Skip button adds nothing here, since the button answers it,
    // while Escape with the same focus still counts. With no event system nothing is taken, and
    // the press counts.
    if (!ours || escape) {
        AddSkipClick();
    }
}

void TransitionGame::OnDestroy() {
    ReleaseScreen();
    // Only this object's own registration is taken back, so a newer cover that has replaced it in
    // the link stays registered.
    if (Brenvik::SceneCoverLink::transitionGame == this) {
        Brenvik::SceneCoverLink::transitionGame = nullptr;
    }
    if (current.Get() == this) {
        current.Reset();
    }
}

// Accepts null, so callers can pass a handle's Get() without checking it first.
void TransitionGame::SetAlpha(Engine::UI::Image* image, float alpha) {
    if (image != nullptr) {
        image->color.a = alpha;
    }
}

// Turns true at the latest when the first Fade sets its end value of exactly 1. FadeOut clears
// lastFade at its start, so this goes false while CoversBoard still holds until the cover is gone.
bool TransitionGame::CoversPreviousScene() const { return isFading && lastFade && lastFade->color.a >= 1.0f; }

// The instance is destroyed before the asset it was made from is released. All handles end up
// empty, so a second call does nothing; FadeIn, FadeOut and OnDestroy rely on that.
void TransitionGame::ReleaseScreen() {
    if (currentScreen) {
        Engine::Destroy(currentScreen.Get());
    }
    currentScreen.Reset();
    currentCanvasGroup.Reset();
    currentAnimator.Reset();
    if (screenHandle.IsValid()) {
        screenHandle.Release();
    }
    screenHandle = {};
}

void TransitionGame::FadeIn(int _game, bool _focus, bool _difFromLevel) {
    static_cast<void>(_game);
    static_cast<void>(_focus);
    // A call while the cover is up, or still fading out, is dropped whole, its _difFromLevel
    // included.
    if (isFading) {
        return;
    }
    isFading = true;
    if (canvas) {
        canvas->SetEnabled(true);
    }
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
    }
    GameManager::transitionGameActive = true;
    // The story has the keys from now on: Enter must not press a button of the scene it covers.
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) {
        events->SetSelectedGameObject(nullptr);
    }

    // The count starts afresh for this story; taps before the prompt add nothing, as AddSkipClick
    // waits for readyToSkip.
    numberOfSkipClicks = 0;
    if (skipGroup) {
        skipGroup->alpha = 0.0f;
        skipGroup->blocksRaycasts = true;
        skipGroup->interactable = true;
    }
    if (loadingText) {
        loadingText->SetActive(true);
    }
    // Stored before the routine starts, because both the choice of story and the choice of music
    // read it.
    difFromLevel = _difFromLevel;
    // The overlay's captions were made at boot, before the texts were read, and the player
    // may have changed the language since.
    for (Translatable* caption : GameObject().GetComponentsInChildren<Translatable>(true)) {
        caption->Translate();
    }
    ReleaseScreen();
    if (canvas) {
        cameraBinding.Bind(*canvas);
    }
    fadeToGameRoutine = StartRoutine(FadeToGame());
}

// The callback is taken by value, so the coroutine keeps its own copy for as long as it waits
// between frames.
Engine::Task<void> TransitionGame::Fade(float fullDuration, std::function<void(float)> set) {
    // Reduced motion: fades take half as long.
    const float duration = ComfortSettings::Current().reducedMotion ? fullDuration * 0.5f : fullDuration;
    const double start = Engine::Time::Now();
    // The loop stops at the first frame past the end, so the last value is set after it. With a
    // 0.5 s fade and frames at 0.49 and 0.52, the curve is read at 0.98 and then 1 is set. A
    // duration of 0 goes straight to 1.
    for (double elapsed = 0.0; elapsed < duration; elapsed = Engine::Time::Now() - start) {
        set(std::clamp(curve.Evaluate(static_cast<float>(elapsed / duration)), 0.0f, 1.0f));
        co_await Engine::NextFrame();
    }
    set(1.0f);
}

// The whole run of an unskipped story. Each step that touches the story checks its handle, so a
// story that failed to load leaves only the cover and the waits.
Engine::Routine TransitionGame::FadeToGame() {
    co_await Fade(0.5f, [this](float v) { SetAlpha(lastFade.Get(), v); });
    if (transition) {
        transition->Transform().SetLocalScale(zero);
    }
    co_await LoadStoryScreen();
    co_await Fade(0.5f, [this](float v) {
        if (currentCanvasGroup) {
            currentCanvasGroup->alpha = v;
        }
    });
    if (loadingText) {
        loadingText->SetActive(false);
    }
    if (currentScreen) {
        currentScreen->SetActive(true);
    }
    // The prompt is on screen: what it names works from now on.
    readyToSkip = true;
    SetSkipShown(true);
    co_await GameManager::waitFor500Ms;
    // The music of the difficulty whose story this is: after the twelfth level the next
    // difficulty's story comes while the slot's last level played still lies in the old one.
    if (AudioManager::current) {
        AudioManager::current->PlayMusicMossbell(difFromLevel);
    }
    // Reduced motion: the story stands still instead of slowly zooming in.
    if (currentAnimator && !ComfortSettings::Current().reducedMotion) {
        currentAnimator->SetTrigger(playTrigger);
    }
    co_await GameManager::waitFor1s;
    for (int i = 0; i < 3; ++i) {
        co_await GameManager::waitFor5s;
    }
    co_await Fade(1.0f, [this](float v) { SetAlpha(fader.Get(), v); });
    // Cleared before the request, so that a press arriving during the scene load finds no running
    // routine in Skip or CountKeyTaps.
    fadeToGameRoutine.Reset();
    RequestPuzzleScene();
}

Engine::Task<void> TransitionGame::LoadStoryScreen() {
    // The chosen difficulty doubles as the index into the first entry's screens. NextLevel asks
    // for the level's own difficulty because it has already moved the level on.
    const int d = difFromLevel ? GameManager::GetDifficultyFromLevel() : GameManager::GetDifficultyFromLastLevelPlayed();
    Engine::AssetRegistry* registry = Engine::AssetRegistry::Current();
    const std::vector<Engine::AssetReference>* screens = allScreens.empty() ? nullptr : &allScreens.front().m_screens;
    // With five screens, -1 and 5 both end here, as does an index whose reference is not set. The
    // checks run left to right, so the list is not indexed before its range is known.
    if (registry == nullptr || screens == nullptr || d < 0 || d >= static_cast<int>(screens->size()) ||
        !(*screens)[static_cast<std::size_t>(d)].IsSet()) {
        // Without a story the cover simply stays until the puzzle scene is asked for.
        Engine::Log::Error("TransitionGame: no story screen for difficulty " + std::to_string(d));
        co_return;
    }
    screenHandle = registry->LoadAssetAsync<Engine::Template>((*screens)[static_cast<std::size_t>(d)]);
    // ReleaseScreen can empty the member during the wait, so the wait and the checks after it use
    // a local copy.
    const Engine::AssetHandle<Engine::Template> handle = screenHandle;
    co_await handle;
    if (!handle.IsValid() || !handle.Result()) {
        co_return;
    }
    Engine::GameObject* instance = registry->Instantiate(handle);
    if (instance == nullptr) {
        co_return;
    }
    if (screenParent) {
        instance->Transform().SetParent(&screenParent->Transform(), false);
    }
    // Keeps the placement in the plane and flattens the depth: a local position of (12, -40, 300)
    // becomes (12, -40, 0).
    const Engine::Vector3 local = instance->Transform().LocalPosition();
    instance->Transform().SetLocalPosition({local.x, local.y, 0.0f});
    instance->Transform().SetLocalRotation(Engine::Quaternion::Identity());
    instance->Transform().SetLocalScale(Engine::Vector3::One());
    currentScreen = instance;
    currentCanvasGroup = instance->GetComponent<Engine::UI::CanvasGroup>();
    // FadeToGame and FadeOut both set the story's alpha through this group, so a template without
    // one is given it.
    if (!currentCanvasGroup) {
        currentCanvasGroup = &instance->AddComponent<Engine::UI::CanvasGroup>();
    }
    currentAnimator = instance->GetComponent<Engine::Animator>();
    instance->SetActive(false);
}

void TransitionGame::SetSkipShown(bool shown) {
    if (skipGroup) {
        skipGroup->alpha = shown ? 1.0f : 0.0f;
        skipGroup->blocksRaycasts = shown;
        skipGroup->interactable = shown;
    }
    if (skipImg) {
        skipImg->raycastTarget = shown;
    }
    if (skipButton) {
        skipButton->interactable = shown;
    }
}

void TransitionGame::AddSkipClick() {
    if (!readyToSkip) {
        return;
    }
    ++numberOfSkipClicks;
    // Equality makes the call happen once: with maxSkipClicks at 2, the second click skips, and a
    // third takes the count to 3 and does nothing.
    if (numberOfSkipClicks == maxSkipClicks) {
        Skip();
    }
}

void TransitionGame::Skip() {
    // Once the story has run its course (or a skip is under way) the puzzle scene is already
    // asked for: a late press must not ask again.
    if (!fadeToGameRoutine.IsRunning()) {
        return;
    }
    SetSkipShown(false);
    // The story's routine must be stopped before SkipToGame starts, or both would go on to request
    // the puzzle scene. Emptying the handle makes a further Skip return early.
    StopRoutine(fadeToGameRoutine);
    fadeToGameRoutine.Reset();
    StartRoutine(SkipToGame());
}

Engine::Routine TransitionGame::SkipToGame() {
    if (loadingText) {
        loadingText->SetActive(false);
    }
    co_await Fade(1.0f, [this](float v) { SetAlpha(fader.Get(), v); });
    RequestPuzzleScene();
}

void TransitionGame::RequestPuzzleScene() {
    if (SceneLoader::current) {
        SceneLoader::current->LoadScene(GameManager::gameId);
    }
}

// Returns at once; the fade goes on in its own routine, and CoversBoard stays true until that
// ends.
void TransitionGame::Hide() { StartRoutine(FadeOut()); }

Engine::Routine TransitionGame::FadeOut() {
    // A cover lowered before its story ran out (the loading time-out) must not go on to ask
    // for the puzzle scene afterwards.
    if (fadeToGameRoutine.IsRunning()) {
        StopRoutine(fadeToGameRoutine);
    }
    fadeToGameRoutine.Reset();
    SetAlpha(lastFade.Get(), 0.0f);
    if (transition) {
        transition->Transform().SetLocalScale({15.0f, 15.0f, 1.0f});
        transition->anchoredPosition = {0.0f, 0.0f};
        transition->Transform().SetLocalPosition(Engine::Vector3::Zero());
    }
    if (currentCanvasGroup) {
        currentCanvasGroup->alpha = 0.0f;
    }
    // The curve runs from 0 to 1 while the whole overlay goes the other way: at v = 0.25 its alpha
    // is 0.75.
    co_await Fade(1.0f, [this](float v) {
        if (canvasGroup) {
            canvasGroup->alpha = 1.0f - v;
        }
    });
    if (currentAnimator) {
        currentAnimator->SetTrigger(resetTrigger);
    }
    // The fader is cleared only now, with the overlay invisible; earlier, the story's cover would
    // drop from one frame to the next.
    SetAlpha(fader.Get(), 0.0f);
    SetSkipShown(false);
    readyToSkip = false;
    // Lowered after the fade, since from here on FadeIn is accepted again and the board counts as
    // uncovered.
    isFading = false;
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (canvas) {
        canvas->SetEnabled(false);
    }
    ReleaseScreen();
}

} // namespace Vellmar
