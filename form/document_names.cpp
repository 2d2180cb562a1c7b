/*
 * Sorts documents into proposals and drafts by the suffix in their names and checks that each has
 * its counterpart. CheckPairing cuts the suffix off a name and has HasPartner look through the
 * same list for a name of the other sort with an equal stem. The suffixes are converted to GBK
 * once, on first use, and compared as bytes, so names must come in that encoding. The tests for
 * Windows names and the ".doc" ending stand apart from the pairing.
 */
#include "form/document_names.h"

#include <algorithm>
#include <cctype>

#include "form/submission_list.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

const std::string& ProposalSuffix() {
  // In GBK three characters of two bytes each and four ASCII bytes: the 10 bytes ProposalStem
  // cuts.
  static const std::string suffix = Gbk("建议书.doc");
  return suffix;
}

const std::string& DraftSuffix() {
  static const std::string suffix = Gbk("草案.doc");
  return suffix;
}

const std::string& UploadFileMark() {
  static const std::string mark = Gbk("上传文件");
  return mark;
}

std::string WithoutLastBytes(std::string_view text, std::size_t count) {
  // The smaller of the two lengths is taken, as the unsigned subtraction would wrap for a text
  // shorter than `count`; such a text gives an empty string.
  return std::string(text.substr(0, text.size() - std::min(count, text.size())));
}

// The two function pointers let one search serve both directions. Each call walks the whole list,
// so the pairing check grows with the square of its length.
bool HasPartner(const std::vector<std::filesystem::path>& paths, const std::string& stem,
                bool (*is_partner)(std::string_view), std::string (*stem_of)(std::string_view)) {
  return std::any_of(paths.begin(), paths.end(), [&](const std::filesystem::path& path) {
    const std::string name = FileNameText(path);
    return is_partner(name) && stem_of(name) == stem;
  });
}

bool ContainsDraftSuffix(std::string_view name) { return Contains(name, DraftSuffix()); }

// A name Windows keeps for a device, whatever its ending: CON, PRN, AUX, NUL, COM1-9, LPT1-9.
bool IsDeviceName(std::string_view name) {
  // The name up to its first dot decides, less any blanks at its end: "con .tar.doc" gives "con",
  // then "CON".
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  // Taken as unsigned char because toupper is undefined for negative values, which bytes above 127
  // can be.
  std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::toupper(c); });
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  // Exactly one digit from 1 to 9 counts, so COM0 and COM10 are not device names here.
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

bool IsPlainWindowsName(std::string_view name) {
  // The test for an empty name must stay first, since back() needs at least one character.
  return !name.empty() && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos && name.back() != '.' &&
         name.back() != ' ' && !IsDeviceName(name);
}

bool HasDocExtension(std::string_view file_name) {
  constexpr std::string_view kExtension = ".doc";
  // Equal length is refused too: ".doc" alone has no name before the ending.
  if (file_name.size() <= kExtension.size()) return false;
  const std::string_view ending = file_name.substr(file_name.size() - kExtension.size());
  return std::equal(ending.begin(), ending.end(), kExtension.begin(), [](char given, char expected) {
    return std::tolower(static_cast<unsigned char>(given)) == expected;
  });
}

bool IsProposalName(std::string_view file_name) { return Contains(file_name, ProposalSuffix()); }

bool IsDraftName(std::string_view file_name) { return ContainsDraftSuffix(file_name) && !IsProposalName(file_name); }

std::string ProposalStem(std::string_view file_name) { return WithoutLastBytes(file_name, ProposalSuffix().size()); }

std::string DraftStem(std::string_view file_name) { return WithoutLastBytes(file_name, DraftSuffix().size()); }

bool NamesUploadFile(const std::filesystem::path& path) {
  // A path for which PathToGbk gives no value counts as not holding the mark.
  const auto spelt = PathToGbk(path);
  return spelt && Contains(*spelt, UploadFileMark());
}

std::optional<PairingProblem> CheckPairing(const std::vector<std::filesystem::path>& paths) {
  for (const auto& path : paths) {
    const std::string name = FileNameText(path);
    // Proposals are tested first, so a name with both suffixes is treated as a proposal.
    if (IsProposalName(name)) {
      // "A建议书.doc" has the stem "A" and is satisfied by "A草案.doc" anywhere in the list.
      if (!HasPartner(paths, ProposalStem(name), ContainsDraftSuffix, DraftStem)) {
        return PairingProblem{PairingFault::kNoDraft, path};
      }
    } else if (ContainsDraftSuffix(name)) {
      if (!HasPartner(paths, DraftStem(name), IsProposalName, ProposalStem)) {
        return PairingProblem{PairingFault::kNoProposal, path};
      }
    } else {
      return PairingProblem{PairingFault::kNotNamed, path};
    }
  }
  // An empty list also ends here, without a problem.
  return std::nullopt;
}

}  // namespace tessaly
