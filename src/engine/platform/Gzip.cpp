/*
 * Packs bytes into a gzip stream and unpacks one, wholly in memory, by way of zlib. Compress sizes
 * its output up front and finishes in one deflate call, while Decompress inflates through a fixed
 * buffer and checks the caller's limit before each append. Compress reports trouble by throwing;
 * Decompress returns it as a result with ok false and an error text. Each call sets up its own
 * z_stream, so calls share no state.
 */
#include "engine/platform/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace Engine {

namespace {

// 15 bits of window, plus 16 for a gzip wrapper rather than a zlib one.
constexpr int gzipWindowBits = 15 + 16;

Bytef* Input(std::string_view bytes) {
    // zlib's API is not const-correct; it never writes through next_in.
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

Gzip::Decompressed GzipFailure(std::string error) { return {false, {}, std::move(error)}; }

bool StartsMember(std::string_view rest) {
    return rest.size() >= 2 && static_cast<unsigned char>(rest[0]) == 0x1f &&
           static_cast<unsigned char>(rest[1]) == 0x8b;
}

} // namespace

std::string Gzip::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip: cannot start the compressor");
    }
    // deflateBound gives the worst-case size for this stream's settings, so the single Z_FINISH
    // call below has room to end the stream; the resize then trims to what was produced.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = Input(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("gzip: the compressor did not finish");
    }
    return out;
}

Gzip::Decompressed Gzip::Decompress(std::string_view compressed, std::size_t maxBytes) {
    if (compressed.empty()) {
        return GzipFailure("gzip: no data");
    }
    z_stream stream{};
    if (inflateInit2(&stream, gzipWindowBits) != Z_OK) {
        return GzipFailure("gzip: cannot start the decompressor");
    }
    Decompressed result;
    char buffer[64 * 1024];
    std::string_view rest = compressed;
    stream.next_in = Input(rest);
    stream.avail_in = static_cast<uInt>(rest.size());
    while (true) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t got = sizeof buffer - stream.avail_out;
        // The bytes held never pass maxBytes, so this subtraction cannot wrap. With a limit of
        // 100000, a first full chunk of 65536 leaves 34464 for the next.
        if (got > maxBytes - result.bytes.size()) {
            inflateEnd(&stream);
            return GzipFailure("gzip: the content is larger than " + std::to_string(maxBytes) + " bytes");
        }
        result.bytes.append(buffer, got);
        if (status == Z_STREAM_END) {
            // avail_in counts what inflate left unread, so this leaves rest at the first byte
            // after the member.
            rest.remove_prefix(rest.size() - stream.avail_in);
            // Further members continue the content; anything else after a complete member
            // is padding that gzip(1) also ignores.
            if (!StartsMember(rest)) {
                break;
            }
            inflateReset(&stream);
            stream.next_in = Input(rest);
            stream.avail_in = static_cast<uInt>(rest.size());
            continue;
        }
        // No progress with a whole empty buffer on offer means the input has run out mid-stream.
        if (status == Z_BUF_ERROR && got == 0) {
            inflateEnd(&stream);
            return GzipFailure("gzip: the data ends before the stream does");
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            const std::string reason = stream.msg ? stream.msg : "invalid data";
            inflateEnd(&stream);
            return GzipFailure("gzip: " + reason);
        }
    }
    inflateEnd(&stream);
    result.ok = true;
    return result;
}

} // namespace Engine
