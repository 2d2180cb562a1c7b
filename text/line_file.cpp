/*
 * Moves whole text files between disk and a vector of lines, holding the full content in memory.
 * Reading gathers all bytes before SplitLines cuts them; writing joins the lines first and then
 * pushes the text out until nothing is left. Failures leave as exceptions built from errno, with
 * the descriptor closed on the way.
 */
#include "text/line_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tessaly {
namespace {

// Reads errno itself, so call it right after the failed call, before anything else can change it.
std::filesystem::filesystem_error FileError(const char* action, const std::filesystem::path& path) {
  return std::filesystem::filesystem_error(action, path, std::error_code(errno, std::generic_category()));
}

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, for close reports the last write errors of some file systems.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  // Negative when the open failed or after Close, so the destructor never closes a number twice.
  int fd_;
};

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\n\nb" gives "a", "" and "b". A start that reaches the size ends the loop, so "a\r\n"
  // gives one line and empty input none.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    // The LF of a CR LF pair is skipped here, or it would count as an extra empty line.
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text.append(line).append("\r\n");
  return text;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) throw FileError("cannot open", path);
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw FileError("cannot read", path);  // such as a folder
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return SplitLines(bytes);
}

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  // O_TRUNC discards the old content at once, so anything still needed from the file must have
  // been read before.
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.Get() < 0) throw FileError("cannot create", path);
  const std::string text = JoinLines(lines);
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = ::write(file.Get(), rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw FileError("cannot write", path);
    // write may take fewer bytes than offered; the next round continues with the remainder.
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!file.Close()) throw FileError("cannot write", path);
}

}  // namespace tessaly
