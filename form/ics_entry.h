#pragma once
// The ICS classification entry: a fixed mask of code slots separated by ";", three in
// the forms of kinds 强制 and 推荐, two in the form of kind 指导. A slot the user left
// alone arrives as blanks and dots, the first slot as "  .   .  " and each later one as
// "   .   .  "; a filled slot holds a code 00.000.00, in a later slot with one blank in
// front of it.

#include <string>
#include <string_view>
#include <vector>

#include "form/template_text.h"
#include "text/byte_text.h"

namespace tessaly {

inline constexpr std::string_view kUntouchedFirstSlot = "  .   .  ";
inline constexpr std::string_view kUntouchedLaterSlot = "   .   .  ";
// A slot or code that begins with this mark counts as empty.
inline constexpr std::string_view kEmptyIcsCode = "??.???.??";
inline constexpr std::size_t kIcsCodeLength = 9;  // 00.000.00

inline bool IsEmptyIcsCode(std::string_view slot) { return BeginsWith(slot, kEmptyIcsCode); }

// How a line that is the whole entry left as the form gives it is read.
enum class UntouchedEntry {
  kAsWritten,    // the statement: the untouched first slot marks the entry empty
  kMarkedEmpty,  // the checks: the line becomes empty marks, one for each slot of the kind's form
};

// One slot of the walk over the entry.
struct IcsSlot {
  std::string_view written;  // the slot; an untouched one, and every one after it, as the empty mark
  std::string_view rest;     // the slots after it, as the walk goes on with them

  bool IsEmpty() const { return IsEmptyIcsCode(written); }
  // The written slot with blanks as "?", trimmed, and without the blank in front of
  // a later slot's code.
  std::string Code() const;
};

struct IcsEntry {
  std::string text;  // the entry's lines joined

  // The slots in order, each cut at the next ";". An untouched slot counts as empty,
  // and once a later slot is untouched every slot after it does too, a code written
  // there included. The views point into `text` and into constants, so the entry
  // must outlive them.
  std::vector<IcsSlot> Slots() const&;
  std::vector<IcsSlot> Slots() && = delete;
};

// The entry's value as every field is read (ReadFieldValue): the lines after its label
// up to the committee's, whatever blank lines stand between.
IcsEntry ReadIcsEntry(TemplateText& text, UntouchedEntry untouched);

// The slot, or the empty mark when it is the untouched first slot.
std::string_view MarkUntouchedSlot(std::string_view slot);

// The rest after a slot, or empty marks in place of every slot when it begins with
// the untouched slot `mask`.
std::string_view MarkRestAfterUntouched(std::string_view rest, std::string_view mask);

// A code whose last level was left empty (a "?" at its eighth byte or later) cut to
// its first two levels: 13.020.?? becomes 13.020.
std::string WithoutEmptyLastLevel(std::string code);

}  // namespace tessaly
