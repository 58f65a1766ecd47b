// The map view's decorations: the kinds, the picture cache under its budget,
// the four drawing passes, animation, the mouse picks and the work and farm
// variants.
#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/data_file.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The decoration archives in their search order (Mib_Com last).
constexpr int32_t kSearchOrder[] = {12, 11, 10, 8, 7, 6, 5, 4, 3, 2, 1};

// The order matters: CropPicture and DrawWorkVariant pick these by fixed index, such as 9 for Rice
// and 12 for KTree. Inserting a name in the middle shifts the pictures they show.
const char* const kWorkPictureNames[] = {"DropStone", "farm1", "farm2", "farm3", "farm4", "farm5", "fruit",
                                         "Mayn",      "My",    "Rice",  "Vigitable", "Ma", "KTree", "KSTree"};

// The kind record's fixed part: name (100), id, six u16, a byte, a value, a byte.
constexpr size_t kKindHeader = 124;

}  // namespace

// ---- kinds and pictures ----------------------------------------------------

void TMib_Draw::LoadWorkPictures() {
  for (auto& pic : workPictures_) pic.MakeEmpty();
  for (auto& pic : cropPictures_) pic.MakeEmpty();
  for (size_t i = 0; i < std::size(kWorkPictureNames); ++i)
    LoadFromArchive(decoArchives_[1].get(), kWorkPictureNames[i], workPictures_[i]);
  for (int32_t i = 0; i < 28; ++i) {
    // Slots 0 to 3 hold 44218 to 44221, slots 4 to 6 hold 55001 to 55003 and slots 7 to 27 hold
    // 55028 to 55048. CropPicture undoes this mapping by subtraction, so both must change
    // together.
    const int32_t id = i < 4 ? 44218 + i : (i < 7 ? 55001 + (i - 4) : 55028 + (i - 7));
    LoadFromArchive(cropArchive_.get(), std::to_string(id), cropPictures_[i]);
  }
}

// Walks the position records, eight bytes each, and fills the kind each one points to. A bad
// record is skipped without stopping the rest, and an incomplete record at the end is ignored.
void TMib_Draw::LoadDecorationKinds(std::string_view positions, std::string_view kinds) {
  for (size_t at = 0; at + 8 <= positions.size(); at += 8) {
    FieldReader pos(positions.substr(at, 8), "decoration position");
    const int32_t positionId = pos.NextI32("id");
    const int32_t offset = pos.NextI32("offset");
    const int32_t slot = DecorationIndex(positionId);
    if (slot < 0) continue;
    // The order of the tests matters: only once offset is known to be within the size can the
    // unsigned subtraction not wrap. With 1000 bytes of kinds, offset 876 is the last one
    // accepted.
    if (offset < 0 || static_cast<size_t>(offset) > kinds.size() || kinds.size() - offset < kKindHeader) {
      LogWarning("decoration kind " + std::to_string(positionId) + ": offset " + std::to_string(offset) +
                 " outside the kind file");
      continue;
    }
    FieldReader r(kinds.substr(static_cast<size_t>(offset), kKindHeader), "decoration kind");
    const std::string_view nameField = r.NextBytes(100, "name");
    // The name's first byte is its length. It is read as unsigned and capped at 99, so the
    // substring stays inside the 100-byte field.
    const size_t length = std::min<size_t>(static_cast<uint8_t>(nameField[0]), 99);
    std::string_view name = nameField.substr(1, length);
    // Cuts at the first dot and at 20 characters at most, so "tree.bmp" becomes "tree". When there
    // is no dot, find returns the largest size and the 20 wins. CachedPicture looks the picture up
    // by this name.
    name = name.substr(0, std::min(name.find('.'), size_t{20}));
    TMib_Com& kind = *kinds_[slot];
    kind.Name.assign(name);
    // The reads below must keep the order of the record, as each takes up where the one before
    // ended.
    kind.Id = r.NextI32("id");
    kind.Width = r.NextU16("width");
    kind.Height = r.NextU16("height");
    kind.AnchorX = r.NextU16("anchor x");
    kind.AnchorY = r.NextU16("anchor y");
    // This and the next two fields are two bytes wide in the file, but only the low byte is kept.
    kind.FirstByte = static_cast<uint8_t>(r.NextU16("first byte"));
    kind.FrameCount = static_cast<uint8_t>(r.NextU16("frame count"));
    kind.FrameDelay = static_cast<uint8_t>(r.NextU16("frame delay"));
    kind.SecondByte = r.NextU8("second byte");
    kind.Value = r.NextI32("value");
    // Starts on the top frame; StepAnimation later moves the rectangle down the sheet.
    kind.Source = TRect{0, 0, kind.Width, kind.Height};
  }
}

void TMib_Draw::LoadDecorationKinds() {
  const auto positions = gamedata::ReadDataFile(MrgResolveName("pic\\Comt2.Pos"));
  const auto kinds = gamedata::ReadDataFile(MrgResolveName("Pic\\S02.pak"));
  // With either file missing the kinds stay as they are.
  if (!positions || !kinds) return;
  LoadDecorationKinds(std::string_view(reinterpret_cast<const char*>(positions->data()), positions->size()),
                      std::string_view(reinterpret_cast<const char*>(kinds->data()), kinds->size()));
}

// Returns the slot's own picture, so the pointer holds good only until a later call refills or
// trims that slot. Callers should use it at once and not keep it.
Tqm_Mem8bit* TMib_Draw::CachedPicture(const TMib_Com& kind) {
  // Unused slots carry id -1, so a kind that was never filled would otherwise match one of them.
  if (kind.Id < 0) return nullptr;
  for (CacheSlot& slot : PictureCache)
    if (slot.Id == kind.Id) return &slot.Picture;
  CacheSlot& slot = PictureCache[NextCacheSlot];
  // The id is set even if no archive has the entry, so the empty picture counts as cached and the
  // archives aren't searched again on every frame.
  slot.Id = kind.Id;
  // A kind whose entry is in no archive shows nothing, not the picture the
  // slot held for another id.
  slot.Picture.MakeEmpty();
  ++PicturesLoaded;
  for (int32_t n : kSearchOrder)
    if (LoadFromArchive(decoArchives_[n].get(), kind.Name, slot.Picture)) break;
  // Must run before NextCacheSlot moves on, because the trim spares exactly the slot that
  // NextCacheSlot names, which is the one just filled.
  TrimPictureCache();
  NextCacheSlot = (NextCacheSlot + 1) % kCacheSlots;
  return &slot.Picture;
}

// Counts two bytes per pixel, so a 256 by 256 picture costs 131072, and drops pictures until the
// total fits the budget.
void TMib_Draw::TrimPictureCache() {
  int64_t total = 0;
  for (const CacheSlot& slot : PictureCache)
    if (slot.Id != -1) total += int64_t{slot.Picture.Width} * slot.Picture.Height * 2;
  // Begins with the slot after the newest, which is the next in line for replacement, and stops
  // before coming round to the newest. That one stays even if it exceeds the budget alone.
  for (int32_t step = 1; step < kCacheSlots && total > PictureBudget; ++step) {
    CacheSlot& slot = PictureCache[(NextCacheSlot + step) % kCacheSlots];
    if (slot.Id == -1) continue;
    total -= int64_t{slot.Picture.Width} * slot.Picture.Height * 2;
    slot.Picture.MakeEmpty();
    slot.Id = -1;
  }
}

// Maps an item id to a picture loaded by LoadWorkPictures. Several ids share one picture, and an
// unknown id, 0 included, gets the first work picture.
const Tqm_Mem8bit& TMib_Draw::CropPicture(int32_t id) const {
  auto work = [&](int32_t i) -> const Tqm_Mem8bit& { return workPictures_[i]; };
  if ((id >= 16121 && id <= 16125) || id == 44201 || id == 44231) return work(9);
  if (id == 44202) return work(8);
  if (id == 44203) return work(6);
  if (id == 44204) return work(11);
  if (id == 44205) return work(7);
  if (id == 44211) return work(10);
  if (id >= 44218 && id <= 44221) return cropPictures_[id - 44218];
  // These ids reuse slots 0 to 6, so 44226 shows the picture loaded for 55001.
  if (id >= 44222 && id <= 44228) return cropPictures_[id - 44222];
  if (id == 44229) return cropPictures_[6];
  if (id >= 55001 && id <= 55003) return cropPictures_[id - 54997];
  if (id >= 55028 && id <= 55048) return cropPictures_[id - 55021];
  if ((id >= 59601 && id <= 59630) || (id >= 59634 && id <= 59663) || (id >= 59667 && id <= 59696)) return work(9);
  return work(0);
}

// The ids 3550 to 3554 between the ranges give -1, the same value Pick reads as no hit yet.
void TMib_Draw::SetHitKind(int32_t id) {
  if (id == 3544) HitKind = 4;
  else if (id >= 3545 && id <= 3549) HitKind = 1;
  else if (id >= 3555 && id <= 3557) HitKind = 3;
  else if (id >= 3558 && id <= 3571) HitKind = 2;
  else HitKind = -1;
}

// ---- passes ------------------------------------------------------------------

bool TMib_Draw::InDecorationWindow(const MapDecoRec& d) const {
  // The margin of four cells keeps a decoration whose anchor cell is off the screen but whose
  // picture still reaches into it.
  return d.Row >= ViewRow - 4 && d.Row <= ViewRow + VisibleRows + 4 && d.Column >= ViewColumn - 4 &&
         d.Column <= ViewColumn + VisibleColumns + 4;
}

// Draws in list order, so later records cover earlier ones.
void TMib_Draw::DrawDecorationList(DecoList list, Tqm_MemSur& screen) {
  const int32_t viewX = ViewColumn * 48 + ViewSubX, viewY = ViewRow * 48 + ViewSubY;
  int32_t drawn = 0;
  for (int32_t i = 0; i < DecoCount[list]; ++i) {
    const MapDecoRec& d = decos_[list][i];
    if (!InDecorationWindow(d)) continue;
    TMib_Com* kind = Kind(DecorationIndex(d.Id));
    if (!kind || kind->Id < 0) continue;
    // Set before Draw because the farm branch of DrawWorkVariant takes it as the plot number. Both
    // record numbers count from 1.
    if (list == kGroundDecos) CurrentGroundRecord = i + 1;
    // Only records that are really drawn use up a number. It selects the animation bytes in
    // StepAnimation, so a record may get other bytes once the view scrolls.
    const bool picked =
        kind->Draw(screen, d.Column * 48 - kind->AnchorX - viewX, d.Row * 48 - kind->AnchorY - viewY, drawn++);
    if (picked && list == kGroundDecos) PickedGroundRecord = i + 1;
  }
}

void TMib_Draw::DrawGroundDecorations(Tqm_MemSur& screen) { DrawDecorationList(kGroundDecos, screen); }
void TMib_Draw::DrawOverlayDecorations(Tqm_MemSur& screen) { DrawDecorationList(kOverlayDecos, screen); }
void TMib_Draw::DrawTopDecorations(Tqm_MemSur& screen) { DrawDecorationList(kTopDecos, screen); }

// Appends record numbers for DrawStandingDecoration without clearing the list first. The window is
// wider than that of the other passes, above all downwards, with 12 rows.
void TMib_Draw::CollectStandingDecorations(TMib_ComArray& list) {
  for (int32_t i = 0; i < DecoCount[kStandingDecos]; ++i) {
    const MapDecoRec& d = decos_[kStandingDecos][i];
    if (d.Row >= ViewRow - 5 && d.Row <= ViewRow + VisibleRows + 12 && d.Column >= ViewColumn - 10 &&
        d.Column <= ViewColumn + VisibleColumns + 10)
      list.push_back(i);
  }
}

void TMib_Draw::DrawStandingDecoration(int32_t viewX, int32_t viewY, int32_t record, int32_t drawIndex,
                                       Tqm_MemSur& screen) {
  if (record < 0 || record >= DecoCount[kStandingDecos]) return;
  // The view position is stored as well as used, since DrawWorkVariant works out world positions
  // from these four fields. A viewX of 1000 becomes column 20 and rest 40. They keep these values
  // after the return.
  ViewColumn = viewX / 48;
  ViewRow = viewY / 48;
  ViewSubX = viewX % 48;
  ViewSubY = viewY % 48;
  const MapDecoRec& d = decos_[kStandingDecos][record];
  TMib_Com* kind = Kind(DecorationIndex(d.Id));
  if (!kind || kind->Id < 0) return;
  kind->Draw(screen, d.Column * 48 - kind->AnchorX - viewX, d.Row * 48 - kind->AnchorY - viewY, drawIndex);
}

// ---- one kind ----------------------------------------------------------------

void TMib_Com::StepAnimation(int32_t drawIndex) {
  if (FrameCount == 0 || FrameCount == kNotAnimated) return;  // no frames: nothing to step
  // Wraps any index into 0 to 1023, a negative one too: -1 becomes 1023.
  const int32_t n = ((drawIndex % 1024) + 1024) % 1024;
  int32_t delay = Owner->SpeedBytes[n] + FrameDelay;
  // A zero delay would divide by zero in the next test.
  if (delay == 0) delay = 2;
  uint8_t& phase = Owner->PhaseBytes[n];
  // With a delay of 5 the phase advances when the frame counter is 4, 9, 14 and so on.
  if ((Owner->FrameCounter + 1) % delay == 0) phase = static_cast<uint8_t>((phase + 1) % FrameCount);
  // The phase bytes belong to draw numbers, not to kinds, so another kind with more frames may
  // have left a higher value. A phase of 6 with 4 frames shows frame 2.
  const int32_t frame = phase % FrameCount;
  // Frames lie one below the other: with height 96, frame 2 spans 192 to 288.
  Source = TRect{Source.Left, frame * Height, Source.Left + Width, (frame + 1) * Height};
}

// Setting Replaced tells Draw to leave out the kind's own picture. Every return before that lets
// the normal picture appear.
void TMib_Com::DrawWorkVariant(Tqm_MemSur& screen, int32_t x, int32_t y, int32_t drawIndex) {
  (void)drawIndex;
  TMib_Draw& d = *Owner;
  const Tqm_Man* own = OwnMan();
  const int32_t ownMap = own ? own->MapNo : 0;
  const bool mapView = qm_SceneCtrl && qm_SceneCtrl->SceneKind == 0;
  // On maps 9500 to 9599 the first twenty ground records stand for the plots. State 0 keeps the
  // normal picture, and a state above 17 draws the crop without a plot picture under it.
  if (ownMap / 100 == 95) {
    const int32_t plot = d.CurrentGroundRecord;
    if (plot < 1 || plot > 20) return;
    const uint8_t state = d.Hooks.FarmPlotState ? d.Hooks.FarmPlotState(plot) : 0;
    if (state == 0) return;
    if (state <= 17) screen.Draw(x, y, d.WorkPicture(state), true);
    const int32_t item = d.Hooks.FarmPlotItem ? d.Hooks.FarmPlotItem(plot) : 0;
    screen.Draw(x + 24, y, d.CropPicture(item), true);
    Replaced = 1;
    return;
  }
  // Turns the screen position back into world pixels, which the zone hook is asked with.
  const int32_t worldX = d.ViewColumn * 48 + d.ViewSubX + x, worldY = d.ViewRow * 48 + d.ViewSubY + y;
  // Without hooks there is no zone and no resource, which the three groups below treat
  // differently.
  auto zone = [&](int32_t kind) { return d.Hooks.WorkZoneUnder ? d.Hooks.WorkZoneUnder(worldX, worldY, kind) : 0; };
  auto resource = [&](int32_t kind, int32_t z) {
    return d.Hooks.WorkZoneResource ? d.Hooks.WorkZoneResource(kind, z) : false;
  };
  if (Id >= 3545 && Id <= 3549) {
    const int32_t z = zone(1);
    // Only a zone that still has its resource on the map view keeps the normal picture. Unlike the
    // next two groups, this one shows its variant when there is no zone or another scene is up.
    if (mapView && z > 0 && resource(1, z)) return;
    screen.Draw(x + 48, y + 144, d.WorkPicture(Id <= 3547 ? 12 : 13), true);
    Replaced = 1;
  } else if (Id >= 3555 && Id <= 3557) {
    if (!mapView) return;
    const int32_t z = zone(3);
    if (z <= 0 || resource(3, z)) return;
    screen.Draw(x, y + 24, d.WorkPicture(0), true);
    Replaced = 1;
  } else if (Id >= 3558 && Id <= 3571) {
    if (!mapView || ownMap == 9804) return;
    const int32_t z = zone(2);
    if (z <= 0 || resource(2, z)) return;
    // Nothing is drawn in place of this group, so the decoration simply vanishes when its zone has
    // no resource.
    Replaced = 1;
  }
}

bool TMib_Com::Draw(Tqm_MemSur& screen, int32_t x, int32_t y, int32_t drawIndex) {
  TMib_Draw& d = *Owner;
  // One kind object serves all records with its id, so a flag left by the record before must be
  // cleared. For the same reason the animation step, which sets Source, comes right before
  // drawing.
  Replaced = 0;
  if (FrameCount != kNotAnimated) StepAnimation(drawIndex);
  if (Id >= 3544 && Id <= 3571) DrawWorkVariant(screen, x, y, drawIndex);
  const Tqm_Mem8bit* picture = d.CachedPicture(*this);
  if (picture && !Replaced && picture->Width > 0) screen.DrawRect(x, y, *picture, Source, true);
  // The pick tests the kind's own picture even when a variant was drawn in its place.
  return Pick(picture, x, y);
}

bool TMib_Com::Pick(const Tqm_MemSur* picture, int32_t x, int32_t y) {
  TMib_Draw& d = *Owner;
  const int32_t mouseX = qm_MenuHandler ? qm_MenuHandler->MouseX : -1;
  const int32_t mouseY = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  const int32_t px = mouseX - x, py = mouseY - y;
  // Width and Height are those of one frame, not of the whole sheet. The test also guards the
  // pixel read on the next line.
  const bool inside = qm_MenuHandler && px >= 0 && py >= 0 && px < Width && py < Height;
  const bool onPixel = inside && picture && picture->Width > 0 && !picture->PixelIs(px, py, 0);
  if (d.WorkPickFlag) {
    // The first work pick holds: while HitKind is set, later decorations neither replace nor clear
    // it.
    if (d.HitKind != -1) return false;
    if (inside) {
      // Without a picture there is nothing to hit, and leaving here keeps the pick state as it is.
      if (!picture || picture->Width <= 0) return false;
      if (onPixel) {
        d.HitDecorationId = Id;
        d.SetHitKind(Id);
        d.PickedThisFrame = true;
        return true;
      }
    }
  }
  if (d.ChildPickFlag && d.PickedValue == -1 && inside) {
    if (onPixel) {
      d.HitDecorationId = Id;
      d.SetHitKind(Id);
      if (qm_Cursor) qm_Cursor->ChangeCursor(67);
      d.PickedFlag = 1;
      d.PickedValue = d.Hooks.ChildMode ? d.Hooks.ChildMode() : 0;
      d.PickedThisFrame = true;
      return true;
    }
    // The mouse is within the frame but on a pixel that doesn't count, so only the cursor changes.
    if (qm_Cursor) qm_Cursor->ChangeCursor(64);
  }
  // Nothing under the mouse here; a pick made earlier in the frame stands.
  if (!d.PickedThisFrame) {
    d.HitKind = -1;
    d.PickedValue = -1;
  }
  return false;
}
