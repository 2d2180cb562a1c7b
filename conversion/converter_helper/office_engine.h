#pragma once
// The office engine of the helper process: one LibreOfficeKit instance, started once.

#include <filesystem>
#include <optional>
#include <string>

struct _LibreOfficeKit;

namespace tessaly::converter_helper {

class OfficeEngine {
 public:
  // Starts the engine from its program folder with the given private user profile.
  OfficeEngine(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder);
  ~OfficeEngine();
  OfficeEngine(const OfficeEngine&) = delete;
  OfficeEngine& operator=(const OfficeEngine&) = delete;

  bool Started() const { return office_ != nullptr; }

  // Loads the document (macros never run, no password prompt) and saves it in flat ODF
  // text to `flat_odf`. nullopt on success, otherwise the protocol's reason.
  std::optional<std::string> ExportFlatOdf(const std::filesystem::path& document, const std::filesystem::path& flat_odf);

 private:
  _LibreOfficeKit* office_ = nullptr;
};

// The file URL of an absolute path, every byte outside the unreserved set percent-escaped.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace tessaly::converter_helper
