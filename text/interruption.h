#pragma once
// An orderly end on SIGINT, SIGTERM and SIGHUP. Once caught, a signal only marks the
// process as interrupted: the work in progress notices it at its next step, or at once
// when it is waiting on InterruptionFd(), stops its helpers and removes its files, and
// the program then ends with the status 128 + the signal.

#include <string>

namespace tessaly {

// Installs the handlers; later calls do nothing.
void CatchInterruptions();

// The first of those signals that arrived, 0 while none has.
int InterruptionSignal();

// Readable once a signal has arrived (it stays readable); -1 before CatchInterruptions.
// A wait that polls it together with its own descriptors is cut short by the signal.
int InterruptionFd();

// The signal's name, such as "SIGINT".
std::string SignalName(int signal);

// The user's wish to stop the work in progress (the window's Cancel): the work stops as
// it does on a signal, but the program goes on. It holds until cleared, which the shell
// does once the stopped work has ended and before it starts new work.
void RequestInterruption();
void ClearInterruptionRequest();
// Readable while a request holds; -1 when the system gave no descriptor.
int InterruptionRequestFd();

// What the work in progress looks at: a signal has arrived or the user asked to stop.
bool Interrupted();
// What ended the work: the signal's name, or empty for the user's request.
std::string InterruptionCause();

}  // namespace tessaly
