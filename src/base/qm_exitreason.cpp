#include "base/qm_exitreason.h"

#include <cstdio>

#include "base/qm_filelog.h"
#include "platform/codepage.h"

namespace {

int g_code = 0;
std::string g_reason;

}  // namespace

void ReportFailure(const std::string& reason, int code) {
  if (code == 0) code = 1;
  AddErrorLog(reason);
  std::fprintf(stderr, "falrenne: %s\n", platform::GbkToUtf8(reason).c_str());
  std::fflush(stderr);
  if (g_code != 0) return;
  g_code = code;
  g_reason = reason;
}

void ReportLinkEvent(const std::string& text) { AddErrorLog(text); }

int FailureExitCode() { return g_code; }
const std::string& FailureReason() { return g_reason; }

void ClearFailure() {
  g_code = 0;
  g_reason.clear();
}
