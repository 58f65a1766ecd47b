/*
 * Runs the side buttons, told apart by Tag: 0 to 4 end in OnPress, while 5 slides the column away
 * or back. Place must come first, as it sets the tag, bounds and pictures. Pressed is both the
 * button state and the index of the frame in the picture strip, so the mouse handlers, Paint and
 * the hit test in Draw all depend on it. Toggle only records direction and time; Draw moves
 * SlideOffset.
 */
#include "ui/qm_sysbutton.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/battle_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

Tqm_SysButtonHooks SysButtonHooks;

namespace {

struct SideButtonPlace {
  int32_t left, top, width, height;
  const char* simplified;
  const char* other;
};

constexpr SideButtonPlace kSideButtonPlaces[Tqm_SysButton::kCount] = {
    {756, 0, 44, 61, "yu036", "yu031"},   {756, 61, 44, 61, "yu037", "yu032"},
    {756, 122, 44, 61, "yu038", "yu033"}, {756, 183, 44, 61, "yu039", "yu034"},
    {756, 244, 44, 65, "yu040", "yu035"}, {767, 315, 24, 24, "yu013", "yu013"},
};

bool SideButtonQuizRuns() {
  const bool window = SysButtonHooks.QuizWindowOpen && SysButtonHooks.QuizWindowOpen();
  return window || (qm_Role1 && qm_Role1->QuizEntered == 1);
}

bool IsMerchantFace(uint8_t face) { return (face >= 11 && face <= 18) || (face >= 138 && face <= 145); }

}  // namespace

void Tqm_SysButton::Place(int32_t tag) {
  // A tag outside the table is ignored and leaves the button as it was.
  if (tag < 0 || tag >= kCount) return;
  const SideButtonPlace& p = kSideButtonPlaces[tag];
  Tag = tag;
  SetBounds(p.left, p.top, p.width, p.height);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture(IsSimplifiedMode(false) ? p.simplified : p.other);
  // The -1 keeps Paint from drawing a second picture for the other tags.
  SecondPicture = tag == 5 ? canvas.FindPicture("yu012") : -1;
}

// SlideOffset is left alone, so a toggle in mid-slide turns back from the current position without
// a jump.
void Tqm_SysButton::Toggle() {
  Retracted = Retracted ? 0 : 1;
  ToggleTime = qm_NowTime;
}

void Tqm_SysButton::MouseEnter() {
  // Tag 5 just shows frame 1 under the mouse; the others set Hovering, which starts the frame
  // cycle in Paint.
  if (Tag == 5) {
    Hovering = 0;
    Pressed = 1;
  } else {
    Hovering = 1;
  }
}

void Tqm_SysButton::MouseLeave() {
  Hovering = 0;
  Pressed = 0;
}

void Tqm_SysButton::MouseDown(TShiftState, int32_t, int32_t) {
  // Set ahead of the checks, so a refused press also shows the pressed frame.
  Pressed = 2;
  if (SideButtonQuizRuns() && Tag < 4) return AddNote("「智力大挑战活动尚未结束」", 0);
  if (Tag < 4 && qm_ControlForm && qm_ControlForm->Hooks.SharkRaceShown && qm_ControlForm->Hooks.SharkRaceShown())
    return;
  const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  if (map == 6457 || (map >= 1741 && map <= 1743)) {
    if (Tag < 4) return AddNote("特殊场景不能使用此指令", 0);
  } else if (map == 1300 || map == 2800 || map == 3300 || map == 8100) {
    // Tags 0 to 3 were already turned away by the quiz check above, so this refusal matters for
    // the higher tags.
    if (qm_Role1 && qm_Role1->QuizEntered == 1) return AddNote("「智力大挑战活动尚未结束」", 0);
  } else if (map == 17004 || (map >= 17011 && map <= 17090)) {
    // Here a press does nothing for any tag, and no note is given.
    return;
  }
  if (Tag == 0) {
    const Tqm_Man* own = OwnMan();
    if (own && IsMerchantFace(own->GetFace())) return AddNote("商人,不能使用此指令", 0);
  }
  if (Tag == 2) {
    // Only an existing command form that is not ready blocks the press; a missing one does not.
    if (qm_CommandForm && qm_CommandForm->CommandsReady != 1) return;
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 9) return;
  }
  if (Tag == 5) {
    // The hook replaces Toggle, so it has to toggle this button as well if it is to slide with the
    // column.
    if (OnToggleColumn) OnToggleColumn();
    else Toggle();
    Pressed = 0;
    return;
  }
  if (OnPress) OnPress();
}

void Tqm_SysButton::Paint() {
  if (Pressed == 2) {
    // Starting from a PressTick of 0, the first Paint after a press leaves Pressed at 2 and the
    // second sets it to 1.
    ++PressTick;
    if (PressTick > 1) {
      Pressed = 1;
      PressTick = 0;
    }
  }
  // Hovering cycles through frames 3 to 8, moving on once more than 150 ms have passed, then
  // starts again at 3. The unsigned difference stays right when the clock wraps.
  if (Hovering) {
    if (Pressed < 2) {
      Pressed = 3;
      FrameTime = qm_NowTime;
    }
    if (static_cast<uint32_t>(qm_NowTime - FrameTime) > 150) {
      ++Pressed;
      FrameTime = qm_NowTime;
    }
    if (Pressed > 8) Pressed = 3;
  }
  const TPoint o = ParentOrigin();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Tag == 5 && SecondPicture >= 0)
    canvas.DrawPicture(SecondPicture, o.X + Left - 9, o.Y + Top - 10 + SlideOffset, true);
  if (Picture < 0) return;
  // The frames lie side by side: with a width of 44, frame 3 covers columns 132 up to 176.
  const TRect src{Pressed * Width, 0, Pressed * Width + Width, Height};
  canvas.DrawPictureRect(Picture, o.X + Left, o.Y + Top + SlideOffset, src, true);
}

void Tqm_SysButton::Draw(Tqm_MenuHandler& handler) {
  if (BattleRunning()) return;
  const Tqm_Man* own = OwnMan();
  const uint16_t ownMap = own ? own->MapNo : 0;
  if (ownMap >= 9606 && ownMap <= 9613 && ui_registry::WindowExists(ui_registry::FeatureWindow::ZoneWork)) return;
  const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  if (map >= 17011 && map <= 17090) return;
  // This is the time since the toggle, not since the last frame, so the steps grow and the slide
  // speeds up. Retracting from 0 with draws at 10, 20 and 30 ms gives offsets 0, -1 and -3, unless
  // the bound comes first.
  const int64_t elapsed = static_cast<uint32_t>(qm_NowTime - ToggleTime);
  // The new offset is cut toward zero as a whole (not the step alone).
  const double step = 0.08 * static_cast<double>(elapsed);
  if (Retracted && SlideOffset > kRetractedOffset) {
    const auto moved = static_cast<int64_t>(static_cast<double>(SlideOffset) - step);
    SlideOffset = static_cast<int32_t>(std::max<int64_t>(moved, kRetractedOffset));
  } else if (!Retracted && SlideOffset < 0) {
    const auto moved = static_cast<int64_t>(static_cast<double>(SlideOffset) + step);
    SlideOffset = static_cast<int32_t>(std::min<int64_t>(moved, 0));
  }
  // Tested after the slide, so a hidden button keeps its offset moving with the rest.
  if (!Visible) return;
  Paint();
  const TPoint o = ParentOrigin();
  const int32_t mx = handler.MouseX - o.X - Left;
  // The slide offset is taken off and the current frame is added in the opacity test, so the mouse
  // is checked against the pixels Paint has just drawn.
  const int32_t my = handler.MouseY - o.Y - Top - SlideOffset;
  if (mx >= 0 && mx < Width && my >= 0 && my < Height && WidgetCanvas().IsOpaqueAt(Picture, mx + Width * Pressed, my))
    handler.Hover = this;
}
