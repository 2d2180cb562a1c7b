/*
 * Names the members of a new upload archive and recognises an existing one by those same names.
 * UploadMembers walks the list once, and the members gathered so far decide whether a proposal's
 * short name is still free. IsUploadArchive reads only the names in an archive's directory, so the
 * naming rules in both directions must change together.
 */
#include "packaging/upload_members.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "form/document_names.h"
#include "text/byte_text.h"

namespace tessaly {
namespace {

constexpr std::string_view kCommandMemberName = "sqlcommand.sql";
constexpr std::size_t kMaxMemberName = 0xFFFF;  // the zip format's limit

bool NameTaken(const std::vector<ArchiveMember>& members, const std::string& name) {
  return std::any_of(members.begin(), members.end(), [&](const ArchiveMember& member) { return member.name == name; });
}

// A zip member name is relative: the full path is stored as unzip tools store one.
std::string FullPathMemberName(const std::string& path) {
  // "/d/a.doc" becomes "d/a.doc"; a path of slashes alone gives an empty name.
  const auto first = path.find_first_not_of('/');
  return first == std::string::npos ? std::string() : path.substr(first);
}

std::string ProposalMemberName(const std::vector<ArchiveMember>& members, const std::string& path) {
  const std::string file_name = FileNameOf(path);
  return NameTaken(members, file_name) ? FullPathMemberName(path) : file_name;
}

// The position counts from 0 over the whole list, proposals included: draft, proposal, draft gives
// "draft0.doc", the proposal's name, "draft2.doc".
std::string DraftMemberName(std::size_t position) { return "draft" + std::to_string(position) + ".doc"; }

bool IsProposal(const std::string& path) { return IsProposalName(FileNameOf(path)); }

bool IsDraftMemberName(std::string_view name) {
  constexpr std::string_view kStart = "draft";
  constexpr std::string_view kEnd = ".doc";
  // At least one character must remain between start and end, so "draft.doc" is refused here;
  // all_of would accept an empty number.
  if (name.size() <= kStart.size() + kEnd.size() || !name.starts_with(kStart) || !name.ends_with(kEnd)) return false;
  const auto number = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The names of the archive's members; nullopt when it is no zip archive.
std::optional<std::vector<std::string>> MemberNamesOf(const std::filesystem::path& path) {
  const unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) return std::nullopt;
  std::vector<std::string> names;
  int result = unzGoToFirstFile(zip);
  for (; result == UNZ_OK; result = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    std::string name(kMaxMemberName, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), kMaxMemberName, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    // The buffer starts at the largest size a name can have and is cut to the stored length.
    name.resize(std::min<std::size_t>(info.size_filename, kMaxMemberName));
    names.push_back(std::move(name));
  }
  unzClose(zip);
  // Leaving the loop by break keeps result at UNZ_OK, so an unreadable member gives nullopt and
  // not a shortened list.
  if (result != UNZ_END_OF_LIST_OF_FILE) return std::nullopt;
  return names;
}

}  // namespace

bool IsUploadArchive(const std::filesystem::path& path) {
  const auto names = MemberNamesOf(path);
  if (!names || std::find(names->begin(), names->end(), kCommandMemberName) == names->end()) return false;
  return std::all_of(names->begin(), names->end(), [](const std::string& name) {
    return name == kCommandMemberName || IsDraftMemberName(name) || IsProposal(name);
  });
}

std::vector<ArchiveMember> UploadMembers(const SubmissionList& list, const std::filesystem::path& command_file) {
  std::vector<ArchiveMember> members;
  const auto& items = list.Items();
  for (std::size_t position = 0; position < items.size(); ++position) {
    // Member names are code page 936, as the receiving side reads them.
    const std::string& spelling = list.Spellings()[position];
    // Spellings and Items run in parallel: the spelling gives the name, the item at the same
    // position the source.
    const std::string name = IsProposal(spelling) ? ProposalMemberName(members, spelling) : DraftMemberName(position);
    members.push_back({name, items[position]});
  }
  members.push_back({std::string(kCommandMemberName), command_file});
  return members;
}

}  // namespace tessaly
