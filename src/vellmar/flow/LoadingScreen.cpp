/*
 * Keeps one overlay alive across scenes, holds one loaded picture in it, and changes scene once
 * the picture covers the view. Show leads through GetAndShow, which loads or reuses the picture,
 * to a fade-in that ends in GoToScene; Hide later fades the same picture out. heldScreen, its
 * canvas group and the asset handle belong together and are replaced as a set, while
 * lastLoadingScreen records which picture they are. isShowing tells whether the overlay is up and
 * decides between fading in and changing scene directly. ShowImmediately skips both loading and
 * fading.
 */
#include "vellmar/flow/LoadingScreen.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/menus/Translatable.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Vellmar {

void LoadingScreen::Awake() {
    current = this;
    Brenvik::SceneCoverLink::loadingScreen = this;
    rect = Engine::UI::RectTransform::Of(GameObject());
    // The whole root is kept, since the overlay may sit below other objects in its hierarchy.
    Engine::DontDestroyOnLoad(GameObject().Transform().Root().GameObject());
    if (!canvas) {
        canvas = GetComponent<Engine::UI::Canvas>();
    }
    if (!canvasGroup) {
        canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
    }
}

void LoadingScreen::Start() {
    lastLoadingScreen = LastLoadingScreen{};
    StartRoutine(ShowVellmarScreen());
}

void LoadingScreen::Update() {
    if (canvas) {
        cameraBinding.Bind(*canvas);
    }
}

void LoadingScreen::OnDestroy() {
    ReleaseHeldScreen();
    // Clears the link only while it still points here, so a newer overlay's registration is left
    // alone.
    if (Brenvik::SceneCoverLink::loadingScreen == this) {
        Brenvik::SceneCoverLink::loadingScreen = nullptr;
    }
    if (current.Get() == this) {
        current.Reset();
    }
}

void LoadingScreen::SetCamera() {
    if (canvas) {
        cameraBinding.Bind(*canvas);
    }
}

// The record alone is not enough: ReleaseHeldScreen leaves it unchanged, so a live screen is
// required as well.
bool LoadingScreen::Holds(int game, int transition) const {
    return heldScreen && lastLoadingScreen.game == game && lastLoadingScreen.transition == transition;
}

// The instance goes before the template handle it was made from. The handle is checked separately
// because a failed placement can leave a load without any screen.
void LoadingScreen::ReleaseHeldScreen() {
    if (heldScreen) {
        Engine::Destroy(heldScreen.Get());
    }
    heldScreen.Reset();
    rt.Reset();
    screenCanvasGroup.Reset();
    if (asyncOperationHandle.IsValid()) {
        asyncOperationHandle.Release();
    }
    asyncOperationHandle = {};
}

// Overwrites the held fields without giving anything back, so a screen already held must go
// through ReleaseHeldScreen first. Returns false when nothing could be placed, and heldScreen is
// then left as it was.
Engine::Task<bool> LoadingScreen::PlaceScreen(Engine::AssetReference reference) {
    Engine::AssetRegistry* registry = Engine::AssetRegistry::Current();
    if (registry == nullptr || !reference.IsSet()) {
        Engine::Log::Error("LoadingScreen: no screen to show for '" + reference.key + "'");
        co_return false;
    }
    asyncOperationHandle = registry->LoadAssetAsync<Engine::Template>(reference);
    // A local copy, because the field may be released or replaced during the wait. The check
    // afterwards therefore judges this load and not a newer one.
    const Engine::AssetHandle<Engine::Template> handle = asyncOperationHandle;
    co_await handle;
    if (!handle.IsValid() || !handle.Result()) {
        co_return false;
    }
    Engine::GameObject* instance = registry->Instantiate(handle, Engine::Vector3::Zero(), Engine::Quaternion::Identity(),
                                                         rect ? &rect->Transform() : nullptr);
    if (instance == nullptr) {
        co_return false;
    }
    heldScreen = instance;
    rt = Engine::UI::RectTransform::Of(*instance);
    rt->anchoredPosition = {0.0f, 0.0f};
    instance->Transform().SetLocalPosition(Engine::Vector3::Zero());
    instance->Transform().SetLocalRotation(newQuaternion);
    // Behind the spinner and the rest of the overlay.
    instance->Transform().SetAsFirstSibling();
    screenCanvasGroup = instance->GetComponent<Engine::UI::CanvasGroup>();
    // The fades work through this group's alpha, so a template without one is given one.
    if (!screenCanvasGroup) {
        screenCanvasGroup = &instance->AddComponent<Engine::UI::CanvasGroup>();
    }
    co_return true;
}

Engine::Routine LoadingScreen::ShowVellmarScreen() {
    if (loadingIcon) {
        loadingIcon->SetActive(true);
    }
    co_await PlaceScreen(m_vellmarTransition);
    // -2 marks the splash. It matches neither the default screen's -1 nor a picture index from 0
    // up, so the first request for either replaces the splash.
    lastLoadingScreen = LastLoadingScreen{0, -2};
    // Ready even when the splash would not load: the game must not wait for it forever.
    isReady = true;
}

Engine::Routine LoadingScreen::ShowDefaultLoadingScreen() {
    if (loadingIcon) {
        loadingIcon->SetActive(true);
    }
    ReleaseHeldScreen();
    co_await PlaceScreen(m_defaultTransition);
    lastLoadingScreen = LastLoadingScreen{0, -1};
}

void LoadingScreen::Show(int _transition, const std::string& _scene) {
    // Input is caught at once, before the picture has loaded, so the screen beneath cannot be used
    // in the meantime.
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
    }
    if (loadingIcon) {
        loadingIcon->SetActive(true);
    }
    StartRoutine(GetAndShow(_transition, _scene));
}

// The scene name is copied because the routine outlives the call, and with it the caller's string.
Engine::Routine LoadingScreen::GetAndShow(int _transition, std::string _scene) {
    if (_transition == -1) {
        if (Holds(0, -1)) {
            Engine::Log::Dev("used same loadingscreen!");
        } else {
            ReleaseHeldScreen();
            co_await PlaceScreen(m_defaultTransition);
            lastLoadingScreen = LastLoadingScreen{0, -1};
        }
    } else if (Holds(0, _transition)) {
        Engine::Log::Dev("used same loadingscreen!");
    } else {
        ReleaseHeldScreen();
        const std::vector<Engine::AssetReference> none;
        const std::vector<Engine::AssetReference>& set =
            transitionImagesPerGame.empty() ? none : transitionImagesPerGame.front().m_transitions;
        // A set with a single picture serves every transition: 3 becomes 0. With five pictures 3
        // stays 3, while 7 is out of range and falls back to the default screen, as does an empty
        // set.
        int used = set.size() < 2 ? 0 : _transition;
        if (used < 0 || used >= static_cast<int>(set.size())) {
            Engine::Log::Error("LoadingScreen: no transition picture " + std::to_string(_transition) +
                               "; showing the default screen");
            co_await PlaceScreen(m_defaultTransition);
            // Recorded as the default screen, so a later request for -1 can reuse it.
            lastLoadingScreen = LastLoadingScreen{0, -1};
        } else {
            co_await PlaceScreen(set[static_cast<std::size_t>(used)]);
            lastLoadingScreen = LastLoadingScreen{0, used};
        }
    }
    // A screen kept from an earlier change may speak the language of back then.
    if (heldScreen) {
        for (Translatable* caption : heldScreen->GetComponentsInChildren<Translatable>(true)) {
            caption->Translate();
        }
    }
    // The overlay is already up, so there is nothing to fade in and the scene changes straight
    // away.
    if (isShowing) {
        GoToScene(_scene);
        co_return;
    }
    isShowing = true;
    StartFade(true, _scene);
}

// Keeps a single fade running, as two would write the same alpha. Stopping a fade-in early also
// drops the scene change waiting at its end.
void LoadingScreen::StartFade(bool _show, const std::string& _scene) {
    if (fadeRoutine.IsRunning()) {
        StopRoutine(fadeRoutine);
    }
    fadeRoutine = StartRoutine(ShowHideScreen(_show, _scene));
}

Engine::Routine LoadingScreen::ShowHideScreen(bool _show, std::string _scene) {
    if (_show && canvas) {
        canvas->SetEnabled(true);
    }
    const float from = _show ? 0.0f : 1.0f;
    const float to = _show ? 1.0f : 0.0f;
    const double start = Engine::Time::Now();
    for (double elapsed = 0.0; elapsed < fadeSeconds; elapsed = Engine::Time::Now() - start) {
        const float c = std::clamp(curve.Evaluate(static_cast<float>(elapsed / fadeSeconds)), 0.0f, 1.0f);
        if (screenCanvasGroup) {
            // At c = 0.25 a fade-in gives 0 + 1 * 0.25 = 0.25, and a fade-out gives 1 - 1 * 0.25 =
            // 0.75.
            screenCanvasGroup->alpha = from + (to - from) * c;
        }
        co_await Engine::NextFrame();
    }
    if (screenCanvasGroup) {
        // The loop stops once the time is up without drawing the last point, so the end value is
        // set exactly here.
        screenCanvasGroup->alpha = to;
    }
    if (_show) {
        // The scene changes only after the picture is fully opaque and a short pause has passed,
        // so the switch stays hidden.
        co_await GameManager::waitFor500Ms;
        GoToScene(_scene);
        co_return;
    }
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    // Disabled last, since turning the canvas off sooner would cut the fade short.
    if (canvas) {
        canvas->SetEnabled(false);
    }
}

void LoadingScreen::GoToScene(const std::string& _scene) {
    if (SceneLoader::current) {
        SceneLoader::current->LoadScene(_scene);
    }
}

void LoadingScreen::Hide() {
    // Makes repeated calls harmless: a second Hide does not restart the fade.
    if (!isShowing) {
        return;
    }
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (loadingIcon) {
        loadingIcon->SetActive(false);
    }
    // The picture is not released, so the next Show of the same one can reuse it without loading.
    isShowing = false;
    StartFade(false, "");
}

void LoadingScreen::ShowImmediately() {
    // A fade-out left running would keep lowering the alpha set below and finally disable the
    // canvas.
    if (fadeRoutine.IsRunning()) {
        StopRoutine(fadeRoutine);
    }
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
        canvasGroup->alpha = 1.0f;
    }
    // The overlay may have been down (the story screens covered the load): bring the picture
    // back at once so the way back to the title is covered, and let the title's Hide lower it.
    if (canvas) {
        canvas->SetEnabled(true);
    }
    if (screenCanvasGroup) {
        screenCanvasGroup->alpha = 1.0f;
    }
    // Hide returns early while this is false, so without it the overlay could not be lowered
    // again.
    isShowing = true;
    if (loadingIcon) {
        loadingIcon->SetActive(true);
    }
    GoToScene(SceneLoader::homeScene);
}

} // namespace Vellmar
