/*
 * Moves a cursor through the lines: next_ is the index of the next unread line and current_ a copy
 * of the last one read. FindLabel starts over from the first line, while the Seek and Collect
 * methods go on from the current line, which they test before reading further.
 */
#include "form/template_text.h"

#include "text/byte_text.h"
#include "text/line_file.h"
#include "text/text_helpers.h"

namespace tessaly {

TemplateText::TemplateText(std::vector<std::string> lines) : lines_(std::move(lines)) {}

TemplateText TemplateText::Load(const std::filesystem::path& path) { return TemplateText(ReadLines(path)); }

const std::string& TemplateText::Header() const {
  static const std::string kEmpty;
  return lines_.empty() ? kEmpty : lines_.front();
}

void TemplateText::Rewind() {
  next_ = 0;
  current_.clear();
}

void TemplateText::NextLine() {
  if (Exhausted()) {
    current_.clear();
  } else {
    current_ = lines_[next_++];
  }
}

void TemplateText::FindLabel(std::string_view label) {
  Rewind();
  NextLine();
  SeekLabel(label);
}

void TemplateText::SeekLabel(std::string_view label) {
  while (!Contains(current_, label) && !Exhausted()) NextLine();
}

void TemplateText::SeekUpperCased(std::string_view mark) {
  // The current line may already hold the mark, so it is upper-cased before the first test; lines_
  // keeps its own spelling.
  current_ = UpperText(current_);
  while (!Contains(current_, mark) && !Exhausted()) {
    NextLine();
    current_ = UpperText(current_);
  }
}

std::string TemplateText::CollectUntil(std::string_view stop_label) {
  std::string result;
  // If the stop label never comes, the loop ends on the last line and leaves it out of the result.
  while (!Contains(current_, stop_label) && !Exhausted()) {
    result += current_;
    NextLine();
  }
  return result;
}

std::string TemplateText::CollectUntilLine(std::string_view stop_line) {
  std::string result;
  while (current_ != stop_line && !Exhausted()) {
    result += current_;
    NextLine();
  }
  return result;
}

std::string TemplateText::ReadField(std::string_view label, std::string_view stop_label, int skip) {
  FindLabel(label);
  // The count starts at the label's line, so a label printed in two lines needs a skip of 2.
  for (int i = 0; i < skip; ++i) NextLine();
  return CollectUntil(stop_label);
}

std::string TemplateText::LineAfter(std::string_view label) {
  FindLabel(label);
  // If the label is missing or on the last line, the text is exhausted and this yields an empty
  // line.
  NextLine();
  return current_;
}

}  // namespace tessaly
