// The check run and the statement builders on any template text bytes, normalised as the
// run normalises them: they never crash, and a statement stays one line of the command file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/line_file.h"
#include "text/normalise.h"
#include "workflow/analysis.h"

namespace {

namespace fs = std::filesystem;

// A department list the builders may look names up in.
struct DepartmentList {
  fs::path folder = fs::temp_directory_path() / ("tessaly-fuzz-" + std::to_string(getpid()));
  fs::path path = folder / "branch.txt";

  DepartmentList() {
    fs::create_directories(folder);
    std::ofstream(path, std::ios::binary)
        << "102 \xD6\xD0\xB9\xFA\xB5\xE7\xC1\xA6\xC6\xF3\xD2\xB5\xC1\xAA\xBA\xCF\xBB\xE1\r\n";
  }
  ~DepartmentList() { fs::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DepartmentList department_list;
  static const std::vector<fs::path> submission_items = {"/d/a建议书.doc", "/d/a草案.doc"};
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tessaly::TemplateText text(tessaly::NormaliseLines(tessaly::SplitLines(bytes)));
  const tessaly::AnalysisInputs inputs{department_list.path, submission_items};
  const auto result = tessaly::AnalyseDocText(text, "a.doc100200.txt", inputs);
  if (result.statement.find_first_of("\r\n") != std::string::npos) std::abort();
  return 0;
}
