#pragma once

#include "engine/scene/Template.h"
#include "engine/text/FontLibrary.h"

#include <memory>
#include <string>

namespace Engine::UI {
class Button;
class RectTransform;
class Text;
} // namespace Engine::UI

namespace Content {

// The full-screen pictures the overlays instantiate: the maker's splash, the default loading
// screen, one loading picture per difficulty (with a tip of that difficulty's mechanic) and
// one story screen per difficulty. Texts are translated whenever a screen is shown.
class FlowScreens {
public:
    FlowScreens() = delete;

    static std::shared_ptr<Engine::Template> Splash(Engine::FontLibrary& fonts);
    static std::shared_ptr<Engine::Template> DefaultLoading(Engine::FontLibrary& fonts);
    static std::shared_ptr<Engine::Template> Loading(int difficulty, Engine::FontLibrary& fonts);
    static std::shared_ptr<Engine::Template> Story(int difficulty, Engine::FontLibrary& fonts);

    // Shared pieces of the flow's layouts.
    // A text that shows the translation of key, centred in its rectangle.
    static Engine::UI::Text& Label(Engine::UI::RectTransform& rect, const std::string& key, Engine::FontLibrary& fonts,
                                   Engine::FontLibrary::Style style, float size);
    // A rounded pill button named after the operation it calls, with a translated label.
    static Engine::UI::Button& PillButton(Engine::Transform& parent, const std::string& name, const std::string& labelKey,
                                          Engine::FontLibrary& fonts);
};

} // namespace Content
