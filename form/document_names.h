#pragma once
// Proposal and draft documents, recognised by their file names, and their pairing; the
// file names the receiving side can take.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Whether the receiving side, on Windows, can take the file name as the name of a plain
// file where it unpacks: none of \ / : * ? " < > |, no device name such as CON or
// LPT1 (with or without an ending), no dot or blank at the end. `name` is the name as
// the file system spells it; the characters looked for are ASCII, so they never hide
// inside a multi-byte character as "\" does in code page 936.
bool IsPlainWindowsName(std::string_view name);

// A Word document's file name ends in ".doc", in any letter case, after a name.
bool HasDocExtension(std::string_view file_name);

// The file name of a proposal contains "建议书.doc"; of a draft "草案.doc" (and not the former).
bool IsProposalName(std::string_view file_name);
bool IsDraftName(std::string_view file_name);

// A proposal's file name without its last 10 bytes ("建议书.doc"); a draft's without its last 8.
std::string ProposalStem(std::string_view file_name);
std::string DraftStem(std::string_view file_name);

// The receiving side takes only archives whose path holds "上传文件" (byte for byte,
// anywhere in the path, folder included).
bool NamesUploadFile(const std::filesystem::path& path);

enum class PairingFault {
  kNoDraft,     // a proposal without a draft of its stem
  kNoProposal,  // a draft without a proposal of its stem
  kNotNamed,    // neither a proposal's nor a draft's name
};

struct PairingProblem {
  PairingFault fault = PairingFault::kNotNamed;
  std::filesystem::path path;  // as listed
  bool operator==(const PairingProblem&) const = default;
};

// Checks that every entry is a proposal or a draft and has a partner of the same stem.
// Returns the problem of the first entry that fails, or nullopt.
std::optional<PairingProblem> CheckPairing(const std::vector<std::filesystem::path>& paths);

}  // namespace tessaly
