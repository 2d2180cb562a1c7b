// window_runs: the window's runs timed from the click to the results, on the job objects
// the window's run button uses (RunShown on the converter the window keeps warm, with
// its further converters and its text cache), without the drawing. Each run lists the
// documents in WORK_FOLDER, which holds the department list, and answers No to packing.
//
//   window_runs click WORK_FOLDER DOC...
//     prints "<cold s> <warm s> <engine start s>": the run over DOC as the window ran it
//     before it kept its engine warm (the engine starts at the click), and the run with
//     the engine started in the background once the documents were listed; no text cache.
//   window_runs f5 WORK_FOLDER CHANGED DOC...
//     prints "<first s> <f5 s>": the window's first run over DOC, with the text cache of
//     $XDG_CACHE_HOME, and F5 once the document CHANGED has changed, the engine warm.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "conversion/conversion_queue.h"
#include "conversion/office_converter.h"
#include "conversion/text_cache.h"
#include "conversion/warm_converter.h"
#include "presentation/shown_jobs.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shows nothing; answers No to every question.
class UnseenUi : public tessaly::UserInterface {
 public:
  void ClearLines() override {}
  void AddLine(const std::string& /*line*/) override {}
  void ReplaceLine(std::size_t /*index*/, const std::string& /*line*/) override {}
  bool ShowMessage(tessaly::MessageKind /*kind*/, const std::string& /*text*/) override { return false; }
  std::optional<std::filesystem::path> AskArchivePath() override { return std::nullopt; }
};

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The seconds from the click to the run's report.
double TimedRun(const std::filesystem::path& work_folder, const std::vector<std::filesystem::path>& documents,
                tessaly::DocumentConverter& converter, const tessaly::TextCacheSetting& text_cache) {
  tessaly::Workspace workspace(work_folder);
  workspace.AddDocuments(documents);
  UnseenUi ui;
  const auto click = Clock::now();
  const tessaly::RunReport report = tessaly::RunShown(
      workspace, converter, ui, tessaly::OfficeConverters(tessaly::DefaultConversionJobs()), text_cache);
  const double seconds = SecondsSince(click);
  if (report.Outcome() == tessaly::RunOutcome::kProgramEnds) throw std::runtime_error("the converter did not start");
  return seconds;
}

// The engine started in the background once the documents are listed; false when it
// did not start within two minutes.
bool WarmedUp(tessaly::WarmConverter& warm) {
  warm.Warm();
  for (auto waited = Clock::duration{}; waited < std::chrono::minutes(2); waited += std::chrono::milliseconds(10)) {
    if (warm.Ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int Click(const std::filesystem::path& work_folder, const std::vector<std::filesystem::path>& documents) {
  double cold = 0;
  {
    tessaly::OfficeConverter office;
    cold = TimedRun(work_folder, documents, office, {});
  }
  tessaly::OfficeConverter office;
  tessaly::WarmConverter warm(office);
  const auto listed = Clock::now();
  if (!WarmedUp(warm)) return 1;
  const double start = SecondsSince(listed);
  const double warmed = TimedRun(work_folder, documents, warm, {});
  std::printf("%.3f %.3f %.3f\n", cold, warmed, start);
  return 0;
}

int F5(const std::filesystem::path& work_folder, const std::filesystem::path& changed,
       const std::vector<std::filesystem::path>& documents) {
  tessaly::OfficeConverter office;
  tessaly::WarmConverter warm(office);
  const auto cache = tessaly::DefaultTextCache();
  const double first = TimedRun(work_folder, documents, warm, cache);
  // Bytes the office ignores: the clerk's edit, as far as the cache can tell.
  std::ofstream(changed, std::ios::app) << "edited";
  const double again = TimedRun(work_folder, documents, warm, cache);
  std::printf("%.3f %.3f\n", first, again);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool click = arguments.size() >= 3 && arguments[0] == "click";
  const bool f5 = arguments.size() >= 4 && arguments[0] == "f5";
  if (!click && !f5) {
    std::fprintf(stderr, "usage: window_runs click WORK_FOLDER DOC... | f5 WORK_FOLDER CHANGED DOC...\n");
    return 2;
  }
  const std::filesystem::path work_folder = arguments[1];
  std::vector<std::filesystem::path> documents(arguments.begin() + (click ? 2 : 3), arguments.end());
  try {
    return click ? Click(work_folder, documents) : F5(work_folder, arguments[2], documents);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_runs: %s\n", error.what());
    return 1;
  }
}
