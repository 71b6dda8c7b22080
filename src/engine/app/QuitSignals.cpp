#include "engine/app/QuitSignals.h"

#include <csignal>

namespace Engine {

namespace {

// Written by the handler, read by the loop: the one kind of object a handler may touch.
volatile std::sig_atomic_t received = 0;

extern "C" void NoteQuitSignal(int signal) {
    if (received != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    received = signal;
}

void HandleSignal(int signal) {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts resume: the loop notices the signal at the next frame.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

void QuitSignals::Install() {
    HandleSignal(SIGTERM);
    HandleSignal(SIGINT);
    HandleSignal(SIGHUP);
}

int QuitSignals::Received() { return received; }

void QuitSignals::Clear() { received = 0; }

} // namespace Engine
