/*
 * Turns a pond into the texts the display shows and passes its win to the pond record. Each method
 * picks its words or its record by the pond's kind, and a level from a code has no number and no
 * stored result. Texts with values in them go through Filled, so a translation may order its marks
 * freely.
 */
#include "vellmar/hud/PondResult.h"

#include "vellmar/hud/UIBase.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/menus/WebView.h"
#include "vellmar/state/ClockText.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/PondRecord.h"

#include <algorithm>

namespace Vellmar {

namespace {

// Out-of-range difficulties go to the nearest name: 7 gives index 4, "Wizard", and -1 gives
// "Starter".
std::string PondDifficultyName(int difficulty) {
    const auto i = static_cast<std::size_t>(std::clamp(difficulty, 0, static_cast<int>(UIBase::difficultyNames.size()) - 1));
    return Translations::GetStringValue(UIBase::difficultyNames[i]);
}

} // namespace

// The pointer leads into GameManager's own value, so use it at once and do not keep it past a
// change of level.
const PlayedPond* PondResult::InPlay() { return GameManager::pondInPlay ? &*GameManager::pondInPlay : nullptr; }

// Replaces each mark wherever it occurs: "{0} of {1}" with 3 and 5 becomes "3 of {1}", then "3 of
// 5". A mark without a value stays in the text.
std::string PondResult::Filled(std::string pattern, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted value, or a value holding its own mark would be
        // replaced forever.
        for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + values[i].size())) {
            pattern.replace(at, mark.size(), values[i]);
        }
    }
    return pattern;
}

std::string PondResult::Name(const PlayedPond& pond) {
    return pond.kind == PlayedPond::Kind::Daily ? Translations::GetStringValue("Daily pond") : PondDifficultyName(pond.difficulty);
}

std::string PondResult::Number(const PlayedPond& pond) {
    switch (pond.kind) {
    case PlayedPond::Kind::Daily:
        return std::to_string(pond.date.day);
    case PlayedPond::Kind::Endless:
        return std::to_string(pond.number);
    case PlayedPond::Kind::Code:
        break;
    }
    return "#";
}

std::string PondResult::CompletedText(const PlayedPond& pond) {
    switch (pond.kind) {
    case PlayedPond::Kind::Daily:
        return Filled(Translations::GetStringValue("Daily pond won"), {pond.date.Text()});
    case PlayedPond::Kind::Endless:
        return Filled(Translations::GetStringValue("Endless pond won"), {std::to_string(pond.number), PondDifficultyName(pond.difficulty)});
    case PlayedPond::Kind::Code:
        break;
    }
    return Translations::GetStringValue("Code pond won");
}

void PondResult::StoreWin(const PlayedPond& pond, int seconds, int moves, int stars) {
    PondRecord& record = PondRecord::Current();
    if (pond.kind == PlayedPond::Kind::Daily) {
        record.RecordWin(pond.date, seconds, moves, stars);
    } else if (pond.kind == PlayedPond::Kind::Endless) {
        // An endless win keeps no time, moves or stars, just the difficulty and the pond's number.
        record.RecordEndlessWin(pond.difficulty, pond.number);
    } else {
        // Leaves before the save, as nothing was recorded.
        return;
    }
    PondRecord::SaveCurrent();
}

std::string PondResult::ShareLine(const PlayedPond& pond, int moves, int fewest, int seconds, int stars) {
    std::string starText;
    for (int i = 0; i < std::clamp(stars, 0, 3); ++i) {
        starText += "\u2605";
    }
    const std::string link = pond.code.empty() ? std::string() : PlayedPond::ShareLink(pond.code);
    // The order of the values fixes the marks: {0} date, {1} moves, {2} fewest moves, {3} time,
    // {4} stars, {5} link. A translation has to keep to these numbers.
    std::string line = Filled(Translations::GetStringValue("Share line"),
                              {pond.date.Text(), std::to_string(moves), std::to_string(fewest), ClockText(seconds), starText, link});
    // An empty link or star text can leave spaces at the end of the line.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

std::string PondResult::StreakText() {
    const PondRecord& record = PondRecord::Current();
    return Filled(Translations::GetStringValue("Daily streak"),
                  {std::to_string(record.Streak(Brenvik::PondDate::Today())), std::to_string(record.DaysPlayed())});
}

} // namespace Vellmar
