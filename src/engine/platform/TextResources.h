#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Read-only text packed with the game, loaded by name ("Translations/keys") from a list of
// data folders searched in order. A name is relative and stays inside its folder.
class TextResources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    // The text of the first root holding the name, as given or with ".txt" added; nothing
    // when no root holds it or the name is not a plain relative one.
    static std::optional<std::string> Load(std::string_view name);
    // The size in bytes of the text Load would read, so a caller can refuse it unread.
    static std::optional<std::uintmax_t> SizeOf(std::string_view name);
    // Relative, not empty, no "." or ".." part, no backslash or NUL, no empty part.
    static bool IsValidName(std::string_view name);

private:
    // The path of the first file that holds the name.
    static std::optional<std::string> Find(std::string_view name);
};

} // namespace Engine
