#pragma once

#include "vellmar/state/Language.h"
#include "vellmar/state/SaveSlots.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vellmar {

// The save file's bytes: gzip of compact JSON of SaveSlots, members in declaration order.
// Reading repairs each value that would make a progress query go wrong, alone, and refuses
// only what is not a save file at all; it never touches the disk.
class SaveFile {
public:
    // A full save file is a few kilobytes, its content about 2 KiB; far above both.
    static constexpr std::size_t maxFileBytes = 1024 * 1024;
    static constexpr std::size_t maxContentBytes = 1024 * 1024;
    // The largest numbers a save may hold. A level takes minutes and some dozen moves; these
    // leave room for the slowest player, and a count this far below the 32-bit limit can go on
    // counting wins without overflowing.
    static constexpr std::int32_t maxSeconds = 99 * 3600 + 59 * 60 + 59;
    static constexpr std::int32_t maxMoves = 99999;
    static constexpr std::int32_t maxLevelsPlayed = 1000000000;

    enum class Status {
        Ok,         // record holds a usable state
        NoSlots,    // a JSON object without slots: unusable, though maybe worth keeping
        Unreadable  // not gzip, not JSON, or not shaped as slots at all; error says which
    };
    struct Decoded {
        Status status = Status::Unreadable;
        SaveSlots record;
        std::string error;
        // One line per value replaced because it was out of range or of the wrong kind, or
        // there were too many or too few, with what it became: the file is worth keeping as it
        // was before it is written again.
        std::vector<std::string> repairs;
        // One line per member that was missing and took its fresh value; nothing was lost.
        std::vector<std::string> tolerated;
    };

    static std::string ToJson(const SaveSlots& record);
    static std::string Encode(const SaveSlots& record);
    // freshLanguage stands in for a missing or unknown language.
    static Decoded FromJson(std::string_view text, Language freshLanguage);
    static Decoded Decode(std::string_view file, Language freshLanguage);
    static Decoded Refused(std::string error);
};

} // namespace Vellmar
