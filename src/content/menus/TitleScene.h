#pragma once

#include "engine/text/FontLibrary.h"

namespace Content {

// The title scene "Titlescreen": the pond with its scenery, the twisting logo, and the four
// panels (main menu, settings, save slots, level select) over it, the delete confirmations,
// the footer of each language, the back button and the in-game web view. Every button's object
// is named after the operation it calls, with its argument appended (SelectSaveslot1), so
// scripts and tests can press it. The font library must outlive the scene.
class TitleScene {
public:
    TitleScene() = delete;

    static void Build(Engine::FontLibrary& fonts);
};

} // namespace Content
