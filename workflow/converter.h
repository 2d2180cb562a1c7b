#pragma once
// The converter the shells give the run: the office engine in its helper process
// (conversion/office_converter.h), behind the DocumentConverter the run sees.

#include "conversion/document_converter.h"
#include "conversion/office_converter.h"
