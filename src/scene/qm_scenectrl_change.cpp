// The scene change: loading a map's scene (LoadScene), rebuilding it after a
// battle (ReloadScene), repeating an unanswered change request
// (RechangeScene), the names of the maps; the placement into a scene map
// loaded by name, the restoration of the vital values over time and the
// ship-naming callback.
#include <exception>
#include <limits>
#include <span>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/hq_scene_hooks.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_feature_hooks.h"
#include "scene/scene_particles.h"
#include "scene/scene_weather.h"
#include "scene/sea_scene_hooks.h"
#include "scene/wex_scenehandle.h"
#include "world/drel_childmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_horse.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_placement.h"
#include "world/qm_role.h"

namespace {

// Map names: single maps and runs of consecutive ids (first, last, name).
struct NameRun {
  int32_t first, last;
  const char* name;
};
constexpr NameRun kNames[] = {
    {1, 1, "擂台"},         {3, 3, "休息区"},       {8, 8, "民房"},         {9, 10, "客栈"},
    {14, 19, "破庙"},       {20, 24, "武馆"},       {56, 60, "书院"},       {66, 66, "码头"},
    {103, 103, "马车"},     {1000, 1000, "野外"},   {2000, 2000, "野外"},   {3000, 3000, "野外"},
    {4000, 4000, "野外"},   {1001, 1099, "青石镇"}, {1300, 1308, "长安城"}, {2800, 2810, "洛阳城"},
    {3300, 3308, "开封府"}, {3703, 3703, "卧房"},   {5000, 5000, "西域"},   {6000, 6000, "江南"},
    {7000, 7000, "塞北"},   {8000, 8000, "落霞镇"}, {8100, 8106, "扬州城"}, {9001, 9020, "地宫"},
    {9801, 9899, "东海"},     {1101, 1101, "民房"},
};

// The event objects of a house: one set per house kind (1-20) for the
// ground floors (odd maps) by the decoration style of the kind, one per
// kind range for the upper floors; 0 when none applies.
int32_t HouseEventObjectSet(int32_t m, int32_t kind) {
  int32_t style = 0;
  switch (kind) {
    case 1: case 2: case 7: case 8: style = 1; break;
    case 3: case 4: case 5: case 6: case 9: case 10: case 11: style = 4; break;
    case 12: case 13: case 17: case 18: style = 5; break;
    case 14: case 15: case 16: case 19: case 20: style = 7; break;
    default: return 0;
  }
  const bool ground = m % 2 != 0;
  if (kind <= 6) return ground ? (style == 1 ? 23001 : 23004) : 23002;
  if (kind <= 11) return ground ? (style == 1 ? 23037 : 23006) : 23038;
  if (kind <= 16) return ground ? (style == 5 ? 24001 : 24003) : 24002;
  return ground ? (style == 5 ? 24025 : 24007) : 24026;
}

}  // namespace

std::string Tqm_SceneCtrl::GetSceneName(int32_t m) {
  if (m >= 15904 && m <= 15933) return "迷宫" + std::to_string(m - 15903) + "层";
  if (m >= 15935 && m <= 15949) return "迷宫" + std::to_string(m - 15934) + "层";
  if (m >= 23001 && m <= 23846) return "村庄" + ParityText(m);
  if (m >= 24001 && m <= 24344) return "城镇" + ParityText(m);
  if (m == 4396) return std::string("比武") + "大会";
  for (const auto& r : kNames)
    if (m >= r.first && m <= r.last) return r.name;
  return "";
}

void Tqm_SceneCtrl::SetMapSizeAndCentre(int32_t width, int32_t height) {
  if (!qm_MapCtrl) return;
  qm_MapCtrl->SetMapSize(width, height);
  if (const Tqm_Man* own = OwnMan()) qm_MapCtrl->CenterOn(own->GetX(), own->GetY());
}

// The own man moved to a free place: it jumps there and the position goes
// to the server.
void Tqm_SceneCtrl::Place(int32_t x, int32_t y) {
  Tqm_Man* own = OwnMan();
  if (!own || (own->GetX() == x && own->GetY() == y)) return;
  own->JumpTo(x, y);
  if (SceneHooks.SendSceneLoaded) SceneHooks.SendSceneLoaded(3);
  if (SceneHooks.SendPosition)
    SceneHooks.SendPosition(static_cast<uint16_t>(x), static_cast<uint16_t>(y), own->Dir);
}

// The own character stepped in on a blocked cell of the house's or the
// headquarters' grid: the nearest free cell takes it (reported).
void Tqm_SceneCtrl::PlaceOffBlockedBuildingCell() {
  const Tqm_Man* own = OwnMan();
  if (!own) return;
  int32_t x = own->GetX(), y = own->GetY();
  Tqm_Placement::NudgeOffBlockedInHouse(x, y);
  Place(x, y);
}

// Scene kind 0: the map view's ground, the placement, the map size and the
// camera. A map that cannot be loaded is written to the error log and shown
// as an empty ground.
void Tqm_SceneCtrl::LoadMapView(uint16_t mapId, bool shipCamera) {
  if (!MibDraw) return;
  try {
    MibDraw->LoadMap(std::to_string(mapId));
  } catch (const std::exception& e) {
    AddErrorLog("scene " + std::to_string(mapId) + ": " + e.what());
  }
  if (const Tqm_Man* own = OwnMan()) {
    int32_t x = own->GetX(), y = own->GetY();
    // A blocked standing place on one of the large world maps moves to the
    // anchor of its region; the move is reported.
    if (MibDraw->IsBlocked(x / 16, y / 16)) MibDraw->RegionAnchor(mapId, x, y);
    Place(x, y);
  }
  const int32_t width = MibDraw->MapWidth * 48, height = MibDraw->MapHeight * 48;
  // Entered at sea aboard another's ship, the view shows that ship; the
  // captain's own ship stands where he does.
  const Tqm_Man* own = OwnMan();
  int32_t shipX = 0, shipY = 0;
  const bool aboardOther =
      own && qm_Role1 && qm_Role1->FShipId != 0 && qm_Role1->FShipId != static_cast<uint32_t>(own->Id);
  if (shipCamera && aboardOther && qm_MapCtrl && SeaSceneHooks.ShipPosition && SeaSceneHooks.ShipPosition(shipX, shipY)) {
    qm_MapCtrl->SetMapSize(width, height);
    qm_MapCtrl->CenterOn(shipX, shipY);
    return;
  }
  SetMapSizeAndCentre(width, height);
}

void Tqm_SceneCtrl::LoadMapObjects(uint16_t m) {
  // A headquarters zone keeps the NPCs and monsters it had: only its event
  // objects are loaded.
  const bool characters = SceneKind != 6;
  if (characters && NPCManager) NPCManager->Clear();
  if (characters && HunterManager) HunterManager->Clear();
  if (!MibObjects || !Mib_Event) return;
  // The raising object of the last event was an object or NPC of the map
  // being left: no answer may reach it any more.
  Mib_Event->Source = nullptr;
  try {
    MibObjects->LoadMap(m);
  } catch (const std::exception& e) {
    // The objects read before the fault stay; the lists are built from them.
    AddErrorLog("map objects " + std::to_string(m) + ": " + e.what());
    Mib_Event->BuildLists();
  }
  if (!characters) return;
  if (NPCManager)
    NPCManager->LoadMapNpcs(std::span<const MapNpcEntry>(Mib_Event->NpcList.data(), static_cast<size_t>(Mib_Event->NpcCount)));
  if (HunterManager)
    HunterManager->LoadMapHunters(
        std::span<const MapHunterEntry>(Mib_Event->HunterList.data(), static_cast<size_t>(Mib_Event->HunterCount)));
}

// Scene kind 1: the element scene of the map, the placement on a free cell,
// the scene's size and the camera. A scene that cannot be loaded is written
// to the error log and shown empty (not the previous map's scene).
void Tqm_SceneCtrl::LoadElementScene(uint16_t mapId) {
  if (MibDraw) MibDraw->ClearMap();
  if (!SceneHandle) {
    SetMapSizeAndCentre(0, 0);
    return;
  }
  const std::string name = std::to_string(mapId);
  SceneHandle->LoadScene(name);
  if (SceneHandle->CurrentName.empty() || SceneHandle->CurrentName != SceneHandle->EntryNameFor(name)) {
    AddErrorLog("scene " + name + " not loaded: " +
                (SceneHandle->LastLoadError.empty() ? std::string("no scene") : SceneHandle->LastLoadError));
    SceneHandle->Clear();
    SetMapSizeAndCentre(0, 0);
    return;
  }
  // A home map shows the houses of the kept element list again.
  if (mapId / 1000 == 21 || mapId / 1000 == 22) {
    const std::vector<int32_t>* layout = SceneFeatureHooks.HomeLayout ? SceneFeatureHooks.HomeLayout() : nullptr;
    if (layout && !layout->empty() && layout->size() < 256) SceneHandle->SetSortedLayerItems(*layout);
  }
  if (const Tqm_Man* own = OwnMan()) {
    int32_t x = own->GetX(), y = own->GetY();
    SceneHandle->FindFreePoint(x, y);
    Place(x, y);
  }
  SetMapSizeAndCentre(SceneHandle->PixelWidth, SceneHandle->PixelHeight);
}

void Tqm_SceneCtrl::LoadScene(uint16_t m) {
  try {
    InHomeMap = (m / 1000 == 21 || m / 1000 == 22) ? 1 : 0;
    // The quiz contest ends off its four maps; on the race map the role's
    // race mode is on and its checkpoint markers start, off it elsewhere.
    // A race is never started on arrival: the riders of the start line
    // stand until the server starts it, and off the race map none waits.
    // The fireworks of the last scene go.
    if (qm_Role1) {
      if (m != 1300 && m != 2800 && m != 3300 && m != 8100) qm_Role1->QuizEntered = 0;
      qm_Role1->Scene6457Flag = m == 6457 ? 1 : 0;
      qm_Role1->RaceFlagD = 0;
      if (m != 6457) qm_Role1->RaceActive = 0;
      if (m == 6457) qm_Role1->LoadAspectPictures();
    }
    if (SceneParticleHooks.Clear) SceneParticleHooks.Clear();
    if (SceneHooks.CancelPendingMove) SceneHooks.CancelPendingMove();
    ChangePending = 0;
    if (ScreenPic.Pixels) FillRows(ScreenPic.Pixels, 0, ScreenPic.Height);
    SceneKind = SceneKindOf(m, false);
    if (SceneHooks.ShowMapName) SceneHooks.ShowMapName(GetSceneName(m));
    // A role riding a scheduled cart that is also aboard a ship arrives
    // without the wait.
    if (!(qm_Role1 && qm_Role1->FCarriageId != 0 && qm_Role1->FShipId != 0)) SceneWait = 1;
    SceneLoadTime = qm_NowTime;
    if (qm_Cursor) qm_Cursor->ChangeCursor(11);
    if (MapId == 9000 && m == 9135) Note("咻~你哇的一声跌入洞内", 0);
    MapId = m;
    if (qm_MenuHandler) qm_MenuHandler->CurrentMapNumber = m;
    // The last map-view map the own character stood on is the own
    // children's town.
    if (SceneKind == 0 && ChildManager) ChildManager->ChildHomeMap = m;
    if (InHomeMap && HqSceneHooks.SettlementLoaded) HqSceneHooks.SettlementLoaded();
    LoadCoordOffsets();
    // The music the player chose plays on in every scene; otherwise the
    // scene's own starts when it differs from the last one's.
    const int32_t k = SceneMusicKind();
    const std::string chosen = SceneHooks.ChosenMusic ? SceneHooks.ChosenMusic() : std::string();
    if (!chosen.empty()) {
      PlayMusic(chosen);
    } else if (k != MusicKind) {
      static const char* const kMusic[5] = {"", "BAK001", "SCENE1", "sea", "SCENE2"};
      PlayMusic(kMusic[k]);
    }
    MusicKind = k;
    // The map view's textures go with the scene left; a map-view map loads
    // the ones of its own ground.
    if (MibDraw) MibDraw->FreeTextures();
    switch (SceneKind) {
      case 0:
        if (m == 9902 || m == 9903) {
          PlaceInSceneMap(m);
          return;
        }
        LoadMapView(m, true);
        break;
      case 1:
        LoadElementScene(m);
        break;
      case 8: {
        InHouse = 1;
        int32_t width = 0, height = 0;
        if (HqSceneHooks.LoadHouseFloor) HqSceneHooks.LoadHouseFloor(m, width, height);
        // The house's own event objects replace the street's; a set that
        // cannot be read leaves the house without any.
        if (MibObjects) {
          if (Mib_Event) Mib_Event->Source = nullptr;
          const int32_t kind = HqSceneHooks.HouseKind ? HqSceneHooks.HouseKind() : 0;
          try {
            MibObjects->LoadMap(HouseEventObjectSet(m, kind));
          } catch (const std::exception& e) {
            AddErrorLog("house objects " + std::to_string(m) + ": " + e.what());
          }
        }
        if (width > 0) PlaceOffBlockedBuildingCell();
        SetMapSizeAndCentre(width, height);
        return;
      }
      default: {  // 6: the headquarters zone of the building feature
        int32_t width = 0, height = 0;
        if (HqSceneHooks.LoadZoneFloor) HqSceneHooks.LoadZoneFloor(m, width, height);
        if (width > 0) PlaceOffBlockedBuildingCell();
        SetMapSizeAndCentre(width, height);
        break;
      }
    }
    if (m / 1000 == 21 || m / 1000 == 22) InHouse = 0;
    LoadMapObjects(m);
    // The own character keeps the pose the server gave it; the weather is
    // brought in line with the new scene.
    if (const uint16_t pose = SceneHooks.KeptOwnPose ? SceneHooks.KeptOwnPose() : 0; pose != 0) {
      if (Tqm_Man* own = OwnMan()) {
        own->PoseCode = pose;
        own->PoseFlag = 1;
      }
    }
    if (SceneWeatherHooks.SceneChanged) SceneWeatherHooks.SceneChanged(m, true);
    if (m / 100 == 98 && SeaSceneHooks.SeaMapLoaded) SeaSceneHooks.SeaMapLoaded();
  } catch (const std::exception& e) {
    // The controller stays consistent: the map and its kind are set, the
    // change is no longer pending, the scene shows what was loaded (or
    // nothing).
    ChangePending = 0;
    MapId = m;
    if (qm_MenuHandler) qm_MenuHandler->CurrentMapNumber = m;
    SceneWait = 1;
    SceneLoadTime = qm_NowTime;
    AddErrorLog("scene " + std::to_string(m) + " not loaded: " + e.what());
    if (MibDraw) MibDraw->ClearMap();
  }
}

void Tqm_SceneCtrl::SceneWeather(int32_t map, bool rainItem) {
  (void)map;  // the restored weather follows the own character's map
  if (rainItem) {
    // A switch saved earlier stays saved until it is restored.
    if (SavedWeather == 0) SavedWeather = WeatherOn ? 1 : 2;
    WeatherOn = 1;
    if (SceneWeatherHooks.Force) SceneWeatherHooks.Force(1, 3);
  } else if (SavedWeather != 0) {
    WeatherOn = SavedWeather == 1 ? 1 : 0;
    SavedWeather = 0;
    const Tqm_Man* own = OwnMan();
    if (SceneWeatherHooks.Update) SceneWeatherHooks.Update(static_cast<uint16_t>(own ? own->MapNo : MapId));
  }
}

void Tqm_SceneCtrl::LeaveBattleField() {
  FightWait = 0;
  // The encounter rolls start afresh: a full walk before the next one.
  if (qm_Role1) {
    qm_Role1->FEventFlag = 0;
    qm_Role1->FWalkDistance = 0;
  }
  // The monsters start over: those that vanished come back home, and none
  // asks to chase before its cool-down has passed again.
  if (HunterManager) HunterManager->ResetAll();
  NextAction();
}

void Tqm_SceneCtrl::ReloadScene() {
  LeaveBattleField();
  Tqm_Man* own = OwnMan();
  if (own) own->SetAction(0, 0, 100, 8);
  if (ManManager) ManManager->ActiveIndex = -1;
  const uint16_t m = own ? own->MapNo : MapId;
  SceneKind = SceneKindOf(m, true);
  try {
    if (SceneKind == 0) {
      LoadMapView(m, false);
    } else if (SceneKind == 1) {
      LoadElementScene(m);
    } else {
      // A headquarters zone or a house is set up again as it was entered.
      int32_t width = 0, height = 0;
      if (SceneKind == 6 && HqSceneHooks.LoadZoneFloor) HqSceneHooks.LoadZoneFloor(m, width, height);
      // A house takes its drawing's setup again; the furniture store keeps
      // what stands on the floor.
      if (SceneKind == 8 && HqSceneHooks.ReloadHouseFloor) HqSceneHooks.ReloadHouseFloor(m, width, height);
      if (width > 0) PlaceOffBlockedBuildingCell();
      SetMapSizeAndCentre(width, height);
    }
  } catch (const std::exception& e) {
    AddErrorLog("scene " + std::to_string(m) + " not reloaded: " + e.what());
  }
  // After the fight of a map event its NPC raises the event again.
  if (EventFight && Mib_Event && NPCManager)
    if (Tqm_NPC* npc = NPCManager->FindByMapId(Mib_Event->SourceId)) Mib_Event->Source = npc;
  // The battle took the rider off the horse: it comes back to be mounted
  // (or, still ridden, is asked off).
  if (own && own->Horse) own->Horse->ToggleRide();
  SceneWait = 0;
  if (qm_Cursor && qm_Cursor->CurrentCursor == 11) qm_Cursor->ChangeCursor(0);
}

void Tqm_SceneCtrl::RechangeScene() {
  const Tqm_Man* own = OwnMan();
  const bool same = SameMapGroup(ChangeMap, own ? own->MapNo : MapId);
  const std::string account = SceneHooks.AccountName ? SceneHooks.AccountName() : "";
  AddLog(std::string("Tqm_SceneCtrl.RechangeScene(") + (same ? "ChangeScene" : "Sd_ChangeScene") +
         ")! map=" + std::to_string(ChangeMap) + ", account=" + account);
  if (SceneHooks.SendOption5) SceneHooks.SendOption5(2);
  ChangeTime = qm_NowTime;
  if (Tqm_Man* m = OwnMan()) m->StopHere();
  Tqm_Group* group = OwnLedGroup();
  if (same) {
    if (SceneHooks.SendChangeSceneLogged) SceneHooks.SendChangeSceneLogged(ChangeMap, ChangeX, ChangeY, ChangeDir);
    if (group) group->SendSceneChange2(ChangeMap, ChangeX, ChangeDir, ChangeY);
  } else {
    if (SceneHooks.SendGroupSceneChange) SceneHooks.SendGroupSceneChange(ChangeMap, ChangeX, ChangeY, ChangeDir);
    if (group) group->SendSceneChange(ChangeMap, ChangeX, ChangeDir, ChangeY);
  }
}

void Tqm_SceneCtrl::PlaceInSceneMap(uint16_t mapId) {
  if (!SceneHandle) {
    SetMapSizeAndCentre(0, 0);
    return;
  }
  SceneHandle->LoadScene(std::to_string(mapId));
  if (Tqm_Man* own = OwnMan()) {
    int32_t x = own->GetX(), y = own->GetY();
    SceneHandle->FindFreePoint(x, y);
    if (x != own->GetX() || y != own->GetY()) own->JumpTo(x, y);
  }
  SetMapSizeAndCentre(SceneHandle->PixelWidth, SceneHandle->PixelHeight);
}

void Tqm_SceneCtrl::SwitchToMap(uint16_t mapId) {
  MapId = mapId;
  if (qm_MenuHandler) qm_MenuHandler->CurrentMapNumber = mapId;
  SceneKind = SceneKindOf(mapId, false);
  try {
    if (mapId == 9902 || mapId == 9903) {
      if (!SceneHandle) {
        SetMapSizeAndCentre(0, 0);
        return;
      }
      SceneHandle->LoadScene(std::to_string(mapId));
      // The own character stands on the deck's nearest walkable cell.
      if (Tqm_Man* own = OwnMan()) {
        int32_t x = own->DeckX, y = own->DeckY;
        SceneHandle->FindFreePoint(x, y);
        if (x != own->DeckX || y != own->DeckY) own->SetDeckPosition(x, y);
      }
      if (!qm_MapCtrl) return;
      qm_MapCtrl->SetMapSize(SceneHandle->PixelWidth, SceneHandle->PixelHeight);
      if (const Tqm_Man* own = OwnMan()) qm_MapCtrl->CenterOn(own->DeckX, own->DeckY);
    } else if (SceneKind == 0) {
      LoadMapView(mapId, false);
    } else if (SceneKind == 1) {
      LoadElementScene(mapId);
    }
  } catch (const std::exception& e) {
    AddErrorLog("scene " + std::to_string(mapId) + " not shown: " + e.what());
  }
}

namespace {

// current := current + gain below the maximum (kept within the field's
// width), else the maximum.
template <class T>
void Restore(T& current, T maximum, uint64_t e, uint32_t period) {
  if (current < maximum) {
    const uint64_t gain = static_cast<uint64_t>(maximum < 0 ? 0 : maximum) * e / period;
    const uint64_t sum = static_cast<uint64_t>(current < 0 ? 0 : current) + gain;
    const uint64_t top = static_cast<uint64_t>(std::numeric_limits<T>::max());
    current = static_cast<T>(sum > top ? top : sum);
  } else {
    current = maximum;
  }
}

}  // namespace

void Tqm_SceneCtrl::RestoreOverTime(uint32_t since, uint32_t period) {
  if (!qm_Role1 || period == 0) return;
  const uint64_t e = static_cast<uint32_t>(qm_NowTime - since);
  Tqm_Role& r = *qm_Role1;
  Restore(r.FEssence, r.FMaxEssence, e, period);
  Restore(r.FQi, r.FMaxQi, e, period);
  Restore(r.FSpirit, r.FMaxSpirit, e, period);
  Restore(r.FForce, r.FMaxForce, e, period);
}

void Tqm_SceneCtrl::OnShipNameEntered(bool confirmed, const std::string& text) {
  if (!confirmed) return;
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return;
  if (SceneHooks.SendGameAction) SceneHooks.SendGameAction(12, text);
}
