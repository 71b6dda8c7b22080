/*
 * Turns the text of a score into a flat list of timed notes per track, with all times in
 * quarter-note beats. Lines are read in order: header settings and tracks first, then sections,
 * whose track lines fill in notes at positions counted from the section's start. A section is
 * checked when the next one opens or the text ends. Finally the form is walked, and each named
 * section's notes are copied to the running offset. Any fault throws a ScoreError with a line
 * number, so no partial score is returned.
 */
#include "ScoreParser.h"

#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace Brenvik::AudioTool {

namespace {

constexpr int maxTracks = 15;  // sixteen channels less the percussion channel
// Positions are sums of fractions such as triplet thirds, which don't add up exactly, so beats and
// bars are compared with this tolerance.
constexpr double epsilon = 1e-6;

// What a track carries from note to note and from section to section: the dynamic (mf to begin
// with) and the last duration (a quarter). It follows the order in which sections are written, not
// the order of the form.
struct TrackState {
    int velocity = 82;
    double duration = 1.0;
};

// An open crescendo or diminuendo. It remembers where it began, because its notes can only get
// their final velocities once the closing dynamic is known.
struct Hairpin {
    std::size_t firstNote = 0;
    double startBeat = 0.0;
    int startVelocity = 0;
    int line = 0;
};

// One track's part in one section. The position is where the next note goes, in beats from the
// section's start, and it runs on when the part is spread over several lines.
struct SectionTrack {
    double position = 0.0;
    std::vector<ScoreNote> notes;
    std::optional<Hairpin> hairpin;
};

struct Section {
    std::string name;
    int line = 0;
    std::vector<SectionTrack> tracks;
};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        // Only a # that begins a word starts a comment, so the sharp in c#4 is kept.
        if (word[0] == '#') {
            break;
        }
        words.push_back(word);
    }
    return words;
}

// The whole text must be a number: stoi alone would accept 12x as 12. Its exceptions for
// non-numbers and overflow become an empty result, so the caller can throw with its own line
// number.
std::optional<int> ToInt(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t used = 0;
    try {
        const int value = std::stoi(text, &used);
        if (used != text.size()) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<double> ToNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t used = 0;
    try {
        const double value = std::stod(text, &used);
        // stod also reads words such as inf and nan. These are refused here, because nan would
        // slip through range checks, where every comparison with it is false.
        if (used != text.size() || !std::isfinite(value)) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An empty result means the word is not a dynamic. The whole word must match, so f is a dynamic
// while f4 goes on to be read as a note.
std::optional<int> Velocity(const std::string& word) {
    static const std::map<std::string, int> levels = {
        {"ppp", 30}, {"pp", 42}, {"p", 55}, {"mp", 68}, {"mf", 82}, {"f", 96}, {"ff", 110}};
    const auto found = levels.find(word);
    if (found == levels.end()) {
        return std::nullopt;
    }
    return found->second;
}

// One term of a duration, in quarter-note beats: "8", "4.", "8t".
std::optional<double> DurationTerm(const std::string& term) {
    std::size_t digits = 0;
    while (digits < term.size() && std::isdigit(static_cast<unsigned char>(term[digits]))) {
        ++digits;
    }
    const auto denominator = ToInt(term.substr(0, digits));
    if (!denominator) {
        return std::nullopt;
    }
    const int d = *denominator;
    if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16 && d != 32) {
        return std::nullopt;
    }
    // The number is the fraction of a whole note, and a whole note is four beats: 8 gives 0.5.
    double beats = 4.0 / d;
    const std::string rest = term.substr(digits);
    // A triplet takes two thirds of the plain length, so 8t is a third of a beat. Only a bare t
    // matches; 8t. falls through to the dot loop and is refused.
    if (rest == "t") {
        return beats * 2.0 / 3.0;
    }
    // Each dot adds half of what the one before it added: 4. is 1.5 beats and 4.. is 1.75.
    double dot = beats / 2.0;
    for (const char c : rest) {
        if (c != '.') {
            return std::nullopt;
        }
        beats += dot;
        dot /= 2.0;
    }
    return beats;
}

// Adds up terms tied with a plus, so 4+8 is 1.5 beats.
std::optional<double> Duration(const std::string& text) {
    double beats = 0.0;
    std::size_t start = 0;
    // The test allows start to equal the size, so that a trailing plus, as in 4+, still yields an
    // empty last term and is refused. Empty text fails the same way.
    while (start <= text.size()) {
        const std::size_t plus = text.find('+', start);
        const std::size_t end = plus == std::string::npos ? text.size() : plus;
        const auto term = DurationTerm(text.substr(start, end - start));
        if (!term) {
            return std::nullopt;
        }
        beats += *term;
        if (plus == std::string::npos) {
            break;
        }
        start = plus + 1;
    }
    return beats;
}

// Reads a letter, at most one sharp or flat, and an octave into a MIDI key, with c4 as 60. The
// letter may be in either case.
std::optional<int> Pitch(const std::string& text) {
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.size() < 2) {
        return std::nullopt;
    }
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') {
        return std::nullopt;
    }
    int key = classes[letter - 'a'];
    std::size_t at = 1;
    if (text[at] == '#') {
        ++key;
        ++at;
    } else if (text[at] == 'b' && at + 1 < text.size()) {
        --key;
        ++at;
    }
    const auto octave = ToInt(text.substr(at));
    if (!octave || *octave < -1 || *octave > 9) {
        return std::nullopt;
    }
    key += (*octave + 1) * 12;
    // The octave check alone is not enough: g9 is 127 and still fits, but a9 would be 129 and cb-1
    // would be -1.
    if (key < 0 || key > 127) {
        return std::nullopt;
    }
    return key;
}

// Holds the state of one parse and is meant for a single Run, since the score, sections and form
// pile up in its fields.
class Parser {
public:
    Score Run(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            Line(number, line);
        }
        // No later section line comes to close the last section, so it is checked here before the
        // form is laid out.
        CloseSection();
        return Finish(number);
    }

private:
    Score _score;
    // Runs parallel to the score's tracks, as do the parts in each section: one index, looked up
    // in _trackIndex, serves all three.
    std::vector<TrackState> _states;
    std::map<std::string, std::size_t> _trackIndex;
    std::vector<Section> _sections;
    // Section names in playing order, each with the line to report if the name turns out to be
    // unknown.
    std::vector<std::pair<std::string, int>> _form;
    bool _tracksClosed = false;

    // The bar's length in quarter-note beats, whatever the beat unit: 6/8 gives 6 * 4 / 8 = 3, the
    // same as 3/4.
    double BarBeats() const { return _score.beatsPerBar * 4.0 / _score.beatUnit; }

    void Line(int number, const std::string& line) {
        const auto words = Words(line);
        if (words.empty()) {
            return;
        }
        // A first word ending in a colon marks a line of notes. The line is split at its first
        // colon, so the later ones in durations such as c4:8 stay in the body.
        if (words[0].back() == ':') {
            const auto colon = line.find(':');
            TrackLine(number, line.substr(0, colon), line.substr(colon + 1));
            return;
        }
        const std::string& directive = words[0];
        if (directive == "tempo") {
            Tempo(number, words);
        } else if (directive == "time") {
            Time(number, words);
        } else if (directive == "tail") {
            Tail(number, words);
        } else if (directive == "track") {
            Track(number, words);
        } else if (directive == "section") {
            NewSection(number, words);
        } else if (directive == "form") {
            Form(number, words);
        } else {
            throw ScoreError(number, "unknown directive '" + directive + "'");
        }
    }

    void Header(int number, const std::vector<std::string>& words, const char* name) {
        // Settings are locked once a section opens, because bar checks already made depend on the
        // time signature.
        if (_tracksClosed) {
            throw ScoreError(number, std::string(name) + " must come before the first section");
        }
        if (words.size() != 2) {
            throw ScoreError(number, std::string(name) + " takes one value");
        }
    }

    void Tempo(int number, const std::vector<std::string>& words) {
        Header(number, words, "tempo");
        const auto tempo = ToNumber(words[1]);
        if (!tempo || *tempo < 20.0 || *tempo > 300.0) {
            throw ScoreError(number, "tempo must be 20 to 300 quarter notes a minute");
        }
        _score.tempo = *tempo;
    }

    void Time(int number, const std::vector<std::string>& words) {
        Header(number, words, "time");
        const auto slash = words[1].find('/');
        // Without a slash both halves are left empty, so a missing slash, a missing number and a
        // bad number all end in the same error.
        const auto upper = slash == std::string::npos ? std::nullopt : ToInt(words[1].substr(0, slash));
        const auto lower = slash == std::string::npos ? std::nullopt : ToInt(words[1].substr(slash + 1));
        if (!upper || !lower || *upper < 1 || *upper > 16 ||
            (*lower != 2 && *lower != 4 && *lower != 8 && *lower != 16)) {
            throw ScoreError(number, "time signature must look like 3/4");
        }
        _score.beatsPerBar = *upper;
        _score.beatUnit = *lower;
    }

    void Tail(int number, const std::vector<std::string>& words) {
        Header(number, words, "tail");
        const auto tail = ToNumber(words[1]);
        if (!tail || *tail < 0.0 || *tail > 30.0) {
            throw ScoreError(number, "tail must be 0 to 30 seconds");
        }
        _score.tailSeconds = *tail;
    }

    static int Setting(int number, const std::string& key, const std::string& value, int low, int high) {
        const auto parsed = ToInt(value);
        if (!parsed || *parsed < low || *parsed > high) {
            throw ScoreError(number, key + " must be " + std::to_string(low) + " to " + std::to_string(high));
        }
        return *parsed;
    }

    void Track(int number, const std::vector<std::string>& words) {
        if (_tracksClosed) {
            throw ScoreError(number, "tracks must come before the first section");
        }
        // The directive, the name and the key value pairs together always make an even number of
        // words, so an odd count means a key without its value.
        if (words.size() < 2 || words.size() % 2 != 0) {
            throw ScoreError(number, "track takes a name and key value pairs");
        }
        const std::string& name = words[1];
        if (_trackIndex.count(name) != 0) {
            throw ScoreError(number, "track '" + name + "' is defined twice");
        }
        if (_score.tracks.size() == maxTracks) {
            throw ScoreError(number, "a score holds at most 15 tracks");
        }
        ScoreTrack track;
        track.name = name;
        for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
            const std::string& key = words[i];
            const std::string& value = words[i + 1];
            if (key == "program") {
                track.program = Setting(number, key, value, 1, 128);
            } else if (key == "volume") {
                track.volume = Setting(number, key, value, 0, 127);
            } else if (key == "pan") {
                track.pan = Setting(number, key, value, 0, 127);
            } else if (key == "reverb") {
                track.reverb = Setting(number, key, value, 0, 127);
            } else if (key == "chorus") {
                track.chorus = Setting(number, key, value, 0, 127);
            } else {
                throw ScoreError(number, "unknown track setting '" + key + "'");
            }
        }
        // The index is taken before the push, so it is the slot the new track is about to fill.
        // The state is added along with it to keep the lists the same length.
        _trackIndex[name] = _score.tracks.size();
        _score.tracks.push_back(track);
        _states.emplace_back();
    }

    void NewSection(int number, const std::vector<std::string>& words) {
        if (words.size() != 2) {
            throw ScoreError(number, "section takes one name");
        }
        if (_score.tracks.empty()) {
            throw ScoreError(number, "define the tracks before the first section");
        }
        for (const Section& section : _sections) {
            if (section.name == words[1]) {
                throw ScoreError(number, "section '" + words[1] + "' is defined twice");
            }
        }
        // The previous section must be checked before the new one is added, as CloseSection looks
        // at the last in the list.
        CloseSection();
        _tracksClosed = true;
        Section section;
        section.name = words[1];
        section.line = number;
        // Every section gets a part for every track, even silent ones, so a track's index is valid
        // in any section. Tracks can't be added after this point.
        section.tracks.resize(_score.tracks.size());
        _sections.push_back(section);
    }

    // Names are only stored here and looked up in Finish, so the form may stand before the
    // sections it lists.
    void Form(int number, const std::vector<std::string>& words) {
        if (words.size() < 2) {
            throw ScoreError(number, "form lists at least one section");
        }
        if (!_form.empty()) {
            throw ScoreError(number, "form is given twice");
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            _form.emplace_back(words[i], number);
        }
    }

    static std::string Trim(const std::string& text) {
        const auto first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            return "";
        }
        const auto last = text.find_last_not_of(" \t\r");
        return text.substr(first, last - first + 1);
    }

    void TrackLine(int number, const std::string& rawName, const std::string& body) {
        // The name is cut from the raw line and may carry indentation, which would make the lookup
        // fail.
        const std::string name = Trim(rawName);
        if (_sections.empty()) {
            throw ScoreError(number, "notes must be inside a section");
        }
        const auto found = _trackIndex.find(name);
        if (found == _trackIndex.end()) {
            throw ScoreError(number, "unknown track '" + name + "'");
        }
        SectionTrack& part = _sections.back().tracks[found->second];
        TrackState& state = _states[found->second];
        for (const std::string& word : Words(body)) {
            Token(number, word, part, state);
        }
    }

    void Token(int number, const std::string& word, SectionTrack& part, TrackState& state) {
        if (word == "|") {
            CheckBar(number, part);
            return;
        }
        if (word == "<" || word == ">") {
            if (part.hairpin) {
                throw ScoreError(number, "a hairpin is already open");
            }
            // Both signs open the same kind of hairpin. Whether it grows or fades follows from the
            // current velocity and the dynamic that closes it.
            part.hairpin = Hairpin{part.notes.size(), part.position, state.velocity, number};
            return;
        }
        if (const auto velocity = Velocity(word)) {
            // The hairpin is closed before the new dynamic is stored. Notes inside it are
            // reshaped, and the next note starts at the target level.
            EndHairpin(number, part, *velocity);
            state.velocity = *velocity;
            return;
        }
        Event(number, word, part, state);
    }

    void CheckBar(int number, const SectionTrack& part) const {
        // The bar line may fall after any whole number of bars. In 3/4 a position of 5 is 1.67
        // bars, reported as 2 beats into a bar of 3.
        const double bars = part.position / BarBeats();
        if (std::fabs(bars - std::round(bars)) > epsilon) {
            std::ostringstream message;
            message << "bar line falls " << (bars - std::floor(bars)) * BarBeats()
                    << " beats into a bar of " << BarBeats();
            throw ScoreError(number, message.str());
        }
    }

    // Replaces the velocities of the notes since the hairpin opened with a straight line towards
    // the target. From p (55) to f (96) over four beats, a note on the third beat gets 55 + 41 *
    // 0.5 = 75.5, rounded to 76. With no hairpin open it does nothing.
    void EndHairpin(int number, SectionTrack& part, int target) const {
        if (!part.hairpin) {
            return;
        }
        const Hairpin pin = *part.hairpin;
        part.hairpin.reset();
        const double span = part.position - pin.startBeat;
        // A hairpin that covers no time would lead to a division by zero below.
        if (span <= epsilon) {
            throw ScoreError(number, "hairpin ends where it starts");
        }
        for (std::size_t i = pin.firstNote; i < part.notes.size(); ++i) {
            const double t = (part.notes[i].start - pin.startBeat) / span;
            part.notes[i].velocity =
                static_cast<int>(std::lround(pin.startVelocity + (target - pin.startVelocity) * t));
        }
    }

    void Event(int number, const std::string& word, SectionTrack& part, TrackState& state) {
        std::string body = word;
        // The gate is the share of the written length that sounds: 0.95 normally, half for
        // staccato, and slightly over for legato so that notes overlap. It never affects where the
        // next note starts.
        double gate = 0.95;
        if (body.back() == '\'') {
            gate = 0.5;
            body.pop_back();
        } else if (body.back() == '_') {
            gate = 1.03;
            body.pop_back();
        }
        const auto colon = body.find(':');
        const std::string pitches = body.substr(0, colon);
        if (colon != std::string::npos) {
            const auto duration = Duration(body.substr(colon + 1));
            if (!duration) {
                throw ScoreError(number, "bad duration in '" + word + "'");
            }
            // A written duration stays in force until the next one, so in c4:8 d4 both notes are
            // eighths. A rest can set it too.
            state.duration = *duration;
        }
        if (pitches == "r") {
            part.position += state.duration;
            return;
        }
        std::size_t start = 0;
        while (true) {
            const std::size_t plus = pitches.find('+', start);
            const std::string one = pitches.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            const auto key = Pitch(one);
            if (!key) {
                throw ScoreError(number, "bad note '" + one + "' in '" + word + "'");
            }
            // All notes of a chord such as c4+e4+g4 share the same start, since the position moves
            // on only after the loop.
            part.notes.push_back(ScoreNote{part.position, state.duration * gate, *key, state.velocity});
            if (plus == std::string::npos) {
                break;
            }
            start = plus + 1;
        }
        part.position += state.duration;
    }

    void CloseSection() {
        if (_sections.empty()) {
            return;
        }
        Section& section = _sections.back();
        double length = 0.0;
        for (const SectionTrack& part : section.tracks) {
            if (part.hairpin) {
                // Hairpins can't run across sections, because the form may put a different section
                // next. The error points at the line where the hairpin was opened.
                throw ScoreError(part.hairpin->line, "hairpin is not closed by a dynamic in section '" + section.name + "'");
            }
            length = std::max(length, part.position);
        }
        if (length <= epsilon) {
            throw ScoreError(section.line, "section '" + section.name + "' holds no music");
        }
        const double bars = length / BarBeats();
        if (std::fabs(bars - std::round(bars)) > epsilon) {
            throw ScoreError(section.line, "section '" + section.name + "' does not end on a bar line");
        }
        for (std::size_t t = 0; t < section.tracks.size(); ++t) {
            const double position = section.tracks[t].position;
            // A track with nothing written may stay silent for the whole section, but one that
            // plays must fill it to the end. In a 12 beat section, 0 and 12 beats pass and 9 is an
            // error.
            if (position > epsilon && std::fabs(position - length) > epsilon) {
                std::ostringstream message;
                message << "track '" << _score.tracks[t].name << "' lasts " << position / BarBeats()
                        << " bars in section '" << section.name << "', which lasts " << bars;
                throw ScoreError(section.line, message.str());
            }
        }
    }

    const Section& FindSection(const std::string& name, int line) const {
        for (const Section& section : _sections) {
            if (section.name == name) {
                return section;
            }
        }
        throw ScoreError(line, "form names unknown section '" + name + "'");
    }

    Score Finish(int lastLine) {
        if (_sections.empty()) {
            throw ScoreError(lastLine, "score has no sections");
        }
        // Without a form line, the sections play once each in the order written.
        if (_form.empty()) {
            for (const Section& section : _sections) {
                _form.emplace_back(section.name, lastLine);
            }
        }
        double offset = 0.0;
        for (const auto& [name, line] : _form) {
            const Section& section = FindSection(name, line);
            double length = 0.0;
            for (std::size_t t = 0; t < section.tracks.size(); ++t) {
                length = std::max(length, section.tracks[t].position);
                // The note is copied on purpose: the section's own notes must keep their local
                // times, as the form may name it again. If a section of 12 beats is played twice
                // in a row, its note at beat 2 lands at 2 and 14.
                for (ScoreNote note : section.tracks[t].notes) {
                    note.start += offset;
                    _score.tracks[t].notes.push_back(note);
                }
            }
            _score.sections.push_back(ScoreSection{name, length});
            // The offset moves on by the longest part, so a silent track still starts the next
            // section in time with the others.
            offset += length;
        }
        _score.lengthBeats = offset;
        return _score;
    }
};

}  // namespace

Score ScoreParser::Parse(const std::string& text) {
    // A fresh parser for each call keeps one score's tracks and sections out of the next.
    return Parser().Run(text);
}

}  // namespace Brenvik::AudioTool
