// Lines of the program's text logs as they reach the disk. The game's text
// is GBK; a log file is read on this machine (cat, less, an editor), so each
// line is written as UTF-8. Every line ends with "\r\n" and is flushed
// before the call returns.
#pragma once
#include <cstdio>
#include <string_view>

namespace platform {

// Appends the GBK line, as UTF-8, and the line break to the open file, then
// flushes it. 0 when all of it is on disk, else the system's error number.
int AppendLogLine(std::FILE* file, std::string_view gbkLine);

}  // namespace platform
