#include "conversion/office_converter.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "conversion/convert_protocol.h"
#include "conversion/helper_process.h"
#include "conversion/office_release.h"
#include "conversion/text_version.h"
#include "text/gbk.h"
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

const std::string& NotStartedText() {
  static const std::string text = Gbk("文档转换程序无法启动");
  return text;
}

const std::string& TimeoutText() {
  static const std::string text = Gbk("文档转换超时，已中止");
  return text;
}

const std::string& CrashText() {
  static const std::string text = Gbk("文档转换程序意外终止");
  return text;
}

const std::string& BadPathText() {
  static const std::string text = Gbk("文件路径无效");
  return text;
}

// The message for a reason the helper gave.
std::string ReasonText(const std::string& reason) {
  static const std::map<std::string, std::string, std::less<>> kTexts = {
      {std::string(protocol::kMissing), Gbk("文件不存在")},
      {std::string(protocol::kNotWordFile), Gbk("不是 Word 97-2003 文档（.doc），或文件已损坏")},
      {std::string(protocol::kCannotLoad), Gbk("文档无法打开：文件已损坏、不完整或设有密码")},
      {std::string(protocol::kCannotExport), Gbk("文档内容无法读出")},
      {std::string(protocol::kCannotLayOut), Gbk("文档版面无法逐行读出：有一行排版没有结束")},
      {std::string(protocol::kCannotWrite), Gbk("模板文本文件无法写入")},
  };
  const auto found = kTexts.find(reason);
  return found != kTexts.end() ? found->second : Gbk("文档转换失败");
}

std::string PipeFaultText(PipeFault fault) {
  switch (fault) {
    case PipeFault::kNotSocket:
      return Gbk("那里不是套接字");
    case PipeFault::kForeignOwner:
      return Gbk("它属于其他用户");
    case PipeFault::kOpenToOthers:
      return Gbk("其他用户也可以连接");
    case PipeFault::kForeignPeer:
      return Gbk("在上面等待连接的不是本程序启动的办公进程");
  }
  return {};
}

// The message for the reason the engine did not start.
std::string EngineReasonText(const std::string& reason) {
  if (const auto unsafe = protocol::ParseUnsafePipeReason(reason)) {
    return Gbk("办公进程的管道 ") + PathText(unsafe->socket) + Gbk(" 已拒绝使用：") + PipeFaultText(unsafe->fault);
  }
  static const std::map<std::string, std::string, std::less<>> kTexts = {
      {std::string(protocol::kEngineKitFailed), Gbk("LibreOfficeKit 引擎无法启动")},
      {std::string(protocol::kEngineNoDesktop), Gbk("引擎已启动，但无法打开文档")},
      {std::string(protocol::kEnginePipeFailed), Gbk("独立办公进程没有应答")},
  };
  const auto found = kTexts.find(reason);
  return found != kTexts.end() ? found->second : Gbk("转换程序没有应答或意外终止");
}

// What is missing, and how to install it: the window stays open with its list, and the
// run can be repeated once it is there.
std::string HelperMissingText(const std::filesystem::path& helper, int error) {
  const char* why = error == ENOENT ? "不存在" : error == EACCES ? "不能执行" : nullptr;
  return Gbk("没有找到 Tessaly 的转换程序：") + PathText(helper) + Gbk("（") +
         (why != nullptr ? Gbk(why) : std::string(std::strerror(error))) +
         Gbk("）\r\r请重新安装 Tessaly（sudo apt install --reinstall tessaly），然后再进行上报文档处理。");
}

std::string EngineMissingText(const std::filesystem::path& program_folder) {
  return Gbk("没有找到办公软件 LibreOffice Writer：") + PathText(program_folder) +
         Gbk("\r\r请先安装它（sudo apt install libreoffice-writer），然后再进行上报文档处理。");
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

// The failure text for a helper that announced another contract version, or none.
std::string VersionRefusedText(const std::filesystem::path& helper, std::optional<unsigned> version) {
  const std::string theirs = version ? Gbk(" 使用协议版本 ") + std::to_string(*version) : Gbk(" 没有给出协议版本");
  return Gbk("转换程序版本不符：") + PathText(helper) + theirs + Gbk("，本程序需要版本 ") +
         std::to_string(protocol::kVersion);
}

// The notice of a shared profile refused, for `what` (the folder and why).
std::string ProfileRefusedText(const std::string& what) {
  return Gbk("    办公软件的配置文件夹不能使用：") + what + Gbk("；本次改用新建的私有配置文件夹。");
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
    if (StopStarting() || !version_refused_.empty()) return false;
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
      notices_.push_back(ProfileRefusedText(unsafe.Text()));
      return std::nullopt;
    } catch (const std::filesystem::filesystem_error& error) {
      notices_.push_back(ProfileRefusedText(PathText(error.path1()) + ": " + error.code().message()));
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool OfficeConverter::StartHelperWith(const std::filesystem::path& profile_folder) {
  version_refused_.clear();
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
    version_refused_ = VersionRefusedText(options_.helper, ready->version);
    return false;
  }
  if (!ready->public_route) return true;
  // Once for the program, however many converters a run keeps busy.
  static std::once_flag noted;
  std::call_once(noted, [this] {
    std::cerr << "tessaly: LibreOffice " << OfficeRelease(options_.program_folder)
              << ": documents are read through a separate office process, which is slower\n";
  });
  return true;
}

std::string OfficeConverter::StartFailure() const {
  if (::access(options_.helper.c_str(), X_OK) != 0) return HelperMissingText(options_.helper, errno);
  if (!OfficeEngineIn(options_.program_folder)) return EngineMissingText(options_.program_folder);
  if (!version_refused_.empty()) return version_refused_;
  const std::string release = OfficeRelease(options_.program_folder);
  return Gbk("转换程序启动失败：办公软件 ") + (release.empty() ? std::string() : release + " ") +
         EngineReasonText(start_failure_);
}

void OfficeConverter::DropHelper() {
  helper_.reset();
  helper_temporary_.reset();
  kept_profile_.reset();
}

std::optional<std::string> OfficeConverter::ConvertDocument(const std::string& document_path,
                                                            const std::filesystem::path& text) {
  std::filesystem::path document;
  try {
    document = GbkPath(document_path);
  } catch (const std::invalid_argument&) {
    return BadPathText();
  }
  // A template text left from an earlier document must never pass for this one's.
  std::error_code ignored;
  std::filesystem::remove(text, ignored);
  // A helper that died since the last document is replaced before this one.
  if (!helper_ || helper_->HasExited()) {
    if (!StartHelper()) return NotStartedText();
  }
  return Convert(document, text);
}

std::optional<std::string> OfficeConverter::Convert(const std::filesystem::path& document,
                                                    const std::filesystem::path& text) {
  const auto request =
      protocol::FormatRequest({std::filesystem::absolute(document).string(), std::filesystem::absolute(text).string()});
  // A helper that died while idle is only noticed here; the document has not been
  // handed over yet, so a fresh helper takes it.
  if (!helper_->SendLine(request) && !(StartHelper() && helper_->SendLine(request))) {
    DropHelper();
    return CrashText();
  }
  const auto reply = helper_->ReadLine(options_.convert_timeout);
  if (!reply) {
    // Engine calls cannot be cancelled: only ending the helper stops a hung conversion.
    const bool crashed = helper_->ChannelClosed();
    DropHelper();
    return crashed ? CrashText() : TimeoutText();
  }
  if (*reply == protocol::kOk) return std::nullopt;
  const auto reason = protocol::ErrorReason(*reply).value_or(std::string());
  if (reason == protocol::kCannotWrite) ThrowWriteProblem(text);
  return ReasonText(reason);
}

void OfficeConverter::CutShort() {
  cut_short_ = true;
  eventfd_write(cut_short_fd_, 1);
}

std::vector<std::string> OfficeConverter::TakeNotices() { return std::exchange(notices_, {}); }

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
