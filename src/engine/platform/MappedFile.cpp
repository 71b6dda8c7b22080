/*
 * Gives read-only access to a regular file's bytes, through a private mapping or, if mmap fails,
 * through a heap copy. Open picks the route, and a non-null mapped pointer is what later tells the
 * two apart, both for reading and for release. Moving hands the mapping over, so one object at a
 * time unmaps it.
 */
#include "engine/platform/MappedFile.h"

#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Closes the descriptor whichever way the opening ends.
class Descriptor {
public:
    explicit Descriptor(const std::string& path) : value(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor() {
        if (value >= 0) {
            close(value);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int value;
};

bool ReadAll(int descriptor, std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(descriptor, bytes.data() + done, bytes.size() - done);
        // Zero means the file ended before the size fstat reported, so the copy would be
        // incomplete.
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

std::optional<MappedFile> MappedFile::Open(const std::string& path) {
    const Descriptor descriptor(path);
    struct stat status {};
    if (descriptor.value < 0 || fstat(descriptor.value, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    MappedFile file;
    file.size = static_cast<std::size_t>(status.st_size);
    // mmap rejects a length of zero, so an empty file succeeds here with nothing mapped.
    if (file.size == 0) {
        return file;
    }
    void* where = mmap(nullptr, file.size, PROT_READ, MAP_PRIVATE, descriptor.value, 0);
    if (where != MAP_FAILED) {
        // The mapping outlives the descriptor, which closes on return.
        file.mapped = static_cast<const unsigned char*>(where);
        return file;
    }
    file.copy.resize(file.size);
    if (!ReadAll(descriptor.value, file.copy)) {
        return std::nullopt;
    }
    return file;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : mapped(std::exchange(other.mapped, nullptr)), copy(std::move(other.copy)), size(std::exchange(other.size, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // Must come before size is overwritten, since munmap needs the old mapping's length.
        Unmap();
        mapped = std::exchange(other.mapped, nullptr);
        copy = std::move(other.copy);
        size = std::exchange(other.size, 0);
    }
    return *this;
}

MappedFile::~MappedFile() { Unmap(); }

void MappedFile::Unmap() {
    if (mapped != nullptr) {
        munmap(const_cast<unsigned char*>(mapped), size);
        mapped = nullptr;
    }
}

} // namespace Engine
