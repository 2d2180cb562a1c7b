/*
 * Checks the keyed content mark against a published HMAC-SHA-256 vector, and the key file behind
 * such marks: it is made on first use, read back unchanged later, and refused with its path in the
 * error when its kind, mode or length is wrong.
 */
#include "text/secret_key.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"
#include "text/content_hash.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(ContentMark, IsHmacSha256) {
  // RFC 4231, test case 2.
  EXPECT_EQ(ContentMark("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(SecretKey, MadeOnceAndTheUsersAlone) {
  test::TempDir folder;
  const std::string key = SecretKey(folder.Path(), "run.key");
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(SecretKey(folder.Path(), "run.key"), key);
  struct stat info = {};
  ASSERT_EQ(stat((folder.Path() / "run.key").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(SecretKey(folder.Path(), "other.key"), key);
}

// Another user who could plant or widen the key could read or choose our marks.
TEST(SecretKey, APlantedOrWidenedKeyIsRefusedNamingIt) {
  test::TempDir folder;
  const fs::path key = folder.Path() / "run.key";
  // As long as a real key, so the length cannot be what gets the link and the group-readable file
  // refused.
  const std::string theirs(32, 'x');
  const struct {
    const char* what;
    void (*plant)(const fs::path& at, const std::string& bytes);
  } cases[] = {
      {"a link to another file",
       [](const fs::path& at, const std::string& bytes) {
         std::ofstream(at.string() + ".target") << bytes;
         fs::create_symlink(at.string() + ".target", at);
       }},
      {"readable by the group",
       [](const fs::path& at, const std::string& bytes) {
         std::ofstream(at) << bytes;
         fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
       }},
      {"a pipe that never answers", [](const fs::path& at, const std::string&) { mkfifo(at.c_str(), 0600); }},
      {"cut short",
       [](const fs::path& at, const std::string&) {
         std::ofstream(at) << "short";
         // The mode is right here, which leaves the five-byte length as the only fault.
         fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes a link itself, not its target, and a path that does not exist is no error, as in the
    // first round.
    fs::remove(key);
    fs::remove(key.string() + ".target");
    c.plant(key, theirs);
    try {
      SecretKey(folder.Path(), "run.key");
      ADD_FAILURE() << "the planted key was used";
    } catch (const fs::filesystem_error& error) {
      EXPECT_EQ(error.path1(), key);
    }
  }
}

}  // namespace
}  // namespace tessaly
