#pragma once

#include "brenvik/presentation/SceneCoverLink.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vellmar/flow/UiCameraBinding.h"

#include <vector>

namespace Vellmar {

// The story screens before the first level of a difficulty: the overlay covers the old scene,
// shows the difficulty's story with the game music for a fixed time, covers again and opens the
// puzzle scene, which lowers it once its assets are in. From the moment its prompt shows, two
// taps anywhere (or two presses of Enter, Space, Escape or the pad's A) skip it, and so does its
// Skip button, shown with the prompt. While it is up it has the taps and the keys: the old
// scene's focus is dropped, and the board under it takes nothing.
class TransitionGame : public Engine::Behaviour, public Brenvik::SceneCoverLink::Cover {
public:
    struct GameScreens {
        // Index = difficulty 0 to 4.
        std::vector<Engine::AssetReference> m_screens;
    };

    static constexpr const char* playTrigger = "play";
    static constexpr const char* resetTrigger = "reset";

    static inline Engine::Handle<TransitionGame> current;

    Engine::Handle<Engine::UI::Canvas> canvas;
    Engine::Handle<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::GameObject> loadingText;
    Engine::Handle<Engine::UI::RectTransform> transition;
    Engine::Handle<Engine::UI::RectTransform> screenParent;
    Engine::Handle<Engine::UI::Image> lastFade;
    Engine::Handle<Engine::UI::Image> fader;
    Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<GameScreens> allScreens;
    Engine::Vector3 zero{0.1f, 0.1f, 1.0f};
    bool isFading = false;
    bool difFromLevel = false;
    bool readyToSkip = false;
    int numberOfSkipClicks = 0;
    int maxSkipClicks = 2;
    Engine::Handle<Engine::UI::CanvasGroup> skipGroup;
    Engine::Handle<Engine::UI::Button> skipButton;
    Engine::Handle<Engine::UI::Image> skipImg;
    Engine::RoutineHandle fadeToGameRoutine;
    Engine::Handle<Engine::GameObject> currentScreen;
    Engine::Handle<Engine::UI::CanvasGroup> currentCanvasGroup;
    Engine::Handle<Engine::Animator> currentAnimator;
    Engine::AssetHandle<Engine::Template> screenHandle;

    // _game and _focus are kept for the callers' sake and change nothing.
    void FadeIn(int _game, bool _focus, bool _difFromLevel);
    void Hide() override;
    bool CoversBoard() const override { return isFading; }
    Engine::Routine FadeOut();
    void AddSkipClick();
    void Skip();

    // The first fade layer is fully in: the old scene is out of sight.
    bool CoversPreviousScene() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine FadeToGame();
    Engine::Task<void> LoadStoryScreen();
    Engine::Routine SkipToGame();
    // v of the curve over duration seconds, once per frame, into set; then the end value.
    Engine::Task<void> Fade(float duration, std::function<void(float)> set);
    void ReleaseScreen();
    void SetSkipShown(bool shown);
    // Enter, Space, Escape and the pad's A count as taps on the story.
    void CountKeyTaps();
    void RequestPuzzleScene();

    static void SetAlpha(Engine::UI::Image* image, float alpha);

    UiCameraBinding cameraBinding{"TransitionGame"};
};

} // namespace Vellmar
