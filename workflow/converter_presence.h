#pragma once
// Presence of the office engine and control of leftover converter processes.
//
// Unlike the program this replaces, which ended a running Word without asking (and with
// it the user's unsaved work), these operations never touch the user's own office
// programs: they look only for converter helpers of Tessaly left behind by an earlier
// run that ended abnormally, and only such helpers are ever ended.

#include <string>
#include <vector>

namespace tessaly {

// True when the office engine is installed: its program folder holds the engine library.
bool OfficeEngineInstalled();

// The id of the first process of the current user whose executable file name equals
// `name` byte for byte; 0 when there is none.
int FindProcessId(const std::string& name);

// Ends the process at once; false for the id 0 or a process that cannot be ended.
bool KillProcess(int id);

// The ids of the current user's converter helpers that have outlived the process that
// started them.
std::vector<int> LeftoverHelpers();

// True when a leftover converter helper runs: one of the current user's that has outlived
// the process that started it.
bool LeftoverHelperRunning();

// Ends every leftover converter helper; true when at least one was ended.
bool EndLeftoverHelpers();

}  // namespace tessaly
