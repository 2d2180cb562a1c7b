#pragma once
// The orderly end on signals (text/interruption.h): the shells catch them and end with
// 128 + the signal; the jobs notice them and stop.

#include "text/interruption.h"
