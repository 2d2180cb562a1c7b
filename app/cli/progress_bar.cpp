/*
 * Draws a progress bar on one terminal line and rewrites it in place. Each setter stores its value
 * and calls Draw, which composes the line anew and writes it only if it differs from what is on
 * the screen. Hide erases the line and forgets it, so the next setter draws it again. Label widths
 * are counted in terminal columns, not bytes, since a Chinese character takes several bytes and
 * two columns.
 */
#include "app/cli/progress_bar.h"

#include <sys/ioctl.h>

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cwchar>
#include <ostream>
#include <vector>

#include "presentation/shell_text.h"

namespace tessaly::cli {
namespace {

constexpr int kBarWidth = 24;
// A carriage return, then the terminal sequence that erases to the end of the line.
constexpr const char* kEraseLine = "\r\033[K";
constexpr const char* kEllipsis = "…";

// The UTF-8 locale for the width of a character, for this thread while it lives; the
// program's own locale stays as it is.
class Utf8Locale {
 public:
  // `locale_` is declared first and so is set before `previous_` uses it. If it cannot be created,
  // the thread's locale stays unchanged.
  Utf8Locale()
      : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)), previous_(locale_ ? uselocale(locale_) : nullptr) {}
  ~Utf8Locale() {
    if (!locale_) return;
    // The earlier locale is restored first, because a locale still in use must not be freed.
    uselocale(previous_);
    freelocale(locale_);
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  locale_t locale_;
  locale_t previous_;
};

struct Glyph {
  std::string bytes;
  int width;
};

// The characters of a UTF-8 text with their widths; an invalid byte counts as one column.
std::vector<Glyph> Glyphs(const std::string& utf8) {
  const Utf8Locale locale;
  std::vector<Glyph> glyphs;
  std::mbstate_t state{};
  for (std::size_t at = 0; at < utf8.size();) {
    wchar_t character = 0;
    std::size_t length = std::mbrtowc(&character, utf8.data() + at, utf8.size() - at, &state);
    int width = 1;
    // Covers an invalid sequence, one cut off at the end, and a NUL. Stepping one byte and
    // resetting the state keeps the loop moving.
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) || length == 0) {
      length = 1;
      state = {};
    } else {
      // wcwidth gives -1 for characters that cannot be printed; they count as no columns.
      width = std::max(wcwidth(character), 0);
    }
    glyphs.push_back({utf8.substr(at, length), width});
    at += length;
  }
  return glyphs;
}

// The end of the text that fits into `columns`, after an ellipsis when it was shortened.
std::string FitFromTheEnd(const std::string& utf8, int columns) {
  if (DisplayWidth(utf8) <= columns) return utf8;
  const std::vector<Glyph> glyphs = Glyphs(utf8);
  std::string kept;
  int used = 1;  // the ellipsis
  // Collects whole characters from the back: "abcdefgh" in 5 columns becomes "…efgh". A two-column
  // character that would pass the limit ends the loop.
  for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend() && used + glyph->width <= columns; ++glyph) {
    kept.insert(0, glyph->bytes);
    used += glyph->width;
  }
  return columns > 0 ? kEllipsis + kept : std::string();
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& terminal, int columns) : terminal_(terminal), columns_(columns) {}

void ProgressBar::SetMaximum(int maximum) {
  // At least 1, because Line divides by it.
  maximum_ = std::max(maximum, 1);
  Draw();
}

void ProgressBar::SetProgress(int progress) {
  progress_ = std::clamp(progress, 0, maximum_);
  Draw();
}

void ProgressBar::SetLabel(const std::string& gbk) {
  label_ = Trimmed(Utf8Text(gbk));
  Draw();
}

void ProgressBar::Hide() {
  if (drawn_.empty()) return;
  terminal_ << kEraseLine << std::flush;
  drawn_.clear();
}

void ProgressBar::Draw() {
  const std::string line = Line();
  if (line == drawn_) return;
  terminal_ << kEraseLine << line << std::flush;
  drawn_ = line;
}

std::string ProgressBar::Line() const {
  // Integer division rounds down: 5 of 8 fills 15 of the 24 places and shows 62%.
  const int filled = progress_ * kBarWidth / maximum_;
  const int percent = progress_ * 100 / maximum_;
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '-') + "] ";
  const std::string number = std::to_string(percent);
  line += std::string(3 - number.size(), ' ') + number + "%";
  // The bar and the percentage take 31 columns, so 80 columns leave 47 for the label after its
  // separating blank.
  const int room = columns_ - 1 - static_cast<int>(line.size()) - 1;  // the last column stays free
  if (!label_.empty() && room > 1) line += " " + FitFromTheEnd(label_, room);
  return line;
}

int TerminalColumns(int fd) {
  winsize size{};
  // Fails when the descriptor is not a terminal; a reported width of 0 is not used either.
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

int DisplayWidth(const std::string& utf8) {
  int width = 0;
  for (const Glyph& glyph : Glyphs(utf8)) width += glyph.width;
  return width;
}

}  // namespace tessaly::cli
