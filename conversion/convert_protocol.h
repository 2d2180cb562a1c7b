#pragma once
// The line protocol between the office converter and its helper process. Every message
// is one line ending in LF; paths travel percent-escaped, so they may hold any byte.
//
//   helper, once started:  "ready" | "ready public" | "error <engine reason>"
//                          ("ready public": documents go through the slower public route)
//   parent:                "convert <document path> <template text path>"
//   helper:                "ok" | "error <reason>"
//   parent:                "quit"   (the helper closes the engine and ends)

#include <optional>
#include <string>
#include <string_view>

namespace tessaly::convert_protocol {

inline constexpr std::string_view kReady = "ready";
inline constexpr std::string_view kReadyOnPublicRoute = "ready public";
inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kQuit = "quit";
inline constexpr std::string_view kErrorPrefix = "error ";

// Reasons the helper gives when the office engine does not start: LibreOfficeKit did
// not start, the started engine gave no desktop, the office on a pipe did not answer.
inline constexpr std::string_view kEngineKitFailed = "engine-kit";
inline constexpr std::string_view kEngineNoDesktop = "engine-desktop";
inline constexpr std::string_view kEnginePipeFailed = "engine-pipe";

// Reasons the helper gives for a document it could not convert.
inline constexpr std::string_view kMissing = "missing";
inline constexpr std::string_view kNotWordFile = "not-word";
inline constexpr std::string_view kCannotLoad = "cannot-load";
inline constexpr std::string_view kCannotExport = "cannot-export";
inline constexpr std::string_view kCannotLayOut = "layout";
inline constexpr std::string_view kCannotWrite = "cannot-write";
inline constexpr std::string_view kBadRequest = "bad-request";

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
