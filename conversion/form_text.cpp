#include "conversion/form_text.h"

#include <algorithm>

#include "form/form_labels.h"
#include "text/gbk.h"
#include "text/line_file.h"
#include "text/temporary_file.h"

namespace tessaly {
namespace {

constexpr char16_t kLineBreak = u'\n';

bool IsBlankOfOtherWidth(char32_t c) {
  return c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A line end inside a line would split it when the text is read back.
bool IsLineEnd(char32_t c) { return c == U'\r' || c == U'\n'; }

// The code page 936 bytes of one character; "?" where it has none.
std::string CharacterToGbk(char32_t c) {
  if (IsBlankOfOtherWidth(c) || IsLineEnd(c)) return " ";
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  std::string utf8;
  if (c < 0x800) {
    utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  } else if (c < 0x10000) {
    utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  } else {
    utf8 = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return Utf8ToGbk(utf8).value_or("?");
}

// Code page 936 text of a stretch of the paragraph; a surrogate without its partner has
// no character and becomes "?".
std::string ToGbk(std::u16string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      c = U'?';
    }
    result += CharacterToGbk(c);
  }
  return result;
}

// Code page 936 text of a drop-down entry, character by character where the whole fails.
std::string EntryToGbk(const std::string& utf8) {
  if (auto gbk = Utf8ToGbk(utf8)) return *gbk;
  std::string result;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    result += Utf8ToGbk(utf8.substr(i, length)).value_or("?");
    i += length;
  }
  return result;
}

// A field's text on one line: a line end in it would split the line when read back.
std::string OnOneLine(std::string text) {
  const auto is_line_end = [](char c) { return IsLineEnd(static_cast<unsigned char>(c)); };
  std::replace_if(text.begin(), text.end(), is_line_end, ' ');
  return text;
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

// The laid-out lines of a paragraph as spans of its text: manual breaks cut it into
// pieces (the break itself belongs to no line), the layout's line ends cut each piece.
std::vector<Span> LineSpans(const LaidOutParagraph& paragraph) {
  const std::size_t size = paragraph.text.size();
  std::vector<std::size_t> ends;
  ends.reserve(paragraph.line_ends.size());
  for (const std::size_t end : paragraph.line_ends) ends.push_back(std::min(end, size));
  std::sort(ends.begin(), ends.end());
  std::vector<Span> spans;
  std::size_t piece_begin = 0;
  while (true) {
    const std::size_t piece_end = std::min(paragraph.text.find(kLineBreak, piece_begin), size);
    std::size_t begin = piece_begin;
    for (const std::size_t end : ends) {
      if (end <= begin || end >= piece_end) continue;
      spans.push_back({begin, end});
      begin = end;
    }
    spans.push_back({begin, piece_end});
    if (piece_end == size) return spans;
    piece_begin = piece_end + 1;
  }
}

// A field stands on the line that holds the character after it; a field at the end of a
// piece (before a manual break or at the paragraph's end) on that piece's last line, and
// one that the layout put last on a line on that line.
bool HoldsField(const std::vector<Span>& spans, std::size_t line, const FormField& field) {
  if (field.offset < spans[line].end) return true;
  return field.offset == spans[line].end &&
         (field.ends_line || line + 1 == spans.size() || spans[line + 1].begin > field.offset);
}

void AddLines(const LaidOutParagraph& paragraph, std::vector<std::string>& lines) {
  const std::u16string_view text = paragraph.text;
  std::vector<FormField> fields = paragraph.fields;
  for (auto& field : fields) field.offset = std::min(field.offset, text.size());
  std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });

  const std::vector<Span> spans = LineSpans(paragraph);
  auto field = fields.begin();
  for (std::size_t line = 0; line < spans.size(); ++line) {
    std::string gbk;
    std::size_t at = spans[line].begin;
    for (; field != fields.end() && HoldsField(spans, line, *field); ++field) {
      const std::size_t offset = std::max(field->offset, at);
      gbk += ToGbk(text.substr(at, offset - at)) + OnOneLine(field->text);
      at = offset;
    }
    lines.push_back(gbk + ToGbk(text.substr(at, spans[line].end - at)));
  }
}

}  // namespace

std::string CheckBoxText(bool ticked) { return std::string(1, ticked ? Labels().box_ticked : Labels().box_empty); }

std::string DropDownText(const std::vector<std::string>& entries, std::optional<std::int32_t> selected) {
  if (!selected || *selected < 0 || static_cast<std::size_t>(*selected) >= entries.size()) return Labels().not_chosen;
  return EntryToGbk(entries[static_cast<std::size_t>(*selected)]);
}

std::vector<std::string> FormTextLines(const std::vector<LaidOutParagraph>& paragraphs) {
  std::vector<std::string> lines;
  for (const auto& paragraph : paragraphs) AddLines(paragraph, lines);
  return lines;
}

bool WriteTemplateText(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  try {
    TemporaryFileBeside temporary(path);
    WriteLines(temporary.Path(), lines);
    return !temporary.Commit();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tessaly
