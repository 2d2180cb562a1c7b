/*
 * Checks the folders meant for one user alone, on real folders below a temporary one. The tests
 * first put a level or the base into some state, then ask for the private folder and check either
 * the modes it ends with or the UnsafeFolder that names the level at fault. A refusal must also
 * leave nothing behind. The cache folder's place is tested through environment variables, which
 * are put back after each case.
 */
#include "text/private_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "tests/support/temp_dir.h"
#include "text/scratch_folder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Looks at the path itself and does not follow a link, so a link in a folder's place would not
// pass with its target's mode.
fs::perms PermissionsOf(const fs::path& path) { return fs::symlink_status(path).permissions(); }

// The id of the user "nobody", to plant folders of another user; nullopt unless the tests
// run as root, for only root can give a folder away.
std::optional<uid_t> OtherUser() {
  if (geteuid() != 0) return std::nullopt;
  // The record lies in storage that a later lookup may overwrite, so only the id is handed out.
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return nobody->pw_uid;
}

// A group of -1 leaves the group as it is, and lchown changes a link rather than its target. A
// failed ASSERT leaves only this helper; the calling test goes on.
void GiveAway(const fs::path& path, uid_t user) { ASSERT_EQ(lchown(path.c_str(), user, static_cast<gid_t>(-1)), 0); }

// Sets an environment variable (nullptr: unsets it) for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied before Set runs, because changing the variable may invalidate the
    // pointer getenv gave.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  // A variable that was unset before is unset again, not left as an empty string.
  ~ScopedEnvironment() { Set(old_ ? old_->c_str() : nullptr); }
  // A copy would restore the variable a second time, perhaps after a later change.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Set(const char* value) {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrivateFolder, MakesEveryMissingFolderForTheUserAlone) {
  TempDir dir;
  const PrivateFolderPath folder{dir.Path() / "home" / ".cache", fs::path("tessaly") / "lo-profile"};
  EXPECT_EQ(MakePrivateFolder(folder), folder.Full());
  // The two levels of the base were missing as well, so they too must come out as 0700.
  for (const auto& made : {dir.Path() / "home", folder.base, folder.base / "tessaly", folder.Full()}) {
    EXPECT_EQ(PermissionsOf(made), fs::perms::owner_all) << made;
  }
}

TEST(PrivateFolder, ClosesALevelOthersCouldOnlyReadAndKeepsItsContent) {
  TempDir dir;
  const fs::path kept = dir.Write("tessaly/lo-profile/user/registrymodifications.xcu", "settings");
  // This is mode 0741: the group may read and others may pass through, but neither may write. Such
  // a level is narrowed to 0700 instead of being refused.
  fs::permissions(dir.Path() / "tessaly", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
  EXPECT_EQ(MakePrivateFolder({dir.Path(), fs::path("tessaly") / "lo-profile"}), dir.Path() / "tessaly" / "lo-profile");
  EXPECT_EQ(PermissionsOf(dir.Path() / "tessaly"), fs::perms::owner_all);
  EXPECT_EQ(test::ReadFileBytes(kept), "settings");
}

// Whatever another user could have planted at either level is refused before anything is
// made in it or through it.
TEST(PrivateFolder, RefusesALevelAnotherUserCouldChange) {
  struct Plant {
    const char* name;
    std::function<void(const fs::path& level, const fs::path& elsewhere)> make;
    FolderFault fault;
  };
  const Plant plants[] = {
      {"a link to a folder",
       [](const fs::path& level, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, level); },
       FolderFault::kSymbolicLink},
      {"a file", [](const fs::path& level, const fs::path&) { std::ofstream(level) << "x"; }, FolderFault::kNotFolder},
      {"a folder the group may write in",
       [](const fs::path& level, const fs::path&) {
         fs::create_directory(level);
         // The mode is set after the folder is made, since the umask could take the group's write
         // bit away at creation.
         fs::permissions(level, fs::perms::owner_all | fs::perms::group_all);
       },
       FolderFault::kWritableByOthers},
      {"a folder everyone may write in",
       [](const fs::path& level, const fs::path&) {
         fs::create_directory(level);
         // The sticky bit does not excuse a level of our own, though it does make a shared base
         // acceptable.
         fs::permissions(level, fs::perms::all | fs::perms::sticky_bit);
       },
       FolderFault::kWritableByOthers},
  };
  for (const auto& plant : plants) {
    // Each plant is tried at both levels, so four plants give eight runs, each in a fresh folder.
    for (const fs::path& level : {fs::path("tessaly"), fs::path("tessaly") / "lo-profile"}) {
      SCOPED_TRACE(std::string(plant.name) + " at " + level.string());
      TempDir dir;
      const fs::path elsewhere = dir.Path() / "elsewhere";
      fs::create_directory(elsewhere);
      // For the deeper level this makes a sound "tessaly" above the plant; for the first level the
      // parent exists already and nothing happens.
      fs::create_directories((dir.Path() / level).parent_path());
      plant.make(dir.Path() / level, elsewhere);
      try {
        MakePrivateFolder({dir.Path(), fs::path("tessaly") / "lo-profile"});
        ADD_FAILURE() << "accepted";
      } catch (const UnsafeFolder& unsafe) {
        EXPECT_EQ(unsafe.Path(), dir.Path() / level);
        EXPECT_EQ(unsafe.Fault(), plant.fault);
      }
      // A folder made through the planted link would show up here.
      EXPECT_TRUE(fs::is_empty(elsewhere));
    }
  }
}

TEST(PrivateFolder, RefusesALevelOfAnotherUser) {
  const auto other = OtherUser();
  if (!other) GTEST_SKIP() << "only root can give a folder to another user";
  TempDir dir;
  fs::create_directories(dir.Path() / "tessaly");
  GiveAway(dir.Path() / "tessaly", *other);
  try {
    MakePrivateFolder({dir.Path(), fs::path("tessaly") / "lo-profile"});
    ADD_FAILURE() << "accepted";
  } catch (const UnsafeFolder& unsafe) {
    EXPECT_EQ(unsafe.Path(), dir.Path() / "tessaly");
    EXPECT_EQ(unsafe.Fault(), FolderFault::kOtherOwner);
  }
  // Root could have made the next level in spite of the owner, so its absence shows that the check
  // came first.
  EXPECT_FALSE(fs::exists(dir.Path() / "tessaly" / "lo-profile"));
}

// Others may share the base, as they share /tmp, only while they cannot rename what is
// ours in it.
TEST(PrivateFolder, TakesABaseOthersShareOnlyWhenTheyCannotSwapOurFolder) {
  TempDir dir;
  const fs::path base = dir.Path() / "base";
  fs::create_directory(base);
  // Mode 0777 without the sticky bit lets anyone rename or remove entries in the base, whoever
  // owns them.
  fs::permissions(base, fs::perms::all);
  EXPECT_THROW(MakePrivateFolder({base, "tessaly"}), UnsafeFolder);
  EXPECT_FALSE(fs::exists(base / "tessaly"));
  fs::permissions(base, fs::perms::all | fs::perms::sticky_bit);
  EXPECT_EQ(MakePrivateFolder({base, "tessaly"}), base / "tessaly");
  // A temporary folder like the first is refused before a scratch folder is made in it.
  fs::permissions(base, fs::perms::all);
  // Declared after dir and so destroyed before it: TMPDIR is restored before the folder it names
  // is cleaned up.
  const ScopedEnvironment temporary("TMPDIR", base.c_str());
  EXPECT_THROW(ScratchFolder("tessaly-test"), UnsafeFolder);
}

TEST(PrivateFolder, RefusesABaseOfAnotherUser) {
  const auto other = OtherUser();
  if (!other) GTEST_SKIP() << "only root can give a folder to another user";
  TempDir dir;
  const fs::path base = dir.Path() / "base";
  fs::create_directory(base);
  GiveAway(base, *other);
  EXPECT_THROW(MakePrivateFolder({base, "tessaly"}), UnsafeFolder);
  EXPECT_FALSE(fs::exists(base / "tessaly"));
}

// Cron jobs and service managers may start us without HOME: the cache then lies in the
// home the user database names, never in a folder others can write in.
TEST(UserCacheFolder, ComesFromAbsolutePathsOnly) {
  const passwd* user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  // The path is built at once, before UserCacheFolder can look up the user again and overwrite the
  // record.
  const fs::path database_cache = fs::path(user->pw_dir) / ".cache";
  struct Case {
    const char* cache;
    const char* home;
    fs::path expected;
  };
  // An absolute XDG_CACHE_HOME wins, then an absolute HOME with .cache added, then the database's
  // home. An empty or relative value counts the same as an unset one.
  const Case cases[] = {
      {"/srv/cache", "/srv/home", "/srv/cache"},
      {"relative/cache", "/srv/home", "/srv/home/.cache"},
      {"", "/srv/home", "/srv/home/.cache"},
      {nullptr, nullptr, database_cache},
      {"", "", database_cache},
      {nullptr, "relative/home", database_cache},
  };
  for (const auto& expected : cases) {
    // An unset variable is a null pointer here, which must not reach std::string, so a word stands
    // in for it.
    SCOPED_TRACE(std::string(expected.cache ? expected.cache : "(unset)") + " " +
                 (expected.home ? expected.home : "(unset)"));
    const ScopedEnvironment cache("XDG_CACHE_HOME", expected.cache);
    const ScopedEnvironment home("HOME", expected.home);
    EXPECT_EQ(UserCacheFolder(), expected.expected);
  }
}

}  // namespace
}  // namespace tessaly
