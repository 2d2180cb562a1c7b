#pragma once
// Writing values into an INSERT statement: quoted literals, the marks inside them
// and the placeholders that the receiving side fills in.

#include <string>
#include <string_view>

namespace tessaly {

inline constexpr std::string_view kUnitCodePlaceholder = "#F_UNIT_CODE";
inline constexpr std::string_view kStartYearPlaceholder = "#F_START_YEAR";
inline constexpr std::string_view kAdditPlaceholder = "#F_ADDIT";
inline constexpr std::string_view kFillDatePlaceholder = "#F_FILL_DATE";
inline constexpr std::string_view kDeclSignPlaceholder = "#F_DECL_SIGN";
inline constexpr std::string_view kWritIdPlaceholder = "#F_WRIT_ID";

inline constexpr std::string_view kNameMark = "**";
inline constexpr std::string_view kDepartmentMark = "&&";

inline constexpr std::string_view kValueClosing = "',";
inline constexpr std::string_view kLastValueClosing = "')";

// The text of a value as it may stand between the quotes of a literal. The template
// text arrives with every quote doubled; a cut through such a pair, or text that was
// never normalised, could still leave a lone quote that would end the literal, so
// every run of quotes of odd length gets one more. Control bytes, which could end
// the statement's line for a reader of the command file, become blanks.
std::string LiteralText(std::string_view value);

// Appends "'", the trimmed value as literal text, and the closing.
void AppendValue(std::string& statement, std::string_view value, std::string_view closing = kValueClosing);

// Appends "'" + mark + trimmed value + mark + "',".
void AppendMarkedValue(std::string& statement, std::string_view mark, std::string_view value);

}  // namespace tessaly
