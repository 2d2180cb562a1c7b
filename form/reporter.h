#pragma once
// Where the checks and the statement builders report what they find. The workflow's
// user interface is one; tests record it. Every text is code page 936.

#include <string>

namespace tessaly {

enum class MessageKind {
  kError,        // error icon, caption "Error", OK
  kInformation,  // information icon, caption "Information", OK
  kQuestion,     // information icon, caption "Information", Yes (default) and No
  kPlain,        // no icon, the application title as caption, OK
};

class Reporter {
 public:
  virtual ~Reporter() = default;

  // Appends a line to the information list.
  virtual void AddInformation(const std::string& line) = 0;
  // A modal message box. Returns true when a question is answered Yes; false otherwise.
  virtual bool ShowMessage(MessageKind kind, const std::string& text) = 0;
  // The one-line status of the run (the status bar's middle panel in the window).
  virtual void ShowRunStatus(const std::string& text) = 0;
};

}  // namespace tessaly
