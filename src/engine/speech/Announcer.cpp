/*
 * Passes announcements through Tell, which stores each text in a bounded history and hands it to
 * the outputs only while Active. Focus also keeps its latest announcement, so that Woken can
 * repeat it to outputs that start hearing later.
 */
#include "engine/speech/Announcer.h"

#include "engine/core/Log.h"

#include <utility>

namespace Engine {

namespace {

Announcer* current = nullptr;

} // namespace

Announcer::Announcer() {
    if (current != nullptr) {
        Log::Warning("A second announcer replaces the first as the current one");
    }
    current = this;
}

Announcer::~Announcer() {
    // An announcer that has been replaced must not clear the pointer to its successor.
    if (current == this) {
        current = nullptr;
    }
}

Announcer* Announcer::Current() { return current; }

void Announcer::Say(const std::string& text, Urgency urgency) {
    if (text.empty()) {
        return;
    }
    Tell({text, Kind::News, urgency, {}, -1, language});
}

void Announcer::Focus(const std::string& text, const std::string& role, int value) {
    if (text.empty() || text == lastFocus) {
        return;
    }
    lastFocus = text;
    focus = {text, Kind::Focus, Urgency::Polite, role, value, language};
    Tell(focus);
}

void Announcer::SetEnabled(bool on) {
    // Taken before the flag changes. With assisted already on, enabling gives true here and Woken
    // stays quiet.
    const bool was = Active();
    enabled = on;
    Woken(was);
}

void Announcer::SetAssisted(bool on) {
    const bool was = Active();
    assisted = on;
    Woken(was);
}

void Announcer::Woken(bool wasActive) {
    if (wasActive || !Active()) {
        return;
    }
    const Announcement wake{{}, Kind::News, Urgency::Polite, {}, -1, language};
    // Sent directly, not through Tell, so waking adds nothing to the history or to Count.
    for (const Output& output : outputs) {
        output(wake);
        if (!focus.text.empty()) {
            output(focus);
        }
    }
}

void Announcer::AddOutput(Output output) { outputs.push_back(std::move(output)); }

std::vector<std::string> Announcer::Since(std::uint64_t from) const {
    std::vector<std::string> texts;
    // Numbers count from the start, and first belongs to the oldest text kept. After 600
    // announcements first is 88, so Since(0) begins at 88 and Since(600) is empty.
    for (std::uint64_t i = from < first ? first : from; i < Count(); ++i) {
        texts.push_back(kept[static_cast<std::size_t>(i - first)]);
    }
    return texts;
}

void Announcer::Tell(Announcement announcement) {
    kept.push_back(announcement.text);
    while (kept.size() > KeptAnnouncements) {
        kept.pop_front();
        ++first;
    }
    Log::Dev("said: " + announcement.text);
    if (!Active()) {
        return;
    }
    for (const Output& output : outputs) {
        output(announcement);
    }
}

} // namespace Engine
