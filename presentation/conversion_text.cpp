/*
 * Turns conversion failures into the words shown to the user. Each enumeration has a function that
 * picks a fixed literal, and the public functions pass it through Gbk and join it with paths,
 * versions or system messages. A failure of one document has a full sentence and a short label,
 * kept in two separate switches; a failure to start the converter is a variant, worded by a
 * visitor. PublicRouteText stands apart: it is an English line that brings its own line end.
 */
#include "presentation/conversion_text.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <variant>

#include "presentation/failure_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// The switch has no default, so a compiler that checks enum switches can point out a reason added
// without words. The return after it serves only a value outside the enumeration.
const char* ReasonWords(ConversionReason reason) {
  switch (reason) {
    case ConversionReason::kNoSuchFile:
      return "文件不存在";
    case ConversionReason::kNotWordDocument:
      return "不是 Word 97-2003 文档（.doc），或文件已损坏";
    case ConversionReason::kCannotLoad:
      return "文档无法打开：文件已损坏、不完整或设有密码";
    case ConversionReason::kCannotExport:
      return "文档内容无法读出";
    case ConversionReason::kCannotLayOut:
      return "文档版面无法逐行读出：有一行排版没有结束";
    case ConversionReason::kCannotWrite:
      return "模板文本文件无法写入";
    case ConversionReason::kTimeout:
      return "文档转换超时，已中止";
    case ConversionReason::kHelperDied:
      return "文档转换程序意外终止";
    case ConversionReason::kNotStarted:
      return "文档转换程序无法启动";
    case ConversionReason::kNoTextWritten:
      // Ends in a space because ConversionProblemText appends the path to this reason alone.
      return "没有生成文本文件 ";
    case ConversionReason::kUnknown:
      return "文档转换失败";
  }
  return "";
}

// What the list's label says after "转换失败"; nullptr to say no more.
const char* ReasonLabel(ConversionReason reason) {
  switch (reason) {
    case ConversionReason::kNoSuchFile:
      return "文件不存在";
    case ConversionReason::kNotWordDocument:
      return "不是 Word 文档";
    case ConversionReason::kCannotLoad:
      return "无法打开";
    case ConversionReason::kCannotExport:
      return "内容无法读出";
    case ConversionReason::kCannotLayOut:
      return "版面无法读出";
    case ConversionReason::kCannotWrite:
      return "文本无法写入";
    case ConversionReason::kTimeout:
      return "超时";
    case ConversionReason::kHelperDied:
      return "转换程序意外终止";
    case ConversionReason::kNotStarted:
      return "转换程序无法启动";
    case ConversionReason::kNoTextWritten:
      return "没有生成文本";
    case ConversionReason::kUnknown:
      // ConversionProblemLabel then leaves out the colon too, and the label is just "转换失败".
      return nullptr;
  }
  return nullptr;
}

const char* PipeFaultWords(PipeFault fault) {
  switch (fault) {
    case PipeFault::kNotSocket:
      return "那里不是套接字";
    case PipeFault::kForeignOwner:
      return "它属于其他用户";
    case PipeFault::kOpenToOthers:
      return "其他用户也可以连接";
    case PipeFault::kForeignPeer:
      return "在上面等待连接的不是本程序启动的办公进程";
  }
  return "";
}

// Cases that return have their own words; those that break share the general sentence at the end.
std::string EngineFaultText(const EngineFailed& failed) {
  switch (failed.fault) {
    case EngineFault::kKitFailed:
      return Gbk("LibreOfficeKit 引擎无法启动");
    case EngineFault::kNoDesktop:
      return Gbk("引擎已启动，但无法打开文档");
    case EngineFault::kPipeFailed:
      return Gbk("独立办公进程没有应答");
    case EngineFault::kUnsafePipe:
      // Without the pipe's details there is no socket or fault to name, so the general sentence is
      // used.
      if (!failed.pipe) break;
      return Gbk("办公进程的管道 ") + PathText(failed.pipe->socket) + Gbk(" 已拒绝使用：") +
             Gbk(PipeFaultWords(failed.pipe->fault));
    case EngineFault::kNoAnswer:
      break;
  }
  return Gbk("转换程序没有应答或意外终止");
}

// Overloaded for std::visit: a start failure of each kind.
struct StartFailureWords {
  std::string operator()(const HelperMissing& missing) const {
    const int error = missing.error;
    // The two common causes get Chinese words; for any other error why stays null and the system's
    // own message is shown.
    const char* why = error == ENOENT ? "不存在" : error == EACCES ? "不能执行" : nullptr;
    return Gbk("没有找到 Tessaly 的转换程序：") + PathText(missing.helper) + Gbk("（") +
           (why != nullptr ? Gbk(why) : std::string(std::strerror(error))) +
           Gbk("）\r\r请重新安装 Tessaly（sudo apt install --reinstall tessaly），然后再进行上报文档处理。");
  }
  std::string operator()(const EngineMissing& missing) const {
    return Gbk("没有找到办公软件 LibreOffice Writer：") + PathText(missing.program_folder) +
           Gbk("\r\r请先安装它（sudo apt install libreoffice-writer），然后再进行上报文档处理。");
  }
  std::string operator()(const HelperVersionRefused& refused) const {
    // The helper may have given no version at all, which is worded differently from a wrong one.
    const std::string theirs =
        refused.version ? Gbk(" 使用协议版本 ") + std::to_string(*refused.version) : Gbk(" 没有给出协议版本");
    return Gbk("转换程序版本不符：") + PathText(refused.helper) + theirs + Gbk("，本程序需要版本 ") +
           std::to_string(refused.wanted);
  }
  std::string operator()(const EngineFailed& failed) const {
    // The release brings its own space, so an unknown one leaves no gap before the fault text.
    return Gbk("转换程序启动失败：办公软件 ") + (failed.release.empty() ? std::string() : failed.release + " ") +
           EngineFaultText(failed);
  }
};

}  // namespace

std::string ConversionProblemText(const ConversionProblem& problem) {
  const std::string words = Gbk(ReasonWords(problem.reason));
  // The path is used for kNoTextWritten only; other reasons ignore it.
  return problem.reason == ConversionReason::kNoTextWritten ? words + PathText(problem.path) : words;
}

std::string ConversionProblemLabel(ConversionReason reason) {
  const char* label = ReasonLabel(reason);
  // kTimeout gives "转换失败：超时".
  return Gbk("转换失败") + (label != nullptr ? Gbk("：") + Gbk(label) : std::string());
}

std::string ConverterStartText(const ConverterStartFailure& failure) {
  // Every alternative of the variant needs an overload in StartFailureWords, or this does not
  // compile.
  return std::visit(StartFailureWords{}, failure);
}

std::string ProfileRefusedText(const ProfileRefused& refused) {
  // A set fault means the folder itself was judged unfit; otherwise error holds the system's
  // reason, and its message follows the path.
  const std::string what = refused.fault ? UnsafeFolderText(refused.folder, *refused.fault)
                                         : PathText(refused.folder) + ": " + refused.error.message();
  return Gbk("    办公软件的配置文件夹不能使用：") + what + Gbk("；本次改用新建的私有配置文件夹。");
}

std::string PublicRouteText(const OfficeOnPublicRoute& route) {
  return "tessaly: LibreOffice " + route.release +
         ": documents are read through a separate office process, which is slower\n";
}

}  // namespace tessaly
