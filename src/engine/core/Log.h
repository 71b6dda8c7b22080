#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The diagnostic log. Lines go to standard error; a test can add a sink to see them.
// Development lines are written only in development mode (the game run with --dev).
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    // Written only while development mode is on.
    static void Dev(std::string_view line);

    static void SetDevelopmentMode(bool on);
    static bool DevelopmentMode();

    // Replaces the extra sink (empty to remove it). Standard error is kept unless muted.
    static void SetSink(Sink sink);
    static void SetMuted(bool muted);
    // Lines on standard error start with "name: " so they can be told from other programs'.
    static void SetProgramName(std::string name);

private:
    static void Write(Level level, std::string_view line);
};

} // namespace Engine
