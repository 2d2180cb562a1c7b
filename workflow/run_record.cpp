/*
 * Ties a folder's result files to the documents they came from, through a text record of sizes and
 * content hashes that ends in a mark made with the user's key. PublishResults writes the record
 * between the file list and the commit of the command file; ResultFilesMismatch later digests the
 * files again and returns the first difference. Formatting and parsing mirror each other line by
 * line, so a change to one needs the same change in the other.
 */
#include "workflow/run_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "form/document_names.h"
#include "form/submission_list.h"
#include "text/gbk.h"
#include "text/line_file.h"
#include "text/private_folder.h"
#include "text/regular_file.h"
#include "text/secret_key.h"
#include "text/temporary_file.h"

namespace tessaly {
namespace {

// Version 2 holds content hashes, version 3 is marked; an earlier record asks for a new run.
constexpr std::string_view kFirstLine = "tessaly run record 3";
// The trailing blank is part of the word: ContentAndMark skips all five characters to reach the
// mark.
constexpr std::string_view kMarkWord = "mark ";
constexpr const char* kKeyName = "run-record.key";
constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

// Reads a file of the working folder, which another user sharing it could have swapped
// for a pipe that never answers.
std::string ReadBytes(const std::filesystem::path& path) { return RegularFile(path).ReadAll(); }

// Digests the file chunk by chunk, so a large document is never held whole in memory.
DocumentStamp StampOf(const std::filesystem::path& path) {
  RegularFile file(path);
  ContentDigester digester;
  std::string buffer(kChunkSize, '\0');
  // Only the `count` bytes just read are digested, since the rest of the buffer may still hold the
  // previous chunk. A count of zero ends the loop.
  while (const std::size_t count = file.Read(buffer.data(), buffer.size())) {
    digester.Add(std::string_view(buffer.data(), count));
  }
  return {path, digester.Digest()};
}

// Reads "<word> <number>..." fields off the front of a line.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}
  bool Word(std::string_view word) { return Take() == word; }
  // The field is stored before it is tested, so after false `hash` holds the rejected text.
  bool Hash(std::string& hash) {
    hash = std::string(Take());
    return IsContentHash(hash);
  }
  // The whole field must be the number: for "12x" from_chars reads 12 but stops at the x, so `end`
  // falls short and the field is refused.
  template <typename Number>
  bool Read(Number& number) {
    const std::string_view field = Take();
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    return error == std::errc() && end == field.data() + field.size() && !field.empty();
  }
  std::string_view Rest() const { return rest_; }

 private:
  // Cuts at a single blank, so two blanks in a row give an empty field. From "document 12 ab /x y"
  // three calls leave "/x y", blank included.
  std::string_view Take() {
    const auto blank = rest_.find(' ');
    const std::string_view field = rest_.substr(0, blank);
    rest_ = blank == std::string_view::npos ? std::string_view() : rest_.substr(blank + 1);
    return field;
  }
  // A view only: the line it was made from must outlive this object.
  std::string_view rest_;
};

bool ReadDigest(std::string_view line, std::string_view word, ContentDigest& digest) {
  Fields fields(line);
  return fields.Word(word) && fields.Read(digest.size) && fields.Hash(digest.hash) && fields.Rest().empty();
}

// The path is whatever follows the first three fields, which is why it stands last in the line:
// its own blanks need no quoting.
std::optional<DocumentStamp> ReadDocument(std::string_view line) {
  Fields fields(line);
  DocumentStamp stamp;
  if (!fields.Word("document") || !fields.Read(stamp.content.size) || !fields.Hash(stamp.content.hash)) {
    return std::nullopt;
  }
  // The record names each document as the list file does.
  auto path = ListedPathOf(fields.Rest());
  if (!path) return std::nullopt;
  stamp.path = std::move(*path);
  return stamp;
}

std::size_t CountProposals(const std::vector<std::filesystem::path>& paths) {
  return static_cast<std::size_t>(std::count_if(paths.begin(), paths.end(), [](const std::filesystem::path& path) {
    return IsProposalName(FileNameText(path));
  }));
}

std::vector<std::filesystem::path> PathsOf(const std::vector<DocumentStamp>& stamps) {
  std::vector<std::filesystem::path> paths;
  paths.reserve(stamps.size());
  for (const auto& stamp : stamps) paths.push_back(stamp.path);
  return paths;
}

// A marked record's text and its mark; the mark is empty when the last line is none.
std::pair<std::string_view, std::string_view> ContentAndMark(std::string_view text) {
  // In "a\nmark X\n" the match is at 1, so the content is "a\n" and the mark "X". The content
  // keeps its line end because the mark was computed over it. Lines added after the mark count as
  // part of it, so the comparison then fails.
  const auto mark_line = text.rfind("\n" + std::string(kMarkWord));
  if (mark_line == std::string_view::npos || !text.ends_with('\n')) return {text, {}};
  const auto mark_start = mark_line + 1 + kMarkWord.size();
  return {text.substr(0, mark_line + 1), text.substr(mark_start, text.size() - 1 - mark_start)};
}

}  // namespace

std::vector<DocumentStamp> StampDocuments(const std::vector<std::filesystem::path>& paths) {
  std::vector<DocumentStamp> stamps;
  stamps.reserve(paths.size());
  for (const auto& path : paths) stamps.push_back(StampOf(path));
  return stamps;
}

std::string FormatRunRecord(const RunRecord& record) {
  std::ostringstream text;
  text << kFirstLine << '\n' << "statements " << record.statements << '\n';
  text << "commands " << record.command_file.size << ' ' << record.command_file.hash << '\n';
  text << "list " << record.file_list.size << ' ' << record.file_list.hash << '\n';
  for (const auto& stamp : record.documents) {
    text << "document " << stamp.content.size << ' ' << stamp.content.hash << ' ' << PathText(stamp.path) << '\n';
  }
  return text.str();
}

std::optional<RunRecord> ParseRunRecord(std::string_view text) {
  const auto lines = SplitLines(text);
  RunRecord record;
  Fields statements(lines.size() > 1 ? std::string_view(lines[1]) : std::string_view());
  if (lines.size() < 4 || lines[0] != kFirstLine || !statements.Word("statements") ||
      !statements.Read(record.statements) || !ReadDigest(lines[2], "commands", record.command_file) ||
      !ReadDigest(lines[3], "list", record.file_list)) {
    return std::nullopt;
  }
  // One unreadable document line discards the whole record; a record of just the four head lines
  // is valid and has no documents.
  for (std::size_t i = 4; i < lines.size(); ++i) {
    auto stamp = ReadDocument(lines[i]);
    if (!stamp) return std::nullopt;
    record.documents.push_back(std::move(*stamp));
  }
  return record;
}

std::string MarkedRunRecord(const RunRecord& record, std::string_view key) {
  const std::string text = FormatRunRecord(record);
  return text + std::string(kMarkWord) + ContentMark(key, text) + '\n';
}

// The mark is compared before anything is parsed, so no field of a record marked with another key
// reaches the caller.
std::optional<RunRecord> ParseMarkedRunRecord(std::string_view text, std::string_view key) {
  const auto [content, mark] = ContentAndMark(text);
  if (mark != ContentMark(key, content)) return std::nullopt;
  return ParseRunRecord(content);
}

std::string RunRecordKey() {
  const auto cache = UserCacheFolder();
  // Without a cache folder the "~/.cache" path only names the place in the error below; nothing is
  // created there.
  const PrivateFolderPath folder{cache.value_or("~/.cache"), "tessaly"};
  if (!cache) {
    throw std::filesystem::filesystem_error("no home folder", folder.Full(),
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  try {
    return SecretKey(MakePrivateFolder(folder), kKeyName);
  } catch (const UnsafeFolder& unsafe) {
    // Rethrown as a filesystem error, so a run that meets it while publishing ends with kFileIo
    // and this path.
    throw std::filesystem::filesystem_error(unsafe.what(), unsafe.Path(),
                                            std::make_error_code(std::errc::operation_not_permitted));
  }
}

// An absent, a damaged and a wrongly marked record all give nullopt; ResultFilesMismatch tells
// them apart. A key that cannot be had still throws.
std::optional<RunRecord> ReadRunRecord(const Workspace& workspace) {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(workspace.RunRecordPath(), missing)) return std::nullopt;
  return ParseMarkedRunRecord(ReadBytes(workspace.RunRecordPath()), RunRecordKey());
}

void PublishResults(const Workspace& workspace, CommandFile& command_file, std::vector<DocumentStamp> stamps) {
  const std::string list_text = JoinLines(workspace.List().Spellings());
  // The digest is taken from the same string that is written below, so the record describes
  // exactly those bytes.
  const RunRecord record{command_file.Statements(), command_file.Digest(), ContentDigest::Of(list_text),
                         std::move(stamps)};
  ReplaceFile(workspace.FileListPath(), list_text);
  ReplaceFile(workspace.RunRecordPath(), MarkedRunRecord(record, RunRecordKey()));
  // Last on purpose: when the list, the key or the record fails, the exception leaves before this,
  // and no command file is committed without the record that describes it.
  command_file.Commit();
}

// The documents are digested last, after the checks that need only the result files and the list
// in memory. Only a document's NotRegularFile becomes a mismatch; other read errors leave as
// exceptions.
std::optional<ResultMismatch> ResultFilesMismatch(const Workspace& workspace) {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(workspace.RunRecordPath(), missing)) {
    return ResultMismatch{MismatchKind::kNoRecord, {}, {}};
  }
  const std::string record_text = ReadBytes(workspace.RunRecordPath());
  const auto record = ParseMarkedRunRecord(record_text, RunRecordKey());
  if (!record) {
    // A record another user's program wrote, or one with digests made by hand.
    const bool unmarked = ParseRunRecord(ContentAndMark(record_text).first).has_value();
    // Parsing again without regard to the mark separates a well-formed record with a wrong mark
    // from one that cannot be read.
    return ResultMismatch{unmarked ? MismatchKind::kUnmarkedRecord : MismatchKind::kDamagedRecord, {}, {}};
  }
  const std::string list_text = ReadBytes(workspace.FileListPath());
  if (ContentDigest::Of(list_text) != record->file_list)
    return ResultMismatch{MismatchKind::kFileListNotWritten, {}, {}};
  const std::string commands = ReadBytes(workspace.CommandFilePath());
  if (ContentDigest::Of(commands) != record->command_file) {
    return ResultMismatch{MismatchKind::kCommandFileNotWritten, {}, {}};
  }
  // Order counts: the same documents listed in another sequence are a changed list.
  if (PathsOf(record->documents) != workspace.List().Items()) return ResultMismatch{MismatchKind::kListChanged, {}, {}};
  const std::size_t proposals = CountProposals(workspace.List().Items());
  const std::size_t statements = SplitLines(commands).size();
  // All three counts must agree, one line for each proposal. With 3 proposals, 3 lines and 2
  // recorded statements the result is kCountsDiffer, though it carries 3 and 3.
  if (proposals != statements || statements != record->statements) {
    return ResultMismatch{MismatchKind::kCountsDiffer, {}, {}, proposals, statements};
  }
  for (const auto& stamp : record->documents) {
    try {
      // Both stamps have the same path, so a difference here is one of size or hash.
      if (StampOf(stamp.path) != stamp) return ResultMismatch{MismatchKind::kDocumentChanged, stamp.path, {}};
    } catch (const NotRegularFile& not_regular) {
      return ResultMismatch{MismatchKind::kDocumentNotRegular, stamp.path, not_regular.Kind()};
    }
  }
  return std::nullopt;
}

}  // namespace tessaly
