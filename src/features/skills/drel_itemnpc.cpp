/*
 * Animates, draws and answers clicks on the things that stand on the map, such as a camp fire, a
 * wishing tree or a stall, with one switch on Kind in most methods. Animate moves the frame
 * counters on by the clock; Draw, DrawOverlay and DrawInfo turn those counters and the map
 * position into pictures and text. The pictures belong to the shared item manager, so without it
 * Draw and DrawOverlay do nothing. Draw also marks the object under the mouse as Hover; Select and
 * Click then turn a click into a server request. Value1, Value2, Stage and Delta change their
 * meaning with Kind, so read them together with the case that uses them.
 */
#include "features/skills/drel_itemnpc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/skills_state.h"
#include "graphics/cachepicdb.h"
#include "graphics/kernels.h"
#include "graphics/maskpics.h"
#include "graphics/mem8bit.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/game.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/mapview_hooks.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10
// gives 32.
uint32_t ItemNpcSince(uint32_t at) { return static_cast<uint32_t>(qm_NowTime - at); }

// Gives null for an index below 0 or past the end and for a picture without pixels, so callers can
// pass Value1 - 1 and merely test the result.
const Tqm_Mem8bit* PictureAt(const auto& set, int index) {
  if (index < 0 || static_cast<size_t>(index) >= set.size()) return nullptr;
  const auto& p = set[static_cast<size_t>(index)];
  return p && p->Pixels ? p.get() : nullptr;
}

const Tqm_Mem8bit* ManagerPicture(const std::unique_ptr<Tqm_Mem8bit>& p) { return p && p->Pixels ? p.get() : nullptr; }

TRect WholeOf(const Tqm_MemSur& pic) { return TRect{0, 0, pic.Width, pic.Height}; }

// Draws a frame of a picture and makes the object the one under the mouse
// when the mouse lies on a drawn (non-key) pixel.
void DrawItemNpcHit(TDrel_ItemNpc* object, Tqm_MemSur& dest, const Tqm_Mem8bit* pic, TRect src, int32_t x,
                    int32_t y) {
  if (!pic) return;
  // The source is cut to the picture without moving x and y, so the top left of what remains lands
  // on the given point. A frame wholly outside the picture leaves an empty rectangle and nothing
  // is drawn or hit.
  src.Left = std::max(src.Left, 0), src.Top = std::max(src.Top, 0);
  src.Right = std::min(src.Right, pic->Width), src.Bottom = std::min(src.Bottom, pic->Height);
  if (src.Right <= src.Left || src.Bottom <= src.Top) return;
  dest.DrawRect(x, y, *pic, src, true);
  if (!qm_MenuHandler) return;
  const int32_t mx = qm_MenuHandler->MouseX, my = qm_MenuHandler->MouseY;
  // The hit test uses the clipped frame's size, not the whole sheet, so neighbouring frames of an
  // animation don't catch the mouse.
  if (mx < x || my < y || mx >= x + (src.Right - src.Left) || my >= y + (src.Bottom - src.Top)) return;
  if (mx < 0 || my < 0 || mx >= dest.Width || my >= dest.Height) return;
  // The mouse is mapped back into the sheet: with src.Left 96, x 200 and mouse 210 the pixel
  // tested is in column 106. Key-coloured pixels are see-through and leave Hover as it was.
  if (pic->Pixel(src.Left + mx - x, src.Top + my - y) == pic->KeyColor) return;
  // A later hit overwrites an earlier one, so of overlapping objects the one drawn last gets the
  // mouse.
  qm_MenuHandler->Hover = object;
}

// Adds a picture's rectangle onto dest per channel, clipped to 800 x 490.
void DrawEffectFrame(Tqm_MemSur& dest, const Tqm_Mem8bit* pic, TRect src, int32_t x, int32_t y) {
  if (!pic) return;
  src.Left = std::max(src.Left, 0), src.Top = std::max(src.Top, 0);
  src.Right = std::min(src.Right, pic->Width), src.Bottom = std::min(src.Bottom, pic->Height);
  const int32_t bottom = std::min(490, dest.Height);
  // Cuts the frame at row 490 or the surface's end: a 60-row frame at y 450 keeps 40 rows. When y
  // is already below the limit the height becomes 0 and the next test leaves.
  if (y + (src.Bottom - src.Top) > bottom) src.Bottom = src.Top + std::max(0, bottom - y);
  if (src.Right <= src.Left || src.Bottom <= src.Top) return;
  dest.DrawAdditiveRect(x, y, *pic, src, true);
}

void DrawItemNpcText(Tqm_MemSur& dest, int32_t x, int32_t y, uint16_t colour, int32_t wrap, int32_t line,
                     const std::string& text, bool big = false) {
  if (!ChineseFont || !dest.Pixels) return;
  if (big) ChineseFont->DrawBigTextToMem(x, y, 1, colour, 0, wrap, line, text, dest, true);
  else ChineseFont->DrawTextToMem(x, y, 1, colour, 0, wrap, line, text, dest, true);
}

}  // namespace

// Sets the animation timing by kind; kinds or fields not named here keep the defaults of the
// class. The sand castle's FrameCountB of 13 is a starting count, not a length: Animate counts it
// up to 22 while the castle finishes.
TDrel_ItemNpc::TDrel_ItemNpc(uint8_t kind) : Kind(kind) {
  switch (kind) {
    case kCampFire: FramePeriod = 120, FrameCountA = 4, FrameCountB = 6; break;
    case kWishingTree: FramePeriod = 150, FrameCountA = 2; break;
    case kSandCastle: FrameCountA = 13, FrameCountB = 13; break;
    case kResourceZone: FramePeriod = 160, FrameCountA = 5; break;
    case kStall: SignColour = 0xF800; break;
    default: break;
  }
}

// ---- animation ---------------------------------------------------------------------------

void TDrel_ItemNpc::Animate() {
  // The sand castle ignores this flag and FramePeriod, and tests its own 81 ms step instead.
  const bool due = ItemNpcSince(FrameAt) > FramePeriod;
  switch (Kind) {
    case kCampFire:
      if (due) {
        // Both counters move on the same tick but wrap at 4 and 6, so fire and grill run through
        // loops of different length. The max keeps a count of 0 from dividing by zero.
        FrameA = static_cast<uint16_t>((FrameA + 1) % std::max<uint8_t>(FrameCountA, 1));
        FrameB = static_cast<uint16_t>((FrameB + 1) % std::max<uint8_t>(FrameCountB, 1));
        FrameAt = qm_NowTime;
      }
      // Fire picture 0 has frames 96 high, the others 48. Draw puts the low ones 48 lower, so both
      // end at the same ground line.
      FrameRectA = {FrameA * 96, 0, (FrameA + 1) * 96, Value2 == 0 ? 96 : 48};
      FrameRectB = {FrameB * 144, 0, (FrameB + 1) * 144, 144};
      break;
    case kWishingTree: {
      // For the tree, Delta counts seconds and 300 ends its lights: counted from 0, that is about
      // five minutes. From then on neither the frames nor the count move.
      if (Delta >= 300) break;
      if (due) {
        if (++FrameA >= FrameCountA) {
          FrameA = 0;
          // The light pattern is kept in the manager, not in the tree. When FrameA wraps, a
          // running pattern takes one step and the tree ticks faster (40 ms); otherwise a pattern
          // is started at the slower 150 ms.
          if (SkillsState::Of(SkillsModule::Get()).ItemNpcManager && SkillsState::Of(SkillsModule::Get()).ItemNpcManager->LightRunning) {
            SkillsState::Of(SkillsModule::Get()).ItemNpcManager->StepLightPattern();
            FramePeriod = 40;
          } else if (SkillsState::Of(SkillsModule::Get()).ItemNpcManager) {
            SkillsState::Of(SkillsModule::Get()).ItemNpcManager->StartLightPattern();
            FramePeriod = 150;
          }
        }
        FrameAt = qm_NowTime;
      }
      if (ItemNpcSince(SecondAt) >= 1001) {
        ++Delta;
        SecondAt = qm_NowTime;
      }
      break;
    }
    case kSandCastle: {
      if (ItemNpcSince(FrameAt) < 81) break;
      if (Finishing == 1) {
        FrameA = static_cast<uint16_t>((FrameA + 1) % std::max<uint8_t>(FrameCountA, 1));
        // Starting from the constructor's 13, the ninth step reaches 22 and removes the castle, so
        // the ending lasts a little over 700 ms.
        if (++FrameCountB >= 22) {
          Finishing = 0;
          if (SkillsState::Of(SkillsModule::Get()).ItemNpcManager)
            SkillsState::Of(SkillsModule::Get()).ItemNpcManager->RemoveItemNpc(Id, kSandCastle);  // frees this object
          // Leaving at once is required, since the lines below would write to members of the freed
          // object.
          return;
        }
        FrameRectA = {0, FrameA * 150, 150, (FrameA + 1) * 150};
      }
      // Here Delta is the change in points shown above the castle. Rise lifts the text one pixel
      // per step; the 41st step, after about 3.3 seconds, clears both so the text disappears.
      if (Delta != 0 && Rise < 255) {
        if (++Rise > 40) Rise = 0, Delta = 0;
      }
      FrameAt = qm_NowTime;
      break;
    }
    case kResourceZone:
      if (due) {
        FrameA = static_cast<uint16_t>((FrameA + 1) % std::max<uint8_t>(FrameCountA, 1));
        FrameAt = qm_NowTime;
      }
      break;
    default: break;
  }
}

// ---- drawing -------------------------------------------------------------------------------

void TDrel_ItemNpc::DrawLight(int size, int32_t x, int32_t y) const {
  // Stage is passed in unchecked as the size of a camp fire's light, so sizes outside 1 to 4 are
  // dropped here.
  if (size < 1 || size > 4) return;
  // Only the own character's map is lit (not a map the view shows besides).
  const Tqm_Man* own = OwnMan();
  if (!qm_SceneCtrl || !own || qm_SceneCtrl->MapId != own->MapNo) return;
  // The parity of FrameA picks one of two masks, which makes the light flicker in step with the
  // animation.
  const Tqm_PlainPic* pic = MaskPicture(size, FrameA % 2 == 1 ? 1 : 0);
  if (!pic || !pic->Pixels || !LightPic.Whole()) return;
  int32_t dx = x - pic->Width / 2, dy = y - pic->Height / 2;
  TRect src{0, 0, pic->Width, pic->Height};
  // Clipping on the left or top skips that part of the mask: dx of -30 starts the source at column
  // 30 and draws at 0. This must come before the right and bottom limits, which are worked out
  // from the corrected dx, dy and source start.
  if (dx < 0) src.Left -= dx, dx = 0;
  if (dy < 0) src.Top -= dy, dy = 0;
  src.Right = std::min(src.Right, src.Left + 800 - dx);
  src.Bottom = std::min(src.Bottom, src.Top + 600 - dy);
  if (src.Right <= src.Left || src.Bottom <= src.Top) return;
  Tqm_PlainPic& light = LightPic.Pic();
  // The mask goes into the shared light picture, not into the surface being drawn, so DrawLight
  // takes no destination.
  BlitMax(pic->Pixels, light.Pixels, &src, dx, dy, pic->Pitch, light.Pitch);
}

void TDrel_ItemNpc::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  TDrel_ItemNpcManager* m = SkillsState::Of(SkillsModule::Get()).ItemNpcManager.get();
  if (!m) return;
  // Left and Top are map coordinates; subtracting the view's origin gives the screen place used by
  // the cases below.
  const int32_t sx = Left - originX, sy = Top - originY;
  switch (Kind) {
    case kCampFire: {
      // Value2 chooses the fire picture, 0 to 2. With another value, or when the picture isn't
      // loaded, the light is left out along with the fire.
      if (const Tqm_Mem8bit* fire = Value2 <= 2 ? PictureAt(m->FirePics, Value2) : nullptr) {
        DrawItemNpcHit(this, dest, fire, FrameRectA, sx, Value2 == 0 ? sy : sy + 48);
        const uint8_t period = qm_SceneCtrl ? qm_SceneCtrl->Period : 0;
        if (period < 3 || period == 10 || period == 11) DrawLight(Stage, sx + 45, sy + 60);
      }
      // Value1 from 1 to 5 chooses the grill drawn over the fire. The value 255, which GrillClick
      // waits for, shows no grill.
      if (Value1 >= 1 && Value1 <= 5) DrawItemNpcHit(this, dest, PictureAt(m->GrillPics, Value1 - 1), FrameRectB, sx - 20, sy - 30);
      break;
    }
    case kWishingTree: {
      if (const Tqm_Mem8bit* tree = ManagerPicture(m->TreePic)) DrawItemNpcHit(this, dest, tree, WholeOf(*tree), sx, sy);
      if (Delta < 300) DrawLight(3, sx + 105, sy + 310);
      // The two figures are drawn with the tree as their object, so pointing at either one selects
      // the tree.
      if (const Tqm_Mem8bit* f = PictureAt(m->FigurePics, 4)) DrawItemNpcHit(this, dest, f, WholeOf(*f), sx - 80, sy + 210);
      if (const Tqm_Mem8bit* f = PictureAt(m->FigurePics, 3)) DrawItemNpcHit(this, dest, f, WholeOf(*f), sx + 160, sy + 210);
      break;
    }
    case kSandCastle: {
      if (Value1 < 1 || Value1 > 3 || Stage < 1 || Stage > 6) break;
      // Stages 1 and 2 share the first picture and later stages move on by one: stage 3 gives p =
      // 2, stage 6 gives p = 5, the fifth picture.
      const int p = Stage <= 2 ? 1 : Stage - 1;
      if (const Tqm_Mem8bit* c = PictureAt(m->CastlePics[Value1 - 1], p - 1)) DrawItemNpcHit(this, dest, c, WholeOf(*c), sx, sy);
      break;
    }
    case kResourceZone: {
      // A layout row holds two x, y offsets, for the second and third copy; the first stands on
      // the zone's own point. A layout number of 6 or more falls back to row 0.
      const auto& l = m->LayoutTable[Layout < 6 ? Layout : 0];
      const int32_t places[3][2] = {{sx, sy}, {sx + l[0], sy + l[1]}, {sx + l[2], sy + l[3]}};
      switch (Value2) {
        case 1:
          if (const Tqm_Mem8bit* t = Value1 >= 1 ? PictureAt(m->TreeZonePics, Value1 - 1) : nullptr)
            DrawItemNpcHit(this, dest, t, WholeOf(*t), sx, sy);
          break;
        case 2: {
          // FrameA is used twice: its remainder by 3 picks the sheet and its full value the row.
          // At FrameA 4 that is sheet 1, rows 384 to 480.
          const Tqm_Mem8bit* fish = PictureAt(m->FishPics, FrameA % 3);
          const int32_t f = FrameA;
          for (const auto& at : places) DrawItemNpcHit(this, dest, fish, TRect{0, f * 96, 48, (f + 1) * 96}, at[0], at[1]);
          break;
        }
        case 3: {
          const Tqm_Mem8bit* ore = Value1 >= 1 ? PictureAt(m->OrePics, Value1 - 1) : nullptr;
          const int32_t f = FrameA;
          for (const auto& at : places) DrawItemNpcHit(this, dest, ore, TRect{0, f * 48, 96, (f + 1) * 48}, at[0], at[1]);
          break;
        }
        case 4: {
          const Tqm_Mem8bit* seed = Value1 >= 1 ? PictureAt(m->SeedPics, Value1 - 1) : nullptr;
          if (seed)
            for (const auto& at : places) DrawItemNpcHit(this, dest, seed, WholeOf(*seed), at[0], at[1]);
          break;
        }
        default: break;
      }
      break;
    }
    case kStall: {
      // Stalls are drawn without the hit test, so these draws don't make a stall the Hover object.
      if (const Tqm_Mem8bit* s = Value1 >= 1 ? PictureAt(m->StallPics, Value1 - 1) : nullptr) dest.Draw(sx, sy, *s, true);
      // Styles 11..21 have a picture only: no sign board place.
      if (Value1 >= 1 && Value1 <= 10)
        if (const Tqm_Mem8bit* b = PictureAt(m->StallPics, 20)) dest.Draw(SignX - originX, SignY - originY, *b, true);
      break;
    }
    default: break;
  }
}

void TDrel_ItemNpc::DrawOverlay(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  TDrel_ItemNpcManager* m = SkillsState::Of(SkillsModule::Get()).ItemNpcManager.get();
  if (!m) return;
  const int32_t sx = Left - originX, sy = Top - originY;
  switch (Kind) {
    case kWishingTree: {
      if (Delta >= 300) break;
      // The first light blinks with FrameA, while the others depend on the manager's list. Light
      // numbers start at 1 and index LightX and LightY directly, but their pictures are found at
      // the number less one.
      if (FrameA != 0)
        if (const Tqm_Mem8bit* l1 = PictureAt(m->LightPics, 0)) DrawEffectFrame(dest, l1, WholeOf(*l1), sx + m->LightX[1], sy + m->LightY[1]);
      for (int32_t n = 2; n <= 39; ++n) {
        if (std::find(m->LightList.begin(), m->LightList.end(), n) == m->LightList.end()) continue;
        if (const Tqm_Mem8bit* l = PictureAt(m->LightPics, n - 1))
          dest.Draw(sx + m->LightX[static_cast<size_t>(n)], sy + m->LightY[static_cast<size_t>(n)], *l, true);
      }
      break;
    }
    case kSandCastle: {
      const int32_t y = sy + 70 - Rise;
      // Gains of 20 or more are written large, smaller gains in normal size. A loss needs no sign
      // added because to_string already writes the minus, and 0 shows nothing.
      if (Delta >= 20) DrawItemNpcText(dest, sx + 57, y, 0x07FF, 200, 20, "+" + std::to_string(Delta), true);
      else if (Delta >= 1) DrawItemNpcText(dest, sx + 57, y, 0x07E0, 200, 20, "+" + std::to_string(Delta));
      else if (Delta < 0) DrawItemNpcText(dest, sx + 57, y, 0xF800, 200, 20, std::to_string(Delta));
      // The effect pictures share FrameRectA, which Animate sets for a castle while Finishing is
      // 1.
      if (Finishing == 1)
        for (const auto& e : m->CastleEffects) DrawEffectFrame(dest, ManagerPicture(e), FrameRectA, sx + 80, sy + 40);
      break;
    }
    case kStall: {
      // The owner's name with the names option, or while Ctrl is held.
      const bool names = (qm_GameSet && qm_GameSet->ShowNames()) || (qm_ControlForm && qm_ControlForm->CtrlHeld != 0);
      if (names) DrawItemNpcText(dest, sx + 110, sy - 70, 0xFFE0, 200, 15, OwnerName + " " + "的摊位");
      // A stall without sign text or well off the screen stops here, so its sign lines also stop
      // changing until it is back in range.
      if (SignLineCount == 0 || sx < -200 || sx >= 1000 || sy < -120 || sy >= 720) break;
      // The sign opens towards the middle of the screen: a stall at sx 300 has it on the right at
      // 440, one at 500 has it at 490. The picture name below follows the same test.
      const int32_t bx = sx < 400 ? sx + 140 : sx - 10, tx = sx < 400 ? sx + 162 : sx;
      const uint8_t kind = ViewSceneKind();
      const int32_t by = kind == 0 ? sy - 140 : kind == 1 ? sy - 155 : sy;
      if (PicDB) PicDB->DrawToMem(PicDB->FindPicture(sx < 400 ? "vendor04" : "vendor03"), dest, bx, by, true);
      if (ItemNpcSince(SignAt) > 3000) {
        SignAt = qm_NowTime;
        SignLine = SignLine >= 4 ? 0 : static_cast<uint8_t>(SignLine + 1);
        if (SignLines[SignLine].empty()) {
          int next = -1;
          for (int k = SignLine; k <= 4 && next < 0; ++k)
            if (!SignLines[static_cast<size_t>(k)].empty()) next = k;
          for (int k = 0; k < SignLine && next < 0; ++k)
            if (!SignLines[static_cast<size_t>(k)].empty()) next = k;
          if (next >= 0) SignLine = static_cast<uint8_t>(next);
        }
      }
      DrawItemNpcText(dest, tx, by + 15, SignColour, 100, 25, SignLines[SignLine < 5 ? SignLine : 0]);
      break;
    }
    default: break;
  }
}

void TDrel_ItemNpc::DrawInfo(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  const int32_t sx = Left - originX, sy = Top - originY;
  switch (Kind) {
    case kCampFire:
      DrawItemNpcText(dest, sx + 25, sy + 90, 0xFFE0, 200, 20, "营火堆");
      // Drawing the label also has a side effect: cursor 51 turns into 52 over a camp fire.
      if (qm_Cursor && qm_Cursor->CurrentCursor == 51) qm_Cursor->ChangeCursor(52);
      break;
    case kWishingTree: DrawItemNpcText(dest, sx + 70, sy + 330, 0xFFE0, 200, 20, "圣诞许愿树"); break;
    case kSandCastle:
      DrawItemNpcText(dest, sx + 24, sy + 85, 0xF81F, 200, 20, Name);
      DrawItemNpcText(dest, sx + 24, sy + 105, 0xFFE0, 200, 20, "完成度:" + std::to_string(Value2) + "%");
      break;
    case kResourceZone: DrawItemNpcText(dest, sx + 32, sy + 25, 0xFFE0, 200, 20, Name); break;
    default: break;
  }
}

// ---- actions --------------------------------------------------------------------------------

void TDrel_ItemNpc::Select() { Click(MenuMouseX(), qm_MenuHandler ? qm_MenuHandler->MouseY : -1); }

void TDrel_ItemNpc::Click(int32_t mouseX, int32_t mouseY) {
  const int32_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
  const int32_t cursor = qm_Cursor ? qm_Cursor->CurrentCursor : 0;
  switch (Kind) {
    case kCampFire: {
      const Tqm_Man* own = OwnMan();
      if (!own) return;
      const double dx = double(own->GetX()) - (Left + 52), dy = double(own->GetY()) - (Top + 76);
      // The distance is measured from a point near the foot of the fire and its fraction is
      // dropped, so 100.9 still counts as 100 and is near enough.
      const auto d = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
      const int32_t sx = Left - ox, sy = Top - oy;
      // The box is tested before the distance, so a click outside it ends without the "too far"
      // note. The grill picture is larger than this box, and clicks on its outer parts are ignored
      // too.
      if (mouseX < sx || mouseX >= sx + 96 || mouseY < sy || mouseY >= sy + 96) return;
      if (d > 100) return AddNote("距离太远", 0);
      // While a barbecue window is open no other one is asked for.
      if (!SkillsState::Of(SkillsModule::Get()).Barbecue && Value1 != 255 && Value1 != 0) {
        if (qm_MsgSender) SendGameAction(*qm_MsgSender, 0x12, PackLong(static_cast<int32_t>(Id)));
        if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ClickedTargetId = Id;
      }
      break;
    }
    case kWishingTree:
      // The wish is the command form's TargetText; without a form an empty text is sent.
      if (cursor == 58 && qm_MsgSender) SendGameAction(*qm_MsgSender, 0xA2, qm_CommandForm ? qm_CommandForm->TargetText : std::string());
      break;
    case kSandCastle:
      if (cursor != 102) break;
      // The shortcut that supplied the cursor is emptied at the click, before the request goes out
      // and without waiting for an answer. Slot -1 means the cursor came from no shortcut.
      if (qm_Cursor && qm_Cursor->ShortcutSlot != -1 && qm_Role1) qm_Role1->ClearShortcut(qm_Cursor->ShortcutSlot);
      if (qm_MsgSender) SendGameAction(*qm_MsgSender, 0x5B, PackLong(static_cast<int32_t>(Id)));
      break;
    case kResourceZone: ClickResourceZone(mouseX, mouseY); break;
    default: break;
  }
}

void TDrel_ItemNpc::ClickResourceZone(int32_t mouseX, int32_t mouseY) {
  const int32_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
  TPelk_HighLevelSkill* h = SkillsState::Of(SkillsModule::Get()).HighLevelSkill;
  Tqm_Role* role = qm_Role1;
  if (!h || !role) return;
  const auto toArrow = [] {
    if (qm_Cursor) qm_Cursor->ChangeCursor(0);
  };
  // Work that starts here is work of the zone's kind: the cursor keeps it
  // for the work result (seeds, kind 4, fail with a note of their own).
  const auto workHere = [this] {
    if (qm_Cursor) qm_Cursor->WorkKind = Value2;
  };
  // For zones of kind 3 the click must also hit a blocking place of the map, so the screen point
  // is moved to map coordinates first. A miss ends silently.
  if (Value2 == 3 && (!SkillsState::Of(SkillsModule::Get()).ItemNpcManager ||
                      !SkillsState::Of(SkillsModule::Get()).ItemNpcManager->ItemNpcBlocks(ox + mouseX, oy + mouseY, 0)))
    return;
  // The comma runs both calls before leaving: the note is written, then the cursor goes back to
  // the arrow. Reach is tested before energy, so a distant click reports the distance.
  if (!h->SpotInReach(mouseX, mouseY)) return AddNote("距离太远，无法工作或授权", 0), toArrow();
  if (!h->HasWorkEnergy()) return AddNote("(精力不足)无法工作", 0), toArrow();
  const int32_t cursor = qm_Cursor ? qm_Cursor->CurrentCursor : 0;
  const auto tool = static_cast<uint16_t>(role->FWorkToolId);
  // A negative id becomes 0 before the cast; otherwise it would turn into a huge unsigned number
  // in the owner comparison.
  const uint32_t own = static_cast<uint32_t>(std::max<int64_t>(OwnManOrRoleId(), 0));
  // The test for Id 0 keeps an unset permission of 0 from matching a zone whose own id is 0. A
  // permitted worker needs a fitting tool and a cursor other than the arrow.
  if (role->PermittedSpot == Id && Id != 0) {
    if (cursor != 0 && TPelk_HighLevelSkill::ToolFitsSpot(tool, Value2)) h->SetState(0);
  } else if (own != OwnerId) {
    AddNote("你无法在此资源区工作", 0);
  }
  if (own == OwnerId) {
    // With the arrow the owner manages the zone: kind 4 starts work without a tool, kind 2 does
    // nothing, and the rest ask for the list of permitted workers unless that form is already
    // open. With another cursor the owner works like a permitted worker, except on kind 4.
    if (cursor == 0) {
      if (Value2 == 4) {
        workHere();
        h->StartAutoWork(4, static_cast<uint16_t>(Id), 0, 0, 0);
      } else if (Value2 == 2) {
        return;
      } else if (!(SkillsState::Of(SkillsModule::Get()).PermitWorkerForm && SkillsState::Of(SkillsModule::Get()).PermitWorkerForm->Visible)) {
        if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ClickedTargetId = Id;
        if (qm_MsgSender) SendZoneAuthListRequest(*qm_MsgSender, PackWord(static_cast<uint16_t>(Id)));
      }
    } else {
      if (Value2 == 4) return;
      if (TPelk_HighLevelSkill::ToolFitsSpot(tool, Value2)) h->SetState(0);
    }
  }
  // AutoWorkIdle is read after the SetState calls above, so the order matters. The scene's work
  // clock, the target and the cursor's work kind are set before StartAutoWork runs.
  if (h->AutoWorkIdle == 0) {
    if (qm_SceneCtrl) {
      qm_SceneCtrl->WorkStart = qm_NowTime;
      qm_SceneCtrl->Working = 1;
    }
    h->WorkKind = Value2;
    h->WorkTarget = static_cast<uint16_t>(Id);
    workHere();
    h->StartAutoWork(Value2, static_cast<uint16_t>(Id), tool, role->FWorkToolWord, role->FWorkToolByte);
  }
}

void TDrel_ItemNpc::GrillClick() {
  // Takes the one state that Click leaves out: there a Value1 of 255 sends nothing. Ownership is
  // tested on Id itself, since a camp fire carries its owner's id, unlike a resource zone with its
  // separate OwnerId.
  if (Kind != kCampFire || Value1 != 255) return;
  if (Id == static_cast<uint32_t>(std::max<int64_t>(OwnManOrRoleId(), 0))) {
    if (qm_MsgSender) SendGameAction(*qm_MsgSender, 0x11, PackLong(static_cast<int32_t>(Id)));
  } else {
    AddNote("不是自个儿的营火堆", 0);
  }
}
