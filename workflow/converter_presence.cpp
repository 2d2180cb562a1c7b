#include "workflow/converter_presence.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "conversion/convert_protocol.h"
#include "conversion/office_converter.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// The id named by a /proc entry, 0 for entries that are no process.
int ProcessIdOf(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  int id = 0;
  const auto end = name.data() + name.size();
  return std::from_chars(name.data(), end, id).ptr == end ? id : 0;
}

bool OwnedByCurrentUser(int id) {
  struct stat info = {};
  return stat(("/proc/" + std::to_string(id)).c_str(), &info) == 0 && info.st_uid == getuid();
}

// The executable's file name; the link of a replaced executable ends in " (deleted)".
std::string ExecutableName(int id) {
  std::error_code error;
  std::string target = fs::read_symlink("/proc/" + std::to_string(id) + "/exe", error).string();
  if (error) return {};
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return fs::path(target).filename().string();
}

struct Lineage {
  int parent = 0;
  int group = 0;
};

Lineage LineageOf(int id) {
  // /proc/<id>/stat: "id (comm) state ppid pgrp ..."; comm may hold blanks and parentheses.
  std::ifstream file("/proc/" + std::to_string(id) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), {});
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return {};
  char state = 0;
  Lineage lineage;
  std::sscanf(stat.c_str() + close + 1, " %c %d %d", &state, &lineage.parent, &lineage.group);
  return lineage;
}

// The process that started a helper, read from its arguments; nullopt while it has none
// to read (still starting) or they are no helper's.
std::optional<pid_t> StarterOf(int id) {
  std::ifstream file("/proc/" + std::to_string(id) + "/cmdline", std::ios::binary);
  std::vector<std::string> words;
  for (std::string word; std::getline(file, word, '\0');) words.push_back(std::move(word));
  if (words.empty()) return std::nullopt;
  const auto arguments = convert_protocol::ParseArguments({words.begin() + 1, words.end()});
  return arguments ? std::optional<pid_t>(arguments->starter) : std::nullopt;
}

// The current user's processes with that executable name, in /proc order.
std::vector<int> FindProcesses(const std::string& name) {
  std::vector<int> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const int id = ProcessIdOf(entry);
    if (id > 0 && OwnedByCurrentUser(id) && ExecutableName(id) == name) found.push_back(id);
  }
  return found;
}

}  // namespace

std::vector<int> LeftoverHelpers() {
  std::vector<int> leftovers;
  for (const int id : FindProcesses(std::string(convert_protocol::kHelperName))) {
    // A helper dies with the process that started it; one whose parent is no longer
    // that process has outlived its run. Helpers of other running Tessaly programs stay,
    // and so does one still starting (no arguments to read yet) or just ended (no parent).
    // A helper leads a process group of its own: a member under the helper's name is the
    // guard it forked to end the group when it dies, which must live as long as it does.
    const auto starter = StarterOf(id);
    const Lineage lineage = LineageOf(id);
    if (starter && lineage.group == id && lineage.parent > 0 && lineage.parent != *starter) leftovers.push_back(id);
  }
  return leftovers;
}

bool OfficeEngineInstalled() { return OfficeEngineIn(OfficeProgramFolder()); }

int FindProcessId(const std::string& name) {
  const auto found = FindProcesses(name);
  return found.empty() ? 0 : found.front();
}

bool KillProcess(int id) { return id > 0 && kill(id, SIGKILL) == 0; }

bool LeftoverHelperRunning() { return !LeftoverHelpers().empty(); }

bool EndLeftoverHelpers() {
  bool ended = false;
  for (const int id : LeftoverHelpers()) ended = KillProcess(id) || ended;
  return ended;
}

}  // namespace tessaly
