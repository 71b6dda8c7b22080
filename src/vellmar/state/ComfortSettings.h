#pragma once

#include <array>
#include <string>

namespace Vellmar {

// The settings that are not in the save file, whose shape stays as it is: less motion, more
// contrast, no timer, and which new pieces each save slot has been shown. Kept in a small JSON file of their own beside the save, written whole
// and atomically like it; a file that cannot be read is kept aside like an unreadable save and
// the defaults are used (and written at the next change).
struct ComfortSettings {
    static constexpr const char* fileName = "Settings.json";

    bool reducedMotion = false;
    bool highContrast = false;
    bool hideTimer = false;
    // Per save slot, one bit per new piece whose card the slot has been shown.
    std::array<int, 3> piecesShown{};

    bool operator==(const ComfortSettings&) const = default;

    // The file beside the save in the data folder; empty when there is no data folder.
    static std::string Path();
    // The settings in text, and back; Parse is false for anything that is not such a file.
    // Missing entries take their defaults, so a file from an older game still reads.
    std::string Text() const;
    static bool Parse(const std::string& text, ComfortSettings& out);

    // The file's settings, or the defaults: when it is missing, or unreadable (then kept aside).
    static ComfortSettings Load(const std::string& path);
    static bool Save(const std::string& path, const ComfortSettings& settings);

    // The settings of this run, read at boot.
    static ComfortSettings& Current();
};

} // namespace Vellmar
