#pragma once
// The UNO pipe between the helper and an office process of its own. The office listens on
// a socket in the system's shared pipe folder, where any local user may create names:
// the pipe must be one no one else can guess, take over, listen on or reach.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

struct OfficePipe {
  std::string name;              // as the office's --accept and a UNO URL take it
  std::filesystem::path socket;  // where the office's socket for that name lies
};

// The socket the office makes for the pipe `name`: its pipe folder is /tmp, whatever TMPDIR says.
std::filesystem::path OfficePipeSocket(std::string_view name);

// A pipe named with 128 random bits whose socket does not exist yet: a name someone
// already created is never used, another is drawn.
OfficePipe DrawOfficePipe();
// As above, the names drawn by `draw`.
OfficePipe DrawOfficePipe(const std::function<std::string()>& draw);

// Why a pipe's socket may not be used.
enum class PipeFault {
  kNotSocket,     // something else lies at its place
  kForeignOwner,  // another user made it
  kOpenToOthers,  // another user could connect to it (it is writable by others)
  kForeignPeer,   // the process listening is not the office this process started
};

// What the socket at `socket` is now.
struct PipeCheck {
  bool listening = false;          // false: not there yet, or not yet accepting
  std::optional<PipeFault> fault;  // set: never connect to it
};

// Checks the socket before anything is sent through it: a socket of this user's that no
// one else may write to (connecting is writing), on which a process of `office_group` (the process group the office was
// started in) listens, as the kernel reports the peer (SO_PEERCRED).
PipeCheck CheckOfficePipe(const std::filesystem::path& socket, pid_t office_group);

// The word for `fault` in the helper's reply, and back.
std::string_view PipeFaultWord(PipeFault fault);
std::optional<PipeFault> ParsePipeFaultWord(std::string_view word);

}  // namespace tessaly
