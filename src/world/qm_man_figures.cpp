// The figures a character is drawn with besides its composed body (look
// codes, transformations, creatures, companions, the title holders'
// figures, the simple figure on a ship's deck) and what is laid over it in
// the figure pass (the head icon, the three-layer kung-fu picture, the aura
// slots), plus the disguise picture of the overlay pass.
#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_canvas.h"
#include "world/figure_canvas.h"
#include "world/figure_hover.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/social_hooks.h"
#include "world/special_equipment.h"

namespace {

// Look-code figures have no standing action of the composed bodies: 7 is
// drawn as their action 2.
int32_t LookAction(int32_t action) { return action == 7 ? 2 : action; }

}  // namespace

// ---- figures ---------------------------------------------------------------------

namespace {

// A composed figure; in the couple pose lifted over its shadow.
void DrawComposedFigure(Tqm_FigureCanvas& canvas, Tqm_Man& m, bool small, int32_t sx, int32_t sy, int32_t figure,
                        const std::array<uint16_t, 3>& items, int32_t action, int32_t marker, Tqm_MemSur& dest) {
  // PoseHeight counts only in the couple pose. The value after it is 4 for the small figure and 5
  // for the full one; DrawAboard passes the same 5 for its full-size figure.
  if (m.InCouplePose())
    canvas.LiftedComposite(small, sx, sy, figure, action, m.Dir, m.Frame, items, marker, m.PoseHeight, small ? 4 : 5,
                           dest);
  else canvas.Composite(small, sx, sy, figure, action, m.Dir, m.Frame, items, marker, dest);
}

// Serves both sizes. The cases are tried in order and the first that fits draws and returns:
// forced composed figure, teleport cast, the bodies with two pictures, then the plain choice by
// code. Moving a case changes which one wins.
void DrawFigureByBody(Tqm_Man& m, bool small, int32_t originX, int32_t originY, const std::array<uint16_t, 3>& items,
                      int32_t action, int32_t marker, Tqm_MemSur& dest) {
  // A pose code replaces the character's own figure only while PoseFlag and PoseCode are both set;
  // otherwise GetFigure decides.
  const int32_t body = m.PoseFlag && m.PoseCode ? m.PoseCode : m.GetFigure();
  const int32_t sx = m.X - originX, sy = m.Y - originY;
  Tqm_FigureCanvas& canvas = ManFigureCanvas();  // asked once, for every figure below
  // These actions fall back to the composed figure even when a look code is set, so GetFigure is
  // passed instead of body. With pose code 41107 and action 1 the composed figure appears; with
  // action 2 the look code does.
  if ((action == 1 && (body / 1000 == 41 || body / 1000 == 43)) || action == 8 || action == 9) {
    DrawComposedFigure(canvas, m, small, sx, sy, m.GetFigure(), items, action, marker, dest);
    return;
  }
  // Composed bodies, up to 10000, keep their action 7; only look codes are turned to action 2.
  if (action == 7 && body >= 10001) action = 2;
  // Tests the character's own Action, not the action parameter, so a caller that asks for another
  // action still gets the cast picture.
  if (m.Casting && m.Action == 5) {
    if (small) m.DrawTeleportCast2(originX, originY, dest);
    else m.DrawTeleportCast(originX, originY, dest);
    return;
  }
  if (body == 41107 || body == 41109 || body == 41111) {
    // The second picture shows for one drawing after each pause of more
    // than 200 ms.
    int32_t code = body;
    // The drawing itself restarts the clock, and both sizes share it. With PoseTime 1000, a
    // drawing at 1200 shows 41107, one at 1201 shows 41108 and sets PoseTime to 1201, and the next
    // shows 41107 again.
    if (qm_NowTime - m.PoseTime > 200) {
      code = body + 1;
      m.PoseTime = qm_NowTime;
    }
    canvas.Role(small, sx, sy, code, action, m.Dir, m.Frame, marker, dest);
    return;
  }
  // Code 10000 is still composed and 10001 is a look code, the same limit as in the action change
  // above. The worn items reach only the composed figure.
  if (body <= 10000) DrawComposedFigure(canvas, m, small, sx, sy, body, items, action, marker, dest);
  else canvas.Role(small, sx, sy, body, action, m.Dir, m.Frame, marker, dest);
}

}  // namespace

void Tqm_Man::DrawByFigure(int32_t originX, int32_t originY, const std::array<uint16_t, 3>& items, int32_t action,
                           int32_t marker, Tqm_MemSur& dest) {
  DrawFigureByBody(*this, false, originX, originY, items, action, marker, dest);
}

void Tqm_Man::DrawByFigure2(int32_t originX, int32_t originY, const std::array<uint16_t, 3>& items, int32_t action,
                            int32_t marker, Tqm_MemSur& dest) {
  DrawFigureByBody(*this, true, originX, originY, items, action, marker, dest);
}

// Looks the kind up in a small table and draws its look code without a marker. A kind that has no
// row draws nothing.
void Tqm_Man::DrawTransformed(int32_t originX, int32_t originY, uint8_t kind, int32_t action, bool small,
                              Tqm_MemSur& dest) {
  // Kinds 1 and 2 are shifted from the character's point: at 300, 200 on the view they are drawn
  // at 250, 175. The other kinds stand on the point itself.
  static constexpr struct {
    uint8_t kind;
    int32_t code, dx, dy;
  } kForms[] = {{1, 10697, -50, -25}, {2, 10696, -50, -25}, {13, 10692, 0, 0}, {14, 10694, 0, 0}, {15, 10695, 0, 0}};
  for (const auto& f : kForms)
    if (f.kind == kind) {
      ManFigureCanvas().Role(small, X - originX + f.dx, Y - originY + f.dy, f.code, LookAction(action), Dir, Frame, 0,
                             dest);
      return;
    }
}

// Uses one fixed look code, with the same shift of -50, -25 that DrawTransformed gives kinds 1 and
// 2.
void Tqm_Man::DrawAsCreature(int32_t originX, int32_t originY, int32_t action, bool small, Tqm_MemSur& dest) {
  ManFigureCanvas().Role(small, X - originX - 50, Y - originY - 25, 20507, LookAction(action), Dir, Frame, 0, dest);
}

// Variant 0 draws the full figure and 1 the small one; another variant draws nothing.
void Tqm_Man::DrawSpecialFigure(int32_t originX, int32_t originY, int32_t place, int32_t variant, int32_t action,
                                Tqm_MemSur& dest) {
  action = LookAction(action);
  if (variant != 0 && variant != 1) return;
  // The cast is settled before place is looked at, so a casting character is drawn even with a
  // place outside 1..4.
  if (Casting && Action == 5) {
    if (variant == 0) DrawTeleportCast(originX, originY, dest);
    else DrawTeleportCast2(originX, originY, dest);
    return;
  }
  int32_t code = 0;
  // Place 1 has its own pair of codes and places 2 to 4 share another. In both pairs a face of 100
  // or more takes the code two higher, such as 10774 instead of 10772.
  if (place == 1) code = GetFace() >= 100 ? 10774 : 10772;
  else if (place >= 2 && place <= 4) code = GetFace() >= 100 ? 10775 : 10773;
  else return;
  ManFigureCanvas().Role(variant == 1, X - originX, Y - originY, code, action, Dir, Frame, 0, dest);
}

// ---- the kung-fu layers --------------------------------------------------------------

void Tqm_Man::LoadKongfuPictures() {
  // Calling this during a running effect replaces the pictures and starts again from the first
  // frame, since the clock and all three counters are reset below.
  Kongfu = std::make_unique<std::array<Tqm_Mem8bit, 3>>();
  LoadOverlayPicture((*Kongfu)[0], "pic\\KongFu3.mrg", "217");
  LoadOverlayPicture((*Kongfu)[1], "pic\\KongFu3.mrg", "218");
  LoadOverlayPicture((*Kongfu)[2], "pic\\KongFu.mrg", "117");
  KongfuFrameTime = qm_NowTime;
  KongfuCounters = {};
  KongfuEffect = 1;
}

// Drawing also advances the effect, by at most one step a call, so a long pause skips no frames.
// When the last layer is through, the effect switches itself off and frees its pictures.
void Tqm_Man::DrawKongfuPictures(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (!KongfuEffect) return;
  std::array<int32_t, 3>& c = KongfuCounters;
  if (qm_NowTime - KongfuFrameTime > 200) {
    KongfuFrameTime = qm_NowTime;
    // The counters are chained. At step 5 the second becomes 1, at step 26 it reaches 22 and the
    // third becomes 1, and at step 50 the third reaches 25 and ends the effect, a little over 10
    // seconds after the start.
    ++c[0];
    if (c[0] >= 5) {
      ++c[1];
      if (c[1] >= 22) ++c[2];
    }
  }
  if (c[2] >= 25) {
    c = {};
    KongfuEffect = 0;
    Kongfu.reset();
    return;
  }
  // Stands after the counting, so an effect without pictures still runs to its end and clears
  // KongfuEffect.
  if (!Kongfu) return;
  const int32_t sx = X - originX, sy = Y - originY;
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  // Frames are squares stacked downwards in the picture: frame 3 with side 200 is cut from rows
  // 600 to 800.
  const auto layer = [&](const Tqm_Mem8bit& pic, int32_t n, int32_t side, int32_t dx) {
    canvas.Additive(sx + dx, sy - 150, pic, TRect{0, n * side, side, n * side + side}, dest);
  };
  // By the steps above, the first layer shows in steps 0 to 28, the second in 5 to 25 and the
  // third in 26 to 49, so the first overlaps both others.
  if (c[0] < 29) layer((*Kongfu)[0], c[0], 200, -100);
  if (c[1] >= 1 && c[1] <= 21) layer((*Kongfu)[1], c[1], 200, -100);
  if (c[2] >= 1 && c[2] <= 24) layer((*Kongfu)[2], c[2], 240, -125);
}

bool Tqm_Man::WearsGlowEquipment() const {
  for (const uint16_t id : VisibleItems())
    if (IsSpecialEquipment(id)) return true;
  return false;
}

void Tqm_Man::AdvanceGlowFrames() {
  if (WearsGlowEquipment() && qm_NowTime - EquipmentGlowTime >= 80) {
    EquipmentGlowTime = qm_NowTime;
    // One period for each counter in EquipmentGlow: the first runs 0..10, the second 0..28.
    // Another counter would need another period here, or the loop would read past the table.
    static constexpr uint8_t kEquipmentPeriods[2] = {11, 29};
    for (size_t i = 0; i < EquipmentGlow.size(); ++i)
      EquipmentGlow[i] = static_cast<uint8_t>((EquipmentGlow[i] + 1) % kEquipmentPeriods[i]);
  }
  // Stands outside the test above because the auras depend on the pill marks and keep their own
  // clocks, whatever is worn.
  AdvanceAuraEffects();
}

// ---- the aura effects ----------------------------------------------------------------

void Tqm_ManManager::LoadAuraKinds() {
  if (AuraKindsLoaded) return;
  // Set before the loading, so later calls return at once whatever the loads gave.
  AuraKindsLoaded = 1;
  for (size_t k = 0; k < AuraKinds.size(); ++k) {
    AuraKind& a = AuraKinds[k];
    // Entry names count from 1 while the index counts from 0: index 6 loads Flash07.
    const std::string entry = "Flash0" + std::to_string(k + 1);
    LoadOverlayPicture(a.Picture, "pic\\PyaFlash01.mrg", entry.c_str());
    a.Interval = 100;
    // Index 6 is the one kind whose frames are stacked downwards (Layout 2); the others lie side
    // by side (Layout 1). DrawAuraEffectsAt cuts the frames by this value.
    if (k == 6) {
      a.FrameCount = 13, a.Layout = 2, a.Width = 150, a.Height = 150;
    } else {
      a.FrameCount = k == 0 ? 24 : 8, a.Layout = 1, a.Width = 320, a.Height = 320;
    }
  }
}

// The aura methods use ManManager without a test of their own, so this check has to come first in
// each of them.
bool Tqm_Man::ShowsAuraEffects() const {
  return ManManager && HasPillMark();
}

void Tqm_Man::AdvanceAuraEffects() {
  if (!ShowsAuraEffects()) return;
  ManManager->LoadAuraKinds();
  for (size_t k = 0; k < PillMarks.size(); ++k) {
    if (!PillMarks[k]) continue;
    const Tqm_ManManager::AuraKind& a = ManManager->AuraKinds[k];
    if (qm_NowTime - AuraFrameTimes[k] < a.Interval) continue;
    AuraFrameTimes[k] = qm_NowTime;
    // With 8 frames, the step after frame 7 returns to 0. For an effect played once, that step
    // also clears the pill mark, which ends both its counting and its drawing.
    if (++AuraFrames[k] >= a.FrameCount) {
      AuraFrames[k] = 0;
      if (AuraPlayOnce[k]) PillMarks[k] = 0;
    }
  }
}

void Tqm_Man::DrawAuraEffects(int32_t originX, int32_t originY, Tqm_MemSur& dest) const {
  // Most characters show none: the scene kind is asked only for those that do.
  if (!ShowsAuraEffects()) return;
  const uint8_t kind = ViewSceneKind();
  // In scene kind 2 the effects stand at the origin point itself; the map
  // view lowers them by 13.
  const int32_t sx = kind == 2 ? originX : X - originX, sy = kind == 2 ? originY : Y - originY;
  DrawAuraEffectsAt(sx, kind == 0 ? sy + 13 : sy, dest);
}

// Only reads the frame numbers; AdvanceAuraEffects moves them. It loads the kinds itself because a
// drawing may come before the first advance.
void Tqm_Man::DrawAuraEffectsAt(int32_t sx, int32_t sy, Tqm_MemSur& dest) const {
  if (!ShowsAuraEffects()) return;
  ManManager->LoadAuraKinds();
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  for (size_t k = 0; k < PillMarks.size(); ++k) {
    if (!PillMarks[k]) continue;
    if (AuraHidden && k >= 1 && k <= 5) break;
    const Tqm_ManManager::AuraKind& a = ManManager->AuraKinds[k];
    const int32_t f = AuraFrames[k];
    // Frame 3 of a 320 wide side-by-side picture is cut from columns 960 to 1280; frame 3 of the
    // stacked 150 high one from rows 450 to 600.
    const TRect frame = a.Layout == 1 ? TRect{f * a.Width, 0, f * a.Width + a.Width, a.Height}
                                      : TRect{0, f * a.Height, a.Width, f * a.Height + a.Height};
    // Centres the picture 54 above the point. A 320 high frame thus starts at sy - 214, or at sy -
    // 232 for the raised kinds, and the 150 high one at sy - 129.
    int32_t y = sy - a.Height / 2 - 54;
    if (k >= 1 && k <= 5) y -= 18;  // kinds 2..6 stand higher
    canvas.Additive(sx - a.Width / 2, y, a.Picture, frame, dest);
  }
}

// ---- the title holders' pictures ----------------------------------------------------

void Tqm_ManManager::LoadTitlePictures() {
  if (TitlePicturesLoaded) return;
  TitlePicturesLoaded = 1;
  LoadOverlayPicture(Crowns[0], "pic\\king.mrg", "king");
  LoadOverlayPicture(Crowns[1], "pic\\king.mrg", "kings");
  // The first three entries are the scene's marks for ranks 1 to 3, the last three the map view's.
  // DrawTitleOverlays relies on this order when it adds 0 or 3 to the rank.
  static constexpr const char* kRanks[6] = {"3", "2", "1", "6", "5", "4"};
  for (size_t i = 0; i < 6; ++i) LoadOverlayPicture(RankMarks[i], "pic\\Tenth.mrg", kRanks[i]);
  LoadOverlayPicture(EquipmentMarks[0], "pic\\KongFu.mrg", "076");
  LoadOverlayPicture(EquipmentMarks[1], "pic\\KongFu3.mrg", "217");
  for (size_t i = 0; i < RankingHolderGlows.size(); ++i)
    LoadOverlayPicture(RankingHolderGlows[i], "pic\\EP15.mrg", ("God_bmp" + std::to_string(i + 1)).c_str());
}

// These counters belong to the manager, so all holders of a title show the same frame at the same
// time.
void Tqm_ManManager::StepTitleCounters() {
  if (qm_NowTime - CounterATime > 200) {
    CounterATime = qm_NowTime;
    CounterA = (CounterA + 1) % 6;
  }
  // Without a player manager all slots count as unheld, and the rank counters stand still.
  const std::array<uint32_t, 3> held = qm_PlayerManager ? qm_PlayerManager->TitleHolders2 : std::array<uint32_t, 3>{};
  for (size_t i = 0; i < 3; ++i) {
    if (held[i] == 0 || qm_NowTime - CountersBTime[i] <= 200) continue;
    CountersBTime[i] = qm_NowTime;
    // Frames 0 to 4 play once as a lead-in; after frame 12 the count goes back to 5 and loops over
    // 5..12.
    if (++CountersB[i] >= 13) CountersB[i] = 5;
  }
}

void Tqm_Man::DrawTitleOverlays(int32_t originX, int32_t originY, bool scene, Tqm_MemSur& dest) {
  // An id of 0 must stop here: an unheld rank slot also holds 0 and would match it below.
  if (!ManManager || !qm_PlayerManager || Id == 0) return;
  Tqm_ManManager& men = *ManManager;
  const Tqm_PlayerManager& pm = *qm_PlayerManager;
  const auto id = static_cast<uint32_t>(Id);
  const bool rankHolder = IsManInPlayerListB(*this), worldTitle = IsInPlayerListA(id);
  const bool listed = IsInPlayerIdArray(id);
  // Special equipment glows on a character that holds no title.
  const bool glowing = !rankHolder && !worldTitle && WearsGlowEquipment();
  const int32_t rankingHolder = SocialHooks.RankingHolderPlayer ? SocialHooks.RankingHolderPlayer() : 0;
  const bool firstOfRanking = rankingHolder > 0 && rankingHolder == Id;
  // A character without any mark still gets his companion, but leaves before the title pictures
  // are loaded.
  if (!rankHolder && !worldTitle && !listed && !glowing && !firstOfRanking) {
    if (CompanionKind) DrawCompanion(originX, originY, CompanionKind, !scene, dest);
    return;
  }
  men.LoadTitlePictures();
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  const int32_t sx = X - originX, sy = Y - originY;
  const auto frame = [&](const Tqm_Mem8bit& pic, int32_t w, int32_t h, int32_t n, int32_t dx, int32_t dy) {
    canvas.Additive(sx + dx, sy + dy, pic, TRect{0, n * h, w, n * h + h}, dest);
  };
  if (glowing) {
    frame(men.EquipmentMarks[0], 150, 150, 0, -75, -120);
    frame(men.EquipmentMarks[1], 200, 200, 0, -100, -150);
  }
  const auto crown = [&] {
    if (scene) frame(men.Crowns[0], 160, 180, men.CounterA, -80, -150);
    else frame(men.Crowns[1], 120, 135, men.CounterA, -60, -110);
  };
  // Holding a rank suppresses the crown of the world title, but not the crown of a listed player.
  if (!rankHolder && worldTitle) crown();
  if (listed) crown();
  // The ranking marks of ranks 1..3: picture, frame size and place, scene
  // variant first, then the map view's.
  static constexpr struct {
    int32_t w, h, dx, dy;
  } kRankMarks[2][3] = {{{206, 210, -100, -150}, {178, 194, -90, -150}, {136, 92, -70, -50}},
                        {{240, 240, -120, -150}, {240, 240, -120, -170}, {102, 69, -50, -40}}};
  for (size_t rank = 0; rank < 3; ++rank) {
    if (pm.TitleHolders2[rank] != id) continue;
    const auto& m = kRankMarks[scene ? 0 : 1][rank];
    // Rank index 1 on the map view takes picture 3 + 1 = 4, with the second size and place of the
    // second row.
    frame(men.RankMarks[(scene ? 0 : 3) + rank], m.w, m.h, men.CountersB[rank], m.dx, m.dy);
  }
  // The ranking's first player glows; a scene draws the companion after the
  // glow, the map view before it. The glow stays on its first picture:
  // nothing gives the ranking holder the count that would turn it.
  const auto glow = [&] {
    if (firstOfRanking) frame(men.RankingHolderGlows[0], 200, 200, 0, -100, -140);
  };
  if (scene) glow();
  if (CompanionKind) DrawCompanion(originX, originY, CompanionKind, !scene, dest);
  if (!scene) glow();
}

// The companion copies the character's direction, action and frame, so both move in step. Kinds
// outside 1..6 draw nothing, which also keeps the code table within its bounds.
void Tqm_Man::DrawCompanion(int32_t originX, int32_t originY, uint8_t kind, bool small, Tqm_MemSur& dest) {
  static constexpr int32_t kCodes[6] = {10786, 10789, 10792, 10787, 10785, 10793};
  // The companion's place beside the character by its direction 0..7.
  static constexpr struct {
    int32_t dx, dy;
  } kPlaces[8] = {{-50, -25}, {65, 25}, {60, 0}, {60, -25}, {50, -25}, {-50, -25}, {-50, 0}, {-65, 25}};
  if (kind < 1 || kind > 6) return;
  const auto& place = kPlaces[Dir & 7];
  ManFigureCanvas().Role(small, X - originX + place.dx, Y - originY + place.dy, kCodes[kind - 1], LookAction(Action), Dir,
                         Frame, 0, dest);
}

// ---- on a ship's deck ----------------------------------------------------------------

void Tqm_Man::DrawAboard(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  // Only the low six bits of HideState hold the state, so 0x4A counts as 10 too. Nothing is drawn
  // outside scene kind 0.
  if ((HideState & 0x3F) == 10 || ViewSceneKind() != 0) return;
  const uint8_t marker = ChooseMarker();
  // Action 1 is kept; any other action is shown as 7 on deck.
  const int32_t pose = Action == 1 ? 1 : 7;
  if (HeadEffectFlags & kGlowMarkBit) DrawHeadGlow(originX, originY, dest);
  Tqm_FigureCanvas& canvas = ManFigureCanvas();
  // The figure stands at the deck point, not at X and Y.
  const int32_t x = DeckX - originX, y = DeckY - originY;
  // A pair in the couple pose on the deck keeps its rings and its lift. On
  // the deck too the figure's drawn pixels take the mouse.
  if (InCouplePose()) DrawCoupleRing(originX, originY, dest);
  // The figure is composed straight from Figure, so pose and look codes do not show on deck.
  DrawFigureUnderMouse(
      [&] {
        if (InCouplePose())
          canvas.LiftedComposite(false, x, y, Figure, pose, Dir, Frame, ShownItems(), marker, PoseHeight, 5, dest);
        else canvas.Composite(false, x, y, Figure, pose, Dir, Frame, ShownItems(), marker, dest);
      },
      this);
}

// ---- the disguise picture -------------------------------------------------------------

void Tqm_Man::DrawDisguise(int32_t originX, int32_t originY) {
  // Each row gives the frame count and the size of one frame; the frames lie side by side in the
  // picture.
  static constexpr struct {
    uint8_t state;
    const char* picture;
    uint8_t frames;
    int32_t w, h;
  } kDisguises[] = {{2, "fgt001", 6, 80, 60},   {3, "anm001", 3, 64, 64},  {4, "anm014", 3, 64, 64},
                    {5, "anm008", 3, 64, 64},   {6, "anm012", 3, 64, 64},  {11, "anm021", 3, 64, 64},
                    {13, "seaf68", 2, 64, 64},  {15, "anm022", 3, 64, 64}};
  const uint8_t state = HideState & 0x3F;
  const auto* d = std::find_if(std::begin(kDisguises), std::end(kDisguises),
                               [state](const auto& e) { return e.state == state; });
  if (d == std::end(kDisguises)) return;
  // Riding a ship (his ship id set) only the disguise of state 4 shows, and
  // that of state 2 on his own ship (a ship carries its captain's id).
  if (RideOwnerId != 0 && state != 4 && !(state == 2 && RideOwnerId == static_cast<int32_t>(Id))) return;
  const uint8_t scene = ViewSceneKind();
  if (scene != 0 && scene != 1 && scene != 6 && scene != 8) return;
  if (qm_NowTime - DisguiseFrameTime > 240) {
    DisguiseFrameTime = qm_NowTime;
    if (++DisguiseFrame >= d->frames) DisguiseFrame = 0;
  }
  // The frame number outlives a change of disguise. Coming from state 2 at frame 5 to state 13
  // with its 2 frames, it would otherwise cut from beyond the picture.
  if (DisguiseFrame >= d->frames) DisguiseFrame = 0;
  const int32_t sx = X - originX, sy = Y - originY;
  TRect to;
  if (scene == 0) {
    // While sailing the picture hangs over the deck point, and 20 higher than over a character on
    // foot.
    const bool sailing = AboardShip && ManManager && ManManager->Aboard;
    const int32_t x = sailing ? DeckX - originX - 16 : sx - 16, y = sailing ? DeckY - originY - 140 : sy - 120;
    // The map view shows half size: 80 by 60 becomes 40 by 30, and 64 by 64 becomes 32 by 32. The
    // other scenes use three quarters, except state 11, which stays at half.
    to = state == 2 ? TRect{x, y, x + 40, y + 30} : TRect{x, y, x + 32, y + 32};
  } else if (state == 2) {
    to = TRect{sx - 24, sy - 150, sx + 36, sy - 105};
  } else if (state == 11) {
    to = TRect{sx - 16, sy - 150, sx + 16, sy - 118};
  } else {
    to = TRect{sx - 24, sy - 150, sx + 24, sy - 102};
  }
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t picture = canvas.FindPicture(d->picture);
  if (picture < 0) return;
  const int32_t f = DisguiseFrame;
  canvas.DrawPictureStretch(picture, to, TRect{f * d->w, 0, f * d->w + d->w, d->h}, true);
}
