#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

// Gives the text on its object the outline colour set here.
class TextOutlineColor : public Engine::Behaviour {
public:
    explicit TextOutlineColor(Engine::Color color = Engine::Color::Black()) : outlineColor(color) {}

    Engine::Color outlineColor;

protected:
    void Start() override;
};
