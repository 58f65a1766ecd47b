// The battle link's small shared routines: numbers to and from the bytes of
// a message string (low byte first), the status flag bits of the fighter
// entry messages, the copy of a player's status from its character on the
// map, the pick-up rule of one special battle, and the battle debug log.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Qo_ConnectUnit {

// The first two (four) bytes, low byte first; 0 when the string is shorter.
uint16_t BytesToWord(std::string_view s);
int32_t BytesToInteger(std::string_view s);
// True when the first byte is 1; an empty string raises "invalid index".
bool ByteStrToBool(std::string_view s);
std::string BoolToByteStr(bool value);
// True when the status index (1..27) has a flag bit and flags holds it.
bool StatusBitSet(int32_t index, int32_t flags);
// Status words 21..27 of the side-1 fighter from its character on the map
// (a byte 0 or 1 is taken, others leave the word); nothing when the
// character is not on the map.
void SyncStatusFromMan(int32_t slot);
// The own fighter may pick up: not in battle mode 14 on map 1739700 while
// it carries an item 58994; false without a battle.
bool MayPickUp();

// ---- the battle debug log ------------------------------------------------------------------
// The characters whose battles write the debug log; empty by default. Read
// from "setting\Setting.ini", section [BattleLog], key Ids (decimal ids
// separated by commas) by LoadDebugIds at every battle start; with the
// battle's test switch (Pause) on, their battles log the computer fighters'
// entry cells (0xE9).
extern std::vector<int32_t> DebugIds;
void LoadDebugIds();
// The own character is one of the DebugIds.
bool DebugOutputOn();
// The log "log\ab198.txt" in the data folder, and its size cap: a file that
// reaches the cap starts anew.
std::string DebugLogPath();
inline constexpr long kDebugLogCap = 1 << 20;
// Appends the text, a blank and the date and time as one line. A failure
// is written to the error log once and the line is dropped.
void AppendDebugLog(std::string_view text);
// The game-master window's battle-log option: while it is on, with the
// client's debugging output, the life values the server gives computer
// fighters go to the debug log of the DebugIds characters' battles. No
// window or message of the game sets it: it stays 0.
extern uint8_t GmBattleLogOption;

}  // namespace Qo_ConnectUnit
