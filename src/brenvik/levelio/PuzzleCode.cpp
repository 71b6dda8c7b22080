#include "brenvik/levelio/PuzzleCode.h"

#include "brenvik/levelio/CodeBits.h"
#include "brenvik/levelio/PuzzleCodeFields.h"
#include "brenvik/rules/BoardRules.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Brenvik {

namespace {

// Thirty-two letters no one confuses once I, L, O and U are gone, five bits each.
constexpr std::string_view alphabet = PuzzleCode::alphabet;
static_assert(alphabet.size() == std::size_t{1} << CodeBits::bitsPerLetter);

const std::string_view prefix = "puzzle code: ";

LevelReadResult Refuse(const std::string& fault) { return {std::nullopt, std::string(prefix) + fault}; }

// GF(32) over x^5 + x^2 + 1; 2 (x) generates every non-zero element.
std::uint8_t Times(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1) {
        if ((b & 1) != 0) {
            product ^= a;
        }
        a = static_cast<std::uint8_t>(a << 1);
        if ((a & 0x20) != 0) {
            a ^= 0x25;
        }
    }
    return product;
}

// The letters read as a polynomial over GF(32), the first letter the highest power, after a
// lead that is not zero; the check letter makes it come to `sealed`. A wrong letter changes it
// by a non-zero multiple of one power of x, two neighbours swapped by (a - b)(x^(k+1) + x^k),
// never zero either, whatever the length. As `sealed` is not zero, zeros added at the end are
// caught too, which a code summing to zero would let through.
constexpr std::uint8_t lead = 7;
constexpr std::uint8_t sealed = 19;

std::uint8_t CheckValue(const std::vector<std::uint8_t>& values) {
    std::uint8_t value = lead;
    for (const std::uint8_t letter : values) {
        value = Times(value, 2) ^ letter;
    }
    return Times(value, 2) ^ sealed;
}

std::optional<std::uint8_t> ValueOf(char letter) {
    const auto at = alphabet.find(letter);
    return at == std::string_view::npos ? std::nullopt : std::optional<std::uint8_t>(static_cast<std::uint8_t>(at));
}

char LookAlike(char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if (c == 'O') {
        return '0';
    }
    return c == 'I' || c == 'L' ? '1' : c;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string Describe(char letter, std::size_t place) {
    const auto byte = static_cast<unsigned char>(letter);
    const std::string shown = byte > 0x20 && byte < 0x7f ? std::string("'") + letter + "'" : "byte " + std::to_string(byte);
    return shown + " (letter " + std::to_string(place + 1) + ") is not used in puzzle codes";
}

} // namespace

std::string PuzzleCode::Normalize(std::string_view text) {
    text = Trim(text);
    constexpr std::string_view parameter = "puzzle=";
    if (const auto at = text.find(parameter); at != std::string_view::npos) {
        text = text.substr(at + parameter.size());
        text = Trim(text.substr(0, text.find_first_of("&#")));
    }
    std::string letters(text);
    std::transform(letters.begin(), letters.end(), letters.begin(), LookAlike);
    return letters;
}

char PuzzleCode::CheckLetter(std::string_view letters) {
    std::vector<std::uint8_t> values;
    for (const char letter : letters) {
        values.push_back(ValueOf(letter).value_or(0));
    }
    return alphabet[CheckValue(values)];
}

std::string PuzzleCode::Encode(const LevelData& level) {
    if (level.Pawns.size() > LevelJson::maxTiles || LevelJson::RefuseSpread(level.Pawns) || BoardRules::Validate(level)) {
        return {};
    }
    CodeBits bits;
    PuzzleCodeFields::Write(level, bits);
    std::vector<std::uint8_t> values{static_cast<std::uint8_t>(version)};
    const std::vector<std::uint8_t> payload = bits.Letters();
    values.insert(values.end(), payload.begin(), payload.end());
    std::string code;
    for (const std::uint8_t value : values) {
        code += alphabet[value];
    }
    code += alphabet[CheckValue(values)];
    return code;
}

LevelReadResult PuzzleCode::Decode(std::string_view code) {
    if (code.size() > maxPastedBytes) {
        return Refuse("the text is " + std::to_string(code.size()) + " bytes, far more than a puzzle code or its link");
    }
    const std::string letters = Normalize(code);
    if (letters.empty()) {
        return Refuse("there is no code");
    }
    if (letters.size() > maxLetters) {
        return Refuse("the code is " + std::to_string(letters.size()) + " letters long; a puzzle code has at most " +
                      std::to_string(maxLetters));
    }
    std::vector<std::uint8_t> values;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto value = ValueOf(letters[i]);
        if (!value) {
            return Refuse(Describe(letters[i], i));
        }
        values.push_back(*value);
    }
    if (values.size() < 2) {
        return Refuse("the code is cut short");
    }
    const std::uint8_t check = values.back();
    values.pop_back();
    if (CheckValue(values) != check) {
        return Refuse("the check letter does not match: a letter is mistyped, missing or swapped");
    }
    if (values.front() != version) {
        return Refuse("the code is of version " + std::to_string(values.front()) + "; this game reads version " +
                      std::to_string(version));
    }
    CodeBits bits = CodeBits::FromLetters(std::vector<std::uint8_t>(values.begin() + 1, values.end()));
    std::string fault;
    auto level = PuzzleCodeFields::Read(bits, fault);
    if (!level) {
        return Refuse(fault);
    }
    if (const auto spread = LevelJson::RefuseSpread(level->Pawns)) {
        return Refuse(*spread);
    }
    if (const auto broken = BoardRules::Validate(*level)) {
        return Refuse(*broken);
    }
    return {std::move(level), {}};
}

} // namespace Brenvik
