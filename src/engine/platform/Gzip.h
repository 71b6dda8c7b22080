#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// gzip streams (RFC 1952) in memory.
class Gzip {
public:
    struct Decompressed {
        bool ok = false;
        std::string bytes;
        std::string error;
    };

    // One member, deflate at the default level, the compressor's default header.
    static std::string Compress(std::string_view bytes);
    // Accepts any valid gzip stream, several members included. Fails cleanly, without
    // holding more than about maxBytes, when the content would be larger than that: a
    // small hostile file can stand for gigabytes.
    static Decompressed Decompress(std::string_view compressed, std::size_t maxBytes);
};

} // namespace Engine
