#pragma once

#include "brenvik/presentation/SceneCoverLink.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "vellmar/flow/UiCameraBinding.h"

#include <string>
#include <vector>

namespace Vellmar {

// The overlay over every scene change that the story screens do not cover: one full-screen
// picture at a time, faded in before the next scene is asked for and faded out when that
// scene says it is ready. It starts up with the maker's splash screen.
class LoadingScreen : public Engine::Behaviour, public Brenvik::SceneCoverLink::Cover {
public:
    struct TransitionImages {
        std::vector<Engine::AssetReference> m_transitions;
    };
    // Which screen is held: game -2 before any, then 0; transition -2 the splash, -1 the
    // default screen, 0 and up an entry of the game's set.
    struct LastLoadingScreen {
        int game = -2;
        int transition = -2;
    };

    static constexpr float fadeSeconds = 0.75f;

    static inline Engine::Handle<LoadingScreen> current;

    Engine::Handle<Engine::UI::RectTransform> rect;
    Engine::Handle<Engine::UI::Canvas> canvas;
    Engine::Handle<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::GameObject> loadingIcon;
    Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::AssetReference m_defaultTransition;
    Engine::AssetReference m_vellmarTransition;
    std::vector<TransitionImages> transitionImagesPerGame;
    Engine::AssetHandle<Engine::Template> asyncOperationHandle;
    Engine::Handle<Engine::GameObject> heldScreen;
    Engine::Handle<Engine::UI::RectTransform> rt;
    Engine::Handle<Engine::UI::CanvasGroup> screenCanvasGroup;
    Engine::Quaternion newQuaternion = Engine::Quaternion::Identity();
    LastLoadingScreen lastLoadingScreen;
    bool isShowing = true;
    bool isReady = false;

    // Covers the screen with picture _transition (a difficulty, or 0) and opens _scene.
    void Show(int _transition, const std::string& _scene);
    void Hide() override;
    // The loading time-out: covers at once, without a fade, and opens the scene "Home".
    void ShowImmediately();
    void SetCamera();
    Engine::Routine ShowDefaultLoadingScreen();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine ShowVellmarScreen();
    Engine::Routine GetAndShow(int _transition, std::string _scene);
    Engine::Routine ShowHideScreen(bool _show, std::string _scene);
    void GoToScene(const std::string& _scene);
    void StartFade(bool _show, const std::string& _scene);

    // Instantiates a screen under the overlay, behind the spinner; false when it would not load.
    Engine::Task<bool> PlaceScreen(Engine::AssetReference reference);
    void ReleaseHeldScreen();
    bool Holds(int game, int transition) const;

    UiCameraBinding cameraBinding{"LoadingScreen"};
    // One fade at a time: a new one takes over from a fade still running.
    Engine::RoutineHandle fadeRoutine;
};

} // namespace Vellmar
