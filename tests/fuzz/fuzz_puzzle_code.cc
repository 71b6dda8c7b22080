// Puzzle codes are typed and pasted by players and arrive in links. Any text must be refused
// with a reason or read as a level the game takes, and a level read must give back the very
// letters it was read from. The same bytes also go in as the letters of a code with the right
// check letter, so the reading past the check is reached at once rather than one time in 32.
#include "FuzzCheck.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/levelio/PuzzleCode.h"
#include "brenvik/rules/BoardRules.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace Brenvik;

void Decode(std::string_view text) {
    const LevelReadResult read = PuzzleCode::Decode(text);
    if (!read.level) {
        Fuzz::Check(read.error.rfind("puzzle code: ", 0) == 0 && read.error.size() > 13, "a refusal says why");
        return;
    }
    const LevelData& level = *read.level;
    Fuzz::Check(read.error.empty(), "a level read carries no error");
    Fuzz::Check(level.LevelId == 0, "a level read has LevelId 0");
    Fuzz::Check(level.Pawns.size() <= LevelJson::maxTiles, "a level read is within the tile limit");
    Fuzz::Check(!LevelJson::RefuseSpread(level.Pawns), "a level read is within the coordinate range and span");
    Fuzz::Check(!BoardRules::Validate(level), "a level read passes Validate");
    const std::string normal = PuzzleCode::Normalize(text);
    Fuzz::Check(normal.size() <= PuzzleCode::maxLetters, "a code read is within the letter limit");
    Fuzz::Check(PuzzleCode::Encode(level) == normal, "encode(decode(code)) == the code");
    const LevelReadResult again = LevelJson::Read(LevelJson::Write(level), "written");
    Fuzz::Check(again.level && *again.level == level, "a level read is a level file the game reads");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Decode(Fuzz::Text(data, size));
    if (size > PuzzleCode::maxLetters) {
        return 0;
    }
    std::string letters(1, PuzzleCode::alphabet[PuzzleCode::version]);
    for (std::size_t i = 0; i < size; ++i) {
        letters += PuzzleCode::alphabet[data[i] % PuzzleCode::alphabet.size()];
    }
    Decode(letters + PuzzleCode::CheckLetter(letters));
    return 0;
}
