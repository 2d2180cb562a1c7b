/*
 * Picks a socket name for the office before it starts, then judges the socket that appears there.
 * DrawOfficePipe comes first; CheckOfficePipe can then be asked repeatedly, since it keeps nothing
 * between calls and looks afresh at the file and its listener. The two fault-word functions carry
 * the verdict through text and back.
 */
#include "conversion/office_pipe.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/content_hash.h"
#include "text/random_bytes.h"

namespace tessaly {
namespace {

constexpr std::size_t kRandomBytes = 16;  // 128 bits

std::string RandomName() { return "tessaly-" + HexDigits(RandomBytes(kRandomBytes)); }

// Uses lstat, so a dangling link counts as existing. So does an error other than ENOENT: a name
// whose state is unknown is passed over.
bool Exists(const std::filesystem::path& path) {
  struct stat info = {};
  return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The credentials of the process listening on `socket`; nullopt while none accepts.
std::optional<ucred> ListeningPeer(const std::filesystem::path& socket) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string path = socket.string();
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  std::optional<ucred> peer;
  // Connects just to learn from the kernel who listens; no byte is sent before the close.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0) peer = credentials;
  }
  close(fd);
  return peer;
}

}  // namespace

std::filesystem::path OfficePipeSocket(std::string_view name) {
  return std::filesystem::path("/tmp") / ("OSL_PIPE_" + std::to_string(geteuid()) + "_" + std::string(name));
}

OfficePipe DrawOfficePipe() { return DrawOfficePipe(RandomName); }

OfficePipe DrawOfficePipe(const std::function<std::string()>& draw) {
  while (true) {
    OfficePipe pipe{draw(), {}};
    pipe.socket = OfficePipeSocket(pipe.name);
    if (!Exists(pipe.socket)) return pipe;
  }
}

PipeCheck CheckOfficePipe(const std::filesystem::path& socket, pid_t office_group) {
  struct stat info = {};
  if (lstat(socket.c_str(), &info) != 0) return {};
  if (!S_ISSOCK(info.st_mode)) return {false, PipeFault::kNotSocket};
  if (info.st_uid != geteuid()) return {false, PipeFault::kForeignOwner};
  // Mode 0755 passes; 0775 carries the group's write bit and is refused.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return {false, PipeFault::kOpenToOthers};
  const auto peer = ListeningPeer(socket);
  // A refused connection gives the same answer as a socket not made yet, so the caller can ask
  // again.
  if (!peer) return {};
  // getpgid gives -1 for a peer that has already ended, which then counts as foreign.
  if (peer->uid != geteuid() || getpgid(peer->pid) != office_group) return {true, PipeFault::kForeignPeer};
  return {true, std::nullopt};
}

std::string_view PipeFaultWord(PipeFault fault) {
  switch (fault) {
    case PipeFault::kNotSocket:
      return "not-socket";
    case PipeFault::kForeignOwner:
      return "foreign-owner";
    case PipeFault::kOpenToOthers:
      return "open-to-others";
    case PipeFault::kForeignPeer:
      return "foreign-peer";
  }
  return {};
}

std::optional<PipeFault> ParsePipeFaultWord(std::string_view word) {
  // A new fault belongs in this list as well as in the switch above, or its word reads back as
  // nullopt.
  for (const auto fault :
       {PipeFault::kNotSocket, PipeFault::kForeignOwner, PipeFault::kOpenToOthers, PipeFault::kForeignPeer}) {
    if (PipeFaultWord(fault) == word) return fault;
  }
  return std::nullopt;
}

}  // namespace tessaly
