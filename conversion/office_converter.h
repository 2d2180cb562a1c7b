#pragma once
// The document converter built on the office engine (LibreOfficeKit). The engine runs in
// a helper process, started once per run and reused for every document, so a document
// that hangs or crashes the engine costs only that document.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion_queue.h"
#include "conversion/document_converter.h"
#include "text/file_lock.h"
#include "text/private_folder.h"
#include "text/scratch_folder.h"

namespace tessaly {

class HelperProcess;

// The prefixes of the private profile folders, and of the helper's own temporary
// folders, under the temporary folder.
inline constexpr const char* kPrivateProfilePrefix = "tessaly-profile";
inline constexpr const char* kHelperTemporaryPrefix = "tessaly-engine";

// The folder of the office engine's program and libraries.
std::filesystem::path OfficeProgramFolder();
// Whether the office engine is installed in `program_folder`: it holds the engine library.
bool OfficeEngineIn(const std::filesystem::path& program_folder);
// The helper executable (named in convert_protocol.h): $TESSALY_CONVERT_HELPER when set, otherwise HelperFor the
// running program's folder.
std::filesystem::path DefaultHelperPath();
// The helper of the programs in `program_folder`: beside them in the build tree, in the
// helper folder of the installed tree (../lib/tessaly from /usr/bin) once installed.
std::filesystem::path HelperFor(const std::filesystem::path& program_folder);
// The engine's private user profile, kept between runs because a prepared profile starts
// several times faster: tessaly/lo-profile in the user's cache folder. nullopt when the
// user has none: each converter then makes a profile of its own.
std::optional<PrivateFolderPath> DefaultProfileFolder();
// The kept profiles a converter may take, in this order: the profile folder itself and,
// for the further converters of a run or of runs at the same time, its siblings "-2",
// "-3", … (as many as a run may keep busy).
std::vector<PrivateFolderPath> KeptProfiles(const PrivateFolderPath& profile_folder);

struct OfficeConverterOptions {
  std::filesystem::path helper = DefaultHelperPath();
  std::filesystem::path program_folder = OfficeProgramFolder();
  std::optional<PrivateFolderPath> profile_folder = DefaultProfileFolder();
  std::chrono::milliseconds start_timeout{120'000};
  std::chrono::milliseconds convert_timeout{60'000};
};

// `count` converters of these options for a run: the run's own and the further ones.
ConversionWorkers OfficeConverters(std::size_t count, const OfficeConverterOptions& options = {});

class OfficeConverter : public DocumentConverter {
 public:
  explicit OfficeConverter(OfficeConverterOptions options = {});
  ~OfficeConverter() override;

  bool Start() override;
  // The office not installed, a helper of another version refused, or the office release
  // found and why its engine did not start.
  ConverterStartFailure StartFailure() const override;
  std::optional<ConversionProblem> ConvertDocument(const std::filesystem::path& document_path,
                                                   const std::filesystem::path& text_path) override;
  void Quit() override;
  void CutShort() override;
  std::vector<ConverterNotice> TakeNotices() override;
  std::optional<std::string> TextVersion() const override;

  // The running helper's process id, 0 when none runs.
  int HelperId() const;

 private:
  bool StartHelper();
  bool StopStarting() const;
  std::optional<FileLock> KeptProfile();
  bool StartHelperWith(const std::filesystem::path& profile_folder);
  bool Handshake();
  void DropHelper();
  std::optional<ConversionReason> Convert(const std::filesystem::path& document, const std::filesystem::path& text);

  OfficeConverterOptions options_;
  // The kept profile the helper uses, locked while it does: two offices writing one
  // profile at once would spoil it.
  std::optional<FileLock> kept_profile_;
  // A profile of this converter's own, used when no kept one does; it outlives the
  // helper that uses it.
  std::unique_ptr<ScratchFolder> private_profile_;
  std::unique_ptr<HelperProcess> helper_;
  // The helper's temporary folder: the engine leaves files in it that it never removes.
  std::unique_ptr<ScratchFolder> helper_temporary_;
  // The helper's reason (a protocol word) for the last failed start; empty when it gave none.
  std::string start_failure_;
  // Why the last helper started was refused for its version; nullopt when it was not.
  std::optional<HelperVersionRefused> version_refused_;
  std::vector<ConverterNotice> notices_;
  // Readable once CutShort was called: every wait for the helper polls it.
  int cut_short_fd_ = -1;
  std::atomic<bool> cut_short_ = false;
};

}  // namespace tessaly
