// The shipyard's screen: rectangles, pictures, drawing, the worker places'
// animation and the drag and drop of parts.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_doshipitem.h"
#include "features/sea/sea_state.h"
#include "graphics/mrgfile.h"
#include "graphics/widgets/qm_button.h"
#include "protocol/requests/docks.h"
#include "ui/qm_noteform.h"

namespace {

// Top-left corners of the cells for slots 1 to 12, in slot order. SlotOfRect maps the first 12
// hits straight to slot numbers, so reordering these pairs would move parts to other places on the
// ship.
constexpr int32_t kYardFixedSlots[12][2] = {{143, 96}, {330, 84},  {487, 150}, {108, 202}, {328, 190}, {523, 226},
                                            {22, 110}, {610, 110}, {81, 296},  {563, 296}, {36, 422},  {609, 422}};
constexpr int32_t kYardPlaceTops[4] = {77, 181, 286, 386};
constexpr int32_t kYardFrame = 52;

void YardScreenNote(const std::string& text) { AddNote(text, 0); }

}  // namespace

// Rects is one flat table: 0 to 3 are the worker places, 4 to 10 the stock groups, 11 to 22 the
// fixed slots, 23 to 27 the upper row and 28 to 31 the lower row. The mouse and drawing code of
// both windows uses these offsets as plain numbers, so a change of layout has to be made there as
// well.
void TDrel_BuildShip::SetupRects() {
  for (int32_t w = 0; w < 4; ++w) Rects[static_cast<size_t>(w)] = {730, kYardPlaceTops[w], 790, kYardPlaceTops[w] + 60};
  for (int32_t k = 0; k < 7; ++k) Rects[static_cast<size_t>(4 + k)] = {77 + 83 * k, 529, 137 + 83 * k, 589};
  for (int32_t s = 0; s < 12; ++s)
    Rects[static_cast<size_t>(11 + s)] = {kYardFixedSlots[s][0], kYardFixedSlots[s][1], kYardFixedSlots[s][0] + 60,
                                          kYardFixedSlots[s][1] + 60};
  for (int32_t k = 0; k < 5; ++k) Rects[static_cast<size_t>(23 + k)] = {162 + 79 * k, 367, 222 + 79 * k, 427};
  for (int32_t k = 0; k < 4; ++k) Rects[static_cast<size_t>(28 + k)] = {193 + 83 * k, 433, 253 + 83 * k, 493};
}

// The result is the 1-based position of the first rectangle that holds the point, counted from the
// pointer passed in, or -1 for a miss. Callers therefore test for > 0. With &Rects[11] a result of
// 13 means Rects[23], the first cell of the upper row.
int32_t TDrel_BuildShip::HitTest(const Rect* rects, int32_t count, int32_t x, int32_t y) {
  for (int32_t i = 0; i < count; ++i)
    if (rects[i].Holds(x, y)) return i + 1;
  return -1;
}

// Expects a position counted from Rects[11]. The two rows are windows onto longer runs of slots,
// so the answer depends on the scroll: with UpperFirst at 15, position 14 is slot 15 + 14 - 13 =
// 16. A miss gives 0, which is no slot.
int32_t TDrel_BuildShip::SlotOfRect(int32_t r) const {
  if (r >= 1 && r <= 12) return r;
  if (r >= 13 && r <= 17) return UpperFirst + r - 13;
  if (r >= 18 && r <= 21) return LowerFirst + r - 18;
  return 0;
}

// ---- pictures ----------------------------------------------------------------------

bool TDrel_BuildShip::LoadPicture(Tqm_Mem8bit& holder, const std::string& name) {
  // An empty name is the one case that returns false, and it leaves the old picture in place.
  if (name.empty()) return false;
  // Emptied before the lookup, so a missing archive or entry shows nothing instead of the previous
  // part's picture.
  holder.MakeEmpty();
  if (!Archive) return true;
  const int32_t entry = Archive->FindEntry(name);
  if (entry < 0) return true;
  Archive->SeekEntry(entry, 0);
  if (holder.LoadFromArchive(*Archive, entry)) {
    holder.SetTransparent(true);
    holder.SetKeyColor(0);
  }
  return true;
}

// Besides loading the fixed pictures this wipes the slot, stock and worker tables, so those have
// to be filled after this call, not before it.
void TDrel_BuildShip::LoadPictures() {
  try {
    if (!Archive && LoadFiles) Archive = std::make_unique<Tqm_MrgFile>("pic\\DrelBoat.mrg");
  } catch (const std::exception& e) {
    // A failed open is not fatal: Archive stays null, LoadPicture then leaves its pictures empty,
    // and the next call here tries again.
    LogWarning(std::string("pic\\DrelBoat.mrg: ") + e.what());
  }
  LoadPicture(Background, "bsea001");
  LoadPicture(EmptyPic, "Empty");
  LoadPicture(NamePlatePic, "bname");
  LoadPicture(OrderFramePic, "bcomp1");
  Slots.fill(ShipPartRec{});
  for (auto& g : Stock) g.fill(ShipPartRec{});
  Workers.fill(ShipPartRec{});
  GroupCursor.fill(1);
  StageFrames.fill(0);
  AnimFrames.fill(0);
  StageTimers.fill(0);
  // Tick and Draw do nothing until this is set.
  PicturesLoaded = true;
}

// Loads the pictures for the unscrolled rows and so must also put both rows back to their first
// slot, or pictures and slot numbers would disagree.
void TDrel_BuildShip::LoadSlotPictures() {
  auto fill = [this](Tqm_Mem8bit& pic, int32_t slot) {
    ShipPartRec& s = Slot(slot);
    if (s.PartId != 0) LoadPicture(pic, s.PicName);
    else if (s.Enabled) LoadPicture(pic, "Empty");
    else pic.MakeEmpty();
  };
  for (int32_t s = 1; s <= 12; ++s) fill(FixedSlotPics[static_cast<size_t>(s - 1)], s);
  // Slot 13 gets a fixed picture whatever its record says, so the loop for the rest of the row
  // starts at k = 1, slot 14.
  LoadPicture(UpperPics[0], "B070");
  for (int32_t k = 1; k < 5; ++k) fill(UpperPics[static_cast<size_t>(k)], 13 + k);
  for (int32_t k = 0; k < 4; ++k) fill(LowerPics[static_cast<size_t>(k)], 28 + k);
  UpperFirst = 13;
  LowerFirst = 28;
}

// Does not store first. The caller keeps UpperFirst equal to it, because Draw and SlotOfRect pair
// picture k with slot UpperFirst + k.
void TDrel_BuildShip::ShowUpperRow(int32_t first) {
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t s = first + k;
    Tqm_Mem8bit& pic = UpperPics[static_cast<size_t>(k)];
    if (s > kSlots) pic.MakeEmpty();
    else LoadPicture(pic, Slot(s).PartId ? Slot(s).PicName : std::string("Empty"));
  }
}

void TDrel_BuildShip::ShowLowerRow(int32_t first) {
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t s = first + k;
    Tqm_Mem8bit& pic = LowerPics[static_cast<size_t>(k)];
    // Cells past the last slot are blanked without touching the slot table.
    if (s > kSlots) pic.MakeEmpty();
    else LoadPicture(pic, Slot(s).PartId ? Slot(s).PicName : std::string("Empty"));
  }
}

// Shows for each of the seven positions the entry its group's cursor stands on. With first = 3,
// position 2 shows group 4.
void TDrel_BuildShip::ShowGroups(int32_t first) {
  for (int32_t p = 1; p <= 7; ++p) {
    const int32_t g = first + p - 1;
    Tqm_Mem8bit& pic = GroupPics[static_cast<size_t>(p - 1)];
    if (g < 1 || g > kGroups) {
      pic.MakeEmpty();
      continue;
    }
    // Entries count from 1, so a cursor still at 0 is read as the first entry.
    const int32_t cursor = std::max<int32_t>(1, GroupCursor[static_cast<size_t>(g - 1)]);
    const ShipPartRec& e = Entry(g, cursor);
    if (e.PartId != 0) LoadPicture(pic, e.PicName);
    else {
      pic.MakeEmpty();
      // The selected cell has just become empty, so the selection is dropped with it.
      if (p == SelectedPos) SelectedPos = 0;
    }
  }
}

void TDrel_BuildShip::LoadWorkerPictures() {
  for (int32_t w = 1; w <= kPlaces; ++w)
    LoadPicture(WorkerPartPics[static_cast<size_t>(w - 1)], Worker(w).PartId ? Worker(w).PicName : "BEmpty");
}

void TDrel_BuildShip::LoadPartPicture(uint8_t partId) {
  char b[8];
  // The precision pads to three digits: part 7 loads "m007". A uint8_t needs at most three digits,
  // so b is large enough.
  std::snprintf(b, sizeof b, "m%.3u", static_cast<unsigned>(partId));
  LoadPicture(PartPic, b);
}

// Reloads the picture of slot s and, for the two rows, scrolls just enough to bring the slot into
// view. A slot already in view leaves the scroll alone.
void TDrel_BuildShip::ShowInstalled(int32_t s) {
  if (s >= 1 && s <= 12) {
    LoadPicture(FixedSlotPics[static_cast<size_t>(s - 1)], Slot(s).PicName);
  } else if (s >= 13 && s <= 27) {
    // The row shows five slots and ends at 27, so its first slot may not pass 23. From UpperFirst
    // 13, slot 20 becomes the first cell (20 to 24), while slot 25 sets 23 (23 to 27).
    if (s < UpperFirst || (s > UpperFirst + 4 && s < 24)) UpperFirst = static_cast<uint8_t>(s);
    else if (s > UpperFirst + 4) UpperFirst = 23;
    ShowUpperRow(UpperFirst);
  } else if (s >= 28 && s <= kSlots) {
    // Same rule with four cells and a last start of 39: from LowerFirst 28, slot 35 gives 35 to 38
    // and slot 41 gives 39 to 42.
    if (s < LowerFirst || (s > LowerFirst + 3 && s < 40)) LowerFirst = static_cast<uint8_t>(s);
    else if (s > LowerFirst + 3) LowerFirst = 39;
    ShowLowerRow(LowerFirst);
  }
}

// ---- the mouse ---------------------------------------------------------------------

void TDrel_BuildShip::MouseDown(int32_t x, int32_t y) {
  if (OrderOpen) return;
  const int32_t w = HitTest(&Rects[0], 4, x, y);
  // A click on a busy place is not consumed here and goes on to PickAt.
  if (w > 0 && Worker(w).PartId == 0) {
    if (OwnIsCaptain()) OpenPartOrder();
    else YardScreenNote("你不是船长，无法使用");
    return;
  }
  PickAt(x, y);
}

// Starts a drag by setting DragSource: 1 to 7 for a stock position, 101 to 121 for a ship cell, 0
// for none. MouseUp and the stock panel tell the two kinds apart by comparing with 100.
// TDrel_BuildStock::MouseDown calls this too.
void TDrel_BuildShip::PickAt(int32_t x, int32_t y) {
  if (OrderOpen) return;
  const int32_t p = HitTest(&Rects[4], 7, x, y);
  if (p > 0) {
    const int32_t g = FirstGroup + p - 1;
    // The group number is checked first, since Entry and GroupCursor may not be read past kGroups.
    if (g <= kGroups && Entry(g, std::max<int32_t>(1, GroupCursor[static_cast<size_t>(g - 1)])).PartId != 0) {
      if (!OwnIsCaptain()) return YardScreenNote("你不是船长，无法使用");
      DragSource = p;
      // Picking the cell that is already selected keeps the arrows and the shown index as they
      // are.
      if (p != SelectedPos) {
        if (SeaState::Of(SeaModule::Get()).BuildStock) SeaState::Of(SeaModule::Get()).BuildStock->ShowEntryArrows();
        ShownIndex = GroupCursor[static_cast<size_t>(g - 1)];
      }
      SelectedPos = static_cast<uint8_t>(p);
      return;
    }
  }
  const int32_t r = HitTest(&Rects[11], 21, x, y);
  if (r <= 0 || r == 13 || r == 7 || r == 8) return;
  if (!OwnIsCaptain()) return YardScreenNote("你不是船长，无法使用");
  const int32_t s = SlotOfRect(r);
  if (s >= 1 && s <= kSlots && Slot(s).PartId != 0) DragSource = r + 100;
}

// Finishes the drag by where the button is released. Ship part on the stock row: taken out. Stock
// part on an enabled slot: installed. Either kind on the discard area: thrown away. Other drops
// just cancel.
void TDrel_BuildShip::MouseUp(int32_t x, int32_t y) {
  if (OrderOpen || DragSource == 0 || !OwnIsCaptain()) return;
  const auto yard = static_cast<uint8_t>(YardNo);
  const int32_t p = HitTest(&Rects[4], 7, x, y);
  if (p > 0 && DragSource > 100) {
    const int32_t s = SlotOfRect(DragSource - 100);
    HoldPart(1, s, 0);
    if (qm_MsgSender) SendPartTakeOut(*qm_MsgSender, yard, static_cast<uint8_t>(s));
    DragSource = 0;
    return;
  }
  const int32_t r = HitTest(&Rects[11], 21, x, y);
  // A ship part dropped on another slot fails this test and is cancelled below, as the discard
  // area does not hold that point.
  if (r > 0 && r != 7 && r != 8 && DragSource < 100) {
    const int32_t s = SlotOfRect(r);
    if ((r == 13 && UpperFirst == 13) || s < 1 || s > kSlots || !Slot(s).Enabled) {
      DragSource = 0;
      return;
    }
    // DragSource is still set while InstallPart runs. With FirstGroup 3 and DragSource 2 the part
    // comes from group 4.
    InstallPart(FirstGroup + DragSource - 1, s);
    return;
  }
  if (!kDiscardArea.Holds(x, y)) {
    DragSource = 0;
    return;
  }
  if (DragSource < 100) {
    const int32_t g = FirstGroup + DragSource - 1;
    const ShipPartRec& e = Entry(g, std::max<int32_t>(1, GroupCursor[static_cast<size_t>(g - 1)]));
    // Slot number 0 marks a part from the stock; a part from the ship sends its own slot number
    // below.
    if (qm_MsgSender) SendPartDiscard(*qm_MsgSender, yard, 0, static_cast<uint8_t>(e.PartId), e.Durability);
  } else {
    const int32_t s = SlotOfRect(DragSource - 100);
    const ShipPartRec& e = Slot(s);
    if (qm_MsgSender)
      SendPartDiscard(*qm_MsgSender, yard, static_cast<uint8_t>(s), static_cast<uint8_t>(e.PartId), e.Durability);
  }
  DragSource = 0;
}

void TDrel_BuildShip::OpenPartOrder() {
  if (!HasRoom) return YardScreenNote("仓库已满，无法建造");
  if (SeaState::Of(SeaModule::Get()).DoShipItem) return;
  // Set before the window opens; from here on MouseDown, PickAt and MouseUp ignore the mouse.
  OrderOpen = true;
  OpenDoShipItem();
}

// ---- scrolling -------------------------------------------------------------------

// A scroll button that finds nothing more to scroll hides itself; a step
// shows the button that scrolls back.
namespace {

// Takes a pointer to member so one helper serves all the scroll buttons. It does nothing when the
// panel or that button does not exist.
void YardButtonShown(Tqm_Button* TDrel_BuildStock::*button, bool shown) {
  if (SeaState::Of(SeaModule::Get()).BuildStock && SeaState::Of(SeaModule::Get()).BuildStock.get()->*button)
    (SeaState::Of(SeaModule::Get()).BuildStock.get()->*button)->SetVisible(shown);
}

}  // namespace

// Moves the selected group's cursor by one; step gives the direction and not the distance.
void TDrel_BuildShip::StepEntry(int32_t step) {
  if (DragSource != 0 || SelectedPos == 0) return;
  const int32_t g = FirstGroup + SelectedPos - 1;
  if (g < 1 || g > kGroups) return;
  // A reference, so the changes below go straight into GroupCursor.
  uint8_t& cursor = GroupCursor[static_cast<size_t>(g - 1)];
  if (step < 0) {
    if (cursor < 2) {
      YardButtonShown(&TDrel_BuildStock::EntryUpButton, false);
    } else {
      YardButtonShown(&TDrel_BuildStock::EntryDownButton, true);
      --cursor;
    }
  } else if (cursor < kGroupSize && Entry(g, cursor + 1).PartId != 0) {
    YardButtonShown(&TDrel_BuildStock::EntryUpButton, true);
    ++cursor;
  } else {
    YardButtonShown(&TDrel_BuildStock::EntryDownButton, false);
  }
  ShowGroups(FirstGroup);
  ShownIndex = cursor;
}

void TDrel_BuildShip::StepGroups(int32_t step) {
  // DragSource holds a screen position, not a group or slot. Scrolling during a drag would make it
  // point at another part, so all the step methods refuse.
  if (DragSource != 0) return;
  if (step < 0) {
    if (FirstGroup < 2) return YardButtonShown(&TDrel_BuildStock::GroupsLeftButton, false);
    YardButtonShown(&TDrel_BuildStock::GroupsRightButton, true);
  } else {
    // FirstGroup stays within 1 to 6 as long as step is 1 or -1; the step is added unclamped.
    if (FirstGroup >= 6) return YardButtonShown(&TDrel_BuildStock::GroupsRightButton, false);
    YardButtonShown(&TDrel_BuildStock::GroupsLeftButton, true);
  }
  FirstGroup = static_cast<uint8_t>(FirstGroup + step);
  ShowGroups(FirstGroup);
  // The selection stays on its screen position, so another group moves under it: position 3 goes
  // from group 3 to group 4 when FirstGroup goes from 1 to 2. ShownIndex has to follow.
  if (SelectedPos != 0) {
    const int32_t g = FirstGroup + SelectedPos - 1;
    if (g >= 1 && g <= kGroups) ShownIndex = GroupCursor[static_cast<size_t>(g - 1)];
  }
}

void TDrel_BuildShip::StepUpperRow(int32_t step) {
  if (DragSource != 0) return;
  if (step < 0) {
    if (UpperFirst < 14) return YardButtonShown(&TDrel_BuildStock::UpperBackButton, false);
    YardButtonShown(&TDrel_BuildStock::UpperOnButton, true);
    --UpperFirst;
  } else {
    // Slot UpperFirst + 5 is the one that would come into view. From 13 that is slot 18, and if it
    // is not enabled the row stops there although 23 is not reached.
    if (UpperFirst >= 23 || !Slot(UpperFirst + 5).Enabled) return YardButtonShown(&TDrel_BuildStock::UpperOnButton, false);
    YardButtonShown(&TDrel_BuildStock::UpperBackButton, true);
    ++UpperFirst;
  }
  ShowUpperRow(UpperFirst);
}

void TDrel_BuildShip::StepLowerRow(int32_t step) {
  if (DragSource != 0) return;
  if (step < 0) {
    if (LowerFirst < 29) return YardButtonShown(&TDrel_BuildStock::LowerBackButton, false);
    YardButtonShown(&TDrel_BuildStock::LowerOnButton, true);
    --LowerFirst;
  } else {
    // The lower row has four cells, so from 28 the slot tested is 32.
    if (LowerFirst >= 39 || !Slot(LowerFirst + 4).Enabled) return YardButtonShown(&TDrel_BuildStock::LowerOnButton, false);
    YardButtonShown(&TDrel_BuildStock::LowerBackButton, true);
    ++LowerFirst;
  }
  ShowLowerRow(LowerFirst);
}

// ---- the frame ---------------------------------------------------------------------

void TDrel_BuildShip::Tick() {
  if (!PicturesLoaded) return;
  for (int32_t w = 1; w <= kPlaces; ++w) {
    const auto i = static_cast<size_t>(w - 1);
    const uint16_t id = Worker(w).PartId;
    if (id == 0) continue;
    // A timer of 0 marks a new job, which goes to stage 1 at once. Stages 2 and 3 follow after a
    // bit over 10 and 20 seconds, and 3 is kept.
    if (MsSince(StageTimers[i]) > 10000 || StageTimers[i] == 0) {
      StageFrames[i] = static_cast<uint8_t>(std::min(3, StageFrames[i] + 1));
      // Integer division: parts 10 to 19 and 60 to 69 keep their tool picture through all stages.
      if (id / 10 != 1 && id / 10 != 6) {
        if (StageFrames[i] == 2) LoadPicture(ToolPics[i], "P001");
        if (StageFrames[i] == 3) LoadPicture(ToolPics[i], "P002");
      }
      StageTimers[i] = qm_NowTime;
    }
    if (MsSince(AnimTimers[i]) > 60) {
      // Runs through frames 0 to 7 and starts again, one step per 60 ms or more.
      AnimFrames[i] = static_cast<uint8_t>(AnimFrames[i] >= 7 ? 0 : AnimFrames[i] + 1);
      AnimTimers[i] = qm_NowTime;
    }
  }
}

void TDrel_BuildShip::Draw(Tqm_MemSur& screen) {
  if (!PicturesLoaded) return;
  screen.Draw(0, 0, Background, false);
  screen.Draw(32, 12, NamePlatePic, true);
  for (int32_t w = 1; w <= kPlaces; ++w) {
    const auto i = static_cast<size_t>(w - 1);
    const int32_t f = StageFrames[i];
    // Stage 0 means Tick has not started this job yet, and the frame offset below would be
    // negative.
    if (Worker(w).PartId == 0 || f <= 0) continue;
    const Rect& r = Rects[i];
    // Stages lie side by side in the picture: stage 2 is x 52 to 104. The tool's frames are
    // stacked instead, so frame 3 is y 150 to 200.
    screen.DrawRect(r.Left + 5, r.Top + 5, WorkerPartPics[i], {(f - 1) * kYardFrame, 0, f * kYardFrame, kYardFrame}, false);
    const int32_t a = AnimFrames[i];
    screen.DrawRect(r.Left + 13, r.Top + 17, ToolPics[i], {0, 50 * a, 50, 50 * a + 50}, true);
  }
  // Draws the empty frame under an enabled slot, then the part. Unless whole is set, it cuts out
  // the third frame, x 104 to 156, the same one a worker place shows at stage 3.
  auto drawSlot = [&](const Rect& r, int32_t slot, const Tqm_Mem8bit& pic, bool whole) {
    if (slot < 1 || slot > kSlots) return;
    const ShipPartRec& s = Slot(slot);
    if (s.Enabled) screen.Draw(r.Left, r.Top, EmptyPic, true);
    if (s.PartId == 0) return;
    if (whole) screen.Draw(r.Left + 5, r.Top + 5, pic, true);
    else screen.DrawRect(r.Left + 5, r.Top + 5, pic, {2 * kYardFrame, 0, 3 * kYardFrame, kYardFrame}, true);
  };
  for (int32_t s = 1; s <= 12; ++s)
    drawSlot(Rects[static_cast<size_t>(10 + s)], s, FixedSlotPics[static_cast<size_t>(s - 1)], Slot(s).PartId > 99);
  for (int32_t k = 0; k < 5; ++k) drawSlot(Rects[static_cast<size_t>(23 + k)], UpperFirst + k, UpperPics[static_cast<size_t>(k)], false);
  for (int32_t k = 0; k < 4; ++k) drawSlot(Rects[static_cast<size_t>(28 + k)], LowerFirst + k, LowerPics[static_cast<size_t>(k)], false);
  for (int32_t p = 1; p <= 7; ++p) {
    const int32_t g = FirstGroup + p - 1;
    if (g > kGroups) break;
    const ShipPartRec& e = Entry(g, std::max<int32_t>(1, GroupCursor[static_cast<size_t>(g - 1)]));
    if (e.PartId == 0) continue;
    const Rect& r = Rects[static_cast<size_t>(3 + p)];
    const Tqm_Mem8bit& pic = GroupPics[static_cast<size_t>(p - 1)];
    if (e.PartId > 99) screen.Draw(r.Left + 5, r.Top + 5, pic, true);
    else screen.DrawRect(r.Left + 5, r.Top + 5, pic, {2 * kYardFrame, 0, 3 * kYardFrame, kYardFrame}, true);
  }
  // Drawn last so that the order window covers the yard.
  if (OrderOpen) {
    screen.Draw(200, 25, OrderFramePic, true);
    screen.Draw(385, 90, PartPic, false);
  }
}
