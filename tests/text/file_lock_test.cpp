#include "text/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// What LockFile gives another user, "nobody", in a child process: 0 the lock, 1 busy,
// 2 an unusable lock file refused for EACCES, 3 another error.
int LockAsNobody(const fs::path& path, uid_t nobody) {
  const pid_t child = fork();
  if (child == 0) {
    if (setuid(nobody) != 0) _exit(4);
    try {
      _exit(LockFile(path) ? 0 : 1);
    } catch (const UnusableLock& unusable) {
      _exit(!unusable.Kind() && unusable.Reason().value() == EACCES ? 2 : 3);
    } catch (...) {
      _exit(3);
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

// A folder the user may not write in, without a lock file yet, is refused for the
// system's reason, EACCES, and not for the missing file the fallback then finds.
TEST(FileLock, AFolderWithoutWriteAccessIsRefusedForThatReason) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "only root can act as another user";
  test::TempDir dir;
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(LockAsNobody(dir.Path() / ".tessaly.lock", nobody->pw_uid), 2);
}

void MakeFifo(const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); }
void MakeLink(const fs::path& path) { fs::create_symlink(path.parent_path() / "elsewhere", path); }
void MakeDanglingLink(const fs::path& path) { fs::create_symlink(path.parent_path() / "missing", path); }
void MakeFolder(const fs::path& path) { fs::create_directory(path); }
void MakeSocket(const fs::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// Something other than a plain file planted at the lock's path is refused at once, saying
// what it is; a pipe never blocks the opener, a link is never followed.
TEST(FileLock, APlantedThingIsRefusedAtOnceSayingWhatItIs) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
    FileKind kind;
  };
  const std::vector<Case> cases = {
      {"pipe", MakeFifo, FileKind::kPipe},
      {"link to a file", MakeLink, FileKind::kSymbolicLink},
      {"dangling link", MakeDanglingLink, FileKind::kSymbolicLink},
      {"folder", MakeFolder, FileKind::kFolder},
      {"socket", MakeSocket, FileKind::kSocket},
  };
  for (const Case& planted : cases) {
    SCOPED_TRACE(planted.name);
    test::TempDir dir;
    dir.Write("elsewhere", "kept");
    const fs::path path = dir.Path() / ".tessaly.lock";
    planted.plant(path);
    try {
      LockFile(path);
      ADD_FAILURE() << "taken";
    } catch (const UnusableLock& unusable) {
      EXPECT_EQ(unusable.Path(), path);
      EXPECT_EQ(unusable.Kind(), planted.kind);
    }
    EXPECT_EQ(test::ReadFileBytes(dir.Path() / "elsewhere"), "kept");
    EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
  }
}

TEST(FileLock, AMissingFolderIsRefusedForThatReason) {
  test::TempDir dir;
  try {
    LockFile(dir.Path() / "gone" / ".tessaly.lock");
    ADD_FAILURE() << "taken";
  } catch (const UnusableLock& unusable) {
    EXPECT_FALSE(unusable.Kind());
    EXPECT_EQ(unusable.Reason().value(), ENOENT);
  }
}

}  // namespace
}  // namespace tessaly
