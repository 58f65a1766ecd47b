// The children registry's figures: slots by child id, children kept next to
// their parents, the draw list, the per-frame pass and the whirls.
#include <exception>
#include <utility>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/map_geometry.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_walkground.h"

namespace {

uint16_t RegistryCurrentMap() { return MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0; }

// A free cell next to (x, y) at distance r, or the point itself.
void NearOrSelf(int32_t x, int32_t y, int32_t r, uint8_t dir, int32_t& outX, int32_t& outY) {
  outX = x;
  outY = y;
  // Sets the outputs again on failure, so callers get the wanted point whatever the search left in
  // them.
  if (!FindFreeCellNear(x, y, r, dir, outX, outY)) outX = x, outY = y;
}

bool ChildrenSailing() { return ManManager && ManManager->Aboard; }

// A child's id is its parent's id plus kIdOffset, so subtracting the offset finds the parent. The
// result is null when the parent is not among the characters.
Tqm_Man* ParentMan(uint32_t childId) {
  return ManManager ? ManManager->FindMan(childId - TDrel_ChildMan::kIdOffset) : nullptr;
}

}  // namespace

// Removed children leave null places below HighWater, so each place is tested before its id is
// read.
int32_t TDrel_ChildManager::IndexOfId(uint32_t id) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const auto& c = slots_[static_cast<size_t>(i)];
    if (c && c->Id == id) return i;
  }
  return -1;
}

TDrel_ChildMan* TDrel_ChildManager::Items(int32_t slot) const {
  // Accepts the -1 of a failed lookup, which is why FindChild can pass IndexOfId's result straight
  // on.
  if (slot < 0 || slot >= HighWater) return nullptr;
  return slots_[static_cast<size_t>(slot)].get();
}

int32_t TDrel_ChildManager::FindFreeSlot() const {
  // Looks beyond HighWater on purpose: when there is no gap below it, the free slot found is
  // HighWater itself.
  for (int32_t i = 0; i < kSlots; ++i)
    if (!slots_[static_cast<size_t>(i)]) return i;
  return -1;
}

int32_t TDrel_ChildManager::CreateChild(uint32_t id) {
  if (IndexOfId(id) >= 0) return -1;
  const int32_t slot = FindFreeSlot();
  if (slot < 0) return -1;
  // Everything from HighWater up is free, so the first free slot is never above it, and one step
  // is enough to cover the new figure.
  if (slot == HighWater) ++HighWater;
  auto& place = slots_[static_cast<size_t>(slot)];
  place = std::make_unique<TDrel_ChildMan>();
  place->SetId(id);
  const Tqm_Man* own = OwnMan();
  // The own child is recognised by its parent's id. If there is no own man yet, the pointer stays
  // as it is until LoadOwnChild sets it.
  if (own && id - TDrel_ChildMan::kIdOffset == static_cast<uint32_t>(own->Id)) OwnChild = place.get();
  return slot;
}

void TDrel_ChildManager::RemoveChild(uint32_t id) {
  const int32_t slot = IndexOfId(id);
  if (slot < 0) return;
  auto& place = slots_[static_cast<size_t>(slot)];
  // Compared before the reset, which destroys the figure. Afterwards HighWater drops past all
  // trailing gaps: with slots 0 and 2 in use, removing 2 takes it from 3 to 1.
  const bool own = place.get() == OwnChild;
  place.reset();
  while (HighWater > 0 && !slots_[static_cast<size_t>(HighWater - 1)]) --HighWater;
  if (own) {
    // The carried items go with the own child's figure; Equipment and the rest of the record stay.
    ClearItems();
    OwnChild = nullptr;
  }
}

void TDrel_ChildManager::KeepOwnChildOnly() {
  int32_t ownSlot = -1;
  for (int32_t i = 0; i < HighWater; ++i) {
    auto& place = slots_[static_cast<size_t>(i)];
    if (!place) continue;
    if (place.get() == OwnChild) ownSlot = i;
    else place.reset();
  }
  // The own child keeps its slot, so one in slot 5 leaves HighWater at 6 with gaps below. Without
  // an own child it becomes 0.
  HighWater = ownSlot + 1;
  // The remaining steps were planned on the map being left and would lead the child astray on the
  // next one.
  WalkState = -1;
}

int32_t TDrel_ChildManager::AddChild(std::string_view rec) {
  const FieldReader r(rec, "kid record");
  // A record that is too short raises here, before a slot is taken for it.
  r.Span(0, kKidRecordSize, "record");
  const uint32_t id = r.U32(0, "child id");
  int32_t slot = CreateChild(id);
  if (slot >= 0) {
    TDrel_ChildMan& child = *slots_[static_cast<size_t>(slot)];
    child.LoadFromRecord(rec);
    child.SetAction(0, 0, 100, 8);
  } else {
    // CreateChild gives -1 both for a known id and for a full registry; this lookup tells the two
    // apart. A known child keeps its position and its current movement.
    slot = IndexOfId(id);
    if (TDrel_ChildMan* child = Items(slot)) {
      child->State = r.U8(29, "state");
      child->Figure = r.U8(4, "figure");
      child->Sex = r.U8(5, "sex");
    }
  }
  // The parent is marked even when no slot was free for the child's figure.
  if (Tqm_Man* parent = ParentMan(id)) parent->HasChild = 1;
  return slot;
}

void TDrel_ChildManager::ReceiveChildList(std::string_view payload) {
  // A rest shorter than one record is ignored.
  for (size_t at = 0; at + kKidRecordSize <= payload.size(); at += kKidRecordSize) {
    const std::string_view rec = payload.substr(at, kKidRecordSize);
    const FieldReader r(rec, "kid record");
    const uint8_t state = r.U8(29, "state");
    if (state == 5 || state == 6) continue;
    const uint32_t id = r.U32(0, "child id");
    const int32_t slot = AddChild(rec);
    // Also kept by the kid manager, through which PlaceChildWithParent can later show a child that
    // has no figure.
    if (KidManager) KidManager->StoreRecord(rec);
    if (qm_PlayerManager)
      if (Tqm_Player* parent = qm_PlayerManager->Find(static_cast<int32_t>(id - TDrel_ChildMan::kIdOffset)))
        parent->HasChild = 1;
    TDrel_ChildMan* child = Items(slot);
    if (state == 4 && child) {
      // Zone and item go in before the work starts. They are set here because AddChild does not
      // copy them to a figure that already exists.
      child->WorkZone = r.U8(32, "work zone");
      child->WorkItem = r.U16(30, "work item");
      child->StartWork();
    }
  }
}

void TDrel_ChildManager::SetChildName(uint32_t id, std::string_view name) {
  if (TDrel_ChildMan* c = FindChild(id)) c->SetName(name);
}

void TDrel_ChildManager::SetChildSpeed(uint32_t playerId, int32_t speed) {
  TDrel_ChildMan* c = FindChild(playerId + TDrel_ChildMan::kIdOffset);
  // States 5 and 6 are the town walk, for which StartWhirl set a speed of its own; the parent's
  // speed must not replace it.
  if (c && c->State != 5 && c->State != 6) c->Speed = speed;
}

// Note the parameter order: the direction stands between x and y. A child in a state other than 0
// is busy and does not follow.
void TDrel_ChildManager::ChildWalkNear(uint32_t childId, int32_t x, uint8_t dir, int32_t y) {
  TDrel_ChildMan* c = FindChild(childId);
  if (!c || c->State != 0) return;
  int32_t cx = x, cy = y;
  NearOrSelf(x, y, 60, dir, cx, cy);
  c->WalkTo(cx, cy);
}

void TDrel_ChildManager::ChildJumpWithParent(uint32_t playerId, int32_t x, int32_t y) {
  TDrel_ChildMan* c = FindChild(playerId + TDrel_ChildMan::kIdOffset);
  // The jump starts where the child stands now and lands on the given point itself, without a
  // search for a free cell.
  if (c && c->State == 0) c->JumpTo(c->X, c->Y, x, y);
}

int32_t TDrel_ChildManager::PlaceChildWithParent(uint32_t childId, int32_t slot) {
  if (slot == -1) slot = IndexOfId(childId);
  TDrel_ChildMan* c = Items(slot);
  // Without a figure the kid manager is asked to show the child, and its answer is the slot.
  if (!c) return KidManager ? KidManager->ShowWithParent(childId - TDrel_ChildMan::kIdOffset, -1) : -1;
  if (const Tqm_Man* parent = ParentMan(childId)) {
    int32_t x = parent->X, y = parent->Y;
    NearOrSelf(parent->X, parent->Y, 60, parent->Dir, x, y);
    c->SetX(x);
    c->SetY(y);
    // Start, target and position become equal, so an earlier walk does not pull the child away
    // from its new place.
    c->TargetX = c->StartX = x;
    c->TargetY = c->StartY = y;
    if (CartOfPlayer(static_cast<uint32_t>(parent->Id)) != 0) {
      // Does the placing a second time, at the cart's closer distance, and acts only on a child in
      // state 0.
      if (ManManager) PlaceChildInCart(ManManager->IndexOfId(static_cast<uint32_t>(parent->Id)), -1);
    } else if (parent->RideOwnerId != 0) {
      // Riding another's ship the child rides it with the parent and stands
      // on the parent's deck point.
      c->RideOwnerId = parent->RideOwnerId;
      c->DeckX = parent->DeckX;
      c->DeckY = parent->DeckY;
    }
  }
  // Set even when the parent was not found. AddToDrawList leaves out figures whose map differs
  // from the current one.
  c->NowMap = RegistryCurrentMap();
  return slot;
}

void TDrel_ChildManager::PlaceChildInCart(int32_t manSlot, int32_t cart) {
  const Tqm_Man* man = ManManager ? ManManager->Items(manSlot) : nullptr;
  if (!man) return;
  TDrel_ChildMan* c = FindChild(static_cast<uint32_t>(man->Id) + TDrel_ChildMan::kIdOffset);
  if (!c || c->State != 0) return;
  int32_t x = man->X, y = man->Y;
  // In a cart the child stands at distance 40 from its parent, not at the 60 used on foot.
  NearOrSelf(man->X, man->Y, 40, man->Dir, x, y);
  c->SetX(x);
  c->SetY(y);
  c->TargetX = c->StartX = x;
  c->TargetY = c->StartY = y;
  c->Dir = 4;
  // Setting 0 is what lets Draw treat the child as an ordinary figure on the map again, provided
  // it rides with nobody.
  c->CartId = cart == -1 ? CartOfPlayer(static_cast<uint32_t>(man->Id)) : cart;
}

int32_t TDrel_ChildManager::CartOfPlayer(uint32_t playerId) const {
  return WorkHooks.CartOf ? WorkHooks.CartOf(playerId) : 0;
}

void TDrel_ChildManager::SetChildRideOwner(uint32_t playerId, int32_t value) {
  if (TDrel_ChildMan* c = FindChild(playerId + TDrel_ChildMan::kIdOffset)) c->RideOwnerId = value;
}

void TDrel_ChildManager::SetChildDeckPoint(uint32_t playerId, int32_t x, int32_t y) {
  // The deck point is written directly, so the child is there at once without walking; the search
  // uses the fixed direction 6.
  if (TDrel_ChildMan* c = FindChild(playerId + TDrel_ChildMan::kIdOffset)) NearOrSelf(x, y, 60, 6, c->DeckX, c->DeckY);
}

void TDrel_ChildManager::SetChildAtSea(uint32_t playerId, uint8_t atSea) {
  if (TDrel_ChildMan* c = FindChild(playerId + TDrel_ChildMan::kIdOffset)) c->AtSea = atSea;
}

// Here y comes before x. Mode 1 walks to a free cell near the point; in other modes the child is
// put on the exact point at once.
void TDrel_ChildManager::MoveChildOnDeck(int32_t mode, uint32_t playerId, uint8_t dir, int32_t y, int32_t x) {
  TDrel_ChildMan* c = FindChild(playerId + TDrel_ChildMan::kIdOffset);
  if (!c) return;
  if (mode == 1) {
    int32_t tx = x, ty = y;
    NearOrSelf(x, y, 60, dir, tx, ty);
    c->WalkFromDeck(tx, ty);
  } else {
    c->DeckX = x;
    c->DeckY = y;
  }
}

void TDrel_ChildManager::AddToDrawList(int32_t originX, int32_t originY) {
  if (!qm_MapCtrl) return;
  const uint8_t kind = ViewSceneKind();
  int32_t left, top, right, bottom;
  if (kind == 0) {
    // Left and top belong to the box, right and bottom do not: with the origin at 1000, 2000 it
    // takes X 955 to 1844 and Y 2000 to 2629.
    left = originX - 45, top = originY, right = originX + 845, bottom = originY + 630;
  } else if (kind == 1 || kind == 6 || kind == 8) {
    left = originX - 60, top = originY, right = originX + 860, bottom = originY + 660;
  } else {
    return;
  }
  const uint16_t map = RegistryCurrentMap();
  for (int32_t i = 0; i < HighWater; ++i) {
    TDrel_ChildMan* c = slots_[static_cast<size_t>(i)].get();
    // A figure of another map, or one that is not shown, keeps its slot but is not drawn.
    if (!c || c->NowMap != map || c->Shown != 1) continue;
    if (c->X < left || c->X >= right || c->Y < top || c->Y >= bottom) continue;
    qm_MapCtrl->AddDrawItem(c, 0, c->X, c->Y);
  }
}

void TDrel_ChildManager::AddFollowerToDrawList(uint32_t playerId) {
  TDrel_ChildMan* c = FindChild(playerId + TDrel_ChildMan::kIdOffset);
  // Entered at the deck point, with no test of box, map or Shown; the caller decides whether the
  // child belongs in view.
  if (c && c->State == 0 && qm_MapCtrl) qm_MapCtrl->AddDrawItem(c, 0, c->DeckX, c->DeckY);
}

void TDrel_ChildManager::Update() {
  // Read once, so that all figures of one pass take the same kind of step.
  const bool sailing = ChildrenSailing();
  // A figure's step may free figures (a leaving whirl, a town walk's end):
  // every pass looks the slot up again.
  for (int32_t i = 0; i < HighWater; ++i) {
    TDrel_ChildMan* c = slots_[static_cast<size_t>(i)].get();
    if (!c) continue;
    // Caught figure by figure: one that fails is logged, and the others still take their step.
    try {
      if (sailing) c->UpdateAboard();
      else c->Update();
    } catch (const std::exception& e) {
      LogWarning(std::string("child figure step: ") + e.what());
    }
  }
  if (KidManager) KidManager->ExpireTownRecords();
  // Comes after the steps, so a child that finished a leg in this frame starts the next one
  // without a frame of standing still.
  ContinueOwnChildWalk();
}

void TDrel_ChildManager::StartWhirl(int32_t slot, uint8_t mode) {
  TDrel_ChildMan* c = Items(slot);
  if (!c) return;
  LoadOverlayPicture(WhirlWind, "pic\\ItemNpc2.mrg", "wind");
  LoadOverlayPicture(WhirlSwirl, "pic\\KongFu.mrg", "207");
  // Sets the running bit and leaves the other flags alone. DrawFigure shows the whirl from this
  // moment, beginning at tick 0.
  c->WhirlFlags |= TDrel_ChildMan::kWhirlRunning;
  c->WhirlTick = 0;
  c->WhirlTurnTime = c->WhirlTickTime = qm_NowTime;
  c->WhirlTickLength = 100;
  c->WhirlMode = mode;
  // Leaving starts at level 0 with a speed of 260 for the walk away.
  if (mode == 1 || mode == 3) {
    c->WhirlLevel = 0;
    c->Speed = 260;
    c->ReportTime = qm_NowTime;
  } else if (mode == 2) {
    // 40 is the highest level that WhirlTint passes on as a tint. Coming back also makes the child
    // visible again and returns it to its parent's speed; without a parent man the speed stays as
    // it was.
    c->WhirlLevel = 40;
    c->Shown = 1;
    if (const Tqm_Man* parent = ParentMan(c->Id)) c->Speed = parent->Speed;
  }
}

// ---- the own child's walks beside its parent ----------------------------------------

Tqm_ManWalk::Walker TDrel_ChildManager::OwnChildWalker() {
  // The leg reads OwnChild at each call and does not keep the figure, which may have been removed
  // since. State and plan are handed over as pointers, so the planner writes straight into this
  // registry.
  return Tqm_ManWalk::Walker{[this](int32_t x, int32_t y, bool aboard) {
                               if (!OwnChild) return;
                               if (aboard) OwnChild->WalkFromDeck(x, y);
                               else OwnChild->WalkTo(x, y);
                             },
                             &WalkState, &Walk};
}

// Scene kinds not listed here leave the child standing.
void TDrel_ChildManager::OwnChildFollow(int32_t x, int32_t y, uint8_t dir) {
  switch (ViewSceneKind()) {
    case 0: OwnChildStepOnPath(x, y, dir); break;
    case 1:
    case 8: OwnChildStepNear(x, y, dir); break;
    case 6: OwnChildHeadquartersStep(x, y, dir); break;
    default: break;
  }
}

void TDrel_ChildManager::OwnChildStepNear(int32_t x, int32_t y, uint8_t dir) {
  if (!OwnChild || OwnChild->State != 0) return;
  int32_t cx = x, cy = y;
  // With no free cell the child stays where it is; the headquarters and deck versions go for the
  // wanted point itself.
  if (!FindFreeCellNear(x, y, 60, dir, cx, cy)) return;
  // Drops an older plan first, since ContinueOwnChildWalk would otherwise lead the child back onto
  // its remaining legs after this walk.
  WalkState = -1;
  OwnChild->WalkTo(cx, cy);
}

void TDrel_ChildManager::OwnChildStepOnPath(int32_t x, int32_t y, uint8_t dir) {
  if (!OwnChild || OwnChild->State != 0) return;
  int32_t cx = x, cy = y;
  // Returning here leaves a plan already under way untouched, so the child goes on towards the
  // earlier point.
  if (!FindFreeCellNear(x, y, 60, dir, cx, cy)) return;
  OwnChildPathWalk16(cx, cy);
}

void TDrel_ChildManager::OwnChildHeadquartersStep(int32_t x, int32_t y, uint8_t dir) {
  if (!OwnChild || OwnChild->State != 0) return;
  int32_t tx = x, ty = y;
  // Without a free cell the wanted point itself is handed to the diamond-grid planner.
  NearOrSelf(x, y, 60, dir, tx, ty);
  OwnChildHeadquartersWalk(tx, ty);
}

void TDrel_ChildManager::OwnChildFollowOnDeck(int32_t x, int32_t y, uint8_t dir) {
  if (!OwnChild || OwnChild->State != 0) return;
  int32_t tx = x, ty = y;
  NearOrSelf(x, y, 60, dir, tx, ty);
  // This plan starts from the deck point, not from X and Y, which hold the place on the map.
  OwnChildPathWalk20(tx, ty);
}

void TDrel_ChildManager::OwnChildPathWalk16(int32_t x, int32_t y) {
  if (!OwnChild) return;
  try {
    Tqm_ManWalk::PlanClick({&ChildMapFinder, 16, 0, true, false}, OwnChildWalker(), OwnChild->X, OwnChild->Y, x, y);
  } catch (const std::exception& e) {
    LogWarning(std::string("own child's walk: ") + e.what());
    // Unlike the deck and headquarters plans, a failed one falls back to a straight walk, so the
    // child still follows. The pointer is tested again because the planner ran in between.
    if (OwnChild) OwnChild->WalkTo(x, y);
  }
}

// A deck or headquarters plan that fails leaves the child standing (the
// parent's walk goes on).
void TDrel_ChildManager::OwnChildPathWalk20(int32_t x, int32_t y) {
  if (!OwnChild) return;
  try {
    Tqm_ManWalk::PlanClick({&ChildSceneFinder, 20, 1, false, true}, OwnChildWalker(), OwnChild->DeckX,
                           OwnChild->DeckY, x, y);
  } catch (const std::exception& e) {
    LogWarning(std::string("own child's deck walk: ") + e.what());
  }
}

void TDrel_ChildManager::OwnChildHeadquartersWalk(int32_t x, int32_t y) {
  if (!OwnChild) return;
  try {
    Tqm_ManWalk::PlanInBuilding(ChildDiamondFinder, OwnChildWalker(), OwnChild->X, OwnChild->Y, x, y);
  } catch (const std::exception& e) {
    LogWarning(std::string("own child's walk in the headquarters: ") + e.what());
  }
}

bool TDrel_ChildManager::IsLineClearInHeadquarters(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
  return !Tqm_ManWalk::SegmentBlocked(x0, y0, x1, y1);
}

void TDrel_ChildManager::ContinueOwnChildWalk() {
  // Waits for Action 0, the end of the current leg. The test below 1 covers both values for no
  // pending walk, -1 and 0.
  if (!OwnChild || OwnChild->Action != 0 || WalkState < 1) return;
  // On a sailing ship's deck each further leg is also told to the ship
  // manager as a deck walk.
  Tqm_ManWalk::Walker who = OwnChildWalker();
  // The old leg is moved into the new function before the assignment replaces it, so the wrapper
  // calls the original and not itself. The change affects this local walker alone.
  who.Leg = [leg = std::move(who.Leg)](int32_t x, int32_t y, bool aboard) {
    leg(x, y, aboard);
    if (aboard && WalkGround.TellDeckWalk) WalkGround.TellDeckWalk(x, y);
  };
  Tqm_ManWalk::ContinuePlan(who, ChildDiamondFinder);
}

void TDrel_ChildManager::SetChildHomeMap() {
  const uint16_t m = RegistryCurrentMap();
  // The hundreds give the city: 1342 / 100 = 13 leads to 1000, and 10701 / 100 = 107 to 9852.
  switch (m / 100) {
    case 13: ChildHomeMap = 1000; break;
    case 28: ChildHomeMap = 2000; break;
    case 33: ChildHomeMap = 3000; break;
    case 81: ChildHomeMap = 7000; break;
    case 107: ChildHomeMap = 9852; break;
    default: ChildHomeMap = 4000; break;
  }
  // Comes after the switch because these maps, with 98 as their hundreds, would otherwise keep the
  // default 4000.
  if (m >= 9801 && m <= 9825) ChildHomeMap = 7000;
}

// Only the exact values match: 1300 gives route 1, 1301 gives -1. The route numbers agree with
// CityRouteOfCity, where 13 gives 1 as well.
int32_t TDrel_ChildManager::CityRouteOfValue(uint16_t value) {
  switch (value) {
    case 10701: return 0;
    case 1300: return 1;
    case 2800: return 2;
    case 3300: return 3;
    case 8100: return 4;
    default: return -1;
  }
}

int32_t TDrel_ChildManager::CityRouteOfCity(int32_t city) {
  switch (city) {
    case 107: return 0;
    case 13: return 1;
    case 28: return 2;
    case 33: return 3;
    case 81: return 4;
    default: return -1;
  }
}

// ---- states from the server -------------------------------------------------------

void TDrel_ChildManager::SetChildState(uint32_t childId, uint8_t state) {
  const int32_t slot = IndexOfId(childId);
  TDrel_ChildMan* c = Items(slot);
  if (!c) return;
  // The state is stored before the whirl or the work starts, so both run with the new one.
  c->State = state;
  if (KidManager) KidManager->SetState(childId, state);
  if (state == 5 || state == 6) StartWhirl(slot, 1);
  // Another player's child does not start its work here; ReceiveChildList does that when a record
  // arrives with state 4.
  if (state == 4 && c == OwnChild) c->StartWork();
}

void TDrel_ChildManager::ChildReturned(uint32_t childId) {
  // Comes first because the placing below may show the child from its kid record.
  if (KidManager) KidManager->SetState(childId, 0);
  int32_t slot = IndexOfId(childId);
  const bool known = slot >= 0;
  if (!known) slot = PlaceChildWithParent(childId, -1);
  TDrel_ChildMan* c = Items(slot);
  if (c) {
    if (c->State == 5 || c->State == 6) {
      StartWhirl(slot, 2);
      // A child that had no figure was already placed above, so only a known one is moved to its
      // parent now.
      if (known) PlaceChildWithParent(childId, slot);
    } else if (c->State == 4) {
      c->Working = 0;
      // Sets the zone's state to 0 when the child stops working there.
      if (WorkHooks.MarkWorkZoneState) WorkHooks.MarkWorkZoneState(c->WorkZone, 0);
    }
    // Cleared after the branches, which need the old state to tell a return from town from the end
    // of work.
    c->State = 0;
  }
  if (Tqm_Man* parent = ParentMan(childId)) parent->HasChild = 1;
}

void TDrel_ChildManager::ChildSkillStopped(uint32_t childId) {
  if (TDrel_ChildMan* c = FindChild(childId)) {
    if (c->State == 4) {
      c->Working = 0;
      if (WorkHooks.MarkWorkZoneState) WorkHooks.MarkWorkZoneState(c->WorkZone, 0);
    }
    // State 7 is not 0, so the child does not follow its parent until ChildReturned resets it. It
    // also has no state icon.
    c->State = 7;
    c->Working = 0;
  }
  // The kid record takes the state even when the child has no figure here.
  if (KidManager) KidManager->SetState(childId, 7);
}
