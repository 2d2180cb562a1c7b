#include "text/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// What LockFile gives another user, "nobody", in a child process: 0 the lock, 1 busy,
// 2 an error.
int LockAsNobody(const fs::path& path, uid_t nobody) {
  const pid_t child = fork();
  if (child == 0) {
    if (setuid(nobody) != 0) _exit(3);
    try {
      _exit(LockFile(path) ? 0 : 1);
    } catch (...) {
      _exit(2);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In a working folder shared by a group, another user's lock file is read-only to us: a
// stale one is taken, a held one says busy, and neither is an error.
TEST(FileLock, AnotherUsersLockFileIsTakenWhenStaleAndBusyWhenHeld) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "only root can act as another user";
  test::TempDir dir;
  fs::permissions(dir.Path(), fs::perms::all | fs::perms::sticky_bit);
  const fs::path path = dir.Path() / ".tessaly.lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  fs::permissions(path,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(LockAsNobody(path, nobody->pw_uid), 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_EQ(LockAsNobody(path, nobody->pw_uid), 1);
  close(fd);
}

}  // namespace
}  // namespace tessaly
