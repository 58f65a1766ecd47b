/*
 * Sends failure texts to the error log and to standard error, and keeps the first reported failure
 * in two file-wide variables until ClearFailure empties them.
 */
#include "base/qm_exitreason.h"

#include <cerrno>
#include <cstdio>

#include "base/qm_filelog.h"
#include "platform/codepage.h"

namespace {

int g_code = 0;
std::string g_reason;

}  // namespace

void ReportFailure(const std::string& reason, int code) {
  // g_code also serves as the "already failed" mark, so a stored 0 would read as no failure.
  if (code == 0) code = 1;
  AddErrorLog(reason);
  std::fprintf(stderr, "falrenne: %s\n", platform::GbkToUtf8(reason).c_str());
  std::fflush(stderr);
  // Later failures are still logged and printed above; only the kept code and reason stay the
  // first one's.
  if (g_code != 0) return;
  g_code = code;
  g_reason = reason;
}

void ReportWriteFailure(const std::string& text) {
  AddErrorLog(text);
  std::fprintf(stderr, "falrenne: %s\n", platform::GbkToUtf8(text).c_str());
  std::fflush(stderr);
}

std::string WriteFailureWords(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "磁盘空间不足";
    case EROFS:
      return "磁盘只能读取";
    case EACCES:
    case EPERM:
      return "没有写入的权限";
    default:
      return "写入错误";
  }
}

void ReportLinkEvent(const std::string& text) { AddErrorLog(text); }

int FailureExitCode() { return g_code; }
const std::string& FailureReason() { return g_reason; }

void ClearFailure() {
  g_code = 0;
  g_reason.clear();
}
