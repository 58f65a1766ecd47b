/*
 * Joins the converted text and its line break in one buffer for a single write.
 */
#include "platform/textlog.h"

#include <cerrno>
#include <string>

#include "platform/codepage.h"

namespace platform {

int AppendLogLine(std::FILE* file, std::string_view gbkLine) {
  if (!file) return EBADF;
  std::string line = GbkToUtf8(gbkLine);
  line.append("\r\n");
  // Cleared so that a stale error is not returned for this write.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0)
    return errno != 0 ? errno : EIO;
  return 0;
}

}  // namespace platform
