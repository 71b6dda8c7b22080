/*
 * Checks gzip compression by round trips, and decompression against streams that are unusual, cut
 * short, damaged or far too large. Pattern supplies repeatable content that barely compresses, and
 * GzipWithHeader calls zlib directly, so the decoder also meets members that Gzip::Compress did
 * not make. Decompress takes an upper bound for its output; tests that are not about the bound
 * pass one mebibyte, which is more than any of their contents.
 */
#include "engine/platform/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace {

using Engine::Gzip;

constexpr std::size_t mib = 1024 * 1024;

// A linear congruential generator with a fixed start, so every run gets the same bytes. Unsigned
// overflow wraps and is well defined. The top byte is used because the low bits of such a
// generator repeat after short periods.
std::string Pattern(std::size_t size) {
    std::string text;
    unsigned state = 12345;
    while (text.size() < size) {
        state = state * 1103515245u + 12345u;
        text.push_back(static_cast<char>(state >> 24));
    }
    return text;
}

// A gzip member as another program might write it: a file name, a time and a comment in the
// header, content fed in pieces.
std::string GzipWithHeader(const std::string& content, std::size_t repeat = 1) {
    z_stream stream{};
    // Window bits of 31 are the largest window, 15, plus 16, which asks zlib for a gzip wrapper.
    // Without it deflateSetHeader would be refused.
    deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    char name[] = "Brenvik.json";
    char comment[] = "written elsewhere";
    gz_header header{};
    header.time = 1700000000;
    header.os = 11;
    header.name = reinterpret_cast<Bytef*>(name);
    header.comment = reinterpret_cast<Bytef*>(comment);
    // zlib keeps only the pointer and writes the header during deflate, so header, name and
    // comment must stay alive through the loop below.
    deflateSetHeader(&stream, &header);
    std::string out;
    char buffer[16384];
    // Runs repeat + 1 rounds: each of the first ones feeds the whole content again, and the last
    // feeds nothing and finishes the stream.
    for (std::size_t i = 0; i <= repeat; ++i) {
        const bool last = i == repeat;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
        stream.avail_in = last ? 0 : static_cast<uInt>(content.size());
        int status = Z_OK;
        // A full buffer may mean more output is waiting, so deflate is called again. The last
        // round goes on until zlib reports the end of the stream.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return out;
}

TEST(Gzip, CompressedBytesComeBackWhole) {
    // Covers empty input, a single byte, text with a zero byte and 0xff inside, and content of
    // several hundred kilobytes.
    for (const std::string& content : {std::string(), std::string("a"), std::string("{\"x\":1}\0\xff", 9), Pattern(300000)}) {
        const std::string compressed = Gzip::Compress(content);
        // A gzip member has a header of at least 10 bytes and a trailer of 8, even around empty
        // content.
        ASSERT_GE(compressed.size(), 18u);
        EXPECT_EQ(static_cast<unsigned char>(compressed[0]), 0x1f);
        EXPECT_EQ(static_cast<unsigned char>(compressed[1]), 0x8b);
        const Gzip::Decompressed back = Gzip::Decompress(compressed, mib);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.bytes, content);
    }
}

TEST(Gzip, AcceptsAnyValidStream) {
    // Members placed end to end decode to their contents joined, here with one from each writer.
    const std::string two = Gzip::Compress("first ") + GzipWithHeader("second");
    struct Case {
        const char* what;
        std::string stream;
        std::string content;
    } const cases[] = {
        {"header with name, time and comment", GzipWithHeader("hello"), "hello"},
        {"two members", two, "first second"},
        {"padding after the member", Gzip::Compress("padded") + std::string(8, '\0'), "padded"},
    };
    for (const Case& c : cases) {
        const Gzip::Decompressed back = Gzip::Decompress(c.stream, mib);
        ASSERT_TRUE(back.ok) << c.what << ": " << back.error;
        EXPECT_EQ(back.bytes, c.content) << c.what;
    }
}

TEST(Gzip, EveryTruncationFails) {
    const std::string compressed = Gzip::Compress(Pattern(2000));
    // Starts at the empty input and ends one byte short. Cuts within the trailer must fail too,
    // although all the content is there by then.
    for (std::size_t size = 0; size < compressed.size(); ++size) {
        const Gzip::Decompressed back = Gzip::Decompress(compressed.substr(0, size), mib);
        EXPECT_FALSE(back.ok) << "cut at " << size;
        EXPECT_FALSE(back.error.empty());
    }
}

TEST(Gzip, DamageAndForeignFormatsFail) {
    std::string badCrc = Gzip::Compress("content");
    // The last 8 bytes are the checksum and then the length, 4 each, so the sixth from the end
    // lies in the checksum.
    badCrc[badCrc.size() - 6] ^= 0x01;
    std::string badData = Gzip::Compress(Pattern(500));
    // The header written by Compress is expected to end before this point, so the damage hits the
    // compressed data.
    badData[20] ^= 0x55;
    badData[21] ^= 0x55;
    const std::string plain = "{\"slots\":[]}";
    uLongf size = 64;
    std::string zlibWrapped(size, '\0');
    // compress writes the zlib format, which is not gzip. It takes the capacity in size and
    // returns the real length there, which the resize below needs.
    compress(reinterpret_cast<Bytef*>(zlibWrapped.data()), &size, reinterpret_cast<const Bytef*>(plain.data()), plain.size());
    zlibWrapped.resize(size);

    for (const std::string& stream : {badCrc, badData, plain, zlibWrapped}) {
        EXPECT_FALSE(Gzip::Decompress(stream, mib).ok);
    }
}

TEST(Gzip, TheBoundIsExact) {
    const std::string compressed = Gzip::Compress(std::string(100000, 'z'));
    EXPECT_TRUE(Gzip::Decompress(compressed, 100000).ok);
    EXPECT_FALSE(Gzip::Decompress(compressed, 99999).ok);
}

TEST(Gzip, ABombFailsCleanly) {
    // 100 MiB of zeros in about 100 KiB.
    const std::string bomb = GzipWithHeader(std::string(mib, '\0'), 100);
    // Guards the test itself: the input has to be tiny beside its output.
    ASSERT_LT(bomb.size(), 200 * 1024u);

    const Gzip::Decompressed back = Gzip::Decompress(bomb, 4 * mib);

    EXPECT_FALSE(back.ok);
    // Nothing of what was unpacked before the bound was passed is returned.
    EXPECT_TRUE(back.bytes.empty());
    // The wording shows that the size bound stopped it and not a damaged stream.
    EXPECT_NE(back.error.find("larger"), std::string::npos) << back.error;
}

} // namespace
