/*
 * Composes the help footers from sections, each a heading with indented lines and no line break at
 * its end; the callers put a blank line between them. A sub-command's footer holds its own
 * examples and the exit statuses, while the program's footer gathers the examples of all listed
 * commands and adds the files and the environment variables.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/build_info.h"
#include "app/cli/commands.h"
#include "presentation/command_line_words.h"

namespace tessaly::cli {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

std::string ExamplesSection(const std::vector<std::string>& examples) {
  std::string text = "Examples:";
  for (const auto& example : examples) text += "\n  " + example;
  return text;
}

// A heading and its rows, each a term and what it means, the meanings aligned.
std::string Section(const std::string& heading, const Rows& rows) {
  // The longest term sets the column, so the padding below cannot go negative. With terms of 3 and
  // 10 characters they get 9 and 2 blanks. Lengths are counted in bytes, which matches columns for
  // ASCII terms.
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
  // Taken from kExitStatuses, so a status added to that table appears in the help without a change
  // here.
  for (const auto& [status, meaning] : kExitStatuses) rows.emplace_back(std::to_string(status), meaning);
  return Section("Exit status", rows);
}

// Apart from kExamplesFolder the paths are literals, so they have to be kept in step by hand with
// the code that uses these files.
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
  // The example batch is installed with the program.
  for (const auto& [command, examples] : command_line_words::Examples(kExamplesFolder)) {
    // get_subcommand throws when no sub-command has the name, so each command in the examples
    // table must be registered by now. The call stands outside the try block in Run, so such an
    // error ends in main's handler.
    app.get_subcommand(command)->footer(ExamplesSection(examples) + "\n\n" + ExitStatusSection());
    all_examples.insert(all_examples.end(), examples.begin(), examples.end());
  }
  app.footer(ExamplesSection(all_examples) + "\n\n" + ExitStatusSection() + "\n\n" + FilesSection() + "\n\n" +
             EnvironmentSection() + "\n\nEvery command has its own help: tessaly COMMAND --help.");
}

}  // namespace tessaly::cli
