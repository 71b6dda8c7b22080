/*
 * Turns random frame reads into mostly forward decoding. Open builds the decoder over the shared
 * bytes and fills the head by running DecodeBlock into the ring. Read then looks in the head, next
 * in the ring, and only then decodes on or calls Restart. decodedTo and ringCount tie these
 * together: the ring holds the ringCount frames that end just before decodedTo.
 */
#include "engine/audio/VorbisStream.h"

#include <algorithm>
#include <climits>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace Engine {

std::unique_ptr<VorbisStream> VorbisStream::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                 std::size_t frames) {
    // The decoder takes its length as an int, so a larger buffer is refused before the cast.
    if (!bytes || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        return nullptr;
    }
    int status = 0;
    stb_vorbis* decoder = stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &status, nullptr);
    if (!decoder) {
        return nullptr;
    }
    // Moving the shared pointer leaves the vector where it is, so the decoder's view of the bytes
    // stays valid.
    std::unique_ptr<VorbisStream> stream(new VorbisStream(std::move(bytes), decoder, frames));
    // The head is what the decoder yields first; it stays while the ring moves on.
    stream->headCount = std::min(frames, HeadFrames);
    while (stream->decodedTo < stream->headCount && stream->DecodeBlock()) {
    }
    stream->headCount = std::min(stream->headCount, stream->decodedTo);
    // A straight copy works because the head is shorter than the ring, so its frames have not
    // wrapped.
    std::copy_n(stream->ring.begin(), stream->headCount * 2, stream->head.begin());
    return stream;
}

VorbisStream::VorbisStream(std::shared_ptr<const std::vector<std::uint8_t>> encoded, stb_vorbis* vorbis,
                           std::size_t length)
    : bytes(std::move(encoded)), decoder(vorbis), channels(std::max(stb_vorbis_get_info(vorbis).channels, 1)),
      frames(length), head(HeadFrames * 2), ring(RingFrames * 2),
      scratch(BlockFrames * static_cast<std::size_t>(channels)) {}

// The decoder closes before the members go, while its bytes are still held.
VorbisStream::~VorbisStream() { stb_vorbis_close(decoder); }

bool VorbisStream::DecodeBlock() {
    if (decodedTo >= frames) {
        return false;
    }
    const std::size_t want = std::min(BlockFrames, frames - decodedTo);
    // The last argument counts floats, not frames, while the result counts frames.
    const int count = stb_vorbis_get_samples_float_interleaved(decoder, channels, scratch.data(),
                                                               static_cast<int>(want) * channels);
    if (count <= 0) {
        return false;
    }
    const auto step = static_cast<std::size_t>(channels);
    // Mono reads its one channel twice; beyond stereo only the first two channels are kept.
    const std::size_t right = channels > 1 ? 1 : 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const std::size_t slot = (decodedTo + i) % RingFrames;
        ring[slot * 2] = scratch[i * step];
        ring[slot * 2 + 1] = scratch[i * step + right];
    }
    decodedTo += static_cast<std::size_t>(count);
    ringCount = std::min(ringCount + static_cast<std::size_t>(count), RingFrames);
    return true;
}

void VorbisStream::Restart(std::size_t index) {
    // The old frames no longer lead up to the new decodedTo, so none may count as held.
    ringCount = 0;
    // Near the start (a loop coming round) the decoder starts over and runs forward, which
    // yields exactly the frames of the first pass; further on it seeks.
    if (index < HeadFrames + RingFrames / 2) {
        stb_vorbis_seek_start(decoder);
        decodedTo = 0;
        return;
    }
    // If the seek fails, decoding starts from frame 0 and Read's loop runs forward to the index.
    if (stb_vorbis_seek(decoder, static_cast<unsigned int>(std::min<std::size_t>(index, UINT_MAX))) == 0) {
        stb_vorbis_seek_start(decoder);
        decodedTo = 0;
        return;
    }
    decodedTo = index;
}

void VorbisStream::Read(std::size_t index, float& left, float& right) {
    left = 0.0f;
    right = 0.0f;
    if (index >= frames) {
        return;
    }
    if (index < headCount) {
        left = head[index * 2];
        right = head[index * 2 + 1];
        return;
    }
    // Short gaps are decoded through, larger ones restart. With decodedTo at 20000, index 25000
    // takes five more blocks, while 30000 lies past 28192 and seeks.
    if (!InRing(index) && (index < decodedTo || index >= decodedTo + RingFrames / 2)) {
        Restart(index);
    }
    while (index >= decodedTo) {
        if (!DecodeBlock()) {
            return; // the stream ended early: silence
        }
    }
    const std::size_t slot = index % RingFrames;
    left = ring[slot * 2];
    right = ring[slot * 2 + 1];
}

} // namespace Engine
