// The map view's wedding celebration: fans of small pictures rising from the
// bottom corners, a pair crossing the screen that releases the blessing in
// firework letters, and three fountains from the bottom centre.
#include "base/qm_frameclock.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/random.h"
#include "world/drel_letcharfire.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"

namespace {

constexpr int32_t kSprite = 36;

// The second and third places of the fountains once they have left the
// screen at the top: per pair, B's and A's displacement.
constexpr struct {
  int32_t bx, by, ax, ay;
} kFountainEchoes[2][3] = {{{-500, 792, 506, 792}, {-286, 648, 290, 648}, {-70, 504, 84, 504}},
                           {{-1000, 1584, 1012, 1584}, {-572, 1296, 580, 1296}, {-140, 1008, 168, 1008}}};
constexpr struct {
  int32_t dx, dy;
} kFountainMoves[3] = {{7, -11}, {4, -9}, {1, -7}};

// The crossing sprites dip 2 pixels a step just left of the screen's
// centre and rise 2 just right of it.
int32_t CrossingDip(int32_t x) {
  constexpr int32_t centre = Tqm_MapCtrl::kCelebrationW / 2;
  if (x >= centre - 150 && x < centre) return 2;
  if (x >= centre && x < centre + 150) return -2;
  return 0;
}

}  // namespace

void Tqm_MapCtrl::ResetCelebration() {
  constexpr int32_t w = kCelebrationW, h = kCelebrationH;
  Crossing = {w - 50, 100, 0, 100};
  for (CelebrationPair& f : Fans) f = {w - 50, h, 0, h};
  for (CelebrationPair& f : Fountains) f = {w / 2 - 18, h - 100, w / 2 - 18, h - 100};
}

void Tqm_MapCtrl::DrawCelebration() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t pictureA = canvas.FindPicture("qmbd001"), pictureB = canvas.FindPicture("qmbd002");
  if (qm_NowTime - CelebrationFrameTime >= 100) {
    CelebrationShownFrame = CelebrationFrame;
    CelebrationFrame = (CelebrationFrame + 1) % 5;
    CelebrationFrameTime = qm_NowTime;
  }
  const TRect frame{kSprite * CelebrationShownFrame, 0, kSprite * (CelebrationShownFrame + 1), kSprite};
  const auto draw = [&](int32_t picture, int32_t x, int32_t y) {
    if (picture >= 0) canvas.DrawPictureRect(picture, x, y, frame, true);
  };
  constexpr int32_t w = kCelebrationW;

  for (int32_t k = 1; k <= 5; ++k) {
    CelebrationPair& f = Fans[static_cast<size_t>(k - 1)];
    draw(pictureB, f.BX, f.BY);
    draw(pictureA, f.AX, f.AY);
    f.BX += 2 * k;
    f.BY -= 12 - 2 * k;
    f.AX -= 2 * k;
    f.AY -= 12 - 2 * k;
  }
  if (Fans[4].BX > w || Fans[4].BY < 0) CelebrationPhase1 = 1;

  if (CelebrationPhase1) {
    CelebrationPair& c = Crossing;
    draw(pictureB, c.BX, c.BY);
    if (c.BX > 60) draw(pictureB, c.BX - 60, c.BY);
    if (c.BX > 120) draw(pictureB, c.BX - 120, c.BY);
    draw(pictureA, c.AX, c.AY);
    if (c.AX + 60 < w) draw(pictureA, c.AX + 60, c.AY);
    if (c.AX + 120 < w) draw(pictureA, c.AX + 120, c.AY);
    if (c.BX >= 121 && c.BX <= 126) ShowBlessing();
    if (c.BX > 600) CelebrationPhase2 = 1;
    c.BY += CrossingDip(c.BX);
    c.AY += CrossingDip(c.AX);
    c.BX += 7;
    c.AX -= 7;
  }

  if (CelebrationPhase2) {
    const int32_t echoes = Fountains[2].BY < -500 ? 2 : Fountains[2].BY < 0 ? 1 : 0;
    for (size_t p = 0; p < Fountains.size(); ++p) {
      CelebrationPair& f = Fountains[p];
      draw(pictureB, f.BX, f.BY);
      draw(pictureA, f.AX, f.AY);
      for (int32_t e = 0; e < echoes; ++e) {
        const auto& d = kFountainEchoes[e][p];
        draw(pictureB, f.BX + d.bx, f.BY + d.by);
        draw(pictureA, f.AX + d.ax, f.AY + d.ay);
      }
    }
    for (size_t p = 0; p < Fountains.size(); ++p) {
      CelebrationPair& f = Fountains[p];
      f.BX += kFountainMoves[p].dx;
      f.AX -= kFountainMoves[p].dx;
      f.BY += kFountainMoves[p].dy;
      f.AY += kFountainMoves[p].dy;
    }
  }
}

void Tqm_MapCtrl::ShowBlessing() {
  if (FireTextRegistry.FirstFree() < 0) return;
  if (MapViewHooks.EmitFireworks) MapViewHooks.EmitFireworks(OriginX + 450, OriginY + 450, 7, 0);
  StartFireText(1, OriginX + 400, OriginY + 400, static_cast<uint8_t>(platform::Random(6) + 1), "荣谐伉俪百年好合");
}
