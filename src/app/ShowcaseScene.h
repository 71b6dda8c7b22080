#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"

// The engine's showcase, a development scene: vector shapes of every kind, text in the five
// languages at several sizes with size tags, outline and gradient, buttons with focus, an object
// in motion, sparks and a sound, all in one frame.
class ShowcaseScene {
public:
    static constexpr const char* Name = "Demo";
    // The sound it plays, looked up in the data folders.
    static constexpr const char* SoundFile = "audio/sounds/victory.ogg";

    // The fonts must outlive the registration.
    static void Register(Engine::SceneManager& scenes, Engine::FontLibrary& fonts);
    static void Build(Engine::FontLibrary& fonts);
};
