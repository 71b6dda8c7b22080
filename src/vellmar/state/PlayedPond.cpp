/*
 * Builds the pond in play from a typed code, a date, or a difficulty and number, and turns a level
 * back into a code or link. Each builder fills the level before anything derived from it: the code
 * comes from the level, or is the very text that was decoded. Difficulties are brought into 0 to
 * LastDifficulty here, so an out-of-range request still gives a playable pond.
 */
#include "vellmar/state/PlayedPond.h"

#include "brenvik/levelio/PuzzleCode.h"
#include "brenvik/ponds/DailyPond.h"
#include "brenvik/ponds/EndlessPond.h"
#include "engine/platform/Platform.h"
#include "vellmar/menus/WebView.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Vellmar {

namespace {

constexpr std::string_view blank = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) {
        return {};
    }
    // For " AB\n" first is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

int LastDifficulty() { return GameManager::totalDiff - 1; }

} // namespace

PlayedPond::Read PlayedPond::FromCode(std::string_view text) {
    const std::string_view code = Trimmed(text);
    if (code.empty()) {
        return {std::nullopt, "no code"};
    }
    Brenvik::LevelReadResult read = Brenvik::PuzzleCode::Decode(code);
    if (!read.level) {
        return {std::nullopt, read.error};
    }
    PlayedPond pond;
    pond.kind = Kind::Code;
    // The level is moved out of the read result, so the difficulty below is taken from pond.level.
    pond.level = std::move(*read.level);
    pond.difficulty = DifficultyOfPieces(pond.level);
    pond.code = std::string(code);
    return {std::move(pond), {}};
}

PlayedPond PlayedPond::Daily(Brenvik::PondDate date) {
    PlayedPond pond;
    pond.kind = Kind::Daily;
    pond.level = Brenvik::DailyPond::For(date);
    pond.difficulty = std::clamp(Brenvik::DailyPond::Difficulty(date), 0, LastDifficulty());
    pond.date = date;
    pond.code = CodeOf(pond.level);
    return pond;
}

PlayedPond PlayedPond::Endless(int difficulty, int number) {
    PlayedPond pond;
    pond.kind = Kind::Endless;
    pond.difficulty = std::clamp(difficulty, 0, LastDifficulty());
    pond.number = std::max(1, number);
    // Uses the corrected fields, not the arguments, so level and labels agree: a request for pond
    // 0 builds pond 1.
    pond.level = Brenvik::EndlessPond::For(pond.difficulty, pond.number);
    pond.code = CodeOf(pond.level);
    return pond;
}

std::string PlayedPond::CodeOf(const Brenvik::LevelData& level) { return Brenvik::PuzzleCode::Encode(level); }

int PlayedPond::DifficultyOfPieces(const Brenvik::LevelData& level) {
    // Starter has the dragonfly and enemies; every later difficulty brings one kind more
    // (locks, links, chains, nests), in the order of the pawn numbers.
    int newest = 0;
    for (const Brenvik::PawnData& pawn : level.Pawns) {
        newest = std::max(newest, static_cast<int>(pawn.Type));
    }
    // A level with no pawn numbered above Enemy gives zero or less, which becomes 0.
    return std::clamp(newest - static_cast<int>(Brenvik::PawnType::Enemy), 0, LastDifficulty());
}

int PlayedPond::StarTimesLevel(int difficulty) {
    const int perDifficulty = GameManager::totalLevels / GameManager::totalDiff;
    // A zero-based index: with 12 levels per difficulty, difficulty 2 gives 12 * 2 + 12 - 1 = 35.
    return perDifficulty * std::clamp(difficulty, 0, LastDifficulty()) + perDifficulty - 1;
}

std::string PlayedPond::Link(const std::string& base, const std::string& code) {
    const bool web = base.rfind("https://", 0) == 0 || base.rfind("http://", 0) == 0;
    if (!web) {
        return code;
    }
    // A page's own file (".../index.html") takes the query as it is; a folder takes it after a slash.
    const bool page = base.size() > 5 && base.compare(base.size() - 5, 5, ".html") == 0;
    const bool slash = base.back() == '/';
    // "/play" becomes "/play/?puzzle=", while "/play/" and "/play/index.html" get no extra slash.
    return base + (slash || page ? "" : "/") + "?puzzle=" + code;
}

std::string PlayedPond::ShareLink(const std::string& code) {
    const std::string page = Engine::Platform::Backend().PageAddress();
    return Link(page.empty() ? WebView::BaseUrl() : page, code);
}

} // namespace Vellmar
