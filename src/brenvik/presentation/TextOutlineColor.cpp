/*
 * Copies the colour once at Start, so later changes to outlineColor do not reach the text.
 */
#include "brenvik/presentation/TextOutlineColor.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void TextOutlineColor::Start() {
    if (auto* text = GetComponent<Engine::UI::Text>()) {
        text->outlineColor = outlineColor;
    }
}
