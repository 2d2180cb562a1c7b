// The check run and the statement builders on any template text bytes: they never crash,
// and a statement stays one line of the command file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "form/analysis_result.h"
#include "workflow/analysis.h"

namespace {

namespace fs = std::filesystem;

class SilentReporter : public tessaly::Reporter {
 public:
  void AddInformation(const std::string&) override {}
  bool ShowMessage(tessaly::MessageKind, const std::string&) override { return true; }
  void ShowRunStatus(const std::string&) override {}
};

struct Workspace {
  fs::path folder = fs::temp_directory_path() / ("tessaly-fuzz-" + std::to_string(getpid()));
  fs::path text = folder / "a.doc100200.txt";
  fs::path department_list = folder / "branch.txt";
  std::vector<std::string> submission_items = {"/d/a\xBD\xA8\xD2\xE9\xCA\xE9.doc", "/d/a\xB2\xDD\xB0\xB8.doc"};

  Workspace() {
    fs::create_directories(folder);
    std::ofstream(department_list, std::ios::binary) << "102 \xD6\xD0\xB9\xFA\xB5\xE7\xC1\xA6\xC6\xF3\xD2\xB5\xC1\xAA\xBA\xCF\xBB\xE1\r\n";
  }
  ~Workspace() { fs::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Workspace workspace;
  std::ofstream(workspace.text, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                         static_cast<std::streamsize>(size));
  SilentReporter reporter;
  const tessaly::AnalysisInputs inputs{reporter, workspace.department_list, workspace.submission_items};
  const std::string result = tessaly::AnalyseDocText(workspace.text, inputs);
  if (tessaly::IsStatement(result) && result.find_first_of("\r\n") != std::string::npos) std::abort();
  return 0;
}
