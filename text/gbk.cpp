#include "text/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace tessaly {
namespace {

// One iconv conversion descriptor, closed when the handle goes out of scope.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    // iconv_open's documented failure value is the descriptor (iconv_t)-1.
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~IconvHandle() { iconv_close(handle_); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  // Converts as much as possible; stops at the first invalid or incomplete sequence.
  // Returns the number of input bytes consumed.
  std::size_t Convert(std::string_view input, std::string& output) {
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    char buffer[4096];
    while (in_left > 0) {
      char* out = buffer;
      std::size_t out_left = sizeof buffer;
      const std::size_t result = iconv(handle_, &in, &in_left, &out, &out_left);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    return input.size() - in_left;
  }

 private:
  iconv_t handle_;
};

std::optional<std::string> ConvertExactly(const char* to, const char* from, std::string_view input) {
  IconvHandle handle(to, from);
  std::string output;
  if (handle.Convert(input, output) != input.size()) return std::nullopt;
  return output;
}

constexpr const char* kGbk = "CP936";
constexpr const char* kUtf8 = "UTF-8";

}  // namespace

std::optional<std::string> GbkToUtf8(std::string_view gbk) { return ConvertExactly(kUtf8, kGbk, gbk); }

std::optional<std::string> Utf8ToGbk(std::string_view utf8) { return ConvertExactly(kGbk, kUtf8, utf8); }

std::string GbkToUtf8Lossy(std::string_view gbk) {
  IconvHandle handle(kUtf8, kGbk);
  std::string output;
  while (!gbk.empty()) {
    gbk.remove_prefix(handle.Convert(gbk, output));
    if (!gbk.empty()) {
      output += "\xEF\xBF\xBD";  // U+FFFD for the byte that could not be decoded
      gbk.remove_prefix(1);
    }
  }
  return output;
}

std::filesystem::path GbkPath(std::string_view gbk) {
  const auto utf8 = GbkToUtf8(gbk);
  if (!utf8) throw std::invalid_argument("path is not valid code page 936 text: " + GbkToUtf8Lossy(gbk));
  return std::filesystem::path(*utf8);
}

std::optional<std::string> PathToGbk(const std::filesystem::path& path) { return Utf8ToGbk(path.string()); }

std::string PathText(const std::filesystem::path& path) {
  if (auto gbk = PathToGbk(path)) return *gbk;
  IconvHandle handle(kGbk, kUtf8);
  std::string_view utf8 = path.native();
  std::string output;
  while (!utf8.empty()) {
    utf8.remove_prefix(handle.Convert(utf8, output));
    if (utf8.empty()) break;
    output += '?';
    // Skip the whole UTF-8 sequence that could not be converted.
    do {
      utf8.remove_prefix(1);
    } while (!utf8.empty() && (static_cast<unsigned char>(utf8.front()) & 0xC0) == 0x80);
  }
  return output;
}

std::string Gbk(std::string_view utf8) {
  auto gbk = Utf8ToGbk(utf8);
  if (!gbk) throw std::invalid_argument("text cannot be written in code page 936");
  return *gbk;
}

}  // namespace tessaly
