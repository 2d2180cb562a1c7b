#pragma once
// Why a converter did not start, and what its start had to tell besides, as typed
// values: the presentation words them.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "conversion/convert_protocol.h"
#include "text/private_folder.h"

namespace tessaly {

// The helper program is not there, or may not be run.
struct HelperMissing {
  std::filesystem::path helper;
  int error = 0;  // errno of the check
  bool operator==(const HelperMissing&) const = default;
};

// The office engine is not installed in the program folder.
struct EngineMissing {
  std::filesystem::path program_folder;
  bool operator==(const EngineMissing&) const = default;
};

// The helper speaks another contract version than this program, or names none.
struct HelperVersionRefused {
  std::filesystem::path helper;
  std::optional<unsigned> version;  // the helper's; nullopt when it gave none
  unsigned wanted = convert_protocol::kVersion;
  bool operator==(const HelperVersionRefused&) const = default;
};

// Why an installed engine did not start, as the helper said.
enum class EngineFault {
  kKitFailed,   // the in-process engine did not start
  kNoDesktop,   // the engine started but cannot open documents
  kPipeFailed,  // the separate office process did not answer
  kUnsafePipe,  // the separate office process's pipe was refused; see `pipe`
  kNoAnswer,    // the helper gave no reason it knows: it hung, died or said something else
};

struct EngineFailed {
  std::string release;  // the office release found; empty when unknown
  EngineFault fault = EngineFault::kNoAnswer;
  std::optional<convert_protocol::UnsafePipe> pipe;  // for kUnsafePipe
  bool operator==(const EngineFailed&) const = default;
};

using ConverterStartFailure = std::variant<HelperMissing, EngineMissing, HelperVersionRefused, EngineFailed>;

// The kept office profile could not be used: the converter started on a fresh private
// one instead.
struct ProfileRefused {
  std::filesystem::path folder;
  std::optional<FolderFault> fault;  // the folder is not safe; otherwise `error` says why it could not be used
  std::error_code error;
  bool operator==(const ProfileRefused&) const = default;
};

// The engine reads documents through a separate office process, which is slower.
struct OfficeOnPublicRoute {
  std::string release;
  bool operator==(const OfficeOnPublicRoute&) const = default;
};

// What the user should know of how a converter was started.
using ConverterNotice = std::variant<ProfileRefused, OfficeOnPublicRoute>;

}  // namespace tessaly
