/*
 * Runs the slot machine window from the lever pull to the shown prize. A pull in MouseDown sends a
 * request, or starts a second round whose prize is already held in PendingPrize; StartSpin then
 * turns a known prize into a stop count for each reel, so the reels only play out a decided
 * result. Paint calls TickReels, which means the motion advances with the frames drawn. The strips
 * and the symbol pictures both refer to places 0..8 of Prizes, so a change of Prizes needs
 * BuildReels before the next spin. ResultShown, LeverIdle, BonusPrize and PendingPrize together
 * decide which clicks count and what closing still has to announce.
 */
#include "features/lottery/drel_laba.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/lottery/laba_spin.h"
#include "features/lottery/lottery_state.h"
#include "gamedata/item_table.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/random.h"
#include "protocol/requests/item.h"
#include "protocol/requests/slots.h"
#include "ui/item_info_popup.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "world/saved_shortcuts.h"

namespace {

// One row per kind. A list in noLine shorter than six is filled up with zeros, so for those kinds
// prize 0 also counts as a consolation prize. Kinds 4 and 9 have ticket 0 because their pull sends
// a request of its own instead of using an item.
struct ReelMachine {
  const char* title;
  uint16_t ticket;
  std::array<uint16_t, 9> prizes;
  std::array<uint16_t, 6> noLine;
};

// Kinds 1..9 at 0..8.
const std::array<ReelMachine, 9> kReelMachines{{
    {"欢喜拉霸", 58216, {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008}, {40332, 40759}},
    {"欢乐拉霸送", 58240, {48022, 28166, 28055, 28056, 40270, 48008, 28172, 48016, 28165}, {58117, 58118}},
    {"欢喜中秋大连线", 63055, {48022, 31081, 28170, 40270, 28172, 48015, 58264, 28199, 44025}, {48014}},
    {"欢乐拉霸送", 0, {28283, 28284, 31081, 63537, 28055, 28056, 63523, 58181, 28273},
     {37294, 63018, 63019, 63020, 63021, 63022}},
    {"鼠来宝拉霸送", 37279, {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37277}, {37268}},
    {"金采拉霸送", 37287, {40270, 37150, 28304, 28256, 63064, 28205, 58535, 58419, 28287}, {37199}},
    {"天神拉霸送", 37293, {63035, 58264, 37149, 58595, 63064, 37294, 28313, 63523, 58181}, {28291, 28295, 28302}},
    {"怀旧拉霸送", 58988, {28199, 28285, 28291, 58181, 28170, 48018, 40759, 58265, 31087}, {40332}},
    {"一路发拉霸", 0, {28295, 28302, 28291, 31122, 58265, 28281, 63524, 28314, 58182}, {28280}},
}};

// The nine symbols that replace kind 4's own for its second round; see PrepareBonusRound.
constexpr std::array<uint16_t, 9> kLabaBonusPrizes{28312, 28313, 37285, 37286, 58535, 48040, 37175, 37174, 28311};
// Indexed by prize place: the prize id that the symbol at that place stands for. An id listed
// twice can stop on either place, for example 37125 on place 1 (symbol 37270) or place 2 (symbol
// 37271).
constexpr std::array<uint16_t, 9> kKind5SymbolMap{58643, 37125, 37125, 37130, 37130, 37267, 63010, 63010, 40774};

// The lever stands outside the window's own width, just right of it. With the constructor's bounds
// (75, 50, 622 wide) it takes x 701..745 and y 80..120, both ends included.
bool ReelInLever(const TDrel_Laba& m, int32_t x, int32_t y) {
  return x >= m.Left + m.Width + 4 && x <= m.Left + m.Width + 48 && y >= m.Top + 30 && y <= m.Top + 70;
}

// Pairs the id with its grade, which the info popup needs later.
LabaSymbolRec ReelSymbolOf(uint16_t id) { return LabaSymbolRec{id, LabaItemGrade(id)}; }

// Three different numbers 0..8, drawn until three have come.
std::array<uint8_t, 3> ThreeDifferentSymbols() {
  std::array<uint8_t, 3> picked{};
  size_t n = 0;
  while (n < 3) {
    const auto k = static_cast<uint8_t>(platform::Random(9));
    bool seen = false;
    // Only the n numbers already drawn are compared; the unfilled entries are 0 and would
    // otherwise keep 0 from being drawn.
    for (size_t i = 0; i < n; ++i) seen = seen || picked[i] == k;
    if (!seen) picked[n++] = k;
  }
  return picked;
}

}  // namespace

TDrel_Laba::TDrel_Laba() {
  Enabled = true;
  SetBounds(75, 50, 622, 450);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("Laba01");
  LeverPic = canvas.FindPicture("Laba02");
  CloseButton = NewCloseButton(this, 592, 13, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
}

void OpenDrelLaba(uint16_t kindOrTicket) { EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).Drel_Laba).Open(kindOrTicket); }

// MachineKind has to be set before SetMachine, which chooses between the table and the ticket
// record by it. A new window given a ticket id still has kind 0 there and so becomes kind 10.
void TDrel_Laba::Open(uint16_t kindOrTicket) {
  if (kindOrTicket >= 1 && kindOrTicket <= 9) {
    MachineKind = static_cast<uint8_t>(kindOrTicket);
    SetMachine(kReelMachines[kindOrTicket - 1].ticket);
  } else {
    SetMachine(kindOrTicket);
  }
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

// The order matters: FillPrizes reads MachineKind and TicketId, and BuildReels loads its pictures
// from the Prizes that FillPrizes wrote.
void TDrel_Laba::SetMachine(uint16_t ticketId) {
  TicketId = ticketId;
  if (MachineKind >= 1 && MachineKind <= 9) {
    Title = kReelMachines[MachineKind - 1].title;
    if (MachineKind == 9) {
      Picture = WidgetCanvas().FindPicture("Laba01n");
      LeverPic = WidgetCanvas().FindPicture("Laba02n");
    }
  } else {
    MachineKind = 10;
    Title = LabaItemName(ticketId);
  }
  FillPrizes();
  BuildReels();
}

// Kind 10 reads nine consecutive 16-bit ids from the ticket's record at offsets 472, 474 up to
// 488, then the consolation prize at 490. A ticket without a record leaves all nine ids 0.
void TDrel_Laba::FillPrizes() {
  std::array<uint16_t, 9> ids{};
  if (MachineKind >= 1 && MachineKind <= 9) {
    ids = kReelMachines[MachineKind - 1].prizes;
  } else if (gamedata::ItemIndexOfId(TicketId) != 0) {
    const gamedata::ItemDataRec& ticket = gamedata::ItemRecordOfId(TicketId);
    for (size_t i = 0; i < 9; ++i) ids[i] = ticket.U16(472 + 2 * i);
    NoLinePrize = ticket.U16(490);
  }
  for (size_t i = 0; i < 9; ++i) {
    Prizes[i] = ReelSymbolOf(ids[i]);
    PrizeNames[i] = LabaItemName(ids[i]);
  }
}

// Draws again on a repeat, so each strip is a permutation of 0..8 and holds every prize place
// exactly once. FindStop relies on this to find any symbol on any reel.
void TDrel_Laba::BuildReels() {
  for (auto& strip : ReelStrip) {
    std::array<bool, 9> seen{};
    size_t n = 0;
    while (n < 9) {
      const auto k = static_cast<uint8_t>(platform::Random(9));
      if (seen[k]) continue;
      seen[k] = true;
      strip[n++] = k;
    }
  }
  // Pictures are indexed by prize place, not by strip position, so the three reels share one set
  // of nine.
  for (size_t i = 0; i < SymbolPics.size(); ++i) LoadSymbol(i);
  ResetReels();
}

void TDrel_Laba::LoadSymbol(size_t i) {
  // Freed first, so that without the picture database the symbol is empty and does not keep the
  // previous prize's picture.
  SymbolPics[i].FreePixels();
  if (ItemPicDB) ItemPicDB->LoadItemJpegTo(Prizes[i].ItemId, SymbolPics[i]);
}

// Count 1 belongs to strip position 0. The two must start together, since the stop counts assume
// position = (count - 1) mod 9.
void TDrel_Laba::ResetReels() {
  for (size_t r = 0; r < 3; ++r) {
    ReelOffset[r] = 5;
    ReelCount[r] = 1;
    ReelDelay[r] = 40;
    ReelSymbol[r] = 0;
    ReelSpeed[r] = 5;
  }
}

// Decides between a line and three different symbols. A kind outside 1..10 answers true, so it
// never tries to build a line.
bool TDrel_Laba::IsNoLinePrize(uint16_t prize) const {
  if (MachineKind == 10) return prize == NoLinePrize;
  if (MachineKind >= 1 && MachineKind <= 9) {
    for (const uint16_t id : kReelMachines[MachineKind - 1].noLine) {
      if (id == prize) return true;
    }
    return false;
  }
  return true;
}

// For kind 5 the call for reel 0 must come first: it chooses MappedSymbol, and reels 1 and 2 reuse
// it, so that all three stop on the same symbol. Prize 37125 first takes symbol 37270, then
// changes to 37271 when Random(100) gives more than 50.
uint8_t TDrel_Laba::FindStop(int r, uint16_t prize) {
  if (MachineKind == 5 && r == 0) {
    int further = 0;
    for (size_t i = 0; i < 9; ++i) {
      if (kKind5SymbolMap[i] != prize) continue;
      if (further == 0) {
        MappedSymbol = Prizes[i].ItemId;
      } else if (platform::Random(100 / further) > 50 / further) {
        MappedSymbol = Prizes[i].ItemId;
      }
      ++further;
    }
  }
  if (MachineKind == 5 && MappedSymbol != 0) prize = MappedSymbol;
  const auto& strip = ReelStrip[static_cast<size_t>(r)];
  for (size_t j = 0; j < 9; ++j) {
    if (Prizes[strip[j]].ItemId == prize) return static_cast<uint8_t>(j + 1);
  }
  return 255;
}

// Sets up a whole spin for a prize already decided. ResetReels keeps the strips, so the stops
// computed below fit the strips on show; MappedSymbol is cleared so an earlier spin's choice
// cannot leak into this one.
void TDrel_Laba::StartSpin(uint16_t prize) {
  PrizeName = LabaItemName(prize);
  // Kinds 1..9 add the prize to the role here, before the reels move. Kind 10 does not add it in
  // this window at all.
  if (MachineKind < 10 && qm_Role1) qm_Role1->AddItem(prize, 0, LabaItemGrade(prize), 0);
  // A second spin in one window starts from the reels' first symbol again,
  // so that the stop counts from there.
  ResetReels();
  ReelStopped = {};
  MappedSymbol = 0;
  bool line = !IsNoLinePrize(prize);
  if (line) {
    for (int r = 0; r < 3; ++r) {
      const uint8_t stop = FindStop(r, prize);
      // A prize that is no symbol of the machine stops like a consolation
      // prize rather than on an arbitrary symbol.
      if (stop == 255) line = false;
      // The 45 adds five full turns of nine symbols. A prize at strip position 3 gives 4 + 45 =
      // 49, and at count 49 the reel has advanced 48 times, 48 mod 9 = 3. A stop of 255 wraps in
      // the cast, but line is false then and all the stops are written again below.
      ReelStop[static_cast<size_t>(r)] = static_cast<uint8_t>(stop + 45);
    }
  }
  if (!line) {
    const std::array<uint8_t, 3> k = ThreeDifferentSymbols();
    for (int r = 0; r < 3; ++r) {
      ReelStop[static_cast<size_t>(r)] = static_cast<uint8_t>(FindStop(r, Prizes[k[static_cast<size_t>(r)]].ItemId) + 45);
    }
  }
  Spinning = true;
  LeverIdle = false;
  // Kind 10 keeps its close button during the spin, so the prize is remembered for CloseClick to
  // announce. The other kinds hide the button until TickReels has stopped all reels.
  if (MachineKind == 10) {
    BonusPrize = prize;
  } else if (CloseButton) {
    CloseButton->SetVisible(false);
  }
  for (uint32_t& last : ReelLast) last = qm_NowTime;
}

// Pixels per step for the symbol count n: speeding up to 12, full speed to 41, then slowing. Stops
// lie at 46..54, so every reel is already slowing when it ends.
uint8_t TDrel_Laba::ReelSpeedAt(uint16_t n) {
  if (n >= 1 && n <= 3) return 10;
  if (n >= 4 && n <= 6) return 20;
  if (n >= 7 && n <= 9) return 30;
  if (n >= 10 && n <= 12) return 40;
  if (n >= 13 && n <= 41) return 50;
  if (n >= 42 && n <= 44) return 40;
  if (n >= 45 && n <= 47) return 30;
  if (n >= 48 && n <= 50) return 20;
  if (n >= 51 && n <= 54) return 10;
  return 50;
}

// A reel takes at most one step per call, however much time has passed, so a slow frame delays the
// reel and never skips a symbol.
void TDrel_Laba::TickReels() {
  const uint32_t now = qm_NowTime;
  for (size_t r = 0; r < 3; ++r) {
    if (ReelStopped[r] || now - ReelLast[r] <= ReelDelay[r]) continue;
    ReelOffset[r] = static_cast<uint8_t>(ReelOffset[r] + ReelSpeed[r]);
    // An offset of exactly 120 is kept and shows the next symbol whole. The step after it returns
    // to 0 with that symbol as the current one, so the picture does not jump. The largest sum, 120
    // + 50, still fits the byte.
    if (ReelOffset[r] > 120) {
      ReelOffset[r] = 0;
      ++ReelCount[r];
      ReelSymbol[r] = static_cast<uint8_t>(ReelSymbol[r] + 1 == 9 ? 0 : ReelSymbol[r] + 1);
      if (ReelCount[r] >= ReelStop[r]) ReelStopped[r] = true;
    }
    ReelSpeed[r] = ReelSpeedAt(ReelCount[r]);
    ReelLast[r] = now;
  }
  // ResultShown makes the end of a spin run once, although this is reached on every frame while
  // Spinning stays set.
  if (ReelStopped[0] && ReelStopped[1] && ReelStopped[2] && !ResultShown) {
    AddNote("获得" + PrizeName, 0);
    Status = "获得" + PrizeName;
    ResultShown = true;
    if (CloseButton) CloseButton->SetVisible(true);
    if (BonusPrize != 0 || PendingPrize != 0) PrepareBonusRound();
  }
}

// Makes the lever usable again after a spin. Kind 4 gets new symbols and strips; kind 10 only
// reads its prizes again.
void TDrel_Laba::PrepareBonusRound() {
  if (MachineKind == 4) {
    Picture = WidgetCanvas().FindPicture("Laba01n");
    LeverPic = WidgetCanvas().FindPicture("Laba02n");
    for (size_t i = 0; i < 9; ++i) {
      Prizes[i] = ReelSymbolOf(kLabaBonusPrizes[i]);
      PrizeNames[i] = LabaItemName(kLabaBonusPrizes[i]);
    }
    Title = "拉霸加码送";
    BuildReels();
  } else if (MachineKind == 10) {
    FillPrizes();
  }
  // Kind 10 keeps Spinning and ResultShown, so its stopped reels and result stay on screen until
  // the next click clears them in MouseDown.
  if (MachineKind != 10) {
    ReelStopped = {};
    ResultShown = LeverDone = Spinning = false;
    Status = "开奖中...";
  }
  LeverIdle = true;
  LeverFrame = 0;
  LeverBackFrame = 4;
}

void TDrel_Laba::MouseDown(TShiftState, int32_t x, int32_t y) {
  // A spin locks the window until PrepareBonusRound sets LeverIdle again. Without a held prize
  // that does not happen, so the machine ignores clicks until it is closed.
  if (Spinning && !LeverIdle) return;
  const bool lever = ReelInLever(*this, x, y);
  if (lever && PendingPrize != 0) {
    StartSpin(PendingPrize);
    // Cleared once the round has started, or CloseClick would announce and add the same prize a
    // second time.
    PendingPrize = 0;
    return;
  }
  // Any click on the window clears kind 10's last result, also one beside the lever. A click on
  // the lever goes on to the next pull below.
  if (BonusPrize != 0) {
    BuildReels();
    ReelStopped = {};
    ResultShown = LeverDone = Spinning = false;
    Status = "开奖中...";
    BonusPrize = 0;
  }
  if (!lever || !qm_MsgSender) return;
  if (MachineKind == 4) {
    SendLabaBonusMachinePull(*qm_MsgSender);
  } else if (MachineKind == 9) {
    SendLuckyLabaPull(*qm_MsgSender);
  } else if (MachineKind == 10) {
    if (!qm_Role1 || !qm_Role1->CompareItemCount(TicketId, 0, 1)) {
      AddNote("拉霸券不足!", 0);
      return;
    }
    SendTicketLabaTicketPull(*qm_MsgSender, TicketId);
  } else if (MachineKind == 5 && qm_Role1 && qm_Role1->SlotMachineFlag != 0) {
    // CloseClick gives the window up, so nothing that uses its members may follow on this path.
    CloseClick();
  } else if (qm_Role1) {
    for (const RoleItemRec& slot : qm_Role1->Bags[2]) {
      // The test for 0 keeps an unset ticket id from matching an empty slot. The return below ends
      // the search at the first match, so one pull uses one ticket.
      if (slot.ItemId != TicketId || TicketId == 0) continue;
      if ((slot.State & 0x7F) == 20) RemoveShortcutEntry(TicketId);
      SendUseItem(*qm_MsgSender, slot.ItemId, slot.Word, slot.ItemByte, 1, 0);
      return;
    }
  }
}

// A prize not yet revealed is not lost by closing: it is announced here, and for kinds 1..9 added
// to the role. For kind 10, closing in mid-spin takes BonusPrize; once ResultShown is set it has
// been announced already.
void TDrel_Laba::CloseClick() {
  uint16_t prize = PendingPrize;
  if (!ResultShown && BonusPrize != 0) prize = BonusPrize;
  if (prize != 0) {
    PrizeName = LabaItemName(prize);
    AddNote("获得" + PrizeName, 0);
    if (MachineKind < 10 && qm_Role1) qm_Role1->AddItem(prize, 0, LabaItemGrade(prize), 0);
  }
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).Drel_Laba);
}

// Icons are numbered down the columns: column 1, row 2 is 3 * 1 + 2 = 5, at Left + 225, Top + 392.
// The 40-pixel area starts 5 pixels inside the icon drawn by Paint.
int32_t TDrel_Laba::PrizeAt(int32_t x, int32_t y) const {
  for (int32_t c = 0; c < 3; ++c) {
    for (int32_t r = 0; r < 3; ++r) {
      const int32_t px = Left + 25 + 200 * c, py = Top + 280 + 56 * r;
      if (x >= px && x < px + 40 && y >= py && y < py + 40) return 3 * c + r;
    }
  }
  return -1;
}

void TDrel_Laba::ShowPrizeInfo(int32_t index) {
  if (!item_info_popup::Exists() || index < 0 || index > 8) return;
  // Undoes PrizeAt's numbering: index 5 gives column 1, row 2 and the popup at Left + 165, Top +
  // 332.
  const int32_t c = index / 3, r = index % 3;
  const LabaSymbolRec& prize = Prizes[static_cast<size_t>(index)];
  item_info_popup::Show(prize.ItemId, 0, prize.Grade, Left + 15 + 200 * c - 50,
                Top + 270 + 56 * r - 50, -1);
}

void TDrel_Laba::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const uint32_t now = qm_NowTime;
  canvas.DrawPicture(Picture, Left, Top, true);
  const int32_t titleWidth = static_cast<int32_t>(Title.size()) * 8;
  canvas.DrawText(0, Left + 200 + (220 - titleWidth) / 2, Top + 35, 0, 0xFFE0, 0, 192, 30, Title, true);
  if (Spinning) {
    // Moves the reels before they are drawn, so the frame shows the offsets and the result text of
    // this very step.
    TickReels();
    for (size_t r = 0; r < 3; ++r) {
      const int32_t x = Left + 40 + 210 * static_cast<int32_t>(r), y = Top + 80;
      const uint8_t shown = ReelStrip[r][ReelSymbol[r]];
      const uint8_t next = ReelStrip[r][ReelSymbol[r] == 8 ? 0 : ReelSymbol[r] + 1];
      // The reel's 120 x 120 window: the symbol on show shifted down by the
      // offset (its bottom rows cut off), the next one's bottom rows above it.
      const int32_t offset = std::min<int32_t>(ReelOffset[r], kItemJpegSide);
      // At offset 30 the current symbol shows its rows 0..89 from y + 30 and the next one its rows
      // 90..119 from y. The two tests leave out the part that would be empty at 120 or at 0.
      if (offset < kItemJpegSide)
        canvas.DrawMem(x, y + offset, SymbolPics[shown], TRect{0, 0, kItemJpegSide, kItemJpegSide - offset}, false);
      if (offset > 0)
        canvas.DrawMem(x, y, SymbolPics[next], TRect{0, kItemJpegSide - offset, kItemJpegSide, kItemJpegSide}, false);
    }
    const int32_t statusWidth = static_cast<int32_t>(Status.size()) * 8;
    canvas.DrawText(0, Left + (622 - statusWidth) / 2, Top + 236, 0, 0xFFE0, 0, 400, 30, Status, true);
  }
  for (int32_t c = 0; c < 3; ++c) {
    for (int32_t r = 0; r < 3; ++r) {
      const size_t i = static_cast<size_t>(3 * c + r);
      canvas.DrawItem(Left + 20 + 200 * c, Top + 275 + 56 * r, Prizes[i].ItemId, true);
      canvas.DrawText(0, Left + 75 + 200 * c, Top + 288 + 56 * r, 0, 0xFFFF, 0, 192, 20, PrizeNames[i], true);
    }
  }
  int frame = 0;
  // A pull runs LeverFrame up to 4, then LeverBackFrame down to 0, a step each time more than 150
  // ms have passed: frames 1, 2, 3, 4, 3, 2, 1, 0. LeverDone then holds it at rest.
  if (!LeverIdle) {
    if (now - LeverTime > 150 && !LeverDone) {
      if (LeverFrame < 4) {
        ++LeverFrame;
      } else if (LeverBackFrame > 0) {
        --LeverBackFrame;
      }
      if (LeverBackFrame == 0) LeverDone = true;
      LeverTime = now;
    }
    frame = LeverFrame < 4 ? LeverFrame : LeverBackFrame;
  } else {
    // At rest LeverFrame only switches between 0 and 1, shown as frames 0 and 4, so the lever
    // beckons.
    if (now - LeverTime > 150) {
      LeverFrame = LeverFrame == 0 ? 1 : 0;
      LeverTime = now;
    }
    frame = LeverFrame == 0 ? 0 : 4;
  }
  canvas.DrawPictureRect(LeverPic, Left + Width, Top + 30, TRect{49 * frame, 0, 49 * frame + 49, 257}, true);
}

void TDrel_Laba::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  const int32_t index = PrizeAt(mx, my);
  if (index >= 0) {
    // The popup is filled only when the pointer reaches another icon, not on every frame.
    if (index != HoverPrize) ShowPrizeInfo(index);
    HoverPrize = index;
  } else {
    if (HoverPrize != -1) item_info_popup::Hide();
    HoverPrize = -1;
  }
  if (ReelInLever(*this, mx, my) && !Spinning) {
    WidgetCanvas().DrawText(0, Left + Width + 6, Top + 75, 0, 0xFFE0, 0, 192, 20, "开始!", true);
  }
  TRect area = ScreenRect();
  // Widened by the lever's 49 pixels, since the lever lies outside the window's rectangle and
  // would otherwise not count as hovered.
  area.Right += 49;
  HoverIfInside(handler, area);
  DrawChildren(handler);
}
