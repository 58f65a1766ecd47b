// The tests the commands of the command panel share: the own id ranges that
// end a command silently, the map groups, the team and riding state, the
// organisation rank, and the lines a refused command writes.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace cmdrule {

struct Range {
  int32_t first, last;
};
bool InRanges(int32_t value, std::initializer_list<Range> ranges);

// The scene's map number (0 without a scene).
int32_t SceneMap();
uint8_t SceneState();
// The own character's id lies in 71..400 (C) or 100..300 (R): such
// commands end silently.
bool IdTestC();
bool IdTestR();

bool IsSpecialMap(int32_t map);
bool IsConferenceMap(int32_t map);
bool IsNoCommandMap(int32_t map);
bool IsHqMap(int32_t map);
bool IsHomeMap(int32_t map);
bool IsDuelFreeMap(int32_t map);
bool IsMerchantFace(int32_t face);
constexpr int32_t kPrisonMap = 1802;
constexpr int32_t kArenaMap = 2700;

bool InTeam();
bool IsCaptain();
// The own character sits on its horse (a horse led on foot does not count).
bool IsRiding();
// The scene refuses command kind k; it writes its own reason line.
bool Blocked(int32_t kind);
// The sect of the own player record (0 none).
int32_t OwnSect();

// The own organisation (0 none) and rank in it (1 leader .. 4; -1 none).
uint16_t OwnOrgId();
int32_t OwnOrgRank();

// A refusal line in the message log (colour 0).
void Note(const std::string& text);
// A command whose window or service this client does not have yet: one
// warning-log line naming the command and what is missing.
void NotBuilt(int32_t id, const std::string& what);

// The client is on the alternate server.
bool OnAlternateServer();
// List 1 (the prize exchange) or 2 (the mall) of the role's synchronised
// lists has not come yet: asks the server for it and answers true.
bool AwaitSyncList(uint8_t list);

// A cursor mode is on (the cursor is not the default one); the scene's
// action is busy.
bool CursorBusy();
bool SceneActionBusy();

// The role's essence (spirit) is below a fifth of its maximum: writes
// "精不足" ("神不足") and answers true.
bool EssenceShort();
bool SpiritShort();

}  // namespace cmdrule
