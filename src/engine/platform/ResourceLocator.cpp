/*
 * Builds a list of possible data folders from the request, takes the first that exists and checks
 * it for the required entries. An override reduces the list to one place and changes the wording
 * of the errors. Nothing is cached, so each Find looks at the disk afresh, and failures come back
 * as messages that say how to set the folder.
 */
#include "engine/platform/ResourceLocator.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Works on the text alone, so the path need not exist and links are not resolved:
// "/opt/game/bin/../share/" becomes "/opt/game/share". A lone "/" is kept.
std::string Normal(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// The error_code form makes a missing or unreadable path come out as false instead of throwing.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// A long list of missing files says no more than its first few.
constexpr std::size_t namedAtMost = 3;

// Five parts with atMost 3 give "a, b, c and 2 more". The default lists everything, and the size
// test keeps the subtraction from wrapping.
std::string Joined(const std::vector<std::string>& parts, std::size_t atMost = SIZE_MAX) {
    std::string text;
    for (std::size_t i = 0; i < parts.size() && i < atMost; ++i) {
        text += (i == 0 ? "" : ", ") + parts[i];
    }
    if (parts.size() > atMost) {
        text += " and " + std::to_string(parts.size() - atMost) + " more";
    }
    return text;
}

// The folder is filled in on failure too, so the caller can tell which one was incomplete.
ResourceLocator::Result Checked(const std::string& folder, const std::vector<std::string>& required,
                                const std::string& hint) {
    const std::vector<std::string> missing = ResourceLocator::Missing(folder, required);
    if (!missing.empty()) {
        return {false, folder, "the data folder " + folder + " is incomplete: it lacks " + Joined(missing, namedAtMost) + hint};
    }
    return {true, folder, {}};
}

} // namespace

std::vector<std::string> ResourceLocator::Candidates(const Request& request) {
    if (!request.overrideFolder.empty()) {
        // A relative override is resolved against the working folder, so messages show the full
        // place that was looked in.
        return {Normal(fs::absolute(request.overrideFolder))};
    }
    std::vector<std::string> places;
    // Without this, the relative folders would be looked up from the working folder. The empty
    // list is also how Find knows to say that the program's place is unknown.
    if (request.executableFolder.empty()) {
        return places;
    }
    for (const std::string& relative : request.relativeFolders) {
        places.push_back(Normal(fs::path(request.executableFolder) / relative));
    }
    return places;
}

std::vector<std::string> ResourceLocator::Missing(const std::string& folder, const std::vector<std::string>& required) {
    std::vector<std::string> missing;
    for (const std::string& entry : required) {
        std::error_code error;
        // An entry may be a file or a folder; one that cannot be examined counts as missing.
        if (!fs::exists(fs::path(folder) / entry, error)) {
            missing.push_back(entry);
        }
    }
    return missing;
}

ResourceLocator::Result ResourceLocator::Find(const Request& request) {
    const std::vector<std::string> places = Candidates(request);
    if (!request.overrideFolder.empty()) {
        // With an override Candidates returns exactly one place, so front is valid here.
        const std::string& folder = places.front();
        const std::string named = "; " + request.overrideName + " names it";
        if (!IsFolder(folder)) {
            return {false, folder, "the data folder " + folder + " does not exist" + named};
        }
        return Checked(folder, request.required, named);
    }
    const std::string hint = "; set " + request.overrideName + " to the folder that holds the game's data";
    for (const std::string& folder : places) {
        if (IsFolder(folder)) {
            return Checked(folder, request.required, hint);
        }
    }
    // Tells having nowhere to look apart from having looked and found nothing, which need
    // different messages.
    if (places.empty()) {
        return {false, {}, "cannot tell where the program is, so cannot find its data folder" + hint};
    }
    return {false, {}, "no data folder: looked in " + Joined(places) + hint};
}

} // namespace Engine
