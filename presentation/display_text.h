#pragma once
// The core's texts are code page 936; the shells show and write them in UTF-8, and hand
// the core the paths the user chose in code page 936. These are the conversions at that
// edge (text/gbk.h): GbkToUtf8Lossy, PathToGbk, PathText.

#include "text/gbk.h"
