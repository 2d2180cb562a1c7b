#include "packaging/upload_members.h"

#include <algorithm>
#include <cctype>

#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

bool NameTaken(const std::vector<ArchiveMember>& members, const std::string& name) {
  return std::any_of(members.begin(), members.end(), [&](const ArchiveMember& member) { return member.name == name; });
}

// A zip member name is relative: the full path is stored as unzip tools store one.
std::string FullPathMemberName(const std::string& path) {
  const auto first = path.find_first_not_of('/');
  return first == std::string::npos ? std::string() : path.substr(first);
}

std::string ProposalMemberName(const std::vector<ArchiveMember>& members, const std::string& path) {
  const std::string file_name = FileNameOf(path);
  return NameTaken(members, file_name) ? FullPathMemberName(path) : file_name;
}

std::string DraftMemberName(std::size_t position) { return "draft" + std::to_string(position) + ".doc"; }

bool IsProposal(const std::string& path) {
  static const std::string kProposalEnding = Gbk("建议书.doc");
  return Contains(FileNameOf(path), kProposalEnding);
}

bool IsDeviceName(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::toupper(c); });
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

bool IsPlainWindowsName(std::string_view name) {
  return !name.empty() && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos && name.back() != '.' &&
         name.back() != ' ' && !IsDeviceName(name);
}

std::vector<ArchiveMember> UploadMembers(const SubmissionList& list, const std::filesystem::path& command_file) {
  std::vector<ArchiveMember> members;
  const auto& items = list.Items();
  for (std::size_t position = 0; position < items.size(); ++position) {
    const std::string& path = items[position];
    const std::string name = IsProposal(path) ? ProposalMemberName(members, path) : DraftMemberName(position);
    members.push_back({name, GbkPath(path)});
  }
  members.push_back({"sqlcommand.sql", command_file});
  return members;
}

}  // namespace tessaly
