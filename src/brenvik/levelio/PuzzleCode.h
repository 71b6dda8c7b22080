#pragma once

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/LevelData.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Brenvik {

// A whole level as a short text a player can type or paste: its shape, pawns, finish and
// fewest moves (MaxMoves), with a version and a check character, in letters safe in a URL.
//
// The letters are the digits and the capitals without I, L, O and U, five bits each. Reading
// ignores case and takes I and L for 1 and O for 0, so a code read aloud or copied by hand
// still works. The first letter is the version, the last the check letter; one letter
// mistyped, or two neighbours swapped, always fails the check.
//
// The tiles are stored row by row (y, then x, rising), the order of the shipped levels. Of the
// rules, only the first dragonfly in the listing (the one that can be caught) depends on the
// order of a level's pawns, so a level with several dragonflies listed otherwise carries its
// listing too, in a longer code. Any other level comes back in row order: the same moves, the
// same ends, the same fewest moves; only a choice between equals, such as which of several
// shortest ways a hint shows, may fall otherwise.
class PuzzleCode {
public:
    static constexpr int version = 1;
    // The letters in the order of their values.
    static constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // Beyond the longest code any level can need (under 160 letters: maxTiles of the costliest
    // kinds, listed out of rows, at the far end of the coordinate range); anything longer is
    // refused before it is read.
    static constexpr std::size_t maxLetters = 200;
    // A pasted text longer than this is neither a code nor a link to one.
    static constexpr std::size_t maxPastedBytes = 4096;

    // Empty when the level is not one LevelJson::Read would accept (over the limits, or failing
    // BoardRules::Validate). LevelId is not kept.
    static std::string Encode(const LevelData& level);
    // A damaged or foreign code is refused with a reason in `error`, never thrown. The level
    // decoded has LevelId 0. Takes a code with whitespace around it, or a whole link whose
    // `puzzle=` parameter holds the code.
    static LevelReadResult Decode(std::string_view code);

    // The letters Decode reads from a pasted text: trimmed, taken out of a link, in capitals,
    // look-alikes replaced. A code Encode wrote comes back unchanged.
    static std::string Normalize(std::string_view text);
    // The check letter that ends a code whose other letters (the version first) these are;
    // each must be a letter of the code's alphabet, in capitals.
    static char CheckLetter(std::string_view letters);
};

} // namespace Brenvik
