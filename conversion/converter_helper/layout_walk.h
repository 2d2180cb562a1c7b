#pragma once
// Reads a loaded text document as its view lays it out: every paragraph in document
// order, tables row by row and cell by cell, with the offsets at which the layout ends
// each line and the check boxes and drop-downs as the form shows them.

#include <com/sun/star/frame/XModel.hpp>

#include <stdexcept>
#include <vector>

#include "conversion/form_text.h"

namespace tessaly::converter_helper {

// The layout cannot be walked: a line that does not end, a cursor that leaves its paragraph.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws LayoutError, or the office's own exception when the model cannot be read.
std::vector<LaidOutParagraph> WalkLayout(const css::uno::Reference<css::frame::XModel>& document);

}  // namespace tessaly::converter_helper
