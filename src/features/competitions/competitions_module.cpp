/*
 * Connects tournaments, rankings, the cross-server lobby and the battle mode 19 panel to the rest
 * of the game. Building the module builds its CompetitionsState, whose constructor subscribes to
 * game events and fills the hook tables of items, battle, trade, social and NPC code; those
 * lambdas call back into the module's methods. The methods work on windows held in that shared
 * state, creating them on demand through EnsureManagedForm and dropping them through
 * FreeManagedForm, so a null window pointer means closed. Map changes, battle starts, logins and
 * leaving the game decide which windows and records survive.
 */
#include "features/competitions/competitions_module.h"

#include <algorithm>
#include <array>

#include "base/game_events.h"
#include "base/qm_frameclock.h"
#include "battle/battle_feature_hooks.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/drel_billboard.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "features/competitions/qm_joinraceform.h"
#include "features/competitions/qm_prizeform.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/teminentfight_selectnpc.h"
#include "features/competitions/vx_kingform.h"
#include "features/competitions/wex_prizehunterhandle.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_famousfunds.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/items/items_module.h"
#include "features/trade/trade_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "world/npc_hooks.h"
#include "world/qm_role.h"
#include "world/social_hooks.h"

namespace {

// Both ends belong to the range: with 17001 and 17005, map 17005 matches and 17006 does not.
bool BattleMapIn(uint16_t map, uint16_t first, uint16_t last) { return map >= first && map <= last; }

// The tournament's waiting rooms.
bool IsWaitingRoomMap(uint16_t map) { return BattleMapIn(map, 17011, 17090); }

// The maps whose battles the war panel of battle mode 19 shows.
bool IsBattleModeMap(uint16_t map) {
  // The ranges have gaps that count as ordinary maps: 17172 and 17174 match, 17173 does not. A map
  // added here also gets the hero choice reset and the panel swap in ArrangeBattleModeWindows.
  return BattleMapIn(map, 17001, 17005) || IsWaitingRoomMap(map) || BattleMapIn(map, 17128, 17129) ||
         BattleMapIn(map, 17164, 17172) || BattleMapIn(map, 17174, 17175) || BattleMapIn(map, 17316, 17333) ||
         BattleMapIn(map, 17339, 17341);
}

// Shows or hides a window at once (taking it off the window manager's list
// that would undo that at the next tick).
void ShowBattleModeWindow(Tqm_GrBasic* form, bool visible) {
  // The callers pass global windows that may not exist yet, so null is simply ignored.
  if (!form) return;
  if (!qm_MenuHandler) {
    form->SetVisible(visible);
    return;
  }
  // Showing cancels a pending hide and hiding cancels a pending restore, before the new visibility
  // is applied.
  if (visible)
    qm_MenuHandler->RemoveHideForm(form);
  else
    qm_MenuHandler->RemoveRestoreForm(form);
  qm_MenuHandler->ShowForm(form, visible);
}

// The screen of the new map: the war panel with the battle-mode maps, the
// control panel and the second message log elsewhere.
void ArrangeBattleModeWindows(uint16_t map) {
  // The hero choice starts again on the fourth map game's map and on the
  // battle-mode maps.
  if (qm_Role1 && (map == 17347 || IsBattleModeMap(map))) qm_Role1->HeroChosen = 0;
  // The decision rests on the new map alone, so moving between two battle-mode maps takes the
  // lower branch again and keeps the slot table.
  if (!IsBattleModeMap(map)) {
    // The tournament's participants (the team slots) stay only while the own
    // character moves among the battle-mode maps.
    CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable.Clear();
    ShowBattleModeWindow(qm_ControlForm, true);
    // With the panel gone, the war queries below fall back to their no-panel answers:
    // AllowsWarSkillAt allows the skill, War19OwnSide gives null and TakeWarPanelMapItem gives
    // nothing.
    FreeManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form);
    if (qm_ChannelPop) qm_ChannelPop->SetLeft(160);
    // In log modes 1 and 2 the second log is left as it stands instead of being forced open.
    // Without a control panel there is no mode to respect, so the log is shown.
    if (!qm_ControlForm || (qm_ControlForm->LogMode != 1 && qm_ControlForm->LogMode != 2))
      ShowBattleModeWindow(qm_NoteForm2, true);
    return;
  }
  // The mirror of the branch above: the control panel and the second log go, the war panel comes,
  // and the channel pop-up moves from 160 to 510.
  ShowBattleModeWindow(qm_ControlForm, false);
  ShowWarkind19Form();
  if (qm_ChannelPop) qm_ChannelPop->SetLeft(510);
  ShowBattleModeWindow(qm_NoteForm2, false);
  // Waiting rooms are a subset of the battle-mode maps, so map 17050 gets the war panel and also
  // loses the attribute sheets, while 17001 gets only the panel.
  if (IsWaitingRoomMap(map)) ItemsModule::Get().HideAttributeSheets();
}

}  // namespace

// Registers the event handlers and hooks. It runs inside the module's constructor, before state_
// is assigned, so the lambdas look the module up when they are called; none of them may run during
// construction.
CompetitionsState::CompetitionsState() {
  // The items' show-map item opens the show map.
  ItemsHooks.OpenContestMap = [] { CompetitionsModule::Get().OpenShowMap(); };
  GameEvent<MapChanged>::Subscribe(kMapChangedBattleModeWindows,
                                   [](const MapChanged& e) { ArrangeBattleModeWindows(e.To); });
  GameEvent<MapChanged>::Subscribe(kMapChangedContestPop, [](const MapChanged&) {
    // Only a pop-up in mode 3 or 4 is tied to the map being left; in other modes it stays open
    // across the change.
    if (Tzor_Pop_5* pop = CompetitionsState::Of(CompetitionsModule::Get()).Pop_5.get(); pop && (pop->Mode == 3 || pop->Mode == 4)) pop->Close();
  });
  GameEvent<MapEntered>::Subscribe(kMapEnteredKingBox, [](const MapEntered&) { CloseKingBox(); });
  // A battle's start: the tournament pop-up closes; the large battle (mode
  // 19) shows its window in the control panel's place; the contest windows
  // hide with the others the battle covers, and on the alternate server the
  // cross-server windows close.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedContestPop, [](const BattleStarted&) {
    RunGuarded("ending the work for the battle", [] { CompetitionsModule::Get().CloseContestPop(); });
  });
  GameEvent<BattleStarted>::Subscribe(kBattleStartedWarPanel, [](const BattleStarted& e) {
    // Battles of other modes keep the control panel. This is the second way to the war panel,
    // beside the map change, so it also appears when the battle starts on a map outside the ranges
    // above.
    if (e.Mode != 19) return;
    if (qm_ControlForm && qm_MenuHandler) qm_MenuHandler->AddHideForm(qm_ControlForm);
    ShowWarkind19Form();
  });
  GameEvent<BattleStarted>::Subscribe(kBattleStartedContestWindows, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] { CompetitionsModule::Get().HideContestWindowsForBattle(); });
  });
  GameEvent<BattleStarted>::Subscribe(kBattleStartedCrossServer, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] {
      // The link is tested when the battle starts, not when the handler is registered, because it
      // can change in between.
      if (Commute && Commute->AlternateServer) CompetitionsModule::Get().CloseCrossServerWindows();
    });
  });
  // The battle's war entries, keys, pick-ups, skill targets and minimap
  // clicks reach the contest pop-up and the war panel.
  BattleFeatureHooks.ShowContestPop = [](uint8_t page, uint8_t mode) {
    CompetitionsModule::Get().ShowContestPop(page, mode);
  };
  // These hooks only forward. The null checks sit in the module methods, so battle code may call
  // them whether or not the war panel exists.
  BattleFeatureHooks.WarPanelKey = [](uint16_t key) { CompetitionsModule::Get().WarPanelHotKey(key); };
  BattleFeatureHooks.WarBagHasRoom = [](int32_t id) { return CompetitionsModule::Get().War19BagHasRoom(id); };
  BattleFeatureHooks.WarSkillAllowedAt = [](bool ownCell, int32_t skill) {
    return CompetitionsModule::Get().AllowsWarSkillAt(ownCell, skill);
  };
  BattleFeatureHooks.TakeMinimapItem = [] { return CompetitionsModule::Get().TakeWarPanelMapItem(); };
  BattleFeatureHooks.ShowHeroOfOwner = [](int32_t ownerId) { CompetitionsModule::Get().ShowWarHeroOf(ownerId); };
  // The result tells whether this call changed anything: state 3 becomes 2 and gives true, while a
  // second call, or one without a panel, gives false.
  BattleFeatureHooks.WarPanelBackToWatching = [] {
    Tzor_Warkind_19_Form* w = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.get();
    if (!w || w->CommandState == 2) return false;
    w->CommandState = 2;
    return true;
  };
  BattleFeatureHooks.SetWarPanelCommandState = [](uint8_t state) {
    if (Tzor_Warkind_19_Form* w = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.get()) w->CommandState = state;
  };
  // Every state except 0 counts as choosing, including the 2 set by WarPanelBackToWatching;
  // ResetWar19Command brings it back to 0.
  BattleFeatureHooks.WarPanelChoosing = [] {
    const Tzor_Warkind_19_Form* w = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.get();
    return w && w->CommandState != 0;
  };
  // State 3 alone is not enough: the panel can display another player's hero, and then the aimed
  // skill is not the own one.
  BattleFeatureHooks.WarPanelAimsOwnSkill = [] {
    const Tzor_Warkind_19_Form* w = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.get();
    return w && w->CommandState == 3 && w->ShowsOwnHero();
  };
  // A login starts the cross-server records afresh: the games, the
  // history and its ranking, the school-name and the made-skill pages.
  GameEvent<LoginAccepted>::Subscribe(kLoginAcceptedCrossServer, [](const LoginAccepted&) {
    // A reference, so the clearing reaches the stored lobby. Skill page pointers handed out by
    // CrossServerSkillPage before this moment are dead afterwards.
    Tqm_CrossServerLobby& lobby = CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby;
    lobby.Games = {};
    lobby.History.clear();
    lobby.Ranking = {};
    lobby.SchoolNames.clear();
    lobby.Skills.clear();
  });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingCompetitions, [](const GameLeaving&) {
    CloseBillboard();
    CloseTenBoard();
    CompetitionsState& s = CompetitionsState::Of(CompetitionsModule::Get());
    // The war panel goes here too, since leaving the game need not pass through a map change that
    // would free it.
    FreeManagedForm(s.Warkind19Form);
    // The cross-server lobby, its room and its records: a room left open
    // when the game ends must not stand over the next game's windows.
    FreeManagedForm(s.WCGSelParty);
    FreeManagedForm(s.WCGHistoryForm);
    FreeManagedForm(s.WCGForm);
    FreeManagedForm(s.ShowMap);
  });
  // The battle shop of war kind 19 (a window of the trade) reads the own side.
  TradeHooks.DotaOwnSide = [](TDotaSide& side) {
    const Warkind19TeamSlot* own = CompetitionsModule::Get().War19OwnSide();
    // False leaves the caller's side untouched, so its fields must not be read as fresh values.
    if (!own) return false;
    side.Money = own->Money();
    // The shop's arrays count from 0 and the team slot's bag from 1: index 0 takes bag place 1,
    // index 5 takes place 6. The loop is bounded by BagItems, so BagCounts must be at least as
    // long.
    for (size_t s = 0; s < side.BagItems.size(); ++s) {
      side.BagItems[s] = own->BagItem(static_cast<int32_t>(s + 1));
      side.BagCounts[s] = own->BagCount(static_cast<int32_t>(s + 1));
    }
    return true;
  };
  TradeHooks.ResetDotaCommand = [] { CompetitionsModule::Get().ResetWar19Command(); };
  // The social tables name the ranking's first player.
  SocialHooks.RankingHolderPlayer = [] { return CompetitionsModule::Get().RankingFirstPlayer(); };
  // The NPCs of the tournaments and the rank statues.
  NpcHooks.OpenTournamentMenu = [](int32_t page, int32_t mode) {
    // An open pop-up is kept with its page. Page and mode are narrowed to one byte, so only 0..255
    // pass unchanged.
    if (CompetitionsModule::Get().HasContestPop()) return;
    CompetitionsModule::Get().OpenContestPop(static_cast<uint8_t>(page), static_cast<uint8_t>(mode));
  };
  NpcHooks.HolderStatueSide = [] { return CompetitionsModule::Get().RankStatueSide(); };
  NpcHooks.RankingHolderNames = [](std::string& orgName, std::string& holderName) {
    const Tqm_RankUnion& r = CompetitionsState::Of(CompetitionsModule::Get()).RankUnion;
    // Ids below 1 mean there is no holder; the two output strings then keep what the caller put in
    // them.
    if (r.HolderId < 1) return false;
    orgName = r.OrgName;
    holderName = r.HolderName;
    return true;
  };
}

// Defined here rather than inline because destroying state_ needs the complete CompetitionsState
// type.
CompetitionsModule::~CompetitionsModule() = default;

CompetitionsModule::CompetitionsModule() {
  // This one line also performs the event and hook registration, as a side effect of the state's
  // constructor.
  state_ = std::make_unique<CompetitionsState>();
}

// ---- the contest pop-up ---------------------------------------------------------------

bool CompetitionsModule::HasContestPop() const { return state_->Pop_5 != nullptr; }

// Opens the page only when the pop-up is new, whereas ShowContestPop switches an existing one to
// the requested page.
void CompetitionsModule::OpenContestPop(uint8_t page, uint8_t mode) {
  auto& pop = state_->Pop_5;
  // Must be read before EnsureManagedForm, which fills the pointer; tested afterwards it would
  // never report a new window.
  const bool made = !pop;
  EnsureManagedForm(pop);
  if (made) pop->Show(page, mode);
}

void CompetitionsModule::ShowContestPop(uint8_t page, uint8_t mode) {
  EnsureManagedForm(state_->Pop_5).Show(page, mode);
}

void CompetitionsModule::OpenContestTask(uint8_t mode, uint32_t dialogueStart) {
  Tzor_Pop_5& pop = EnsureManagedForm(state_->Pop_5);
  pop.SetVisible(true);
  pop.OpenTask(mode, dialogueStart);
}

void CompetitionsModule::LoadContestPopPage(uint8_t kind, const std::string& page) {
  EnsureManagedForm(state_->Pop_5).LoadPage(kind, page);
}

void CompetitionsModule::CloseContestPop() {
  auto& pop = state_->Pop_5;
  // Modality is released while the pointer is still valid; after the free, the window manager
  // would be left with a modal window that no longer exists.
  if (pop && qm_MenuHandler) qm_MenuHandler->SetModal(false, pop.get());
  FreeManagedForm(pop);
}

// ---- contests and rankings ------------------------------------------------------------

void CompetitionsModule::BuyBountyLicence() { EnsurePrizeHunterHandle().BuyLicence(); }

void CompetitionsModule::AskBountyTarget() { EnsurePrizeHunterHandle().AskTarget(); }

void CompetitionsModule::OpenSchoolRanking(uint16_t school) {
  EnsureManagedForm(state_->FactionRaceForm).Open(school);
}

void CompetitionsModule::OpenTeamContest() { EnsureManagedForm(state_->NpcRaceForm).Open(); }

void CompetitionsModule::OpenEminentFightChoice(uint8_t side) {
  auto& form = state_->EminentFightSelectNpc;
  // Shares its window with OpenEminentFightPick, so whichever opens first keeps it and the other
  // call does nothing until the window is freed.
  if (!form) EnsureManagedForm(form).Show(side, 0);
}

void CompetitionsModule::OpenEminentFightPick() {
  auto& form = state_->EminentFightSelectNpc;
  if (form) return;
  EnsureManagedForm(form);
  // Set ahead of Show, so the preset choice is already in place when the window is displayed.
  form->Chosen = 22;
  form->Show(2, 1);
}

void CompetitionsModule::OpenFamousPrizeShop() {
  auto& form = state_->FamousBuyItem;
  if (!form) EnsureManagedForm(form).Show();
}

void CompetitionsModule::OpenFamousHire() {
  auto& form = state_->FamousSelNpc;
  if (!form) EnsureManagedForm(form).Show();
}

void CompetitionsModule::ShowRaceSignUp(const std::string& account, const std::string& password) {
  EnsureManagedForm(state_->JoinRaceForm).Show(account, password);
}

void CompetitionsModule::ShowChampionTeams(const ChampionSquadTable& squads) {
  TVX_KingForm& form = EnsureManagedForm(state_->KingForm);
  // The form keeps the address, not a copy. The caller's table must outlive the form, and
  // RefreshChampionTeams relies on that to display later changes to it.
  form.Squads = &squads;
  form.Refresh();
}

void CompetitionsModule::RefreshChampionTeams() {
  if (state_->KingForm) state_->KingForm->Refresh();
}

void CompetitionsModule::ShowPrizeBox(const std::vector<ChampionPrizeRow>& prizes) {
  TVX_KingBox& box = EnsureManagedForm(state_->KingBox);
  // As with the champion teams, only the address is stored, so the caller's list must stay alive
  // and in place while the box uses it.
  box.Prizes = &prizes;
  box.Show(static_cast<int32_t>(prizes.size()));
}

// The leading :: in the body selects the free function of the same name; without it the method
// would call itself without end.
void CompetitionsModule::ShowTopTenBoard(uint8_t category, const std::array<std::string, 10>& names,
                                         const std::array<int64_t, 10>& values) {
  ::ShowTopTenBoard(category, names, values);
}

void CompetitionsModule::LoadRankings(const std::string& payload) { state_->RankUnion.Load(payload); }

int32_t CompetitionsModule::RankingFirstPlayer() const {
  const Tqm_RankUnion& r = state_->RankUnion;
  // The holder is reported only while SecondValue is 0. With HolderId 500 and SecondValue 3 the
  // answer is 0, no player.
  return r.SecondValue == 0 ? r.HolderId : 0;
}

int32_t CompetitionsModule::RankStatueSide() const {
  const int32_t side = state_->RankUnion.State;
  // Any state but 1 or 2 is folded to 0, so callers need to handle just three values.
  return side == 1 || side == 2 ? side : 0;
}

void CompetitionsModule::EndPrizeHunterDialogs() {
  state_->PrizeHunterHandle.reset();
}

bool CompetitionsModule::IsTenBoardOpen() const { return state_->DrelTenBoard != nullptr; }

void CompetitionsModule::MakeShowMap() {
  // Creates the map window hidden. OpenShowMap never creates it, so without this call first the
  // show-map item does nothing.
  if (!state_->ShowMap) EnsureManagedForm(state_->ShowMap).Visible = false;
}

void CompetitionsModule::OpenShowMap() {
  if (state_->ShowMap) state_->ShowMap->Open();
}

// ---- the cross-server lobby -----------------------------------------------------------

void CompetitionsModule::EnterLobbyRoom(const CrossServerGameRec& game, NameCut cut) {
  auto& room = state_->WCGSelParty;
  // Copies only the marks, for seats 1 to kSeats; index 0 is not used. Names and values arrive
  // separately through FillRoomSeat.
  const auto copyMarks = [&game, &room] {
    for (int s = 1; s <= CrossServerGameRec::kSeats; ++s)
      room->Seats[static_cast<size_t>(s)].Mark = game.Seats[static_cast<size_t>(s)].Mark;
  };
  if (room) copyMarks();
  // The list is hidden, not freed, so ShowLobbyList can bring the same window back later.
  if (state_->WCGForm) state_->WCGForm->SetVisible(false);
  if (!room) {
    if (qm_Cursor) qm_Cursor->Reset();
    // The name cutter is taken only by a new room; an existing one keeps its own. The marks are
    // copied again here because the earlier copy was skipped while there was no room.
    EnsureManagedForm(room).Cut = std::move(cut);
    copyMarks();
  }
  room->ShowRoom();
  // Comes last, when the marks are in place in both the new and the existing room.
  room->RefreshSeats();
}

bool CompetitionsModule::HasLobbyRoom() const { return state_->WCGSelParty != nullptr; }

void CompetitionsModule::FillRoomSeat(int seat, const std::string& name, const std::array<int32_t, 3>& values,
                                      const std::string& displayName) {
  TZor_WCGSelParty* room = CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty.get();
  // Data for a room that is already closed is dropped. The seat number is used as an index without
  // a check, so the caller must pass a valid one; the seat's mark is left alone.
  if (!room) return;
  auto& entry = room->Seats[static_cast<size_t>(seat)];
  entry.Name = name;
  entry.Values = values;
  entry.DisplayName = displayName;
}

std::optional<uint8_t> CompetitionsModule::EmptyRoomSeat(int seat, const std::string& noteTail) {
  TZor_WCGSelParty* room = state_->WCGSelParty.get();
  // An empty result means no room, which differs from a returned mark of 0.
  if (!room) return std::nullopt;
  auto& entry = room->Seats[static_cast<size_t>(seat)];
  // The note needs the name, so it is posted before the seat is cleared.
  AddNote(entry.Name + noteTail, 0);
  const uint8_t mark = entry.Mark;
  entry.Name.clear();
  entry.Values = {};
  entry.DisplayName.clear();
  // The mark is handed back but stays in the seat; the caller changes it through MarkRoomSeat if
  // needed.
  return mark;
}

void CompetitionsModule::MarkRoomSeat(int seat, uint8_t mark) {
  if (TZor_WCGSelParty* room = CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty.get()) room->Seats[static_cast<size_t>(seat)].Mark = mark;
}

void CompetitionsModule::SetRoomMode(uint8_t mode) {
  if (TZor_WCGSelParty* room = state_->WCGSelParty.get()) room->Mode = mode;
}

void CompetitionsModule::CloseLobbyRoom() {
  auto& room = state_->WCGSelParty;
  if (!room) return;
  // A pick or drag begun over the room ends with it.
  if (qm_Cursor) qm_Cursor->Reset();
  // The room's own closing step needs the live window, so it precedes the free.
  room->CloseRoom();
  FreeManagedForm(room);
}

void CompetitionsModule::ShowLobbyList() {
  TZor_WCGForm* list = state_->WCGForm.get();
  if (!list) return;
  list->SetVisible(true);
  list->RefreshList();
}

void CompetitionsModule::RefreshShownLobbyList() {
  TZor_WCGForm* list = state_->WCGForm.get();
  // A hidden list is skipped; ShowLobbyList refreshes it anyway when it is shown again.
  if (list && list->Visible) list->RefreshList();
}

void CompetitionsModule::ShowLobbyRanking(const Tqm_CrossServerLobby& lobby, uint16_t count, NameCut cut) {
  TZor_WCGHistoryForm& form = EnsureManagedForm(state_->WCGHistoryForm);
  form.Cut = std::move(cut);
  // The count only picks the arguments: 199 fills with 0 and 100, 200 with 1 and 1000. The cutter
  // is set first so that it is there during the fill.
  if (count < 200)
    form.FillFromTable(lobby, 0, 100);
  else
    form.FillFromTable(lobby, 1, 1000);
}

std::string CompetitionsModule::CrossServerSchoolName(int page, int slot) const {
  return state_->CrossLobby.SchoolName(page, slot);
}

const std::map<int, CrossServerSkill>* CompetitionsModule::CrossServerSkillPage(int page) const {
  const auto& pages = state_->CrossLobby.Skills;
  const auto found = pages.find(page);
  // Points into the lobby's own map, null for an unknown page. Use it at once and do not store it,
  // since a login clears the map.
  return found == pages.end() ? nullptr : &found->second;
}

bool CompetitionsModule::CrossServerItemLocked() const { return state_->CrossLobby.ItemLock != 0; }

void CompetitionsModule::ShowOwnLobbyRecords(uint16_t count, const std::string& records, NameCut cut) {
  // The same window serves the ranking and the own records, so each fill takes over whatever the
  // other displayed.
  TZor_WCGHistoryForm& form = EnsureManagedForm(state_->WCGHistoryForm);
  form.Cut = std::move(cut);
  form.FillFromPayload(count, records);
}

void CompetitionsModule::CloseCrossServerWindows() {
  CompetitionsState& s = *state_;
  // The cursor is reset only if a room was open, so a pick made elsewhere is not disturbed when
  // there is none.
  if (s.WCGSelParty && qm_Cursor) qm_Cursor->Reset();
  FreeManagedForm(s.WCGSelParty);
  FreeManagedForm(s.WCGForm);
}

void CompetitionsModule::HideContestWindowsForBattle() {
  if (!qm_MenuHandler) return;
  CompetitionsState& s = *state_;
  const std::array<Tqm_GrBasic*, 4> windows = {s.FactionHistoryForm.get(), s.FactionRaceForm.get(), s.WugonHistoryForm.get(),
                                               s.WugonRaceForm.get()};
  // These windows are queued for hiding and stay in the state, unlike the contest pop-up, which is
  // freed when a battle starts.
  for (Tqm_GrBasic* w : windows)
    if (w) qm_MenuHandler->AddHideForm(w);
}

// ---- battle mode 19 -------------------------------------------------------------------

bool CompetitionsModule::HasWarPanel() const { return state_->Warkind19Form != nullptr; }

bool CompetitionsModule::IsWarPanelShown() const {
  const Tzor_Warkind_19_Form* w = state_->Warkind19Form.get();
  return w && w->Visible;
}

bool CompetitionsModule::WarPanelMarksPlayer(int32_t id) const {
  const Tzor_Warkind_19_Form* w = state_->Warkind19Form.get();
  if (!w) return false;
  return std::any_of(w->MiniMap.begin(), w->MiniMap.end(), [id](const auto& m) { return m.PlayerId == id; });
}

std::optional<uint8_t> CompetitionsModule::ParticipantHero(int32_t id) const {
  const Warkind19Slots& slots = state_->Warkind19SlotTable;
  const int32_t slot = slots.SlotOf(id);
  // Slot 0 means the player is not in the table; heroes sit in slots from 1 up.
  if (slot == 0) return std::nullopt;
  return slots[slot].HeroNumber();
}

bool CompetitionsModule::War19BagHasRoom(int32_t id) const {
  const Warkind19Slots& slots = state_->Warkind19SlotTable;
  const int32_t n = slots.SlotOf(id);
  bool free = false;
  // One empty place among bag places 1 to 6 is enough: items 5, 7, 0 give true at the third. The
  // test on n keeps an unknown player, slot 0, from being looked up, and the result stays false.
  for (int32_t e = 1; e <= 6 && n; ++e) free = free || slots[n].BagItem(e) == 0;
  return free;
}

bool CompetitionsModule::AllowsWarSkillAt(bool ownCell, int32_t skill) const {
  const Tzor_Warkind_19_Form* form = state_->Warkind19Form.get();
  // Without a war panel there are no war rules to apply, so the skill is allowed.
  if (!form) return true;
  const Tzor_Warkind_19_Form& w = *form;
  const uint8_t s = w.ChosenSkill;
  if (s >= 1 && s <= 5) {
    const Warkind19SkillSlot& slot = w.SkillSlots[s];
    // Only slots of kind 2 are held to a cooldown, scaled by 1000 to match the clock. With
    // Cooldown 8 and LastUse 10000, a use at 17000 is refused and one at 18000 passes.
    if (slot.Kind == 2 && qm_NowTime - slot.LastUse < static_cast<uint32_t>(slot.Cooldown) * 1000u) return false;
  }
  // Also guards the table lookup below: only 1..14 are used as slot numbers.
  if (w.ShownHero < 1 || w.ShownHero > 14) return true;
  // How the chosen skill is aimed follows the hero the shown slot plays: the
  // map-aimed and self-refusing skills belong to a few hero numbers.
  const uint8_t targetKind = state_->Warkind19SlotTable[w.ShownHero].HeroNumber();
  switch (targetKind) {
    case 1:
      // This hero is judged by the position of the chosen skill, the others by the skill's id.
      if (s == 2 && ownCell) {
        AddNote("不能对自己施展", 0);
        return false;
      }
      return true;
    case 3:
    case 4:
      // Each of the two heroes has one such skill: 408901 for hero 3, 409101 for hero 4. Aimed at
      // any other cell, both pass.
      if (ownCell && skill == (targetKind == 3 ? 408901 : 409101)) {
        AddNote("请点选「小地图」", 0);
        return false;
      }
      return true;
    // From here on a refusal is silent; the player gets no note.
    case 13: return !(ownCell && (skill == 413101 || skill == 413301));
    case 14: return !(ownCell && (skill == 413501 || skill == 413601));
    case 15: return !(ownCell && skill == 413901);
    default: return true;
  }
}

std::optional<WarPanelMapItem> CompetitionsModule::TakeWarPanelMapItem() {
  Tzor_Warkind_19_Form* w = state_->Warkind19Form.get();
  if (!w) return std::nullopt;
  std::optional<WarPanelMapItem> item;
  const uint8_t k = w->PendingMapSlot;
  // A slot outside 1..6 yields no item. A valid slot with no valid shown hero still yields a
  // result, with item id 0.
  if (k >= 1 && k <= 6) {
    const uint16_t id =
        w->ShownHero >= 1 && w->ShownHero <= 14 ? CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[w->ShownHero].BagItem(k) : 0;
    item = WarPanelMapItem{k, id};
  }
  // Cleared even when nothing was returned, so one click is consumed once: slot 3 gives its item
  // on the first call and nothing on the next.
  w->PendingMapSlot = 0;
  return item;
}

void CompetitionsModule::ChooseWarPanelChannel(int32_t row) {
  if (Tzor_Warkind_19_Form* w = state_->Warkind19Form.get()) w->ChooseChannel(row);
}

void CompetitionsModule::SetWarPanelTalker(const std::string& name) {
  if (Tzor_Warkind_19_Form* w = state_->Warkind19Form.get()) w->SetTalkerByName(true, name);
}

void CompetitionsModule::WarPanelHotKey(uint16_t key) {
  if (Tzor_Warkind_19_Form* w = state_->Warkind19Form.get()) w->HotKey(key);
}

void CompetitionsModule::ShowWarHeroOf(int32_t ownerId) {
  Tzor_Warkind_19_Form* w = state_->Warkind19Form.get();
  // Owner 0 is turned away before the search, as it would match any slot whose PlayerId is 0.
  // Otherwise the first matching slot is shown and the search ends.
  if (!w || ownerId == 0) return;
  for (uint8_t h = 1; h <= Warkind19Slots::kSlots; ++h)
    if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[h].PlayerId == ownerId) return w->ShowHero(h);
}

const Warkind19TeamSlot* CompetitionsModule::War19OwnSide() {
  // The war window lives while the battle runs and knows the own team slot
  // (slot 1 for a number outside 1..14).
  const Tzor_Warkind_19_Form* w = state_->Warkind19Form.get();
  if (!w) return nullptr;
  const uint8_t side = w->OwnHero >= 1 && w->OwnHero <= Warkind19Slots::kSlots ? w->OwnHero : 1;
  // Points into the shared slot table, which is cleared on leaving the battle-mode maps, so fetch
  // it anew for each use.
  return &CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[side];
}

void CompetitionsModule::ResetWar19Command() {
  if (Tzor_Warkind_19_Form* w = state_->Warkind19Form.get()) w->CommandState = 0;
}

// A board opened here is closed by the game-leaving handler through CloseBillboard.
void CompetitionsModule::OpenNoticeBoard(int32_t kind) { OpenBillboard(kind); }
