/*
 * Carries slider changes into the stored volume and the mixer, and each frame carries the stored
 * volume back to the slider and its marks. The stored volume is the one value both directions
 * share, so the slider keeps none of its own.
 */
#include "vellmar/menus/VolumeSlider.h"

#include "engine/ui/Slider.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

float VolumeSlider::Volume() const {
    return channel == Channel::Music ? GameManager::MusicVolume() : GameManager::SoundVolume();
}

void VolumeSlider::Start() {
    if (auto* slider = GetComponent<Engine::UI::Slider>()) {
        changed = slider->onValueChanged.AddListener([this](float value) { Set(value); });
    }
}

void VolumeSlider::Set(float volume) {
    if (channel == Channel::Music) {
        GameManager::SetMusicVolume(volume);
    } else {
        GameManager::SetSoundVolume(volume);
    }
    // The volume is already stored here, so it is kept even when no audio manager is live.
    AudioManager* audio = AudioManager::current.Get();
    if (audio == nullptr) {
        return;
    }
    if (channel == Channel::Music) {
        audio->HandleMusicVolume();
    } else {
        audio->HandleSoundVolume();
        // The sound's own level, heard as it is set.
        audio->PlayButtonSound();
    }
}

void VolumeSlider::LateUpdate() {
    const float volume = Volume();
    if (auto* slider = GetComponent<Engine::UI::Slider>()) {
        // A notifying write could run Set from here, which saves the file and plays the button
        // sound.
        slider->SetValueWithoutNotify(volume);
    }
    const auto show = [](Engine::GameObject* object, bool shown) {
        if (object != nullptr && object->ActiveSelf() != shown) {
            object->SetActive(shown);
        }
    };
    show(on.Get(), volume > 0.0f);
    show(off.Get(), volume <= 0.0f);
}

} // namespace Vellmar
