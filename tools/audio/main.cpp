// brenvik-audio: renders the game's music from our scores and its sounds from our recipes.

#include "LoopSeam.h"
#include "Loudness.h"
#include "MusicRenderer.h"
#include "OggWriter.h"
#include "PondSounds.h"
#include "ScoreParser.h"
#include "WavWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Brenvik::AudioTool;

namespace {

constexpr const char* usage =
    "usage: brenvik-audio music SCORE OUT.ogg --soundfont SF2 [--wav OUT.wav]   a seamless loop\n"
    "       brenvik-audio jingle SCORE OUT.ogg --soundfont SF2 [--wav OUT.wav]  a one-shot from a score\n"
    "       brenvik-audio synth NAME OUT.ogg [--wav OUT.wav]                   pond0..4, oneshot0..6\n"
    "       brenvik-audio check SCORE...                                       parse only\n"
    "       --envelope SECONDS prints the RMS and peak of each window of the render\n";

// The levels the game's mixer expects: music on top, the pond under it, one-shots by peak.
constexpr double musicRmsDb = -18.0;
constexpr double backgroundRmsDb = -30.0;
// A peak of -3 dB is about 0.71 of full scale.
constexpr double oneShotPeakDb = -3.0;
constexpr double loopCeilingDb = -1.0;
constexpr float vorbisQuality = 0.4f;

// The first positional word is the command, the rest its operands. Options are keyed with their
// dashes, as in "--wav".
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

// An option takes the next word as its value whatever that word looks like, so one at the very end
// fails the parse. A repeated option keeps its last value. False also covers a line with no
// command, which lets main read positional[0] without a check.
bool Parse(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                return false;
            }
            arguments.options[word] = argv[++i];
        } else {
            arguments.positional.push_back(word);
        }
    }
    return !arguments.positional.empty();
}

// The parser knows only the text, so its errors get the path put in front here. They leave as
// runtime_error and end up in main's handler.
Score ReadScore(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ScoreParser::Parse(text.str());
    } catch (const ScoreError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// RMS per window, for reading a render's shape while composing.
void PrintEnvelope(const StereoBuffer& buffer, double windowSeconds) {
    // At least one frame, or the loop below would never advance. A window of 0.5 s is 22050
    // frames.
    const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(windowSeconds * sampleRate));
    for (std::size_t at = 0; at < buffer.Frames(); at += window) {
        // The last window is cut to the frames that are left, so its RMS covers a shorter stretch.
        StereoBuffer part(std::min(window, buffer.Frames() - at));
        for (std::size_t i = 0; i < part.Frames(); ++i) {
            part.left[i] = buffer.left[at + i];
            part.right[i] = buffer.right[at + i];
        }
        std::printf("%7.2f s  RMS %6.1f  peak %6.1f\n", double(at) / sampleRate, Loudness::RmsDb(part),
                    Loudness::PeakDb(part));
    }
}

// Writes the finished render and returns the exit status. The Ogg file comes first and is removed
// if its writing fails; a WAV that fails afterwards leaves the Ogg in place but still returns 1.
int Save(const StereoBuffer& buffer, const std::string& out, const Arguments& arguments) {
    std::string error;
    if (!OggWriter::Write(buffer, out, vorbisQuality, error)) {
        std::cerr << "brenvik-audio: " << error << "\n";
        std::remove(out.c_str());
        return 1;
    }
    const auto wav = arguments.options.find("--wav");
    if (wav != arguments.options.end() && !WavWriter::Write(buffer, wav->second)) {
        std::cerr << "brenvik-audio: cannot write " << wav->second << "\n";
        return 1;
    }
    if (arguments.options.count("--envelope") != 0) {
        // A value that is not a number makes stod throw, which main reports with status 1, though
        // the files are written by then.
        PrintEnvelope(buffer, std::stod(arguments.options.at("--envelope")));
    }
    std::printf("%s: %zu frames, %.2f s, RMS %.1f dBFS, peak %.1f dBFS\n", out.c_str(), buffer.Frames(),
                double(buffer.Frames()) / sampleRate, Loudness::RmsDb(buffer), Loudness::PeakDb(buffer));
    return 0;
}

// The fades come first because they can lower the loudest sample; the peak is then set on the
// samples that will be saved.
void FinishOneShot(StereoBuffer& buffer, double fadeOutSeconds) {
    Loudness::FadeEdges(buffer, 0.003, fadeOutSeconds);
    Loudness::NormalisePeak(buffer, oneShotPeakDb);
}

// Renders a score either as a loop or as a one-shot. Both need the command, the score and the
// output as positional words, plus a sound font. The two paths differ only in how the end is
// treated and whether the level is set by RMS or by peak.
int Music(const Arguments& arguments, bool loop) {
    const auto soundFont = arguments.options.find("--soundfont");
    if (arguments.positional.size() != 3 || soundFont == arguments.options.end()) {
        std::cerr << usage;
        return 2;
    }
    const Score score = ReadScore(arguments.positional[1]);
    StereoBuffer buffer = MusicRenderer(soundFont->second).Render(score);
    if (loop) {
        // The loop length comes from the score, not from the buffer, which also holds the tail.
        // Folding adds that tail to the start and so changes the level, which is why normalising
        // follows it.
        LoopSeam::FoldTail(buffer, MusicRenderer::LoopFrames(score));
        Loudness::NormaliseRms(buffer, musicRmsDb, loopCeilingDb);
    } else {
        // The reverb would ring on for seconds; a one-shot ends once it is well under its peak.
        Loudness::TrimTail(buffer, -42.0, 0.0);
        // Trimming has to come before this, so that the fade falls on the new end and not on
        // frames about to be cut.
        FinishOneShot(buffer, 0.08);
    }
    return Save(buffer, arguments.positional[2], arguments);
}

// Renders a named recipe without a score or sound font. Backgrounds become loops levelled by RMS,
// the others one-shots levelled by peak.
int Synth(const Arguments& arguments) {
    if (arguments.positional.size() != 3) {
        std::cerr << usage;
        return 2;
    }
    const std::string& name = arguments.positional[1];
    auto rendered = PondSounds::Render(name);
    // An unknown name counts as a usage mistake, hence 2 and not 1.
    if (!rendered) {
        std::cerr << "brenvik-audio: no recipe named '" << name << "'\n";
        return 2;
    }
    StereoBuffer& buffer = *rendered;
    if (PondSounds::IsBackground(name)) {
        // Both lengths are turned from seconds to frames, rounding down, since LoopSeam works in
        // frames.
        const auto loop = static_cast<std::size_t>(PondSounds::backgroundSeconds * sampleRate);
        const auto fade = static_cast<std::size_t>(PondSounds::backgroundFadeSeconds * sampleRate);
        LoopSeam::CrossfadeTail(buffer, loop, fade);
        // The ceiling here is -6 dB, lower than the loopCeilingDb used for music.
        Loudness::NormaliseRms(buffer, backgroundRmsDb, -6.0);
    } else {
        FinishOneShot(buffer, 0.012);
    }
    return Save(buffer, arguments.positional[2], arguments);
}

// A score that does not parse throws out of the loop, so the ones after it are not read.
int Check(const Arguments& arguments) {
    for (std::size_t i = 1; i < arguments.positional.size(); ++i) {
        const Score score = ReadScore(arguments.positional[i]);
        std::printf("%s: %.1f s, %zu tracks, %zu sections\n", arguments.positional[i].c_str(), score.LengthSeconds(),
                    score.tracks.size(), score.sections.size());
    }
    return 0;
}

}  // namespace

// The exit status is 0 on success, 1 when the work itself fails and 2 for a wrong command line.
// Exceptions thrown by a command end here as one line on stderr.
int main(int argc, char** argv) {
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::cerr << usage;
        return 2;
    }
    try {
        const std::string& command = arguments.positional[0];
        if (command == "music") {
            return Music(arguments, true);
        }
        if (command == "jingle") {
            return Music(arguments, false);
        }
        if (command == "synth") {
            return Synth(arguments);
        }
        if (command == "check") {
            return Check(arguments);
        }
        std::cerr << usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "brenvik-audio: " << error.what() << "\n";
        return 1;
    }
}
