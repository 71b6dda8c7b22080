#pragma once

namespace Brenvik {

// The loading watchdog and the two covers (loading overlay, story screens) as the puzzle scene's
// asset loader uses them. The scene-flow components register themselves here; each missing one
// does nothing.
class SceneCoverLink {
public:
    class Watchdog {
    public:
        virtual ~Watchdog() = default;
        virtual void StartTimeout() = 0;
        virtual void StopTimeout() = 0;
        // The time-out routine is still running (it has neither fired nor been stopped).
        virtual bool IsTimeoutRunning() const = 0;
    };

    class Cover {
    public:
        virtual ~Cover() = default;
        virtual void Hide() = 0;
        // Lies over the scene and takes its taps and keys (until it has faded out).
        virtual bool CoversBoard() const { return false; }
    };

    static Watchdog* loaderTimeout;
    static Cover* loadingScreen;
    static Cover* transitionGame;

    static void StartTimeout();
    static void StopTimeout();
    static bool IsTimeoutRunning();
    static void HideLoadingScreen();
    static void HideTransitionGame();
    static bool BoardCovered();
};

} // namespace Brenvik
