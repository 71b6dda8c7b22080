#pragma once

#include "brenvik/rules/LevelData.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brenvik {

// The level catalogue of the puzzle scene: entry i is the text of the level whose global index
// is i. Parses afresh on every read and keeps no parsed record.
class LevelLoader : public Engine::Behaviour {
public:
    struct LevelText {
        LevelText() = default;
        LevelText(std::string levelName, std::string levelText, std::string why = {})
            : name(std::move(levelName)), text(std::move(levelText)), refusal(std::move(why)) {}

        std::string name; // how errors name the level
        std::string text;
        // Set for a file that is not to be played: one too large to be read at all (its text
        // left empty), or one brenvik-levels check fails (a start already won or lost, a shape
        // the rules do not settle).
        std::string refusal;
    };

    // Told why, whenever LoadLevel refuses a level: the game shows it to the player and leaves.
    static inline std::function<void(const std::string& reason)> levelRefused;

    // The level the game plays instead of a catalogue entry, when it plays one from elsewhere
    // (a shared code, a generated pond); nothing while it plays the catalogue.
    static inline std::function<std::optional<LevelData>()> levelInPlay;

    static LevelLoader* Instance() { return instance.Get(); }

    LevelLoader() = default;
    explicit LevelLoader(std::vector<LevelText> levels) : _levels(std::move(levels)) {}

    // The level in play from elsewhere, or the one at GameManager.level; nothing (logged) when the
    // index is outside the list, the text is not a buildable level, or its entry carries a
    // refusal, or the level from elsewhere is one brenvik-levels check fails.
    std::optional<LevelData> LoadLevel() const;
    // What LoadLevel last gave, for what is shown of the level in play (its code).
    const std::optional<LevelData>& LastLoaded() const { return _lastLoaded; }
    int LevelCount() const { return static_cast<int>(_levels.size()); }
    void SetLevels(std::vector<LevelText> levels) { _levels = std::move(levels); }

    // The texts "<prefix>00.json" to "<prefix>NN.json" from the game's text resources; a missing
    // one is logged and kept as an empty text, so the indices stay in place, one over the size a
    // level may have is not read, and one that cannot be played is marked refused.
    static std::vector<LevelText> FromResources(const std::string& prefix, int count);

protected:
    void Awake() override;

private:
    static Engine::Handle<LevelLoader> instance;

    std::optional<LevelData> Load() const;

    std::vector<LevelText> _levels;
    mutable std::optional<LevelData> _lastLoaded;
};

} // namespace Brenvik
