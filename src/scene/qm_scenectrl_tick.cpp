// The scene tick (once per frame, after the received messages and before
// the drawing), the scene drawing with the light buffer and the labels over
// the map, the command blocking of some maps and the small scene queries.
#include <algorithm>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/dxsurface.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/house_scene_hooks.h"
#include "scene/hq_scene_hooks.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_artscreen.h"
#include "scene/scene_hover_labels.h"
#include "scene/scene_particles.h"
#include "scene/scene_weather.h"
#include "scene/scene_yard.h"
#include "scene/sea_scene_hooks.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/mapview_hooks.h"
#include "world/qm_body.h"
#include "world/qm_car.h"
#include "world/qm_grounditem.h"
#include "world/qm_horse.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

// Elapsed ms since t as an unsigned 32-bit difference.
uint32_t Since(uint32_t t) { return qm_NowTime - t; }

// Refill of one pair during the overnight rest: the whole time's amount is
// added to the value reached so far, the maximum caps it.
template <class T>
void Refill(T& current, T maximum, uint64_t elapsed) {
  const uint64_t top = static_cast<uint64_t>(maximum < 0 ? 0 : maximum);
  const uint64_t sum = static_cast<uint64_t>(current < 0 ? 0 : current) + top * elapsed / 15000;
  current = static_cast<T>(std::min(sum, top));
}

}  // namespace

uint32_t Tqm_SceneCtrl::TrainingDuration(int32_t cursor, uint8_t subState, bool first, int32_t actionDuration,
                                         bool yesNoPending) {
  switch (cursor) {
    // Cursor 22 outside sub-state 2 takes the default like every other.
    case 22: return subState == 2 ? 8000 : 5000;
    case 47: return first ? 180000 : 360000;
    case 48: return 2500;
    case 49: return 1500;
    case 53: return static_cast<uint32_t>(std::max(actionDuration, 0));
    case 55: case 60: return 15000;
    case 63: case 78: return 8000;
    case 65: return first ? 600000 : yesNoPending ? 120000 : 1200000;
    case 66: return 18000;
    case 67: return first ? 450000 : 900000;
    case 102: return 10000;
    default: return 5000;
  }
}

void Tqm_SceneCtrl::PassDayPeriodToNpcs() {
  if (NPCManager) NPCManager->OnHourChanged(static_cast<uint8_t>(Period % 12));
}

void Tqm_SceneCtrl::RefreshSpecialMapNpcs() {
  if (NPCManager) NPCManager->OnQuarterChanged();
}

void Tqm_SceneCtrl::BeginOvernightRest() {
  RestStart = qm_NowTime;
  Resting = 1;
  RestRefill = 1;
}

void Tqm_SceneCtrl::Tick() {
  // The particles go on in every scene, also while a change is awaited.
  if (SceneParticleHooks.Step) SceneParticleHooks.Step();
  if (ChangePending && Since(ChangeTime) > kGiveUpMs) RechangeScene();
  if (SceneWait && Since(SceneLoadTime) > kGiveUpMs) {
    // As if the server's scene-changed message had come.
    if (SceneHooks.SceneChanged) SceneHooks.SceneChanged();
    else SceneWait = 0;
  }
  if (SceneWait || ChangePending) return;
  if (FightWait && !InBattle() && Since(FightWaitTime) > kGiveUpMs) {
    FightWait = 0;
    // No battle came: the fight effect waiting for it ends too.
    EndFightAction();
  }
  if (Mib_Event && Mib_Event->FClickLock && Since(Mib_Event->LockTime) >= 3000) Mib_Event->FClickLock = 0;
  UpdateCalendar();
  UpdateLight();
  // The overnight rest.
  if (Resting && RestRefill && qm_Role1) {
    const uint32_t e = Since(RestStart);
    Tqm_Role& r = *qm_Role1;
    Refill(r.FEssence, r.FMaxEssence, e);
    Refill(r.FQi, r.FMaxQi, e);
    Refill(r.FSpirit, r.FMaxSpirit, e);
    Refill(r.FForce, r.FMaxForce, e);
    if (e > 15000) {
      RestRefill = 0;
      const Tqm_Man* own = OwnMan();
      if ((!own || own->Group == 0 || own->GroupLeader) && SceneHooks.SendRestEnd) SceneHooks.SendRestEnd();
    }
  }
  // The timed work of a working cursor.
  if (Working && qm_Cursor) {
    const bool first = SceneHooks.FirstServerKind && SceneHooks.FirstServerKind();
    const int32_t cursor = qm_Cursor->CurrentCursor;
    const bool pending = SceneHooks.YesNoPending && SceneHooks.YesNoPending();
    uint32_t d = TrainingDuration(cursor, qm_Cursor->WorkState, first, qm_Cursor->ActionDuration, pending);
    if ((cursor == 47 || cursor == 65 || cursor == 67) && SceneHooks.PracticeTimeMs) {
      const int32_t ms = SceneHooks.PracticeTimeMs();
      if (ms >= 0) d = static_cast<uint32_t>(ms);
    }
    if (Since(WorkStart) > d) qm_Cursor->TimedActionDone();
    else qm_Cursor->TimedActionProgress();
    if (Working && Since(WorkStart) < d && qm_Cursor->CurrentCursor == 60) RestoreOverTime(WorkStart, d);
  }
  // The practice a mini game took the cursor from goes on by itself.
  if (qm_Cursor && qm_Cursor->CursorMode == 1 && SceneHooks.PracticeFrame) SceneHooks.PracticeFrame();
  // The head action starts with the effect runner.
  if (!ActionBusy && ActionCount > 0) RunEffect();
  // The dialogue's next line once its last speaker has finished.
  DialogueTick();
  switch (SceneKind) {
    case 0: case 1: case 6: case 8:
      TickMap();
      break;
    case 2:
      // The battle screen's tick (field preparation, the battle's frame
      // step); once the battle object is gone the scene is reloaded.
      if (InBattle() && SceneHooks.BattleTick) SceneHooks.BattleTick();
      if (!InBattle()) ReloadScene();
      break;
    case 3:
      // The advanced skills' work, the zone work and its pointer go on
      // under a mini-game.
      StepMiniGame();
      if (qm_Cursor && qm_Cursor->CursorMode == 3 && SceneHooks.AdvancedSkillsFrame) SceneHooks.AdvancedSkillsFrame();
      if (SceneHooks.WorkFrame) SceneHooks.WorkFrame();
      StepWorkCursor();
      break;
    case 5:
      // The shipyard's workers go on with their stages and animations.
      if (SceneYardHooks.Step) SceneYardHooks.Step();
      break;
    case 7: case 9:
      if (SceneHooks.PlacementFrame) SceneHooks.PlacementFrame();
      break;
    case 11:
      // The light builder's lights go on with their animation.
      if (SceneArtScreenHooks.LightBuilderStep) SceneArtScreenHooks.LightBuilderStep();
      break;
    default:
      break;
  }
}

void Tqm_SceneCtrl::TickMap() {
  if (ManManager) ManManager->Tick();
  if (ChildManager) ChildManager->Update();
  if (NPCManager) NPCManager->Tick();
  if (HunterManager) HunterManager->Tick();
  if (SeaSceneHooks.CartsFrame) SeaSceneHooks.CartsFrame();
  if (SceneHooks.AdvancedSkillsFrame) SceneHooks.AdvancedSkillsFrame();
  if (SeaSceneHooks.MapFrame) SeaSceneHooks.MapFrame();
  if (SceneHooks.ResourceSpotsFrame) SceneHooks.ResourceSpotsFrame();
  // The camera follows the own character (scrolling at the screen's edges),
  // on the ship's deck its deck position, under sail with the sailing panel
  // shown the ship; it is centred on it only when a scene is entered.
  if (const Tqm_Man* own = OwnMan(); own && qm_MapCtrl) {
    const bool deck = own->AboardShip && ManManager && ManManager->Aboard;
    int32_t x = deck ? own->DeckX : own->GetX(), y = deck ? own->DeckY : own->GetY();
    if (!deck && SeaSceneHooks.SailingCamera) SeaSceneHooks.SailingCamera(x, y);
    qm_MapCtrl->Follow(x, y);
  }
  // While the own character walks its path the frame's map work ends here:
  // no event object is offered, the work zones and the pointer wait.
  if (const Tqm_Man* own = OwnMan(); own && own->Action == 1) return;
  // The event objects under the own character and the pointer, then the
  // work zones.
  if (SceneHooks.ClearHouseTitle) SceneHooks.ClearHouseTitle();
  if (qm_MapCtrl && qm_MenuHandler)
    OfferEventObjects(qm_MenuHandler->MouseX + qm_MapCtrl->OriginX, qm_MenuHandler->MouseY + qm_MapCtrl->OriginY);
  else
    OfferEventObjects(-1, -1);
  if (SceneHooks.WorkFrame) SceneHooks.WorkFrame();
  StepWorkCursor();
}

void Tqm_SceneCtrl::StepWorkCursor() {
  const Tqm_Man* own = OwnMan();
  if (!qm_Cursor || !MibDraw || !qm_Role1 || !own) return;
  // Not while the own character walks; on a ship's deck its hot spots
  // choose the pointer.
  if (own->Action == 1 || (own->AboardShip && ManManager && ManManager->Aboard)) return;
  const int32_t kind = MibDraw->HitKind;
  if (kind == -1) {
    if (qm_Cursor->CurrentCursor == 21) qm_Cursor->ChangeCursor(20);
  } else if (kind >= 1 && kind <= 4 && qm_Cursor->CurrentCursor == 20 &&
             Tqm_Role::ToolWorksHitKind(qm_Role1->FWorkToolId, kind)) {
    qm_Cursor->ChangeCursor(21);
  }
}

// ---- drawing --------------------------------------------------------------------

void Tqm_SceneCtrl::PayScreenClear() {
  if (!ScreenClearOwed) return;
  ScreenClearOwed = false;
  if (ScreenPic.Pixels && ScreenPic.Width == kScreenWidth && ScreenPic.Height >= kScreenHeight)
    FillRows(ScreenPic.Pixels, 0, kScreenHeight);
}

void Tqm_SceneCtrl::DrawScene() {
  LastDrawn = 0;
  // The map view's ground is the first thing drawn into ScreenPic (its pass
  // clears the picture where needed); every other scene draws over a
  // cleared picture.
  const bool mapView = (SceneKind == 0 || SceneKind == 12) && qm_MapCtrl && ScreenPic.Pixels && ViewHooksInstalled &&
                       MapViewHooks.DrawKindGround;
  if (!mapView) PayScreenClear();
  // The light map gets the scene's one level (held by the map until a
  // light is drawn into it), or the dither pattern of the level.
  if (LightPic.Whole()) {
    const int32_t mode = BattleMode(), battleMap = BattleMap();
    const bool full = SceneKind == 3 || SceneKind == 10 || SceneKind == 11 ||
                      (SceneKind == 2 && InBattle() &&
                       (mode == 11 || mode == 13 || mode == 15 || mode == 19 ||
                        (mode == 12 && battleMap >= 9601 && battleMap <= 9603)));
    const uint16_t level = static_cast<uint16_t>(Light);
    if (full) LightPic.SetLevel(64);
    else if (qm_Role1 && qm_Role1->FStatus[9] != 0) FillDither(LightPic.Pic().Pixels, level, kScreenHeight);
    else LightPic.SetLevel(level);
  }
  switch (SceneKind) {
    case 0: case 1: case 6: case 8: case 12:
      // The map view draws the scene's ground, then the characters and the
      // scene's standing pieces by their depth, then the layers above them
      // (through the hooks the controller gave it).
      if (qm_MapCtrl && ScreenPic.Pixels) {
        try {
          qm_MapCtrl->Draw(ScreenPic);
          // A map view that drew no ground drew nothing.
          PayScreenClear();
          if (SceneWeatherHooks.Render) SceneWeatherHooks.Render(ScreenPic, false);
          // The moving arrows and the trap fly over the weather.
          if (SceneHooks.DrawMapEffects) SceneHooks.DrawMapEffects(ScreenPic, qm_MapCtrl->OriginX, qm_MapCtrl->OriginY);
        } catch (const std::exception& e) {
          // A ground pass that failed before its tiles leaves a cleared picture.
          PayScreenClear();
          AddErrorLog(std::string("scene drawing: ") + e.what());
        }
      }
      break;
    case 7:
      // A headquarters zone being arranged shows its arranging view instead
      // of the map (drawn as a furnishing view).
      if (HqSceneHooks.DrawArranging && ScreenPic.Pixels) {
        if (ScreenPic.Width == kScreenWidth && ScreenPic.Height >= kScreenHeight)
          FillRows(ScreenPic.Pixels, 0, kScreenHeight);
        try {
          HqSceneHooks.DrawArranging(ScreenPic);
          LastDrawn = 3;
        } catch (const std::exception& e) {
          AddErrorLog(std::string("arranging view drawing: ") + e.what());
        }
      }
      break;
    case 9:
      // A house being furnished shows its furnishing view instead of the map.
      if (HouseSceneHooks.DrawHouseFurnishing && ScreenPic.Pixels) {
        // What the house's ground leaves uncovered is black.
        if (ScreenPic.Width == kScreenWidth && ScreenPic.Height >= kScreenHeight)
          FillRows(ScreenPic.Pixels, 0, kScreenHeight);
        try {
          HouseSceneHooks.DrawHouseFurnishing(ScreenPic);
          LastDrawn = 3;
        } catch (const std::exception& e) {
          AddErrorLog(std::string("furnishing view drawing: ") + e.what());
        }
      }
      break;
    case 2:
      // The battle screen draws the battle field.
      if (InBattle() && SceneHooks.DrawBattle && ScreenPic.Pixels) {
        try {
          SceneHooks.DrawBattle(ScreenPic);
          // A forced weather shows over the battle field (the main weather only).
          if ((BattleWeather != 0 || SavedWeather != 0) && SceneWeatherHooks.Render) SceneWeatherHooks.Render(ScreenPic, true);
        } catch (const std::exception& e) {
          AddErrorLog(std::string("battle drawing: ") + e.what());
        }
      }
      break;
    case 3:
      DrawMiniGame();
      break;
    case 4:
      DrawDiceTable();
      break;
    case 5:
      // The shipyard shows instead of the map.
      if (SceneYardHooks.Frame && ScreenPic.Pixels) {
        try {
          SceneYardHooks.Frame(ScreenPic);
        } catch (const std::exception& e) {
          AddErrorLog(std::string("shipyard drawing: ") + e.what());
        }
      }
      break;
    case 10:
    case 11: {
      // The self-made art screens: the light preview (10), the light builder (11).
      auto* frame = SceneKind == 10 ? SceneArtScreenHooks.LightPreview : SceneArtScreenHooks.LightBuilder;
      if (frame && ScreenPic.Pixels) {
        try {
          frame(ScreenPic);
        } catch (const std::exception& e) {
          AddErrorLog(std::string("art screen drawing: ") + e.what());
        }
      }
      break;
    }
    default:
      break;
  }
}

void Tqm_SceneCtrl::DrawMapLabels(Tqm_MemSur& dest) {
  if (SceneKind != 0 && SceneKind != 1 && SceneKind != 6 && SceneKind != 8) return;
  if (!qm_MapCtrl || !dest.Pixels) return;
  if (NPCManager) NPCManager->DrawLabels(qm_MapCtrl->OriginX, qm_MapCtrl->OriginY, dest);
  if (HunterManager) HunterManager->DrawLabels(qm_MapCtrl->OriginX, qm_MapCtrl->OriginY, dest);
}

void Tqm_SceneCtrl::DrawHoverInfo() {
  if (SceneKind != 0 && SceneKind != 1 && SceneKind != 6 && SceneKind != 8) return;
  if (!qm_MapCtrl) return;
  // The characters' bubbles, emotes and name blocks, then their battle marks.
  qm_MapCtrl->DrawOverlays();
  qm_MapCtrl->DrawBattleMarks();
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  // The frame is the surface the widgets draw on, locked while the texts go
  // into it.
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TDirectDrawSurface* const target = canvas.Target ? canvas.Target : DXDraw ? &DXDraw->Surface : nullptr;
  if (SceneHoverHooks.DrawPlotLabels) {
    TLockedView frame(target);
    if (frame.Ok()) SceneHoverHooks.DrawPlotLabels(ox, oy, frame.View());
  }
  DrawHoveredLabel(ox, oy);
  // Last, over every label: the festival's shots and effects, then the
  // particle bursts and firework letters. They keep their colours at night.
  TLockedView frame(target);
  if (!frame.Ok()) return;
  if (SceneHoverHooks.DrawAmmunition) SceneHoverHooks.DrawAmmunition(frame.View());
  if (SceneParticleHooks.Draw) SceneParticleHooks.Draw(frame.View(), ox, oy);
}

void Tqm_SceneCtrl::DrawHoveredLabel(int32_t ox, int32_t oy) {
  // The label of the object under the mouse: a character's name block (also
  // with the names turned off, in disguise or aboard a cart), a child's
  // name, a follower's name, a pet's name with its satiety and fatigue, a
  // horse's name with its bars, a ground item's name (while Ctrl is not
  // held), a body's label; an NPC's or a monster's title and name (also with
  // the names turned off) and the labels of the features' map objects go
  // into the frame itself.
  if (!qm_MenuHandler) return;
  TObject* hovered = qm_MenuHandler->Hover;
  if (!hovered) return;
  bool inside = false, scene = false;
  if (MapViewHooks.RideSeenFromInside) inside = MapViewHooks.RideSeenFromInside(scene);
  if (auto* man = dynamic_cast<Tqm_Man*>(hovered)) {
    if (inside)
      man->DrawNameBlockOnBoard(ox, oy);
    else
      man->DrawNameBlock(ox, oy);
    return;
  }
  if (auto* child = dynamic_cast<TDrel_ChildMan*>(hovered)) return child->DrawLabels(ox, oy);
  if (auto* car = dynamic_cast<Tqm_Car*>(hovered)) return car->DrawName(ox, oy);
  if (auto* pet = dynamic_cast<Trf_Pet*>(hovered)) return pet->DrawNameAndBars(ox, oy);
  if (auto* horse = dynamic_cast<Tqm_Horse*>(hovered)) return horse->DrawLabel(ox, oy);
  if (auto* item = dynamic_cast<Tqm_GroundItem*>(hovered)) return item->DrawNameLabel(ox, oy);
  if (auto* body = dynamic_cast<Tqm_Body*>(hovered)) return body->DrawLabel(ox, oy);
  // The frame is the surface the widgets draw on, locked while the label
  // goes into it.
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TLockedView frame(canvas.Target ? canvas.Target : DXDraw ? &DXDraw->Surface : nullptr);
  if (!frame.Ok()) return;
  if (auto* npc = dynamic_cast<Tqm_NPC*>(hovered)) return npc->DrawLabels(ox, oy, frame.View());
  if (auto* hunter = dynamic_cast<Tqm_Hunter*>(hovered)) return hunter->DrawLabels(ox, oy, frame.View());
  if (SceneHoverHooks.DrawFeatureLabel) SceneHoverHooks.DrawFeatureLabel(hovered, ox, oy, frame.View());
}

// ---- command blocking and queries ----------------------------------------------------

bool Tqm_SceneCtrl::IsCommandBlocked(int32_t kind) const {
  static const char* const kTexts[9] = {"此场景无法", "组队", "PK", "切磋", "交易",
                                        "使用挪动仪", "使用神行术", "抓拿公敌", "叫战"};
  if (kind < 0 || kind > 7) return false;
  bool blocked = false;
  if (MapId >= 15935 && MapId <= 15949) blocked = kind == 5;
  else if (MapId == 17369) blocked = true;
  else if (MapId >= 17370 && MapId <= 17379) blocked = kind == 0 || kind == 1 || kind == 2 || kind == 6;
  if (blocked) Note(std::string(kTexts[0]) + kTexts[kind + 1], 0);
  return blocked;
}

int32_t Tqm_SceneCtrl::GameMinuteOfDay() const {
  return static_cast<int32_t>(Since(CalendarBase) / 5000 + (GameQuarterClock % 96) * 15);
}

void Tqm_SceneCtrl::SendHoveredManId() {
  const auto* man = qm_MenuHandler ? dynamic_cast<const Tqm_Man*>(qm_MenuHandler->Hover) : nullptr;
  const Tqm_Man* own = OwnMan();
  if (!man || (own && man->Id == own->Id) || !ManManager || ManManager->IndexOfId(static_cast<uint32_t>(man->Id)) < 0)
    return;
  if (SceneHooks.SendPickedMan) SceneHooks.SendPickedMan(static_cast<uint32_t>(man->Id));
}
