#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/events/Subscription.h"

#include <memory>

namespace Engine {

class Runtime;

// The mixer and the device it plays on. It starts on the null device; the application gives it
// the SDL device when there is sound hardware. Advance once per frame, on the main thread;
// attached to a runtime it does so itself at the start of every frame, by the frame's unscaled
// duration (sound does not slow down with the game's time scale).
//
// One at a time, reachable through Current() while it lives, as the runtime is; audio players
// made while none lives stay silent.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();
    void AttachTo(Runtime& runtime);

    Mixer& GetMixer() { return mixer; }
    AudioDevice& Device() { return *device; }
    void SetDevice(std::unique_ptr<AudioDevice> value);

    void Advance(double seconds);

    // Off when nothing can hear the mix (no sound device): sounds loaded after that read only
    // their lengths, so they still take their time to play but cost no decoding or memory.
    void SetDecodesSamples(bool on) { decodesSamples = on; }
    bool DecodesSamples() const { return decodesSamples; }
    // How a sound loaded now is to be read, by the current audio system (all of it when none).
    static AudioClip::Decoding LoadDecoding();

private:
    // Declared after the mixer so that it is closed first: a hardware callback must never run
    // against a mixer that is gone.
    Mixer mixer;
    std::unique_ptr<AudioDevice> device;
    Subscription frameHook;
    bool decodesSamples = true;
};

} // namespace Engine
