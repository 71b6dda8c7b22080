#pragma once

#include "engine/render/DrawableComponent.h"
#include "engine/render/Shape.h"

#include <vector>

namespace Engine {

// Draws a list of vector shapes in its object's space, in list order.
class ShapeRenderer : public DrawableComponent {
public:
    ShapeRenderer() = default;
    explicit ShapeRenderer(std::vector<Shape> shapeList) : shapes(std::move(shapeList)) {}

    std::vector<Shape> shapes;

    void Draw(Renderer& renderer, const Matrix4x4& localToWorld) override;
};

} // namespace Engine
