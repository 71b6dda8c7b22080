#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A file's bytes, read-only, for as long as the object lives. Mapped where the system can, so
// only the parts that are read take memory (a font's few glyphs of a large file); read whole
// where it cannot.
class MappedFile {
public:
    // Empty when the file cannot be opened or read.
    static std::optional<MappedFile> Open(const std::string& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const unsigned char* Data() const { return mapped != nullptr ? mapped : copy.data(); }
    std::size_t Size() const { return size; }

private:
    MappedFile() = default;
    void Unmap();

    const unsigned char* mapped = nullptr;
    std::vector<unsigned char> copy;
    std::size_t size = 0;
};

} // namespace Engine
