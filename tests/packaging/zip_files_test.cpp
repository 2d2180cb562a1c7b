/*
 * Packs small files from a temporary folder with ZipFiles, then reads the archive back from disk
 * and compares it with what went in. An empty optional from ZipFiles means the archive was
 * written. A failure goes through TellOf, which gathers the problem, the file and the UTF-8 words,
 * so one comparison covers all three. Several tests also list the folder afterwards, since a
 * leftover working file or half-written archive would appear there as an extra entry. Where
 * something already stood at the target path, the failing cases check that it is still there.
 */
#include "packaging/zip_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>

#include "presentation/failure_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_reader.h"
#include "text/content_hash.h"
#include "text/gbk.h"

namespace tessaly {

namespace {

// A failure as the user is told it: what went wrong, the file and the words (UTF-8).
struct Told {
  ZipProblem problem;
  std::filesystem::path file;
  std::string text;
  bool operator==(const Told&) const = default;
  // GoogleTest finds this through argument-dependent lookup when a comparison fails. Without it
  // the report would show raw bytes instead of the problem number, the path and the words.
  friend void PrintTo(const Told& told, std::ostream* out) {
    *out << static_cast<int>(told.problem) << " " << told.file << ": " << told.text;
  }
};

// Success stays nullopt, so comparing it with an expected Told fails cleanly instead of
// dereferencing nothing. The failure's words arrive in code page 936 and become UTF-8 here,
// because the literals in this source are UTF-8.
std::optional<Told> TellOf(const std::optional<ZipFailure>& failure) {
  if (!failure) return std::nullopt;
  return Told{failure->problem, failure->file, GbkToUtf8Lossy(ZipFailureText(*failure))};
}

using test::ReadArchive;
using test::ReadFileBytes;
using test::TempDir;

// Bit 11 of a zip entry's general purpose flags declares that the entry's name is UTF-8.
constexpr unsigned kUtf8NameFlag = 0x800;
constexpr int kDeflated = 8;

// Every byte value, then enough varied text to span several read chunks.
std::string BinaryContent() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // The remainders jump about (0, 7919, 5831, 3743, ...), so the text is not one repeated line.
  // Each line takes 3 to 7 bytes, which makes at least 90000 bytes in all, and the largest
  // product, 29999 * 7919, still fits an int.
  for (int i = 0; i < 30000; ++i) bytes += std::to_string(i * 7919 % 10007) + "\r\n";
  return bytes;
}

// A directory iterator gives no fixed order, so the names are sorted before they are compared.
// Sorting goes by bytes, which puts names starting with Chinese characters after the ASCII ones.
// Subfolders are listed but not entered.
std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path().filename());
  std::sort(entries.begin(), entries.end());
  return entries;
}

TEST(ZipFilesTest, StoresCodePage936NamesWithUnicodePathAndExactContent) {
  TempDir dir;
  const std::string gbk_name_valid_as_utf8 = Gbk("谩.doc");  // C3 A1: also UTF-8 for "á"
  // Stops the test if the conversion gives other bytes, since the name would then no longer be
  // readable both as code page 936 and as UTF-8.
  ASSERT_EQ(gbk_name_valid_as_utf8.substr(0, 2), "\xC3\xA1");
  const std::vector<ArchiveMember> members = {
      {Gbk("标准建议书.doc"), dir.Write("a.doc", BinaryContent())},
      {gbk_name_valid_as_utf8, dir.Write("b.doc", "short")},
      {"sqlcommand.sql", dir.Write("empty.sql", "")},
  };
  const auto archive = dir.Path() / "上传文件.zip";

  ASSERT_FALSE(ZipFiles(archive, members).has_value());

  const auto read = ReadArchive(archive);
  // The loop below indexes read by the members' positions, so a differing count has to stop the
  // test here.
  ASSERT_EQ(read.size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(members[i].name);
    EXPECT_EQ(read[i].raw_name, members[i].name);
    // The raw name holds code page 936 bytes, so the flag must stay clear. With it set, a reader
    // would decode C3 A1 as "á" instead of "谩".
    EXPECT_EQ(read[i].flags & kUtf8NameFlag, 0u);
    // This holds for the empty file too: it is not switched to the stored method for having no
    // content.
    EXPECT_EQ(read[i].method, kDeflated);
    EXPECT_EQ(read[i].content, ReadFileBytes(members[i].source));
    // The UTF-8 name must stand in both the local header and the central directory, because some
    // readers take names from one and some from the other.
    const test::UnicodePath expected{1, true, GbkToUtf8(members[i].name).value()};
    EXPECT_EQ(read[i].local_unicode_path, expected);
    EXPECT_EQ(read[i].central_unicode_path, expected);
  }
  EXPECT_EQ(test::UnzipListing(archive), (std::vector<std::string>{"标准建议书.doc", "谩.doc", "sqlcommand.sql"}));
  EXPECT_EQ(FolderEntries(dir.Path()),
            (std::vector<std::filesystem::path>{"a.doc", "b.doc", "empty.sql", "上传文件.zip"}));
}

TEST(ZipFilesTest, ReplacesAnExistingArchiveWhole) {
  TempDir dir;
  const auto archive = dir.Path() / "上传文件.zip";
  ASSERT_FALSE(ZipFiles(archive, {{"old.doc", dir.Write("old.doc", "old")}}).has_value());

  // The second call has the same target but another member. Finding exactly one entry afterwards
  // shows that the archive was replaced, not appended to.
  ASSERT_FALSE(ZipFiles(archive, {{"new.doc", dir.Write("new.doc", "new")}}).has_value());

  const auto read = ReadArchive(archive);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].raw_name, "new.doc");
  EXPECT_EQ(read[0].content, "new");
}

TEST(ZipFilesTest, UnreadableMemberNamesItsFileAndKeepsTheOldArchive) {
  TempDir dir;
  const auto archive = dir.Path() / "上传文件.zip";
  dir.Write("上传文件.zip", "an earlier archive");
  const auto unreadable = dir.Path() / "folder.doc";
  std::filesystem::create_directory(unreadable);  // exists, but reading it fails even for root

  // The readable member comes first, so the failure belongs to the second one and must name that
  // file, not the archive or the first member.
  const auto failure = ZipFiles(archive, {{"a.doc", dir.Write("a.doc", "a")}, {"b.doc", unreadable}});

  EXPECT_EQ(TellOf(failure), (Told{ZipProblem::kNotRegularFile, unreadable, "不是普通文件（文件夹）"}));
  EXPECT_EQ(ReadFileBytes(archive), "an earlier archive");
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::filesystem::path>{"a.doc", "folder.doc", "上传文件.zip"}));
}

// The content is checked as it is copied, so a document swapped after every earlier
// check is still never packed.
TEST(ZipFilesTest, AMemberWhoseContentIsNotTheHashedOneFailsTheArchive) {
  TempDir dir;
  const auto archive = dir.Path() / "上传文件.zip";
  const auto source = dir.Write("a.doc", "swapped");
  // The third field of a member is the hash its content must have. Here the file holds "swapped"
  // while the hash is that of "original".
  const auto failure = ZipFiles(archive, {{"a.doc", source, ContentHash("original")}});
  EXPECT_EQ(TellOf(failure), (Told{ZipProblem::kChangedAfterRun, source, "在上报文档处理之后已被修改"}));
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::filesystem::path>{"a.doc"}));
  // The same file packs once the hash matches, so the failure above came from the hash alone.
  EXPECT_FALSE(ZipFiles(archive, {{"a.doc", source, ContentHash("swapped")}}).has_value());
}

// Whatever a forged list names, no member unpacks outside the folder it is unpacked in.
TEST(ZipFilesTest, AMemberNameThatLeavesTheUnpackingFolderFailsTheArchive) {
  TempDir dir;
  const auto archive = dir.Path() / "上传文件.zip";
  const auto source = dir.Write("a.doc", "a");
  // The names cover a leading "..", one that climbs out after going down ("home/../../a.doc" goes
  // down one level and up two), an absolute path, an empty step, a "." step, an empty name and a
  // trailing slash.
  for (const std::string name :
       {"../a.doc", "home/../../a.doc", "/etc/a.doc", "home//a.doc", "home/./a.doc", "", "a/"}) {
    EXPECT_EQ(TellOf(ZipFiles(archive, {{name, source}})),
              (Told{ZipProblem::kMemberNameNotPlain, source, "在上传文件中的成员名不是普通的相对文件名：" + name}))
        << name;
  }
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::filesystem::path>{"a.doc"}));
  // Two dots are refused only as a whole step. "..标准建议书.doc" merely begins with them, so it is an
  // ordinary file name and packs.
  EXPECT_FALSE(ZipFiles(archive, {{Gbk("home/用户/..标准建议书.doc"), source}}).has_value());
}

TEST(ZipFilesTest, UnwritableTargetNamesTheArchive) {
  TempDir dir;
  const auto source = dir.Write("a.doc", "a");
  dir.Write("plain-file", "");
  // The archive's own path becomes a folder with a file in it, which a finished archive cannot
  // replace.
  dir.Write("上传文件.zip/kept", "a folder in the archive's place");
  // The reasons are the system's English messages for the three errors, so these rows rely on the
  // test running in the default locale.
  const struct {
    const char* archive;
    const char* reason;
  } cases[] = {
      {"missing-folder/上传文件.zip", "No such file or directory"},
      {"plain-file/上传文件.zip", "Not a directory"},
      {"上传文件.zip", "Is a directory"},  // fails only when the finished archive is moved into place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    const auto archive = dir.Path() / c.archive;

    const auto failure = ZipFiles(archive, {{"a.doc", source}});

    EXPECT_EQ(TellOf(failure), (Told{ZipProblem::kCannotWrite, archive, "无法写入: " + std::string(c.reason)}));
  }
  // After three failed attempts the folder holds just what the test put there. The last row
  // matters most, as its archive was already complete when the move failed and must have been
  // removed again.
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::filesystem::path>{"a.doc", "plain-file", "上传文件.zip"}));
  EXPECT_EQ(ReadFileBytes(dir.Path() / "上传文件.zip/kept"), "a folder in the archive's place");
}

// Permission bits stop neither reading nor writing for root.
TEST(ZipFilesTest, PermissionsDeniedAreReported) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not apply to root";
  TempDir dir;
  const auto locked = dir.Write("locked.doc", "secret");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  std::filesystem::create_directory(dir.Path() / "read-only");
  // Read and execute without write lets the folder be entered and listed, but no file can be
  // created in it.
  std::filesystem::permissions(dir.Path() / "read-only",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto readable = dir.Write("a.doc", "a");

  const auto unreadable = ZipFiles(dir.Path() / "上传文件.zip", {{"locked.doc", locked}});
  const auto unwritable_archive = dir.Path() / "read-only/上传文件.zip";
  const auto unwritable = ZipFiles(unwritable_archive, {{"a.doc", readable}});

  EXPECT_EQ(TellOf(unreadable), (Told{ZipProblem::kCannotRead, locked, "无法读取: Permission denied"}));
  EXPECT_EQ(TellOf(unwritable), (Told{ZipProblem::kCannotWrite, unwritable_archive, "无法写入: Permission denied"}));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "上传文件.zip"));
  std::filesystem::permissions(dir.Path() / "read-only", std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "read-only"));
}

}  // namespace
}  // namespace tessaly
