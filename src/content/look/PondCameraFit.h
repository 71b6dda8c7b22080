#pragma once

#include "engine/core/Handle.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"

#include <optional>

namespace Content {

// Frames the board with the camera looking straight down: the whole board fits between the
// heads-up display's bars at the top and bottom, on a landscape phone or a portrait window,
// and a new board is glided to rather than jumped to.
class PondCameraFit : public Engine::Behaviour {
public:
    // Fractions of the view kept free for the display.
    static constexpr float topMargin = 0.15f;
    static constexpr float bottomMargin = 0.13f;
    static constexpr float sideMargin = 0.04f;
    static constexpr float height = 10.0f;

    struct Bounds {
        float minX = 0.0f;
        float maxX = 0.0f;
        float minZ = 0.0f;
        float maxZ = 0.0f;
    };
    struct Framing {
        float centreX = 0.0f;
        float centreZ = 0.0f;
        float orthographicSize = 5.0f;
    };

    explicit PondCameraFit(Engine::SceneCamera* camera) : _camera(camera) {}

    // Tile centres' bounds to the camera that shows every tile whole at this aspect.
    static Framing Fit(const Bounds& tileCentres, float aspect);
    // The tile centres of the current board, if there is one.
    static std::optional<Bounds> BoardBounds();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(const Framing& framing);

    Engine::Handle<Engine::SceneCamera> _camera;
    std::optional<Framing> _shown;
};

} // namespace Content
