#include "vellmar/state/ComfortSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "vellmar/state/SaveFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Vellmar {

namespace {

const char* const keys[] = {"reducedMotion", "highContrast", "hideTimer", "vibration", "keepOffline", "screenReader"};

// The file nests one deep; a file the size of a save nested far deeper is not ours, and is
// refused while it is parsed rather than built.
constexpr int maxDepth = 8;
struct TooDeep {};

// Numbered as unreadable saves are; this many is far more than any player will gather.
constexpr int maxSettingsKeptAside = 100;

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The new name of the file, or empty when it could not be moved.
std::string KeepAside(const std::string& path) {
    for (int n = 1; n <= maxSettingsKeptAside; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        if (Engine::Files::Exists(aside)) {
            continue;
        }
        const Engine::Files::Outcome moved = Engine::Files::Rename(path, aside);
        if (!moved.ok) {
            Engine::Log::Error(moved.error);
            return {};
        }
        Engine::Log::Warning("the damaged settings file is kept as " + aside);
        return aside;
    }
    Engine::Log::Error("too many damaged settings files are kept beside " + path);
    return {};
}

} // namespace

std::string ComfortSettings::Path() {
    const std::string folder = Engine::Files::DataFolder();
    return folder.empty() ? std::string() : folder + "/" + fileName;
}

std::string ComfortSettings::Text() const {
    nlohmann::json json;
    json["reducedMotion"] = reducedMotion;
    json["highContrast"] = highContrast;
    json["hideTimer"] = hideTimer;
    json["vibration"] = vibration;
    json["keepOffline"] = keepOffline;
    json["screenReader"] = screenReader;
    json["piecesShown"] = piecesShown;
    return json.dump(2) + "\n";
}

bool ComfortSettings::Parse(const std::string& text, ComfortSettings& out) {
    const nlohmann::json::parser_callback_t shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxDepth) {
            throw TooDeep{};
        }
        return true;
    };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text, shallow, false);
    } catch (const TooDeep&) {
        return false;
    }
    if (json.is_discarded() || !json.is_object()) {
        return false;
    }
    ComfortSettings read;
    bool* const fields[] = {&read.reducedMotion, &read.highContrast, &read.hideTimer, &read.vibration,
                            &read.keepOffline, &read.screenReader};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const auto found = json.find(keys[i]);
        if (found == json.end()) {
            continue;
        }
        if (!found->is_boolean()) {
            return false;
        }
        *fields[i] = found->get<bool>();
    }
    // Which cards were shown is a convenience: a malformed entry shows them again rather than
    // losing the switches beside it.
    const auto shown = json.find("piecesShown");
    if (shown != json.end() && shown->is_array() && shown->size() == read.piecesShown.size()) {
        for (std::size_t i = 0; i < read.piecesShown.size(); ++i) {
            const nlohmann::json& bits = (*shown)[i];
            read.piecesShown[i] = bits.is_number_integer() && bits.get<int>() >= 0 ? bits.get<int>() : 0;
        }
    }
    out = read;
    return true;
}

ComfortSettings ComfortSettings::Load(const std::string& path, Loaded* loaded) {
    Loaded outcome;
    ComfortSettings settings;
    savingBlocked = false;
    if (!path.empty()) {
        Engine::Files::RemoveStaleTemporaries(path);
        // The save's limit: a settings file is far smaller still, but one the player made
        // larger is theirs to keep, not to be written over at the next toggle.
        const Engine::Files::ReadResult read = Engine::Files::Read(path, SaveFile::maxFileBytes);
        const bool damaged = read.ok ? !Parse(read.bytes, settings) : IsFile(path);
        if (!read.ok && !read.missing && !damaged) {
            Engine::Log::Warning("the settings file cannot be read (" + read.error + "); the defaults are used");
            outcome.outcome = LoadOutcome::Unusable;
        }
        if (damaged) {
            Engine::Log::Warning("the settings file is damaged (" + (read.ok ? std::string("not settings") : read.error) +
                                 "); the defaults are used");
            settings = {};
            outcome.keptAsidePath = KeepAside(path);
            savingBlocked = outcome.keptAsidePath.empty();
            outcome.outcome = savingBlocked ? LoadOutcome::LeftInPlace : LoadOutcome::KeptAside;
        }
    }
    if (loaded) {
        *loaded = outcome;
    }
    return settings;
}

bool ComfortSettings::Save(const std::string& path, const ComfortSettings& settings) {
    if (path.empty()) {
        return false;
    }
    if (savingBlocked) {
        Engine::Log::Error("the settings are not saved, to keep the damaged " + path + " as it is");
        return false;
    }
    const Engine::Files::Outcome written = Engine::Files::WriteAtomic(path, settings.Text());
    if (written.ok) {
        return true;
    }
    Engine::Log::Error("the settings cannot be saved: " + written.error);
    if (!failureTold) {
        failureTold = true;
        if (onSaveFailed) {
            onSaveFailed();
        }
    }
    return false;
}

void ComfortSettings::Reset() {
    Current() = {};
    savingBlocked = false;
    failureTold = false;
}

ComfortSettings& ComfortSettings::Current() {
    static ComfortSettings current;
    return current;
}

} // namespace Vellmar
