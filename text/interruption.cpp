/*
 * Keeps two reasons to stop, a caught signal and a request from within the program, each as a flag
 * to test and a descriptor to poll. The handler writes to a pipe that nothing here drains, while
 * the request uses an eventfd that can be reset.
 */
#include "text/interruption.h"

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

namespace tessaly {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t first_signal = 0;
int read_end = -1;
int write_end = -1;

// Async-signal-safe: an assignment and a write.
void OnSignal(int signal) {
  // The handler may run between a failed call and its caller's look at errno, which write could
  // change.
  const int saved_errno = errno;
  if (first_signal == 0) first_signal = signal;
  const char mark = 1;
  // The pipe does not block, so a full one cannot hang the handler, and the bytes already in it
  // keep the read end readable.
  [[maybe_unused]] const ssize_t ignored = write(write_end, &mark, 1);
  errno = saved_errno;
}

std::atomic<bool> requested = false;

int RequestFd() {
  static const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return fd;
}

void Install() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // Both ends are stored before any handler is installed, so OnSignal finds a valid descriptor.
  write_end = ends[1];
  read_end = ends[0];
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking call returns EINTR, and its caller looks at the mark.
  for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchInterruptions() {
  static std::once_flag installed;
  std::call_once(installed, Install);
}

int InterruptionSignal() { return first_signal; }

int InterruptionFd() { return read_end; }

std::string SignalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  return abbreviation ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

void RequestInterruption() {
  // The flag goes up before the descriptor wakes a waiter, which then finds Interrupted() true.
  requested = true;
  if (RequestFd() >= 0) eventfd_write(RequestFd(), 1);
}

void ClearInterruptionRequest() {
  requested = false;
  eventfd_t ignored = 0;
  // One read takes the counter back to 0 however many requests were added, and returns at once
  // when there were none.
  if (RequestFd() >= 0) eventfd_read(RequestFd(), &ignored);
}

int InterruptionRequestFd() { return RequestFd(); }

bool Interrupted() { return first_signal != 0 || requested; }

std::string InterruptionCause() { return first_signal != 0 ? SignalName(first_signal) : std::string(); }

}  // namespace tessaly
