// Scores are written by hand, so the parser meets every kind of typo. It must answer with a
// score or with a ScoreError naming a line of the text, never with another exception or a
// crash; and a score it accepts must be one the renderer can play: MIDI keys and velocities
// in range, every note inside the piece.
#include "FuzzCheck.h"

#include "ScoreParser.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using Brenvik::AudioTool::Score;

// Lines as the parser counts them, by getline.
int LineCount(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
    }
    return count;
}

void CheckPlayable(const Score& score) {
    Fuzz::Check(!score.tracks.empty() && score.tracks.size() <= 15, "a score has 1 to 15 tracks");
    Fuzz::Check(!score.sections.empty(), "a score has sections");
    Fuzz::Check(score.lengthBeats > 0.0, "a score has a length");
    for (const auto& track : score.tracks) {
        for (const auto& note : track.notes) {
            Fuzz::Check(note.key >= 0 && note.key <= 127, "a note's key is a MIDI key");
            Fuzz::Check(note.velocity >= 1 && note.velocity <= 127, "a note's velocity is a MIDI velocity");
            Fuzz::Check(note.start >= 0.0 && note.start < score.lengthBeats, "a note starts inside the piece");
            Fuzz::Check(note.length > 0.0, "a note sounds");
        }
    }
}

void ParseAndCheck(const std::string& text) {
    try {
        CheckPlayable(Brenvik::AudioTool::ScoreParser::Parse(text));
    } catch (const Brenvik::AudioTool::ScoreError& error) {
        const int lines = LineCount(text);
        // An empty text has no line to name; it is reported at line 0.
        Fuzz::Check(error.Line() >= (lines == 0 ? 0 : 1) && error.Line() <= lines, "an error names a line of the text");
        const std::string prefix = "line " + std::to_string(error.Line()) + ": ";
        Fuzz::Check(std::string(error.what()).rfind(prefix, 0) == 0, "an error's message starts with its line");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::Text(data, size));
    ParseAndCheck(text);
    // The same bytes as the notes of a one-track score in bars of a sixteenth note, so
    // that most note words make a score the parser accepts and the checks on notes see them,
    // without the fuzzer having to keep a header intact first.
    ParseAndCheck("time 1/16\ntrack t\nsection A\nt: " + text);
    return 0;
}
