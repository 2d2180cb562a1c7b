#include "packaging/zip_files.h"

#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "packaging/unicode_path_field.h"
#include "text/content_hash.h"
#include "text/interruption.h"
#include "text/regular_file.h"
#include "text/temporary_file.h"

namespace tessaly {
namespace {

// "Version made by": zip 2.0 on MS-DOS/Windows, the host whose archives the receiving
// side reads.
constexpr uLong kVersionMadeBy = 20;
// General-purpose flags: bit 11 stays clear, for the names are code page 936, not UTF-8.
constexpr uLong kFlagBase = 0;
constexpr std::size_t kChunkSize = std::size_t{64} * 1024;
constexpr std::uintmax_t kZip64Threshold = 0xFFFFFFFFu;

// The system's reason; none when errno was not set.
std::error_code SystemError(int error) {
  return error != 0 ? std::error_code(error, std::generic_category()) : std::error_code();
}

ZipFailure ReadFailure(const std::filesystem::path& source, int error) {
  return {ZipProblem::kCannotRead, source, SystemError(error)};
}

ZipFailure WriteFailure(const std::filesystem::path& archive, std::error_code error) {
  return {ZipProblem::kCannotWrite, archive, error};
}

ZipFailure WriteFailure(const std::filesystem::path& archive, int error) {
  return WriteFailure(archive, SystemError(error));
}

// The member's time stamp: the source's modification time in local time, as
// Windows tools store it; zip dates start in 1980.
tm_zip ZipTimeOf(const std::filesystem::path& source) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(source, error);
  const std::time_t seconds =
      error ? std::time(nullptr) : std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  std::tm local{};
  localtime_r(&seconds, &local);
  if (local.tm_year < 80) return tm_zip{0, 0, 0, 1, 0, 1980};
  // The fields are unsigned in older minizip releases and int in newer ones.
  using Field = decltype(tm_zip::tm_sec);
  return tm_zip{static_cast<Field>(local.tm_sec),  static_cast<Field>(local.tm_min),
                static_cast<Field>(local.tm_hour), static_cast<Field>(local.tm_mday),
                static_cast<Field>(local.tm_mon),  static_cast<Field>(local.tm_year + 1900)};
}

// An open archive; closed on every way out, since a failed one is thrown away anyway.
class ZipWriter {
 public:
  explicit ZipWriter(const std::filesystem::path& path) : zip_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}
  ~ZipWriter() {
    if (zip_) zipClose(zip_, nullptr);
  }
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  bool IsOpen() const { return zip_ != nullptr; }
  zipFile Handle() const { return zip_; }
  // Writes the central directory; false when it or the file's closing fails.
  bool Finish() {
    const int result = zipClose(zip_, nullptr);
    zip_ = nullptr;
    return result == ZIP_OK;
  }

 private:
  zipFile zip_;
};

bool OpenMember(zipFile zip, const ArchiveMember& member, bool zip64) {
  zip_fileinfo info{};
  info.tmz_date = ZipTimeOf(member.source);
  const std::string field = UnicodePathField(member.name);
  return zipOpenNewFileInZip4_64(zip, member.name.c_str(), &info, field.data(), static_cast<uInt>(field.size()),
                                 field.data(), static_cast<uInt>(field.size()), nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                 kVersionMadeBy, kFlagBase, zip64 ? 1 : 0) == ZIP_OK;
}

ZipFailure InterruptedAt(const std::filesystem::path& archive) { return {ZipProblem::kInterrupted, archive}; }

// Copies the source into the open member, hashing what it copies: a source that changed
// since its hash was taken fails once its end is reached.
std::optional<ZipFailure> CopyContent(RegularFile& source, zipFile zip, const ArchiveMember& member,
                                      const std::filesystem::path& archive) {
  std::vector<char> buffer(kChunkSize);
  ContentHasher hasher;
  while (const std::size_t count = source.Read(buffer.data(), buffer.size())) {
    if (tessaly::Interrupted()) return InterruptedAt(archive);
    hasher.Add(std::string_view(buffer.data(), count));
    errno = 0;
    if (zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(count)) != ZIP_OK) {
      return WriteFailure(archive, errno);
    }
  }
  if (tessaly::Interrupted()) return InterruptedAt(archive);
  if (!member.content_hash.empty() && hasher.Hex() != member.content_hash) {
    return ZipFailure{ZipProblem::kChangedAfterRun, member.source};
  }
  return std::nullopt;
}

// Whether the name unpacks below the folder the archive is unpacked in: relative, with
// no empty, "." or ".." part. '/' and '.' never occur inside a code page 936 character.
bool IsRelativeMemberName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (std::size_t start = 0; start <= name.size();) {
    const auto end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<ZipFailure> AddMember(zipFile zip, const ArchiveMember& member, const std::filesystem::path& archive) {
  if (!IsRelativeMemberName(member.name)) {
    return ZipFailure{ZipProblem::kMemberNameNotPlain, member.source, {}, member.name};
  }
  try {
    RegularFile source(member.source);
    struct stat info = {};
    const bool zip64 =
        ::fstat(source.Descriptor(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) >= kZip64Threshold;
    errno = 0;
    if (!OpenMember(zip, member, zip64)) return WriteFailure(archive, errno);
    if (auto failure = CopyContent(source, zip, member, archive)) return failure;
  } catch (const NotRegularFile& not_regular) {
    return ZipFailure{ZipProblem::kNotRegularFile, member.source, {}, {}, not_regular.Kind()};
  } catch (const std::filesystem::filesystem_error& error) {
    return ReadFailure(member.source, error.code().value());
  }
  errno = 0;
  if (zipCloseFileInZip(zip) != ZIP_OK) return WriteFailure(archive, errno);
  return std::nullopt;
}

std::optional<ZipFailure> WriteArchive(const std::filesystem::path& path, const std::vector<ArchiveMember>& members,
                                       const std::filesystem::path& archive) {
  errno = 0;
  ZipWriter writer(path);
  if (!writer.IsOpen()) return WriteFailure(archive, errno);
  for (const auto& member : members) {
    if (auto failure = AddMember(writer.Handle(), member, archive)) return failure;
  }
  errno = 0;
  if (!writer.Finish()) return WriteFailure(archive, errno);
  return std::nullopt;
}

}  // namespace

std::optional<ZipFailure> ZipFiles(const std::filesystem::path& archive, const std::vector<ArchiveMember>& members) {
  try {
    TemporaryFileBeside temporary(archive);
    if (auto failure = WriteArchive(temporary.Path(), members, archive)) return failure;
    if (const auto error = temporary.Commit()) return WriteFailure(archive, error);
    return std::nullopt;
  } catch (const std::filesystem::filesystem_error& error) {
    return WriteFailure(archive, error.code());
  }
}

}  // namespace tessaly
