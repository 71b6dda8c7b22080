#pragma once

#include <stdexcept>
#include <string>

namespace Brenvik::AudioTool {

// A fault in a score, with the line it was found on, so a composer can jump straight to it.
class ScoreError : public std::runtime_error {
public:
    ScoreError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), _line(line) {}

    int Line() const { return _line; }

private:
    int _line;
};

}  // namespace Brenvik::AudioTool
