/*
 * Encodes a buffer by feeding it to libvorbis in chunks and writing finished Ogg pages to disk as
 * they appear. The order is fixed by the libraries: settings, analysis state, stream, three header
 * packets, audio, end marker, final flush. Encoder state lives in one object and the file in
 * another, so an early return releases both. Samples pass from analysis blocks to packets to
 * pages, and each page write is checked.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace Brenvik::AudioTool {

namespace {

struct FileCloser {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed open never reaches
    // fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Owns the encoder's C structures so every exit path clears them.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // The stream, block and analysis state exist only once the setup has got past the
        // encoder's settings. They are cleared in reverse order, with the info last because the
        // analysis state refers to it.
        if (streamReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The C structures hold raw pointers, so a copy would free them twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool streamReady = false;
};

bool WritePage(std::FILE* file, const ogg_page& page) {
    // A short write of either part counts as failure, which is how a full disk can show up.
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
               static_cast<std::size_t>(page.body_len);
}

// Moves whatever analysis has ready as far as it will go. pageout hands out a page once enough
// data has gathered, so the remainder waits in the stream for a later call or the final flush.
bool Drain(Encoder& encoder, std::FILE* file) {
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
        vorbis_analysis(&encoder.block, nullptr);
        vorbis_bitrate_addblock(&encoder.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) == 1) {
            ogg_stream_packetin(&encoder.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
                if (!WritePage(file, page)) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

bool OggWriter::Write(const StereoBuffer& buffer, const std::string& path, float quality, std::string& error) {
    // Opening with "wb" empties an existing file at once, so a later failure does not bring back
    // its old content.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    Encoder encoder;
    if (vorbis_encode_init_vbr(&encoder.info, 2, sampleRate, quality) != 0) {
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    // Tags have to be added before the header packets are built from them.
    vorbis_comment_add_tag(&encoder.comment, "ENCODER", "brenvik-audio");
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    // A fixed serial number keeps the output byte-identical from one build to the next.
    ogg_stream_init(&encoder.stream, 0x42524e56);
    // Set after all three initialisers, since the destructor uses it to decide whether to clear
    // them.
    encoder.streamReady = true;

    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&encoder.stream, &header);
    ogg_stream_packetin(&encoder.stream, &headerComment);
    ogg_stream_packetin(&encoder.stream, &headerCode);
    ogg_page page;
    // flush forces out a page that is not yet full. Vorbis in Ogg needs the audio to begin on a
    // fresh page after the headers.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        if (!WritePage(file.get(), page)) {
            error = "write failed on " + path;
            return false;
        }
    }

    constexpr std::size_t chunk = 4096;
    for (std::size_t at = 0; at < buffer.Frames(); at += chunk) {
        // 10000 frames go in as 4096, 4096 and 1808.
        const std::size_t count = std::min(chunk, buffer.Frames() - at);
        // The library owns this memory, and it must be requested again for every chunk.
        float** channels = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            channels[0][i] = buffer.left[at + i];
            channels[1][i] = buffer.right[at + i];
        }
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        if (!Drain(encoder, file.get())) {
            error = "write failed on " + path;
            return false;
        }
    }
    // A count of 0 tells the encoder that the input has ended, so it can release its last blocks
    // and mark the final packet. An empty buffer comes straight here.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    if (!Drain(encoder, file.get())) {
        error = "write failed on " + path;
        return false;
    }
    // Writes the last, partly filled page, which pageout may have held back.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        if (!WritePage(file.get(), page)) {
            error = "write failed on " + path;
            return false;
        }
    }
    return true;
}

}  // namespace Brenvik::AudioTool
