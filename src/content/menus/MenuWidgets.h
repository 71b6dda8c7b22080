#pragma once

#include "vellmar/menus/VolumeSlider.h"

#include "engine/math/Color.h"
#include "engine/text/FontLibrary.h"

#include <memory>
#include <string>

namespace Engine {
class Texture;
class Transform;
namespace UI {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Engine

namespace Content {

// The pieces the title screen is built from, in one look: cream cards on the water, pill
// buttons large enough for a thumb, rounded display type.
class MenuWidgets {
public:
    MenuWidgets() = delete;

    enum class Look { Primary, Secondary, Quiet, Danger };

    static constexpr Engine::Color ink = Engine::Color::Hex(0x1F4E5A);
    static constexpr Engine::Color cream = Engine::Color::Hex(0xFBF8EE);
    static constexpr Engine::Color creamShade = Engine::Color::Hex(0xE7F0E6);
    static constexpr Engine::Color leaf = Engine::Color::Hex(0x6DBE6A);
    static constexpr Engine::Color leafDark = Engine::Color::Hex(0x3E8E4F);
    static constexpr Engine::Color night = Engine::Color::Hex(0x1D3D6B);
    static constexpr Engine::Color gold = Engine::Color::Hex(0xF2C14E);
    static constexpr Engine::Color coral = Engine::Color::Hex(0xE0674F);
    // The smallest side of anything pressed, in canvas units of a 1080-high screen.
    static constexpr float minTouch = 112.0f;

    // A text in its rectangle; with a key it is translated and follows the language.
    static Engine::UI::Text& Label(Engine::UI::RectTransform& rect, const std::string& key, Engine::FontLibrary& fonts,
                                   Engine::FontLibrary::Style style, float size, Engine::Color color);
    static Engine::UI::Text& Caption(Engine::UI::RectTransform& rect, const std::string& text, Engine::FontLibrary& fonts,
                                     Engine::FontLibrary::Style style, float size, Engine::Color color);
    // A rounded card behind a group of controls.
    static Engine::UI::Image& Card(Engine::UI::RectTransform& rect, Engine::Color color = cream, float radius = 44.0f);
    // A pill button named after the operation it calls, with a translated label (no label
    // for an empty key) and the hand cursor.
    static Engine::UI::Button& Pill(Engine::Transform& parent, const std::string& name, const std::string& labelKey,
                                    Engine::FontLibrary& fonts, Look look = Look::Secondary, float textSize = 50.0f);
    static void ApplyLook(Engine::UI::Button& button, Engine::UI::Image& face, Look look);
    static void AddHandCursor(Engine::UI::Button& button);
    // Makes a settings row a volume slider: a bar along its foot whose fill shows the level,
    // stepped by Left and Right while the row has the focus. Returns the binding to the
    // volume, for its On and Off marks.
    static Vellmar::VolumeSlider& VolumeBar(Engine::UI::Button& row, Vellmar::VolumeSlider::Channel channel);
    static std::shared_ptr<Engine::Texture> HandCursor();
};

} // namespace Content
