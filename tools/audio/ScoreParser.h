#pragma once

// Reads the game's own score format. A score is a header, named tracks, named sections and a
// form that strings the sections together:
//
//   tempo 88                  quarter notes per minute
//   time 3/4
//   tail 6                    seconds rendered past the end and folded back into the start
//   track harp program 47 volume 100 pan 40 reverb 70 chorus 10
//   section A
//   harp: mf c5:4 e5 g5 | a5:2. |      one line or several per track and section
//   form A B A
//
// Notes are a letter, an optional # or b and an octave (c4 is middle C); chords join notes with
// "+" (c4+e4+g4). A duration follows a colon: 1 2 4 8 16 32, dots, "t" for a triplet, terms
// joined by "+" as a tie (c5:2+8); it carries over to the next note. "r" is a rest. A "'" after a
// note plays it short, a "_" plays it fully legato. Dynamics (ppp .. ff) carry over; "<" or ">"
// starts a hairpin that ends at the next dynamic. "|" checks that a bar ends there. "#" at the
// start of a word begins a comment.

#include "Score.h"
#include "ScoreError.h"

#include <string>

namespace Brenvik::AudioTool {

class ScoreParser {
public:
    // Throws ScoreError naming the line of the first fault.
    static Score Parse(const std::string& text);
};

}  // namespace Brenvik::AudioTool
