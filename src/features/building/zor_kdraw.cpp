#include "features/building/zor_kdraw.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/qm_filelog.h"
#include "features/building/building_state.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "graphics/qm_menuhandler.h"
#include "platform/paths.h"
#include "protocol/requests/home.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

bool IsRugKind(int32_t kind) { return kind >= 69 && kind <= 74; }

}  // namespace

bool IsHouseScene(int32_t map) { return map >= 23000 && map <= 24999; }

bool TDrawPieceList::Insert(const DrawPieceRd& record) {
  if (count_ >= kCapacity) return false;
  // After every record that does not sort after the new one.
  const auto end = records_.begin() + static_cast<std::ptrdiff_t>(count_);
  const auto at = std::upper_bound(records_.begin(), end, record, [](const DrawPieceRd& x, const DrawPieceRd& y) {
    return x.Y != y.Y ? x.Y < y.Y : x.X < y.X;
  });
  std::move_backward(at, end, end + 1);
  *at = record;
  ++count_;
  return true;
}

TZOR_KDraw::TZOR_KDraw() : TZOR_KDraw(std::make_unique<TKZOR_CachePic>()) {}

TZOR_KDraw::TZOR_KDraw(std::unique_ptr<TKZOR_CachePic> cache) : Cache(std::move(cache)) {
  FillGroups();
  BlockAll();
}

TZOR_KDraw::~TZOR_KDraw() = default;

void TZOR_KDraw::LoadPicturePacks() {
  const std::string attributes = platform::ProgramPath("pic\\Zor_Kbjs.pkb");
  if (platform::FileExists(attributes)) Packs.LoadPicturePacks(attributes, platform::ProgramPath("pic\\Zor_Kcbs.pkb"), true);
}

void TZOR_KDraw::FillGroups() {
  for (size_t g = 0; g < 18; ++g) Groups[g] = {static_cast<uint16_t>(g * 4 + 1), 4, 0};
  Groups[18] = {73, 2, 0};
  Groups[19] = {75, 1, 0};
  Groups[20] = {76, 1, 0};
  Groups[21] = {77, 1, 0};
}

int32_t TZOR_KDraw::GroupOfKind(int32_t kind) {
  if (kind >= 1 && kind <= 72) return (kind + 3) / 4;
  if (kind == 73 || kind == 74) return 19;
  if (kind >= 75 && kind <= 77) return kind - 55;
  return 0;
}

void TZOR_KDraw::LoadKindShape(int32_t kind) {
  Packs.ReadShape(kind, Shape);
  AdjustKindShape(kind);
}

void TZOR_KDraw::AdjustKindShape(int32_t) {
  for (size_t i = 0; i < Shape.Count; ++i) {
    uint16_t& picture = Shape.Parts[i].Picture;
    if (picture == 443) picture = 444;
    else if (picture == 444) picture = 443;
  }
}

void TZOR_KDraw::SelectKind(int32_t kind) {
  PlaceKind = kind;
  const int32_t group = GroupOfKind(kind);
  GroupFirst = group ? Groups[static_cast<size_t>(group - 1)].First : 0;
  LoadKindShape(kind);
}

void TZOR_KDraw::RotateKind() {
  int32_t n = 0;
  for (const KindEntryRd& g : Groups)
    if (g.First == GroupFirst && GroupFirst != 0) n = g.Count;
  if (n <= 0) return;
  Variant = static_cast<uint8_t>((Variant + 1) % n);
  SelectKind(GroupFirst + Variant);
}

bool TZOR_KDraw::CanPlaceAt(int32_t a, int32_t b) {
  if (Shape.PlaceClass == 2 || Shape.PlaceClass == 3) {
    RotateKind();
    return false;
  }
  const int32_t w = Shape.Width, h = Shape.Height;
  const int32_t left = a - (w - 1), top = b - (h - 1), right = a + 1, bottom = b + 1;
  if (left < Placement.Left || top < Placement.Top || right > Placement.Right + 1 || bottom > Placement.Bottom + 1)
    return false;
  if (BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) {
    const uint8_t against = Shape.PlaceClass == 7 ? 0 : 1;
    for (const LayoutEntryRd& e : BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Working) {
      if (e.Kind == 0 || e.Blocks != against) continue;
      const int32_t el = e.A - static_cast<int32_t>(e.Width) + 1, et = e.B - static_cast<int32_t>(e.Height) + 1;
      if (left < e.A + 1 && el < right && top < e.B + 1 && et < bottom) return false;
    }
  }
  if (HouseMap % 2 == 0) return true;
  struct Entrance {
    int32_t Left, Top, Right, Bottom;
  };
  Entrance door{0, 0, 0, 0};
  switch (HouseStyle) {
    case 1: case 2: door = {17, 24, 19, 26}; break;
    case 7: case 8: door = {22, 18, 24, 20}; break;
    case 12: case 13: door = {18, 26, 21, 30}; break;
    case 17: case 18: door = {24, 19, 28, 22}; break;
    default: return true;
  }
  return !(left < door.Right && door.Left < right && top < door.Bottom && door.Top < bottom);
}

void TZOR_KDraw::AddShapePieces(int32_t kind, int32_t a, int32_t b, uint16_t entry) {
  const size_t list = IsRugKind(kind) ? 0 : 1;
  for (size_t i = 0; i < Shape.Count; ++i) {
    const ShapePartRd& p = Shape.Parts[i];
    const int32_t pa = a + p.DA, pb = b + p.DB;
    if (pa < 0 || pa >= kCells || pb < 0 || pb >= kCells) continue;
    AddDrawPiece(p.Picture, pa, pb, list, entry);
  }
}

void TZOR_KDraw::PlaceCurrentKind(int32_t a, int32_t b) {
  if (a < 0 || a >= kCells || b < 0 || b >= kCells || !BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  if (!CanPlaceAt(a, b)) return;
  const int32_t kind = PlaceKind;
  const bool ground = HouseMap % 2 != 0;
  if (kind >= 17 && kind <= 20) {
    if (!ground) {
      AddNote("二楼不能布置收购摊", 0);
      return;
    }
    if (++PurchaseStalls > 1) {
      --PurchaseStalls;
      AddNote("一楼收购摊只能布置一个", 0);
      return;
    }
  }
  if (kind >= 21 && kind <= 24) {
    if (!ground) {
      AddNote("二楼不能布置贩卖摊", 0);
      return;
    }
    if (++SellingStalls > 1) {
      --SellingStalls;
      AddNote("一楼贩卖摊只能布置一个", 0);
      return;
    }
  }
  auto undoStall = [this, kind] {
    if (kind >= 17 && kind <= 20) --PurchaseStalls;
    if (kind >= 21 && kind <= 24) --SellingStalls;
  };
  TZOR_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC;
  if (store.WorkingCount >= static_cast<int32_t>(TZOR_KBuildingNPC::kSlots)) {
    undoStall();
    AddNote("布置物不能超过120件物品", 0);
    return;
  }
  const int32_t group = GroupOfKind(kind);
  if (group == 0 || Groups[static_cast<size_t>(group - 1)].Stock == 0) {
    undoStall();
    SelectKind(0);
    return;
  }
  --Groups[static_cast<size_t>(group - 1)].Stock;
  if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm) BuildingState::Of(BuildingModule::Get()).HomeWorkForm->FillKindList();
  const int32_t slot =
      store.AddWorkEntry(static_cast<uint16_t>(kind), a, b, static_cast<uint32_t>(Shape.Width), static_cast<uint32_t>(Shape.Height));
  if (slot < 0) return;
  AddShapePieces(kind, a, b, static_cast<uint16_t>(slot));
  if (GridShown) RebuildEditGrid();
}

void TZOR_KDraw::PlaceFurnitureByRules(int32_t kind, int32_t a, int32_t b) {
  if (kind != PlaceKind) SelectKind(kind);
  PlaceCurrentKind(a, b);
}

void TZOR_KDraw::PlaceHomeFurniture(int32_t kind, int32_t a, int32_t b) {
  if (kind != PlaceKind) SelectKind(kind);
  if (a < 0 || a >= kCells || b < 0 || b >= kCells || !BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  const int32_t slot = BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->AddFloorEntry(
      static_cast<uint16_t>(kind), a, b, Shape.Width, Shape.Height, IsRugKind(kind) ? 0 : 1);
  if (slot >= 0) AddShapePieces(kind, a, b, static_cast<uint16_t>(slot));
}

void TZOR_KDraw::AddDrawPiece(uint16_t picture, int32_t a, int32_t b, size_t list, uint16_t entry) {
  if (list >= kLists) return;
  DrawPieceRd r;
  r.Picture = picture;
  r.A = a;
  r.B = b;
  r.Entry = entry;
  int32_t x = 0, y = 0;
  CellToPoint(a, b, x, y);
  const PicAttrRd& attr = Packs.Attributes(picture);
  const int32_t width = Cache ? Cache->PictureWidth(picture) : 0;
  const int32_t half = width >= 97 ? width / 2 : 0;
  r.X = attr.Anchor == 0 ? x - half : attr.Anchor == 1 ? x + 48 - half : x;
  r.Y = y - attr.Lift;
  Lists[list].Insert(r);
}

void TZOR_KDraw::ClearLists() {
  for (TDrawPieceList& list : Lists) list.Clear();
}

void TZOR_KDraw::CollectHits(int32_t a, int32_t b) {
  Hits.fill(-1);
  HitCount = 0;
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  const TZOR_KBuildingNPC::Layer& work = BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Working;
  for (size_t slot = 0; slot < work.size(); ++slot)
    if (work[slot].Kind != 0 && work[slot].Covers(a, b)) Hits[static_cast<size_t>(HitCount++)] = static_cast<int32_t>(slot);
}

namespace {

// Removes a working piece: its stall count and its group's stock come back.
void ZorTakeBackWorkPiece(TZOR_KDraw& draw, TZOR_KBuildingNPC& store, int32_t slot) {
  const int32_t kind = store.Working[static_cast<size_t>(slot)].Kind;
  if (kind >= 17 && kind <= 20) --draw.PurchaseStalls;
  if (kind >= 21 && kind <= 24) --draw.SellingStalls;
  if (const int32_t group = TZOR_KDraw::GroupOfKind(kind)) ++draw.Groups[static_cast<size_t>(group - 1)].Stock;
  if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm) BuildingState::Of(BuildingModule::Get()).HomeWorkForm->FillKindList();
  store.RemoveWorkEntry(slot);
}

}  // namespace

void TZOR_KDraw::RemoveAt(int32_t a, int32_t b) {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  CollectHits(a, b);
  for (int32_t i = 0; i < HitCount; ++i) {
    const LayoutEntryRd& e =
        BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Working[static_cast<size_t>(Hits[static_cast<size_t>(i)])];
    if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm && !BuildingState::Of(BuildingModule::Get()).HomeWorkForm->IsFreeOfItems(e.Kind, e.A, e.B)) {
      AddNote("此家俱内尚有物品,不能删除", 0);
      continue;
    }
    ZorTakeBackWorkPiece(*this, *BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC, Hits[static_cast<size_t>(i)]);
    RebuildFromWork();
    if (GridShown) RebuildEditGrid();
    return;
  }
}

void TZOR_KDraw::PickUpAt(int32_t a, int32_t b) {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  CollectHits(a, b);
  for (int32_t i = 0; i < HitCount; ++i) {
    const LayoutEntryRd e =
        BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Working[static_cast<size_t>(Hits[static_cast<size_t>(i)])];
    if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm && !BuildingState::Of(BuildingModule::Get()).HomeWorkForm->IsFreeOfItems(e.Kind, e.A, e.B)) {
      AddNote("此家俱内尚有物品,不能编辑", 0);
      continue;
    }
    if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm) BuildingState::Of(BuildingModule::Get()).HomeWorkForm->Mode = 3;
    ZorTakeBackWorkPiece(*this, *BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC, Hits[static_cast<size_t>(i)]);
    RebuildFromWork();
    SelectKind(e.Kind);
    if (GridShown) RebuildEditGrid();
    return;
  }
}

void TZOR_KDraw::RebuildFromFloor() {
  ClearLists();
  BlockAll();
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  TZOR_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC;
  if (store.CurrentFloor >= TZOR_KBuildingNPC::kFloors) return;
  const uint32_t floor = store.CurrentFloor;
  store.Counts[floor] = 0;
  store.Counts[0] = 0;
  for (size_t slot = 0; slot < TZOR_KBuildingNPC::kSlots; ++slot) {
    const LayoutEntryRd& e = store.Floors[floor][slot];
    if (e.Kind == 0) continue;
    SelectKind(e.Kind);
    AddShapePieces(e.Kind, e.A, e.B, static_cast<uint16_t>(slot));
    ++store.Counts[floor];
    if (floor != 0) ++store.Counts[0];
  }
  RebuildBlockGrid();
}

void TZOR_KDraw::RebuildFromWork() {
  ClearLists();
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  TZOR_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC;
  store.WorkingCount = 0;
  for (size_t slot = 0; slot < TZOR_KBuildingNPC::kSlots; ++slot) {
    const LayoutEntryRd& e = store.Working[slot];
    if (e.Kind == 0) continue;
    SelectKind(e.Kind);
    AddShapePieces(e.Kind, e.A, e.B, static_cast<uint16_t>(slot));
    ++store.WorkingCount;
  }
  RebuildEditGrid();
}

void TZOR_KDraw::AddKindStock(int32_t group, int32_t count) {
  if (group < 1 || group > static_cast<int32_t>(kGroups)) {
    LogWarning("home furnishing: stock for group " + std::to_string(group) + " (groups are 1..22) ignored");
    return;
  }
  KindEntryRd& g = Groups[static_cast<size_t>(group - 1)];
  g.Stock = static_cast<uint16_t>(std::clamp<int32_t>(g.Stock + count, 0, 0xFFFF));
}

void TZOR_KDraw::CountFloorPieces() {
  for (KindEntryRd& g : Groups) g.Stock = 0;
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC ||
      BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->CurrentFloor >= TZOR_KBuildingNPC::kFloors)
    return;
  for (const LayoutEntryRd& e :
       BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Floors[BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->CurrentFloor])
    if (const int32_t group = GroupOfKind(e.Kind)) ++Groups[static_cast<size_t>(group - 1)].Stock;
}

void TZOR_KDraw::BeginFurnishing() {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC ||
      BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->CurrentFloor >= TZOR_KBuildingNPC::kFloors)
    return;
  TZOR_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC;
  store.Working = TZOR_KBuildingNPC::Layer{};
  store.WorkingCount = 0;
  const TZOR_KBuildingNPC::Layer floor = store.Floors[store.CurrentFloor];
  for (const LayoutEntryRd& e : floor)
    if (e.Kind != 0) PlaceFurnitureByRules(e.Kind, e.A, e.B);
  RebuildFromWork();
}

void TZOR_KDraw::FurnishStep() {
  if (DropFlag && BuildingState::Of(BuildingModule::Get()).HomeWorkForm) {
    int32_t a = 0, b = 0;
    ScreenToCell(MouseX, MouseY, a, b);
    switch (BuildingState::Of(BuildingModule::Get()).HomeWorkForm->Mode) {
      case 0: PlaceCurrentKind(a, b); break;
      case 1: RemoveAt(a, b); break;
      case 2: PickUpAt(a, b); break;
      case 3:
        if (ReleaseFlag) {
          PlaceCurrentKind(a, b);
          SelectKind(0);
        }
        break;
      default: break;
    }
    // A step of a held button uses the release up: a carried piece goes
    // down at the next press after the one that picked it up.
    ReleaseFlag = 0;
  }
}

void TZOR_KDraw::CommitLayout(Tqm_MsgSender* sender) {
  RebuildEditGrid();
  std::string records;
  if (BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC)
    for (const LayoutEntryRd& e : BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Working) {
      if (e.Kind == 0) continue;
      records += static_cast<char>(e.Kind);
      records += static_cast<char>(e.A);
      records += static_cast<char>(e.B);
    }
  if (PurchaseStalls >= 1) --PurchaseStalls;
  if (SellingStalls >= 1) --SellingStalls;
  if (sender) SendHomeLayout(*sender, records);
}

void TZOR_KDraw::ClampView() {
  ViewX = std::max(0, std::min(ViewX, std::max(0, W - 800)));
  ViewY = std::max(0, std::min(ViewY, std::max(0, H - 512)));
}

void TZOR_KDraw::EdgeScroll() {
  if (MouseX < 6) ViewX -= 96;
  else if (MouseX >= 795) ViewX += 96;
  if (MouseY < 6) ViewY -= 32;
  else if (MouseY >= 507) ViewY += 32;
  ClampView();
}

void TZOR_KDraw::KeyScroll(int32_t direction) {
  switch (direction) {
    case 1: ViewY -= 32; break;
    case 2: ViewY += 32; break;
    case 3: ViewX -= 96; break;
    case 4: ViewX += 96; break;
    default: break;
  }
  ClampView();
}

void TZOR_KDraw::AnswerGamePrice(Tqm_MsgSender* sender, uint8_t answer) {
  if (answer == 1 && sender) SendHomeGameUse(*sender);
}

void TZOR_KDraw::AnswerRestPrice(Tqm_MsgSender* sender, uint8_t answer) {
  if (answer == 1 && sender) SendHomeRest(*sender);
}

void SaveHomeLayoutCopy() {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKDraw) return;
  if (BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) {
    BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Saved = BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Working;
    BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->SavedCount = BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->WorkingCount;
  }
}

void RequestHomeArrange(Tqm_MsgSender* sender, int32_t choice) {
  const Tqm_Man* own = OwnMan();
  if (!own || !IsHouseScene(own->MapNo)) {
    AddNote("需在家中才能布置", 0);
    return;
  }
  if (choice < 23 && sender) SendHomeArrangeStart(*sender);
}

void HomeWorkUndo() {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKDraw || !BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC) return;
  BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->SwapWithSaved();
  BuildingState::Of(BuildingModule::Get()).ZorKDraw->RebuildFromWork();
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw->GridShown) BuildingState::Of(BuildingModule::Get()).ZorKDraw->RebuildEditGrid();
}

void HomeWorkDeleteMode() {
  if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm) BuildingState::Of(BuildingModule::Get()).HomeWorkForm->Mode = 1;
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->Furnishing = 1;
}

void HomeWorkMoveMode() {
  if (BuildingState::Of(BuildingModule::Get()).HomeWorkForm) BuildingState::Of(BuildingModule::Get()).HomeWorkForm->Mode = 2;
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->Furnishing = 1;
}

void HomeWorkToggleGrid() {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKDraw) return;
  BuildingState::Of(BuildingModule::Get()).ZorKDraw->RebuildEditGrid();
  BuildingState::Of(BuildingModule::Get()).ZorKDraw->GridShown = BuildingState::Of(BuildingModule::Get()).ZorKDraw->GridShown ? 0 : 1;
}

namespace {

// Closes the work window and leaves furnishing (map mode 8).
void ZorCloseWorkWindow() {
  // Freed by the window manager's next pass: the close may come from the
  // window's own button.
  CloseServiceWindow(BuildingState::Of(BuildingModule::Get()).HomeWorkForm);
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->Furnishing = 0;
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 8;
}

}  // namespace

void HomeWorkConfirm() {
  AskOkCancel(0, "警告!重新布置或搬移,家俱授权使用名单需重新设定,是否确定？", [](uint8_t answer, int32_t) {
    if (answer != 1) return;
    ZorCloseWorkWindow();
    if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->CommitLayout(qm_MsgSender);
  });
}

void HomeWorkCancel(Tqm_MsgSender* sender) {
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw)
    BuildingState::Of(BuildingModule::Get()).ZorKDraw->PurchaseStalls = BuildingState::Of(BuildingModule::Get()).ZorKDraw->SellingStalls = 0;
  ZorCloseWorkWindow();
  if (sender) SendHomeArrangeEnd(*sender);
  if (BuildingState::Of(BuildingModule::Get()).ZorKDraw) BuildingState::Of(BuildingModule::Get()).ZorKDraw->RebuildFromFloor();
}
