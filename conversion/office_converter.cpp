#include "conversion/office_converter.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>

#include "conversion/convert_protocol.h"
#include "conversion/helper_process.h"
#include "conversion/office_release.h"
#include "conversion/text_version.h"
#include "text/interruption.h"

namespace tessaly {
namespace {

namespace protocol = convert_protocol;

// As much as a long template text: a disk with room for less fails the probe.
constexpr std::size_t kWriteProbeSize = std::size_t{64} * 1024;

// The helper's environment besides the inherited one. Document paths reach the office
// as UTF-8 bytes, and the office reads a path in the encoding of its locale: without a
// UTF-8 locale (cron, `env -i`) it could open no document with a Chinese name.
std::vector<std::string> HelperEnvironment(const std::filesystem::path& temporary_folder) {
  std::vector<std::string> settings{protocol::TemporaryFolderSetting(temporary_folder)};
  const locale_t inherited = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  const bool utf8 = inherited != nullptr && std::string_view(nl_langinfo_l(CODESET, inherited)) == "UTF-8";
  if (inherited != nullptr) freelocale(inherited);
  if (!utf8) settings.emplace_back("LC_ALL=C.UTF-8");
  return settings;
}

// The reason a helper's reply names.
ConversionReason ReasonOf(std::string_view reply_reason) {
  static const std::map<std::string, ConversionReason, std::less<>> kReasons = {
      {std::string(protocol::kMissing), ConversionReason::kNoSuchFile},
      {std::string(protocol::kNotWordFile), ConversionReason::kNotWordDocument},
      {std::string(protocol::kCannotLoad), ConversionReason::kCannotLoad},
      {std::string(protocol::kCannotExport), ConversionReason::kCannotExport},
      {std::string(protocol::kCannotLayOut), ConversionReason::kCannotLayOut},
      {std::string(protocol::kCannotWrite), ConversionReason::kCannotWrite},
  };
  const auto found = kReasons.find(reply_reason);
  return found != kReasons.end() ? found->second : ConversionReason::kUnknown;
}

// Why the engine did not start, from the helper's reason.
EngineFailed EngineFailure(const std::string& release, const std::string& reason) {
  if (auto unsafe = protocol::ParseUnsafePipeReason(reason))
    return {release, EngineFault::kUnsafePipe, std::move(unsafe)};
  static const std::map<std::string, EngineFault, std::less<>> kFaults = {
      {std::string(protocol::kEngineKitFailed), EngineFault::kKitFailed},
      {std::string(protocol::kEngineNoDesktop), EngineFault::kNoDesktop},
      {std::string(protocol::kEnginePipeFailed), EngineFault::kPipeFailed},
  };
  const auto found = kFaults.find(reason);
  return {release, found != kFaults.end() ? found->second : EngineFault::kNoAnswer, std::nullopt};
}

// The helper says only that it could not write the template text: writing there
// ourselves tells why, such as a full disk, to name with the file.
void ThrowWriteProblem(const std::filesystem::path& text) {
  const int fd = ::open(text.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  std::error_code error;
  if (fd < 0) {
    error = std::error_code(errno, std::generic_category());
  } else {
    const std::string probe(kWriteProbeSize, '\0');
    errno = 0;
    if (::write(fd, probe.data(), probe.size()) != static_cast<ssize_t>(probe.size()) || ::fsync(fd) != 0) {
      error = std::error_code(errno != 0 ? errno : ENOSPC, std::generic_category());
    }
    ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(text, ignored);
  }
  if (error) throw std::filesystem::filesystem_error("cannot write", text, error);
}

std::filesystem::path FolderOfRunningProgram() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

std::filesystem::path OfficeProgramFolder() { return "/usr/lib/libreoffice/program"; }

bool OfficeEngineIn(const std::filesystem::path& program_folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(program_folder / "libmergedlo.so", error);
}

std::filesystem::path DefaultHelperPath() {
  if (const char* configured = std::getenv("TESSALY_CONVERT_HELPER"); configured && *configured) return configured;
  return HelperFor(FolderOfRunningProgram());
}

std::filesystem::path HelperFor(const std::filesystem::path& program_folder) {
  auto beside = program_folder / protocol::kHelperName;
  auto installed = (program_folder / TESSALY_HELPER_FROM_PROGRAMS / protocol::kHelperName).lexically_normal();
  std::error_code error;
  if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) return installed;
  return beside;
}

std::optional<PrivateFolderPath> DefaultProfileFolder() {
  const auto cache = UserCacheFolder();
  if (!cache) return std::nullopt;
  return PrivateFolderPath{*cache, std::filesystem::path("tessaly") / "lo-profile"};
}

std::vector<PrivateFolderPath> KeptProfiles(const PrivateFolderPath& profile_folder) {
  std::vector<PrivateFolderPath> profiles{profile_folder};
  for (std::size_t sibling = 2; sibling <= kMostConversionJobs; ++sibling) {
    auto levels = profile_folder.levels;
    levels.replace_filename(levels.filename().string() + "-" + std::to_string(sibling));
    profiles.push_back({profile_folder.base, levels});
  }
  return profiles;
}

ConversionWorkers OfficeConverters(std::size_t count, const OfficeConverterOptions& options) {
  return {count, [options] { return std::make_unique<OfficeConverter>(options); }};
}

OfficeConverter::OfficeConverter(OfficeConverterOptions options)
    : options_(std::move(options)), cut_short_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

OfficeConverter::~OfficeConverter() {
  DropHelper();
  if (cut_short_fd_ >= 0) close(cut_short_fd_);
}

bool OfficeConverter::Start() { return (helper_ && !helper_->HasExited()) || StartHelper(); }

int OfficeConverter::HelperId() const { return helper_ ? helper_->Id() : 0; }

bool OfficeConverter::StartHelper() {
  DropHelper();
  if (!private_profile_) {
    kept_profile_ = KeptProfile();
    if (kept_profile_ && StartHelperWith(kept_profile_->Path())) return true;
    DropHelper();
    // An interrupted start is no sign of a damaged profile, nor is a helper of another version.
    if (StopStarting() || version_refused_) return false;
    // A kept profile may be damaged, or every one in use: a fresh profile of this
    // converter's own starts slower but surely.
    private_profile_ = std::make_unique<ScratchFolder>(kPrivateProfilePrefix);
  }
  if (StartHelperWith(private_profile_->Path())) return true;
  DropHelper();
  return false;
}

bool OfficeConverter::StopStarting() const { return Interrupted() || cut_short_; }

// The first kept profile that no other converter holds, made, checked and locked;
// nullopt when all are held, or, with a notice saying why, when one cannot be used.
std::optional<FileLock> OfficeConverter::KeptProfile() {
  if (!options_.profile_folder) return std::nullopt;
  for (const auto& profile : KeptProfiles(*options_.profile_folder)) {
    try {
      if (auto held = LockFolder(MakePrivateFolder(profile))) return held;
    } catch (const UnsafeFolder& unsafe) {
      notices_.emplace_back(ProfileRefused{unsafe.Path(), unsafe.Fault(), {}});
      return std::nullopt;
    } catch (const std::filesystem::filesystem_error& error) {
      notices_.emplace_back(ProfileRefused{error.path1(), std::nullopt, error.code()});
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool OfficeConverter::StartHelperWith(const std::filesystem::path& profile_folder) {
  version_refused_.reset();
  helper_temporary_ = std::make_unique<ScratchFolder>(kHelperTemporaryPrefix);
  helper_ = HelperProcess::Start(options_.helper,
                                 protocol::FormatArguments({options_.program_folder, profile_folder, getpid()}),
                                 HelperEnvironment(helper_temporary_->Path()));
  if (!helper_) return false;
  helper_->CutShortWhenReadable(cut_short_fd_);
  return Handshake();
}

bool OfficeConverter::Handshake() {
  const auto reply = helper_->ReadLine(options_.start_timeout);
  start_failure_ = reply ? protocol::ErrorReason(*reply).value_or(std::string()) : std::string();
  const auto ready = reply ? protocol::ParseReady(*reply) : std::nullopt;
  if (!ready) return false;
  if (ready->version != protocol::kVersion) {
    version_refused_ = HelperVersionRefused{options_.helper, ready->version};
    return false;
  }
  if (ready->public_route) notices_.emplace_back(OfficeOnPublicRoute{OfficeRelease(options_.program_folder)});
  return true;
}

ConverterStartFailure OfficeConverter::StartFailure() const {
  if (::access(options_.helper.c_str(), X_OK) != 0) return HelperMissing{options_.helper, errno};
  if (!OfficeEngineIn(options_.program_folder)) return EngineMissing{options_.program_folder};
  if (version_refused_) return *version_refused_;
  return EngineFailure(OfficeRelease(options_.program_folder), start_failure_);
}

void OfficeConverter::DropHelper() {
  helper_.reset();
  helper_temporary_.reset();
  kept_profile_.reset();
}

std::optional<ConversionProblem> OfficeConverter::ConvertDocument(const std::filesystem::path& document,
                                                                  const std::filesystem::path& text) {
  // A template text left from an earlier document must never pass for this one's.
  std::error_code ignored;
  std::filesystem::remove(text, ignored);
  // A helper that died since the last document is replaced before this one.
  if (!helper_ || helper_->HasExited()) {
    if (!StartHelper()) return ConversionProblem{ConversionReason::kNotStarted, document};
  }
  if (auto reason = Convert(document, text)) return ConversionProblem{*reason, document};
  return std::nullopt;
}

std::optional<ConversionReason> OfficeConverter::Convert(const std::filesystem::path& document,
                                                         const std::filesystem::path& text) {
  const auto request =
      protocol::FormatRequest({std::filesystem::absolute(document).string(), std::filesystem::absolute(text).string()});
  // A helper that died while idle is only noticed here; the document has not been
  // handed over yet, so a fresh helper takes it.
  if (!helper_->SendLine(request) && !(StartHelper() && helper_->SendLine(request))) {
    DropHelper();
    return ConversionReason::kHelperDied;
  }
  const auto reply = helper_->ReadLine(options_.convert_timeout);
  if (!reply) {
    // Engine calls cannot be cancelled: only ending the helper stops a hung conversion.
    const bool crashed = helper_->ChannelClosed();
    DropHelper();
    return crashed ? ConversionReason::kHelperDied : ConversionReason::kTimeout;
  }
  if (*reply == protocol::kOk) return std::nullopt;
  const auto reason = protocol::ErrorReason(*reply).value_or(std::string());
  if (reason == protocol::kCannotWrite) ThrowWriteProblem(text);
  return ReasonOf(reason);
}

void OfficeConverter::CutShort() {
  cut_short_ = true;
  eventfd_write(cut_short_fd_, 1);
}

std::vector<ConverterNotice> OfficeConverter::TakeNotices() { return std::exchange(notices_, {}); }

std::optional<std::string> OfficeConverter::TextVersion() const {
  return TextVersionOf({options_.helper, options_.program_folder, FontFolders(options_.program_folder)});
}

void OfficeConverter::Quit() {
  if (!helper_) return;
  // The engine closes itself cleanly on "quit", which keeps the profile fast to start.
  if (helper_->SendLine(protocol::kQuit)) helper_->WaitForExit(std::chrono::seconds(30));
  DropHelper();
}

}  // namespace tessaly
