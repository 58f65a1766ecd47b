#include "features/building/building_module.h"

#include <array>

#include "base/game_events.h"
#include "battle/battle_building_hooks.h"
#include "features/bank/bank_module.h"
#include "features/building/building_state.h"
#include "features/building/home_scene.h"
#include "features/building/home_singletons.h"
#include "features/building/mib_boxselectmenu.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_npcmodule.h"
#include "features/building/mib_work.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_inputqform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/pelk_tradeansform.h"
#include "features/building/tzor_zonecompound.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_newholy.h"
#include "features/building/zor_npcmodule.h"
#include "features/crafting/crafting_module.h"
#include "features/minigames/minigames_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/request_hooks.h"
#include "scene/house_scene_hooks.h"
#include "scene/hq_scene_hooks.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

BuildingState::BuildingState() {
  // A battle's start closes the sacred-beast window (its modal state goes).
  GameEvent<BattleStarted>::Subscribe(kBattleStartedHolyBeast, [](const BattleStarted&) {
    RunGuarded("ending the work for the battle", [] { BuildingModule::Get().CloseHolyBeast(); });
  });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingBuilding, [](const GameLeaving&) {
    // The purchase and selling stalls' windows are made by the server's stall
    // messages and belong to the house visited in this stage.
    FreeManagedForm(BuildingState::Of(BuildingModule::Get()).RegraterForm);
    FreeManagedForm(BuildingState::Of(BuildingModule::Get()).ChandleryForm);
    FreeManagedForm(BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm);
  });
  // The bank's cupboard and bookcase windows ask the kind of the home's furniture.
  BankHooks.FurnitureKindOfSlot = [](int32_t slot) { return BuildingModule::Get().FurnitureKindOfSlot(slot); };
  // The headquarters' chest requests carry the building window's chest flag.
  RequestHooks.HqChestFlag = [] { return KDraw && KDraw->ChestFlag; };
  // The headquarters battles read the zone's layout and draw its buildings.
  BattleBuildingHooks.LayoutOfZone = [](int32_t loadZone, int32_t& count) {
    return BuildingModule::Get().ZoneLayout(loadZone, count);
  };
  BattleBuildingHooks.SetLayoutSlotState = [](int32_t slot, uint8_t state) {
    BuildingModule::Get().SetZoneSlotState(slot, state);
  };
  BattleBuildingHooks.BuildingExtended = [](int32_t kind) {
    const auto& extended = BuildingState::Of(BuildingModule::Get()).ExtendedBuildings;
    return (kind == 44005 && extended[0] != 0) || (kind == 44007 && extended[1] != 0);
  };
  // The zone's drawing object draws the field's buildings (none while
  // there is no drawing object).
  TBattleBuildingHooks& b = BattleBuildingHooks;
  b.HasDrawing = [] { return KDraw != nullptr; };
  b.PlacedCount = []() -> size_t { return KDraw ? KDraw->BattleBuildingCount() : 0; };
  b.PlacedSlot = [](size_t building) { return KDraw ? KDraw->BattleBuildingSlot(building) : -1; };
  b.FirstPlacedOfSlot = [](int32_t slot) { return KDraw ? KDraw->FirstBuildingOfSlot(slot) : -1; };
  b.LayoutPoint = [](int32_t a, int32_t c, int32_t& x, int32_t& y) {
    if (KDraw) KDraw->LayoutCellPoint(a, c, x, y);
  };
  b.PlacedPoint = [](size_t building, int32_t& x, int32_t& y) {
    if (KDraw) KDraw->BattleBuildingPoint(building, x, y);
  };
  b.BeginFrame = [](int32_t originX, int32_t originY) {
    if (KDraw) KDraw->BeginBattleFrame(originX, originY);
  };
  b.DrawingFrame = []() -> uint8_t { return KDraw ? KDraw->DrawFrame() : 0; };
  b.SetDrawingFrame = [](uint8_t frame) {
    if (KDraw) KDraw->SetDrawFrame(frame);
  };
  b.DrawSlot = [](Tqm_MemSur& target, int32_t entry, int32_t offsetX, int32_t offsetY) {
    if (KDraw) KDraw->DrawBuildingInBattle(target, entry, offsetX, offsetY);
  };
  b.DrawSlotCell = [](Tqm_MemSur& target, int32_t offsetX, int32_t offsetY, int32_t a, int32_t c, int32_t entry) {
    if (KDraw) KDraw->DrawBuildingCell(target, offsetX, offsetY, a, c, entry);
  };
  b.DrawPlaced = [](Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t layer, int32_t effect,
                    size_t record) {
    if (KDraw) KDraw->DrawBattleRecord(target, originX, originY, layer, effect, record);
  };
  // A craft stops the own gathering work of the work zones.
  CraftHooks.EndOwnWork = [] { BuildingModule::Get().ClearOwnWork(); };
  // The player house in the scene: the ground and the floor pieces; the
  // standing pieces go among the characters at their cell's point.
  THouseSceneHooks& h = HouseSceneHooks;
  h.DrawGround = [](int32_t originX, int32_t originY, Tqm_MemSur& dest) {
    BuildingModule::Get().DrawHouseGround(originX, originY, dest);
  };
  h.DrawPiece = [](int32_t record, int32_t, int32_t, Tqm_MemSur& dest) {
    BuildingModule::Get().DrawFurniturePiece(record, dest);
  };
  // The furnishing view keeps its own origin, which starts where the map
  // view last was.
  h.DrawHouseFurnishing = [](Tqm_MemSur& screen) { BuildingModule::Get().DrawFurnishing(screen); };
  // A house door touched on a home map: the home keeps the door's house,
  // whose plot shows its title while the door is touched, and lets one in
  // while its door is open.
  MibHouseDoorTouched = [](int32_t house) { return BuildingModule::Get().TouchHouseDoor(house); };
  // The mini-game hub ends the home's board game quietly and closes it.
  MiniGameHooks.HomeGameBoardOpen = [] { return BuildingModule::Get().IsGameBoardOpen(); };
  MiniGameHooks.EndHomeGameBoard = [] { BuildingModule::Get().EndGameBoard(); };
}

BuildingModule::BuildingModule() {
  state_ = std::make_unique<BuildingState>();
}

BuildingModule::~BuildingModule() = default;

namespace {

BuildingState& BuildingSt() { return BuildingState::Of(BuildingModule::Get()); }

// Draws the floor of a building drawing into the map view and hands its
// standing pieces to the map view's draw list at their cell's point, to
// stand among the characters. The house's and the headquarters' drawings
// each draw their own floor.
template <class Draw>
void DrawPiecesAmongCharacters(Draw& draw, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  std::array<int32_t, 2500> records{};
  const size_t n = draw.DrawInMapView(dest, originX, originY, records);
  for (size_t i = 0; i < n && qm_MapCtrl; ++i) {
    const DrawPieceRd& r = draw.Lists[1][static_cast<size_t>(records[i])];
    int32_t x = 0, y = 0;
    draw.CellToPoint(r.A, r.B, x, y);
    qm_MapCtrl->AddDrawItem(nullptr, records[i], x, y);
  }
}

// The floor grid of the building the own character stands in: the house's
// in a house scene (kind 8), the headquarters' otherwise; null when the
// feature has none.
const TZOR_KDraw* WalkFloorGrid() {
  if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 8) return BuildingSt().ZorKDraw.get();
  return KDraw;
}

}  // namespace

void BuildingModule::MakeHomeObjects(Tqm_MsgSender* sender) { CreateHomeSingletons(sender); }

void BuildingModule::FreeHomeObjects() { FreeHomeSingletons(); }

void BuildingModule::FrameStep() {
  if (BuildingSt().MibWork && qm_Role1) {
    TMib_Work& work = *BuildingSt().MibWork;
    Tqm_Role& role = *qm_Role1;
    const auto id = static_cast<uint16_t>(role.FWorkToolId);
    if (role.FWorkSelect == 5) {
      // The automatic farming (state 1) tends its field; every other work,
      // the gathering at a spot included, takes its timed steps.
      if (role.AutoKind == 1) {
        work.WorkPicture = 4;
        work.TickOwnField(id, role.FWorkToolWord, role.FWorkToolByte);
      } else {
        work.TickOwnWork(id, role.FWorkToolWord, role.FWorkToolByte);
      }
    }
    if (qm_SceneCtrl && qm_SceneCtrl->MapId / 100 == 95) work.TickFields();
  }
}

void BuildingModule::ClearHouseTitle() {
  if (BuildingSt().HomeHandle) BuildingSt().HomeHandle->HouseTitleFlag = 0;
}

void BuildingModule::PlacementStep() {
  if (!qm_SceneCtrl) return;
  // The furnishing of the own house: the press's step at the mouse.
  if (qm_SceneCtrl->SceneKind == 9 && BuildingSt().ZorKDraw) BuildingSt().ZorKDraw->FurnishStep();
  // The arranging of a headquarters zone alike.
  if (qm_SceneCtrl->SceneKind == 7 && KDraw) KDraw->ZoneFurnishStep();
}

bool BuildingModule::StartWorkAt(int32_t x, int32_t y, uint16_t itemId, uint16_t itemWord, uint8_t itemByte) {
  return BuildingSt().MibWork && BuildingSt().MibWork->StartWork(x, y, itemId, itemWord, itemByte);
}

bool BuildingModule::FieldTakenAt(int32_t x, int32_t y) const {
  TMib_Work* work = BuildingSt().MibWork.get();
  if (!work) return false;
  const WorkZoneRec* field = work->Field(work->ZoneAt(x, y, 4));
  return field && field->PlayerId != 0;
}

std::optional<int32_t> BuildingModule::WorkZoneAt(int32_t x, int32_t y, int32_t kind) const {
  if (!BuildingSt().MibWork) return std::nullopt;
  return BuildingSt().MibWork->ZoneAt(x, y, kind);
}

bool BuildingModule::IsWorkSpotBusy(int32_t kind, int32_t spot) const {
  const uint8_t* busy = BuildingSt().MibWork ? BuildingSt().MibWork->SpotBusy(kind, spot) : nullptr;
  return busy && *busy != 0;
}

uint8_t BuildingModule::FarmPlotStage(int32_t plot) const {
  const WorkZoneRec* f = BuildingSt().MibWork ? BuildingSt().MibWork->Field(plot) : nullptr;
  return f ? f->Stage : uint8_t{0};
}

int32_t BuildingModule::FarmPlotCrop(int32_t plot) const {
  const WorkZoneRec* f = BuildingSt().MibWork ? BuildingSt().MibWork->Field(plot) : nullptr;
  return f ? int32_t{f->Crop} : 0;
}

void BuildingModule::OccupyWorkZone(int32_t childId, int32_t field, uint16_t crop) {
  if (BuildingSt().MibWork) BuildingSt().MibWork->OccupyZone(childId, field, crop);
}

void BuildingModule::SetWorkZoneState(int32_t field, uint8_t stage) {
  if (BuildingSt().MibWork) BuildingSt().MibWork->SetZoneState(field, stage);
}

void BuildingModule::StartWorkZoneGrowth(int32_t field) {
  if (BuildingSt().MibWork) BuildingSt().MibWork->StartGrowth(field);
}

void BuildingModule::ClearOwnWork() {
  if (BuildingSt().MibWork) BuildingSt().MibWork->WorkPicture = 0;
}

void BuildingModule::DrawPlotTexts(Tqm_MemSur& dest, int32_t originX, int32_t originY) {
  TPelk_homeHandle* home = BuildingSt().HomeHandle.get();
  if (!home || !qm_SceneCtrl) return;
  const uint16_t map = qm_SceneCtrl->MapId;
  home->PlotTextsShown = (map >= 21000 && map <= 21009) || (map >= 22000 && map <= 22006) ? 1 : 0;
  if (home->PlotTextsShown) {
    home->DrawSoldPlots(dest, originX, originY);
    home->DrawSignboards(dest, originX, originY);
  }
  if (home->HouseTitleFlag) home->DrawHouseTitle(dest, originX, originY);
}

void BuildingModule::DrawHouseGround(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (TZOR_KDraw* draw = BuildingSt().ZorKDraw.get()) DrawPiecesAmongCharacters(*draw, originX, originY, dest);
}

void BuildingModule::DrawFurniturePiece(int32_t record, Tqm_MemSur& dest) {
  if (BuildingSt().ZorKDraw && record >= 0) BuildingSt().ZorKDraw->DrawFurniturePiece(dest, static_cast<size_t>(record));
}

bool BuildingModule::DrawHoverLabel(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (const auto* beast = dynamic_cast<const TMib_NPCModule*>(hovered)) {
    if (KDraw) KDraw->DrawBeastLabel(*beast, dest);
    return true;
  }
  if (const auto* piece = dynamic_cast<const TZOR_NPCModule*>(hovered)) {
    if (BuildingSt().ZorKDraw) BuildingSt().ZorKDraw->DrawFurnitureLabel(*piece, dest, originX, originY);
    return true;
  }
  return false;
}

void BuildingModule::DrawFurnishing(Tqm_MemSur& screen) {
  TZOR_KDraw* draw = BuildingSt().ZorKDraw.get();
  if (draw) draw->DrawEditView(screen, draw->ViewX, draw->ViewY);
}

// The plot whose ground floor the door leads to shows its title while the
// door is touched (a house or a plot without one); the door lets one in
// while it is open.
bool BuildingModule::TouchHouseDoor(int32_t house) {
  TPelk_homeHandle* home = BuildingSt().HomeHandle.get();
  if (!home) return false;
  home->HouseTitleFlag = 1;
  home->HouseTitleScene = static_cast<uint16_t>(house);
  return home->IsHouseOpen(house);
}

// The point in front of the house on its village or town map, facing away
// from it.
bool BuildingModule::HouseExit(uint16_t& map, uint16_t& x, uint16_t& y, uint8_t& dir) {
  TPelk_homeHandle* home = BuildingSt().HomeHandle.get();
  const uint16_t scene = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  if (!home || (scene / 1000 != 23 && scene / 1000 != 24)) return false;
  // Both floors leave by the ground floor's door.
  const uint16_t ground = static_cast<uint16_t>(scene % 2 != 0 ? scene : scene - 1);
  home->SetPlotFromScene(ground);
  home->SetHouseExit(ground);
  map = home->PlaceMap;
  x = static_cast<uint16_t>(home->HouseX);
  y = static_cast<uint16_t>(home->HouseY);
  dir = home->HouseDirection;
  return true;
}

bool BuildingModule::IsHouseOpen(int32_t map) const { return BuildingSt().HomeHandle && BuildingSt().HomeHandle->IsHouseOpen(map); }

const std::vector<int32_t>& BuildingModule::SettlementLayout() const { return BuildingSt().VillageElements; }

int32_t BuildingModule::CurrentHouseKind() const {
  const TPelk_homeHandle* home = BuildingSt().HomeHandle.get();
  return home ? home->CurrentHouse.HouseKind : 0;
}

int32_t BuildingModule::FurnitureKindOfSlot(int32_t slot) const {
  if (!BuildingSt().ZorKBuildingNPC || slot < 1 || slot > static_cast<int32_t>(TZOR_KBuildingNPC::kSlots)) return 0;
  return BuildingSt().ZorKBuildingNPC->KindOfSlot(slot);
}

void BuildingModule::CloseHouseAttributes() {
  if (BuildingSt().HomeAttForm) BuildingSt().HomeAttForm->Close();
}

void BuildingModule::AnswerGamePrice(Tqm_MsgSender* sender, uint8_t answer) { TZOR_KDraw::AnswerGamePrice(sender, answer); }

void BuildingModule::AnswerRestPrice(Tqm_MsgSender* sender, uint8_t answer) { TZOR_KDraw::AnswerRestPrice(sender, answer); }

void BuildingModule::OpenGameBoard() {
  EnsureManagedForm(BuildingSt().GameBoardForm);
  BuildingSt().GameBoardForm->ShowGames();
  if (BuildingSt().HomeHandle) BuildingSt().HomeHandle->GameBoardOpen = 1;
}

void BuildingModule::EndGameBoard() {
  if (BuildingSt().HomeHandle) BuildingSt().HomeHandle->GameBoardOpen = 0;
}

bool BuildingModule::IsGameBoardOpen() const { return BuildingSt().HomeHandle && BuildingSt().HomeHandle->GameBoardOpen; }

void BuildingModule::FloorMapToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const {
  if (const TZOR_KDraw* d = WalkFloorGrid()) d->MapToCell(x, y, a, b);
}

void BuildingModule::FloorCellToMap(int32_t a, int32_t b, int32_t& x, int32_t& y) const {
  if (const TZOR_KDraw* d = WalkFloorGrid()) d->CellToPoint(a, b, x, y);
}

void BuildingModule::FloorSnapToCell(int32_t x, int32_t y, int32_t& cx, int32_t& cy) const {
  if (const TZOR_KDraw* d = WalkFloorGrid()) d->SnapToCell(x, y, cx, cy);
}

bool BuildingModule::IsFloorCellBlocked(int32_t a, int32_t b) const {
  const TZOR_KDraw* d = WalkFloorGrid();
  return !d || d->IsCellBlocked(a, b);
}

bool BuildingModule::IsFloorPointBlocked(int32_t x, int32_t y) const {
  const TZOR_KDraw* d = WalkFloorGrid();
  return !d || d->IsBlocked(x, y);
}

std::optional<std::span<const LayoutEntryRd>> BuildingModule::ZoneLayout(int32_t loadZone, int32_t& count) {
  TMib_KBuildingNPC* layout = BuildingSt().MibKBuildingNPC.get();
  if (!layout) return std::nullopt;
  if (loadZone >= 0) layout->LoadZoneLayer(loadZone);
  count = layout->ZoneCopyCount;
  return std::span<const LayoutEntryRd>(layout->ZoneCopy);
}

void BuildingModule::SetZoneSlotState(int32_t slot, uint8_t state) {
  if (BuildingSt().MibKBuildingNPC) BuildingSt().MibKBuildingNPC->ClearSlotFlag(slot, state);
}

void BuildingModule::ShowHolyBeastExperience(int32_t total) {
  if (BuildingSt().NewHolyForm) BuildingSt().NewHolyForm->Beast.Experience = total;
}

void BuildingModule::CloseHolyBeast() {
  if (BuildingSt().NewHolyForm) CloseNewHoly();
}

void BuildingModule::WireHeadquartersScene(
    std::function<void(int32_t kind, uint8_t& state, uint8_t& level)> beastWarState) {
  HqSceneHooks.LoadZoneFloor = [beastWarState](int32_t map, int32_t& width, int32_t& height) {
    if (!KDraw) return;
    if (!KDraw->BeastWarState) KDraw->BeastWarState = beastWarState;
    KDraw->SetupZone(map);
    width = KDraw->W;
    height = KDraw->H;
  };
  HqSceneHooks.DrawGround = [](int32_t originX, int32_t originY, Tqm_MemSur& dest) {
    if (!KDraw) return;
    if (SceneHandle && SceneHandle->GroundLoaded) {
      int32_t count = 0;
      std::vector<Wex_SceneHandle::SortedItem> sorted;
      SceneHandle->DrawBase(originX, originY, count, sorted, dest);
    }
    // The buildings stand among the characters at their cell's point.
    DrawPiecesAmongCharacters(*KDraw, originX, originY, dest);
  };
  HqSceneHooks.DrawPiece = [](int32_t record, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
    if (KDraw && record >= 0) KDraw->DrawBuilding(dest, originX, originY, 0, 0, static_cast<size_t>(record));
  };
  HqSceneHooks.LoadHouseFloor = [](int32_t map, int32_t& width, int32_t& height) { EnterHouseScene(map, width, height); };
  HqSceneHooks.ReloadHouseFloor = [](int32_t map, int32_t& width, int32_t& height) {
    ReloadHouseScene(map, width, height);
  };
  HqSceneHooks.SettlementLoaded = [] {
    BuildingModule::Get().CloseHouseAttributes();
  };
  HqSceneHooks.HouseKind = []() -> int32_t { return BuildingModule::Get().CurrentHouseKind(); };
  HqSceneHooks.PlaceZoneBuildings = [](const std::vector<TZoneBuilding>& buildings) {
    if (!KDraw) return;
    KDraw->ClearZone();
    for (const TZoneBuilding& b : buildings) KDraw->PlaceZoneBuilding(b.Kind, b.First, b.Second);
    KDraw->SetupZones();
    KDraw->RebuildBlockGrid();
  };
  // The arranging view keeps its own origin, which starts where the map view
  // last was; the building to place follows the mouse.
  HqSceneHooks.DrawArranging = [](Tqm_MemSur& screen) {
    if (KDraw) KDraw->DrawEditView(screen, KDraw->ViewX, KDraw->ViewY);
  };
}

void BuildingModule::WireHolyBeasts() {
  HolyBeastOfIndex = [](int32_t beast) {
    HolyBeastRec rec;
    BuildingModule::Get().SacredBeast(beast, rec.Kind, rec.Level, rec.Experience, rec.Figure);
    return rec;
  };
}

bool BuildingModule::SacredBeast(int32_t slot, uint8_t& kind, uint8_t& level, int32_t& feeding,
                                 int32_t& picture) const {
  if (slot < 1 || slot > 8) return false;
  const BuildingState::SacredBeastSlot& s = BuildingState::Of(BuildingModule::Get()).SacredBeasts[static_cast<size_t>(slot - 1)];
  kind = s.Kind;
  level = s.Level;
  feeding = s.FeedingTotal;
  picture = s.Picture;
  return true;
}
