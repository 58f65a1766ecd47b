/*
 * Owns the NPCs of the current map in a fixed table of slots: creates them from the map's list,
 * steps them each frame, and passes the visible ones on for drawing. Loading runs each entry
 * through AddNpc, Place and the visibility rules in that order, because the rules read the home
 * and hours that Place writes. Count is the number of NPCs and HighWater the end of the used
 * slots; holes may lie below it, so loops test for null. Deleting moves the last slot down, so a
 * slot index is good only until the next deletion. Scene kinds 6 and 8 take no NPCs from the list.
 */
#include "world/qm_npcmanager.h"

#include <exception>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "gamedata/npc_table.h"
#include "platform/random.h"
#include "world/npc_hooks.h"
#include "world/qm_mapctrl.h"

Tqm_NPCManager* NPCManager = nullptr;
uint8_t HideNpc41 = 0;
// The loader fills elements 1 to 8 with NPC numbers; 0 marks a free spot.
std::array<uint16_t, 9> NpcSpotNumbers{};

// Null can mean an index out of range or a hole below HighWater.
Tqm_NPC* Tqm_NPCManager::Items(int32_t slot) const {
  if (slot < 0 || slot >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(slot)];
}

bool Tqm_NPCManager::RejectsNpc(uint16_t number) const {
  const uint16_t map = NpcMapNumber();
  // Refused outside double-hour 0, so OnQuarterChanged finds this NPC only if it was loaded during
  // that double-hour.
  if (map == 3501 && number == 58021) return NpcDoubleHour() != 0;
  return map == 8206 && number == 60441;
}

// Returns the slot, or -1 if the NPC is refused or no slot is free. The object belongs to the
// table until DeleteAt or Clear frees it.
int32_t Tqm_NPCManager::AddNpc(uint16_t mapId, uint16_t number, const std::string& name) {
  if (RejectsNpc(number)) return -1;
  int32_t slot = -1;
  // Equal counts mean there are no holes, so the table grows at its end; otherwise the first hole
  // is filled.
  if (HighWater == Count) {
    // A full table takes nothing more.
    if (HighWater >= kCapacity) return -1;
    slot = HighWater++;
  } else {
    for (int32_t i = 0; i < HighWater; ++i) {
      if (!Slots[static_cast<size_t>(i)]) {
        slot = i;
        break;
      }
    }
    if (slot < 0) return -1;
  }
  ++Count;
  auto* npc = new Tqm_NPC();
  npc->MapId = mapId;
  npc->Number = number;
  npc->Name = name;
  npc->LoadRecord(gamedata::NpcIndex[number]);
  Slots[static_cast<size_t>(slot)] = npc;
  return slot;
}

// Pixels per cell: cell 16 becomes 768 in kind 0 and 320 in kind 1. -1 tells the callers to add
// nothing; 0 passes their test and puts every coordinate at 0.
int32_t Tqm_NPCManager::CellFactor(uint8_t kind) {
  if (kind == 0) return 48;
  if (kind == 1) return 20;
  if (kind == 6 || kind == 8) return -1;
  return 0;
}

void Tqm_NPCManager::Place(Tqm_NPC& n, const MapNpcEntry& e, int32_t factor) {
  n.Name = e.Name;
  // Position, start, home and target all coincide, so the NPC begins with no distance to walk.
  n.X = n.StartX = n.HomeX = e.X * factor;
  n.Y = n.StartY = n.HomeY = e.Y * factor;
  n.TargetX = n.X;
  n.TargetY = n.Y;
  n.Dir = e.Dir;
  n.MoveMode = e.MoveMode;
  n.SecondX = e.SecondX * factor;
  n.SecondY = e.SecondY * factor;
  n.ShowFrom = e.ShowFrom;
  n.ShowUntil = e.ShowUntil;
}

// Adds to whatever the slots already hold; it does not call Clear.
void Tqm_NPCManager::LoadMapNpcs(std::span<const MapNpcEntry> list) {
  const int32_t factor = CellFactor(NpcSceneKind());
  if (factor < 0) return;
  const uint16_t map = NpcMapNumber();
  const bool spotMap = map >= 17216 && map <= 17235;
  if (spotMap) NpcSpotNumbers.fill(0);
  for (const MapNpcEntry& e : list) {
    const int32_t slot = AddNpc(e.MapId, e.Number, e.Name);
    if (slot < 0) continue;
    Tqm_NPC& n = *Slots[static_cast<size_t>(slot)];
    Place(n, e, factor);
    int spotSlot = 0;
    if (map == 8206 && n.Number == 39003) n.Name = "对对碰特使";
    if (map == 8206 && n.Number == 39007) n.Name = "兑换商人";
    if (spotMap && n.Number >= 60777 && n.Number <= 60781) {
      // Element 1 is filled by the first 60777, so the order of the list matters. The first 60777
      // gets spot 1 and the next one 2; 60780 gets 5 before any 60777 and 6 after it. 60778 and
      // 60779 keep 3 and 4 either way.
      const bool first = NpcSpotNumbers[1] == 0;
      static constexpr int kSlots[5][2] = {{1, 2}, {3, 3}, {4, 4}, {5, 6}, {7, 8}};
      const int s = first ? kSlots[n.Number - 60777][0] : kSlots[n.Number - 60777][1];
      NpcSpotNumbers[static_cast<size_t>(s)] = n.Number;
      spotSlot = s;
    }
    // Comes before UpdateVisibility, whose rule for 56660..56665 reads SpotIndex.
    n.AssignSpot(n.X, n.Y, n.Number);
    n.UpdateVisibility();
    // A spot NPC whose event flag (slot + 12) is off stays hidden: the rules
    // above would show it again.
    if (spotSlot > 0 && NpcSwitches.EventFlags[static_cast<size_t>(spotSlot + 12)] == 0) n.SetShownFlag(0);
    TextIndex = 0;
    n.TextId = e.Texts[0];
    if (n.TextId != 0 && NpcHooks.EventText) {
      n.OverheadText = NpcHooks.EventText(n.TextId);
      n.OverheadTime = qm_NowTime;
      // The ten texts have consecutive ids counted from the first: 500 reads 500 to 509.
      for (int k = 0; k < 10; ++k) n.Texts[static_cast<size_t>(k)] = NpcHooks.EventText(n.TextId + k);
    }
    PlaceRankStatue(n, map);
    // Figures 41000..41999 are kept, as are the NPCs 55001..55004.
    if (NpcSpecialScene() && (n.Number < 55001 || n.Number > 55004) && n.AltFigure / 1000 != 41)
      n.AltFigure = static_cast<uint16_t>(10664 + platform::Random(4));
  }
  // After the loop, when every accepted entry has its slot.
  if (map == 15195 && NpcHooks.ListGuideNpcs) NpcHooks.ListGuideNpcs(2);
  if (map >= 15462 && map <= 15468 && NpcHooks.ListGuideNpcs) NpcHooks.ListGuideNpcs(1);
}

// Needs the final position, because the cells are blocked around X and Y. A side other than 1 or 2
// leaves the figure from the NPC table.
void Tqm_NPCManager::PlaceRankStatue(Tqm_NPC& n, uint16_t map) {
  auto block = [&n] {
    if (NpcHooks.BlockFigureCells && n.Figure >= 41378 && n.Figure <= 41390)
      NpcHooks.BlockFigureCells(n.Figure, n.X, n.Y);
  };
  if (n.Number != 41288) return;
  if (map == 2800) {
    // The champions' statues: MapId 36, 38 and 39 follow the sides of the
    // ranking entries 3, 1 and 2.
    struct Statue {
      uint16_t mapId;
      int32_t entry;
      uint16_t side1, side2;
    };
    // The two figures of an entry lie three apart, so the row DoSelect computes, (Figure - 41379)
    // % 3 + 1, equals the entry whichever side holds it: 41385 and 41388 both give 1.
    static constexpr Statue kStatues[3] = {{36, 3, 41387, 41390}, {38, 1, 41385, 41388}, {39, 2, 41386, 41389}};
    for (const Statue& st : kStatues) {
      if (n.MapId != st.mapId) continue;
      const uint8_t side = NpcHooks.RankingSide ? NpcHooks.RankingSide(st.entry) : 0;
      if (side == 1) n.Figure = st.side1;
      else if (side == 2) n.Figure = st.side2;
    }
    block();
  }
  if ((map == 2800 || map == 1300 || map == 3300 || map == 8100) &&
      (n.MapId == 13 || n.MapId == 14 || n.MapId == 35)) {
    // The ranking holder's statue.
    const int32_t side = NpcHooks.HolderStatueSide ? NpcHooks.HolderStatueSide() : 0;
    if (side == 1) n.Figure = 41387;
    else if (side == 2) n.Figure = 41390;
    if (n.Figure > 0 && NpcHooks.BlockFigureCells) NpcHooks.BlockFigureCells(n.Figure, n.X, n.Y);
  }
}

int32_t Tqm_NPCManager::AddFromMapList(const MapNpcEntry& e) {
  // Headquarters and houses (scene kinds 6 and 8) have no NPCs.
  const int32_t factor = CellFactor(NpcSceneKind());
  if (factor < 0) return -1;
  const int32_t slot = AddNpc(e.MapId, e.Number, e.Name);
  if (slot < 0) return -1;
  Tqm_NPC& n = *Slots[static_cast<size_t>(slot)];
  // Place before the rules, as in LoadMapNpcs; texts, spots and statue figures are not set on this
  // path.
  Place(n, e, factor);
  n.UpdateVisibility();
  return slot;
}

int32_t Tqm_NPCManager::NumberOfMapId(uint16_t mapId) const {
  const Tqm_NPC* n = FindByMapId(mapId);
  // The int32_t result keeps -1 distinct from every 16-bit number.
  return n ? n->Number : -1;
}

Tqm_NPC* Tqm_NPCManager::FindByMapId(uint16_t mapId) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_NPC* n = Slots[static_cast<size_t>(i)];
    if (n && n->MapId == mapId) return n;
  }
  return nullptr;
}

// Counts from 1 in slot order, so an n of 0 or less finds nothing. The order can change when
// DeleteAt moves the last slot.
int32_t Tqm_NPCManager::FindNthNpcOfKind(uint16_t number, int32_t n) const {
  int32_t seen = 0;
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_NPC* npc = Slots[static_cast<size_t>(i)];
    if (npc && npc->Number == number && ++seen == n) return i;
  }
  return -1;
}

int32_t Tqm_NPCManager::FindFirstOfKind(uint16_t number) const { return FindNthNpcOfKind(number, 1); }

// Compares the current position exactly; an NPC that has walked away is not found at its home.
int32_t Tqm_NPCManager::FindNpcByKindAndPlace(uint16_t number, int32_t x, int32_t y) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_NPC* npc = Slots[static_cast<size_t>(i)];
    if (npc && npc->Number == number && npc->X == x && npc->Y == y) return i;
  }
  return -1;
}

int32_t Tqm_NPCManager::FindNpcByKindAndId(uint16_t number, uint16_t id) const {
  // 0xFFFF stands for any id.
  if (id == 0xFFFF) return FindFirstOfKind(number);
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tqm_NPC* npc = Slots[static_cast<size_t>(i)];
    if (npc && npc->Number == number && npc->MapId == id) return i;
  }
  return -1;
}

void Tqm_NPCManager::CopyOrRemoveNpc(uint16_t number, int32_t x, uint8_t operation, int32_t y) {
  if (operation == 1) {
    const int32_t first = FindFirstOfKind(number);
    if (first < 0) return;
    // The reference stays good across AddNpc, which fills an empty slot and moves no object.
    const Tqm_NPC& model = *Slots[static_cast<size_t>(first)];
    const int32_t slot = AddNpc(model.MapId, number, model.Name);
    ++CopyCount;
    if (slot < 0) return;
    Tqm_NPC& copy = *Slots[static_cast<size_t>(slot)];
    // AddNpc loaded the figures from the table; the model's may have been changed since.
    copy.Figure = model.Figure;
    copy.AltFigure = model.AltFigure;
    copy.Portrait = model.Portrait;
    copy.Dir = model.Dir;
    copy.ShowFrom = model.ShowFrom;
    copy.ShowUntil = model.ShowUntil;
    copy.X = copy.HomeX = copy.StartX = copy.TargetX = copy.SecondX = x;
    copy.Y = copy.HomeY = copy.StartY = copy.TargetY = copy.SecondY = y;
    // The hour and number rules are not run for a copy; just the map 8000 exceptions apply.
    copy.SetShownFlag(1);
  } else if (operation == 2) {
    const int32_t slot = FindNpcByKindAndPlace(number, x, y);
    if (slot < 0) return;
    DeleteAt(slot);
    --CopyCount;
  }
}

// Fills the gap from the end: with HighWater 5, deleting slot 1 moves slot 4 there and leaves
// HighWater 4. Code that deletes while counting upwards must look at the same slot again.
void Tqm_NPCManager::DeleteAt(int32_t slot) {
  if (slot < 0 || slot >= HighWater) return;
  Tqm_NPC* gone = Slots[static_cast<size_t>(slot)];
  // The last used slot moves into the freed one; the slot above the mark
  // is cleared so that no reference is held twice.
  Slots[static_cast<size_t>(slot)] = Slots[static_cast<size_t>(HighWater - 1)];
  // Also right when the slot is itself the last: gone still holds the pointer for the delete
  // below.
  Slots[static_cast<size_t>(HighWater - 1)] = nullptr;
  --HighWater;
  if (gone) {
    delete gone;
    --Count;
  }
  if (Count > HighWater) Count = HighWater;
}

void Tqm_NPCManager::Clear() {
  for (int32_t i = 0; i < kCapacity; ++i) {
    delete Slots[static_cast<size_t>(i)];
    Slots[static_cast<size_t>(i)] = nullptr;
  }
  Count = HighWater = CopyCount = 0;
}

void Tqm_NPCManager::Tick() {
  const uint8_t kind = NpcSceneKind();
  if (kind == 6 || kind == 8) return;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_NPC* n = Slots[static_cast<size_t>(i)];
    if (!n) continue;
    // Caught per NPC, so that one failing update does not stop the rest of the frame's NPCs.
    try {
      n->Update();
    } catch (const std::exception& e) {
      LogWarning(std::string("NPC ") + std::to_string(n->Number) + " update: " + e.what());
    }
  }
}

void Tqm_NPCManager::AddVisibleToDrawList(int32_t ox, int32_t oy) {
  TNpcViewRect view;
  if (!NpcDrawRect(ox, oy, view) || !qm_MapCtrl) return;
  const uint16_t map = NpcMapNumber();
  const uint8_t h = NpcDoubleHour();
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_NPC* n = Slots[static_cast<size_t>(i)];
    if (!n) continue;
    if (OutOfItsHour(*n, map, h)) continue;
    // Must come before the Visible test: Blink is what turns Visible on again, and a hidden NPC
    // would otherwise never reach it.
    if (map == 2496 && n->Number == 60457) Blink(*n);
    if (!n->Visible) continue;
    if (view.Contains(n->X, n->Y)) qm_MapCtrl->AddDrawItem(n, 0, n->X, n->Y);
  }
}

// Tested while drawing, so Visible itself stays untouched.
bool Tqm_NPCManager::OutOfItsHour(const Tqm_NPC& n, uint16_t map, uint8_t hour) {
  return map == 2801 && n.Number == 17019 && hour != 6;
}

void Tqm_NPCManager::Blink(Tqm_NPC& n) {
  const uint32_t now = qm_NowTime;
  // Hidden for a minute after the control panel's event stamp, with a line
  // when it goes; the stamp starts again once more than 63 s have passed.
  if (static_cast<int32_t>(now - (NpcSwitches.EventStamp + 60000)) < 0) {
    // Visible is read before it is cleared, so the note appears once per disappearance and not
    // every frame.
    if (n.Visible && NpcHooks.AddNote) NpcHooks.AddNote("留拔...", 0);
    n.Visible = 0;
  } else {
    n.Visible = 1;
  }
  // With a stamp of 100000 the NPC is hidden up to 159999 and shown from 160000; at 163001 the
  // stamp restarts and the next call hides it. The signed difference keeps the order right when
  // the 32-bit clock wraps.
  if (static_cast<int32_t>(now - (NpcSwitches.EventStamp + 63000)) > 0) NpcSwitches.EventStamp = now;
}

void Tqm_NPCManager::DrawLabels(int32_t ox, int32_t oy, Tqm_MemSur& dest) {
  // The NPCs of the frame's draw list: the visible ones inside its box.
  TNpcViewRect view;
  if (!NpcDrawRect(ox, oy, view)) return;
  // The names and titles with the names option or while Ctrl is held; the
  // overhead texts and bubbles always.
  const bool labels = Tqm_MapCtrl::NamesShown() || Tqm_MapCtrl::CtrlHeld();
  const uint16_t map = NpcMapNumber();
  const uint8_t h = NpcDoubleHour();
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_NPC* n = Slots[static_cast<size_t>(i)];
    // The same conditions as in AddVisibleToDrawList; if they differ, labels appear without a
    // figure.
    if (!n || OutOfItsHour(*n, map, h) || !n->Visible || !view.Contains(n->X, n->Y)) continue;
    if (labels) n->DrawLabels(ox, oy, dest);
    n->DrawOverheadText(ox, oy, dest);
    if (n->BubbleVisible) n->DrawBubble(ox, oy, dest);
  }
}
