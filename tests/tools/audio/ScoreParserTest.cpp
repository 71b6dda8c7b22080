/*
 * Feeds short scores as text to ScoreParser::Parse and checks the tracks, timed notes and errors
 * that come back. A shared waltz fragment covers the header, form, chords, ties and repeats, while
 * one-line scores built in loops cover pitches and durations. Times are in quarter-note beats from
 * the start of the whole form, not of the section, so expected starts include the sections played
 * before. Faulty texts must throw a ScoreError that carries the line number and names the problem.
 */
#include "ScoreParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brenvik::AudioTool;

namespace {

// The share of its written value that a plain note sounds: a quarter lasts 0.95 beats, though the
// next note still starts a full beat later.
constexpr double gate = 0.95;

// Two lines for the same track in one section follow each other in time, so the lead of A is a bar
// of notes and then a bar of rest, matching the two bars of bass. The notes without a duration and
// the tie "2+8" are there for the placement test below.
const char* const goodScore = R"(# a waltz fragment
tempo 90
time 3/4
tail 2
track lead program 74 volume 100 pan 30 reverb 50 chorus 5
track bass program 33

section A   # the tune
lead: mf c5:4 e5:8 g5 c6:4 |
lead: r:2. |
bass: c3:2. | g2:2 g2:4' |
section B
lead: p c5+e5+g5:2. | f c4:2+8 d4:8 |
form A B A
)";

TEST(ScoreParser, ReadsHeaderTracksAndForm) {
    const Score score = ScoreParser::Parse(goodScore);
    EXPECT_DOUBLE_EQ(score.tempo, 90.0);
    EXPECT_EQ(score.beatsPerBar, 3);
    EXPECT_EQ(score.beatUnit, 4);
    EXPECT_DOUBLE_EQ(score.tailSeconds, 2.0);
    ASSERT_EQ(score.tracks.size(), 2u);
    const ScoreTrack& lead = score.tracks[0];
    EXPECT_EQ(lead.name, "lead");
    EXPECT_EQ(lead.program, 74);
    EXPECT_EQ(lead.pan, 30);
    EXPECT_EQ(lead.reverb, 50);
    EXPECT_EQ(lead.chorus, 5);
    const ScoreTrack& bass = score.tracks[1];
    EXPECT_EQ(bass.program, 33);
    // The bass line gives a program and nothing else, so volume 100 and the centre pan 64 are the
    // defaults.
    EXPECT_EQ(bass.volume, 100);
    EXPECT_EQ(bass.pan, 64);

    // A B A, two bars of three beats each; B has no bass, which counts as silence.
    ASSERT_EQ(score.sections.size(), 3u);
    EXPECT_EQ(score.sections[2].name, "A");
    EXPECT_DOUBLE_EQ(score.lengthBeats, 18.0);
    // 18 beats at 90 a minute take 18 * 60 / 90 = 12 seconds. The two seconds of tail are not
    // counted in.
    EXPECT_DOUBLE_EQ(score.LengthSeconds(), 12.0);
}

TEST(ScoreParser, PlacesNotesChordsRestsAndRepeats) {
    const Score score = ScoreParser::Parse(goodScore);
    const auto& lead = score.tracks[0].notes;
    // A: 4 notes, B: a chord of 3 and 2 notes, A again: 4 notes.
    ASSERT_EQ(lead.size(), 13u);
    EXPECT_EQ(lead[0].key, 72);
    EXPECT_DOUBLE_EQ(lead[0].start, 0.0);
    EXPECT_DOUBLE_EQ(lead[0].length, 1.0 * gate);
    EXPECT_EQ(lead[1].key, 76);
    EXPECT_DOUBLE_EQ(lead[1].start, 1.0);
    EXPECT_DOUBLE_EQ(lead[1].length, 0.5 * gate);
    EXPECT_DOUBLE_EQ(lead[2].start, 1.5);  // the eighth carried over
    EXPECT_DOUBLE_EQ(lead[3].start, 2.0);
    EXPECT_EQ(lead[3].key, 84);

    // Section B starts after the six beats of A. The three notes of the chord share that start,
    // and "p" gives them velocity 55.
    for (int i = 4; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(lead[i].start, 6.0) << "chord note " << i;
        EXPECT_EQ(lead[i].velocity, 55);
    }
    EXPECT_EQ(lead[7].key, 60);
    EXPECT_DOUBLE_EQ(lead[7].start, 9.0);
    // The gate is applied once to the tied total of 2 + 0.5 beats, not to its parts.
    EXPECT_DOUBLE_EQ(lead[7].length, 2.5 * gate);  // tied half and eighth
    EXPECT_EQ(lead[7].velocity, 96);
    EXPECT_DOUBLE_EQ(lead[8].start, 11.5);

    EXPECT_DOUBLE_EQ(lead[9].start, 12.0);  // the form plays A again
    EXPECT_EQ(lead[9].velocity, 82) << "a repeated section keeps the dynamics it was written with";

    const auto& bass = score.tracks[1].notes;
    ASSERT_EQ(bass.size(), 6u);
    // The second bar starts at beat 3 and its half note lasts two beats, so the staccato quarter
    // falls on beat 5. Its length is exactly half, without the gate on top.
    EXPECT_DOUBLE_EQ(bass[2].start, 5.0);
    EXPECT_DOUBLE_EQ(bass[2].length, 0.5) << "staccato plays half the value";
    EXPECT_DOUBLE_EQ(bass[3].start, 12.0);
}

TEST(ScoreParser, HairpinRampsVelocityToTheNextDynamic) {
    const Score score = ScoreParser::Parse(
        "time 4/4\ntrack a program 1\nsection A\na: pp < c5:4 d5 e5 f5 | f g5:1 |\n");
    const auto& notes = score.tracks[0].notes;
    ASSERT_EQ(notes.size(), 5u);
    // The ramp runs from 42 (pp) to 96 (f) over four beats, 13.5 a beat: 42, 55.5, 69, 82.5, 96.
    // Halves round up, and the hairpin carries on across the bar line.
    const std::vector<int> expected = {42, 56, 69, 83, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].velocity, expected[i]) << "note " << i;
    }
}

TEST(ScoreParser, ReadsPitches) {
    struct Case {
        const char* note;
        int key;
    };
    // The key is 12 * (octave + 1) plus the semitone, so c4 is 60 and bb3 is 48 + 11 - 1 = 58. In
    // "bb3" the first b is the note and the second the flat. c-1 and g9 reach both ends of the
    // MIDI range, 0 and 127.
    const Case cases[] = {{"c4", 60}, {"C4", 60}, {"c#4", 61}, {"db4", 61}, {"bb3", 58},
                          {"b3", 59}, {"a0", 21}, {"g9", 127}, {"c-1", 0}, {"e5", 76}};
    for (const Case& c : cases) {
        // A 1/4 bar is filled by the one quarter note, so the section ends on a bar line as the
        // parser demands.
        const Score score = ScoreParser::Parse(std::string("time 1/4\ntrack a\nsection A\na: ") + c.note + ":4\n");
        ASSERT_EQ(score.tracks[0].notes.size(), 1u) << c.note;
        EXPECT_EQ(score.tracks[0].notes[0].key, c.key) << c.note;
    }
}

TEST(ScoreParser, ReadsDurations) {
    struct Case {
        const char* duration;
        double beats;
    };
    const Case cases[] = {{"1", 4.0}, {"2.", 3.0}, {"4", 1.0}, {"8.", 0.75}, {"4..", 1.75},
                          {"16", 0.25}, {"2+8", 2.5}, {"1+1", 8.0}};
    for (const Case& c : cases) {
        // A 1/16 bar is 0.25 beats, and the durations in the table are whole multiples of it:
        // "4.." is 1 + 0.5 + 0.25 = 1.75 beats, or seven bars. A longer bar would make some of
        // them fail for ending inside it.
        const Score score =
            ScoreParser::Parse(std::string("time 1/16\ntrack a\nsection A\na: c5:") + c.duration + "\n");
        EXPECT_DOUBLE_EQ(score.lengthBeats, c.beats) << c.duration;
        EXPECT_DOUBLE_EQ(score.tracks[0].notes.at(0).length, c.beats * gate) << c.duration;
    }
    // The triplet mark carries over with the duration, so three notes of a third of a beat fill
    // the bar and the third starts at 2/3.
    const Score triplets = ScoreParser::Parse("time 1/4\ntrack a\nsection A\na: c5:8t d5 e5 |\n");
    ASSERT_EQ(triplets.tracks[0].notes.size(), 3u);
    EXPECT_NEAR(triplets.tracks[0].notes[2].start, 2.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(triplets.lengthBeats, 1.0);
}

TEST(ScoreParser, RejectsFaultsNamingTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const char* head = "tempo 90\ntime 4/4\ntrack a\ntrack b\n";  // four lines
    const Case cases[] = {
        {"volume 3\n", 5, "unknown directive"},
        {"section A\na: c5:4 d5 e5 | f5 |\n", 6, "bar line falls"},
        {"section A\nc: c5:1\n", 6, "unknown track"},
        {"section A\na: h5:1\n", 6, "bad note"},
        {"section A\na: c5:3\n", 6, "bad duration"},
        {"section A\na: c5:4t\n", 5, "does not end on a bar line"},
        {"section A\na: c5:1\nb: c5:2\n", 5, "track 'b' lasts 0.5 bars"},
        {"section A\na: c5:1\n\nsection B\na: c5:1 < d5:1\n", 9, "hairpin is not closed"},
        {"section A\na: c5:1\nform A C\n", 7, "unknown section 'C'"},
        {"a: c5:1\n", 5, "inside a section"},
        {"track a\n", 5, "defined twice"},
        {"track c program 0\n", 5, "program must be 1 to 128"},
        {"track c pan 128\n", 5, "pan must be 0 to 127"},
        {"section A\na: c5:1\ntrack c\n", 7, "before the first section"},
        {"time 3/5\n", 5, "time signature"},
        {"tempo fast\n", 5, "tempo must be"},
        {"section A\nsection B\na: c5:1\n", 5, "holds no music"},
        {"section A\na: c5:1\nsection A\n", 7, "defined twice"},
        {"", 4, "no sections"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(head) + c.text;
        try {
            ScoreParser::Parse(text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScoreError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.text << " -> " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with its line number.
            EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

TEST(ScoreParser, CommentsStartOnlyAtAWord) {
    // "#" inside a word is a sharp, at the start of one it ends the line.
    const Score score = ScoreParser::Parse("time 1/4\ntrack a\nsection A\na: f#4:4 # g4:4 would be a second note\n");
    ASSERT_EQ(score.tracks[0].notes.size(), 1u);
    EXPECT_EQ(score.tracks[0].notes[0].key, 66);
}

}  // namespace
