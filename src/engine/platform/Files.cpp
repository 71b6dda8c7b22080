#include "engine/platform/Files.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace Engine {

namespace {

// Built on the first call, so it can be used during static initialisation of other files whatever
// their order. Empty means that no folder has been chosen.
std::string& ChosenFolder() {
    static std::string folder;
    return folder;
}

// The size test keeps the root folder intact: "/" stays "/", while "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// Taken as the program starts, before anything of this run can have written a file.
const std::filesystem::file_time_type runStart = std::filesystem::file_time_type::clock::now();

// WriteAtomic builds names with this and RemoveStaleTemporaries finds them by it, so both must go
// on using the same text or leftovers stay for ever.
constexpr std::string_view temporaryInfix = ".tmp-";

std::string ErrnoText() { return std::strerror(errno); }

// An errorNumber of 0 means that no errno is known, as for a rename refused because the target
// exists.
Files::Outcome Failure(std::string error, int errorNumber = 0) { return {false, std::move(error), errorNumber}; }

// unique_ptr calls its deleter only for a non-null pointer, so fclose never receives null here.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// write may take only part of the bytes: if 4 of 10 go out, the loop comes round again with the
// other 6. A signal arriving before anything was written is simply retried. On failure errno is
// left as write set it, for the caller to read.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too. A failure here
// loses nothing (the new file is in place either way), so it is not reported.
void SyncFolder(const std::string& path) {
    // A bare file name has no parent path, and opening an empty name would fail, so the working
    // folder stands in for it.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// As many links in a row as the system itself follows; past that it is a loop.
constexpr int maxLinkHops = 40;

// A file reached through a symbolic link (a save kept on another disk, say) is written where
// the link points, so that the link stays; a loop or an unreadable link leaves the path as it is.
std::string WriteTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current(path);
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)) || error) {
            return current.string();
        }
        const fs::path target = fs::read_symlink(current, error);
        if (error) {
            return path;
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return path;
}

} // namespace

std::string Files::DataFolder() {
    if (!ChosenFolder().empty()) {
        return ChosenFolder();
    }
    // Asked afresh each time: callers form their paths once, and the back end may change.
    return WithoutTrailingSlash(Platform::Backend().PreferencePath());
}

void Files::SetDataFolder(std::string folder) {
    ChosenFolder() = WithoutTrailingSlash(std::move(folder));
    // With nothing chosen, DataFolder asks the back end again, and there is no folder to create.
    if (ChosenFolder().empty()) {
        return;
    }
    std::error_code error;
    // The choice is stored before this step and kept if it fails: the failure is only logged, and
    // DataFolder still returns the chosen folder.
    std::filesystem::create_directories(ChosenFolder(), error);
    if (error) {
        Log::Warning("cannot create the data folder " + ChosenFolder() + ": " + error.message());
    }
}

// ok stays false until the very end, so each early return reports a failure.
Files::ReadResult Files::Read(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    // Opened without blocking and looked at before reading: a FIFO or a device in place of a
    // file would otherwise hold the program until someone writes to it, or for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is examined first, before building the message can disturb it. Only ENOENT counts
        // as missing; a file that exists but may not be opened gives an error with missing false.
        result.missing = errno == ENOENT;
        result.error = "cannot open " + path + ": " + ErrnoText();
        return result;
    }
    struct stat info {};
    // The check is made on the open descriptor rather than on the path, so it concerns the very
    // file that will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.error = "cannot read " + path + ": not a regular file";
        return result;
    }
    // On success the stream owns the descriptor and fclose closes both. If fdopen fails, the
    // descriptor still belongs to this method and has to be closed by hand.
    const std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        result.error = "cannot open " + path + ": " + ErrnoText();
        return result;
    }
    char buffer[64 * 1024];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        // The bytes held never exceed maxBytes, so this subtraction cannot wrap, whereas adding
        // got to the size might pass the largest size_t. With a limit of 100000, a first full read
        // of 65536 leaves room for 34464, and a second read of 40000 is refused before it is
        // appended.
        if (got > maxBytes - result.bytes.size()) {
            result.bytes.clear();
            result.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            return result;
        }
        result.bytes.append(buffer, got);
        // A short count means either the end of the file or an error, which ferror tells apart
        // below. A file of exactly 65536 bytes needs a second read, which returns 0.
        if (got < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        // Half a file is never handed out: what was read before the error is dropped.
        result.bytes.clear();
        result.error = "cannot read " + path + ": " + ErrnoText();
        return result;
    }
    result.ok = true;
    return result;
}

Files::Outcome Files::WriteAtomic(const std::string& given, std::string_view bytes) {
    const std::string path = WriteTarget(given);
    std::string temporary = path + std::string(temporaryInfix) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int number = errno;
        return Failure("cannot create a temporary file for " + path + ": " + ErrnoText(), number);
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = written ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int number = written ? errno : writeErrno;
        ::unlink(temporary.c_str());
        return Failure("cannot write " + path + ": " + std::strerror(number), number);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int number = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot replace " + path + ": " + std::strerror(number), number);
    }
    SyncFolder(path);
    return {};
}

bool Files::Exists(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing, and Rename will not replace it.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

Files::Outcome Files::Delete(const std::string& path) {
    std::error_code error;
    // remove also returns false, without an error, when there was nothing to delete, so deleting
    // an absent file succeeds.
    if (!std::filesystem::remove(path, error) && error) {
        return Failure("cannot delete " + path + ": " + error.message());
    }
    return {};
}

Files::Outcome Files::Rename(const std::string& from, const std::string& to) {
    // rename itself would silently replace an existing file, hence the check before it.
    if (Exists(to)) {
        return Failure("cannot rename " + from + " to " + to + ": the target exists");
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int number = errno;
        return Failure("cannot rename " + from + " to " + to + ": " + ErrnoText(), number);
    }
    return {};
}

int Files::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(WriteTarget(path));
    const std::string prefix = target.filename().string() + std::string(temporaryInfix);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        return 0;
    }
    int removed = 0;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.last_write_time(entryError) >= runStart || entryError) {
            continue;
        }
        if (fs::remove(entry.path(), entryError)) {
            ++removed;
            Log::Info("removed " + entry.path().string() + ", left by an interrupted save");
        }
    }
    return removed;
}

} // namespace Engine
