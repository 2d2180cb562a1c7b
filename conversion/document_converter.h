#pragma once
// Turns a proposal document into its template text file. The processing run starts
// the converter once, converts each proposal in turn, and quits it at the end.

#include <optional>
#include <string>

namespace tessaly {

// The template text file of a document: its path followed by "100200.txt".
inline std::string TemplateTextPath(const std::string& document_path) { return document_path + "100200.txt"; }

class DocumentConverter {
 public:
  virtual ~DocumentConverter() = default;

  // Starts the converter; false when it cannot be started.
  virtual bool ConnectWord() = 0;
  // Writes the template text file of the document (code page 936, a line per paragraph
  // and table cell). `document_path` is the code page 936 path text. Returns nullopt on
  // success, otherwise a code page 936 text saying why the document could not be converted.
  virtual std::optional<std::string> ConvertDocument(const std::string& document_path) = 0;
  // Ends the converter; nothing is saved.
  virtual void QuitWord() = 0;
};

}  // namespace tessaly
