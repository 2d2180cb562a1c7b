#pragma once
// The contract between the office converter and its helper process, both sides' one
// source: how the helper is started (and so recognised among running processes), and
// the lines they exchange.
//
// Started as:  tessaly-convert-helper <office program folder> <profile folder> <starter id>
//              with TMPDIR set to a folder of the helper's own
//
// Every message is one line ending in LF; paths travel percent-escaped, so they may hold
// any byte.
//
//   helper, once started:  "ready <version>" | "ready <version> public" | "error <engine reason>"
//                          | "error engine-pipe-unsafe <socket path> <pipe fault>"
//                          ("public": documents go through the slower public route)
//   parent:                "convert <document path> <template text path>"
//   helper:                "ok" | "error <reason>"
//   parent:                "quit"   (the helper closes the engine and ends)

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/office_pipe.h"

namespace tessaly::convert_protocol {

// The helper executable's file name, by which leftover helpers are found, too.
inline constexpr std::string_view kHelperName = "tessaly-convert-helper";

// The version of this contract. The converter refuses a helper that announces another,
// or none, as helpers did before the handshake carried a version.
inline constexpr unsigned kVersion = 2;

// With "public" as its value in the helper's environment, the helper reads documents
// through a separate office process only, never through the office's internal entry points.
inline constexpr std::string_view kRouteVariable = "TESSALY_OFFICE_ROUTE";
inline constexpr std::string_view kPublicRoute = "public";

inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kQuit = "quit";
inline constexpr std::string_view kErrorPrefix = "error ";

// Reasons the helper gives when the office engine does not start: LibreOfficeKit did
// not start, the started engine gave no desktop, the office on a pipe did not answer.
inline constexpr std::string_view kEngineKitFailed = "engine-kit";
inline constexpr std::string_view kEngineNoDesktop = "engine-desktop";
inline constexpr std::string_view kEnginePipeFailed = "engine-pipe";
// The office's pipe was refused before anything was sent through it (office_pipe.h).
inline constexpr std::string_view kEnginePipeUnsafe = "engine-pipe-unsafe";

// Reasons the helper gives for a document it could not convert.
inline constexpr std::string_view kMissing = "missing";
inline constexpr std::string_view kNotWordFile = "not-word";
inline constexpr std::string_view kCannotLoad = "cannot-load";
inline constexpr std::string_view kCannotExport = "cannot-export";
inline constexpr std::string_view kCannotLayOut = "layout";
inline constexpr std::string_view kCannotWrite = "cannot-write";
inline constexpr std::string_view kBadRequest = "bad-request";

// The helper's arguments, after the program itself.
struct HelperArguments {
  std::filesystem::path program_folder;  // the office's program folder
  std::filesystem::path profile_folder;  // the engine's private user profile
  // The process that started the helper. A helper dies with it, so one whose parent is
  // another process has outlived its run.
  pid_t starter = 0;
  bool operator==(const HelperArguments&) const = default;
};

std::vector<std::string> FormatArguments(const HelperArguments& arguments);
// nullopt unless exactly the three arguments, the last a process id.
std::optional<HelperArguments> ParseArguments(const std::vector<std::string>& words);
// The helper's environment entry ("NAME=value") for its own temporary folder: the engine
// leaves files there that it never removes.
std::string TemporaryFolderSetting(const std::filesystem::path& folder);

// The reason for a refused office pipe: its socket and what is wrong with it.
struct UnsafePipe {
  std::filesystem::path socket;
  PipeFault fault = PipeFault::kNotSocket;
  bool operator==(const UnsafePipe&) const = default;
};

std::string UnsafePipeReason(const UnsafePipe& unsafe);
// nullopt when the reason is no refused pipe's.
std::optional<UnsafePipe> ParseUnsafePipeReason(std::string_view reason);

// The helper's first line once its engine runs.
struct Ready {
  std::optional<unsigned> version;  // none from a helper older than the versioned handshake
  bool public_route = false;
  bool operator==(const Ready&) const = default;
};

std::string FormatReady(const Ready& ready);
// nullopt when the line is no ready line.
std::optional<Ready> ParseReady(std::string_view line);

struct ConvertRequest {
  std::string document_path;  // file-system bytes
  std::string text_path;
  bool operator==(const ConvertRequest&) const = default;
};

// The request line, without its LF.
std::string FormatRequest(const ConvertRequest& request);
// nullopt when the line is no well-formed convert request.
std::optional<ConvertRequest> ParseRequest(std::string_view line);

// "error <reason>"
std::string ErrorReply(std::string_view reason);
// The reason of an error reply; nullopt when the line is no error reply.
std::optional<std::string> ErrorReason(std::string_view line);

}  // namespace tessaly::convert_protocol
