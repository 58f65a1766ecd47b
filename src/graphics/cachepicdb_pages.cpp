// The information pages of the picture database: 800 x 600 JPEG pictures of
// two page archives, one decoded at a time and shown through a surface with
// its own use count.
#include <cstring>

#include "graphics/cachepicdb.h"
#include "graphics/missing_pictures.h"

namespace {

TPixelView PageView(Tqm_PlainPic& page) {
  TPixelView v;
  v.Bits = page.Pixels;
  v.Pitch = page.Pitch;
  v.Width = page.Width;
  v.Height = page.Height;
  return v;
}

constexpr TRect kPageRect{0, 0, kScreenWidth, kScreenHeight};

}  // namespace

int32_t Tqm_CachePicDB::PageCount() const { return newInfo_->EntryCount + newInfo2_->EntryCount; }

int32_t Tqm_CachePicDB::FindNewInfo(std::string_view name) const {
  const int32_t e = newInfo_->FindEntry(name);
  if (e >= 0) return e;
  const int32_t e2 = newInfo2_->FindEntry(name);
  if (e2 >= 0) return newInfo_->EntryCount + e2;
  NoteMissingPicture("pic\\newinfo.mrg", name);
  return -1;
}

// The page is decoded only when the index differs from the last one shown. Later draws of the same
// page reuse NewInfoPic and merely raise the use count that AgePage lowers.
void Tqm_CachePicDB::DrawNewInfo(int32_t index, TDirectDrawSurface& target) {
  if (index < 0 || index >= PageCount()) {
    // No such page: an empty (black) page.
    target.FillRect(kPageRect, 0);
    return;
  }
  if (index != NewInfoIndex) {
    const int32_t p = newInfo_->EntryCount;
    // Indices run on from the first archive into the second: with 40 entries in the first, index
    // 43 is entry 3 of the second.
    if (index >= p)
      Jpeg.LoadFromMrg(index - p, *newInfo2_);
    else
      Jpeg.LoadFromMrg(index, *newInfo_);
    if (Jpeg.DecodeRect(BgrBuffer.data(), BgrBuffer.size(), kPageRect))
      NewInfoPic.FromBgr24(BgrBuffer.data());
    else
      std::memset(NewInfoPic.Pixels, 0, static_cast<size_t>(kPageBytes));  // not a picture: black
    ++PageDecodes;
    // Set even when decoding failed, so a page that is no picture stays black and is not decoded
    // again on every draw.
    NewInfoIndex = index;
    NewInfoUse = 2;
    pageNeedsFill_ = true;
  } else if (NewInfoUse > 0) {
    ++NewInfoUse;
  } else {
    // The count had run down to 0 or -1, but the decoded pixels are still in NewInfoPic; at most
    // the surface has to be made again.
    NewInfoUse = 2;
  }

  if (DirectDrawMode) {
    TDDSurfaceDesc d;
    if (target.Lock(d)) {
      TPixelView t;
      t.Bits = d.Bits;
      t.Pitch = d.Pitch;
      t.Width = d.Width;
      t.Height = d.Height;
      CopyPixels(t, 0, 0, PageView(NewInfoPic), kPageRect, false, 0, false);
      target.Unlock();
    }
    return;
  }
  if (!NewInfoSurface) {
    // NewInfoSurface is null here, so the purge can only free picture surfaces. The page surface
    // is made afterwards whether or not enough was freed.
    if (static_cast<int64_t>(SurfaceBytes) + kPageBytes > SurfaceLimit) PurgeSurfaces();
    NewInfoSurface = std::make_unique<TDirectDrawSurface>(kScreenWidth, kScreenHeight);
    SurfaceBytes += kPageBytes;
    // A new surface holds none of the page yet, even if the page was decoded long ago.
    pageNeedsFill_ = true;
  }
  if (pageNeedsFill_) {
    FillPageSurface();
    pageNeedsFill_ = false;
  }
  target.Draw(0, 0, *NewInfoSurface, false);
}

void Tqm_CachePicDB::FillPageSurface() {
  TDDSurfaceDesc d;
  if (!NewInfoSurface->Lock(d)) return;
  TPixelView t;
  t.Bits = d.Bits;
  t.Pitch = d.Pitch;
  t.Width = d.Width;
  t.Height = d.Height;
  CopyPixels(t, 0, 0, PageView(NewInfoPic), kPageRect, false, 0, false);
  NewInfoSurface->Unlock();
}

void Tqm_CachePicDB::AgePage() {
  // A page drawn once goes 2, 1, 0, -1 over three calls and then loses its surface. The count
  // stops at -1, and the surface test below keeps its bytes from being subtracted twice.
  if (NewInfoIndex != -1 && NewInfoUse >= 0) --NewInfoUse;
  if (NewInfoSurface && NewInfoUse == -1) {
    NewInfoSurface.reset();
    SurfaceBytes -= kPageBytes;
  }
}
