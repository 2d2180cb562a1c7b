#pragma once
// The words for a document the converter could not convert, for a converter that did
// not start and for what its start had to tell: code page 936, as the information list
// and the boxes have always read them.

#include <string>

#include "conversion/conversion_problem.h"
#include "conversion/converter_start_failure.h"

namespace tessaly {

// Why the document gave no template text: "文档转换超时，已中止", "没有生成文本文件 <text>", ...
std::string ConversionProblemText(const ConversionProblem& problem);

// The short label of a proposal the converter gave no text for, in the submission list:
// "转换失败：超时", "转换失败：不是 Word 文档", ...
std::string ConversionProblemLabel(ConversionReason reason);

// The box of a converter that did not start: what is missing and how to install it, a
// helper of another version, or the office release found and why its engine did not start.
std::string ConverterStartText(const ConverterStartFailure& failure);

// The information line of a kept office profile the converter did not use.
std::string ProfileRefusedText(const ProfileRefused& refused);

// The line on standard error of an engine that reads documents through a separate office
// process: said once for the program, it is no information about the run.
std::string PublicRouteText(const OfficeOnPublicRoute& route);

}  // namespace tessaly
