#pragma once
// The converter the shells give the run: the office engine in its helper process
// (conversion/office_converter.h), behind the DocumentConverter the run sees, and the
// further ones a run may keep busy (conversion/conversion_queue.h).

#include "conversion/conversion_queue.h"
#include "conversion/document_converter.h"
#include "conversion/office_converter.h"
