#pragma once

#include "vellmar/state/Language.h"
#include "vellmar/state/SaveSlots.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Vellmar {

// The save file's bytes: gzip of compact JSON of SaveSlots, members in declaration order.
// Reading repairs what would make a progress query index out of range and refuses what is
// not a save file at all; it never touches the disk.
class SaveFile {
public:
    // A full save file is a few kilobytes, its content about 2 KiB; far above both.
    static constexpr std::size_t maxFileBytes = 1024 * 1024;
    static constexpr std::size_t maxContentBytes = 1024 * 1024;

    enum class Status {
        Ok,         // record holds a usable state
        NoSlots,    // a JSON object without slots: nothing worth keeping
        Unreadable  // not gzip, not JSON, or a member of the wrong type; error says which
    };
    struct Decoded {
        Status status = Status::Unreadable;
        SaveSlots record;
        std::string error;
        std::vector<std::string> repairs;  // one line per repaired member
    };

    static std::string ToJson(const SaveSlots& record);
    static std::string Encode(const SaveSlots& record);
    // freshLanguage stands in for a missing or unknown language.
    static Decoded FromJson(std::string_view text, Language freshLanguage);
    static Decoded Decode(std::string_view file, Language freshLanguage);
};

} // namespace Vellmar
