#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"

// The first scene until the game's boot scene "Init" is registered: the game's name on the pond's
// colour, so a plain start shows that everything below it runs.
class PlaceholderScene {
public:
    static constexpr const char* Name = "Placeholder";

    // The fonts must outlive the registration.
    static void Register(Engine::SceneManager& scenes, Engine::FontLibrary& fonts);
    static void Build(Engine::FontLibrary& fonts);
};
