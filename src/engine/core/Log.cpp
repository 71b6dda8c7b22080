/*
 * Sends each line to the optional sink and to standard error. The public calls all end in Write,
 * which reads the settings from one shared state; that state has no lock.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {

struct LogState {
    bool developmentMode = false;
    bool muted = false;
    std::string program;
    Log::Sink sink;
};

// Built on first use, so logging works even from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level) {
    switch (level) {
    case Log::Level::Warning:
        return "warning: ";
    case Log::Level::Error:
        return "error: ";
    case Log::Level::Info:
        break;
    }
    return "";
}

} // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Dev(std::string_view line) {
    if (State().developmentMode) {
        Write(Level::Info, line);
    }
}

void Log::SetDevelopmentMode(bool on) { State().developmentMode = on; }
bool Log::DevelopmentMode() { return State().developmentMode; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }
void Log::SetMuted(bool muted) { State().muted = muted; }
void Log::SetProgramName(std::string name) { State().program = std::move(name); }

void Log::Write(Level level, std::string_view line) {
    LogState& state = State();
    // The sink comes before the muted check, so a muted log still reaches it.
    if (state.sink) {
        state.sink(level, line);
    }
    if (!state.muted) {
        const std::string program = state.program.empty() ? "" : state.program + ": ";
        // A string_view need not end in a null, so its length is passed along.
        std::fprintf(stderr, "%s%s%.*s\n", program.c_str(), Prefix(level), static_cast<int>(line.size()), line.data());
    }
}

} // namespace Engine
