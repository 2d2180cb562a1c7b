/*
 * Fixes the exact words shown when a document cannot be converted, when the converter cannot
 * start, and when the office profile folder is refused. Each table pairs a typed failure with its
 * whole expected text. The functions under test return code page 936, so the result is turned into
 * UTF-8 before it is compared with the literals here. The line for standard error is plain ASCII
 * and is compared directly.
 */
#include "presentation/conversion_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "text/gbk.h"

namespace tessaly {
namespace {

// Every reason a document gives no template text reads as the information list has
// always read it.
TEST(ConversionProblemText, EachReasonHasItsWords) {
  const std::pair<ConversionReason, const char*> cases[] = {
      {ConversionReason::kNoSuchFile, "文件不存在"},
      {ConversionReason::kNotWordDocument, "不是 Word 97-2003 文档（.doc），或文件已损坏"},
      {ConversionReason::kCannotLoad, "文档无法打开：文件已损坏、不完整或设有密码"},
      {ConversionReason::kCannotExport, "文档内容无法读出"},
      {ConversionReason::kCannotLayOut, "文档版面无法逐行读出：有一行排版没有结束"},
      {ConversionReason::kCannotWrite, "模板文本文件无法写入"},
      {ConversionReason::kTimeout, "文档转换超时，已中止"},
      {ConversionReason::kHelperDied, "文档转换程序意外终止"},
      {ConversionReason::kNotStarted, "文档转换程序无法启动"},
      {ConversionReason::kNoTextWritten, "没有生成文本文件 /run/a建议书.doc100200.txt"},
      {ConversionReason::kUnknown, "文档转换失败"},
  };
  for (const auto& [reason, text] : cases) {
    // Of these reasons only kNoTextWritten puts the path into its words, so it gets the path its
    // row expects. The others get "/d/a.doc", which must not turn up in their text.
    const std::string path = reason == ConversionReason::kNoTextWritten ? "/run/a建议书.doc100200.txt" : "/d/a.doc";
    EXPECT_EQ(GbkToUtf8Lossy(ConversionProblemText({reason, path})), text) << static_cast<int>(reason);
  }
}

TEST(ConverterStartText, EachStartFailureReadsAsItsBox) {
  using convert_protocol::UnsafePipe;
  // The three HelperMissing rows share this ending. Its paragraph break is two carriage returns,
  // not line feeds, and the comparison is exact to the byte.
  const std::string reinstall =
      "\r\r请重新安装 Tessaly（sudo apt install --reinstall tessaly），然后再进行上报文档处理。";
  // ENOENT and EACCES have words of their own, while another error such as ELOOP falls back to the
  // system's message, which the row therefore asks strerror for. A missing protocol version
  // changes the wording instead of printing a number. With an empty engine version the text keeps
  // a single space after 办公软件, not two. The pipe's path and fault are given only together with
  // kUnsafePipe.
  const std::pair<ConverterStartFailure, std::string> cases[] = {
      {HelperMissing{"/usr/lib/tessaly/helper", ENOENT},
       "没有找到 Tessaly 的转换程序：/usr/lib/tessaly/helper（不存在）" + reinstall},
      {HelperMissing{"/usr/lib/tessaly/helper", EACCES},
       "没有找到 Tessaly 的转换程序：/usr/lib/tessaly/helper（不能执行）" + reinstall},
      {HelperMissing{"/usr/lib/tessaly/helper", ELOOP},
       "没有找到 Tessaly 的转换程序：/usr/lib/tessaly/helper（" + std::string(std::strerror(ELOOP)) + "）" + reinstall},
      {EngineMissing{"/usr/lib/libreoffice/program"},
       "没有找到办公软件 LibreOffice Writer：/usr/lib/libreoffice/program\r\r"
       "请先安装它（sudo apt install libreoffice-writer），然后再进行上报文档处理。"},
      {HelperVersionRefused{"/h/helper", 1, 2}, "转换程序版本不符：/h/helper 使用协议版本 1，本程序需要版本 2"},
      {HelperVersionRefused{"/h/helper", std::nullopt, 2},
       "转换程序版本不符：/h/helper 没有给出协议版本，本程序需要版本 2"},
      {EngineFailed{"25.2", EngineFault::kKitFailed, std::nullopt},
       "转换程序启动失败：办公软件 25.2 LibreOfficeKit 引擎无法启动"},
      {EngineFailed{"25.2", EngineFault::kNoDesktop, std::nullopt},
       "转换程序启动失败：办公软件 25.2 引擎已启动，但无法打开文档"},
      {EngineFailed{"25.2", EngineFault::kPipeFailed, std::nullopt},
       "转换程序启动失败：办公软件 25.2 独立办公进程没有应答"},
      {EngineFailed{"", EngineFault::kNoAnswer, std::nullopt}, "转换程序启动失败：办公软件 转换程序没有应答或意外终止"},
      {EngineFailed{"7.4", EngineFault::kUnsafePipe, UnsafePipe{"/tmp/p/s", PipeFault::kNotSocket}},
       "转换程序启动失败：办公软件 7.4 办公进程的管道 /tmp/p/s 已拒绝使用：那里不是套接字"},
      {EngineFailed{"7.4", EngineFault::kUnsafePipe, UnsafePipe{"/tmp/p/s", PipeFault::kForeignOwner}},
       "转换程序启动失败：办公软件 7.4 办公进程的管道 /tmp/p/s 已拒绝使用：它属于其他用户"},
      {EngineFailed{"7.4", EngineFault::kUnsafePipe, UnsafePipe{"/tmp/p/s", PipeFault::kOpenToOthers}},
       "转换程序启动失败：办公软件 7.4 办公进程的管道 /tmp/p/s 已拒绝使用：其他用户也可以连接"},
      {EngineFailed{"7.4", EngineFault::kUnsafePipe, UnsafePipe{"/tmp/p/s", PipeFault::kForeignPeer}},
       "转换程序启动失败：办公软件 7.4 办公进程的管道 /tmp/p/s 已拒绝使用：在上面等待连接的不是本程序启动的办公进程"},
  };
  for (const auto& [failure, text] : cases) EXPECT_EQ(GbkToUtf8Lossy(ConverterStartText(failure)), text);
}

TEST(ProfileRefusedText, NamesTheFolderAndWhy) {
  const std::string refused_prefix = "    办公软件的配置文件夹不能使用：";
  // Prefix and ending are the same for every refusal, so the rows below give only the part between
  // them. The four leading spaces of the prefix belong to the line.
  const std::string fresh = "；本次改用新建的私有配置文件夹。";
  // A refusal carries either a folder fault or a system error. A fault's words follow the path
  // after a space, while the error's message follows after a colon and a space, as the last row
  // shows. That message is asked of the error code itself, so the row does not depend on the
  // system's wording.
  const std::pair<ProfileRefused, std::string> cases[] = {
      {{"/c/lo-profile", FolderFault::kSymbolicLink, {}}, "/c/lo-profile 是符号链接"},
      {{"/c/lo-profile", FolderFault::kNotFolder, {}}, "/c/lo-profile 不是文件夹"},
      {{"/c/lo-profile", FolderFault::kOtherOwner, {}}, "/c/lo-profile 属于其他用户"},
      {{"/c/lo-profile", FolderFault::kWritableByOthers, {}}, "/c/lo-profile 其他用户可以写入"},
      {{"/c/lo-profile", std::nullopt, std::make_error_code(std::errc::permission_denied)},
       "/c/lo-profile: " + std::make_error_code(std::errc::permission_denied).message()},
  };
  for (const auto& [refused, what] : cases) {
    std::string expected = refused_prefix;
    expected += what;
    expected += fresh;
    EXPECT_EQ(GbkToUtf8Lossy(ProfileRefusedText(refused)), expected);
  }
}

TEST(PublicRouteText, IsTheLineOnStandardError) {
  // The text brings its own line feed, so whoever writes it to standard error must not add
  // another.
  EXPECT_EQ(PublicRouteText({"7.4"}),
            "tessaly: LibreOffice 7.4: documents are read through a separate office process, which is slower\n");
}

}  // namespace
}  // namespace tessaly
