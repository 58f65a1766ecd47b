#include "features/minigames/pya_chessmj.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"

namespace {

constexpr std::array<std::array<uint8_t, 3>, 4> kChessTriples{{{1, 2, 3}, {8, 9, 10}, {4, 5, 6}, {11, 12, 13}}};
constexpr std::array<const char*, 7> kChessPatterns{"将帅同国 2台", "清 一 色 1台", "五卒连锁 5台", "五兵连锁 5台",
                                                    "海底捞月 1台", "天    胡 2台", "自    摸 1台"};

// A face of the server: 1..14, anything else an empty place.
uint8_t ChessFace(uint8_t b) { return b >= 1 && b <= 14 ? b : 0; }

TRect ChessSlotRect(int seat, int j) {  // j 1..4, 5 the fifth tile
  int32_t x = 0, y = 0;
  switch (seat) {
    case 1: x = j == 5 ? 361 : 163 + 45 * (j - 1); y = 386; break;
    case 2: x = 453; y = j == 5 ? 58 : 264 - 47 * (j - 1); break;
    case 3: x = j == 5 ? 112 : 310 - 45 * (j - 1); y = 38; break;
    default: x = 37; y = j == 5 ? 353 : 147 + 47 * (j - 1); break;
  }
  return {x, y, x + 45, y + 47};
}

TRect ChessSmallFace(int face) {
  const int k = face <= 7 ? face : face - 7;
  const int top = face <= 7 ? 0 : 47;
  return {43 * (k - 1), top, 43 * k, top + (face <= 7 ? 47 : 46)};
}

TRect ChessBigFace(int face) {
  const int k = face <= 7 ? face : face - 7;
  const int top = face <= 7 ? 0 : 94;
  return {86 * (k - 1), top, 86 * k, face <= 7 ? 94 : 187};
}

std::unique_ptr<TPya_Ani> ChessAni(Tqm_MrgFile* archive, const char* name, int32_t columns, uint8_t endMode) {
  if (!archive) return nullptr;
  auto ani = std::make_unique<TPya_Ani>(*archive, name, columns, 1);
  ani->EndMode = endMode;
  return ani;
}

}  // namespace

TPya_ChessMJ::TPya_ChessMJ() {
  const std::unique_ptr<Tqm_MrgFile> archive = OpenPyaGameArchive();
  Tqm_MrgFile* a = archive.get();
  eat_ = MakeTableButton(a, SimplifiedEntry("Btn_Eat"), kX + 162, kY + 438, 70, 34, [this] { EatClick(); });
  get_ = MakeTableButton(a, SimplifiedEntry("Btn_Get"), kX + 247, kY + 438, 70, 34, [this] { GetClick(); });
  leave_ = MakeTableButton(a, SimplifiedEntry("Btn_Leave"), kX + 332, kY + 438, 70, 34, [this] { LeaveClick(); });
  boxes_.Make(a, kX, kY, [this] { LeaveYes(); }, [this] { LeaveBoxVisible = false; }, [this] { ScoreAgain(); },
              [this] { ScoreOver(); });
  wash_ = ChessAni(a, "A_wash", 6, 2);
  if (wash_) wash_->OnEnd = [this] { StartDealing(); };
  Arrows.Make(a);
  Win = ChessAni(a, "A_fu", 4, 1);
  Loser = ChessAni(a, "A_Gun", 4, 1);
  Feeling = std::make_unique<TPya_Feeling>(1);
  Feeling->SetPos(kX + 416, kY + 419, 0, 0);
  Feeling->OnSelect = [this](uint8_t emote) { EmoteClick(emote); };
  TurnClock.SetBounds(kX + 267, kY + 243, 55, 55);
  TurnClock.OnTimeUp = [this] { TimeUp(); };
  Score.Countdown.SetBounds(kX + 82 + 185, kY + 108 + 135, 55, 55);
  Score.Countdown.OnTimeUp = [this] { ScoreOver(); };
  LayOutTableSeats(SeatRefs(Seats), kX, kY);
  Reset();
}

TPya_ChessMJ::~TPya_ChessMJ() = default;

void TPya_ChessMJ::LayOutSlots() {
  for (int s = 1; s <= 4; ++s) {
    auto& seat = Seats[static_cast<size_t>(s - 1)];
    for (int j = 1; j <= 4; ++j) {
      TRect r = ChessSlotRect(s, j);
      seat.Slots[static_cast<size_t>(j - 1)].Rect = {r.Left + kX, r.Top + kY, r.Right + kX, r.Bottom + kY};
    }
    TRect r = ChessSlotRect(s, 5);
    seat.Extra.Rect = {r.Left + kX, r.Top + kY, r.Right + kX, r.Bottom + kY};
  }
}

void TPya_ChessMJ::Reset() {
  RaisedSlot = 0;
  ChosenSlot = 0;
  MyTurn = false;
  FreshDiscard = false;
  WinClaimed = false;
  State = 0;
  if (Win) Win->Playing = false;
  if (Loser) Loser->Playing = false;
  Discards.fill(0);
  DiscardCount = 0;
  WallCount = 16;
  Arrows.Stop();
  LastDiscard = 0;
  for (auto& seat : Seats) {
    for (auto& slot : seat.Slots) slot.Tile = 0;
    seat.Extra.Tile = 0;
  }
  LayOutSlots();
  SlotOrder = {1, 2, 3, 4};
  LeaveBoxVisible = false;
}

bool TPya_ChessMJ::IsWinningHand(const std::array<uint8_t, 4>& hand, uint8_t face) {
  std::array<int, 256> count{};
  for (uint8_t t : hand) ++count[t];
  ++count[face];
  int presentFaces = 0;
  for (int f = 0; f < 256; ++f) presentFaces += count[static_cast<size_t>(f)] > 0 ? 1 : 0;
  int triple = -1;
  bool complete = false;
  for (size_t t = 0; t < kChessTriples.size(); ++t) {
    int present = 0;
    for (uint8_t f : kChessTriples[t]) present += count[f] > 0 ? 1 : 0;
    if (present == 3) {
      triple = static_cast<int>(t);
      complete = true;
      break;
    }
    if (present == 2) {
      triple = static_cast<int>(t);
      complete = false;
    }
  }
  bool soldierPair = false;
  for (uint8_t soldier : {uint8_t{7}, uint8_t{14}}) {
    switch (count[soldier]) {
      case 2:
        if (complete) return true;
        soldierPair = true;
        break;
      case 3: complete = true; break;
      case 4: return false;
      case 5: return true;
      default: break;
    }
  }
  if (soldierPair && complete) return true;
  if (!complete) return false;
  const auto inTriple = [&](int f) {
    if (triple < 0) return false;
    const auto& t = kChessTriples[static_cast<size_t>(triple)];
    return std::find(t.begin(), t.end(), f) != t.end();
  };
  if (count[1] > 0 && count[8] > 0) return triple < 0 || (!inTriple(1) && !inTriple(8));
  if (presentFaces == 4) {
    int doubled = -1;
    for (int f = 0; f < 256; ++f) {
      if (count[static_cast<size_t>(f)] == 2) doubled = f;
    }
    return triple >= 0 && !inTriple(doubled);
  }
  return presentFaces == 2;
}

bool TPya_ChessMJ::IsWinningHand(uint8_t face) const {
  std::array<uint8_t, 4> hand{};
  for (size_t j = 0; j < 4; ++j) hand[j] = Seats[0].Slots[j].Tile;
  return IsWinningHand(hand, face);
}

void TPya_ChessMJ::SortOwnHand() {
  auto& slots = Seats[0].Slots;
  for (size_t i = 0; i < 4; ++i) {
    size_t low = i;
    for (size_t j = i + 1; j < 4; ++j) {
      if (slots[j].Tile < slots[low].Tile) low = j;
    }
    if (low != i) {
      std::swap(slots[i].Tile, slots[low].Tile);
      std::swap(SlotOrder[i], SlotOrder[low]);
    }
  }
}

void TPya_ChessMJ::Send(uint8_t subCode, std::string_view rest) { SendTableAction(Table, subCode, rest); }

void TPya_ChessMJ::EndTable() { EndTableGame(); }

void TPya_ChessMJ::StartDealing() {
  State = 2;
  WallCount = 32;
  TimeMark = qm_NowTime;
}

void TPya_ChessMJ::Step() {
  TurnClock.Tick();
  if (State == 2 && qm_NowTime - TimeMark > 150) {
    TimeMark = qm_NowTime;
    if (WallCount > 16) --WallCount;
    if (WallCount <= 16) {
      Send(183);
      State = 3;
    }
  }
  if (FreshDiscard && qm_NowTime - TimeMark > 1000) FreshDiscard = false;
  // The score box's countdown may end the game: the last thing of the step.
  if (Score.Visible) Score.Countdown.Tick();
}

void TPya_ChessMJ::StartResultAnimation(TPya_Ani* ani, int32_t seat) {
  if (!ani || seat < 1 || seat > 4) return;
  const auto at = TableResultAt(seat, kX, kY);
  ani->Start(at[0], at[1], 200, 2000);
}

void TPya_ChessMJ::ClaimWin(uint8_t how) {
  Send(184, std::string(1, static_cast<char>(how)));
  WinClaimed = true;
}

void TPya_ChessMJ::ShowResult(uint8_t kind, int32_t points, uint8_t mask) {
  Score.Visible = true;
  Score.Kind = kind;
  Score.Countdown.Start(15);
  Score.Patterns.clear();
  Score.Total.clear();
  if (kind != 3) {
    for (size_t bit = 0; bit < kChessPatterns.size(); ++bit) {
      if (mask & (1u << bit)) Score.Patterns.emplace_back(kChessPatterns[bit]);
    }
    Score.Total = "总计:" + std::to_string(points) + "台" + " " +
                  std::to_string(int64_t{points} * StakePerPoint + BaseStake) + "两";
  }
}

void TPya_ChessMJ::HandleMessage(uint8_t subCode, std::string_view payload) {
  FieldReader r(payload, "chess mahjong (184)");
  switch (subCode) {
    case 186:
      while (r.Remaining() > 0) {
        std::array<int32_t, 4> ids{};
        for (auto& id : ids) id = r.NextI32("player id");
        const int32_t seconds = r.NextI32("turn seconds");
        const uint8_t currency = r.NextU8("currency");
        const int32_t base = r.NextI32("base stake");
        const int32_t perPoint = r.NextI32("stake per point");
        const uint8_t table = r.NextU8("table");
        if (!SeatTablePlayers(SeatRefs(Seats), ids, static_cast<int32_t>(OwnManOrRoleId()))) continue;
        TurnSeconds = seconds;
        Currency = currency;
        BaseStake = base;
        StakePerPoint = perPoint;
        Table = table;
      }
      break;
    case 187:
      Reset();
      State = 1;
      if (wash_ && wash_->Playing) break;
      if (wash_ && wash_->HasFrames()) {
        wash_->Start(kX + 82, kY + 108, 150, 900);
      } else {
        StartDealing();  // no wash picture: the dealing follows at once
      }
      break;
    case 188:
      while (r.Remaining() > 0) {
        const int32_t seat = TableSeatOf(Seats, r.NextI32("dealer id"));
        if (seat > 0) Dealer = seat;
      }
      break;
    case 189:
      while (r.Remaining() > 0) {
        const int32_t seat = TableSeatOf(Seats, r.NextI32("player id"));
        const int32_t amount = r.NextI32("amount");
        r.Skip(4, "amount high");
        if (seat > 0) Seats[static_cast<size_t>(seat - 1)].Money = std::to_string(amount);
      }
      break;
    case 190: {
      State = 3;
      if (wash_) wash_->Playing = false;
      WallCount = 16;
      for (size_t j = 0; j < 4 && j < payload.size(); ++j) Seats[0].Slots[j].Tile = ChessFace(r.U8(j, "tile"));
      SortOwnHand();
      break;
    }
    case 191:
      while (r.Remaining() > 0) {
        const int32_t seat = TableSeatOf(Seats, r.NextI32("turn id"));
        if (seat == 0) return;
        Arrows.Point(seat, kX, kY);
        MyTurn = seat == 1;
        if (MyTurn && !TurnClock.Running) TurnClock.Start(TurnSeconds);
      }
      break;
    case 192:
      while (r.Remaining() > 0) {
        const int32_t winner = TableSeatOf(Seats, r.NextI32("winner id"));
        const int32_t feeder = TableSeatOf(Seats, r.NextI32("feeder id"));
        const uint8_t mask = r.NextU8("pattern mask");
        const uint8_t points = r.NextU8("points");
        StartResultAnimation(Win.get(), winner);
        StartResultAnimation(Loser.get(), feeder);
        Score.Names.clear();
        if (winner > 0) Score.Names.push_back(Seats[static_cast<size_t>(winner - 1)].Name);
        if (feeder > 0) Score.Names.push_back(Seats[static_cast<size_t>(feeder - 1)].Name);
        ShowResult(feeder > 0 ? 2 : 1, points, mask);
        MyTurn = false;
        TurnClock.Stop();
      }
      break;
    case 193:
      while (r.Remaining() > 0) {
        const int32_t seat = TableSeatOf(Seats, r.NextI32("player id"));
        const uint8_t action = r.NextU8("action");
        FromWall = false;
        if (action == 1) {
          LastDiscard = 0;
          if (DiscardCount > 0) Discards[static_cast<size_t>(--DiscardCount)] = 0;
          if (seat > 1) Seats[static_cast<size_t>(seat - 1)].Extra.Tile = 1;
        } else if (action == 2) {
          if (WallCount > 0) --WallCount;
          if (seat == 1) FromWall = true;
          else if (seat > 1) Seats[static_cast<size_t>(seat - 1)].Extra.Tile = 1;
        } else if (action == 3) {
          ShowResult(3, 0, 0);
          return;
        } else if (action == 4) {
          EndTable();  // frees this table when no game call runs: touch nothing after it
          SendTableGameEnd();
          return;
        }
      }
      break;
    case 194: {
      const uint8_t face = ChessFace(r.U8(0, "fifth tile"));
      if (face == 0) break;
      Seats[0].Extra.Tile = face;
      if (WinClaimed) break;
      if (IsWinningHand(face)) ClaimWin(FromWall ? 5 : 4);
      else if (!TurnClock.Running) TurnClock.Start(TurnSeconds);
      break;
    }
    case 195: {
      std::string_view rest = payload;
      while (!rest.empty()) {
        if (!DiscardMessage(rest)) return;
      }
      break;
    }
    case 196:
      while (r.Remaining() > 0) {
        const int32_t seat = TableSeatOf(Seats, r.NextI32("player id"));
        std::array<uint8_t, 5> faces{};
        for (auto& f : faces) f = ChessFace(r.NextU8("revealed tile"));
        if (seat > 0) {
          auto& s = Seats[static_cast<size_t>(seat - 1)];
          for (size_t j = 0; j < 4; ++j) s.Slots[j].Tile = faces[j];
          s.Extra.Tile = faces[4];
        }
        State = 4;
      }
      break;
    case 197:
      ReadTableEmotes(Seats, r, [this](int32_t seat, uint8_t emote) { Feeling->Show(seat, emote); });
      break;
    default:
      break;
  }
}

// One discard record off the front of `rest`; false when the rest of the
// message is dropped.
bool TPya_ChessMJ::DiscardMessage(std::string_view& rest) {
  FieldReader r(rest, "chess mahjong discard (184)");
  const int32_t seat = TableSeatOf(Seats, r.NextI32("player id"));
  const uint8_t face = ChessFace(r.NextU8("face"));
  rest = rest.substr(5);
  if (seat == 0) return false;
  if (seat == 1) {
    if (ChosenSlot >= 1 && ChosenSlot <= 4) Seats[0].Slots[static_cast<size_t>(ChosenSlot - 1)].Tile = Seats[0].Extra.Tile;
    Seats[0].Extra.Tile = 0;
    SortOwnHand();
    TurnClock.Stop();
  }
  ChosenSlot = 0;
  FreshDiscard = true;
  if (DiscardCount < Discards.size()) Discards[DiscardCount++] = face;
  LastDiscard = face;
  DiscarderSeat = static_cast<uint8_t>(seat);
  TimeMark = qm_NowTime;
  if (seat != 1) {
    Seats[static_cast<size_t>(seat - 1)].Extra.Tile = 0;
    if (!WinClaimed && face != 0 && IsWinningHand(face)) {
      ClaimWin(4);
      return false;
    }
  }
  Send(184, "\x06");
  return true;
}

void TPya_ChessMJ::EatClick() {
  if (MyTurn && Seats[0].Extra.Tile == 0) Send(184, "\x01");
}

void TPya_ChessMJ::GetClick() {
  if (MyTurn && Seats[0].Extra.Tile == 0) Send(184, "\x02");
}

void TPya_ChessMJ::LeaveClick() {
  LeaveBoxVisible = true;
  AddNote("现在离开会损失一底筹码，选择离开则扣除一底筹码", 0);
}

void TPya_ChessMJ::LeaveYes() {
  Send(184, "\x03");
  SendTableGameEnd();
  EndTable();
}

void TPya_ChessMJ::SlotClick(int32_t slot) {
  if (!MyTurn || slot < 1 || slot > 5) return;
  ChosenSlot = static_cast<uint8_t>(slot);
  const uint8_t fifth = Seats[0].Extra.Tile;
  if (fifth == 0) return;
  const uint8_t face = slot == 5 ? fifth : Seats[0].Slots[static_cast<size_t>(slot - 1)].Tile;
  Send(185, std::string(1, static_cast<char>(face)));
  MyTurn = false;
  TurnClock.Stop();
}

void TPya_ChessMJ::EmoteClick(uint8_t emote) {
  Send(187, std::string(1, static_cast<char>(emote)));
  Feeling->Show(1, emote);
}

void TPya_ChessMJ::ScoreAgain() {
  Send(186, "\x02");
  Score.Visible = false;
  Score.Countdown.Stop();
  State = 5;
}

void TPya_ChessMJ::ScoreOver() {
  Send(186, "\x01");
  SendTableGameEnd();
  Score.Visible = false;
  EndTable();
}

void TPya_ChessMJ::TimeUp() {
  if (!MyTurn) return;
  if (Seats[0].Extra.Tile != 0) {
    SlotClick(5);
  } else {
    Send(184, "\x02");
  }
}

std::vector<TB_SGameBtn*> TPya_ChessMJ::LiveButtons() const {
  std::vector<TB_SGameBtn*> buttons{eat_.get(), get_.get(), leave_.get()};
  boxes_.AddLive(buttons, Score.Visible, LeaveBoxVisible);
  return buttons;
}

void TPya_ChessMJ::MouseDown(uint8_t button, uint32_t, int32_t x, int32_t y) {
  if (button != 0) return;
  if (PressTableButton(LiveButtons(), x, y)) return;
  if (Feeling->MouseDown(button, x, y)) return;
  if (!MyTurn) return;
  for (int j = 1; j <= 5; ++j) {
    const TRect& r = j == 5 ? Seats[0].Extra.Rect : Seats[0].Slots[static_cast<size_t>(j - 1)].Rect;
    if (PointInRect(r, x, y)) {
      SlotClick(j);
      return;
    }
  }
}

void TPya_ChessMJ::MouseMove(uint32_t, int32_t x, int32_t y) {
  if (RaisedSlot != 0) {
    auto& r = RaisedSlot == 5 ? Seats[0].Extra.Rect : Seats[0].Slots[static_cast<size_t>(RaisedSlot - 1)].Rect;
    if (PointInRect(r, x, y)) return;
    r.Top += 10;
    r.Bottom += 10;
    RaisedSlot = 0;
  }
  for (int j = 1; j <= 5; ++j) {
    auto& r = j == 5 ? Seats[0].Extra.Rect : Seats[0].Slots[static_cast<size_t>(j - 1)].Rect;
    if (PointInRect(r, x, y)) {
      r.Top -= 10;
      r.Bottom -= 10;
      RaisedSlot = static_cast<uint8_t>(j);
      return;
    }
  }
}

void TPya_ChessMJ::Draw(Tqm_MemSur& dest) {
  const auto put = [&](const char* name, int32_t x, int32_t y) {
    if (const Tqm_Mem8bit* p = pictures_.Picture(name)) dest.Draw(x, y, *p, true);
  };
  const auto putRect = [&](const char* name, int32_t x, int32_t y, const TRect& source) {
    if (const Tqm_Mem8bit* p = pictures_.Picture(name)) dest.DrawRect(x, y, *p, source, true);
  };
  put("F_back", kX, kY);
  put("F_back2", kX + 82, kY + 108);
  static constexpr std::array<const char*, 4> kBacks{"F_ChessC", "F_ChessR", "F_ChessU", "F_ChessL"};
  for (size_t s = 0; s < 4; ++s) {
    const int32_t dx = kX + kTableSeatAt[s][0], dy = kY + kTableSeatAt[s][1];
    put("F_Head", dx, dy);
    const std::string face = TableFaceEntry(Seats[s].Face);
    if (!face.empty()) put(face.c_str(), Seats[s].HeadRect.Left, Seats[s].HeadRect.Top);
    if (Dealer == static_cast<int32_t>(s + 1)) put(IsSimplifiedMode(false) ? "F_masters" : "F_master", dx + 42, dy - 2);
  }
  const auto drawWall = [&] {
    for (int k = 1; k <= WallCount && k <= 32; ++k) {
      const int32_t x = k <= 16 ? 94 + 43 * ((k - 1) / 2) : 94 + 43 * ((k - 17) / 2);
      const int32_t y = k <= 16 ? (k % 2 ? 162 : 152) : (k % 2 ? 273 : 263);
      put("F_ChessC", kX + x, kY + y);
    }
  };
  if (State == 2) {
    drawWall();
    const int dealt = 32 - WallCount;
    for (size_t s = 0; s < 4; ++s) {
      const int n = std::clamp(dealt - 4 * static_cast<int>(s), 0, 4);
      for (int j = 0; j < n; ++j) put(kBacks[s], Seats[s].Slots[static_cast<size_t>(j)].Rect.Left, Seats[s].Slots[static_cast<size_t>(j)].Rect.Top);
    }
  } else if (State >= 3) {
    for (size_t s = 0; s < 4; ++s) {
      const auto& seat = Seats[s];
      const bool faces = s == 0 || State == 4;
      for (const auto& slot : seat.Slots) {
        if (faces && slot.Tile >= 1 && slot.Tile <= 14) putRect("F_Chess", slot.Rect.Left, slot.Rect.Top, ChessSmallFace(slot.Tile));
        else if (!faces || s == 0) put(kBacks[s], slot.Rect.Left, slot.Rect.Top);
      }
      if (seat.Extra.Tile == 0) continue;
      if (faces && seat.Extra.Tile <= 14) putRect("F_Chess", seat.Extra.Rect.Left, seat.Extra.Rect.Top, ChessSmallFace(seat.Extra.Tile));
      else if (!faces) put(kBacks[s], seat.Extra.Rect.Left, seat.Extra.Rect.Top);
    }
    drawWall();
    const int shown = FreshDiscard && State == 3 ? DiscardCount - 1 : DiscardCount;
    for (int k = 1; k <= shown; ++k) {
      const int face = Discards[static_cast<size_t>(k - 1)];
      if (face >= 1 && face <= 14)
        putRect("F_Chess", kX + 94 + 43 * ((k - 1) % 8), kY + (k <= 8 ? 220 : 286), ChessSmallFace(face));
    }
    static constexpr std::array<std::array<int32_t, 2>, 4> kBigAt{{{224, 284}, {366, 196}, {224, 108}, {82, 196}}};
    if (State == 3 && FreshDiscard && LastDiscard >= 1 && LastDiscard <= 14 && DiscarderSeat >= 1 && DiscarderSeat <= 4) {
      const auto& at = kBigAt[DiscarderSeat - 1u];
      putRect("F_ChessB", kX + at[0], kY + at[1], ChessBigFace(LastDiscard));
    }
  }
}

void TPya_ChessMJ::DrawWidgets() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const auto put = [&](const char* name, int32_t x, int32_t y) {
    if (const Tqm_Mem8bit* p = pictures_.Picture(name)) canvas.DrawMem(x, y, *p, TRect{0, 0, p->Width, p->Height}, true);
  };
  // A button's action may end the game; the rest of the frame is then not drawn.
  const auto ended = [] {
    const auto* hub = dynamic_cast<const Tqm_MiniGames*>(MiniGameHub);
    return !hub || !hub->GameLive();
  };
  if (wash_ && wash_->Playing) wash_->Run();
  DrawTableButtons({eat_.get(), get_.get(), leave_.get()});
  if (ended()) return;
  Arrows.Run();
  const Tqm_Mem8bit* digits = pictures_.Picture("Str_Num");
  TurnClock.Draw(canvas, digits);
  if (Score.Visible) {
    const int32_t bx = kX + 82, by = kY + 108;
    put("F_back2", bx, by);
    if (Score.Kind == 1 || Score.Kind == 2) put("Btn_fu", bx + 10, by + 26);
    if (Score.Kind == 2) put("Btn_gun", bx + 10, by + 52);
    if (Score.Kind == 3) put("Str_draw", bx + 10, by + 52);
    if (Score.Kind != 3) {
      for (size_t n = 0; n < Score.Names.size(); ++n)
        canvas.DrawText(2, bx + 75, by + 31 + 26 * static_cast<int32_t>(n) - 5, 0, 0xFFFF, 0, 300, 24, Score.Names[n], true);
      for (size_t n = 0; n < Score.Patterns.size(); ++n) {
        const int32_t column = n < 3 ? 0 : 1;
        const int32_t y = by + 89 + 26 * static_cast<int32_t>(n) - 78 * column;
        canvas.DrawText(0, bx + 10 + 150 * column, y, 0, 0x07FF, 0, 300, 26, Score.Patterns[n], true);
      }
      canvas.DrawText(2, bx + 10, by + 193, 0, 0xF800, 0, 300, 26, Score.Total, true);
    }
    Score.Countdown.Draw(canvas, digits);
    std::vector<TB_SGameBtn*> buttons;
    boxes_.AddLive(buttons, true, false);
    DrawTableButtons(buttons);
    if (ended()) return;
  }
  if (Win && Win->Playing) Win->Run();
  if (Loser && Loser->Playing) Loser->Run();
  if (qm_MenuHandler) Feeling->Draw(*qm_MenuHandler);
  if (LeaveBoxVisible) {
    put("F_Confirm", kX + 174, kY + 198);
    std::vector<TB_SGameBtn*> buttons;
    boxes_.AddLive(buttons, false, true);
    DrawTableButtons(buttons);
    if (ended()) return;
  }
  DrawTableSeatHint(SeatRefs(Seats), Currency);
}

void ShowChessMjNotice(std::string_view payloadWithKind) {
  FieldReader r(payloadWithKind, "chess mahjong notice (184)");
  r.NextU8("kind");
  const int32_t id = r.NextI32("player id");
  const uint8_t reason = r.NextU8("reason");
  const int32_t seat =
      MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ ? TableSeatOf(MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ->Seats, id) : 0;
  ShowTableLeaveNotice(seat > 0 ? &MiniGamesState::Of(MiniGamesModule::Get()).PyaChessMJ->Seats[static_cast<size_t>(seat - 1)] : nullptr,
                       id, reason);
}
