#pragma once
// The converter the shells give the run: the office engine in its helper process
// (conversion/office_converter.h), behind the DocumentConverter the run sees, the
// further ones a run may keep busy (conversion/conversion_queue.h), the window's engine
// kept started between runs (conversion/warm_converter.h), and where template texts are
// kept between runs (conversion/text_cache.h).

#include "conversion/conversion_queue.h"
#include "conversion/document_converter.h"
#include "conversion/office_converter.h"
#include "conversion/text_cache.h"
#include "conversion/warm_converter.h"
