/*
 * Checks how the socket between converter and office is named and vetted, and which environment a
 * child process gets. Real sockets are bound in a temporary folder by the test process itself, so
 * its own process group stands for the office's. Each block puts one kind of file at the same
 * path, asks for a verdict, and removes the file before the next block binds there.
 */
#include "conversion/office_pipe.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>

#include "conversion/helper_process.h"
#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// A socket bound at `path` with `mode`, listening unless told otherwise; closed with the object.
class Socket {
 public:
  Socket(const fs::path& path, mode_t mode, bool listening = true) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The zeroed address and the copy's limit keep the last byte as terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The umask narrows the mode bind gives the file, so the exact bits are set here.
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    if (listening) {
      EXPECT_EQ(listen(fd_, 1), 0);
    }
  }
  // Closing leaves the socket file in place; until it is removed, another bind to that path fails.
  ~Socket() { close(fd_); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

 private:
  int fd_;
};

TEST(OfficePipe, NamesAreUnguessableAndNeverTakenOver) {
  std::set<std::string> names;
  for (int draw = 0; draw < 3; ++draw) {
    const OfficePipe pipe = DrawOfficePipe();
    EXPECT_EQ(pipe.name.size(), std::string("tessaly-").size() + 32) << pipe.name;
    EXPECT_EQ(pipe.socket, fs::path("/tmp/OSL_PIPE_" + std::to_string(geteuid()) + "_" + pipe.name));
    names.insert(pipe.name);
  }
  EXPECT_EQ(names.size(), 3u);

  // A name whose socket someone made first is passed over.
  const std::string squatted = "tessaly-squatted-" + std::to_string(getpid());
  std::ofstream(OfficePipeSocket(squatted)) << "";
  int draws = 0;
  // The first draw gives the occupied name, so only a second call can yield the fresh one.
  const OfficePipe pipe = DrawOfficePipe([&] { return ++draws == 1 ? squatted : "tessaly-fresh"; });
  fs::remove(OfficePipeSocket(squatted));
  EXPECT_EQ(pipe.name, "tessaly-fresh");
}

TEST(OfficePipe, OnlyTheOfficesOwnPrivateSocketPasses) {
  test::TempDir folder;
  const fs::path socket = folder.Path() / "pipe";

  EXPECT_FALSE(CheckOfficePipe(socket, getpgrp()).listening) << "not there yet";
  {
    std::ofstream(socket) << "";
    EXPECT_EQ(CheckOfficePipe(socket, getpgrp()).fault, PipeFault::kNotSocket);
    fs::remove(socket);
  }
  {
    // Not listening and no fault together mean "wait", as opposed to a refusal.
    const Socket bound(socket, 0700, false);
    const PipeCheck check = CheckOfficePipe(socket, getpgrp());
    EXPECT_FALSE(check.listening) << "bound, not yet accepting";
    EXPECT_EQ(check.fault, std::nullopt);
    fs::remove(socket);
  }
  {
    // 0720 differs from an owner-only mode by the group's write bit.
    const Socket open_to_group(socket, 0720);
    EXPECT_EQ(CheckOfficePipe(socket, getpgrp()).fault, PipeFault::kOpenToOthers);
    fs::remove(socket);
  }
  {
    // Others may read it, but to connect is to write.
    const Socket own(socket, 0755);
    const PipeCheck check = CheckOfficePipe(socket, getpgrp());
    EXPECT_TRUE(check.listening);
    EXPECT_EQ(check.fault, std::nullopt);
    // Listened on by a process outside the office's group.
    EXPECT_EQ(CheckOfficePipe(socket, getpgrp() + 1).fault, PipeFault::kForeignPeer);
    // Only root may give a file away, so other users skip this case.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(socket.c_str(), 65534, 65534), 0);
      EXPECT_EQ(CheckOfficePipe(socket, getpgrp()).fault, PipeFault::kForeignOwner);
    }
  }
}

TEST(ChildEnvironment, EachNameOnceWithTheSettingsFirst) {
  // LC_ALL appears twice: without settings the first value, C, wins, and a setting displaces both.
  const char* inherited[] = {"PATH=/bin", "LC_ALL=C", "TMPDIR=/tmp", "LC_ALL=de_DE.UTF-8", "HOME=/root", nullptr};
  EXPECT_EQ(ChildEnvironment({"TMPDIR=/tmp/tessaly-helper-1", "LC_ALL=C.UTF-8"}, inherited),
            (std::vector<std::string>{"TMPDIR=/tmp/tessaly-helper-1", "LC_ALL=C.UTF-8", "PATH=/bin", "HOME=/root"}));
  EXPECT_EQ(ChildEnvironment({}, inherited),
            (std::vector<std::string>{"PATH=/bin", "LC_ALL=C", "TMPDIR=/tmp", "HOME=/root"}));
}

}  // namespace
}  // namespace tessaly
