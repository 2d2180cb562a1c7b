#pragma once
// A converter that writes prepared template texts, for tests of the run's logic, and
// lets a test act while a document is being converted. The run hands over its own copy
// of a document, under the document's file name: the script names each document by its
// listed path, and the copy is taken for the scripted document of its file name.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/document_converter.h"

namespace tessaly::test {

class ScriptedConverter : public DocumentConverter {
 public:
  // The template text (code page 936 bytes) to write for a document, by its GBK path.
  std::map<std::string, std::string> texts;
  // Documents whose conversion fails for the given reason.
  std::map<std::string, ConversionReason> failures;
  bool can_connect = true;
  ConverterStartFailure start_failure =
      EngineFailed{"25.2", EngineFault::kPipeFailed, std::nullopt};  // what StartFailure says
  std::function<void(const std::string&)> while_converting;
  std::vector<ConverterNotice> notices;           // given once, at the next TakeNotices
  std::vector<std::filesystem::path> text_paths;  // where each template text was asked for, in order
  std::optional<std::string> text_version;        // what TextVersion says: none keeps nothing between runs
  std::optional<std::chrono::steady_clock::duration> start_cost;  // what StartCost says: started before the run

  std::vector<std::string> converted;  // the scripted documents, in order
  std::vector<std::string> loaded;     // the paths the run handed over, in order
  int connects = 0;
  int quits = 0;
  bool running = false;  // started and not quit since; a test clears it for a converter that died

  bool Start() override;
  ConverterStartFailure StartFailure() const override { return start_failure; }
  std::optional<ConversionProblem> ConvertDocument(const std::filesystem::path& document_path,
                                                   const std::filesystem::path& text_path) override;
  void Quit() override {
    ++quits;
    running = false;
  }
  std::vector<ConverterNotice> TakeNotices() override { return std::exchange(notices, {}); }
  std::optional<std::string> TextVersion() const override { return text_version; }
  std::optional<std::chrono::steady_clock::duration> StartCost() const override { return start_cost; }

 private:
  // The scripted document of the copy's file name; the path itself when none is.
  std::string ScriptedDocument(const std::string& copy_path) const;
};

}  // namespace tessaly::test
