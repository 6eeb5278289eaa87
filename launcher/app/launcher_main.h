#pragma once

#include "launcher/platform/platform.h"

// The program's start, run and exit on the given platform. Returns the process exit
// code: 0 whenever the message loop has run, 1 when an exception ended the start-up
// (after the run-time library's error box).
int LauncherMain(platform::Platform& p);
