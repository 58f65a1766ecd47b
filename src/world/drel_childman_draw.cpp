// Drawing a child: the composed figure (mostly at three quarters of the
// size), a transformation figure, the whirl overlay, the figure on a deck
// the state icon and the name label.
#include <exception>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/widgets/qm_canvas.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/figure_canvas.h"
#include "world/figure_hover.h"
#include "world/home_figures.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// The own man stands on one of the maps where children are not drawn.
bool ChildHiddenMap() {
  // Without an own man no map counts as hidden. Both ends belong to the range: 17090 hides the
  // children, 17091 shows them.
  const Tqm_Man* own = OwnMan();
  return own && own->MapNo >= 17011 && own->MapNo <= 17090;
}

// An unset hook answers false; calling an empty std::function would throw.
bool ChildHook(const std::function<bool()>& hook) { return hook && hook(); }

bool ChildSailing() { return ManManager && ManManager->Aboard; }

}  // namespace

// Action 4 holds pose 1 until more than JumpDuration has passed since StartTime, then changes to
// 7: with a duration of 500, an elapsed time of 500 still gives 1 and 501 gives 7.
int32_t TDrel_ChildMan::Pose() const {
  if (Action == 1) return 1;
  if (Action == 4) return qm_NowTime - StartTime <= static_cast<uint32_t>(JumpDuration) ? 1 : 7;
  return 7;
}

// Worn index 1 is filled from equipment slot 3. With item 27068 there, double hour 2 gives tint 10
// and double hour 3 gives 0.
int32_t TDrel_ChildMan::WornTint() const {
  return WornItems[1].ItemId == 27068 && NpcDoubleHour() < 3 ? 10 : 0;
}

// Levels up to 40 serve as the tint themselves; 41 and above fall back to 0.
int32_t TDrel_ChildMan::WhirlTint() const { return WhirlLevel <= 40 ? WhirlLevel : 0; }

// A child in a cart or on a ride is drawn at its map point only while the cart view is on.
// Otherwise it appears at its deck point when sailing, and not at all when ashore.
void TDrel_ChildMan::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  const TDrel_ChildManager::Hooks* h = ChildManager ? &ChildManager->WorkHooks : nullptr;
  // The compositor's hover point is the mouse: the child is the object under
  // the mouse on its drawn pixels.
  DrawFigureUnderMouse(
      [&] {
        if ((CartId == 0 && RideOwnerId == 0) || (h && ChildHook(h->CartView))) DrawFigure(originX, originY, dest);
        else if (ChildSailing()) DrawAboard(originX, originY, dest);
      },
      this);
}

void TDrel_ChildMan::DrawFigure(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  try {
    // The tick comes before Pose(), so a change it makes to Action shows in this same frame. It
    // also runs ahead of the scene and map tests, so it happens even where nothing is drawn
    // afterwards.
    if (Action == 0) WorkTick();
    const int32_t pose = Pose();
    const int32_t tint = WornTint();
    const uint8_t kind = ViewSceneKind();
    const TDrel_ChildManager::Hooks* h = ChildManager ? &ChildManager->WorkHooks : nullptr;
    Tqm_FigureCanvas& canvas = ManFigureCanvas();
    const int32_t sx = X - originX, sy = Y - originY;
    bool small = true;
    if (kind == 1 || kind == 6 || kind == 8) {
      if (ChildHiddenMap()) return;
      // Scenes show children at full size, the player homes at three
      // quarters, as they show characters.
      small = ViewSmallSceneFigures();
    } else if (kind != 0) {
      return;
    }
    // A set whirl flag takes over the drawing, ahead of cart and transformation. The overlay is
    // added after the figure so that it lies on top; flags without the running bit draw nothing.
    if (WhirlFlags != 0) {
      if (WhirlFlags & kWhirlRunning) {
        canvas.Composite(small, sx, sy, Figure, pose, Dir, Frame, WornIds(), WhirlTint(), dest);
        DrawWhirl(originX, originY, dest);
      }
      return;
    }
    // An idle child in a cart is drawn at full size, not at the three quarters used elsewhere on
    // the map view. In another state it falls through to the ordinary drawing below.
    if (kind == 0 && CartId != 0 && State == 0) {
      if (!(h && ChildHook(h->CartView))) return;
      if (Transformed) DrawTransformed(false, originX, originY, tint, pose, dest);
      else canvas.Composite(false, sx, sy, Figure, pose, Dir, Frame, WornIds(), tint, dest);
      return;
    }
    if (Transformed) DrawTransformed(small, originX, originY, tint, pose, dest);
    else canvas.Composite(small, sx, sy, Figure, pose, Dir, Frame, WornIds(), tint, dest);
  } catch (const std::exception& e) {
    LogWarning(std::string("child figure drawing: ") + e.what());
  }
}

// Uses the deck point in place of X and Y, at full size, and ignores a transformation. Scene kinds
// other than 0 draw nothing.
void TDrel_ChildMan::DrawAboard(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (ViewSceneKind() != 0) return;
  ManFigureCanvas().Composite(false, DeckX - originX, DeckY - originY, Figure, Action == 1 ? 1 : 7, Dir, Frame,
                              WornIds(), WornTint(), dest);
}

void TDrel_ChildMan::DrawTransformed(bool small, int32_t originX, int32_t originY, int32_t tint, int32_t pose,
                                     Tqm_MemSur& dest) {
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  const int32_t sx = X - originX, sy = Y - originY;
  // Figure 41250 belongs to family 41: in pose 1 the child's own figure is shown, in pose 7 the
  // role picture with pose 2. Figures of 10000 and below go through the composed drawing with the
  // worn items.
  const int32_t family = TransformFigure / 1000;
  if ((pose == 1 && (family == 41 || family == 43)) || pose == 8 || pose == 9) {
    canvas.Composite(small, sx, sy, Figure, pose, Dir, Frame, WornIds(), tint, dest);
  } else if (TransformFigure > 10000) {
    canvas.Role(small, sx, sy, TransformFigure, pose == 7 ? 2 : pose, Dir, Frame, 0, dest);
  } else {
    canvas.Composite(small, sx, sy, TransformFigure, pose, Dir, Frame, WornIds(), tint, dest);
  }
}

void TDrel_ChildMan::DrawWhirl(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (!ChildManager) return;
  // Both overlays are vertical strips of square frames. Tick 3 takes rows 600 to 800 of the swirl,
  // tick 17 rows 240 to 360 of the wind; from tick 24 on nothing is drawn. StartWhirl loads the
  // pictures and sets the tick to 0.
  const int32_t tick = WhirlTick;
  if (tick <= 14) {
    ManFigureCanvas().Additive(X - originX - 100, Y - originY - 150, ChildManager->WhirlSwirl,
                               TRect{0, tick * 200, 200, (tick + 1) * 200}, dest);
  } else if (tick <= 23) {
    ManFigureCanvas().Additive(X - originX - 60, Y - originY - 60, ChildManager->WhirlWind,
                               TRect{0, (tick - 15) * 120, 120, (tick - 14) * 120}, dest);
  }
}

const char* TDrel_ChildMan::StateIconPicture(uint8_t state) {
  // The characters' manager's icons 3..6 (a state's icon is state + 2).
  static constexpr const char* kIcons[4] = {"anm014", "anm008", "anm012", "anm021"};
  // States count from 1, the array from 0. The null for state 0 and for states above 4 tells
  // DrawStateIcon to draw nothing.
  return state >= 1 && state <= 4 ? kIcons[state - 1] : nullptr;
}

void TDrel_ChildMan::DrawStateIcon(int32_t originX, int32_t originY) {
  const char* icon = StateIconPicture(State);
  if (!icon) return;
  constexpr int32_t kIconFrames = 3;
  // The animation moves at most one frame per call, so after a long pause it goes on from where it
  // stood and does not catch up.
  if (qm_NowTime - IconFrameTime > 240) {
    IconFrameTime = qm_NowTime;
    if (++IconFrame >= kIconFrames) IconFrame = 0;
  }
  // The frame selects the source columns below, so a value outside 0 to 2 would read beside the
  // three frames.
  if (IconFrame < 0 || IconFrame >= kIconFrames) IconFrame = 0;
  const uint8_t kind = ViewSceneKind();
  const int32_t sx = X - originX, sy = Y - originY;
  TRect to;
  // The icon is centred over the child's point: 32 pixels square on the map view, 48 pixels square
  // and higher up in scenes.
  if (kind == 0) to = TRect{sx - 16, sy - 120, sx + 16, sy - 88};
  else if (kind == 1 || kind == 6 || kind == 8) to = TRect{sx - 24, sy - 150, sx + 24, sy - 102};
  else return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t picture = canvas.FindPicture(icon);
  if (picture < 0) return;
  // Frames lie side by side, 64 pixels wide: frame 2 takes columns 128 to 192, scaled to the
  // target square.
  canvas.DrawPictureStretch(picture, to, TRect{IconFrame * 64, 0, IconFrame * 64 + 64, 64}, true);
}

void TDrel_ChildMan::DrawLabels(int32_t originX, int32_t originY) {
  const TDrel_ChildManager::Hooks* h = ChildManager ? &ChildManager->WorkHooks : nullptr;
  if (h && ChildHook(h->CartView) && State == 0) DrawNameLabelInCart(originX, originY);
  else DrawNameLabel(originX, originY);
}

void TDrel_ChildMan::DrawNameLabelInCart(int32_t originX, int32_t originY) {
  // Up to cart 500 the position is a point of the cart's own picture.
  const int32_t ax = CartId > 500 ? X - originX : X, ay = CartId > 500 ? Y - originY : Y;
  // The text starts 40 pixels left of the point and 90 above it (-118 + 28). In cart 12 with X 300
  // and Y 400 that is 260, 310, whatever the view origin.
  WidgetCanvas().DrawText(0, ax - 40, ay - 118 + 28, 0, 0xFFE0, 0, 200, 15, Name, true);
}

// The hidden-map test applies to this label alone; the one in the cart is drawn without it.
void TDrel_ChildMan::DrawNameLabel(int32_t originX, int32_t originY) {
  if (ChildHiddenMap()) return;
  const bool sailing = ChildSailing();
  const int32_t ax = (sailing ? DeckX : X) - originX, ay = (sailing ? DeckY : Y) - originY;
  WidgetCanvas().DrawText(0, ax - 40, ay - 118 + 28, 0, 0xFFE0, 0, 200, 15, Name, true);
}
