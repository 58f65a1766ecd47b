/*
 * Runs a timed fishing game in which holding the button fills a bar and releasing it over the
 * water strikes at that point. Fish come down the waterfall as FarFish and are then replaced by
 * swimming ones in NearFish or NearFish2, the lists a strike searches. Draw drives it all: it
 * calls Update to advance bar, animations and fish, spawns, paints from back to front and watches
 * the clock. The mouse handlers only change state that the next Draw picks up. Caught or replaced
 * fish stay in their lists with Active false and no picture, so loops over the lists must test
 * Active.
 */
#include "features/minigames/wex_catchfishhandle.h"

#include <string>

#include "features/minigames/drel_game.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

constexpr const char* kFishArchive = "pic\\CatchPic.mrg";

// Cell f of a picture whose cells of w x h are stacked (every `step` pixels).
TRect FishCell(int32_t column, int32_t row, int32_t w, int32_t h, int32_t stepX, int32_t stepY) {
  // Cell size and spacing are separate because cells may lie apart: the splash has cells 169 high
  // every 171 pixels, so frame 2 spans 342 to 511.
  return TRect{column * stepX, row * stepY, column * stepX + w, row * stepY + h};
}

void FishText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text) {
  DrelWideBigText(dest, x, y, text, 0xFFE0, 0, 30, 200);
}

}  // namespace

bool Wex_CatchFishHandle::Animation::Due() {
  Timer.Start();
  return Timer.Passed(Interval);
}

bool Wex_CatchFishHandle::FishInside(const TRect& r, int32_t x, int32_t y) {
  // Right and bottom edges are outside, so two adjoining rectangles never both contain a point.
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

Wex_CatchFishHandle::Wex_CatchFishHandle() {
  DrelLoadJpeg("pic\\CatchBG.mrg", "FishBG", 800, 600, Background, Bgr);
  // The archive stays open for LoadFish, which reads from it during play. If it cannot be opened
  // the pointer is null, and LoadFish copes with that.
  try {
    archive_ = std::make_unique<Tqm_MrgFile>(kFishArchive);
  } catch (const EMrgError&) {
    archive_.reset();
  }
  DrelLoadSprite(kFishArchive, "WaterFall", Waterfall.Picture);
  Waterfall.Picture.SetTransparent(false);
  DrelLoadSprite(kFishArchive, "FishHand", Hand.Picture);
  DrelLoadSprite(kFishArchive, "FishKF", Splash.Picture);
  DrelLoadSprite(kFishArchive, "FishCol", CatchShow.Picture);
  DrelLoadSprite(kFishArchive, "EmptyCol", MissShow.Picture);
  DrelLoadSprite(kFishArchive, "snow", Snow.Picture);
  DrelLoadSprite(kFishArchive, "TableBG", TableBG);
  DrelLoadSprite(kFishArchive, "Table", Table);
  DrelLoadSprite(kFishArchive, "FishLeft", KindIcon);
  DrelLoadSprite(kFishArchive, "FishLeft2", KindIcon2);
  DrelLoadSprite(kFishArchive, "Cursor", Cursor);
  DrelLoadSprite(kFishArchive, "Cursor2", Cursor2);
  for (int32_t i = 0; i < kBarSegments; ++i)
    DrelLoadSprite(kFishArchive, i < 10 ? "FishRed" : i < 19 ? "Yellow" : "green", Segments[static_cast<size_t>(i)]);
  Waterfall.Interval = 200;
  Hand.Interval = Splash.Interval = 0;
  CatchShow.Interval = MissShow.Interval = 100;
  Snow.Interval = 150;
  Hand.X = 100;
  Hand.Y = 300;
  Tqm_MiniGames::HidePanels();
  // Draw paints its own cursor, so the system pointer is hidden. The destructor must undo this and
  // HidePanels.
  platform::SetPointerHidden(true);
  // Taken last, so that loading the pictures does not use up playing time.
  StartTime = platform::TickCount();
}

Wex_CatchFishHandle::~Wex_CatchFishHandle() {
  platform::SetPointerHidden(false);
  if (qm_Cursor) qm_Cursor->SetCursor(0);
  Tqm_MiniGames::RestorePanels();
}

// Nothing happens here because Draw calls Update itself; calling Update here too would make the
// bar fill twice as fast.
void Wex_CatchFishHandle::Step() {}

void Wex_CatchFishHandle::LoadFish(Fish& fish, const char* entry) {
  fish.Picture = std::make_unique<Tqm_Mem8bit>();
  fish.Picture->SetTransparent(true);
  fish.Picture->SetKeyColor(0);
  // Without an archive the index is -1 and ok stays false. The fish then gets an empty but
  // existing picture, so it still swims and counts as alive.
  const int32_t index = archive_ ? archive_->FindEntry(entry) : -1;
  bool ok = false;
  if (index >= 0) {
    try {
      archive_->SeekEntry(index, 0);
      ok = fish.Picture->LoadFromArchive(*archive_, index);
    } catch (const EMrgError&) {
      ok = false;
    }
  }
  if (!ok) {
    fish.Picture->MakeEmpty();
    DrelMissingPicture(kFishArchive, entry);
  }
}

void Wex_CatchFishHandle::MakeNearFish(int32_t lane, int32_t interval) {
  // About one fish in five is of the second kind. The lane gives the same x as for the far fish
  // (lane 2: 234 + 200 = 434), so the new fish appears below the place where the old one vanished.
  const bool second = platform::Random(5) == 0;
  std::vector<Fish>& list = second ? NearFish2 : NearFish;
  list.emplace_back();
  Fish& f = list.back();
  LoadFish(f, second ? "NearFish2" : "FishNear");
  f.X = 234 + 100 * lane;
  f.Y = 320;
  f.Lane = lane;
  f.Interval = interval;
  f.Row = platform::Random(4);
  ++(second ? SecondAlive : FirstAlive);
}

void Wex_CatchFishHandle::SpawnAttempt() {
  // The limit of ten covers falling fish and swimming ones of the first kind; SecondAlive is not
  // part of it.
  if (TimeUp || FarAlive + FirstAlive >= 10) return;
  FarFish.emplace_back();
  Fish& f = FarFish.back();
  f.Lane = platform::Random(4);
  f.X = 234 + 100 * f.Lane;
  f.Y = 280;
  f.Interval = platform::Random(100) + 5;
  LoadFish(f, "FishFar");
  ++FarAlive;
}

void Wex_CatchFishHandle::Update() {
  SpawnTimer.Start();
  BarTimer.Start();
  // The bar grows by one segment per drawn frame, so its speed follows the frame rate.
  if (Held && Bar < kBarSegments) ++Bar;
  // The order of the && terms matters: the frame advances only when the animation is shown and
  // due.
  if (Hand.Shown && Hand.Due() && ++Hand.Frame > 5) {
    Hand.Shown = false;
    Hand.Frame = 0;
  }
  if (Splash.Shown && Splash.Due() && ++Splash.Frame > 6) {
    Splash.Shown = false;
    Splash.Frame = 0;
    // The result appears only after the splash has run out, placed relative to the strike: for a
    // strike at (400, 380) it is drawn at (310, 120). A new strike during the splash restarts it
    // and overwrites LastCaught, so the earlier result is not shown.
    Animation& next = LastCaught ? CatchShow : MissShow;
    next.Shown = true;
    next.Frame = 0;
    next.X = LastX - 90;
    next.Y = LastY - 260;
  }
  CursorTimer.Start();
  if (CursorTimer.Passed(200) && ++CursorFrame > 4) CursorFrame = 0;
  for (Animation* a : {&MissShow, &CatchShow})
    if (a->Shown && a->Due() && ++a->Frame > 5) {
      a->Shown = false;
      a->Frame = 0;
    }
  if (Waterfall.Due() && ++Waterfall.Frame > 3) Waterfall.Frame = 0;
  // FarFish may grow while it is walked: index it.
  for (size_t i = 0; i < FarFish.size(); ++i) {
    Fish& f = FarFish[i];
    if (!f.Active) continue;
    f.Timer.Start();
    if (!f.Timer.Passed(static_cast<uint32_t>(f.Interval))) continue;
    ++f.Frame;
    ++f.Drop;
    // After ten steps the falling fish gives way to a swimming one. Its last drawn position is 280
    // + 4 * 9 = 316, just above the 320 at which the new one starts.
    if (f.Frame >= 10) {
      f.Active = false;
      f.Picture.reset();
      --FarAlive;
      MakeNearFish(FarFish[i].Lane, FarFish[i].Interval);
    }
  }
  // Row is both the heading and the picture row: 0 right, 1 down, 2 left, 3 up.
  auto swim = [](Fish& f, int32_t dx, int32_t dy) {
    auto newRow = [&f] {
      int32_t r = f.Row;
      while (r == f.Row) r = platform::Random(4);
      f.Row = r;
    };
    f.Timer.Start();
    if (!f.Timer.Passed(static_cast<uint32_t>(f.Interval))) return;
    if (++f.Frame > 10) {
      f.Frame = 0;
      newRow();
    }
    if (f.Row == 0) f.X += dx;
    else if (f.Row == 1) f.Y += dy;
    else if (f.Row == 2) f.X -= dx;
    else f.Y -= dy;
    // The comma puts both the push back and the turn under the if. A step of 25 from x = 690 gives
    // 715, which is set back to 695.
    if (f.X >= 700) f.X -= 20, newRow();
    if (f.X <= 40) f.X += 20, newRow();
    if (f.Y >= 450) f.Y -= 20, newRow();
    if (f.Y <= 320) f.Y += 20, newRow();
  };
  for (Fish& f : NearFish)
    if (f.Active) swim(f, 25, 8);
  for (Fish& f : NearFish2)
    if (f.Active) swim(f, 35, 12);
  if (Snow.Due() && ++Snow.Frame > 2) Snow.Frame = 0;
}

void Wex_CatchFishHandle::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)shift, (void)x, (void)y;
  if (button == 0) Held = true;
}

void Wex_CatchFishHandle::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)shift;
  // Releases after the time is up are ignored, so the catch counts stay final.
  if (button != 0 || TimeUp) return;
  Held = false;
  // Too short a bar or a release away from the water costs only the bar; no hand or splash is
  // shown.
  if (Bar < kStrikeFrom || (!FishInside(kFallFoot, x, y) && !FishInside(kPool, x, y))) {
    Bar = 0;
    return;
  }
  Hand.Shown = Splash.Shown = true;
  Hand.Frame = Splash.Frame = 0;
  Splash.X = x;
  Splash.Y = y - 20;
  auto strike = [&](std::vector<Fish>& list, int32_t right02, int32_t& alive, int32_t& count) {
    for (Fish& f : list) {
      if (!f.Active) continue;
      // The hit box is smaller than the 119 x 65 picture and follows the heading: upright for up
      // and down, flat for left and right. A fish of the first kind at (300, 350) with Row 0 is
      // hit from x 330 to 390 and y 370 to 389.
      const TRect r = f.Row == 1 || f.Row == 3 ? TRect{f.X + 40, f.Y + 12, f.X + 70, f.Y + 45}
                                               : TRect{f.X + 30, f.Y + 20, f.X + right02, f.Y + 40};
      if (!FishInside(r, x, y)) continue;
      f.Active = false;
      f.Picture.reset();
      --alive;
      ++count;
      Bar = 0;
      LastCaught = true;
      LastX = x;
      LastY = y;
      // Leaving at the first hit means one strike catches one fish, the earliest in the list.
      return true;
    }
    return false;
  };
  if (!NearFish.empty() && !NearFish2.empty() && strike(NearFish, 91, FirstAlive, Catch1)) return;
  if (strike(NearFish2, 90, SecondAlive, Catch2)) return;
  LastCaught = false;
  LastX = x;
  LastY = y;
  Bar = 0;
}

void Wex_CatchFishHandle::Draw(Tqm_MemSur& dest) {
  if (ended_) return;
  // Update must come first, as it starts the SpawnTimer asked in the next line.
  Update();
  if (SpawnTimer.Passed(2500)) SpawnAttempt();
  if (Background.Width > 0) dest.Draw(0, 0, Background, false);
  dest.DrawRect(220, -70, Waterfall.Picture, FishCell(0, Waterfall.Frame, 238, 410, 238, 410), false);
  DrelDrawRect(dest, 567, 10, TableBG, TRect{0, 0, TableBG.Width, TableBG.Height});
  DrelDrawRect(dest, 564, 2, Table, TRect{0, 0, Table.Width, Table.Height});
  for (int32_t i = 0; i < Bar; ++i) {
    const Tqm_Mem8bit& s = Segments[static_cast<size_t>(i)];
    DrelDrawRect(dest, 572 + 10 * i, 10, s, TRect{0, 0, s.Width, s.Height});
  }
  for (const Fish& f : FarFish)
    if (f.Active && f.Picture) DrelDrawRect(dest, f.X, f.Y + 4 * f.Drop, *f.Picture, FishCell(0, f.Frame, 44, 66, 44, 66));
  for (const std::vector<Fish>* list : {&NearFish, &NearFish2})
    for (const Fish& f : *list)
      if (f.Active && f.Picture) DrelDrawRect(dest, f.X, f.Y, *f.Picture, FishCell(f.Frame, f.Row, 119, 65, 119, 65));
  // The cursor changes at the same bar length that MouseUp demands, which tells the player when a
  // release will strike.
  const Tqm_Mem8bit& cursor = Bar < kStrikeFrom ? Cursor : Cursor2;
  DrelDrawRect(dest, MenuMouseX() - 16, MenuMouseY() - 16, cursor, FishCell(0, CursorFrame, 32, 32, 32, 32));
  if (MissShow.Shown) DrelDrawRect(dest, MissShow.X, MissShow.Y, MissShow.Picture, FishCell(0, MissShow.Frame, 200, 302, 200, 302));
  if (CatchShow.Shown)
    DrelDrawRect(dest, CatchShow.X, CatchShow.Y, CatchShow.Picture, FishCell(0, CatchShow.Frame, 200, 302, 200, 302));
  if (Hand.Shown) DrelDrawRect(dest, Hand.X, Hand.Y, Hand.Picture, FishCell(0, Hand.Frame, 620, 200, 620, 200));
  if (Splash.Shown) DrelDrawRect(dest, Splash.X, Splash.Y, Splash.Picture, FishCell(0, Splash.Frame, 306, 169, 306, 171));
  DrelDrawRect(dest, 605, 117, KindIcon, TRect{0, 0, KindIcon.Width, KindIcon.Height});
  DrelDrawRect(dest, 605, 173, KindIcon2, TRect{0, 0, KindIcon2.Width, KindIcon2.Height});
  DrelDrawRect(dest, 0, 0, Snow.Picture, FishCell(0, Snow.Frame, 800, 525, 800, 525));
  FishText(dest, 644, 130, "X " + std::to_string(Catch1));
  FishText(dest, 644, 185, "X " + std::to_string(Catch2));
  // The unsigned difference stays right when the tick counter wraps around. The remaining time is
  // signed and wider so that it can drop below zero.
  const uint32_t elapsed = platform::TickCount() - StartTime;
  const int64_t remaining = static_cast<int64_t>(GameSeconds) * 1000 - static_cast<int64_t>(elapsed);
  if (remaining <= 0) {
    TimeUp = true;
    EndTimer.Start();
  }
  // Whole elapsed seconds are subtracted, so a started second still shows in full: after 1999 ms
  // the display has gone down by 1.
  if (TimeUp) FishText(dest, 591, 70, "剩余时间:0");
  else FishText(dest, 591, 70, "剩余时间:" + std::to_string(GameSeconds - static_cast<int32_t>(elapsed / 1000)));
  if (TimeUp && EndTimer.Passed(3000)) {
    // Set before the call, so that later Draw calls return at once and the game is ended only
    // once.
    ended_ = true;
    if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
  }
}
