/*
 * Joins the mixer to the device that plays it and remembers the last system constructed as the
 * current one. Advance lets the device take its time step before the mixer's Update, so voices
 * that end while the null device mixes are reported in the same frame.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
AudioSystem* current = nullptr;
}

AudioSystem::AudioSystem() : device(std::make_unique<NullAudioDevice>(mixer)) {
    if (current) {
        Log::Warning("A second audio system replaces the first as the current one");
    }
    current = this;
}

AudioSystem::~AudioSystem() {
    // The listener calls Advance on this object, so it goes before the device it would use.
    frameHook.Reset();
    device.reset();
    if (current == this) {
        current = nullptr;
    }
}

AudioSystem* AudioSystem::Current() { return current; }

AudioClip::Decoding AudioSystem::LoadDecoding() {
    return current && !current->decodesSamples ? AudioClip::Decoding::LengthOnly : AudioClip::Decoding::Play;
}

void AudioSystem::AttachTo(Runtime& runtime) {
    frameHook = runtime.InputHook().AddListener([this] { Advance(Time::UnscaledDeltaTime()); });
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> value) {
    // The old device goes first: two devices must never render the same mixer at once.
    device.reset();
    device = value ? std::move(value) : std::make_unique<NullAudioDevice>(mixer);
}

void AudioSystem::Advance(double seconds) {
    device->Advance(seconds);
    mixer.Update();
}

} // namespace Engine
