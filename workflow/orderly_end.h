#pragma once
// The orderly end on signals (text/interruption.h): the shells catch them and end with
// 128 + the signal; the jobs notice them and stop. The window's Cancel asks for the same
// end of the job at work, without ending the program (RequestInterruption).

#include "text/interruption.h"
