/*
 * Fixes the words for failures met while pairing documents, using folders, naming file kinds and
 * writing archives. Each test runs a table of typed faults through one text function and compares
 * the UTF-8 form of the result with the expected sentence. Words taken from the system are asked
 * of the error code at run time, so those rows do not depend on its wording.
 */
#include "presentation/failure_text.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace tessaly {
namespace {

// The box of each pairing problem, as it has always read.
TEST(UnpairedText, NamesTheDocumentAndWhatItLacks) {
  // The words follow the fault alone and are not worked out again from the file name. That is why
  // kNoProposal and kNotNamed give their own sentences even for a path that ends in 建议书.
  const std::pair<PairingFault, const char*> cases[] = {
      {PairingFault::kNoDraft, "/x/A建议书.doc没有对应的草案！"},
      {PairingFault::kNoProposal, "/x/A建议书.doc没有对应的建议书！"},
      {PairingFault::kNotNamed, "/x/A建议书.doc文件不符合建议书或草案的命名规范——文件名称必须以草案或建议书结尾！"},
  };
  const std::filesystem::path path = "/x/A建议书.doc";
  for (const auto& [fault, text] : cases) {
    const Failure failure{FailureKind::kUnpaired, path, {}, {}, PairingProblem{fault, path}};
    EXPECT_EQ(GbkToUtf8Lossy(UnpairedText(failure)), text);
  }
}

// A folder refused as not private names itself and its fault.
TEST(UnsafeFolderText, NamesTheFolderAndItsFault) {
  // ProfileRefusedText is expected to describe these four faults in the same words, so a change
  // here has to be matched there.
  const std::pair<FolderFault, const char*> cases[] = {
      {FolderFault::kSymbolicLink, "/t/f 是符号链接"},
      {FolderFault::kNotFolder, "/t/f 不是文件夹"},
      {FolderFault::kOtherOwner, "/t/f 属于其他用户"},
      {FolderFault::kWritableByOthers, "/t/f 其他用户可以写入"},
  };
  for (const auto& [fault, text] : cases) EXPECT_EQ(GbkToUtf8Lossy(UnsafeFolderText("/t/f", fault)), text);
}

TEST(FileKindText, NamesEachKind) {
  // These words also appear inside longer texts: a pipe met while packing reads "不是普通文件（命名管道）".
  const std::pair<FileKind, const char*> cases[] = {
      {FileKind::kRegular, "普通文件"}, {FileKind::kSymbolicLink, "符号链接"}, {FileKind::kFolder, "文件夹"},
      {FileKind::kPipe, "命名管道"},    {FileKind::kDevice, "设备"},           {FileKind::kSocket, "套接字"},
  };
  for (const auto& [kind, text] : cases) EXPECT_EQ(GbkToUtf8Lossy(FileKindText(kind)), text);
}

// Why an archive was not written, as the packing box has always said it after the file.
TEST(ZipFailureText, EachProblemHasItsWords) {
  // The fields are problem, file, system error, member name and file kind, and a short row leaves
  // the later ones empty. A write failure without a system error still reads as a full sentence,
  // ending in "unknown error". None of the texts contains the file, so the caller has to show it.
  const std::pair<ZipFailure, std::string> cases[] = {
      {{ZipProblem::kCannotRead, "/d/a.doc", std::make_error_code(std::errc::permission_denied)},
       "无法读取: " + std::make_error_code(std::errc::permission_denied).message()},
      {{ZipProblem::kCannotWrite, "/d/a.zip", std::make_error_code(std::errc::no_space_on_device)},
       "无法写入: " + std::make_error_code(std::errc::no_space_on_device).message()},
      {{ZipProblem::kCannotWrite, "/d/a.zip"}, "无法写入: unknown error"},
      {{ZipProblem::kInterrupted, "/d/a.zip"}, "已中断"},
      {{ZipProblem::kChangedAfterRun, "/d/a.doc"}, "在上报文档处理之后已被修改"},
      {{ZipProblem::kMemberNameNotPlain, "/d/a.doc", {}, "../a.doc"},
       "在上传文件中的成员名不是普通的相对文件名：../a.doc"},
      {{ZipProblem::kNotRegularFile, "/d/a.doc", {}, {}, FileKind::kPipe}, "不是普通文件（命名管道）"},
  };
  for (const auto& [failure, text] : cases) EXPECT_EQ(GbkToUtf8Lossy(ZipFailureText(failure)), text);
}

}  // namespace
}  // namespace tessaly
