// What the request builders, the link and the settings read and steer of the
// layers above them: the own character, the own role, the players in view,
// the scene controller, the fight, the message log and the stage
// controller. Each hook is set, when the program loads, by the file that
// defines what it reads (world/qm_manmanager.cpp, world/qm_role.cpp,
// world/qm_playermanager.cpp, scene/qm_scenectrl.cpp, battle/qo_fight.cpp,
// battle/qm_qo.cpp, ui/qm_noteform.cpp, shell/qm_stagectrl.cpp); the
// functions below read an unset one as "none there". The world's role
// record writes to the message log and keeps its enter-game values with
// the stage controller through them too, and the world and the scene ask
// them about the fight. The windows of the features and the assistant that
// requests read or steer, and the control panel the settings apply to, are
// reached through the hooks of their own block at the end of the table.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The own character as the requests see it; Present is false without one.
struct TOwnCharacterView {
  bool Present = false;
  int32_t Id = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint16_t MapNo = 0;
  uint8_t AboardShip = 0;
};

// The own role's way along the checkpoint race: the route (1..4), the index
// of its next point (1..75) and whether it is on its way to the end point.
struct TRaceProgressView {
  uint8_t Route = 0;
  uint8_t NextPoint = 0;
  uint8_t OnRoute = 0;
};

// The skills feature's practice window as the practice request sees it;
// Present is false without one.
struct TPracticeWindowView {
  bool Present = false;
  uint8_t OfflineFlag = 0;      // 1: practise offline
  uint16_t PracticeItemId = 0;  // the practice item that opened it; 0 without one
};

// The control panel's layout as the account's panel file keeps it.
struct TPanelLayout {
  uint8_t Collapsed = 0;
  uint8_t BarHidden = 0;
  uint8_t SideButtonsRetracted = 0;  // the first side button's
  uint8_t LogMode = 0;
};

// The control panel as the settings see it; Present is false without one.
struct TControlPanelView {
  bool Present = false;
  int32_t ChatChannel = 0;  // the chat channel button's value
  TPanelLayout Layout;
};

// Function pointers, so that the table is set up before any file's own
// start-up code runs.
struct TRequestHooks {
  // The character manager (world/qm_manmanager.cpp).
  bool (*HasCharacters)() = nullptr;
  TOwnCharacterView (*OwnCharacter)() = nullptr;
  // The own role (world/qm_role.cpp).
  bool (*HasOwnRole)() = nullptr;
  uint32_t (*OwnRoleId)() = nullptr;
  void (*SetWorkTool)(uint16_t toolItemId) = nullptr;
  uint8_t (*MemoryPoint)() = nullptr;
  void (*ForgetMemoryPoint)() = nullptr;
  bool (*HasBeltItems)() = nullptr;
  bool (*MoneyLocked)() = nullptr;
  TRaceProgressView (*RaceProgress)() = nullptr;
  void (*SetRaceProgress)(uint8_t nextPoint, uint8_t onRoute) = nullptr;
  // The players in view (world/qm_playermanager.cpp): the id of a named one.
  bool (*PlayerIdByName)(std::string_view name, int32_t& id) = nullptr;
  // The scene controller (scene/qm_scenectrl.cpp).
  void (*WaitForFight)() = nullptr;
  bool (*InBattleScene)() = nullptr;
  void (*NextSceneAction)() = nullptr;
  uint8_t (*TakeSceneMusicKind)() = nullptr;
  // The fight (battle/qo_fight.cpp) and the battle screen (battle/qm_qo.cpp).
  bool (*FightRunning)() = nullptr;
  uint8_t (*FightBattleMode)() = nullptr;
  int32_t (*FightBattleMap)() = nullptr;
  void (*MarkFightRoleChanged)() = nullptr;
  void (*ClearArtsValue)(uint8_t slot) = nullptr;
  // The command panel (ui/qm_commandform.cpp).
  bool (*HqWarBlocked)() = nullptr;
  uint8_t (*CommandItemByte)() = nullptr;
  // The message log (ui/qm_noteform.cpp).
  void (*AddNote)(const std::string& text, uint8_t colour) = nullptr;
  // The stage controller (shell/qm_stagectrl.cpp).
  void (*CancelPendingMove)() = nullptr;
  void (*LeaveForOfflinePractice)() = nullptr;
  bool (*ReconnectPasswordKept)() = nullptr;
  void (*KeepEnterValues)(uint32_t tailDword, uint8_t combatExpUnits) = nullptr;
  uint8_t (*CombatExpUnits)() = nullptr;

  // ---- the windows above and the control panel
  // The skills feature's study and practice windows (set by its state).
  bool (*StudyWindowOpen)() = nullptr;
  TPracticeWindowView (*PracticeWindow)() = nullptr;
  void (*ClosePracticeWindow)() = nullptr;
  // The headquarters' building window (set by the building feature's state).
  bool (*HqChestFlag)() = nullptr;
  // The game master's window (assistant/wex_gmform.cpp).
  std::string (*GmWindowText)() = nullptr;
  // The control panel (ui/qm_controlform.cpp).
  TControlPanelView (*ControlPanel)() = nullptr;
  void (*SetPanelTagCommand)(int slot, int32_t command) = nullptr;
  void (*SetPanelChatChannel)(int32_t channel, const std::string& caption) = nullptr;
  void (*RestorePanelLayout)(const TPanelLayout& layout) = nullptr;
};
extern TRequestHooks RequestHooks;

namespace requesthooks {
// Whether the character manager exists.
bool HasCharacters();
TOwnCharacterView OwnCharacter();
bool HasOwnRole();
// The own role's character id; 0 without an own role.
uint32_t OwnRoleId();
void SetWorkTool(uint16_t toolItemId);
// The memory point a teleport request goes to; 0 for none.
uint8_t MemoryPoint();
void ForgetMemoryPoint();
// Whether the own role's belt holds items.
bool HasBeltItems();
// Whether the own role's money is locked.
bool MoneyLocked();
// The own role's way along the checkpoint race; all 0 without an own role.
TRaceProgressView RaceProgress();
// Sets the own role's next race point and on-route flag.
void SetRaceProgress(uint8_t nextPoint, uint8_t onRoute);
// The id of the named player in view; false when there is none.
bool PlayerIdByName(std::string_view name, int32_t& id);
// A map event's fight request makes the scene wait for the battle.
void WaitForFight();
// Whether the scene shows a battle.
bool InBattleScene();
// Ends the scene controller's current action.
void NextSceneAction();
// The scene's music kind, which the scene then takes as its last started
// one; 0 without a scene.
uint8_t TakeSceneMusicKind();
// Whether a fight runs.
bool FightRunning();
// The running fight's battle mode and map; 0 without a fight.
uint8_t FightBattleMode();
int32_t FightBattleMap();
// Tells a running fight that the own role's attributes changed, so that its
// next frame copies the role's life and status to the own fighter.
void MarkFightRoleChanged();
// Whether the command panel holds entering the headquarters war closed.
bool HqWarBlocked();
// The command panel's item byte: the byte of the item whose use is under
// way (the travel scroll of a destination teleport); 0 without the panel.
uint8_t CommandItemByte();
// Clears one of the battle screen's arts values (slot 0..10).
void ClearArtsValue(uint8_t slot);
// One line in the message log.
void AddNote(const std::string& text, uint8_t colour);
// The stage controller drops the move it holds back.
void CancelPendingMove();
// The stage controller leaves the game for offline practice.
void LeaveForOfflinePractice();
// Whether the client options window kept a reconnect password in this run.
bool ReconnectPasswordKept();
// The stage controller keeps the enter-game record's tail value and the own
// combat experience's units of 2,000,000,000; the units kept, 0 without it.
void KeepEnterValues(uint32_t tailDword, uint8_t combatExpUnits);
uint8_t CombatExpUnits();

// ---- the windows above and the control panel
// Whether the skills feature's study window is open.
bool StudyWindowOpen();
TPracticeWindowView PracticeWindow();
// Closes the practice window (a practice item's window serves one request).
void ClosePracticeWindow();
// Whether the headquarters' building window holds the chest flag.
bool HqChestFlag();
// The game master's window's free text; "" without the window.
std::string GmWindowText();
TControlPanelView ControlPanel();
// Shows a command on one of the control panel's tag buttons (slot 0..7).
void SetPanelTagCommand(int slot, int32_t command);
// Sets the control panel's chat channel button to a channel and its caption.
void SetPanelChatChannel(int32_t channel, const std::string& caption);
// Brings the control panel to a layout kept in the account's panel file.
void RestorePanelLayout(const TPanelLayout& layout);
}  // namespace requesthooks
