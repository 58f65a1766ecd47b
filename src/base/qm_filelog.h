// Log files: time-stamped text lines appended to a file that starts anew
// when the day of the month changes. Every line is flushed to disk before
// WriteLine returns. Lines are handed over in GBK, as all game text; the
// file holds them as UTF-8 (converted as they are written).
//
// The logs are plain text: never hand a password (or any other secret) to a
// log. A caller that reports credentials writes MaskSecret(password).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class TFileLog {
 public:
  // Daily and timestamped whatever the argument says.
  explicit TFileLog(bool timestamped = true);
  ~TFileLog();
  TFileLog(const TFileLog&) = delete;
  TFileLog& operator=(const TFileLog&) = delete;

  // base: a Windows-style name below the program folder ("log\ErrorLog") or
  // an absolute path. Dated: FileName := base_Y_M_D_h_m_s_ms.ext (numbers not
  // zero-padded) from the current local time. Not dated: FileName := base and
  // the log never starts a new file. Two dated names never share their
  // time: a name given within the millisecond of the last one (or earlier)
  // carries the millisecond after it.
  void SetFileName(const std::string& base, bool dated, const std::string& extension);
  // Creates the file when missing and opens it for appending. Failure raises
  // an I/O error (std::ios_base::failure "I/O error <n>").
  void Open();
  // The same on the path FilePath() gave.
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return LogFile != nullptr; }
  // "[Y/M/D h:m:s.ms] " of the current local time, no number zero-padded.
  std::string TimeStamp() const;
  // Every line is written, a repeat of the one before as well.
  void Write(std::string_view text, bool stamped);
  // "<time stamp>【Error】<text>"
  void WriteError(std::string_view text);
  // One line as it is. With a SizeLimit, the line that would take the file
  // past it is replaced by a note that the log is full, and every later line
  // is dropped until a new file is opened.
  void WriteLine(std::string_view line);

  // The path the current FileName opens.
  std::string FilePath() const;

  std::FILE* LogFile = nullptr;
  std::string FileName;
  std::string BaseName;
  int32_t LastDay = 0;
  bool Daily = true;
  bool Timestamped = true;
  // Bytes the current file may hold (0: no limit), bytes it holds, and
  // whether it reached the limit.
  uint64_t SizeLimit = 0;
  uint64_t Written = 0;
  bool Full = false;
  // A line could not be written: the terminal was told once.
  bool FailureTold = false;
};

// The most an error or warning log file holds (a flood of lines stops there).
inline constexpr uint64_t kProgramLogLimit = 1000000;

// Stands for a secret in a log line; tells nothing of it, not even its length.
std::string MaskSecret(std::string_view secret);

// The program's three logs below "log" in the program folder, and the main
// module's writers. The logs are created at start-up; a log that cannot be
// created or opened is not reported, and its lines are dropped.
extern TFileLog* ErrorLog;    // "log\ErrorLog"
extern TFileLog* WarningLog;  // "log\WarningLog"
extern TFileLog* MainLog;     // "log\Log"
void OpenProgramLogs();
// The error log alone, for a start the program refuses before it opens its
// logs (another client runs on the data folder): the log folder is made
// when missing and the error log opened. False when it could not be.
bool OpenErrorLogAlone();
void CloseProgramLogs();
// One stamped line to the error log, as an error line.
void AddErrorLog(std::string_view text);
// One stamped line to the main log.
void AddLog(std::string_view text);
// One stamped line to the warning log: what the program met and let pass (a
// message without a handler, a missing optional file). Dropped when the log
// is not open or cannot be written.
void LogWarning(std::string_view text);
