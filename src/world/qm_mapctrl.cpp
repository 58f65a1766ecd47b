#include "world/qm_mapctrl.h"

#include "world/rf_pet.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "world/drel_cashgift.h"
#include "world/drel_childmanager.h"
#include "world/mapview_hooks.h"
#include "world/qm_body.h"
#include "world/qm_bodymanager.h"
#include "world/qm_car.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_horse.h"
#include "world/qm_hunter.h"
#include "world/qm_manmanager.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"
#include "world/rf_airlight.h"

Tqm_MapCtrl* qm_MapCtrl = nullptr;

namespace {

// One axis of CenterOn: the centre point, the map's and the screen's extent.
void CenterAxis(int32_t centre, int32_t mapSize, int32_t viewSize, int32_t& origin, int32_t& lowest, int32_t& highest) {
  if (mapSize < viewSize) {
    lowest = highest = origin = -((viewSize - mapSize) / 2);
    return;
  }
  lowest = 0;
  highest = mapSize - viewSize;
  origin = centre - viewSize / 2;
  if (origin < 0) origin = 0;
  if (centre + viewSize / 2 > mapSize) origin = highest;
}

// a sorts strictly before b: smaller y, or equal y and smaller x.
bool Before(const Tqm_MapCtrl::DrawItem& a, int32_t x, int32_t y) { return a.Y < y || (a.Y == y && a.X < x); }

}  // namespace

bool Tqm_MapCtrl::LanternsShown() { return !qm_GameSet || qm_GameSet->LanternsShown(); }

bool Tqm_MapCtrl::BodiesOnTop() { return qm_GameSet && qm_GameSet->BodiesOnTop(); }

bool Tqm_MapCtrl::NamesShown() { return !qm_GameSet || qm_GameSet->ShowNames(); }

bool Tqm_MapCtrl::CtrlHeld() { return GdItemHooks.ShowNames && GdItemHooks.ShowNames(); }

void Tqm_MapCtrl::CenterOn(int32_t x, int32_t y) {
  CenterAxis(x, MapWidth, kViewWidth, OriginX, MinOriginX, MaxOriginX);
  CenterAxis(y, MapHeight, kViewHeight, OriginY, MinOriginY, MaxOriginY);
}

// d is the followed point's place on the screen; the band and the jumps of
// each axis: x 40..760 (jumps to 100 and 700), y 100..440 (160 and 380);
// the low x edge moves right of the message log drawn over the map.
void Tqm_MapCtrl::FollowAxis(int32_t point, int32_t mapSize, int32_t viewSize, int32_t mouse, bool towardLow,
                             bool towardHigh, bool isX, int32_t lowEdge, int32_t& origin, int32_t lowest,
                             int32_t highest) const {
  if (mapSize <= viewSize) return;
  // The settings' margin scrolling (on without settings).
  const bool margin = !qm_GameSet || qm_GameSet->MarginScrolling();
  const int32_t walk = ManManager ? ManManager->OwnWalkDirection() : -1;
  const int32_t highEdge = isX ? 760 : 440;
  int32_t d = point - origin;
  if (d < lowEdge) {
    const bool towards = isX ? (walk >= 0 && walk <= 4) : ((walk >= 0 && walk <= 2) || walk == 6 || walk == 7);
    d = towards ? lowEdge + 60 : lowEdge;
  }
  if (d > highEdge) {
    const bool towards = isX ? (walk == 0 || (walk >= 4 && walk <= 7)) : (walk >= 2 && walk <= 6);
    d = towards ? (isX ? 700 : 380) : highEdge;
  }
  origin = margin ? point - d : point - viewSize / 2;
  const int32_t lowLimit = isX ? 720 : 400, highLimit = isX ? 80 : 140;
  if ((mouse <= 5 || towardLow) && d < lowLimit) {
    if (margin) origin -= 32;
  } else if ((mouse >= viewSize - 5 || towardHigh) && d > highLimit && margin) {
    origin += 32;
  }
  if (origin < lowest) origin = lowest;
  else if (origin > highest) origin = highest;
}

void Tqm_MapCtrl::Follow(int32_t x, int32_t y) {
  // The pointer scrolls only while it rests at an edge of the window: one
  // that has left the window (or never came in) counts as resting
  // mid-screen, as without a window manager.
  const bool pointer = qm_MenuHandler && qm_MenuHandler->MouseInWindow;
  const int32_t mx = pointer ? qm_MenuHandler->MouseX : kViewWidth / 2;
  const int32_t my = pointer ? qm_MenuHandler->MouseY : kViewHeight / 2;
  FollowAxis(x, MapWidth, kViewWidth, mx, ScrollDir == 4, ScrollDir == 2, true, 40, OriginX, MinOriginX,
             MaxOriginX);
  FollowAxis(y, MapHeight, kViewHeight, my, ScrollDir == 3, ScrollDir == 1, false, 100, OriginY, MinOriginY,
             MaxOriginY);
  AdvanceFireworks();
}

namespace {

// The drawing branch of a draw entry's object, and the overlay lists it
// belongs to. The object's class decides every cast of them, so they are
// worked out once per class and the answer is kept with the class.
enum class EntryBranch : uint8_t { Element, Man, Child, Npc, Hunter, GroundItem, Body, Horse, Car, Pet, Other };
enum EntryOverlay : uint8_t {
  kOverlayMan = 1,
  kOverlayChild = 2,
  kOverlayPet = 4,
  kOverlayCar = 8,
  kOverlayHorse = 16,
  kOverlayHunter = 32,
};

struct EntryClass {
  EntryBranch Branch = EntryBranch::Other;
  uint8_t Overlays = 0;
};

EntryClass ClassOfEntry(TObject* o) {
  static std::vector<std::pair<const std::type_info*, EntryClass>> known;
  const std::type_info& type = typeid(*o);
  // The same class's information is normally one object: its address is
  // tried first, the full comparison only after.
  for (const auto& [t, c] : known)
    if (t == &type) return c;
  for (const auto& [t, c] : known)
    if (*t == type) return c;
  EntryClass c;
  c.Branch = dynamic_cast<Tqm_Man*>(o)              ? EntryBranch::Man
             : dynamic_cast<TDrel_ChildMan*>(o)     ? EntryBranch::Child
             : dynamic_cast<Tqm_NPC*>(o)            ? EntryBranch::Npc
             : dynamic_cast<Tqm_Hunter*>(o)         ? EntryBranch::Hunter
             : dynamic_cast<Tqm_GroundItem*>(o)     ? EntryBranch::GroundItem
             : dynamic_cast<Tqm_Body*>(o)           ? EntryBranch::Body
             : dynamic_cast<Tqm_Horse*>(o)          ? EntryBranch::Horse
             : dynamic_cast<Tqm_Car*>(o)            ? EntryBranch::Car
             : dynamic_cast<Trf_Pet*>(o)            ? EntryBranch::Pet
                                                    : EntryBranch::Other;
  c.Overlays = static_cast<uint8_t>((dynamic_cast<Tqm_Man*>(o) ? kOverlayMan : 0) |
                                    (dynamic_cast<TDrel_ChildMan*>(o) ? kOverlayChild : 0) |
                                    (dynamic_cast<Trf_Pet*>(o) ? kOverlayPet : 0) |
                                    (dynamic_cast<Tqm_Car*>(o) ? kOverlayCar : 0) |
                                    (dynamic_cast<Tqm_Horse*>(o) ? kOverlayHorse : 0) |
                                    (dynamic_cast<Tqm_Hunter*>(o) ? kOverlayHunter : 0));
  known.emplace_back(&type, c);
  return c;
}

EntryBranch BranchOf(const Tqm_MapCtrl::DrawItem& e) { return static_cast<EntryBranch>(e.Branch); }

}  // namespace

bool Tqm_MapCtrl::AddDrawItem(TObject* object, int32_t index, int32_t x, int32_t y) {
  if (DrawCount >= kDrawCapacity) return false;
  DrawItem item{x, y, object, index};
  if (object) {
    const EntryClass c = ClassOfEntry(object);
    item.Branch = static_cast<uint8_t>(c.Branch);
    item.Overlays = c.Overlays;
  }
  // Empty, or entry 0 sorts after the item: the item becomes entry 0; the
  // last entry sorts before it: appended; the item goes just after the one
  // entered before it (the managers enter their objects in rows): there;
  // else a binary search.
  int32_t at = 0;
  const int32_t next = LastDrawAt + 1;
  if (DrawCount == 0) {
    at = 0;
  } else if (next > 0 && next < DrawCount && Before(DrawList[static_cast<size_t>(next - 1)], x, y) &&
             !Before(DrawList[static_cast<size_t>(next)], x, y)) {
    at = next;
  } else if (DrawList[0].Y > y || (DrawList[0].Y == y && DrawList[0].X > x)) {
    at = 0;
  } else if (Before(DrawList[static_cast<size_t>(DrawCount - 1)], x, y)) {
    at = DrawCount;
  } else {
    int32_t lo = 0, hi = DrawCount - 1;
    while (lo < hi - 1) {
      const int32_t mid = (lo + hi) / 2;
      if (Before(DrawList[static_cast<size_t>(mid)], x, y)) lo = mid;
      else hi = mid;
    }
    at = lo + 1;
  }
  std::memmove(&DrawList[static_cast<size_t>(at) + 1], &DrawList[static_cast<size_t>(at)],
               static_cast<size_t>(DrawCount - at) * sizeof(DrawItem));
  DrawList[static_cast<size_t>(at)] = item;
  LastDrawAt = at;
  ++DrawCount;
  return true;
}

void Tqm_MapCtrl::Draw(Tqm_MemSur& dest) {
  DrawCount = 0;
  const auto& h = MapViewHooks;
  const uint8_t kind = h.SceneKind ? h.SceneKind() : 0;
  if (kind != 0 && kind != 1 && kind != 6 && kind != 7 && kind != 8 && kind != 12) return;
  const int32_t ox = OriginX, oy = OriginY;
  if (kind == 0) {
    // Riding a scheduled cart or ferry seen from inside: its interior with
    // the passengers (vehicles 500..699 scroll with the view, the others
    // stand on the screen).
    bool scene = false;
    const int32_t ride = qm_Role1 ? qm_Role1->FCarriageId : 0;
    if (ride != 0 && h.RideSeenFromInside && h.RideSeenFromInside(scene)) {
      const bool scrolls = ride >= 500 && ride <= 699;
      DrawCartRide(scrolls ? ox : 0, scrolls ? oy : 0, scene, dest);
      return;
    }
    // On the own ship's deck: its crew.
    if (h.DeckShown && h.DeckShown()) {
      DrawShipScene(dest);
      return;
    }
  }
  if (h.DrawKindGround) h.DrawKindGround(kind, ox, oy, dest);
  // The sea-zone editor and the arranging of a headquarters zone show the
  // ground's own elements alone: no characters and no sky lanterns.
  const bool zoneEditor = kind == 12 || kind == 7;
  if (!zoneEditor) {
    if (ManManager) ManManager->AddVisibleMen(ox, oy);
    if (ChildManager) ChildManager->AddToDrawList(ox, oy);
    if (NPCManager) NPCManager->AddVisibleToDrawList(ox, oy);
    if (HunterManager) HunterManager->AddVisibleToDrawList(ox, oy);
    if (GdItemManager) GdItemManager->AddToDrawList(ox, oy);
    if (BodyManager) BodyManager->AddToDrawList(ox, oy);
    if (h.AddObjects) h.AddObjects(kind, ox, oy);
  }
  const bool lanterns = LanternsShown();
  if (AirLightManager && lanterns && !zoneEditor) AirLightManager->DrawBehind(dest);
  // While Ctrl is held the ships of the map wait until everything else
  // stands, then follow in their order.
  const bool ctrl = CtrlHeld();
  std::vector<TObject*> ships;
  DrawEntries(kind, ox, oy, dest, ElementRule::All, kind == 0 && ctrl ? &ships : nullptr);
  if (h.DrawForeignObject)
    for (TObject* ship : ships) h.DrawForeignObject(ship, ox, oy, dest);
  // While Ctrl is held the map and the scene draw every ground item again,
  // on top of everything standing, with its name (this pass and the next
  // find their objects by the class kept with each entry).
  if ((kind == 0 || kind == 1) && ctrl) DrawGroundItemsAgain(ox, oy, dest);
  // Bodies on top: every body after all that stands (the main pass left
  // them out).
  if (BodiesOnTop())
    for (int32_t i = 0; i < DrawCount; ++i)
      if (const DrawItem& e = DrawList[static_cast<size_t>(i)]; BranchOf(e) == EntryBranch::Body)
        static_cast<Tqm_Body*>(e.Object)->Draw(ox, oy);
  if (h.DrawKindTopLayers) h.DrawKindTopLayers(kind, ox, oy, dest);
  // The lanterns' texts, the fireworks and the cash gifts keep their
  // colours at night: they go onto the lit frame with the labels.
  if (AirLightManager && !zoneEditor) AirLightManager->DrawInFront(ox, oy, lanterns, &dest);
  // The labels' pass lifts every ground item once more while Ctrl is held,
  // over the layers above the map and, in a headquarters or a house, over
  // its buildings. The pictures go into the screen picture, so this part of
  // the pass is drawn here, after everything else of the frame's scene.
  if (ctrl && !zoneEditor) DrawGroundItemsAgain(ox, oy, dest);
}

void Tqm_MapCtrl::DrawGroundItemsAgain(int32_t ox, int32_t oy, Tqm_MemSur& dest) {
  for (int32_t i = 0; i < DrawCount; ++i)
    if (const DrawItem& e = DrawList[static_cast<size_t>(i)]; BranchOf(e) == EntryBranch::GroundItem)
      static_cast<Tqm_GroundItem*>(e.Object)->Draw(ox, oy, dest);
}

void Tqm_MapCtrl::DrawCartRide(int32_t originX, int32_t originY, bool scene, Tqm_MemSur& dest) {
  const auto& h = MapViewHooks;
  // The interior is an element scene whatever the map's kind.
  if (h.DrawKindGround) h.DrawKindGround(1, originX, originY, dest);
  if (ManManager) ManManager->AddCartPassengers(originX, originY);
  DrawEntries(1, originX, originY, dest, scene ? ElementRule::All : ElementRule::None);
  if (scene && h.DrawKindTopLayers) h.DrawKindTopLayers(1, originX, originY, dest);
}

void Tqm_MapCtrl::DrawShipScene(Tqm_MemSur& dest) {
  const auto& h = MapViewHooks;
  // Working on the deck with the work cursor 22, no map decoration stays
  // picked under the pointer.
  if (qm_Cursor && qm_Cursor->CurrentCursor == 22 && qm_Role1 && qm_Role1->FWorkSelect == 5 && h.ClearGroundPick)
    h.ClearGroundPick();
  const int32_t ox = OriginX, oy = OriginY;
  if (h.DrawKindGround) h.DrawKindGround(0, ox, oy, dest);
  if (ManManager) ManManager->AddShipCrew(ox, oy);
  DrawEntries(0, ox, oy, dest, ElementRule::Deck);
  if (h.DrawKindTopLayers) h.DrawKindTopLayers(0, ox, oy, dest);
}

int32_t Tqm_MapCtrl::DeckElementStrip(int64_t number, uint8_t phase) {
  // A name that is no number counts as number 0.
  const int64_t n = number < 0 ? 0 : number % 1000;
  switch (n) {
    case 1:
    case 2: return phase == 2 ? 0 : -1;
    case 6: return phase == 3 ? 0 : -1;
    case 7: return phase == 4 ? 0 : -1;
    case 18: return phase == 5 ? 0 : -1;
    case 19: return phase == 6 ? 0 : -1;
    case 25: return phase == 3 || phase == 4 ? -1 : 0;
    case 107: return 6;
    default: break;
  }
  if (n < 100) return 0;
  if (n < 200) return 1;
  if (n < 300) return 0;
  return -1;
}

void Tqm_MapCtrl::DrawEntries(uint8_t kind, int32_t ox, int32_t oy, Tqm_MemSur& dest, ElementRule elements,
                              std::vector<TObject*>* deferredShips) {
  const auto& h = MapViewHooks;
  const bool bodiesOnTop = BodiesOnTop();
  const uint8_t phase = elements == ElementRule::Deck && h.DeckEventPhase ? h.DeckEventPhase() : 0;
  for (int32_t i = 0; i < DrawCount; ++i) {
    const DrawItem& e = DrawList[static_cast<size_t>(i)];
    if (!e.Object) {
      if (elements == ElementRule::None || !h.DrawGroundElement) continue;
      int32_t strip = 0;
      if (elements == ElementRule::Deck)
        strip = DeckElementStrip(h.ElementNumber ? h.ElementNumber(e.Index) : -1, phase);
      if (strip >= 0) h.DrawGroundElement(kind, e.Index, i, static_cast<uint8_t>(strip), ox, oy, dest);
    } else if (const EntryBranch branch = BranchOf(e); branch == EntryBranch::Man) {
      auto* man = static_cast<Tqm_Man*>(e.Object);
      // On the drawn pixels of his figure the character is the object under
      // the mouse (aboard a ship at sea he is not drawn: his ship takes the
      // mouse).
      man->Draw(ox, oy, dest);
    } else if (branch == EntryBranch::Child) {
      auto* child = static_cast<TDrel_ChildMan*>(e.Object);
      // On its drawn pixels the child is the object under the mouse (a
      // click on the own child opens the children's menu).
      child->Draw(ox, oy, dest);
    } else if (branch == EntryBranch::Npc) {
      auto* npc = static_cast<Tqm_NPC*>(e.Object);
      npc->Draw(ox, oy, dest);
    } else if (branch == EntryBranch::Hunter) {
      auto* hunter = static_cast<Tqm_Hunter*>(e.Object);
      hunter->Draw(ox, oy, dest);
    } else if (branch == EntryBranch::GroundItem) {
      auto* item = static_cast<Tqm_GroundItem*>(e.Object);
      item->Draw(ox, oy, dest);
    } else if (branch == EntryBranch::Body) {
      auto* body = static_cast<Tqm_Body*>(e.Object);
      if (!bodiesOnTop) body->Draw(ox, oy);
    } else if (branch == EntryBranch::Horse) {
      auto* horse = static_cast<Tqm_Horse*>(e.Object);
      // The horse is the object under the mouse on its drawn pixels (a
      // ridden one lies under its rider, who comes after it).
      horse->Draw(ox, oy, dest);
    } else if (branch == EntryBranch::Car) {
      auto* car = static_cast<Tqm_Car*>(e.Object);
      car->Draw(ox, oy, dest);
    } else if (branch == EntryBranch::Pet) {
      auto* pet = static_cast<Trf_Pet*>(e.Object);
      pet->Draw(ox, oy, dest);
      // The pet's box makes it the object under the mouse (a click talks to it).
      if (qm_MenuHandler) {
        const int32_t mx = qm_MenuHandler->MouseX + ox, my = qm_MenuHandler->MouseY + oy;
        if (mx >= pet->X - 15 && mx < pet->X + 15 && my >= pet->Y - 40 && my <= pet->Y) qm_MenuHandler->Hover = pet;
      }
    } else if (deferredShips && h.IsShip && h.IsShip(e.Object)) {
      deferredShips->push_back(e.Object);
    } else if (h.DrawForeignObject) {
      h.DrawForeignObject(e.Object, ox, oy, dest);
    }
  }
}

void Tqm_MapCtrl::SortOverlayObjects() {
  overlayEntries_.clear();
  overlayMen_.clear();
  for (int32_t i = 0; i < DrawCount; ++i) {
    const DrawItem& e = DrawList[static_cast<size_t>(i)];
    if (e.Overlays == 0) continue;
    overlayEntries_.push_back(OverlayEntry{e.Object, e.Overlays});
    if (e.Overlays & kOverlayMan) overlayMen_.push_back(static_cast<Tqm_Man*>(e.Object));
  }
}

void Tqm_MapCtrl::DrawLitEffects() {
  // Onto the frame the widgets draw on, after the night light: the shows
  // launch and burn, the lanterns' texts, the cash gifts fall.
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TLockedView frame(canvas.Target ? canvas.Target : DXDraw ? &DXDraw->Surface : nullptr);
  if (!frame.Ok()) return;
  DrawShows(frame.View());
  if (AirLightManager && LanternsShown()) AirLightManager->DrawLabels(frame.View());
  DrawCashGifts(OriginX, OriginY, frame.View());
}

void Tqm_MapCtrl::DrawOverlays() {
  // One pass per layer over the whole list: every disguise and state icon,
  // then every bubble, then every head effect, then every name block; the
  // bubble of a character in front never covers the emote or the name of
  // one behind it. Within a layer the objects come in the list's order,
  // whatever their kind, so the one in front lies on top.
  const bool names = NamesShown();
  SortOverlayObjects();
  for (const OverlayEntry& o : overlayEntries_) {
    if (o.Lists & kOverlayMan) static_cast<Tqm_Man*>(o.Object)->DrawDisguise(OriginX, OriginY);
    if (o.Lists & kOverlayChild) static_cast<TDrel_ChildMan*>(o.Object)->DrawStateIcon(OriginX, OriginY);
    // A monster's battle mark lies under the bubbles and names.
    if (o.Lists & kOverlayHunter) static_cast<Tqm_Hunter*>(o.Object)->DrawBattleMark(OriginX, OriginY);
  }
  for (const OverlayEntry& o : overlayEntries_) {
    if (o.Lists & kOverlayMan) {
      auto* m = static_cast<Tqm_Man*>(o.Object);
      m->DrawStallSign(OriginX, OriginY);
      m->DrawBubble(OriginX, OriginY);
    }
    if (o.Lists & kOverlayPet) static_cast<Trf_Pet*>(o.Object)->DrawBubbles(OriginX, OriginY);
    if (o.Lists & kOverlayCar) static_cast<Tqm_Car*>(o.Object)->DrawSpeech(OriginX, OriginY);
  }
  for (Tqm_Man* m : overlayMen_) m->DrawHeadEffects(OriginX, OriginY);
  if (names) {
    // Seen from inside the own ride every passenger shows its name block
    // on board; outside, a passenger of a cart shows none, nor does a
    // character riding a known ship (his ship id set).
    bool scene = false;
    const bool inside = MapViewHooks.RideSeenFromInside && MapViewHooks.RideSeenFromInside(scene);
    size_t man = 0;
    for (const OverlayEntry& o : overlayEntries_) {
      if (o.Lists & kOverlayMan) {
        auto* m = static_cast<Tqm_Man*>(o.Object);
        if (inside) {
          m->DrawNameBlockOnBoard(OriginX, OriginY);
        } else {
          Tqm_Man::NameBlocksAhead(overlayMen_, man);
          if (m->RideCartId() == 0 && m->RideOwnerId == 0 && (m->HideState & 0x3F) != 14)
            m->DrawNameBlock(OriginX, OriginY);
        }
        ++man;
      }
      if (o.Lists & kOverlayChild) static_cast<TDrel_ChildMan*>(o.Object)->DrawLabels(OriginX, OriginY);
      if (o.Lists & kOverlayHorse) static_cast<Tqm_Horse*>(o.Object)->DrawLabel(OriginX, OriginY);
    }
  }
  DrawLitEffects();
  if (Celebration) {
    DrawCelebration();
  } else {
    CelebrationPhase1 = CelebrationPhase2 = 0;
    ResetCelebration();
  }
}

void Tqm_MapCtrl::DrawBattleMarks() {
  for (int32_t i = 0; i < DrawCount; ++i)
    if (const DrawItem& e = DrawList[static_cast<size_t>(i)]; BranchOf(e) == EntryBranch::Man)
      static_cast<Tqm_Man*>(e.Object)->DrawBattleMark(OriginX, OriginY);
}
