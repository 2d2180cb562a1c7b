#include "presentation/failure_text.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace tessaly {
namespace {

// The box of each pairing problem, as it has always read.
TEST(UnpairedText, NamesTheDocumentAndWhatItLacks) {
  const std::pair<PairingFault, const char*> cases[] = {
      {PairingFault::kNoDraft, "/x/A建议书.doc没有对应的草案！"},
      {PairingFault::kNoProposal, "/x/A建议书.doc没有对应的建议书！"},
      {PairingFault::kNotNamed, "/x/A建议书.doc文件不符合建议书或草案的命名规范——文件名称必须以草案或建议书结尾！"},
  };
  const std::string path = Gbk("/x/A建议书.doc");
  for (const auto& [fault, text] : cases) {
    const Failure failure{FailureKind::kUnpaired, path, {}, {}, PairingProblem{fault, path}};
    EXPECT_EQ(GbkToUtf8Lossy(UnpairedText(failure)), text);
  }
}

// A folder refused as not private names itself and its fault.
TEST(UnsafeFolderText, NamesTheFolderAndItsFault) {
  const std::pair<FolderFault, const char*> cases[] = {
      {FolderFault::kSymbolicLink, "/t/f 是符号链接"},
      {FolderFault::kNotFolder, "/t/f 不是文件夹"},
      {FolderFault::kOtherOwner, "/t/f 属于其他用户"},
      {FolderFault::kWritableByOthers, "/t/f 其他用户可以写入"},
  };
  for (const auto& [fault, text] : cases) EXPECT_EQ(GbkToUtf8Lossy(UnsafeFolderText("/t/f", fault)), text);
}

}  // namespace
}  // namespace tessaly
