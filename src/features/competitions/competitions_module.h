#pragma once

// Contests, tournaments, clan and cross-server battles, battle mode 19, rankings and top-ten
// boards.
// Depends on: items, lists, map, npctalk, sea, services, skills, trade

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/module_slot.h"

#include "battle/battle_feature_hooks.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "features/competitions/vx_kingform.h"
#include "features/competitions/warkind19_tables.h"

struct Tqm_InputRegistry;

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order; its windows and records are its own
// (competitions_state.h).
class CompetitionsState;
class CompetitionsModule : public ModuleSlot<CompetitionsModule> {
 public:
  CompetitionsModule();
  ~CompetitionsModule();

  // ---- the shell's wiring ----
  // The competitions' part in the game's input (the maze map, the contest
  // windows of the cross-server maps, the 19th war, the famous fight).
  // Adds the competitions' steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);

  // Another player's sparring invitation (code 93): the own player is asked
  // in the timed yes/no dialog, and the answer goes to the server; a
  // merchant's figure is not asked, an inviter not in view neither.
  void AskSparInvitation(int32_t inviter);
  // What the competitions feature adds to the shared windows (ui/registries.h):
  // the famous-fight contest the command panel waits for, and the mode-19
  // battle window as a taker of a chat line's speaker.
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  // ---- the contest pop-up -------------------------------------------------------------
  // A contest pop-up exists (shown or not).
  bool HasContestPop() const;
  // The pop-up made when there is none (and registered with the window
  // manager); only one it made now shows the page and mode.
  void OpenContestPop(uint8_t page, uint8_t mode);
  // The pop-up (made when there is none) shows the page and mode.
  void ShowContestPop(uint8_t page, uint8_t mode);
  // The pop-up (made when there is none) shows the task of a story talk;
  // its time counts from dialogueStart.
  void OpenContestTask(uint8_t mode, uint32_t dialogueStart);
  // A page of the tournament menu's pop-up (made when there is none).
  void LoadContestPopPage(uint8_t kind, const std::string& page);
  // The pop-up leaves the modal state and goes.
  void CloseContestPop();

  // ---- the bounty hunter -----------------------------------------------------------------
  // The licence is bought (refused with a PK value above 0 or a licence
  // carried); a bounty asks the target's name, then the amount.
  void BuyBountyLicence();
  void AskBountyTarget();

  // ---- contests and rankings ----------------------------------------------------------
  // The school contest's ranking window of a school.
  void OpenSchoolRanking(uint16_t school);
  // The five-man team contest's query window.
  void OpenTeamContest();
  // The eminent fight's NPC choice of a side (kind 0), when none is open.
  void OpenEminentFightChoice(uint8_t side);
  // The eminent fight's NPC choice with NPC 22 chosen, when none is open.
  void OpenEminentFightPick();
  // The famous schools' prize shop and hire window, when none is open.
  void OpenFamousPrizeShop();
  void OpenFamousHire();
  // The race sign-up window shows the match account and password.
  void ShowRaceSignUp(const std::string& account, const std::string& password);
  // The champions' squad list shows the table (made when there is none);
  // RefreshChampionTeams redraws an open one.
  void ShowChampionTeams(const ChampionSquadTable& squads);
  void RefreshChampionTeams();
  // The prize box shows the prizes (made when there is none).
  void ShowPrizeBox(const std::vector<ChampionPrizeRow>& prizes);
  // The top-ten board with the category and its ten names and numbers
  // (nothing while a board is open).
  void ShowTopTenBoard(uint8_t category, const std::array<std::string, 10>& names,
                       const std::array<int64_t, 10>& values);
  // The ranking holder read anew from a message.
  void LoadRankings(const std::string& payload);
  // The player holding the first place; 0 when an organisation holds it.
  int32_t RankingFirstPlayer() const;
  // The ranking statue's side: the holder's holding side (1 or 2; 0 none).
  int32_t RankStatueSide() const;
  // The prize hunter's dialogs end.
  void EndPrizeHunterDialogs();
  // The top-ten board is open.
  bool IsTenBoardOpen() const;
  // The maze map overlay: made hidden at the game's start when there is
  // none; opened when it exists.
  void MakeShowMap();
  void OpenShowMap();

  // ---- the cross-server lobby ---------------------------------------------------------
  using NameCut = std::function<std::string(std::string_view)>;
  // The room of the game entered: the list hides, the room (made when there
  // is none, then with the pointer reset) takes the game's seat marks and shows.
  void EnterLobbyRoom(const CrossServerGameRec& game, NameCut cut);
  // A room window is open.
  bool HasLobbyRoom() const;
  // A seat of the open room takes a player.
  void FillRoomSeat(int seat, const std::string& name, const std::array<int32_t, 3>& values,
                    const std::string& displayName);
  // A seat of the open room is emptied, with the note of its player's name
  // and the tail; the seat's mark as it was, none without a room.
  std::optional<uint8_t> EmptyRoomSeat(int seat, const std::string& noteTail);
  // The open room's seat mark and game mode.
  void MarkRoomSeat(int seat, uint8_t mark);
  void SetRoomMode(uint8_t mode);
  // The open room closes and goes.
  void CloseLobbyRoom();
  // The lobby list shows again with its games rebuilt.
  void ShowLobbyList();
  // The lobby list, while it shows, rebuilds its games.
  void RefreshShownLobbyList();
  // The history window (made when there is none) shows the ranking table
  // (the first 100 under 200 entries, else all), or a player's own records.
  void ShowLobbyRanking(const Tqm_CrossServerLobby& lobby, uint16_t count, NameCut cut);
  void ShowOwnLobbyRecords(uint16_t count, const std::string& records, NameCut cut);
  // The room and the lobby list go (the pointer reset when a room was open).
  void CloseCrossServerWindows();
  // The name of a player-founded school in the lobby's school table ("" when
  // none is known).
  std::string CrossServerSchoolName(int page, int slot) const;
  // The skill table's page (1..200) as the lobby received it; null while
  // none came.
  const std::map<int, CrossServerSkill>* CrossServerSkillPage(int page) const;
  // The lobby's item lock is on: dropping and equipping items refuse.
  bool CrossServerItemLocked() const;
  // The school contest's and the tournament's query and history windows
  // that exist go on the hide list (a battle starts).
  void HideContestWindowsForBattle();

  // ---- battle mode 19 -----------------------------------------------------------------
  // The war panel exists; it shows.
  bool HasWarPanel() const;
  bool IsWarPanelShown() const;
  // The war panel's minimap marks the player.
  bool WarPanelMarksPlayer(int32_t id) const;
  // The hero of a tournament participant's team slot; none without a slot.
  std::optional<uint8_t> ParticipantHero(int32_t id) const;
  // A team slot of the character has a free bag entry.
  bool War19BagHasRoom(int32_t id) const;
  // A war skill of the panel's choice may go to the target cell (the own
  // cell or another) with the own fighter's action skill; a refusal may
  // say why in the message log. Every target without a panel.
  bool AllowsWarSkillAt(bool ownCell, int32_t skill) const;
  // The bag entry the panel waits to use on a minimap click, taken (the
  // panel waits no more); none without a panel or a waiting entry.
  std::optional<WarPanelMapItem> TakeWarPanelMapItem();
  // The war panel's chat channel, whisper target and hot keys.
  void ChooseWarPanelChannel(int32_t row);
  void SetWarPanelTalker(const std::string& name);
  void WarPanelHotKey(uint16_t key);
  // The war panel shows the hero whose owner is the character picked on the
  // battle field; nothing for a character without a hero.
  void ShowWarHeroOf(int32_t ownerId);
  // The own side's team slot of the running battle of war kind 19; null
  // outside one.
  const Warkind19TeamSlot* War19OwnSide();
  // The running battle's command state is cleared.
  void ResetWar19Command();
  // A message of battle mode 19 (code 252, byte 0 the sub-code) applied to
  // the team slots, the battle, the field and the panel; startBattle starts
  // the mode's battle on a stage when the message calls for one. A short or
  // bad body stops at that field with an error; what was applied stays.
  using BattleStart = void (*)(uint32_t stage);
  void ApplyWarKind19Message(const std::string& payload, BattleStart startBattle);

  // The notice board of a kind opens; nothing while either board is open.
  void OpenNoticeBoard(int32_t kind);

 private:
  friend class CompetitionsState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<CompetitionsState> state_;
};
