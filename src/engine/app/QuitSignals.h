#pragma once

namespace Engine {

// SIGTERM (a log-out, `timeout`, a service manager), SIGINT (Ctrl+C in a terminal) and SIGHUP
// (the terminal closed, the session ended) ask the program to end like closing its window
// does: the loop stops between two frames, so no save is cut off, and everything shuts down in
// order. The handler only notes the signal, which is all a signal handler may safely do; a
// second one while the first is still unanswered ends the program at once, as if no handler
// were there.
class QuitSignals {
public:
    QuitSignals() = delete;

    static void Install();
    // The signal that asked to quit, 0 while none has.
    static int Received();
    // Forgets a received signal. For tests.
    static void Clear();
};

} // namespace Engine
