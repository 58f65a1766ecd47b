/*
 * Forwards calls from the protocol code to the layers above through one table of function
 * pointers, so nothing here includes their headers. Each wrapper tests its pointer before calling
 * it: with the hook unset, a query answers false, 0, an empty string or a default-built view, and
 * a command does nothing. The wrappers keep no state of their own and pass arguments and results
 * through unchanged.
 */
#include "protocol/request_hooks.h"

// Every member defaults to a null pointer, so the table is constant-initialised before dynamic
// start-up code runs, and a hook set by another file's initialiser is not reset afterwards.
TRequestHooks RequestHooks;

namespace requesthooks {

bool HasCharacters() { return RequestHooks.HasCharacters && RequestHooks.HasCharacters(); }

// The fallback view has Present false and zeros elsewhere, so test Present before using Id or the
// position.
TOwnCharacterView OwnCharacter() {
  return RequestHooks.OwnCharacter ? RequestHooks.OwnCharacter() : TOwnCharacterView{};
}

bool HasOwnRole() { return RequestHooks.HasOwnRole && RequestHooks.HasOwnRole(); }

uint32_t OwnRoleId() { return RequestHooks.OwnRoleId ? RequestHooks.OwnRoleId() : 0; }


void SetWorkTool(uint16_t toolItemId) {
  if (RequestHooks.SetWorkTool) RequestHooks.SetWorkTool(toolItemId);
}

uint8_t MemoryPoint() { return RequestHooks.MemoryPoint ? RequestHooks.MemoryPoint() : 0; }

void ForgetMemoryPoint() {
  if (RequestHooks.ForgetMemoryPoint) RequestHooks.ForgetMemoryPoint();
}

bool HasBeltItems() { return RequestHooks.HasBeltItems && RequestHooks.HasBeltItems(); }

bool MoneyLocked() { return RequestHooks.MoneyLocked && RequestHooks.MoneyLocked(); }

TRaceProgressView RaceProgress() {
  return RequestHooks.RaceProgress ? RequestHooks.RaceProgress() : TRaceProgressView{};
}

void SetRaceProgress(uint8_t nextPoint, uint8_t onRoute) {
  if (RequestHooks.SetRaceProgress) RequestHooks.SetRaceProgress(nextPoint, onRoute);
}

// With the hook unset, && stops before the call and id keeps the caller's value; use id only after
// true.
bool PlayerIdByName(std::string_view name, int32_t& id) {
  return RequestHooks.PlayerIdByName && RequestHooks.PlayerIdByName(name, id);
}

void WaitForFight() {
  if (RequestHooks.WaitForFight) RequestHooks.WaitForFight();
}

bool InBattleScene() { return RequestHooks.InBattleScene && RequestHooks.InBattleScene(); }

void NextSceneAction() {
  if (RequestHooks.NextSceneAction) RequestHooks.NextSceneAction();
}

// Not a plain query: a set hook also changes what the scene holds as last started, so keep the
// result instead of asking twice.
uint8_t TakeSceneMusicKind() {
  return RequestHooks.TakeSceneMusicKind ? RequestHooks.TakeSceneMusicKind() : 0;
}

bool FightRunning() { return RequestHooks.FightRunning && RequestHooks.FightRunning(); }

uint8_t FightBattleMode() { return RequestHooks.FightBattleMode ? RequestHooks.FightBattleMode() : 0; }

int32_t FightBattleMap() { return RequestHooks.FightBattleMap ? RequestHooks.FightBattleMap() : 0; }

void MarkFightRoleChanged() {
  if (RequestHooks.MarkFightRoleChanged) RequestHooks.MarkFightRoleChanged();
}

bool HqWarBlocked() { return RequestHooks.HqWarBlocked && RequestHooks.HqWarBlocked(); }

uint8_t CommandItemByte() { return RequestHooks.CommandItemByte ? RequestHooks.CommandItemByte() : 0; }

void ClearArtsValue(uint8_t slot) {
  if (RequestHooks.ClearArtsValue) RequestHooks.ClearArtsValue(slot);
}

void AddNote(const std::string& text, uint8_t colour) {
  if (RequestHooks.AddNote) RequestHooks.AddNote(text, colour);
}

void CancelPendingMove() {
  if (RequestHooks.CancelPendingMove) RequestHooks.CancelPendingMove();
}

void LeaveForOfflinePractice() {
  if (RequestHooks.LeaveForOfflinePractice) RequestHooks.LeaveForOfflinePractice();
}

bool ReconnectPasswordKept() { return RequestHooks.ReconnectPasswordKept && RequestHooks.ReconnectPasswordKept(); }

void KeepEnterValues(uint32_t tailDword, uint8_t combatExpUnits) {
  if (RequestHooks.KeepEnterValues) RequestHooks.KeepEnterValues(tailDword, combatExpUnits);
}

// The count is in units of 2,000,000,000: an answer of 3 means 6,000,000,000, more than a uint32_t
// holds, so widen before multiplying.
uint8_t CombatExpUnits() { return RequestHooks.CombatExpUnits ? RequestHooks.CombatExpUnits() : 0; }

// ---- the windows above and the control panel

bool StudyWindowOpen() { return RequestHooks.StudyWindowOpen && RequestHooks.StudyWindowOpen(); }

// An absent window reads OfflineFlag 0 and PracticeItemId 0, just like an open one practising
// online without an item; only Present tells them apart.
TPracticeWindowView PracticeWindow() {
  return RequestHooks.PracticeWindow ? RequestHooks.PracticeWindow() : TPracticeWindowView{};
}

void ClosePracticeWindow() {
  if (RequestHooks.ClosePracticeWindow) RequestHooks.ClosePracticeWindow();
}

bool HqChestFlag() { return RequestHooks.HqChestFlag && RequestHooks.HqChestFlag(); }

std::string GmWindowText() { return RequestHooks.GmWindowText ? RequestHooks.GmWindowText() : std::string(); }

TControlPanelView ControlPanel() { return RequestHooks.ControlPanel ? RequestHooks.ControlPanel() : TControlPanelView{}; }

// The slot is passed on unchecked, so the caller keeps it within 0..7.
void SetPanelTagCommand(int slot, int32_t command) {
  if (RequestHooks.SetPanelTagCommand) RequestHooks.SetPanelTagCommand(slot, command);
}

void SetPanelChatChannel(int32_t channel, const std::string& caption) {
  if (RequestHooks.SetPanelChatChannel) RequestHooks.SetPanelChatChannel(channel, caption);
}

void RestorePanelLayout(const TPanelLayout& layout) {
  if (RequestHooks.RestorePanelLayout) RequestHooks.RestorePanelLayout(layout);
}

}  // namespace requesthooks
