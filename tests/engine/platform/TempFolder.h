/*
 * Gives tests a private folder on disk and a record of log output, each tied to the life of one
 * object. TempFolder resolves names below its folder for writing and reading. LogCapture replaces
 * the log's shared sink and leaves an empty one behind, so two captures must not overlap.
 */
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brenvik-test-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the real
        // name is known only after the call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path = pattern;
    }
    ~TempFolder() {
        // Passing an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = File(name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the folder itself, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        // The directory iterator gives no fixed order, so tests need the sort to compare lists.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path;
};

// Collects the log's lines (and keeps them off standard error) while it lives.
class LogCapture {
public:
    LogCapture() {
        Engine::Log::SetMuted(true);
        Engine::Log::SetSink([this](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        Engine::Log::SetSink({});
        Engine::Log::SetMuted(false);
    }
    // The sink holds this object's address, so the object must stay where it is until the
    // destructor clears the sink.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> lines;
};

} // namespace TestSupport
