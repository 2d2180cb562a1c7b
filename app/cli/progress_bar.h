#pragma once
// The progress of a run on a terminal: one line, redrawn in place, with a bar, the
// percentage and the progress label (the document being analysed).

#include <iosfwd>
#include <string>

namespace tessaly::cli {

class ProgressBar {
 public:
  // Draws on `terminal` in lines of at most `columns` columns.
  ProgressBar(std::ostream& terminal, int columns);

  void SetMaximum(int maximum);
  void SetProgress(int progress);
  // The text after the bar, code page 936; shortened at its start to fit, so that the
  // end, which names the document, stays.
  void SetLabel(const std::string& gbk);
  // Clears the line, so that other output starts on a clean line; the next update draws
  // the bar again.
  void Hide();

 private:
  void Draw();
  std::string Line() const;

  std::ostream& terminal_;
  int columns_;
  int maximum_ = 100;
  int progress_ = 0;
  std::string label_;  // UTF-8
  std::string drawn_;  // the line on the terminal, empty when none
};

// The width of the terminal on file descriptor `fd` in columns; 80 when it is unknown.
int TerminalColumns(int fd);

// The columns a UTF-8 text takes on a terminal: two for wide (East Asian) characters.
int DisplayWidth(const std::string& utf8);

}  // namespace tessaly::cli
