/*
 * Keeps item pictures in fixed slots and draws them to the back buffer, the visible surface or
 * ScreenPic. A draw asks IconSlotOf or PicSlotOf for the item's slot; on a miss the slot is filled
 * from the archives through Load36, and the draw then copies from it. With an atlas, icons are
 * copied on into it and drawn from there. The single JPEG picture is remembered by JpegItem.
 * OpenArchives has to run before the first lookup, because a slot stays assigned to its item even
 * when loading fails.
 */
#include "graphics/dxsuritemdb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/qm_bytes.h"
#include "gamedata/item_table.h"
#include "graphics/cachepicdb.h"
#include "graphics/missing_pictures.h"

int32_t IconSlotCount = 100;
int32_t ItemPicSlotCount = 40;
std::unique_ptr<TDirectDrawSurface> DragSurface;
std::unique_ptr<Tqm_DXSurItemDB> ItemPicDB;

namespace {

constexpr int32_t kIcon = 36;
constexpr int32_t kSmall = 27;
constexpr int32_t kAtlasColumns = 20;

// A keyed picture of the given size, black (a new picture starts black).
void MakeKeyedPicture(Tqm_PlainPic& p, int32_t side) {
  p.SetSize(side, side);
  p.SetTransparent(true);
  p.SetKeyColor(0);
}

}  // namespace

void SetItemSlotCountsForVideoClass(int videoMemClass) {
  IconSlotCount = videoMemClass >= 2 ? 200 : 100;
  ItemPicSlotCount = videoMemClass >= 2 ? 80 : 40;
}

bool UseAtlasForVideoClass(int videoMemClass) { return videoMemClass >= 1; }

void CreateDragSurface() {
  DragSurface = std::make_unique<TDirectDrawSurface>(72, 36);
  DragSurface->SetTransparentColor(0);
}

Tqm_DXSurItemDB::Tqm_DXSurItemDB(bool useAtlas) : useAtlas_(useAtlas) {
  // At least one slot of each kind is made, so the modulo by the slot count in IconSlotOf and
  // PicSlotOf cannot divide by zero.
  const int32_t icons = std::clamp(IconSlotCount, 1, kMaxIconSlots);
  const int32_t pics = std::clamp(ItemPicSlotCount, 1, kMaxItemPicSlots);
  icons_ = std::vector<IconSlot>(static_cast<size_t>(icons));
  for (IconSlot& s : icons_) MakeKeyedPicture(s.Picture, kIcon);
  pics_ = std::vector<ItemPicSlot>(static_cast<size_t>(pics));
  for (ItemPicSlot& s : pics_) {
    MakeKeyedPicture(s.Pic36, kIcon);
    MakeKeyedPicture(s.Pic27, kSmall);
  }
  jpegPic_.SetSize(kItemJpegSide, kItemJpegSide);
  jpegSurface_.SetSize(kItemJpegSide, kItemJpegSide);
  jpegSurface_.SetTransparentColor(0);
  if (useAtlas_) {
    // Rounded up so that a part-filled last row gets its space: 100 icons give (100 + 19) / 20 = 5
    // rows, a surface of 720 x 180.
    const int32_t rows = (icons + kAtlasColumns - 1) / kAtlasColumns;
    atlas_ = std::make_unique<TDirectDrawSurface>(kAtlasColumns * kIcon, rows * kIcon);
    atlas_->SetTransparentColor(0);
  }
}

Tqm_DXSurItemDB::~Tqm_DXSurItemDB() = default;

void Tqm_DXSurItemDB::OpenArchives(const std::string& itemsArchive) {
  archives_[0] = std::make_unique<Tqm_MrgFile>(itemsArchive);
  archives_[1] = std::make_unique<Tqm_MrgFile>("pic\\add.mrg");
  // Starts at 2 because index 1 is the add-on archive without a number; from here on the index and
  // the number in the file name agree.
  for (int a = 2; a < kItemArchiveCount; ++a) {
    char name[32];
    std::snprintf(name, sizeof name, "pic\\add%d.mrg", a);
    archives_[a] = std::make_unique<Tqm_MrgFile>(name);
  }
}

std::string Tqm_DXSurItemDB::IconName(uint16_t pictureNumber) {
  char name[16];
  std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(pictureNumber));
  return name;
}

std::string Tqm_DXSurItemDB::JpegName(uint16_t pictureNumber) {
  char name[16];
  std::snprintf(name, sizeof name, "jg%05u", static_cast<unsigned>(pictureNumber));
  return name;
}

bool Tqm_DXSurItemDB::FindArchivePicture(std::string_view name, int32_t& archive, int32_t& entry) const {
  if (name.empty()) return false;
  // Highest index first, so a name in a later add-on replaces the same name in earlier ones.
  // Archives not yet opened are skipped, and the outputs stay untouched when nothing is found.
  for (int a = kItemArchiveCount - 1; a >= 0; --a) {
    if (!archives_[a]) continue;
    const int32_t e = archives_[a]->FindEntry(name);
    if (e >= 0) {
      archive = a;
      entry = e;
      return true;
    }
  }
  return false;
}

bool Tqm_DXSurItemDB::Load36(std::string_view name, Tqm_PlainPic& picture) {
  if (name.empty()) return false;  // an item without a picture
  int32_t a = 0, e = 0;
  bool loaded = false;
  if (FindArchivePicture(name, a, e)) {
    Tqm_MrgFile& ar = *archives_[a];
    ar.SeekEntry(e, 0);
    // Each test guards the next: sizes are checked before the header is read, the read count
    // before its values are used, and the pixels are loaded only once both sides are known to be
    // 36.
    uint8_t header[8];
    // Only 36 x 36 pictures fit the slots.
    loaded = ar.EntrySize(e) >= 8 && ar.EntryRemaining(e) >= 8 && ar.ReadAt(e, header, 0, 8) == 8 &&
             LoadInt32LE(header) == kIcon && LoadInt32LE(header + 4) == kIcon && picture.LoadRawFromArchive(ar, e);
  }
  if (!loaded) NoteMissingPicture("pic\\item", name);
  return loaded;
}

TRect Tqm_DXSurItemDB::AtlasCell(int32_t s) const {
  // Cells run left to right, then down: slot 45 is column 5, row 2, so its cell starts at (180,
  // 72).
  const int32_t x = kIcon * (s % kAtlasColumns), y = kIcon * (s / kAtlasColumns);
  return TRect{x, y, x + kIcon, y + kIcon};
}

void Tqm_DXSurItemDB::LoadIcon(int32_t s, uint16_t item) {
  IconSlot& slot = icons_[static_cast<size_t>(s)];
  slot.Item = item;
  Load36(IconName(gamedata::ItemRecordOfId(item).PictureNumber()), slot.Picture);
  if (!atlas_) return;
  TDDSurfaceDesc d;
  if (!atlas_->Lock(d)) return;
  const TRect cell = AtlasCell(s);
  // Copied without a key so that black pixels also overwrite whatever icon the cell held before.
  CopyPixels(ViewOfDesc(d), cell.Left, cell.Top, ViewOfMem(slot.Picture), TRect{0, 0, kIcon, kIcon}, false, 0,
             false);
  atlas_->Unlock();
}

int32_t Tqm_DXSurItemDB::IconSlotOf(uint16_t item) {
  const int32_t n = IconCount();
  for (int32_t s = 0; s < n; ++s) {
    const uint16_t held = icons_[static_cast<size_t>(s)].Item;
    // Slots fill from the front, so reaching a free one is taken to mean that the item is not
    // held.
    if (held == 0) {
      IconNext = s;
      LoadIcon(s, item);
      return s;
    }
    if (held == item) return s;
  }
  // All slots are taken, so the one after the last filled is reused: with 100 slots the 101st item
  // finds IconNext at 99 and goes to slot 0. A hit does not move IconNext, so a slot is replaced
  // in turn however recently it was drawn.
  IconNext = (IconNext + 1) % n;
  LoadIcon(IconNext, item);
  return IconNext;
}

void Tqm_DXSurItemDB::LoadPic(int32_t s, uint16_t item) {
  ItemPicSlot& slot = pics_[static_cast<size_t>(s)];
  slot.Item = item;
  // A shadow made of the previous item's picture is stale now.
  slot.ShadowKind = 0;
  if (!Load36(gamedata::ItemRecordOfId(item).PictureName(), slot.Pic36)) return;
  // The small picture drops every fourth row and column.
  for (int32_t r = 0; r < kSmall; ++r) {
    // r + r / 3 skips rows 3, 7 and so on up to 35: r = 2 takes row 2, r = 3 takes row 4 and r =
    // 26 takes row 34. The loops below do the same across, copying three pixels out of each four.
    const uint16_t* from = slot.Pic36.Row(r + r / 3);
    uint16_t* to = slot.Pic27.Row(r);
    for (int32_t g = 0; g < 9; ++g)
      for (int32_t k = 0; k < 3; ++k) to[3 * g + k] = from[4 * g + k];
  }
}

// Same search and replacement as IconSlotOf, with its own slots and PicNext. A later call can give
// the returned slot to another item, so callers use it at once and do not keep the number.
int32_t Tqm_DXSurItemDB::PicSlotOf(uint16_t item) {
  const int32_t n = PicSlotCount();
  for (int32_t s = 0; s < n; ++s) {
    const uint16_t held = pics_[static_cast<size_t>(s)].Item;
    if (held == 0) {
      PicNext = s;
      LoadPic(s, item);
      return s;
    }
    if (held == item) return s;
  }
  PicNext = (PicNext + 1) % n;
  LoadPic(PicNext, item);
  return PicNext;
}

void Tqm_DXSurItemDB::DrawItem(int32_t x, int32_t y, uint16_t item, uint16_t, bool transparent) {
  const int32_t s = IconSlotOf(item);
  if (!DXDraw) return;
  TDirectDrawSurface& back = DXDraw->Surface;
  if (atlas_) {
    back.Draw(x, y, AtlasCell(s), *atlas_, transparent);
    return;
  }
  // Without the atlas the icon is always keyed.
  TDDSurfaceDesc d;
  if (!back.Lock(d)) return;
  CopyPixels(ViewOfDesc(d), x, y, ViewOfMem(icons_[static_cast<size_t>(s)].Picture), TRect{0, 0, kIcon, kIcon},
             true, 0, false);
  back.Unlock();
}

void Tqm_DXSurItemDB::SetDragPicture(uint16_t item) {
  const int32_t s = IconSlotOf(item);
  if (!DragSurface) return;
  if (atlas_) {
    // Without a key the whole 36 x 36 area is replaced, so no pixels of the last dragged item
    // remain; black is left out later, in DrawDragPicture.
    DragSurface->Draw(0, 0, AtlasCell(s), *atlas_, false);
    return;
  }
  TDDSurfaceDesc d;
  if (!DragSurface->Lock(d)) return;
  CopyPixels(ViewOfDesc(d), 0, 0, ViewOfMem(icons_[static_cast<size_t>(s)].Picture), TRect{0, 0, kIcon, kIcon},
             false, 0, false);
  DragSurface->Unlock();
}

void Tqm_DXSurItemDB::DrawDragPicture(int32_t x, int32_t y) {
  if (!DXDraw || !DragSurface) return;
  DXDraw->Primary.Draw(x, y, TRect{0, 0, kIcon, kIcon}, *DragSurface, true);
}

bool Tqm_DXSurItemDB::DrawItemPicture(int32_t hitX, int32_t hitY, int32_t x, int32_t y, uint16_t item, int32_t,
                                      int32_t) {
  const ItemPicSlot& slot = pics_[static_cast<size_t>(PicSlotOf(item))];
  ScreenPic.Draw(x, y, slot.Pic36, true);
  // The hit point is moved into picture coordinates: a hit at (110, 105) on a picture drawn at
  // (100, 100) tests pixel (10, 5).
  return slot.Pic36.PixelIs(hitX - x, hitY - y, 0);
}

bool Tqm_DXSurItemDB::DrawSmallItemPicture(int32_t hitX, int32_t hitY, int32_t x, int32_t y, uint16_t item, int32_t,
                                           int32_t) {
  const ItemPicSlot& slot = pics_[static_cast<size_t>(PicSlotOf(item))];
  ScreenPic.Draw(x, y, slot.Pic27, true);
  return slot.Pic27.PixelIs(hitX - x, hitY - y, 0);
}

void Tqm_DXSurItemDB::DrawItemPictureOn(Tqm_MemSur& dest, int32_t x, int32_t y, uint16_t item) {
  dest.Draw(x, y, pics_[static_cast<size_t>(PicSlotOf(item))].Pic36, true);
}

void Tqm_DXSurItemDB::DrawItemPictureCentred(int32_t x, int32_t y, uint16_t item, int32_t, int32_t) {
  const ItemPicSlot& slot = pics_[static_cast<size_t>(PicSlotOf(item))];
  ScreenPic.Draw(x - kIcon / 2, y - kIcon / 2, slot.Pic36, true);
}

void Tqm_DXSurItemDB::DrawItemShadow(int32_t, int32_t, int32_t x, int32_t y, uint16_t item, int32_t, uint8_t kind) {
  ItemPicSlot* slot = nullptr;
  // Searches without PicSlotOf, which would load the picture and might push another item out of
  // its slot.
  for (ItemPicSlot& s : pics_)
    if (s.Item == item || s.Item == 0) {
      slot = &s;
      break;
    }
  // A shadow is drawn only for an item whose picture is already in a slot.
  if (!slot || slot->Item == 0) return;
  // One Shadow picture serves both kinds, so it is made again when the other kind is asked for, or
  // after LoadPic has reset ShadowKind for a new item.
  if (slot->ShadowKind != kind) {
    if (!slot->Shadow) {
      slot->Shadow = std::make_unique<Tqm_PlainPic>();
      slot->Shadow->SetTransparent(true);
      slot->Shadow->SetKeyColor(0);
    }
    bool made = false;
    if (kind == 1) {
      slot->Shadow->SetSize(kIcon, kIcon);
      made = Tqm_MemSur::MakeShadow(slot->Pic36, *slot->Shadow);
    } else if (kind == 2) {
      slot->Shadow->SetSize(kSmall, kSmall);
      made = Tqm_MemSur::MakeShadow(slot->Pic27, *slot->Shadow);
    }
    if (made) slot->ShadowKind = kind;
  }
  if (slot->ShadowKind == kind) ScreenPic.Draw(x, y, *slot->Shadow, true);
}

bool Tqm_DXSurItemDB::DecodeJpeg(uint16_t item, Tqm_PlainPic& picture) {
  int32_t a = 0, e = 0;
  const std::string name = JpegName(gamedata::ItemRecordOfId(item).PictureNumber());
  if (!FindArchivePicture(name, a, e)) {
    NoteMissingPicture("pic\\item", name);
    return false;
  }
  Jpeg.LoadFromMrg(e, *archives_[a]);
  const TRect rect{0, 0, kItemJpegSide, kItemJpegSide};
  // Decoding goes to BgrBuffer first, so a failure leaves picture as it was.
  if (!Jpeg.DecodeRect(BgrBuffer.data(), BgrBuffer.size(), rect)) {
    NoteMissingPicture("pic\\item", name);
    return false;
  }
  if (picture.Width != kItemJpegSide || picture.Height != kItemJpegSide || !picture.Pixels)
    picture.SetSize(kItemJpegSide, kItemJpegSide);
  picture.FromBgr24(BgrBuffer.data());
  ++jpegDecodes_;
  return true;
}

void Tqm_DXSurItemDB::DrawItemJpeg(int32_t x, int32_t y, uint16_t item, uint16_t) {
  if (item != JpegItem) {
    // A picture that is missing or does not decode keeps the previous one.
    DecodeJpeg(item, jpegPic_);
    TDDSurfaceDesc d;
    if (jpegSurface_.Lock(d)) {
      CopyPixels(ViewOfDesc(d), 0, 0, ViewOfMem(jpegPic_), TRect{0, 0, kItemJpegSide, kItemJpegSide}, false, 0,
                 false);
      jpegSurface_.Unlock();
    }
    // Set even when decoding failed, so a missing picture is not searched for again on every draw
    // of the same item.
    JpegItem = item;
  }
  if (DXDraw) DXDraw->Surface.Draw(x, y, jpegSurface_, false);
}

void Tqm_DXSurItemDB::LoadItemJpegTo(uint16_t item, Tqm_PlainPic& picture) { DecodeJpeg(item, picture); }

void Tqm_DXSurItemDB::DrawPicRect(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& sourceRect) {
  if (!DXDraw) return;
  TDirectDrawSurface& back = DXDraw->Surface;
  TDDSurfaceDesc d;
  if (!back.Lock(d)) return;
  CopyPixels(ViewOfDesc(d), x, y, ViewOfMem(picture), sourceRect, true, 0, false);
  back.Unlock();
}
