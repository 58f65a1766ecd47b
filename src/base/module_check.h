// The feature modules are objects the program builds once at start-up (a
// test builds fresh ones); a module reached before any was built is a
// fault of the program's start-up order, not of the game.
#pragma once

// Writes which module was reached before the program built its modules to
// the standard error and ends the process.
[[noreturn]] void ModuleNotBuilt(const char* module);
