#include "vellmar/state/ComfortSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

namespace Vellmar {

namespace {

// Far larger than the file ever is; anything bigger is not one of ours.
constexpr std::size_t maxBytes = 64 * 1024;

const char* const keys[] = {"reducedMotion", "highContrast", "hideTimer"};

// Numbered as unreadable saves are; this many is far more than any player will gather.
constexpr int maxSettingsKeptAside = 100;

void KeepAside(const std::string& path) {
    for (int n = 1; n <= maxSettingsKeptAside; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        if (Engine::Files::Exists(aside)) {
            continue;
        }
        const Engine::Files::Outcome moved = Engine::Files::Rename(path, aside);
        if (!moved.ok) {
            Engine::Log::Error(moved.error);
            return;
        }
        Engine::Log::Warning("the damaged settings file is kept as " + aside);
        return;
    }
    Engine::Log::Error("too many damaged settings files are kept beside " + path);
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
    json["piecesShown"] = piecesShown;
    return json.dump(2) + "\n";
}

bool ComfortSettings::Parse(const std::string& text, ComfortSettings& out) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return false;
    }
    ComfortSettings read;
    bool* const fields[] = {&read.reducedMotion, &read.highContrast, &read.hideTimer};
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

ComfortSettings ComfortSettings::Load(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    const Engine::Files::ReadResult read = Engine::Files::Read(path, maxBytes);
    if (!read.ok) {
        if (!read.missing) {
            Engine::Log::Warning("the settings file cannot be read (" + read.error + "); the defaults are used");
        }
        return {};
    }
    ComfortSettings settings;
    if (!Parse(read.bytes, settings)) {
        Engine::Log::Warning("the settings file is damaged; the defaults are used");
        KeepAside(path);
        return {};
    }
    return settings;
}

bool ComfortSettings::Save(const std::string& path, const ComfortSettings& settings) {
    if (path.empty()) {
        return false;
    }
    const Engine::Files::Outcome written = Engine::Files::WriteAtomic(path, settings.Text());
    if (!written.ok) {
        Engine::Log::Error("the settings cannot be saved: " + written.error);
    }
    return written.ok;
}

ComfortSettings& ComfortSettings::Current() {
    static ComfortSettings current;
    return current;
}

} // namespace Vellmar
