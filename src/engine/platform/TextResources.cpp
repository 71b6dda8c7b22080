/*
 * Finds and loads small text files by relative name under a shared, ordered list of root folders.
 * SizeOf and Load both go through Find, which checks the name before the disk is touched, so a
 * name cannot climb out of a root with "..". The roots have to be set first; until then every
 * lookup comes back empty.
 */
#include "engine/platform/TextResources.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <filesystem>
#include <system_error>

namespace Engine {

namespace {

// Text resources are small; anything bigger is not one of ours.
constexpr std::size_t maxResourceBytes = 16 * 1024 * 1024;

std::vector<std::string>& RootList() {
    static std::vector<std::string> roots;
    return roots;
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

// Replaces the whole list. Order is priority: Find returns the match from the earliest root.
void TextResources::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }

const std::vector<std::string>& TextResources::Roots() { return RootList(); }

bool TextResources::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // The comparison includes the end so that a trailing slash is caught: for "a/" the second
    // round starts at 2, finds an empty part and refuses the name.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        // The explicit length of 2 is needed because the set holds a zero character, at which a
        // plain C string would end. Such a character would also cut the path short in system
        // calls.
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> TextResources::Find(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Warning("refusing the text resource name '" + std::string(name) + "'");
        return std::nullopt;
    }
    for (const std::string& root : RootList()) {
        // Both spellings are tried in one root before the next, so "intro.txt" in the first root
        // wins over "intro" in the second.
        for (const char* suffix : {"", ".txt"}) {
            const std::string path = root + "/" + std::string(name) + suffix;
            if (IsRegularFile(path)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::uintmax_t> TextResources::SizeOf(std::string_view name) {
    const std::optional<std::string> path = Find(name);
    if (!path) {
        return std::nullopt;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*path, error);
    // The file may vanish between Find and this call, which then counts as not found.
    return error ? std::nullopt : std::optional<std::uintmax_t>(size);
}

std::optional<std::string> TextResources::Load(std::string_view name) {
    const std::optional<std::string> path = Find(name);
    if (!path) {
        return std::nullopt;
    }
    Files::ReadResult read = Files::Read(*path, maxResourceBytes);
    // A name that is not found returns quietly, but a file that was found and cannot be read, or
    // is over the limit, is logged.
    if (!read.ok) {
        Log::Warning(read.error);
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return, so without std::move the text would
    // be copied.
    return std::move(read.bytes);
}

} // namespace Engine
