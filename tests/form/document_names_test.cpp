/*
 * Checks how file names decide what a document is and which documents belong together. The name
 * functions take code page 936 bytes, so the tables convert their UTF-8 text with Gbk first, while
 * the upload and pairing functions get UTF-8 paths. Pairing builds on the suffixes: a proposal and
 * a draft match when the stems left after dropping them are equal.
 */
#include "form/document_names.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace tessaly {
namespace {

std::vector<std::filesystem::path> Paths(std::initializer_list<const char*> paths) {
  return {paths.begin(), paths.end()};
}

TEST(DocumentNames, StemsDropTheSuffixBytes) {
  EXPECT_EQ(ProposalStem(Gbk("A建议书.doc")), "A");
  EXPECT_EQ(DraftStem(Gbk("A草案.doc")), "A");
  EXPECT_TRUE(IsDraftName(Gbk("A草案.doc")));
  // A suffix counts only at the very end: the draft suffix in the middle of this name does not
  // make it a draft.
  EXPECT_FALSE(IsDraftName(Gbk("A草案.doc建议书.doc")));
  EXPECT_FALSE(IsProposalName(Gbk("A建议书.DOC")));
}

// A device name is judged by the part before the first dot, in either case and with trailing
// blanks ignored, so "COM9 .doc" fails. "console" and "COM10" pass because the whole part has to
// match.
TEST(DocumentNames, PlainWindowsNamesLeaveOutReservedCharactersDevicesAndEndings) {
  const struct {
    const char* utf8_name;
    bool plain;
  } cases[] = {
      {"A建议书.doc", true}, {"console建议书.doc", true}, {"COM10.doc", true}, {"", false},
      {"a:b.doc", false},    {"a?.doc", false},           {"a|b.doc", false},  {"a.doc.", false},
      {"a.doc ", false},     {"CON.建议书.doc", false},   {"nul", false},      {"Lpt1.doc", false},
      {"COM9 .doc", false},  {"aux.x.doc", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlainWindowsName(Gbk(c.utf8_name)), c.plain) << c.utf8_name;
  }
}

TEST(DocumentNames, AnUploadArchiveHoldsUploadFileAnywhereInItsPath) {
  const struct {
    const char* utf8_path;
    bool named;
  } cases[] = {
      {"/x/上传文件.zip", true},      {"/x/2024上传文件01.zip", true}, {"/x/上传文件/batch.zip", true},
      {"/x/上传.zip", false},         {"/x/batch.zip", false},         {"/x/上传 文件.zip", false},
      {"/x/\xff上传文件.zip", false},  // no code page 936 spelling
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesUploadFile(c.utf8_path), c.named) << c.utf8_path;
  }
}

TEST(Pairing, AcceptsPairsAcrossFoldersAndSharedDrafts) {
  EXPECT_EQ(CheckPairing(Paths({"/x/A建议书.doc", "/y/A草案.doc"})), std::nullopt);
  EXPECT_EQ(CheckPairing(Paths({"/x/A建议书.doc", "/y/A建议书.doc", "/z/A草案.doc", "/w/A草案.doc"})), std::nullopt);
  EXPECT_EQ(CheckPairing({}), std::nullopt);
}

// Paths are judged in the given order: in the second case B lacks a draft too, but A is reported
// because it comes first. The last case has the suffix on its folder only, which does not name the
// file.
TEST(Pairing, NamesTheFirstEntryWithoutPartnerOrProperName) {
  struct Case {
    std::vector<std::filesystem::path> paths;
    PairingFault fault;
    const char* path_utf8;
  };
  const Case cases[] = {
      {Paths({"/x/A建议书.doc"}), PairingFault::kNoDraft, "/x/A建议书.doc"},
      {Paths({"/x/A草案.doc", "/x/B建议书.doc"}), PairingFault::kNoProposal, "/x/A草案.doc"},
      {Paths({"/x/A建议书.DOC"}), PairingFault::kNotNamed, "/x/A建议书.DOC"},
      {Paths({"/x/建议书.doc/A.doc"}), PairingFault::kNotNamed, "/x/建议书.doc/A.doc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckPairing(c.paths), (PairingProblem{c.fault, c.path_utf8})) << c.path_utf8;
  }
}

}  // namespace
}  // namespace tessaly
