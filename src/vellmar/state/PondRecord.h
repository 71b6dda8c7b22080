#pragma once

#include "brenvik/ponds/PondDate.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Vellmar {

// What the player made of the generated ponds, in a small JSON file of its own beside the save
// (whose shape stays as it is): each day's pond played, won or not with its best time, moves
// and stars, and the furthest endless pond won of each difficulty. The same care as the save:
// written whole and atomically, a file that is no record kept aside and the player told, one
// that cannot be moved never overwritten, and a value out of range repaired on its own.
struct PondRecord {
    static constexpr const char* fileName = "Ponds.json";
    static constexpr int difficulties = 5;
    // Far beyond any pond a player reaches, and any time or count a win takes.
    static constexpr int maxPond = 1000000;
    static constexpr int maxSeconds = 99 * 3600 + 59 * 60 + 59;
    static constexpr int maxMoves = 99999;

    struct Day {
        Brenvik::PondDate date;
        bool won = false;
        int seconds = 0; // best time of a win; 0 until won
        int moves = 0;   // fewest moves of a win; 0 until won
        int stars = 0;   // best stars, 0 to 3
        bool operator==(const Day&) const = default;
    };
    enum class DayState { New, Played, Won };

    std::vector<Day> days; // one per date, oldest first
    std::array<int, difficulties> furthest{};

    bool operator==(const PondRecord&) const = default;

    const Day* Find(Brenvik::PondDate date) const;
    DayState StateOf(Brenvik::PondDate date) const;
    // Days won in a row up to today, or up to yesterday while today's is still open.
    int Streak(Brenvik::PondDate today) const;
    int DaysPlayed() const { return static_cast<int>(days.size()); }

    void MarkPlayed(Brenvik::PondDate date);
    // The day's best of old and new.
    void RecordWin(Brenvik::PondDate date, int seconds, int moves, int stars);
    void RecordEndlessWin(int difficulty, int number);
    int Furthest(int difficulty) const;

    std::string Text() const;
    // False for a text that is no record at all; a record with values out of range or of the
    // wrong kind reads with each of them repaired, one line per repair in `repairs`.
    static bool Parse(const std::string& text, PondRecord& out, std::vector<std::string>* repairs = nullptr);

    enum class LoadOutcome {
        Read,       // the file's record (or a fresh one, when there is none)
        Repaired,   // read with values repaired; the file as it was is kept at keptAsidePath
        KeptAside,  // no record: moved to keptAsidePath, and a fresh record
        LeftInPlace // no record and could not be moved: a fresh one that is never written
    };
    struct Loaded {
        LoadOutcome outcome = LoadOutcome::Read;
        std::string keptAsidePath;
    };
    // The file beside the save; empty when there is no data folder.
    static std::string Path();
    static PondRecord Load(const std::string& path, Loaded* loaded = nullptr);
    static bool Save(const std::string& path, const PondRecord& record);
    // The record of this run, read at boot; SaveCurrent writes it to Path().
    static PondRecord& Current();
    static bool SaveCurrent();

    // Told once a run that the record could not be written.
    static inline std::function<void()> onSaveFailed;
    // Back to the state at program start (the hook is kept). For tests.
    static void Reset();

private:
    static inline bool savingBlocked = false;
    static inline bool failureTold = false;
};

} // namespace Vellmar
