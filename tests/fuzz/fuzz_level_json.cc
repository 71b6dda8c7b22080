// Level texts are read by the game, the level tool and the tests. Any text must be refused
// cleanly or accepted as a record a board can be built from, within the size limits; an
// accepted record must survive being written and read again unchanged.
#include "FuzzCheck.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/BoardRules.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Brenvik::LevelJson;
    const Brenvik::LevelReadResult read = LevelJson::Read(Fuzz::Text(data, size), "fuzz.json");
    if (!read.level) {
        Fuzz::Check(read.error.rfind("fuzz.json: ", 0) == 0 && read.error.size() > 11,
                    "a refusal names the level and the fault");
        return 0;
    }
    Fuzz::Check(read.error.empty(), "an accepted level carries no error");
    Fuzz::Check(size <= LevelJson::maxTextBytes, "an accepted text is within a level's size");
    Fuzz::Check(read.level->Pawns.size() <= LevelJson::maxTiles, "an accepted board is within the tile limit");
    Fuzz::Check(!Brenvik::BoardRules::Validate(*read.level).has_value(), "an accepted level passes Validate");
    const std::string written = LevelJson::Write(*read.level);
    const Brenvik::LevelReadResult again = LevelJson::Read(written, "written");
    Fuzz::Check(again.level.has_value(), "a written level reads back");
    Fuzz::Check(*again.level == *read.level, "read(write(level)) == level");
    Fuzz::Check(LevelJson::Write(*again.level) == written, "writing is stable");
    return 0;
}
