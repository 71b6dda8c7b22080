#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file access, chiefly in the persistent data folder. Writes replace a file atomically,
// so a crash, a kill or a full disk in the middle of one leaves the previous file as it was.
class Files {
public:
    struct Outcome {
        bool ok = true;
        std::string error;
        int errorNumber = 0;  // the errno of the failed call, so callers can tell a full disk apart
    };

    struct ReadResult {
        bool ok = false;
        bool missing = false;  // no file at that path (as opposed to one that failed to read)
        std::string bytes;
        std::string error;
    };

    // The folder for saved data: the one set here (the command line's --data-dir) or else
    // the device's per-user preference folder. Never ends in a slash; empty when unknown.
    static std::string DataFolder();
    // Creates the folder if needed; an empty folder goes back to the device's.
    static void SetDataFolder(std::string folder);

    // Fails rather than read more than maxBytes, so a huge file cannot exhaust memory.
    static ReadResult Read(const std::string& path,
                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // Writes a temporary file in the same folder, flushes it to the disk and renames it over
    // path. On failure the temporary file is removed and the old file is untouched. A path that
    // is a symbolic link keeps it: the file it points at is the one replaced.
    static Outcome WriteAtomic(const std::string& path, std::string_view bytes);
    static bool Exists(const std::string& path);
    static Outcome Delete(const std::string& path);
    // Never replaces an existing file at to: that is what keeping a file aside needs.
    static Outcome Rename(const std::string& from, const std::string& to);
    // Removes the temporary files WriteAtomic leaves for path when it is killed mid-write
    // (path + ".tmp-*"), but only those last written before this run began: a newer one may
    // belong to another copy of the program writing at this moment. Returns how many went.
    static int RemoveStaleTemporaries(const std::string& path);
};

} // namespace Engine
