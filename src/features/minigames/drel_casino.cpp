// The game-table lobby's model: the table records of the server's messages,
// the player's standing, the requests and the hand-over of a started table.
#include "features/minigames/drel_casino.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/qm_wipe.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/requests/tables.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/registries.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

uint32_t CasinoOwnId() { return static_cast<uint32_t>(OwnManOrRoleId()); }

// Id 0 marks an empty seat and gives null without a lookup. Callers must expect null and then
// leave name and figure as they stand.
const Tqm_Player* CasinoPlayer(uint32_t id) {
  if (!qm_PlayerManager || id == 0) return nullptr;
  return qm_PlayerManager->Find(static_cast<int32_t>(id));
}

// A figure number as the seat pictures count it: 11..18 and 138..145 are
// the same figures as 1..8 and 128..135.
uint8_t CasinoFigure(uint8_t figure) {
  if ((figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145)) return static_cast<uint8_t>(figure - 10);
  return figure;
}

// Each seat draws its own period of at least 3000 ms, so the figures at a table do not all blink
// together.
void CasinoSeatBlinkStart(TDrel_Casino::SeatBlink& b) {
  b.Frame = 0;
  b.PeriodMs = static_cast<uint16_t>(3000 + platform::Random(3000));
  b.StartMs = qm_NowTime;
}

// The limit n counts bytes, not characters.
std::string CasinoCut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

// Names compare without regard to the case of ASCII letters.
bool CasinoSameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// ---- the game kinds --------------------------------------------------------------------

uint8_t TDrel_Casino::SeatsOfKind(uint8_t kind) {
  // The count includes the owner, who sits in seat 1; guests take seats 2 and up. An unknown kind
  // has 0 seats, so the loops over its seats do nothing.
  switch (kind) {
    case 1: case 2: case 4: return 2;
    case 3: case 5: case 6: return 4;
    default: return 0;
  }
}

// At eight tables a page this makes five pages or two. An unknown kind also gets 16.
uint8_t TDrel_Casino::TableCountOfKind(uint8_t kind) { return kind == 3 || kind == 5 || kind == 6 ? 40 : 16; }

// The number StartCasinoGame passes to StartMiniGame; 0 stands for an unknown kind.
int32_t TDrel_Casino::MiniGameOfKind(uint8_t kind) {
  switch (kind) {
    case 1: return 36;
    case 2: return 37;
    case 3: return 38;
    case 4: return 39;
    case 5: return 55;
    case 6: return 56;
    default: return 0;
  }
}

std::string TDrel_Casino::KindName(uint8_t kind) {
  switch (kind) {
    case 1: return "围棋";
    case 2: return "象棋";
    case 3: return "麻将";
    case 4: return "五子棋";
    case 5: return "象棋麻将";
    case 6: return "步步高升";
    default: return "";
  }
}

// Choices count from 1, and currency 1 picks the first row while any other value picks the second.
// Kind 6 with currency 1 and choice 3 gives "一张牌 6000". Kinds without fixed stakes, and choices
// outside 1..4, give an empty text.
std::string TDrel_Casino::StakeChoiceText(uint8_t kind, uint8_t currency, uint32_t choice) {
  static const char* const kChessMjStakeTexts[2][4] = {
      {"底   5000 - 台  1000", "底  10000 - 台  2000", "底  50000 - 台 10000", "底 100000 - 台 20000"},
      {"底   5 - 台  1", "底  10 - 台  2", "底  50 - 台 10", "底 100 - 台 20"}};
  static const char* const kPokerStakeTexts[2][4] = {{"一张牌 2000", "一张牌 4000", "一张牌 6000", "一张牌 8000"},
                                                     {"一张牌 2", "一张牌 4", "一张牌 6", "一张牌 8"}};
  if (choice < 1 || choice > 4) return "";
  const int set = currency == 1 ? 0 : 1;
  if (kind == 5) return kChessMjStakeTexts[set][choice - 1];
  if (kind == 6) return kPokerStakeTexts[set][choice - 1];
  return "";
}

// ---- opening -----------------------------------------------------------------------------

void TDrel_Casino::InitGameKind() {
  // The kind must be settled first: the name, the table count and the picture below all follow
  // from it. It stays 0 when there is no command form.
  GameKind = 0;
  if (qm_CommandForm) {
    GameKind = static_cast<uint8_t>(qm_CommandForm->ServiceParam);
    // The parameter is used up here, so a later opening cannot pick up this kind again.
    qm_CommandForm->ServiceParam = 0;
  }
  GameName = KindName(GameKind);
  TableCount = TableCountOfKind(GameKind);
  TablePicture = WidgetCanvas().FindPicture(TableCount == 40 ? "amuse03" : "amuse02");
  RefreshHallView();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

bool TDrel_Casino::OwnsTable(int32_t table) const {
  // The test for a nonzero own id matters: an empty seat also holds 0, so without it a player with
  // no id would own every empty table.
  return ValidTable(table) && Tables[static_cast<size_t>(table)].SeatIds[1] == CasinoOwnId() && CasinoOwnId() != 0;
}

// ---- table records ---------------------------------------------------------------------

void TDrel_Casino::ReadRecord(FieldReader& r, int32_t table, bool withSeats, CasinoTable& t) {
  // The fields must be read in exactly this order, since each read moves the reader on. The game
  // kind decides the layout between time and note: kinds 5 and 6 carry a currency and a one-byte
  // choice, kinds 1, 2 and 4 a currency and a 32-bit stake, and the rest neither.
  t.State = r.NextU8("state");
  t.Time = r.NextU8("time");
  std::string stake;
  switch (GameKind) {
    case 5: case 6: {
      t.Currency = CurrencyKind = r.NextU8("currency");
      stake = StakeChoiceText(GameKind, t.Currency, r.NextU8("stake choice"));
      break;
    }
    case 1: case 2: case 4:
      t.Currency = CurrencyKind = r.NextU8("currency");
      stake = std::to_string(r.NextU32("stake"));
      break;
    default:
      // These records name no currency, so the table takes the one the lobby currently holds.
      t.Currency = CurrencyKind;
      break;
  }
  const uint8_t n = r.NextU8("note length");
  const std::string note(r.NextBytes(n, "note"));
  // Padding the stake to 22 bytes makes the notes start in the same column: "5000" is followed by
  // 18 spaces. Without a stake the note starts at the left edge.
  if (!stake.empty() && stake.size() < 22) stake.resize(22, ' ');
  t.InfoText = CasinoCut(stake + note, 100);
  t.SeatCount = SeatsOfKind(GameKind);
  // The table list names every seat, while the message about a newly opened table names only its
  // owner; in that case the guest seats keep their values.
  if (withSeats) {
    for (int s = 1; s <= t.SeatCount; ++s) t.SeatIds[static_cast<size_t>(s)] = r.NextU32("seat id");
  } else {
    t.SeatIds[1] = r.NextU32("owner id");
  }
  // If the owner is not known yet, OwnerName keeps its earlier value.
  if (const Tqm_Player* p = CasinoPlayer(t.SeatIds[1])) t.OwnerName = CasinoCut(p->GetName(), 16);
  (void)table;
}

void TDrel_Casino::LoadTables(std::string_view records) {
  FieldReader r(records, "table list (184/32)");
  while (r.Remaining() > 0) {
    const uint8_t table = r.NextU8("table number");
    // A record naming no valid table is read whole and dropped.
    CasinoTable scratch;
    CasinoTable& t = ValidTable(table) ? Tables[table] : scratch;
    ReadRecord(r, table, true, t);
  }
  // The slots are rebuilt once, after the last record, since they are copies of the tables. Tables
  // the message does not mention keep what they had.
  BuildPageSlots();
}

void TDrel_Casino::TableOpened(std::string_view record) {
  FieldReader r(record, "table opened (184/35)");
  // The kind also decides how the rest is parsed, so a message for another game is dropped before
  // anything is stored.
  if (r.NextU8("game kind") != GameKind) return;
  const uint8_t table = r.NextU8("table number");
  CasinoTable scratch;
  CasinoTable& t = ValidTable(table) ? Tables[table] : scratch;
  // Even a record for an invalid table is read, into the scratch table, and so can still change
  // CurrencyKind.
  ReadRecord(r, table, false, t);
  if (!ValidTable(table)) return;
  // Only the state, the seat count and the owner's seat are copied; a table off the page needs no
  // slot, as BuildPageSlots fills it from Tables later.
  if (OnShownPage(table)) {
    CasinoSlot& slot = Slots[static_cast<size_t>(SlotOf(table))];
    slot.State = t.State;
    slot.SeatCount = t.SeatCount;
    slot.SeatIds[1] = t.SeatIds[1];
    slot.SeatNames[1] = t.OwnerName;
    if (const Tqm_Player* p = CasinoPlayer(t.SeatIds[1])) slot.SeatFigures[1] = CasinoFigure(p->Figure);
    CasinoSeatBlinkStart(slot.SeatBlinks[1]);
  }
  // The player's own new table becomes the selected one, with no guests listed. Setting
  // AwaitedTable is what lets StartTableGame accept the start message for it.
  if (t.SeatIds[1] == CasinoOwnId()) {  // the own table
    SelectedTable = table;
    SelectedSeatNames = {};
    AwaitedTable = table;
  }
}

// Name and figure are cleared before the lookup, so an unknown player leaves the seat taken but
// blank instead of showing the previous guest.
void TDrel_Casino::FillSlotSeat(CasinoSlot& slot, int32_t seat, uint32_t id) {
  const size_t s = static_cast<size_t>(seat);
  slot.SeatIds[s] = id;
  slot.SeatNames[s].clear();
  slot.SeatFigures[s] = 0;
  if (const Tqm_Player* p = CasinoPlayer(id)) {
    slot.SeatNames[s] = CasinoCut(p->GetName(), 16);
    slot.SeatFigures[s] = CasinoFigure(p->Figure);
    CasinoSeatBlinkStart(slot.SeatBlinks[s]);
  }
}

void TDrel_Casino::BuildPageSlots() {
  // All slots are emptied first, so a position with no valid table behind it stays blank. Slot j
  // shows table FirstTable() + j - 1: with a first table of 9, slot 3 shows table 11.
  for (int j = 1; j <= kSlots; ++j) EmptySlot(j);
  for (int j = 1; j <= kSlots; ++j) {
    const int32_t table = FirstTable() + j - 1;
    if (!ValidTable(table)) continue;
    const CasinoTable& t = Tables[static_cast<size_t>(table)];
    CasinoSlot& slot = Slots[static_cast<size_t>(j)];
    slot.State = t.State;
    slot.SeatCount = t.SeatCount;
    for (int s = 1; s <= t.SeatCount; ++s) FillSlotSeat(slot, s, t.SeatIds[static_cast<size_t>(s)]);
  }
}

void TDrel_Casino::EmptyTable(int32_t table) {
  if (ValidTable(table)) Tables[static_cast<size_t>(table)] = CasinoTable{};
}

void TDrel_Casino::EmptySlot(int32_t slot) {
  if (slot >= 1 && slot <= kSlots) Slots[static_cast<size_t>(slot)] = CasinoSlot{};
}

// ---- seats -----------------------------------------------------------------------------

void TDrel_Casino::SeatTaken(uint8_t kind, uint8_t table, uint32_t id) {
  // A shown table is updated in Tables and in its slot, a selected table off the page only in
  // Tables and the panel's names. Any other table is ignored here; turning to its page asks the
  // server for it anew.
  if (kind != GameKind || !ValidTable(table)) return;
  CasinoTable& t = Tables[table];
  const uint32_t own = CasinoOwnId();
  if (OnShownPage(table)) {
    // The search starts at seat 2 because seat 1 belongs to the owner. A repeated message for a
    // seated player ends here, so nobody takes two seats.
    for (int s = 2; s <= t.SeatCount; ++s)
      if (t.SeatIds[static_cast<size_t>(s)] == id) return;  // already seated
    CasinoSlot& slot = Slots[static_cast<size_t>(SlotOf(table))];
    for (int s = 2; s <= t.SeatCount; ++s) {
      if (t.SeatIds[static_cast<size_t>(s)] != 0) continue;
      t.SeatIds[static_cast<size_t>(s)] = id;
      FillSlotSeat(slot, s, id);
      // The panel lists guests only, so seat 2 goes to index 0 and seat 4 to index 2.
      if (table == SelectedTable) SelectedSeatNames[static_cast<size_t>(s - 2)] = slot.SeatNames[static_cast<size_t>(s)];
      // Once seated, the player can no longer join; LeaveClick in turn requires JoinPossible to be
      // false.
      if (id == own) {
        JoinPossible = false;
        SelectedTable = table;
        SetJoinSteady();
      }
      break;
    }
  } else if (table == SelectedTable) {
    for (int s = 2; s <= t.SeatCount; ++s)
      if (t.SeatIds[static_cast<size_t>(s)] == id) return;
    for (int s = 2; s <= t.SeatCount; ++s) {
      if (t.SeatIds[static_cast<size_t>(s)] != 0) continue;
      t.SeatIds[static_cast<size_t>(s)] = id;
      if (const Tqm_Player* p = CasinoPlayer(id)) SelectedSeatNames[static_cast<size_t>(s - 2)] = CasinoCut(p->GetName(), 16);
      break;
    }
  }
  // Only the owner may start, so fullness is tracked only for the own table. With four seats,
  // seats 2, 3 and 4 must all hold an id.
  if (OwnsTable(table)) {
    bool free = false;
    for (int s = 2; s <= t.SeatCount; ++s) free = free || t.SeatIds[static_cast<size_t>(s)] == 0;
    if (!free) TableFull = true;
  }
}

void TDrel_Casino::SeatLeft(uint8_t kind, uint8_t table, uint32_t id) {
  if (!ValidTable(table)) return;
  CasinoTable& t = Tables[table];
  if (kind == GameKind && (OnShownPage(table) || table == SelectedTable)) {
    for (int s = 2; s <= t.SeatCount; ++s) {
      if (t.SeatIds[static_cast<size_t>(s)] != id) continue;
      EmptySeat(table, s);
      if (table == SelectedTable) SelectedSeatNames[static_cast<size_t>(s - 2)].clear();
      break;
    }
  }
  // With a guest gone StartClick must refuse again, until SeatTaken finds all guest seats filled.
  if (OwnsTable(table)) {
    TableFull = false;
    SetStartSteady();
  }
  if (id == CasinoOwnId()) {
    SelectedTable = 0;
    Idle = true;
  }
}

// ---- the game start ----------------------------------------------------------------------

bool TDrel_Casino::StartTableGame(uint8_t kind, uint8_t table) {
  // Only the table the player is waiting for can start. Leaving or closing it sets AwaitedTable to
  // 0, so a start message that arrives afterwards is refused.
  if (kind != GameKind || table == 0 || table != AwaitedTable || !ValidTable(table)) return false;
  StartCasinoGame(table);
  return true;
}

void TDrel_Casino::StartCasinoGame(int32_t table) {
  const CasinoTable& t = Tables[static_cast<size_t>(table)];
  if (qm_SceneCtrl) {
    Tqm_SceneCtrl& scene = *qm_SceneCtrl;
    scene.GameTableNo = static_cast<uint8_t>(table);
    // The list is rebuilt in seat order with the owner first. All table fields are set before
    // StartMiniGame, so the new game finds them ready.
    scene.GameTablePlayers.clear();
    for (int s = 1; s <= t.SeatCount; ++s)
      scene.GameTablePlayers.push_back(static_cast<int32_t>(t.SeatIds[static_cast<size_t>(s)]));
    scene.GameTableMinutes = t.Time;
    scene.TableCurrency = t.Currency;
    scene.StartMiniGame(MiniGameOfKind(GameKind));
  }
  if (MiniGameHooks.HidePractice) MiniGameHooks.HidePractice();
  // Must stay last: t refers to this lobby's own table list, and the form is freed here.
  // StartTableGame accordingly touches no member after the call.
  CloseCasino();
}

// ---- closed tables and the hall ----------------------------------------------------------

void TDrel_Casino::TableClosed(uint8_t kind, uint8_t table) {
  if (kind != GameKind || !ValidTable(table)) return;
  // The owner's name and the ownership test below both read the table's record, so they must come
  // before EmptyTable wipes it.
  RemoveHallName(Tables[table].OwnerName);
  RefreshHallView();
  if (OwnsTable(table)) {
    SetupStored = false;
  } else if (table == SelectedTable && qm_MsgSender) {
    // When someone else closed the selected table, the current page is requested again.
    SendTablePage(*qm_MsgSender, GameKind, Page);
  }
  EmptyTable(table);
  if (OnShownPage(table)) EmptySlot(SlotOf(table));
  // Everything tied to the selection is reset together, so that neither joining nor starting can
  // refer to the closed table.
  if (table == SelectedTable) {
    SelectedSeatNames = {};
    SelectedTable = 0;
    JoinPossible = false;
    TableFull = false;
    SetJoinSteady();
    SetStartSteady();
    Idle = true;
  }
}

void TDrel_Casino::RemoveHallName(const std::string& name) {
  // An empty name means the owner was never known, so there is nothing to look for.
  if (name.empty()) return;
  const auto at = std::find_if(HallNames.begin(), HallNames.end(),
                               [&](const std::string& n) { return CasinoSameName(n, name); });
  if (at != HallNames.end()) HallNames.erase(at);
}

// The own player is not listed, nor is one whose name cannot be looked up. The name is cut before
// it is compared, as in RemoveHallName's callers, so two names that differ only after byte 16
// count as one.
void TDrel_Casino::AddHallName(uint32_t id) {
  if (id == CasinoOwnId()) return;
  const Tqm_Player* p = CasinoPlayer(id);
  if (!p) return;
  const std::string name = CasinoCut(p->GetName(), 16);
  for (const std::string& n : HallNames)
    if (CasinoSameName(n, name)) return;
  HallNames.push_back(name);
}

void TDrel_Casino::AddHallPlayers(std::string_view payload) {
  // The payload is a plain run of 32-bit ids. The view is refreshed once, after all names are in.
  FieldReader r(payload, "hall players (184/41)");
  while (r.Remaining() > 0) AddHallName(r.NextU32("player id"));
  RefreshHallView();
}

void TDrel_Casino::HallPlayerChanged(uint8_t kind, uint32_t id, uint8_t flag) {
  if (kind != GameKind) return;
  // Flag 1 adds the player and any other value removes him. Removal goes by name, so an unknown
  // player leaves the list unchanged.
  if (flag == 1) {
    AddHallName(id);
  } else if (const Tqm_Player* p = CasinoPlayer(id)) {
    RemoveHallName(CasinoCut(p->GetName(), 16));
  }
  RefreshHallView();
}

void TDrel_Casino::RefreshHallView() {
  // Each change of the list scrolls it back to the top. Up to six rows show at once: 4 names give
  // 4 rows, 10 names give 6. A selection past the new end is dropped.
  TopRow = 0;
  RowCount = static_cast<int32_t>(HallNames.size());
  PageRows = std::min(6, RowCount);
  if (SelectedRow >= RowCount) SelectedRow = -1;
  PlaceThumb();
}

// ---- paging and the player's choices -------------------------------------------------

void TDrel_Casino::PrevPage() {
  if (Page <= 1) return;
  --Page;
  // The page's tables are emptied before the request, so old entries cannot mix with the records
  // to come. The slots keep their content until LoadTables rebuilds them.
  for (int j = 0; j < 8; ++j) EmptyTable(FirstTable() + j);
  if (qm_MsgSender) SendTablePage(*qm_MsgSender, GameKind, Page);
  SelectedRow = -1;
}

void TDrel_Casino::NextPage() {
  // The last page is 40 / 8 = 5 for the large halls and 16 / 8 = 2 for the others.
  if (Page >= TableCount / 8) return;
  ++Page;
  for (int j = 0; j < 8; ++j) EmptyTable(FirstTable() + j);
  if (qm_MsgSender) SendTablePage(*qm_MsgSender, GameKind, Page);
  SelectedRow = -1;
}

void TDrel_Casino::SelectSlot(int32_t slot) {
  if (slot < 1 || slot > kSlots) return;
  const CasinoSlot& s = Slots[static_cast<size_t>(slot)];
  // State 0 is a position without an open table, so a click there changes nothing.
  if (s.State == 0) return;
  for (int k = 2; k <= 4; ++k) SelectedSeatNames[static_cast<size_t>(k - 2)] = s.SeatNames[static_cast<size_t>(k)];
  // One free seat is enough: seat ids 7, 9, 0, 0 make the table joinable.
  for (int k = 1; k <= s.SeatCount; ++k)
    if (s.SeatIds[static_cast<size_t>(k)] == 0) JoinPossible = true;
}

void TDrel_Casino::JoinClick() {
  if (!JoinPossible || !ValidTable(SelectedTable)) return;
  // The table's state decides the way in: 3 asks for a password first, 2 joins at once, and 1 is
  // still being set up and only gives a note.
  switch (Tables[SelectedTable].State) {
    case 3:
      AskTextMasked("请输入该桌通行密码", [](bool ok, const std::string& text) {
        // The lobby may be gone (the server can close it) before the answer.
        std::string pass = text;
        if (MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance) MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance->PassEntered(ok, pass);
        // The password is held in a local copy so that it can be wiped once it has been sent; the
        // text handed in is const.
        WipeText(pass);
      });
      break;
    case 2:
      if (qm_MsgSender) SendTableJoin(*qm_MsgSender, GameKind, SelectedTable);
      Idle = false;
      // Set with the request, before the seat is confirmed, so the start message is recognised
      // when the table fills up.
      AwaitedTable = SelectedTable;
      break;
    case 1:
      AddNote("开桌设定中...", 0);
      break;
    default:
      break;
  }
}

void TDrel_Casino::PassEntered(bool ok, std::string& text) {
  // The selection is checked again because the table may have closed while the password was being
  // typed; TableClosed then sets SelectedTable to 0.
  if (!ok || !ValidTable(SelectedTable)) return;
  if (qm_MsgSender) SendTableJoinPrivate(*qm_MsgSender, GameKind, SelectedTable, text);
  Idle = false;
  AwaitedTable = SelectedTable;
}

void TDrel_Casino::LeaveClick() {
  if (SelectedTable == 0 || JoinPossible || !ValidTable(SelectedTable)) return;
  // An owner closes the whole table instead of leaving a seat. The selection stays until
  // TableClosed clears it, but the table can no longer start a game for him.
  if (OwnsTable(SelectedTable)) {
    if (qm_MsgSender) SendTableClose(*qm_MsgSender, GameKind, SelectedTable);
    AwaitedTable = 0;
    return;
  }
  const CasinoTable& t = Tables[SelectedTable];
  const uint32_t own = CasinoOwnId();
  bool seated = false;
  // Free seats hold 0, so without the own != 0 test a player with no id would appear to be seated.
  for (int s = 2; s <= 4; ++s) seated = seated || (own != 0 && t.SeatIds[static_cast<size_t>(s)] == own);
  if (!seated) return;
  if (qm_MsgSender) SendTableLeaveSeat(*qm_MsgSender, GameKind, SelectedTable);
  // The seat is freed at once, without waiting for the server. If SeatLeft follows for the same
  // player, it finds no seat left to empty.
  LeaveSeatLocal(SelectedTable);
}

// The table number and the seat are not checked here, so callers must pass valid ones. Table and
// slot keep separate copies, and both are cleared when the table is on the page.
void TDrel_Casino::EmptySeat(int32_t table, int seat) {
  Tables[static_cast<size_t>(table)].SeatIds[static_cast<size_t>(seat)] = 0;
  if (!OnShownPage(table)) return;
  CasinoSlot& slot = Slots[static_cast<size_t>(SlotOf(table))];
  slot.SeatIds[static_cast<size_t>(seat)] = 0;
  slot.SeatNames[static_cast<size_t>(seat)].clear();
  slot.SeatFigures[static_cast<size_t>(seat)] = 0;
}

// The own seat is freed in the selected table (the table the player sits
// at), in its slot when shown, and in the panel's names.
void TDrel_Casino::LeaveSeatLocal(int32_t table) {
  if (ValidTable(table)) {
    CasinoTable& t = Tables[static_cast<size_t>(table)];
    const uint32_t own = CasinoOwnId();
    for (int s = 2; s <= t.SeatCount; ++s) {
      if (t.SeatIds[static_cast<size_t>(s)] != own) continue;
      EmptySeat(table, s);
      SelectedSeatNames[static_cast<size_t>(s - 2)].clear();
    }
  }
  // Done even if the table number is not valid, so the lobby always returns to having nothing
  // selected or awaited.
  SelectedTable = 0;
  AwaitedTable = 0;
  Idle = true;
}

void TDrel_Casino::StartClick() {
  if (!TableFull || !OwnsTable(SelectedTable)) return;
  if (qm_MsgSender) SendTableStart(*qm_MsgSender, GameKind, SelectedTable);
  // Dropping the flag keeps a second click from sending the start again; SeatTaken must set it
  // anew.
  TableFull = false;
}

void TDrel_Casino::SendStoredSetup() {
  // With privacy 1 the stored password is replaced by six spaces, so one typed earlier is not sent
  // along. The note is cut to the same 100 bytes that ReadRecord allows.
  if (SetupPrivacy == 1) SetupPass = "      ";
  if (qm_MsgSender) SendTableSetup(*qm_MsgSender, GameKind, SelectedTable, SetupPass, SetupTime, CasinoCut(SetupNote, 100));
  Idle = false;
}

// ---- closing ---------------------------------------------------------------------------------

void TDrel_Casino::CloseHook() {
  if (qm_MsgSender) {
    // An owner takes his table with him. Everyone else sends page 0, which is not among the pages
    // counted from 1.
    if (SelectedTable != 0 && OwnsTable(SelectedTable))
      SendTableClose(*qm_MsgSender, GameKind, SelectedTable);
    else
      SendTablePage(*qm_MsgSender, GameKind, 0);
  }
  RestoreGameCursor();
  // Freeing the form comes last, after the messages and the cursor, because the messages read this
  // object's members.
  FreeManagedForm(MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance);
}

void CloseCasino() { FreeManagedForm(MiniGamesState::Of(MiniGamesModule::Get()).CasinoInstance); }

void SaveGameCursor() {
  if (!qm_Cursor) return;
  Tqm_Cursor& cursor = *qm_Cursor;
  // Notes what the player was doing before the game window takes the cursor: 1 for practice, which
  // has precedence, 3 for a tool or furnace, 0 for neither. RestoreGameCursor also knows mode 2,
  // which is not set here.
  const bool tool = cursor.CurrentCursor == 47 || cursor.CurrentCursor == 88 || cursor.PracticeKind == 2 ||
                    (MiniGameHooks.HasFurnace && MiniGameHooks.HasFurnace());
  if (ui_registry::WindowExists(ui_registry::FeatureWindow::Practice))
    cursor.CursorMode = 1;
  else
    cursor.CursorMode = tool ? 3 : 0;
}

void RestoreGameCursor(TGameCursorGiver giver) {
  if (!qm_Cursor) return;
  Tqm_Cursor& cursor = *qm_Cursor;
  const bool gameEnd = giver == TGameCursorGiver::GameEnd;
  // By what the player was doing when the game window took the cursor over.
  switch (cursor.CursorMode) {
    case 1: {
      // At a game's end the practice window is asked to show itself again; otherwise it is only
      // asked whether practice is running. A hook that is not set counts as no.
      const bool practising = gameEnd ? MiniGameHooks.ReshowPractice && MiniGameHooks.ReshowPractice()
                                      : MiniGameHooks.PracticeRunning && MiniGameHooks.PracticeRunning();
      if (practising) {
        Tqm_Cursor::LoadNumbered(45, "cursor\\cur36_02.ani");
        cursor.ChangeCursor(45);
        cursor.SetCustomActive(true);
      }
      break;
    }
    case 2:
      // The game list gets cursor 22 back unconditionally. Other callers get it only if the role's
      // work selection is 5: AutoKind 1 just sets the cursor, while 2 to 4 repeat the work first.
      if (giver == TGameCursorGiver::GameList) {
        cursor.SetCursor(22);
      } else if (qm_Role1 && qm_Role1->FWorkSelect == 5) {
        if (qm_Role1->AutoKind == 1) {
          cursor.SetCursor(22);
        } else if (qm_Role1->AutoKind >= 2 && qm_Role1->AutoKind <= 4) {
          qm_Role1->RepeatWork(2);
          cursor.SetCursor(22);
        }
      }
      break;
    case 3:
      // The order ranks the tools: cursor 47 comes first, then the furnace, then PracticeKind 2,
      // and 88 last.
      if (cursor.CurrentCursor == 47) {
        cursor.SetCursor(47);
      } else if (MiniGameHooks.HasFurnace && MiniGameHooks.HasFurnace()) {
        cursor.SetCursor(89);
        if (MiniGameHooks.ShowFurnace) MiniGameHooks.ShowFurnace();
      } else if (!gameEnd) {  // a game's end gives back no other tool cursor
        if (cursor.PracticeKind == 2) {
          cursor.SetCursor(65);  // the tool's cursor
        } else if (cursor.CurrentCursor == 88) {
          cursor.SetCursor(88);
        }
      }
      break;
    default:
      break;
  }
  // The saved mode is used up, so a second call falls into the default branch and leaves the
  // cursor alone until SaveGameCursor has run again.
  cursor.CursorMode = 0;
}
