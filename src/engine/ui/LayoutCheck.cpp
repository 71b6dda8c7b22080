#include "engine/ui/LayoutCheck.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

using Element = LayoutReport::Element;

// Overlaps thinner than this are antialiased edges and rounded corners, not one thing on another.
constexpr float CheckSlack = 2.0f;

bool CheckOverlap(const Rect& a, const Rect& b) {
    const Rect both = Rect::Intersect(a, b);
    return both.width > CheckSlack && both.height > CheckSlack;
}

// The room between two boxes side by side or one above the other; below zero where they meet.
float CheckGap(const Rect& a, const Rect& b) {
    const float across = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
    const float up = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
    return std::max(across, up);
}

bool CheckInside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool CheckIsBelow(const Engine::GameObject* object, const Engine::GameObject* ancestor) {
    for (const Engine::Transform* at = object != nullptr ? &object->Transform() : nullptr; at != nullptr; at = at->Parent()) {
        if (&at->GameObject() == ancestor) {
            return true;
        }
    }
    return false;
}

std::string CheckNamed(const Element& e) {
    std::string name = std::string(LayoutReport::KindName(e.kind)) + " " + e.name;
    if (!e.owner.empty()) {
        name += " of " + e.owner;
    }
    if (e.kind == LayoutReport::Kind::Text) {
        std::string text = e.text;
        for (char& c : text) {
            c = c == '\n' ? ' ' : c;
        }
        name += " \"" + text + "\"";
    }
    return name;
}

std::string CheckBox(const Rect& r) {
    return "(" + std::to_string(std::lround(r.x)) + " " + std::to_string(std::lround(r.y)) + " " +
           std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)) + ")";
}

// What covers a text shown below it; a text wholly under an opaque part of its own button (an
// Off state over its On) is not shown at all.
void CheckCovered(const std::vector<Element>& elements, std::size_t at, std::vector<std::string>& problems) {
    const Element& text = elements[at];
    for (std::size_t j = at + 1; j < elements.size(); ++j) {
        const Element& over = elements[j];
        const Rect& area = over.kind == LayoutReport::Kind::Text ? over.ink : over.rect;
        if (CheckIsBelow(over.object, text.object) || !CheckOverlap(text.ink, area)) {
            continue;
        }
        if (over.opaque && !text.owner.empty() && over.owner == text.owner && CheckInside(text.ink, area)) {
            return;
        }
        problems.push_back(CheckNamed(text) + " " + CheckBox(text.ink) + " is covered by " + CheckNamed(over) + " " + CheckBox(area));
        return;
    }
}

// A picture a text lies partly over: a badge or an emblem under its edge, not the card it sits on.
void CheckUnder(const std::vector<Element>& elements, std::size_t at, std::vector<std::string>& problems) {
    const Element& text = elements[at];
    for (std::size_t j = 0; j < at; ++j) {
        const Element& under = elements[j];
        if (under.kind == LayoutReport::Kind::Text || !under.opaque || CheckIsBelow(text.object, under.object) ||
            !CheckOverlap(text.ink, under.rect) || CheckInside(text.ink, under.rect)) {
            continue;
        }
        problems.push_back(CheckNamed(text) + " " + CheckBox(text.ink) + " runs over the edge of " + CheckNamed(under) + " " +
                           CheckBox(under.rect));
        return;
    }
}

void CheckText(const Element& e, const LayoutCheck::Rules& rules, std::vector<std::string>& problems) {
    if (!e.fits) {
        problems.push_back(CheckNamed(e) + " does not fit its box " + CheckBox(e.rect) + " unbroken");
    }
    if (e.fontSize < e.designSize * rules.shrinkFloor - 0.5f) {
        problems.push_back(CheckNamed(e) + " is shrunk to " + std::to_string(std::lround(e.fontSize)) + " px of " +
                           std::to_string(std::lround(e.designSize)));
    }
    if (!CheckInside(e.ink, Rect(0.0f, 0.0f, rules.screen.x, rules.screen.y))) {
        problems.push_back(CheckNamed(e) + " " + CheckBox(e.ink) + " crosses the screen's edge");
    }
}

void CheckButton(const std::vector<Element>& elements, std::size_t at, const LayoutCheck::Rules& rules,
                 std::vector<std::string>& problems) {
    const Element& e = elements[at];
    if (!e.interactable) {
        return;
    }
    if (!CheckInside(e.rect, Rect(0.0f, 0.0f, rules.screen.x, rules.screen.y))) {
        problems.push_back(CheckNamed(e) + " " + CheckBox(e.rect) + " crosses the screen's edge");
    }
    const bool touch = rules.minTouch > 0.0f;
    if (touch && std::min(e.rect.width, e.rect.height) < rules.minTouch - 0.5f) {
        problems.push_back(CheckNamed(e) + " " + CheckBox(e.rect) + " is too small for a finger");
    }
    const Rect safe(rules.touchEdge, rules.touchEdge, rules.screen.x - 2.0f * rules.touchEdge, rules.screen.y - 2.0f * rules.touchEdge);
    if (touch && CheckInside(e.rect, Rect(0.0f, 0.0f, rules.screen.x, rules.screen.y)) && !CheckInside(e.rect, safe)) {
        problems.push_back(CheckNamed(e) + " " + CheckBox(e.rect) + " is too near the screen's edge");
    }
    for (std::size_t j = at + 1; j < elements.size(); ++j) {
        const Element& other = elements[j];
        // A button on a card that is a button itself takes the taps that land on it.
        if (CheckIsBelow(other.object, e.object)) {
            continue;
        }
        if (other.kind != LayoutReport::Kind::Button || !other.interactable) {
            continue;
        }
        if (CheckOverlap(e.rect, other.rect)) {
            problems.push_back(CheckNamed(e) + " " + CheckBox(e.rect) + " overlaps " + CheckNamed(other) + " " + CheckBox(other.rect));
        } else if (touch && CheckGap(e.rect, other.rect) < rules.touchGap - 0.5f) {
            problems.push_back(CheckNamed(e) + " " + CheckBox(e.rect) + " is too close to " + CheckNamed(other) + " " +
                               CheckBox(other.rect) + " for a finger");
        }
    }
}

// Whether the part of a decoration under an element is hidden by something opaque drawn over
// the decoration up to that element (a card, the element itself).
bool CheckHidden(const std::vector<Element>& elements, std::size_t from, std::size_t to, const Rect& part) {
    for (std::size_t k = from; k <= to; ++k) {
        if (elements[k].opaque && CheckInside(part, elements[k].rect)) {
            return true;
        }
    }
    return false;
}

// The interface is drawn over the scenery, and many of its buttons are translucent: a
// decoration under a button or a text shows through it and muddles what the player reads.
void CheckDecoration(const std::vector<Element>& elements, std::size_t at, std::vector<std::string>& problems) {
    const Element& decoration = elements[at];
    for (std::size_t j = at + 1; j < elements.size(); ++j) {
        const Element& over = elements[j];
        if (over.decoration || (over.kind != LayoutReport::Kind::Text && over.kind != LayoutReport::Kind::Button)) {
            continue;
        }
        const Rect& area = over.kind == LayoutReport::Kind::Text ? over.ink : over.rect;
        if (CheckOverlap(decoration.rect, area) && !CheckHidden(elements, at + 1, j, Rect::Intersect(decoration.rect, area))) {
            problems.push_back(CheckNamed(decoration) + " " + CheckBox(decoration.rect) + " lies under " + CheckNamed(over) + " " +
                               CheckBox(area));
        }
    }
}

} // namespace

std::vector<std::string> LayoutCheck::Problems(const std::vector<Element>& elements, const Rules& rules) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (e.decoration) {
            CheckDecoration(elements, i, problems);
        } else if (e.kind == LayoutReport::Kind::Text) {
            CheckText(e, rules, problems);
            CheckCovered(elements, i, problems);
            CheckUnder(elements, i, problems);
        } else if (e.kind == LayoutReport::Kind::Button) {
            CheckButton(elements, i, rules, problems);
        }
    }
    return problems;
}

} // namespace Engine::UI
