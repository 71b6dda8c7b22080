/*
 * Builds menu controls by hanging UI components on rectangles and mostly hands back a reference,
 * so the caller can adjust the result. A pill button is put together from the smaller helpers: a
 * face and a button first, then the colours of its look, the cursor and, when there is a key, a
 * translated text. A volume bar is laid over a row that already exists and must have its own
 * children by then. The one thing kept between calls is the cursor picture, which all buttons
 * share.
 */
#include "content/menus/MenuWidgets.h"

#include "engine/ui/Slider.h"
#include "engine/ui/SliderTrack.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vellmar/menus/CustomCursor.h"
#include "vellmar/menus/Translatable.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

using Engine::UI::RectTransform;

// Distance from a point to a rounded rectangle (negative inside).
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // How far the point lies past the centre of the nearest corner's circle, along each axis. For
    // the box centred at (12, 8.5) with half sizes 3.2 and 8 and radius 3.2, the point (12, 0.5)
    // gives qx 0 and qy 3.2, so the result is 3.2 - 3.2 = 0: right on the edge.
    const float qx = std::fabs(x - cx) - hw + r;
    const float qy = std::fabs(y - cy) - hh + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Inside the straight parts both q are negative and outside is 0, so the larger q, the nearer
    // side, gives the depth.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

} // namespace

// The given size is both the starting size and the maximum, so automatic sizing can only shrink a
// long text, down to the shrinkFloor share of it.
Engine::UI::Text& MenuWidgets::Caption(RectTransform& rect, const std::string& text, Engine::FontLibrary& fonts,
                                       Engine::FontLibrary::Style style, float size, Engine::Color color) {
    auto& label = rect.GameObject().AddComponent<Engine::UI::Text>();
    label.text = text;
    label.font = fonts.Get(style);
    label.fontSize = size;
    label.autoSize = true;
    label.maxFontSize = size;
    label.minFontSize = size * Engine::UI::Text::shrinkFloor;
    label.color = color;
    return label;
}

Engine::UI::Text& MenuWidgets::Label(RectTransform& rect, const std::string& key, Engine::FontLibrary& fonts,
                                     Engine::FontLibrary::Style style, float size, Engine::Color color) {
    // Starts empty: the words come from the key held by the Translatable on the same object.
    Engine::UI::Text& label = Caption(rect, "", fonts, style, size, color);
    rect.GameObject().AddComponent<Vellmar::Translatable>(key);
    return label;
}

Engine::UI::Image& MenuWidgets::Card(RectTransform& rect, Engine::Color color, float radius) {
    auto& card = rect.GameObject().AddComponent<Engine::UI::Image>();
    card.color = color;
    card.cornerRadius = radius;
    card.shadow = true;
    card.shadowColor = Engine::Color{0.0f, 0.08f, 0.1f, 0.28f};
    card.shadowOffset = {0.0f, -10.0f};
    card.shadowSoftness = 26.0f;
    return card;
}

// Changes colours, outline and shadow only. It can turn the shadow off but not on, so whoever
// makes the face decides whether it has one.
void MenuWidgets::ApplyLook(Engine::UI::Button& button, Engine::UI::Image& face, Look look) {
    switch (look) {
    case Look::Primary:
        face.gradient = Engine::UI::ColorGradient{Engine::Color::Hex(0x8FD67C), leafDark};
        face.outlineColor = Engine::Color{1.0f, 1.0f, 1.0f, 0.55f};
        face.outlineWidth = 4.0f;
        break;
    case Look::Secondary:
        face.gradient = Engine::UI::ColorGradient{cream, creamShade};
        face.outlineWidth = 0.0f;
        break;
    case Look::Danger:
        face.gradient = Engine::UI::ColorGradient{Engine::Color::Hex(0xF08A6E), coral};
        face.outlineWidth = 0.0f;
        break;
    case Look::Quiet:
        // Without the gradient, the faint white set next is the whole fill and the water shows
        // through.
        face.gradient.reset();
        face.color = Engine::Color{1.0f, 1.0f, 1.0f, 0.16f};
        face.shadow = false;
        break;
    }
    // The focus shows as a lift and a warm glow, readable from the sofa as on a phone.
    button.colors.selected = Engine::Color::Hex(0xFFF3C4);
    button.colors.highlighted = Engine::Color::Hex(0xF4FFF0);
    button.scales.selected = 1.08f;
}

Engine::UI::Button& MenuWidgets::Pill(Engine::Transform& parent, const std::string& name, const std::string& labelKey,
                                      Engine::FontLibrary& fonts, Look look, float textSize) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    auto& face = rect.GameObject().AddComponent<Engine::UI::Image>();
    // Far more than half of a button's height, to ask for fully round ends whatever size the
    // layout gives.
    face.cornerRadius = 1000.0f;
    face.shadow = look != Look::Quiet;
    face.shadowColor = Engine::Color{0.0f, 0.1f, 0.1f, 0.3f};
    auto& button = rect.GameObject().AddComponent<Engine::UI::Button>();
    button.scaleLook = true;
    ApplyLook(button, face, look);
    AddHandCursor(button);
    if (!labelKey.empty()) {
        RectTransform& label = RectTransform::Create("Label", rect);
        label.Stretch(36.0f, 10.0f, 36.0f, 10.0f);
        // White on the green and coral faces, cream on the see-through one, dark ink on the cream
        // one.
        Engine::UI::Text& text = Label(label, labelKey, fonts, Engine::FontLibrary::Style::Display, textSize,
                                       look == Look::Primary || look == Look::Danger ? Engine::Color::White() : (look == Look::Quiet ? cream : ink));
        // Kept to one line, so a long translation shrinks through the automatic sizing instead of
        // breaking in two.
        text.wrap = false;
        if (look == Look::Primary) {
            text.outlineColor = Engine::Color{0.05f, 0.25f, 0.1f, 0.45f};
            text.outlineWidth = 3.0f;
        }
    }
    return button;
}

void MenuWidgets::AddHandCursor(Engine::UI::Button& button) {
    auto& cursor = button.GameObject().AddComponent<Vellmar::CustomCursor>();
    cursor.cursorTexture = HandCursor();
    // Just inside the tip of the finger drawn in HandCursor, whose box spans x 8.8 to 15.2 and
    // starts at y 0.5. Move it along with the drawing.
    cursor.hotSpot = {11.0f, 1.0f};
}

std::shared_ptr<Engine::Texture> MenuWidgets::HandCursor() {
    // Drawn on the first call and then shared; the static pointer keeps the texture alive until
    // the program ends.
    static const std::shared_ptr<Engine::Texture> hand = [] {
        // A pointing hand, 32 pixels, drawn from rounded boxes: the finger up, the fist below.
        constexpr int size = 32;
        Engine::Image picture(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f; // from the top
                // Taking the smallest distance joins the boxes into one shape, so the dark rim
                // follows the outer contour and no lines cross where finger, knuckles and thumb
                // overlap.
                float d = RoundedBox(px, py, 12.0f, 8.5f, 3.2f, 8.0f, 3.2f);
                d = std::min(d, RoundedBox(px, py, 17.0f, 21.5f, 9.5f, 8.5f, 5.0f));
                d = std::min(d, RoundedBox(px, py, 17.5f, 14.5f, 3.0f, 3.5f, 3.0f));
                d = std::min(d, RoundedBox(px, py, 23.0f, 15.5f, 3.0f, 3.5f, 3.0f));
                d = std::min(d, RoundedBox(px, py, 7.0f, 19.0f, 3.0f, 5.0f, 3.0f));
                if (d > 1.0f) {
                    continue;
                }
                // Smooths the border over one pixel: a distance of 0.25 gives an alpha of 0.75,
                // and 0 or less is solid.
                const float edge = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Ink to a depth of 1.6 pixels, white deeper in: -1 is rim, -2 is filling.
                const Engine::Color fill = d < -1.6f ? Engine::Color::White() : ink;
                picture.Set(x, y, fill.WithAlpha(edge));
            }
        }
        return Engine::Texture::Create(std::move(picture));
    }();
    return hand;
}

Vellmar::VolumeSlider& MenuWidgets::VolumeBar(Engine::UI::Button& row, Vellmar::VolumeSlider::Channel channel) {
    // What the pointer works, over the whole row (thumb-sized) and named for scripts: a press
    // sets the volume along the bar, a tap on the row's label or switch state still toggles.
    std::vector<Engine::Handle<Engine::GameObject>> switchParts;
    // Gathered before the grip is created below, since the grip also becomes a child of the row
    // and must not count as one of its switch parts.
    for (Engine::Transform* child : row.Transform().Children()) {
        switchParts.emplace_back(&child->GameObject());
    }
    // Any channel other than Music gets the sound name, so a further channel would need its own
    // case here.
    const char* name = channel == Vellmar::VolumeSlider::Channel::Music ? "MusicVolume" : "SoundVolume";
    Engine::UI::RectTransform& grip = Engine::UI::RectTransform::Create(name, &row.Transform());
    grip.Stretch();
    auto& gripFace = grip.GameObject().AddComponent<Engine::UI::Image>();
    // Invisible, but still the surface that takes the press; the track and the fill are closed to
    // raycasts so they don't get in its way.
    gripFace.color = Engine::Color::Clear();
    auto& gripButton = grip.GameObject().AddComponent<Engine::UI::Button>();
    gripButton.tintLook = false;
    // The keys reach the volume through the row; the bar itself takes no focus.
    gripButton.navigation.mode = Engine::UI::Navigation::Mode::None;
    auto& hold = grip.GameObject().AddComponent<Engine::UI::SliderTrack>();
    hold.row = &row;
    hold.switchParts = std::move(switchParts);
    Engine::UI::RectTransform& track = Engine::UI::RectTransform::Create("VolumeTrack", &grip.Transform());
    track.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    track.pivot = {0.5f, 0.0f};
    // Anchored across the full width, so the width is relative: a row 600 wide gets a bar of 510,
    // with 45 free at each end.
    track.sizeDelta = {-90.0f, 12.0f};
    track.anchoredPosition = {0.0f, 12.0f};
    auto& trackFace = track.GameObject().AddComponent<Engine::UI::Image>();
    trackFace.cornerRadius = 6.0f;
    trackFace.color = Engine::Color{0.12f, 0.31f, 0.35f, 0.25f};
    trackFace.raycastTarget = false;
    Engine::UI::RectTransform& fill = Engine::UI::RectTransform::Create("VolumeFill", &track.Transform());
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.sizeDelta = {0.0f, 0.0f};
    auto& fillFace = fill.GameObject().AddComponent<Engine::UI::Image>();
    fillFace.cornerRadius = 6.0f;
    fillFace.color = leafDark;
    fillFace.raycastTarget = false;
    // Sits on the row, not the grip, because the row holds the focus and so gets the Left and
    // Right keys. The grip's SliderTrack can be pointed at it only now that it exists.
    auto& slider = row.GameObject().AddComponent<Engine::UI::Slider>();
    slider.fill = &fill;
    hold.slider = &slider;
    hold.bar = &track.GameObject();
    auto& binding = row.GameObject().AddComponent<Vellmar::VolumeSlider>();
    binding.channel = channel;
    return binding;
}

} // namespace Content
