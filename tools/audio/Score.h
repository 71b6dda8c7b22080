#pragma once

// A parsed score: everything the renderer needs, in beats, so the parser stays free of the
// synthesiser and the sample rate.

#include <string>
#include <vector>

namespace Brenvik::AudioTool {

struct ScoreNote {
    double start = 0.0;     // beats from the start of the piece
    double length = 0.0;    // sounding length in beats (the gate already applied)
    int key = 60;           // MIDI key
    int velocity = 80;      // 1..127
};

struct ScoreTrack {
    std::string name;
    int program = 1;        // General MIDI program, 1-based as in the published tables
    int volume = 100;       // controller 7
    int pan = 64;           // controller 10
    int reverb = 40;        // controller 91
    int chorus = 0;         // controller 93
    bool drums = false;     // plays on the percussion channel
    std::vector<ScoreNote> notes;
};

struct ScoreSection {
    std::string name;
    double beats = 0.0;
};

struct Score {
    double tempo = 120.0;   // quarter notes per minute
    int beatsPerBar = 4;    // numerator of the time signature
    int beatUnit = 4;       // denominator of the time signature
    double tailSeconds = 6.0;
    std::vector<ScoreTrack> tracks;
    std::vector<ScoreSection> sections;  // in the order of the form
    double lengthBeats = 0.0;            // quarter-note beats of the whole form

    double SecondsPerBeat() const { return 60.0 / tempo; }
    double LengthSeconds() const { return lengthBeats * SecondsPerBeat(); }
};

}  // namespace Brenvik::AudioTool
