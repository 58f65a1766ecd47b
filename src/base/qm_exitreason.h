// Why the program ends when something failed. The reason (GBK) is written
// at once to the error log and, as UTF-8, as one line on the terminal; the
// program then ends with the failure's exit status instead of 0. The first
// failure reported is the one the status tells.
#pragma once
#include <string>

void ReportFailure(const std::string& reason, int code = 1);
// A file the program could not write while it goes on (a screenshot, a
// save): the text (GBK) to the error log, when that can still be written,
// and as one line on the terminal. The exit status stays.
void ReportWriteFailure(const std::string& text);
// The player's words (GBK) for why a file could not be written, from the
// system's error number.
std::string WriteFailureWords(int error);
// Writes a link event (refused, lost, timed out) to the error log.
void ReportLinkEvent(const std::string& text);
// The status of the first failure reported; 0 when none was.
int FailureExitCode();
const std::string& FailureReason();
// Forgets the failure (tests, a new start).
void ClearFailure();
