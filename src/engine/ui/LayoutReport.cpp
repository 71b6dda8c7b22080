/*
 * Turns the live interface into a flat list of elements in drawing order, and that list into
 * tab-separated text. Collect puts the decorations first, then walks each root canvas and passes
 * its items to ReportDescribe, which drops what cannot be seen and names the owning button. Texts
 * go on to ReportLayOut, which lays them out again to learn their size, lines and ink. Write ties
 * the steps together: it collects, formats and saves in one call.
 */
#include "engine/ui/LayoutReport.h"

#include "engine/platform/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Decoration.h"
#include "engine/ui/Image.h"
#include "engine/ui/LiveComponents.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine::UI {

namespace {

// Fainter than this, an element is not seen.
constexpr float ReportShownAlpha = 0.02f;
// An element at least this opaque hides what lies under it.
constexpr float ReportOpaqueAlpha = 0.5f;
// A pop-up's backdrop at least this dark puts what lies under it out of play.
constexpr float ReportCoverAlpha = 0.3f;

// Starts at the object itself, so the nearest button wins and a button's own picture finds its own
// button; ReportDescribe tells the two cases apart by comparing objects.
const Button* ReportOwningButton(const Engine::GameObject& object) {
    for (const Engine::Transform* at = &object.Transform(); at != nullptr; at = at->Parent()) {
        if (const Button* button = at->GameObject().GetComponent<Button>()) {
            return button;
        }
    }
    return nullptr;
}

// An a without any size counts as nothing yet, so a default rectangle can start the sum: joined
// with (100, 50, 80, 20) it gives just that, not a box stretched to the origin.
Rect ReportUnion(const Rect& a, const Rect& b) {
    if (a.width <= 0.0f && a.height <= 0.0f) {
        return b;
    }
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x + a.width, b.x + b.width), std::max(a.y + a.height, b.y + b.height)});
}

// A rectangle that only touches the screen's edge counts as outside, as it shows no pixels.
bool ReportOutside(const Rect& rect, Vector2 screen) {
    return rect.x + rect.width <= 0.0f || rect.y + rect.height <= 0.0f || rect.x >= screen.x || rect.y >= screen.y;
}

std::string ReportTrimRight(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

// Needs a text with a font, which ReportDescribe checks first. The layout uses the item's whole
// rectangle, not the clipped one in element.rect, since a clip hides part of a text but does not
// rewrap it.
void ReportLayOut(const Text& text, const CanvasItem& item, LayoutReport::Element& element) {
    element.kind = LayoutReport::Kind::Text;
    element.text = text.text;
    // Scaled to pixels so it compares with the laid-out size: 40 units at scale 1.5 are 60.
    element.designSize = text.fontSize * item.scale;
    const TextLayout layout =
        TextLayout::Build(*text.font, text.text, text.Settings(item.scale, item.alpha), item.rect.Min(), item.rect.Size());
    element.fontSize = layout.fontSize;
    element.fits = layout.fits;
    element.lines.assign(layout.lines.size(), std::string());
    // The lines are rebuilt from the placed glyphs, so they show the breaks the layout chose and
    // not only those in the source text.
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        Utf8::Append(element.lines[static_cast<std::size_t>(glyph.line)], glyph.code);
    }
    for (std::string& line : element.lines) {
        line = ReportTrimRight(std::move(line));
    }
    // The lines' ink, from the baseline a descender's depth down and a capital's height up: the
    // font's own ascent and descent leave room for marks few texts carry.
    std::vector<int> sizes(layout.lines.size(), 0);
    // A line takes the size of its largest glyph, so its ink is tall enough when sizes are mixed.
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        int& size = sizes[static_cast<std::size_t>(glyph.line)];
        size = std::max(size, glyph.pixelSize);
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        // An empty line has no ink, and joining it would stretch the box towards its position.
        if (line.width <= 0.0f) {
            continue;
        }
        const float size = static_cast<float>(sizes[i]);
        // At size 40 with the baseline at 100, the ink runs from 91.2 up 38.8 to 130, which is
        // 0.75 of the size above the baseline.
        element.ink = ReportUnion(element.ink, Rect(line.left, line.baseline - 0.22f * size, line.width, 0.97f * size));
    }
    // A text in a scrolling area may run past its box at the foot; what shows is what the area lets through.
    const bool wide = layout.size.x > item.rect.width + 0.5f;
    const bool tall = layout.size.y > item.rect.height + 0.5f;
    // A layout that does not fit though its size is within the box on both axes must have broken a
    // word.
    const bool split = !layout.fits && !wide && !tall;
    // Under a clip, height alone is forgiven: a text 180 by 300 in a box 200 by 100 fits there,
    // but keeps the layout's own verdict without a clip.
    element.fits = item.clip ? !wide && !split : layout.fits;
    if (item.clip) {
        // A text scrolled wholly out of the area is left with zero width here, which makes
        // ReportDescribe drop it.
        element.ink = Rect::Intersect(element.ink, *item.clip);
    }
}

std::optional<LayoutReport::Element> ReportDescribe(const CanvasItem& item, Vector2 screen) {
    Graphic& graphic = *item.graphic;
    Rect rect = item.rect;
    if (item.clip) {
        rect = Rect::Intersect(rect, *item.clip);
    }
    // The drawn colour takes in the item's alpha, so an element in a faded group is dropped as
    // well.
    const float alpha = graphic.DrawnColor(item.alpha).a;
    if (alpha < ReportShownAlpha || rect.width < 0.5f || rect.height < 0.5f || ReportOutside(rect, screen)) {
        return std::nullopt;
    }
    LayoutReport::Element element;
    const Engine::GameObject& object = graphic.GameObject();
    element.object = &object;
    element.name = object.Name();
    element.rect = rect;
    const Button* owner = ReportOwningButton(object);
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        if (text->text.empty() || !text->font || text->font->Empty()) {
            return std::nullopt;
        }
        ReportLayOut(*text, item, element);
        if (element.ink.width <= 0.0f) {
            return std::nullopt;
        }
    } else if (dynamic_cast<const Image*>(&graphic) == nullptr) {
        // Effects drawn among the elements (sparkles) are no part of the layout.
        return std::nullopt;
    } else if (owner != nullptr && &owner->GameObject() == &object) {
        // A button is listed only through a shown Image on its own object; pictures further down
        // stay images with the button as owner.
        element.kind = LayoutReport::Kind::Button;
        // A button whose item lets the pointer through gets no taps, whatever its own state.
        element.interactable = owner->IsInteractable() && item.blocksRaycasts;
        // Cleared so that the button is not named as its own owner below.
        owner = nullptr;
    }
    if (owner != nullptr) {
        element.owner = owner->GameObject().Name();
    }
    const auto* image = dynamic_cast<const Image*>(&graphic);
    // An image with only its outline hides nothing, and a text is never opaque.
    element.opaque = image != nullptr && image->fillCenter && alpha >= ReportOpaqueAlpha;
    element.alpha = alpha;
    return element;
}

void ReportDecorations(Vector2 screen, std::vector<LayoutReport::Element>& elements) {
    for (const Decoration* decoration : LiveComponents<Decoration>()) {
        const std::optional<Rect> box = decoration->ScreenBox();
        if (!box) {
            continue;
        }
        const Rect shown = Rect::Intersect(*box, Rect(0.0f, 0.0f, screen.x, screen.y));
        if (shown.width < 0.5f || shown.height < 0.5f) {
            continue;
        }
        // Kind stays Image and opaque stays false, so a decoration never counts as hiding another
        // element.
        LayoutReport::Element element;
        element.object = &decoration->GameObject();
        element.name = decoration->Name();
        element.owner = Decoration::owner;
        element.rect = shown;
        element.alpha = 1.0f;
        element.decoration = true;
        elements.push_back(std::move(element));
    }
}

// A dimmed cover over the whole screen that takes the pointer: a pop-up's backdrop.
bool ReportIsCover(const CanvasItem& item, const LayoutReport::Element& element, Vector2 screen) {
    // The one-pixel tolerance absorbs rounding: on a 1920 by 1080 screen, a picture from 0.6 to
    // 1919.4 across still spans the width. A button's own picture is no cover, however large.
    return element.kind == LayoutReport::Kind::Image && item.graphic->raycastTarget && item.blocksRaycasts &&
           element.alpha >= ReportCoverAlpha && element.rect.x <= 1.0f && element.rect.y <= 1.0f &&
           element.rect.x + element.rect.width >= screen.x - 1.0f && element.rect.y + element.rect.height >= screen.y - 1.0f;
}

// Keeps an element on one row and its text in one column; carriage returns are dropped.
std::string ReportEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

std::string ReportNumber(float value) {
    return std::to_string(std::lround(value));
}

} // namespace

const char* LayoutReport::KindName(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return "text";
    case Kind::Button:
        return "button";
    case Kind::Image:
        return "image";
    }
    return "image";
}

std::vector<LayoutReport::Element> LayoutReport::Collect() {
    const Vector2 screen = CanvasSystem::ScreenSize();
    std::vector<Element> elements;
    ReportDecorations(screen, elements);
    std::vector<CanvasItem> items;
    for (const Canvas* canvas : Canvas::RootCanvases()) {
        items.clear();
        canvas->Collect(items);
        for (const CanvasItem& item : items) {
            std::optional<Element> element = ReportDescribe(item, screen);
            if (!element) {
                continue;
            }
            // Clearing comes before the push, so the cover itself stays as the lowest element.
            // Everything gathered so far goes, decorations and earlier canvases included.
            if (ReportIsCover(item, *element, screen)) {
                elements.clear();
            }
            elements.push_back(std::move(*element));
        }
    }
    return elements;
}

std::string LayoutReport::Format(const std::string& scene, const std::vector<Element>& elements) {
    std::string out;
    for (const Element& e : elements) {
        std::string lines;
        for (std::size_t i = 0; i < e.lines.size(); ++i) {
            lines += (i > 0 ? "\\n" : "") + ReportEscaped(e.lines[i]);
        }
        // The order here is the column order that readers of the report rely on. An empty text
        // still writes its column, so each row has twelve fields.
        const std::string fields[] = {scene,
                                      e.name,
                                      KindName(e.kind),
                                      e.owner.empty() ? "-" : e.owner,
                                      ReportNumber(e.rect.x),
                                      ReportNumber(e.rect.y),
                                      ReportNumber(e.rect.width),
                                      ReportNumber(e.rect.height),
                                      ReportNumber(e.fontSize),
                                      ReportNumber(e.designSize),
                                      ReportEscaped(e.text),
                                      lines};
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            out += (i > 0 ? "\t" : "") + fields[i];
        }
        out += '\n';
    }
    return out;
}

bool LayoutReport::Write(const std::string& path) {
    // The active scene's name goes on every row, even for decorations found in the kept scene.
    const std::string scene = SceneManager::Current().ActiveSceneName();
    return Files::WriteAtomic(path, Format(scene, Collect())).ok;
}

} // namespace Engine::UI
