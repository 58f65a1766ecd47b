/*
 * Keeps the client's picture of a four-player mahjong table: the On... handlers apply the server's
 * messages to hands, exposed tiles, river and buttons, and the Send... methods answer. Messages
 * name seats 1..4, but the lists and Players are indexed by position minus one, where PositionOf
 * makes the own seat position 1. Lists hold tiles as text, and ScratchTiles is the shared work
 * buffer in which they are sorted as numbers, so it must be cleared before a new use. ResetTable
 * opens the table; a later round starts in OnDeal if SendReady has set WaitingNextRound. The own
 * drawn tile stays in DrawnTile, apart from the hand, until a discard or kong settles it.
 */
#include "features/minigames/zor_mj.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/mahjong.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

TZOR_Mj::TZOR_Mj() {
  LoadPictures();
  // The side buttons of the game screen stand where the table is drawn.
  if (qm_MenuHandler && qm_ControlForm) {
    for (size_t i = 0; i < qm_ControlForm->SysButtons.size(); ++i) {
      Tqm_SysButton& b = qm_ControlForm->SysButtons[i];
      // Bit i remembers that button i was visible before hiding, so the destructor does not bring
      // back one that was hidden already.
      if (b.Visible) HiddenSideButtons |= 1u << i;
      qm_MenuHandler->AddHideForm(&b);
    }
  }
  // 255 lies outside the kinds the handlers set: 0 for chi, 1 for pong, 2 for kong, 5 for the
  // result. ResetTable does not touch this field.
  EffectKind = 255;
  ResetTable();
}

TZOR_Mj::~TZOR_Mj() {
  // Those that were shown come back when the table closes.
  if (qm_MenuHandler && qm_ControlForm) {
    for (size_t i = 0; i < qm_ControlForm->SysButtons.size(); ++i) {
      if (HiddenSideButtons & (1u << i)) qm_MenuHandler->AddRestoreForm(&qm_ControlForm->SysButtons[i]);
    }
  }
}

// Tile 5 becomes "05". The padding matters because RemoveTile compares texts, not numbers.
std::string TZOR_Mj::TileText(int tile) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", tile);
  return text;
}

// Text with a non-digit or a value above 255 yields 0, which ScratchTiles treats as an empty slot,
// so a bad entry drops out when a hand is rebuilt.
int TZOR_Mj::TileCode(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > 255) return 0;
  }
  return value;
}

// ---- seats ---------------------------------------------------------------------------------

int64_t TZOR_Mj::SeatId(int seat) {
  if (!qm_SceneCtrl || seat < 1 || seat > 4) return 0;
  const auto& seats = qm_SceneCtrl->GameTablePlayers;
  return static_cast<size_t>(seat) <= seats.size() ? seats[static_cast<size_t>(seat - 1)] : 0;
}

int64_t TZOR_Mj::OwnId() { return OwnManOrRoleId(); }

bool TZOR_Mj::IsOwnSeatId(int seat) {
  const int64_t id = SeatId(seat);
  // An empty seat has id 0 and must not match an unknown own id.
  return id != 0 && id == OwnId();
}

// Counts seats onward from the own one. With OwnSeat 3, seat 1 gives (1 - 3) % 4 = -2, then +4 and
// % 4 make 2, so position 3. The +4 is needed because the C++ remainder keeps the minus sign.
int TZOR_Mj::PositionOf(int seat) const {
  if (OwnSeat < 1 || OwnSeat > 4) return 1;
  return ((seat - OwnSeat) % 4 + 4) % 4 + 1;
}

// ---- lists ---------------------------------------------------------------------------------

std::vector<int> TZOR_Mj::HandCodes() const {
  std::vector<int> codes;
  codes.reserve(Hand().size());
  for (const std::string& text : Hand()) codes.push_back(TileCode(text));
  return codes;
}

// Takes the first free slot; when none is left the tile is dropped silently.
void TZOR_Mj::PutScratch(int code) {
  for (int32_t& slot : ScratchTiles) {
    if (slot == 0) {
      slot = code;
      return;
    }
  }
}

// Adds to what the buffer already holds, which lets MergeIntoHand put the new tiles in first.
void TZOR_Mj::HandToScratch() {
  const std::vector<int> codes = HandCodes();
  for (size_t i = 0; i < codes.size() && i < 15; ++i) PutScratch(codes[i]);
}

void TZOR_Mj::ScratchToList(int position) {
  if (position < 1 || position > 4) position = 1;
  // Sorting moves the empty zeros to the front, where the loop below skips them.
  std::sort(ScratchTiles.begin(), ScratchTiles.end());
  std::vector<std::string>& list = HandLists[static_cast<size_t>(position - 1)];
  list.clear();
  for (int32_t code : ScratchTiles) {
    if (code != 0) list.push_back(TileText(code));
  }
  ClearScratch();
}

void TZOR_Mj::MergeIntoHand(std::initializer_list<int> codes) {
  ClearScratch();
  for (int code : codes) PutScratch(code);
  HandToScratch();
  ScratchToHand();
}

// Removes one copy at most. The kong handlers use a false result to look for the tile in DrawnTile
// instead.
bool TZOR_Mj::RemoveTile(std::vector<std::string>& list, int tile) {
  const auto at = std::find(list.begin(), list.end(), TileText(tile));
  if (at == list.end()) return false;
  list.erase(at);
  return true;
}

// Searches from the newest record back, so of equal tiles the latest discard goes. LastDiscard
// falls back to the record before it, or to 0 at the start of the river.
void TZOR_Mj::RemoveFromRiver(int tile) {
  for (int i = kRiverSlots - 1; i >= 0; --i) {
    if (River[static_cast<size_t>(i)].Rank != 0 && RiverCode(i) == tile) {
      LastDiscard = i > 0 ? RiverCode(i - 1) : 0;
      River[static_cast<size_t>(i)] = {};
      return;
    }
  }
}

void TZOR_Mj::StoreInRiver(int tile) {
  for (RiverRecord& r : River) {
    if (r.Rank == 0) {
      // Rank 0 marks a free slot, so codes below 11 are kept whole: 10 is stored as {10, 0}, not
      // {0, 1}. Tile 15 becomes {5, 1}.
      if (tile < 11) {
        r = {tile, 0};
      } else {
        r = {tile % 10, tile / 10};
      }
      return;
    }
  }
}

int TZOR_Mj::RiverCount() const {
  int k = 0;
  while (k < kRiverSlots && River[static_cast<size_t>(k)].Rank != 0) ++k;
  return k;
}

int TZOR_Mj::NewestDiscard() const {
  for (int i = kRiverSlots - 1; i >= 0; --i) {
    if (River[static_cast<size_t>(i)].Rank != 0) return RiverCode(i);
  }
  return 0;
}

void TZOR_Mj::AddMeld(uint8_t kind, int tile) {
  if (MeldCount >= kMeldSlots) return;
  Melds[MeldCount++] = MjMeld{kind, static_cast<uint8_t>(tile)};
}

// Codes 40 to 50 are left out. The kong marker 51 does count, so an exposed kong, stored as three
// entries, weighs the same as a pong.
int TZOR_Mj::ExposedNonFlowers() const {
  int n = 0;
  for (const std::string& e : ExposedLists[0]) {
    const int code = TileCode(e);
    if (code < 40 || code >= 51) ++n;
  }
  return n;
}

// ---- round flow ----------------------------------------------------------------------------

namespace {

void MjClearRound(TZOR_Mj& t) {
  t.ButtonEnabled.fill(0);
  t.ButtonPressed.fill(0);
  t.ButtonStates.fill(0);
  for (int p = 0; p < 4; ++p) {
    t.HandLists[p].clear();
    t.ExposedLists[p].clear();
    t.KongLists[p].clear();
  }
  t.ChiChoice.clear();
  t.ChiMarks.fill(0);
  t.FanCodes.clear();
  t.ClearScratch();
  t.River.fill({});
  for (TZOR_Mj::MjPlayers& p : t.Players) {
    p.AnimTime = qm_NowTime;
    p.AnimFrame = 0;
  }
}

void MjTableFields(TZOR_Mj& t) {
  t.TableNumber = qm_SceneCtrl ? qm_SceneCtrl->GameTableNo : 0;
  t.TurnSeconds = qm_SceneCtrl ? qm_SceneCtrl->GameTableMinutes : 0;
  t.TurnLeft = t.TurnSeconds;
  // A starting value; OnTurn replaces it with the server's count.
  t.WallCount = 70;
}

void MjRoundCounters(TZOR_Mj& t) {
  t.MeldCount = 0;
  t.Melds = {};
  t.ClaimTile = 0;
  t.WinPoints = 0;
  t.WinReady = 0;
  t.DrawCount = 0;
  t.PongCount = 0;
  t.DrawnTile = 0;
  t.ClaimPending = 0;
  t.AddKongReady = 0;
  t.LastDiscarder = 0;
}

}  // namespace

void TZOR_Mj::ResetTable() {
  MjClearRound(*this);
  CountdownTicks = 0;
  LastDiscard = 0;
  DealerId = 0;
  RoundWind = 0;
  CountdownTimer = std::make_unique<ZORTime>();
  ArrangePlayers();
  MjTableFields(*this);
  Phase = 1;
  DiceRolling = 1;
  WaitingNextRound = 0;
  StartSent = 0;
  MjRoundCounters(*this);
}

// Unlike ResetTable this leaves Phase, the dealer and the countdown timer alone; OnDeal sets the
// phase and dealer itself.
void TZOR_Mj::NewRound() {
  MjClearRound(*this);
  ArrangePlayers();
  MjTableFields(*this);
  MjRoundCounters(*this);
  CountdownTicks = 0;
  LastDiscard = 0;
  DiceRolling = 1;
}

void TZOR_Mj::ArrangePlayers() {
  // The own seat must be found before the second loop, because PositionOf depends on it.
  for (int seat = 1; seat <= 4; ++seat) {
    if (IsOwnSeatId(seat)) {
      OwnSeat = static_cast<uint8_t>(seat);
      break;
    }
  }
  for (int seat = 1; seat <= 4; ++seat) {
    const int64_t id = SeatId(seat);
    if (id == 0 || !qm_PlayerManager) continue;
    const Tqm_Player* player = qm_PlayerManager->Find(static_cast<int32_t>(id));
    if (!player) continue;
    MjPlayers& p = Players[static_cast<size_t>(PositionOf(seat) - 1)];
    p.Id = static_cast<uint32_t>(id);
    p.Name = player->GetName();
    p.Portrait = static_cast<uint8_t>(PortraitOf(player->Figure));
    // Scores are kept by seat but shown by position: with OwnSeat 2, seat 1 lands in Players[3].
    p.Score = SeatScores[static_cast<size_t>(seat - 1)];
    p.RoundScore = SeatRoundScores[static_cast<size_t>(seat - 1)];
  }
}

// The win button is left as it is; ClearButtons resets that one too.
void TZOR_Mj::ClearClaimButtons() {
  for (int i : {kKongSlot, kPongSlot, kChiSlot, kFangSlot, kDiscardKongSlot}) {
    ButtonEnabled[static_cast<size_t>(i)] = 0;
    ButtonPressed[static_cast<size_t>(i)] = 0;
  }
  AddKongReady = 0;
}

void TZOR_Mj::ClearButtons() {
  ButtonEnabled.fill(0);
  ButtonPressed.fill(0);
  AddKongReady = 0;
}

void TZOR_Mj::ClearChiChoice() {
  ChiChoice.clear();
  ChiMarks.fill(0);
}

void TZOR_Mj::SetEffectPos(int position) {
  static constexpr int32_t kPlaces[4][2] = {{567, 295}, {620, 130}, {466, 105}, {410, 96}};
  if (position < 1 || position > 4) return;
  EffectX = kPlaces[position - 1][0];
  EffectY = kPlaces[position - 1][1];
}

int TZOR_Mj::PortraitOf(int figure) {
  switch (figure) {
    case 2: case 3: case 12: return 3;
    case 4: return 4;
    case 128: case 138: return 5;
    case 129: case 139: return 6;
    case 130: return 7;
    case 131: return 8;
    case 132: return 9;
    default: return 1;
  }
}

// ---- requests ------------------------------------------------------------------------------

void TZOR_Mj::SendReady() {
  // The next OnDeal reads this flag to clear the old round before it adds tiles.
  WaitingNextRound = 1;
  if (qm_MsgSender) SendMahjongSeatChoice(*qm_MsgSender, TableNumber, OwnSeat, 1);
}

void TZOR_Mj::SendStart() {
  if (qm_MsgSender) SendMahjongStart(*qm_MsgSender, TableNumber);
}

void TZOR_Mj::SendFlowers(int seat, const std::string& flowers) {
  if (qm_MsgSender) SendMahjongFlowers(*qm_MsgSender, TableNumber, static_cast<uint8_t>(seat), flowers);
}

void TZOR_Mj::SendPass() {
  if (qm_MsgSender) SendMahjongPass(*qm_MsgSender, TableNumber, OwnSeat);
}

// Each tile travels as one byte, which fits because TileCode stops at 255. The drawn tile is
// passed separately, as it is not part of the hand.
void TZOR_Mj::SendWin() {
  std::string hand, kongs, fans;
  for (int code : HandCodes()) hand.push_back(static_cast<char>(code));
  for (const std::string& k : KongLists[0]) kongs.push_back(static_cast<char>(TileCode(k)));
  for (const std::string& f : FanCodes) fans.push_back(static_cast<char>(TileCode(f)));
  if (qm_MsgSender) SendMahjongWin(*qm_MsgSender, TableNumber, WinPoints, hand, DrawnTile, kongs, fans);
}

// ---- the server's messages -----------------------------------------------------------------

void TZOR_Mj::OnDice(uint8_t d1, uint8_t d2, uint8_t d3) {
  Dice = {d1, d2, d3};
  DiceRolling = 0;
}

void TZOR_Mj::OnDeal(uint32_t dealerId, uint8_t wind, const std::array<int32_t, 4>& scores, const std::string& tiles) {
  if (WaitingNextRound) {
    WaitingNextRound = 0;
    NewRound();
    Phase = 0;
    TurnTimer = std::make_unique<ZORTime>();
  }
  DealerId = dealerId;
  // 5 is no seat number and means that no dealer has been matched yet.
  TurnSeat = 5;
  DealerSeat = 0;
  for (int seat = 1; seat <= 4; ++seat) {
    if (SeatId(seat) != 0 && SeatId(seat) == static_cast<int64_t>(dealerId)) {
      if (TurnSeat == 5) TurnSeat = static_cast<uint8_t>(seat);
      DealerSeat = static_cast<uint8_t>(seat);
    }
  }
  RoundWind = wind;
  SeatScores = scores;
  ArrangePlayers();
  ClearScratch();
  // The cast keeps codes above 127 from turning negative where char is signed.
  for (char c : tiles) PutScratch(static_cast<uint8_t>(c));
  std::sort(ScratchTiles.begin(), ScratchTiles.end());
  for (int32_t code : ScratchTiles) {
    // The tiles are appended, so NewRound or ResetTable must have emptied the hand before.
    if (code != 0) Hand().push_back(TileText(code));
  }
  ClearScratch();
  ClaimPending = 0;
  ClaimTile = 0;
  DrawCount = 0;
  PongCount = 0;
  if (static_cast<int64_t>(dealerId) == OwnId()) UpdateActions(1);
  CheckWin();
}

void TZOR_Mj::OnFlowers(int seat, const std::string& newTiles, const std::string& flowers) {
  if (!newTiles.empty()) {
    // The own new tiles join the hand; a flower among them is reported by
    // the next frame's scan of the hand, not here.
    ClearScratch();
    if (seat == OwnSeat) {
      for (char c : newTiles) PutScratch(static_cast<uint8_t>(c));
      HandToScratch();
      ScratchToHand();
    }
    ClearScratch();
    auto& exposed = ExposedLists[static_cast<size_t>(PositionOf(seat) - 1)];
    for (char c : flowers) exposed.push_back(TileText(static_cast<uint8_t>(c)));
  }
  ClaimPending = 0;
  ClaimTile = 0;
  UpdateActions(3);
  CheckWin();
}

// Winner 0 is a drawn round with the single code 37. Otherwise each seat's list is replaced by its
// revealed tiles: triplet 5 with singles 12 and 12 becomes 05 05 05 12 12.
void TZOR_Mj::OnResult(int winner, int points, const std::string& fans, const std::array<SeatReveal, 4>& hands) {
  FanCodes.clear();
  ClearClaimButtons();
  EffectKind = 5;
  SetEffectPos(1);
  if (winner == 0) {
    FanCodes.push_back("37");
    AddNote("流  局", 2);
  } else {
    for (char c : fans) FanCodes.push_back(TileText(static_cast<uint8_t>(c)));
    for (int seat = 1; seat <= 4; ++seat) {
      const SeatReveal& r = hands[static_cast<size_t>(seat - 1)];
      ClearScratch();
      for (char c : r.Triplets) {
        for (int i = 0; i < 3; ++i) PutScratch(static_cast<uint8_t>(c));
      }
      for (char c : r.Singles) PutScratch(static_cast<uint8_t>(c));
      ScratchToList(PositionOf(seat));
    }
    const int64_t id = SeatId(winner);
    const Tqm_Man* man = ManManager && id != 0 ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
    if (man) AddNote(man->Name + "胡牌,合计台数" + std::to_string(points) + "台", 2);
  }
  Phase = 2;
}

void TZOR_Mj::OnDiscardKong(int seat, int tile, int replacement) {
  const int p = PositionOf(seat);
  EffectKind = 2;
  SetEffectPos(p);
  auto& exposed = ExposedLists[static_cast<size_t>(p - 1)];
  if (p == 1) {
    ClearClaimButtons();
    AddMeld(kExposedKong, tile);
    // A kong takes three entries with a marker in the middle: tile 15 at position 1 gives 15, 51,
    // 15. Three copies leave the hand, since the fourth is the discard taken from the river.
    for (int code : {tile, 50 + p, tile}) exposed.push_back(TileText(code));
    for (int i = 0; i < 3; ++i) RemoveTile(Hand(), tile);
    MergeIntoHand({replacement});
  } else {
    for (int code : {tile, 50 + p, tile}) exposed.push_back(TileText(code));
  }
  RemoveFromRiver(tile);
  ClearClaimButtons();
  ClearChiChoice();
}

void TZOR_Mj::OnConcealedKong(int seat, int tile, int replacement) {
  const int p = PositionOf(seat);
  EffectKind = 2;
  SetEffectPos(p);
  KongLists[static_cast<size_t>(p - 1)].push_back(TileText(tile));
  if (p == 1) {
    AddMeld(kConcealedKong, tile);
    // The fourth copy may be the drawn tile: with three in the hand, the last RemoveTile fails and
    // DrawnTile is cleared instead.
    for (int i = 0; i < 4; ++i) {
      if (!RemoveTile(Hand(), tile) && DrawnTile == tile) DrawnTile = 0;
    }
    MergeIntoHand({replacement});
  }
  ClearClaimButtons();
  ClearChiChoice();
}

void TZOR_Mj::OnPong(int seat, int tile) {
  const int p = PositionOf(seat);
  ++PongCount;
  EffectKind = 1;
  SetEffectPos(p);
  for (int i = 0; i < 3; ++i) ExposedLists[static_cast<size_t>(p - 1)].push_back(TileText(tile));
  if (p == 1) {
    // Two copies come from the hand; the third is the discard removed from the river below.
    RemoveTile(Hand(), tile);
    RemoveTile(Hand(), tile);
    AddMeld(kPong, tile);
  }
  RemoveFromRiver(tile);
  ClearClaimButtons();
  ClearChiChoice();
}

void TZOR_Mj::OnDraw(int seat, int tile) {
  ++DrawCount;
  ClearClaimButtons();
  if (PositionOf(seat) == 1) {
    // A flower is reported to the server at once and does not become the drawn tile.
    if (IsFlower(tile)) {
      SendFlowers(seat, std::string(1, static_cast<char>(tile)));
    } else {
      DrawnTile = static_cast<uint8_t>(tile);
    }
    ClaimPending = 0;
    ClaimTile = 0;
    UpdateActions(3);
    CheckWin();
    AddNote("已摸牌", 2);
  } else {
    DrawnTile = 0;
    WinReady = 0;
  }
  ClearChiChoice();
}

void TZOR_Mj::OnDiscard(int seat, int tile) {
  const int p = PositionOf(seat);
  TurnLeft = TurnSeconds;
  EffectKind = 255;
  LastDiscarder = static_cast<uint8_t>(p);
  if (p == 1) {
    if (DrawnTile == tile) {
      DrawnTile = 0;
    } else {
      // The drawn tile must join the hand before it is zeroed. With hand 03 12, drawn 7 and
      // discard 12, the hand ends as 03 07.
      if (DrawnTile != 0) MergeIntoHand({DrawnTile});
      DrawnTile = 0;
      RemoveTile(Hand(), tile);
    }
    ClearChiChoice();
  }
  StoreInRiver(tile);
  ChiChoice.clear();
  if (p == 1) ClearClaimButtons();
  ClaimTile = tile;
  if (p != 1) {
    ClaimPending = 1;
    UpdateActions(2);
    CheckWin();
    // If no button is offered there is nothing to decide, so the pass is sent without waiting for
    // the player.
    bool any = false;
    for (int i : {kWinSlot, kKongSlot, kPongSlot, kChiSlot, kDiscardKongSlot}) any = any || ButtonEnabled[static_cast<size_t>(i)];
    if (!any) SendPass();
  }
}

void TZOR_Mj::OnChi(int seat, int claimed, int b, int c) {
  const int p = PositionOf(seat);
  EffectKind = 0;
  SetEffectPos(p);
  if (p == 1) {
    // The meld is recorded by its lowest tile, but the claimed one is shown in the middle:
    // claiming 13 with 14 and 15 stores 13 and shows 14 13 15.
    AddMeld(kChi, std::min({claimed, b, c}));
    RemoveTile(Hand(), b);
    RemoveTile(Hand(), c);
  }
  for (int code : {b, claimed, c}) ExposedLists[static_cast<size_t>(p - 1)].push_back(TileText(code));
  RemoveFromRiver(claimed);
  ClearClaimButtons();
  ClearChiChoice();
}

void TZOR_Mj::OnTurn(int seat, int wall) {
  TurnSeat = static_cast<uint8_t>(seat);
  ClearClaimButtons();
  WallCount = static_cast<uint8_t>(wall);
}

void TZOR_Mj::OnAddedKong(int seat, int tile, int replacement) {
  const int p = PositionOf(seat);
  if (p == 1) {
    if (!RemoveTile(Hand(), tile) && DrawnTile == tile) DrawnTile = 0;
    ClearScratch();
    PutScratch(replacement);
    HandToScratch();
    ScratchToHand();
    if (IsFlower(replacement)) SendFlowers(seat, std::string(1, static_cast<char>(replacement)));
  }
  auto& exposed = ExposedLists[static_cast<size_t>(p - 1)];
  const std::string text = TileText(tile);
  // Turns the exposed pong into a kong by replacing its middle tile: 15 15 15 becomes 15 51 15 at
  // position 1, the form OnDiscardKong writes.
  for (size_t i = 0; i + 1 < exposed.size(); ++i) {
    if (exposed[i] == text && exposed[i + 1] == text) {
      exposed[i + 1] = TileText(50 + p);
      break;
    }
  }
  ClearClaimButtons();
  if (p == 1) UpdateActions(3);
  CheckWin();
}

void TZOR_Mj::OnRoundScores(const std::array<int32_t, 4>& scores) {
  SeatRoundScores = scores;
  // Copies the new scores into Players, which holds them by position.
  ArrangePlayers();
}

void TZOR_Mj::OnTimeOut() {
  // Phase 2 is the result of a finished round, where there is no claim left to pass on.
  if (Phase != 2) SendPass();
}
