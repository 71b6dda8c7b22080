#pragma once

#include <array>
#include <functional>
#include <string>

namespace Vellmar {

// The settings that are not in the save file, whose shape stays as it is: less motion, more
// contrast, no timer, a buzz on each move where the device can, every sound kept for offline
// play where the game is a web page, announcements for a screen reader, and which new pieces each save slot has been shown. Kept
// in a small JSON file of their own beside the save, with the save's care: written whole and
// atomically, a damaged or oversized file kept aside and the player told, a file that cannot be
// moved aside never overwritten, and the game going on with the defaults whatever the disk does.
struct ComfortSettings {
    static constexpr const char* fileName = "Settings.json";

    bool reducedMotion = false;
    bool highContrast = false;
    bool hideTimer = false;
    bool vibration = true;
    bool keepOffline = false;
    // What the game shows is also said: spoken on the desktop, mirrored for the browser's
    // screen reader on the web.
    bool screenReader = false;
    // Per save slot, one bit per new piece whose card the slot has been shown.
    std::array<int, 3> piecesShown{};

    bool operator==(const ComfortSettings&) const = default;

    enum class LoadOutcome {
        Read,          // the file's settings (or the defaults, when there is none)
        Unusable,      // there but not a file the game can read (a folder, say): the defaults
        KeptAside,     // damaged or oversized, moved to keptAsidePath: the defaults
        LeftInPlace    // damaged and could not be moved: the defaults, and no write replaces it
    };
    struct Loaded {
        LoadOutcome outcome = LoadOutcome::Read;
        std::string keptAsidePath;
    };

    // The file beside the save in the data folder; empty when there is no data folder.
    static std::string Path();
    // The settings in text, and back; Parse is false for anything that is not such a file.
    // Missing entries take their defaults, so a file from an older game still reads.
    std::string Text() const;
    static bool Parse(const std::string& text, ComfortSettings& out);

    // The file's settings, or the defaults; loaded says what became of the file.
    static ComfortSettings Load(const std::string& path, Loaded* loaded = nullptr);
    // A failed write is logged, and told through onSaveFailed the first time in a run.
    static bool Save(const std::string& path, const ComfortSettings& settings);

    // The settings of this run, read at boot.
    static ComfortSettings& Current();

    // The scene flow registers here to tell the player that the settings cannot be written;
    // not called for the writes held back to keep a damaged file in place (told at boot).
    static inline std::function<void()> onSaveFailed;
    // Back to the state at program start (the hook is kept). For tests.
    static void Reset();

private:
    static inline bool savingBlocked = false;
    static inline bool failureTold = false;
};

} // namespace Vellmar
