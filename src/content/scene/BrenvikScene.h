#pragma once

#include <string>

namespace Content {

class PuzzleTemplates;

// The puzzle scene "Brenvik": the camera looking straight down on the pond, the water, and the
// controller's object with the board, the decoration's builder and the asset loader that
// fetches the templates of the difficulty being played.
class BrenvikScene {
public:
    BrenvikScene() = delete;

    static const std::string& Name();
    // Builds the scene's root objects in the active scene. The templates must outlive it.
    static void Build(const PuzzleTemplates& templates);
};

} // namespace Content
