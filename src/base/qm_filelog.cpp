#include "base/qm_filelog.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ios>

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textlog.h"

namespace {

[[noreturn]] void RaiseInOutError(int code) { throw std::ios_base::failure("I/O error " + std::to_string(code)); }

// The time a dated name carries: now, or one millisecond after the last
// name's time when now is not later than that (logs named within one
// millisecond), so that two logs named one after the other never share a
// name. A clock set back by a second or more starts again from now.
platform::LocalDateTime NameTime() {
  static int64_t lastMs = INT64_MIN;
  const int64_t now = static_cast<int64_t>(std::llround(platform::ToDateTime(platform::LocalNow()) * 86400000.0));
  const bool taken = lastMs != INT64_MIN && now <= lastMs && lastMs - now < 1000;
  const int64_t ms = taken ? lastMs + 1 : now;
  lastMs = ms;
  return platform::FromDateTime(static_cast<double>(ms) / 86400000.0);
}

std::string Num(int n) { return std::to_string(n); }

}  // namespace

TFileLog::TFileLog(bool /*timestamped*/) {
  Daily = true;
  Timestamped = true;
}

TFileLog::~TFileLog() { Close(); }

void TFileLog::SetFileName(const std::string& base, bool dated, const std::string& extension) {
  BaseName = base;
  if (!dated) {
    FileName = base;
    Daily = false;
    return;
  }
  const platform::LocalDateTime t = Timestamped ? NameTime() : platform::LocalNow();
  LastDay = t.day;
  // Built by appending: GCC 12 warns (-Wrestrict) about the inlined
  // "literal" + string of libstdc++ though it is sound.
  FileName = base;
  for (int n : {t.year, t.month, t.day}) FileName.append("_").append(Num(n));
  if (Timestamped) {
    for (int n : {t.hour, t.minute, t.second, t.millisecond}) FileName.append("_").append(Num(n));
  }
  FileName.append(".").append(extension);
}

std::string TFileLog::FilePath() const {
  if (!FileName.empty() && FileName[0] == '/') return FileName;
  return platform::ProgramPath(FileName);
}

void TFileLog::Open() { Open(FilePath()); }

void TFileLog::Open(const std::string& path) {
  Close();
  if (path.empty()) RaiseInOutError(ENOENT);
  LogFile = std::fopen(path.c_str(), "ab");
  if (!LogFile) RaiseInOutError(errno);
  std::fseek(LogFile, 0, SEEK_END);
  const long size = std::ftell(LogFile);
  Written = size > 0 ? static_cast<uint64_t>(size) : 0;
  Full = false;
}

void TFileLog::Close() {
  if (LogFile) std::fclose(LogFile);
  LogFile = nullptr;
}

std::string TFileLog::TimeStamp() const {
  const platform::LocalDateTime t = platform::LocalNow();
  std::string s("[");
  s.append(Num(t.year)).append("/").append(Num(t.month)).append("/").append(Num(t.day)).append(" ");
  s.append(Num(t.hour)).append(":").append(Num(t.minute)).append(":").append(Num(t.second));
  s.append(".").append(Num(t.millisecond)).append("] ");
  return s;
}

void TFileLog::Write(std::string_view text, bool stamped) {
  if (stamped) {
    WriteLine(TimeStamp() + std::string(text));
  } else {
    WriteLine(text);
  }
}

void TFileLog::WriteError(std::string_view text) {
  WriteLine(TimeStamp() + "【Error】" + std::string(text));
}

void TFileLog::WriteLine(std::string_view line) {
  const platform::LocalDateTime now = platform::LocalNow();
  if (Daily && now.day != LastDay) {
    LastDay = now.day;
    Close();
    SetFileName(BaseName, true, "log");
    Open();
  }
  if (!LogFile) RaiseInOutError(103);  // file not open
  if (Full) return;
  std::string_view out = line;
  const std::string fullNote = TimeStamp() + "(the log is full: later lines are dropped)";
  if (SizeLimit != 0 && Written + line.size() + fullNote.size() + 4 > SizeLimit) {
    Full = true;
    out = fullNote;
  }
  // The file holds UTF-8: the platform converts the line as it writes it.
  if (const int error = platform::AppendLogLine(LogFile, out); error != 0) RaiseInOutError(error);
  const long size = std::ftell(LogFile);
  if (size > 0) Written = static_cast<uint64_t>(size);
}

std::string MaskSecret(std::string_view /*secret*/) { return "******"; }

TFileLog* ErrorLog = nullptr;
TFileLog* WarningLog = nullptr;
TFileLog* MainLog = nullptr;

namespace {

TFileLog* NameProgramLog(const char* base, uint64_t sizeLimit) {
  auto* log = new TFileLog(true);
  log->SizeLimit = sizeLimit;
  log->SetFileName(base, true, "log");
  return log;
}

void OpenProgramLog(TFileLog* log, const std::string& path) {
  try {
    log->Open(path);
  } catch (const std::ios_base::failure&) {
    // Not reported: the log stays closed and its lines are dropped.
  }
}

void WriteIfOpen(TFileLog* log, std::string_view text, bool error) {
  if (!log || !log->IsOpen()) return;
  try {
    if (error) {
      log->WriteError(text);
    } else {
      log->Write(text, true);
    }
  } catch (const std::ios_base::failure& e) {
    // A log that can no longer be written never stops the game; the
    // terminal hears of it once.
    if (!log->FailureTold) {
      log->FailureTold = true;
      std::fprintf(stderr, "falrenne: the log %s cannot be written (%s): its lines are lost\n",
                   log->FilePath().c_str(), e.what());
      std::fflush(stderr);
    }
  }
}

}  // namespace

void OpenProgramLogs() {
  CloseProgramLogs();
  platform::MakeDirectories(platform::ProgramPath("log"));
  ErrorLog = NameProgramLog("log\\ErrorLog", kProgramLogLimit);
  WarningLog = NameProgramLog("log\\WarningLog", kProgramLogLimit);
  MainLog = NameProgramLog("log\\Log", 0);
  // The three names are looked up together, the log folder (which grows by
  // three files a start) read once, before any of the files is made.
  std::string paths[3];
  {
    const platform::HeldListings together;
    paths[0] = ErrorLog->FilePath();
    paths[1] = WarningLog->FilePath();
    paths[2] = MainLog->FilePath();
  }
  OpenProgramLog(ErrorLog, paths[0]);
  OpenProgramLog(WarningLog, paths[1]);
  OpenProgramLog(MainLog, paths[2]);
}

bool OpenErrorLogAlone() {
  CloseProgramLogs();
  platform::MakeDirectories(platform::ProgramPath("log"));
  ErrorLog = NameProgramLog("log\\ErrorLog", kProgramLogLimit);
  OpenProgramLog(ErrorLog, ErrorLog->FilePath());
  return ErrorLog->IsOpen();
}

void CloseProgramLogs() {
  for (TFileLog** log : {&ErrorLog, &WarningLog, &MainLog}) {
    delete *log;
    *log = nullptr;
  }
}

void AddErrorLog(std::string_view text) { WriteIfOpen(ErrorLog, text, true); }
void AddLog(std::string_view text) { WriteIfOpen(MainLog, text, false); }
void LogWarning(std::string_view text) { WriteIfOpen(WarningLog, text, false); }
