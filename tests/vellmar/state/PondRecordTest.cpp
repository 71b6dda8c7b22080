/*
 * Exercises the record of daily ponds and of the furthest endless pond on each difficulty. Wins
 * and plays are entered in a PondRecord in memory, which Save writes beside the save file and Load
 * reads back. Load also sorts out bad content: a file that cannot be parsed is moved aside, while
 * one with single bad values is repaired and its original text kept under another name.
 */
#include "StateFixture.h"

#include "vellmar/state/PondRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Brenvik::PondDate;
using Vellmar::PondRecord;

// Dereferences the parsed date without a check, so the text must be a real calendar day.
PondDate Day(const char* text) { return *PondDate::Parse(text); }

class PondRecordTest : public TestSupport::StateTest {
protected:
    void TearDown() override {
        // PondRecord has static state that would carry over into the next test, so it is reset
        // before the base fixture tears down.
        PondRecord::Reset();
        TestSupport::StateTest::TearDown();
    }
    std::string path() const { return folder.File(PondRecord::fileName); }
};

TEST_F(PondRecordTest, DaysAndFurthestPondsRoundTripThroughTheFileBesideTheSave) {
    EXPECT_EQ(PondRecord::Path(), path());
    PondRecord record;
    record.RecordWin(Day("2027-01-02"), 80, 9, 2);
    // Fewer seconds and moves are better, more stars are better: 80 beats 95, 7 beats 9 and 2
    // beats 1, so the day ends as 80, 7, 2 with values from both wins.
    record.RecordWin(Day("2027-01-02"), 95, 7, 1); // the day keeps its best of each
    // Entered last but dated earlier, so it shows that the days are sorted by date.
    record.MarkPlayed(Day("2026-12-31"));
    record.RecordEndlessWin(3, 7);
    // A win on a lower pond must not pull the furthest one back from 7.
    record.RecordEndlessWin(3, 4);
    ASSERT_TRUE(PondRecord::Save(path(), record));
    const PondRecord read = PondRecord::Load(path());
    EXPECT_EQ(read, record);
    ASSERT_EQ(read.days.size(), 2u);
    EXPECT_EQ(read.days[0].date, Day("2026-12-31")) << "oldest first";
    EXPECT_EQ(read.days[1], (PondRecord::Day{Day("2027-01-02"), true, 80, 7, 2}));
    EXPECT_EQ(read.StateOf(Day("2026-12-31")), PondRecord::DayState::Played);
    EXPECT_EQ(read.StateOf(Day("2027-01-02")), PondRecord::DayState::Won);
    EXPECT_EQ(read.StateOf(Day("2027-01-03")), PondRecord::DayState::New);
    EXPECT_EQ(read.Furthest(3), 7);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{PondRecord::fileName});
}

TEST_F(PondRecordTest, TheStreakCountsDaysWonInARowUpToTodayOrYesterday) {
    PondRecord record;
    // The 26th is left out on purpose to give the streak a place to stop. February 2027 has 28
    // days, so the 28th and March 1st are neighbours.
    for (const char* won : {"2027-02-25", "2027-02-27", "2027-02-28", "2027-03-01"}) {
        record.RecordWin(Day(won), 60, 5, 3);
    }
    record.MarkPlayed(Day("2027-03-03"));
    const struct {
        const char* today;
        int streak;
    } cases[] = {
        {"2027-03-01", 3}, // across the month's end, back to the gap on the 26th
        {"2027-03-02", 3}, // today still open: up to yesterday
        {"2027-03-03", 0}, // yesterday missed, today only played
        {"2027-02-28", 2}, // later days do not count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record.Streak(Day(c.today)), c.streak) << c.today;
    }
    // Winning the 2nd joins it to March 1st and February 28th and 27th, which makes four. The 25th
    // stays cut off by the gap.
    record.RecordWin(Day("2027-03-02"), 60, 5, 3);
    EXPECT_EQ(record.Streak(Day("2027-03-02")), 4);
    // Five won days plus March 3rd, which was merely played.
    EXPECT_EQ(record.DaysPlayed(), 6);
}

TEST_F(PondRecordTest, AFileThatIsNoRecordIsKeptAsideAndANewOneStarts) {
    folder.Write(PondRecord::fileName, "{\"days\": [");
    PondRecord::Loaded loaded;
    EXPECT_EQ(PondRecord::Load(path(), &loaded), PondRecord{});
    EXPECT_EQ(loaded.outcome, PondRecord::LoadOutcome::KeptAside);
    EXPECT_EQ(folder.Read(std::string(PondRecord::fileName) + ".unreadable-1"), "{\"days\": [");
    PondRecord record;
    record.RecordEndlessWin(0, 1);
    EXPECT_TRUE(PondRecord::Save(path(), record)) << "the kept file is out of the way";
}

TEST_F(PondRecordTest, ValuesOutOfRangeAreRepairedEachOnItsOwnAndTheFileKeptAsItWas) {
    // Bad fields fall back to 0 or false without losing the day: -4 seconds, 9 stars and the won
    // of "yes". February 30th is dropped. Of the two entries for January 5th the first one stays.
    const std::string text = R"({"days": [
        {"date": "2027-01-05", "won": true, "seconds": -4, "moves": 6, "stars": 9},
        {"date": "2027-02-30", "won": true},
        {"date": "2027-01-04", "won": "yes", "seconds": 30},
        {"date": "2027-01-05", "won": false}],
      "furthest": [2, -1, "x", 4, 1]})";
    folder.Write(PondRecord::fileName, text);
    PondRecord::Loaded loaded;
    const PondRecord read = PondRecord::Load(path(), &loaded);
    EXPECT_EQ(loaded.outcome, PondRecord::LoadOutcome::Repaired);
    EXPECT_EQ(folder.Read(std::string(PondRecord::fileName) + ".repaired-1"), text);
    ASSERT_EQ(read.days.size(), 2u) << "a day that is no day, and a second entry of one, go";
    EXPECT_EQ(read.days[0], (PondRecord::Day{Day("2027-01-04"), false, 30, 0, 0}));
    EXPECT_EQ(read.days[1], (PondRecord::Day{Day("2027-01-05"), true, 0, 6, 0}));
    // The list keeps its places: -1 and "x" become 0 where they stand, and the 4 stays at index 3.
    EXPECT_EQ(read.furthest, (std::array<int, 5>{2, 0, 0, 4, 1}));
}

} // namespace
