/*
 * Sorts the colour keys once on construction, so Evaluate can walk them in order to find the pair
 * around a time and blend between them.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

namespace Engine {

ColorGradient::ColorGradient(std::vector<Key> keyList) : keys(std::move(keyList)) {
    // Stable, so keys sharing a time keep the order given and can form a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

ColorGradient ColorGradient::FadeOut(float fadeStart) {
    return ColorGradient({{fadeStart, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}});
}

Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::White();
    }
    if (time <= keys.front().time) {
        return keys.front().color;
    }
    if (time >= keys.back().time) {
        return keys.back().color;
    }
    std::size_t right = 1;
    // The end checks above guarantee that a key at or after time exists, so the walk stays in
    // range.
    while (keys[right].time < time) {
        ++right;
    }
    const Key& a = keys[right - 1];
    const Key& b = keys[right];
    const float span = b.time - a.time;
    return Color::Lerp(a.color, b.color, span > 0.0f ? (time - a.time) / span : 1.0f);
}

} // namespace Engine
