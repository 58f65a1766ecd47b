/*
 * Decodes low-byte-first fields of message strings, tests status flags, copies status bytes from a
 * map character into its fighter, and writes a size-capped text log. The decoders keep no state;
 * the battle, character and role objects the rest reads are checked for null first. LoadDebugIds
 * fills the list that DebugOutputOn searches, so until a load has found ids the answer is false.
 * AppendDebugLog does not make that test itself.
 */
#include "battle/qo_connectunit.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <sstream>

#include "base/qm_filelog.h"
#include "battle/qo_fight.h"
#include "platform/clock.h"
#include "platform/file_write.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace Qo_ConnectUnit {

std::vector<int32_t> DebugIds;
uint8_t GmBattleLogOption = 0;

namespace {

// Stays set even when a later write succeeds, so a second run of failures is not reported.
bool debugLogFailed = false;

}  // namespace

uint16_t BytesToWord(std::string_view s) {
  if (s.size() < 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(s[0]) | (static_cast<uint8_t>(s[1]) << 8));
}

int32_t BytesToInteger(std::string_view s) {
  if (s.size() < 4) return 0;
  uint32_t v = 0;
  // Runs from the highest byte down, in unsigned arithmetic so that the top bit may be set: bytes
  // 78 56 34 12 give 0x12345678, four FF bytes give -1.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

bool ByteStrToBool(std::string_view s) {
  if (s.empty()) BattleIndexError();
  return s[0] == 1;
}

std::string BoolToByteStr(bool value) { return std::string(1, value ? '\1' : '\0'); }

bool StatusBitSet(int32_t index, int32_t flags) {
  // Indexes 21..27 reuse masks of the lower indexes, so the flags word must match the index:
  // 0x0001 answers true for both 5 and 21. A zero entry is an index without a bit.
  static constexpr uint16_t kMasks[28] = {0,      0x0010, 0x0080, 0x0200, 0x0008, 0x0001, 0x0100,
                                          0x0004, 0x0020, 0x0002, 0x0400, 0x0800, 0x1000, 0x2000,
                                          0x8000, 0,      0x4000, 0,      0,      0,      0,
                                          0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040};
  if (index < 1 || index > 27) return false;
  const uint16_t mask = kMasks[index];
  return mask != 0 && (flags & mask) != 0;
}

void SyncStatusFromMan(int32_t slot) {
  if (!QoFight || !ManManager) return;
  Human& h = QoFight->Players[slot];
  const Tqm_Man* man = ManManager->FindMan(static_cast<uint32_t>(h.CharId));
  if (!man) return;
  for (int j = 21; j <= 27; ++j) {
    const uint8_t b = man->StatusBytes[static_cast<size_t>(j)];
    if (b == 0 || b == 1) h.Status[static_cast<size_t>(j)] = b;
  }
}

bool MayPickUp() {
  if (!QoFight) return false;
  // A null role counts as carrying none of the item, so pick-up stays allowed.
  if (QoFight->BattleMode == 14 && QoFight->BattleMap == 1739700)
    return !(qm_Role1 && qm_Role1->CountItem(58994) > 0);
  return true;
}

void LoadDebugIds() {
  DebugIds.clear();
  const std::string path = platform::ProgramPath("setting\\Setting.ini");
  if (path.empty() || !platform::FileExists(path)) return;
  std::stringstream list(platform::IniFile(path).ReadString("BattleLog", "Ids", ""));
  std::string item;
  while (std::getline(list, item, ',')) {
    // stoll throws on text without a number and on overflow; catching inside the loop drops that
    // item alone.
    try {
      size_t used = 0;
      const long long id = std::stoll(item, &used);
      if (id > 0 && id <= 0x7FFFFFFF) DebugIds.push_back(static_cast<int32_t>(id));
    } catch (const std::exception&) {
      // not a number: skipped
    }
  }
}

bool DebugOutputOn() {
  const Tqm_Man* own = OwnMan();
  if (!own || DebugIds.empty()) return false;
  for (int32_t id : DebugIds)
    if (id == static_cast<int32_t>(own->Id)) return true;
  return false;
}

std::string DebugLogPath() { return platform::ProgramPath("log\\ab198.txt"); }

void AppendDebugLog(std::string_view text) {
  const std::string path = DebugLogPath();
  const platform::LocalDateTime t = platform::LocalNow();
  char when[40];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  const std::string line = std::string(text) + " " + when + "\r\n";
  // At its cap the log starts anew with this line.
  std::error_code ec;
  // A file that does not exist yet sets ec, so full is false and the line is appended.
  const std::uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
  const bool full = !ec && size >= static_cast<std::uintmax_t>(kDebugLogCap);
  const bool ok = full ? platform::WriteWholeFile(path, line) : platform::AppendToFile(path, line);
  if (!ok) {
    if (!debugLogFailed) AddErrorLog("battle debug log: cannot write " + path);
    debugLogFailed = true;
  }
}

}  // namespace Qo_ConnectUnit
