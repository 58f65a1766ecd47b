/*
 * Runs one show of falling gifts at a time, owned through the global LetCashGift. StartCashGift
 * builds it; DrawCashGifts steps it by the shared clock qm_NowTime, draws it and deletes it when
 * done. A gift goes from state 0 (gliding) to 1 (landed), with state 2 (in its arc) between them
 * for the thrown kinds. The show's Tick turns a landed gift into a ground item and empties its
 * slot, so Draw and later ticks have to skip empty slots.
 */
#include "world/drel_cashgift.h"

#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "platform/random.h"
#include "world/glide_step.h"
#include "world/qm_gditemmanager.h"

TDrel_LetCashGift* LetCashGift = nullptr;

namespace {

struct CashGiftKind {
  const char* Picture;
  int32_t Width, Height;  // 0: the whole picture
  int32_t Speed;
};
constexpr CashGiftKind kCashGiftKinds[7] = {
    {"rmo001", 35, 25, 70},  {"rmo003", 75, 30, 70},  {"rmo002", 100, 65, 70}, {"wpa001", 20, 24, 300},
    {"wpa002", 23, 20, 300}, {"wpa003", 23, 20, 300}, {"ThreeF", 0, 0, 150},
};

int32_t CashGiftPicture(const char* name) { return PicDB ? PicDB->FindPicture(name) : -1; }

// A random order of 0..n-1, drawn until every index is taken.
std::vector<int32_t> CashGiftOrder(int32_t n) {
  std::vector<int32_t> order;
  std::vector<bool> taken(static_cast<size_t>(n), false);
  // Draws repeat until the missing indices turn up: 60 gifts, the most a show holds, take about
  // 280 draws on average. With n = 0 the loop is not entered, so Random(0) is never called here.
  while (static_cast<int32_t>(order.size()) < n) {
    const int32_t r = platform::Random(n);
    if (taken[static_cast<size_t>(r)]) continue;
    taken[static_cast<size_t>(r)] = true;
    order.push_back(r);
  }
  return order;
}

}  // namespace

// ---- a gift ----------------------------------------------------------------------

TDrel_CashGift::TDrel_CashGift(uint8_t kind) : Kind(kind >= 1 && kind <= 7 ? kind : 1) {
  // Kind has already been forced into 1..7, which keeps this index inside the seven-entry table.
  const CashGiftKind& k = kCashGiftKinds[Kind - 1];
  Picture = CashGiftPicture(k.Picture);
  SmallPicture = CashGiftPicture("rmo001");
  Speed = k.Speed + platform::Random(50);
  const double a = platform::Random(360) * 3.14159265358979323846 / 180.0;
  VX = 0.01 * std::cos(a);
  VY = 0.01 * std::sin(a);
  VZ = 0.05;
  SetFrameRect();
}

// The ground axes run diagonally on the screen: x leads right and down, y left and down, while
// height only lifts a point. Ground (10, 0) gives (37, 37), and a height of 10 moves it 39 pixels
// up.
int32_t TDrel_CashGift::ProjectX(double x, double y, double) {
  return static_cast<int32_t>(std::nearbyint(kGroundFactor * x - kGroundFactor * y));
}

int32_t TDrel_CashGift::ProjectY(double x, double y, double z) {
  return static_cast<int32_t>(std::nearbyint(kGroundFactor * x + kGroundFactor * y - kHeightFactor * z));
}

void TDrel_CashGift::SetTarget(int32_t tx, int32_t ty) {
  const double t = -2 * VZ / kGravity;
  LaunchX = tx - ProjectX(VX * t, VY * t, 0);
  LaunchY = ty - ProjectY(VX * t, VY * t, 0);
  TargetX = tx;
  TargetY = ty;
}

void TDrel_CashGift::SetFrameRect() {
  const CashGiftKind& k = kCashGiftKinds[Kind - 1];
  // Kind 7 has no strip: its rectangle stays zero and Draw takes the whole picture. For kind 1,
  // frame 2 covers x 70 to 105.
  if (k.Width == 0) return;
  FrameLeft = k.Width * Frame;
  FrameRight = k.Width * (Frame + 1);
  FrameBottom = k.Height;
}

void TDrel_CashGift::Tick() {
  if (State == 0) {
    // A gift that starts on its launch point is there at once; a thrown one
    // still takes its arc onto its spot.
    if (GlideStep(StartX, StartY, LaunchX, LaunchY, Speed, qm_NowTime - StartTime, X, Y)) {
      if (Thrown()) {
        State = 2;
        FlightStart = qm_NowTime;
      } else {
        State = 1;
      }
    }
  } else if (State == 2) {
    const double t = qm_NowTime - FlightStart;
    const double x = VX * t, y = VY * t, z = VZ * t + kGravity * t * t;
    X = ProjectX(x, y, z) + LaunchX;
    Y = ProjectY(x, y, z) + LaunchY;
    // The flight ends when z falls below zero, about 1667 ms (0.05 / 0.00003) after it began. z is
    // exactly 0 while no time has passed, so the test has to be strict.
    if (z < 0) {
      State = 1;
      X = TargetX;
      Y = TargetY;
    }
  }
  // Large gifts turn into the small one for the end of their glide.
  if (LaunchY - Y < 100 && Kind >= 1 && Kind <= 3) {
    Kind = 1;
    Picture = SmallPicture;
  }
  if (FrameDelay > 0 && qm_NowTime - LastFrameTime > FrameDelay) {
    LastFrameTime = qm_NowTime;
    if (++Frame >= FrameCount) Frame = 0;
    SetFrameRect();
  }
}

void TDrel_CashGift::Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const {
  if (!PicDB || Picture < 0) return;
  if (kCashGiftKinds[Kind - 1].Width == 0) return PicDB->DrawToMem(Picture, dest, X - viewX, Y - viewY, true);
  PicDB->DrawRectToMem(Picture, dest, X - viewX, Y - viewY, TRect{FrameLeft, 0, FrameRight, FrameBottom}, true);
}

// ---- the show ------------------------------------------------------------------------

void TDrel_LetCashGift::Setup(uint8_t style, const std::vector<GiftRecord>& records) {
  Count = static_cast<int32_t>(std::min(records.size(), kMostGifts));
  Gifts.clear();
  Gifts.resize(static_cast<size_t>(Count));
  const std::vector<int32_t> order = CashGiftOrder(Count);
  if (style < 1 || style > 3) style = 1;
  for (int32_t i = 0; i < Count; ++i) {
    const uint8_t kind = style == 1 ? static_cast<uint8_t>(1 + i % 3) : style == 2 ? static_cast<uint8_t>(4 + i % 3) : 7;
    auto g = std::make_unique<TDrel_CashGift>(kind);
    const GiftRecord& own = records[static_cast<size_t>(i)];
    // Gift i starts above the spot of record order[i] but keeps its own item and landing spot. A
    // start spot at Y 800 begins at 200; one at Y 500 begins at 0, not at -100.
    const GiftRecord& above = records[static_cast<size_t>(order[static_cast<size_t>(i)])];
    g->X = above.X;
    g->Y = std::max(0, above.Y - 600);
    g->ItemId = own.ItemId;
    if (style == 2) {
      g->SetTarget(own.X, own.Y);
    } else {
      g->LaunchX = own.X;
      g->LaunchY = own.Y;
    }
    g->State = 0;
    g->StartX = g->X;
    g->StartY = g->Y;
    g->Frame = 0;
    g->FrameCount = 5;
    g->FrameDelay = 60;
    g->LastFrameTime = g->StartTime = qm_NowTime;
    Gifts[static_cast<size_t>(i)] = std::move(g);
  }
}

void TDrel_LetCashGift::Tick() {
  bool any = false;
  for (auto& g : Gifts) {
    if (!g) continue;
    g->Tick();
    if (g->State == 1) {
      // The clamp protects the 16-bit casts: an X of -5 would otherwise become 65531. Without an
      // item manager the gift disappears and leaves no item.
      if (GdItemManager)
        GdItemManager->Add(g->ItemId, 0, static_cast<uint16_t>(std::clamp(g->X, 0, 65535)),
                           static_cast<uint16_t>(std::clamp(g->Y, 0, 65535)), 200);
      g.reset();
      continue;
    }
    any = true;
  }
  // Also reached by a show without records and by one emptied through FreeAll, so both are done at
  // their next Tick.
  if (!any) {
    Gifts.clear();
    Done = true;
  }
}

void TDrel_LetCashGift::Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const {
  for (const auto& g : Gifts)
    if (g) g->Draw(viewX, viewY, dest);
}

void TDrel_LetCashGift::FreeAll() { Gifts.clear(); }

bool StartCashGift(uint8_t style, const std::vector<TDrel_LetCashGift::GiftRecord>& records) {
  if (LetCashGift) return false;
  LetCashGift = new TDrel_LetCashGift();
  LetCashGift->Setup(style, records);
  return true;
}

void DrawCashGifts(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) {
  if (!LetCashGift) return;
  LetCashGift->Tick();
  LetCashGift->Draw(viewX, viewY, dest);
  if (LetCashGift->Done) {
    delete LetCashGift;
    LetCashGift = nullptr;
  }
}

// Leaves the show object in place; deleting it stays with DrawCashGifts. Until that has run once
// more, StartCashGift still finds a show and returns false.
void FreeCashGifts() {
  if (LetCashGift) LetCashGift->FreeAll();
}
