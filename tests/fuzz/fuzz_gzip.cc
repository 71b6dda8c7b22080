// The bound of Decompress is what stands between a small hostile save file and gigabytes of
// memory, so it must hold for any bytes; and what Compress writes, alone or as several
// members, must come back exactly, refused only when the bound is smaller than the content.
#include "FuzzCheck.h"

#include "engine/platform/Gzip.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Engine::Gzip;

void CheckBound(std::string_view stream, std::size_t bound) {
    const Gzip::Decompressed result = Gzip::Decompress(stream, bound);
    Fuzz::Check(result.bytes.size() <= bound, "Decompress never returns more than the bound");
    Fuzz::Check(result.ok == result.error.empty(), "a failure, and only a failure, says why");
    Fuzz::Check(result.ok || result.bytes.empty(), "a failure returns no partial content");
}

void CheckRoundTrip(std::string_view content) {
    const std::string stream = Gzip::Compress(content);
    const Gzip::Decompressed exact = Gzip::Decompress(stream, content.size());
    Fuzz::Check(exact.ok && exact.bytes == content, "decompress(compress(x)) == x with the bound at x's size");
    if (!content.empty()) {
        Fuzz::Check(!Gzip::Decompress(stream, content.size() - 1).ok, "one byte over the bound is refused");
    }
    const std::size_t half = content.size() / 2;
    const std::string members = Gzip::Compress(content.substr(0, half)) + Gzip::Compress(content.substr(half));
    const Gzip::Decompressed joined = Gzip::Decompress(members, content.size());
    Fuzz::Check(joined.ok && joined.bytes == content, "two members decompress to their contents joined");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first two bytes choose the bound, the rest is the stream: small bounds are the ones
    // that cut a content off in the middle of an inflate step.
    if (size < 2) {
        CheckBound(Fuzz::Text(data, size), 0);
        return 0;
    }
    const std::size_t bound = static_cast<std::size_t>(data[0]) << 8 | data[1];
    const std::string_view rest = Fuzz::Text(data + 2, size - 2);
    CheckBound(rest, bound);
    CheckBound(rest, 1024 * 1024);
    CheckRoundTrip(rest);
    return 0;
}
