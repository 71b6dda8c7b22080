/*
 * Turns level texts into the level record the puzzle plays, or into a logged reason why not. A
 * level supplied through levelInPlay comes before the catalogue and is written out and read back,
 * so both sources go through the same reader. Catalogue texts are checked against the rules once,
 * in FromResources, and parsed again on each load.
 */
#include "brenvik/game/LevelLoader.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/presentation/GameSessionLink.h"
#include "brenvik/rules/LevelRefusal.h"
#include "engine/core/Log.h"
#include "engine/platform/TextResources.h"
#include "engine/scene/GameObject.h"

namespace Brenvik {

Engine::Handle<LevelLoader> LevelLoader::instance;

void LevelLoader::Awake() {
    if (LevelLoader* older = instance.Get(); older != nullptr && older != this) {
        // The newest loader wins: the older one's whole object goes, not just this behaviour.
        Engine::Destroy(older->GameObject());
    }
    instance = this;
}

namespace {

std::nullopt_t Refuse(const std::string& reason) {
    Engine::Log::Error(reason);
    if (LevelLoader::levelRefused) {
        LevelLoader::levelRefused(reason);
    }
    return std::nullopt;
}

// Why brenvik-levels check fails a level that reads, in its words; empty when it passes or
// does not read at all (LoadLevel tells why then).
std::string Unplayable(const LevelLoader::LevelText& entry) {
    const LevelReadResult read = LevelJson::Read(entry.text, entry.name);
    if (!read.level) {
        return {};
    }
    const auto refused = LevelRefusal::Find(*read.level);
    return refused ? entry.name + ": " + *refused : std::string();
}

} // namespace

std::optional<LevelData> LevelLoader::LoadLevel() const {
    // A refused load overwrites the last result too, so LastLoaded is empty after it.
    _lastLoaded = Load();
    return _lastLoaded;
}

std::optional<LevelData> LevelLoader::Load() const {
    if (const std::optional<LevelData> elsewhere = levelInPlay ? levelInPlay() : std::nullopt) {
        // Read back as a level text, so it meets every check a level file does.
        const LevelText entry{"the level in play", LevelJson::Write(*elsewhere)};
        // For development and tests: the level as brenvik-levels reads it.
        Engine::Log::Dev("the level in play:\n" + entry.text);
        // A text that does not read comes back from Unplayable with no reason, passes this test
        // and is refused below with the reader's own error.
        if (const std::string refused = Unplayable(entry); !refused.empty()) {
            return Refuse(refused);
        }
        LevelReadResult read = LevelJson::Read(entry.text, entry.name);
        if (!read.level) {
            return Refuse(read.error);
        }
        return std::move(read.level);
    }
    const int level = GameSessionLink::LevelNow();
    // With 12 levels the indices 0 to 11 pass; an empty catalogue refuses every index.
    if (level < 0 || level >= LevelCount()) {
        return Refuse("LevelLoader: no level " + std::to_string(level) + " among " + std::to_string(LevelCount()));
    }
    const LevelText& entry = _levels[static_cast<std::size_t>(level)];
    // Tested before the text, because an entry refused for its size has no text to parse. Entries
    // given through the constructor or SetLevels count as refused only if they carry a reason
    // already.
    if (!entry.refusal.empty()) {
        return Refuse(entry.refusal);
    }
    LevelReadResult read = LevelJson::Read(entry.text, entry.name);
    if (!read.level) {
        return Refuse(read.error);
    }
    return std::move(read.level);
}

std::vector<LevelLoader::LevelText> LevelLoader::FromResources(const std::string& prefix, int count) {
    std::vector<LevelText> levels;
    for (int i = 0; i < count; ++i) {
        // Pads to two digits: 7 becomes "07", 12 stays "12".
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        LevelText entry{prefix + number + ".json", {}, {}};
        const std::optional<std::uintmax_t> size = Engine::TextResources::SizeOf(entry.name);
        // An unknown size is no refusal; the load below then decides whether the text exists.
        if (auto refused = size ? LevelJson::RefuseSize(*size, entry.name) : std::nullopt) {
            entry.refusal = std::move(*refused);
        } else if (auto text = Engine::TextResources::Load(entry.name)) {
            entry.text = std::move(*text);
            entry.refusal = Unplayable(entry);
        } else {
            Engine::Log::Error("LevelLoader: level text " + entry.name + " not found");
        }
        levels.push_back(std::move(entry));
    }
    return levels;
}

} // namespace Brenvik
