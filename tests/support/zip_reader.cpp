/*
 * Runs outside programs through the shell and turns their output into values a test can compare.
 * ReadArchive takes one line per member with six tab-separated fields; names and contents are in
 * hexadecimal, so tabs and line breaks in them cannot split a line. A failed command is recorded
 * as a test failure and gives an empty list.
 */
#include "tests/support/zip_reader.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace tessaly::test {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Inside single quotes only the quote itself is special to the shell, so it is closed, escaped
  // and reopened: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Standard output of a shell command; an empty result and a test failure when it fails.
std::string OutputOf(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string output;
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, count);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit status, so WIFEXITED is asked first. Partial output is
  // dropped.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << command << " failed";
    return {};
  }
  return output;
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  // Two digits make a byte: "4a42" gives "JB". An odd last digit is left out.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::optional<UnicodePath> ParseUnicodePath(const std::string& field) {
  // Either "none" or version:matches:name, so "1:1:61" gives version 1, a matching checksum and
  // the name "a".
  if (field == "none") return std::nullopt;
  std::istringstream parts(field);
  std::string version, matches, name;
  std::getline(parts, version, ':');
  std::getline(parts, matches, ':');
  std::getline(parts, name);
  return UnicodePath{std::stoi(version), matches == "1", FromHex(name)};
}

ReadMember ParseMember(const std::string& line) {
  std::istringstream fields(line);
  std::string name, flags, method, local, central, content;
  std::getline(fields, name, '\t');
  std::getline(fields, flags, '\t');
  std::getline(fields, method, '\t');
  std::getline(fields, local, '\t');
  std::getline(fields, central, '\t');
  // For an empty member nothing follows the last tab, and content stays empty.
  std::getline(fields, content);
  return {FromHex(name),
          static_cast<unsigned>(std::stoul(flags)),
          std::stoi(method),
          ParseUnicodePath(local),
          ParseUnicodePath(central),
          FromHex(content)};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // A closing line break adds no empty line: "a\nb\n" gives two.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<ReadMember> ReadArchive(const std::filesystem::path& archive) {
  const std::string command =
      Quoted(TESSALY_PYTHON) + " " + Quoted(TESSALY_READ_ZIP_SCRIPT) + " " + Quoted(archive.string());
  std::vector<ReadMember> members;
  for (const auto& line : Lines(OutputOf(command))) members.push_back(ParseMember(line));
  return members;
}

std::vector<std::string> MemberNames(const std::filesystem::path& archive) {
  std::vector<std::string> names;
  for (const auto& member : ReadArchive(archive)) names.push_back(member.raw_name);
  return names;
}

std::vector<std::string> UnzipListing(const std::filesystem::path& archive) {
  return Lines(OutputOf("LC_ALL=C.UTF-8 " + Quoted(TESSALY_UNZIP) + " -Z1 " + Quoted(archive.string())));
}

}  // namespace tessaly::test
