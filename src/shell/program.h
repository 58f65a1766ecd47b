// Entry of the program: runs the main window until it closes.
#pragma once

namespace shell {

int RunProgram(int argc, char** argv);

}  // namespace shell
