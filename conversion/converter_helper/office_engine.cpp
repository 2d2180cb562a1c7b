#include "conversion/converter_helper/office_engine.h"

#define LOK_USE_UNSTABLE_API
#include <LibreOfficeKit/LibreOfficeKit.h>
#include <LibreOfficeKit/LibreOfficeKitInit.h>

#include <cstdio>
#include <memory>

#include "conversion/convert_protocol.h"

namespace tessaly::converter_helper {
namespace {

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '_' || byte == '.' || byte == '~' || byte == '/';
}

struct DocumentCloser {
  void operator()(LibreOfficeKitDocument* document) const { document->pClass->destroy(document); }
};

}  // namespace

std::string FileUrl(const std::filesystem::path& path) {
  std::string url = "file://";
  for (const char c : path.native()) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      url += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      url += hex;
    }
  }
  return url;
}

OfficeEngine::OfficeEngine(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder)
    : office_(lok_init_2(program_folder.c_str(), FileUrl(profile_folder).c_str())) {}

OfficeEngine::~OfficeEngine() {
  // A clean close lets the profile keep what the engine prepared, which makes the next
  // start several times faster.
  if (office_) office_->pClass->destroy(office_);
}

std::optional<std::string> OfficeEngine::ExportFlatOdf(const std::filesystem::path& document,
                                                       const std::filesystem::path& flat_odf) {
  // No password feature is enabled, so an encrypted document fails at once instead of
  // waiting for a password; without EnableMacrosExecution no document macro ever runs.
  const std::unique_ptr<LibreOfficeKitDocument, DocumentCloser> loaded(
      office_->pClass->documentLoadWithOptions(office_, FileUrl(document).c_str(), ""));
  if (!loaded) return std::string(convert_protocol::kCannotLoad);
  if (!loaded->pClass->saveAs(loaded.get(), FileUrl(flat_odf).c_str(), "fodt", nullptr)) {
    return std::string(convert_protocol::kCannotExport);
  }
  return std::nullopt;
}

}  // namespace tessaly::converter_helper
