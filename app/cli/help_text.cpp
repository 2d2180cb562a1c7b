#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/build_info.h"
#include "app/cli/commands.h"

namespace tessaly::cli {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

struct CommandExamples {
  const char* command;
  std::vector<std::string> examples;
};

// The example batch is installed with the program; a run writes beside its documents,
// so it runs on a copy.
std::vector<CommandExamples> Examples() {
  const std::string batch = kExamplesFolder;
  const std::string passing = batch + "/texts/智能电表通信协议建议书.txt";
  const std::string failing = batch + "/texts/家用燃气快速热水器安全要求建议书.txt";
  return {
      {"check", {"tessaly check -C " + batch + " " + passing, "tessaly check --json -C " + batch + " " + failing}},
      {"analyse", {"tessaly analyse -C " + batch + " " + passing}},
      {"run",
       {"cp -r " + batch + " ~/tessaly-examples && cd ~/tessaly-examples && tessaly run docs/*.doc",
        "tessaly run -C ~/申报 --pack ~/申报/上传文件.zip ~/申报/*.doc",
        "tessaly run --json -C ~/申报 ~/申报/*.doc > run.json"}},
      {"pack", {"tessaly pack -C ~/申报 ~/申报/上传文件.zip"}},
  };
}

std::string ExamplesSection(const std::vector<std::string>& examples) {
  std::string text = "Examples:";
  for (const auto& example : examples) text += "\n  " + example;
  return text;
}

// A heading and its rows, each a term and what it means, the meanings aligned.
std::string Section(const std::string& heading, const Rows& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  std::string text = heading + ":";
  for (const auto& [term, meaning] : rows) {
    text.append("\n  ").append(term).append(width - term.size() + 2, ' ').append(meaning);
  }
  return text;
}

std::string ExitStatusSection() {
  Rows rows;
  for (const auto& [status, meaning] : kExitStatuses) rows.emplace_back(std::to_string(status), meaning);
  return Section("Exit status", rows);
}

std::string FilesSection() {
  return Section("Files", {{"WORKDIR/branch.txt", "the department list (code page 936): code, a blank, name"},
                           {"WORKDIR/SQLCommand.SQL", "the statements of the last run without errors"},
                           {"WORKDIR/AddList.Txt", "the documents of the last run, one path a line"},
                           {"~/.cache/tessaly/", "the office engines' own profiles (below $XDG_CACHE_HOME when set)"},
                           {"~/.cache/tessaly/texts/",
                            "the template texts of earlier runs, by document content, office, helper and fonts "
                            "(at most 64 MB, the least recently used removed first)"},
                           {kExamplesFolder, "the example batch"}});
}

std::string EnvironmentSection() {
  return Section(
      "Environment",
      {{"TESSALY_CONVERT_HELPER", "the converter's helper program, instead of the installed one"},
       {"TESSALY_OFFICE_ROUTE", "public: read documents through an office process of their own (slower)"},
       {"XDG_CACHE_HOME", "where the office engines' profiles and the template texts are kept (default ~/.cache)"}});
}

}  // namespace

void AddHelpTexts(CLI::App& app) {
  std::vector<std::string> all_examples;
  for (const auto& [command, examples] : Examples()) {
    app.get_subcommand(command)->footer(ExamplesSection(examples) + "\n\n" + ExitStatusSection());
    all_examples.insert(all_examples.end(), examples.begin(), examples.end());
  }
  app.footer(ExamplesSection(all_examples) + "\n\n" + ExitStatusSection() + "\n\n" + FilesSection() + "\n\n" +
             EnvironmentSection() + "\n\nEvery command has its own help: tessaly COMMAND --help.");
}

}  // namespace tessaly::cli
