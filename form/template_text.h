#pragma once
// Reader over a template text: the lines of one converted document, searched label
// by label. The reader keeps the line read last and whether the text is exhausted;
// reading past the end yields empty lines.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

class TemplateText {
 public:
  explicit TemplateText(std::vector<std::string> lines);

  // Reads the file; throws std::runtime_error naming the file when it cannot be read.
  static TemplateText Load(const std::filesystem::path& path);

  // The first line of the text (empty for an empty text).
  const std::string& Header() const;
  std::size_t LineCount() const { return lines_.size(); }
  const std::vector<std::string>& Lines() const { return lines_; }

  const std::string& Current() const { return current_; }
  // True once the last line has been read.
  bool Exhausted() const { return next_ >= lines_.size(); }
  // How many lines have been read since the last rewind.
  std::size_t LinesRead() const { return next_; }

  void Rewind();
  void NextLine();
  void FindLabel(std::string_view label);
  void SeekLabel(std::string_view label);
  // Upper-cases the current line and reads on, upper-casing each line, until a line
  // holds `mark` or the text is exhausted.
  void SeekUpperCased(std::string_view mark);
  std::string CollectUntil(std::string_view stop_label);
  // As CollectUntil, up to a line that is exactly `stop_line`.
  std::string CollectUntilLine(std::string_view stop_line);
  std::string ReadField(std::string_view label, std::string_view stop_label, int skip = 1);
  std::string LineAfter(std::string_view label);

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string current_;
};

}  // namespace tessaly
