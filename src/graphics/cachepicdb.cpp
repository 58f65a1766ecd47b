/*
 * Serves pictures from fifteen archives under one running index and draws them. A drawing call
 * passes its index to Use, which loads missing pixels into a single pool, and SurfaceFor then
 * builds or reuses a surface. A slot per index says where the pixels lie, and a record per loaded
 * picture holds its size, surface and use count. AgePictures lowers the counts, and Compact drops
 * the records that have reached -1 when the pool has no room. Compact moves pixels and renumbers
 * records, so pointers, views and record numbers last only until the next load.
 */
#include "graphics/cachepicdb.h"

#include <cstring>
#include <stdexcept>

#include "base/qm_textutil.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/missing_pictures.h"
#include "platform/zeroblock.h"

// Counted in pixels of two bytes and read by the constructor, so it must be set before the
// database is created; a later change does not resize the pool.
int32_t PictureBudget = 1000000;
BgrScratch BgrBuffer;
static_assert(BgrScratch::kBytes == static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
std::unique_ptr<Tqm_CachePicDB> PicDB;

namespace {

// The archives in index order; the first is the name given to the database.
const char* const kArchiveNames[kPictureArchiveCount] = {
    nullptr,           "pic\\menu2.mrg",   "pic\\menu3.mrg",   "pic\\menu4.mrg",    "pic\\menu5.mrg",
    "pic\\menu6.mrg",  "pic\\menu7.mrg",   "pic\\menu8.mrg",   "pic\\menu9.mrg",    "pic\\menu10.mrg",
    "pic\\rtmenu1.mrg", "pic\\rtmenu2.mrg", "pic\\KComMrg.mrg", "pic\\KComMrg4.mrg", "pic\\smap.mrg"};
// The order in which they are opened.
const int kOpenOrder[kPictureArchiveCount] = {0, 1, 2, 12, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};
// The order in which names are looked up: menu7 comes before menu6.
const int kSearchOrder[kPictureArchiveCount] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14};
// Archives of palettised pictures.
bool IsPalettised(int a) { return a == 12 || a == 13; }

[[noreturn]] void RangeError() { throw std::out_of_range("Range check error"); }

int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}


}  // namespace

int32_t PictureBudgetForMemClass(int physMemClass) {
  if (physMemClass <= 0) return 1000000;
  if (physMemClass == 1) return 2000000;
  return 4000000;
}

int32_t SurfaceLimitForVideoClass(int videoMemClass) {
  if (videoMemClass <= 0) return 430080;
  if (videoMemClass == 1) return 1572864;
  return 5242880;
}

// The class that gets the smallest surface limit is also the one that draws directly once the
// limit is reached.
bool DirectDrawModeForVideoClass(int videoMemClass) { return videoMemClass <= 0; }

Tqm_CachePicDB::Tqm_CachePicDB(const std::string& menuArchive) {
  // A negative budget counts as 0; the default 1000000 gives a pool of 2000000 bytes.
  poolBytes_ = static_cast<int64_t>(PictureBudget > 0 ? PictureBudget : 0) * 2;
  pool_.reset(new uint8_t[static_cast<size_t>(poolBytes_) + 8]);
  // Each archive is stored under its own index, so the opening order has no effect on the picture
  // indices computed below.
  for (int a : kOpenOrder)
    archives_[a] = std::make_unique<Tqm_MrgFile>(a == 0 ? menuArchive : std::string(kArchiveNames[a]));
  newInfo_ = std::make_unique<Tqm_MrgFile>("pic\\newinfo.mrg");
  // The second page archive lies in pic in the shared data layout, otherwise
  // in the data folder itself.
  newInfo2_ = std::make_unique<Tqm_MrgFile>(ShareFolder.find("share") != std::string::npos ? "pic\\newinfo2.mrg"
                                                                                             : "newinfo2.mrg");
  NewInfoIndex = -1;
  // Zero pages until a page is shown.
  NewInfoPic.SetSize(kScreenWidth, kScreenHeight);

  // Each base is the sum of the entry counts before it. With 100 entries in archive 0 and 50 in
  // archive 1 the bases are 0, 100 and 150, and entry 3 of archive 1 is picture 103.
  int64_t base = 0;
  for (int a = 0; a < kPictureArchiveCount; ++a) {
    if (base > kPictureSlots) RangeError();
    bases_[a] = static_cast<int32_t>(base);
    base += archives_[a]->EntryCount;
  }
  if (base > kPictureSlots) RangeError();
  // The extra last base marks the end of the last archive, so ArchiveOf can test each archive
  // against the base after it.
  bases_[kPictureArchiveCount] = static_cast<int32_t>(base);
  PictureCount = static_cast<int32_t>(base);
  // Both tables are written whole here: their pages mapped in at once.
  slots_.reserve(kPictureSlots);
  platform::PrefaultBlock(slots_.data(), sizeof(PictureSlot) * kPictureSlots);
  slots_.assign(kPictureSlots, PictureSlot{});
  // Reserving first fixes the block, so the resize constructs the records in the memory just
  // mapped, without moving to another block.
  records_.reserve(kPictureSlots);
  platform::PrefaultBlock(records_.data(), sizeof(PictureRecord) * kPictureSlots);
  records_.resize(kPictureSlots);
  // Comes last because it needs the open archives and their bases.
  FillPictureTable();
}

Tqm_CachePicDB::~Tqm_CachePicDB() = default;

int32_t Tqm_CachePicDB::FindPicture(std::string_view name) const {
  const int32_t index = Lookup(name);
  // The miss is noted here and not in Lookup, so Lookup can be used to try a name silently.
  if (index < 0) NoteMissingPicture("pic", name);
  return index;
}

int32_t Tqm_CachePicDB::Lookup(std::string_view name) const {
  // Misses are remembered too, as -1, so a name the archives lack is searched for once.
  if (const auto it = lookedUp_.find(name); it != lookedUp_.end()) return it->second;
  int32_t index = -1;
  for (int a : kSearchOrder) {
    const int32_t e = archives_[a]->FindEntry(name);
    // When several archives hold the same name, the first in kSearchOrder wins.
    if (e >= 0) {
      index = bases_[a] + e;
      break;
    }
  }
  lookedUp_.emplace(name, index);
  return index;
}

int32_t Tqm_CachePicDB::ArchiveOf(int32_t index) const {
  // An archive without entries has equal bases and matches no index. An index below 0 or past the
  // last base gives -1.
  for (int a = kPictureArchiveCount - 1; a >= 0; --a)
    if (index >= bases_[a] && index < bases_[a + 1]) return a;
  return -1;
}

bool Tqm_CachePicDB::IsLoaded(int32_t index) const {
  return index >= 0 && index < kPictureSlots && slots_[static_cast<size_t>(index)].Pixels >= 0;
}

int32_t Tqm_CachePicDB::UseOf(int32_t index) const {
  // -2 keeps an unloaded picture apart from a loaded one whose count has sunk to -1.
  if (!IsLoaded(index)) return -2;
  return records_[static_cast<size_t>(Slot(index).Record)].Use;
}

int32_t Tqm_CachePicDB::PictureWidth(int32_t index) const {
  return IsLoaded(index) ? records_[static_cast<size_t>(Slot(index).Record)].Width : 0;
}

int32_t Tqm_CachePicDB::PictureHeight(int32_t index) const {
  return IsLoaded(index) ? records_[static_cast<size_t>(Slot(index).Record)].Height : 0;
}

uint16_t* Tqm_CachePicDB::PixelsOf(int32_t index) const {
  // The slot holds an offset into the pool, not a pointer, which lets Compact move pixels by
  // changing a number. The picture must be loaded, as an unloaded slot holds -1.
  return reinterpret_cast<uint16_t*>(pool_.get() + slots_[static_cast<size_t>(index)].Pixels);
}

TPixelView Tqm_CachePicDB::ViewOf(int32_t index) const {
  const PictureRecord& r = records_[static_cast<size_t>(Slot(index).Record)];
  TPixelView v;
  v.Bits = PixelsOf(index);
  // The pitch is in bytes; rows follow each other without padding.
  v.Pitch = r.Width * 2;
  v.Width = r.Width;
  v.Height = r.Height;
  return v;
}

// ---- loading and the pool ------------------------------------------------------

int64_t Tqm_CachePicDB::AllocPixels(int32_t size) {
  // The pool grows at its end, and compaction is tried when the free tail is too short. The space
  // is not reserved here: Load raises PoolUsed once the pixels are in.
  if (size > poolBytes_ - PoolUsed) Compact();
  if (size > poolBytes_ - PoolUsed) return -1;
  return PoolUsed;
}

void Tqm_CachePicDB::CheckArchives() const {
  for (int a = 0; a < kPictureArchiveCount; ++a) {
    Tqm_MrgFile& ar = *archives_[a];
    ar.CheckEntriesInFile();
    // Load reads these through work_ and not through the 12-byte header tested below.
    if (IsPalettised(a)) continue;
    for (int32_t e = 0; e < ar.EntryCount; ++e) {
      // The same checks as a load makes (Load), for every picture at once.
      const int32_t entrySize = ar.EntrySize(e);
      bool good = entrySize >= 12;
      if (good) {
        uint8_t header[12];
        ar.ReadAt(e, header, 0, 12);
        const int32_t w = GetI32(header), h = GetI32(header + 4), size = GetI32(header + 8);
        // The product is formed in 64 bits so that large sides cannot wrap to a matching size. A
        // 36 by 36 picture must state 2592 bytes and have an entry of at least 2604.
        good = w >= 0 && h >= 0 && w <= 65535 && h <= 65535 && static_cast<int64_t>(w) * h * 2 == size &&
               size <= entrySize - 12;
      }
      if (!good)
        throw EMrgError("damaged archive " + ar.FileName + ": picture " + ar.EntryName(e) +
                        " does not hold what its header says");
    }
  }
}

bool Tqm_CachePicDB::Load(int32_t index) {
  PictureSlot& slot = slots_[static_cast<size_t>(index)];
  const int a = ArchiveOf(index);
  if (a < 0) return false;
  Tqm_MrgFile& ar = *archives_[a];
  // Back from the running index to the entry number within its archive.
  const int32_t e = index - bases_[a];
  int32_t w = 0, h = 0;
  int64_t size = 0;
  if (IsPalettised(a)) {
    ar.SeekEntry(e, 0);
    if (!work_.LoadFromArchive(ar, e)) {
      NoteBad(a, e);
      return false;
    }
    w = work_.Width;
    h = work_.Height;
    size = static_cast<int64_t>(w) * h * 2;
  } else {
    // Width, height and the byte count of the pixels, which must agree; an
    // entry that does not hold its pixels is no picture either.
    ar.SeekEntry(e, 0);
    const int64_t avail = ar.EntryRemaining(e);  // what the entry and the file hold
    if (ar.EntrySize(e) < 12 || avail < 12) {
      NoteBad(a, e);
      return false;
    }
    uint8_t header[12];
    ar.ReadAt(e, header, 0, 12);
    w = GetI32(header);
    h = GetI32(header + 4);
    size = GetI32(header + 8);
    // A side above 65535 pixels is damage (with the other side 0 the byte
    // count would still agree, and the row's pitch overflow).
    if (w < 0 || h < 0 || w > 65535 || h > 65535 || static_cast<int64_t>(w) * h * 2 != size ||
        size > avail - 12) {
      NoteBad(a, e);
      return false;
    }
  }
  if (size > poolBytes_) {  // never fits: drawn as nothing
    NoteBad(a, e);
    return false;
  }
  // This may compact the pool and renumber the records, so PoolUsed and RecordCount must be used
  // only after it.
  const int64_t at = AllocPixels(static_cast<int32_t>(size));
  // The slot is not marked bad: the pool is full of pictures still in use, and a later try can
  // succeed once some have aged.
  if (at < 0) return false;
  if (IsPalettised(a)) {
    for (int32_t y = 0; y < h; ++y)
      std::memcpy(pool_.get() + at + static_cast<int64_t>(y) * w * 2, work_.Row(y), static_cast<size_t>(w) * 2);
  } else if (size > 0) {
    // The pixels start behind the 12-byte header and go straight into the pool.
    ar.ReadAt(e, pool_.get() + at, 12, static_cast<int32_t>(size));
  }
  slot.Pixels = at;
  slot.Size = static_cast<int32_t>(size);
  // Records are appended in the same order as their pixels, and Compact depends on the two orders
  // agreeing.
  slot.Record = RecordCount;
  PictureRecord& r = records_[static_cast<size_t>(RecordCount)];
  r.Surface.reset();
  r.Picture = index;
  r.Width = w;
  r.Height = h;
  // A fresh picture survives two agings as in use and is ready to be dropped after the third: 2,
  // 1, 0, -1.
  r.Use = 2;
  PoolUsed += static_cast<int32_t>(size);
  ++RecordCount;
  ++loads_;
  return true;
}

void Tqm_CachePicDB::NotePastEnd(int32_t index) const {
  NoteMissingPicture("pic", JoinText({"#", std::to_string(index)}));
}

void Tqm_CachePicDB::NoteBad(int32_t archive, int32_t entry) {
  // The mark makes Use return -1 at once from now on, without reading the archive again.
  slots_[static_cast<size_t>(bases_[archive] + entry)].Bad = true;
  NoteMissingPicture("pic", archives_[archive]->EntryName(entry));
}

int32_t Tqm_CachePicDB::Use(int32_t index) {
  PictureSlot& slot = slots_[static_cast<size_t>(index)];
  if (slot.Bad) return -1;
  if (slot.Pixels < 0) {
    if (!Load(index)) return -1;
    return slots_[static_cast<size_t>(index)].Record;
  }
  PictureRecord& r = records_[static_cast<size_t>(slot.Record)];
  // Every use lengthens the life of a picture still in use. One that has sunk to 0 or -1 but still
  // has its pixels is revived at 2 without a load.
  if (r.Use > 0)
    ++r.Use;
  else
    r.Use = 2;
  return slot.Record;
}

void Tqm_CachePicDB::FreeRecordSurface(PictureRecord& r) {
  if (!r.Surface) return;
  r.Surface.reset();
  // Takes back the amount SurfaceFor added, so the record's size must still be intact when this
  // runs.
  SurfaceBytes -= r.Width * r.Height * 2;
}

// Closes the gaps in one forward pass over records that lie in pool order. With sizes 100, 50 and
// 200 and the middle one at -1, the third picture moves from offset 150 to 100, its record from 2
// to 1, and PoolUsed becomes 300.
void Tqm_CachePicDB::Compact() {
  int32_t write = -1;  // where the next kept record goes once one was dropped
  int64_t shift = 0;
  int64_t used = 0;
  // Kept pictures between two dropped ones lie side by side and move by the
  // same shift: they move together.
  int64_t runStart = 0, runBytes = 0;
  auto flush = [&] {
    // Source and destination can overlap when the shift is smaller than the run, hence memmove.
    if (runBytes > 0) std::memmove(pool_.get() + runStart - shift, pool_.get() + runStart, static_cast<size_t>(runBytes));
    runBytes = 0;
  };
  for (int32_t i = 0; i < RecordCount; ++i) {
    PictureRecord& r = records_[static_cast<size_t>(i)];
    PictureSlot& slot = slots_[static_cast<size_t>(r.Picture)];
    if (r.Use == -1) {
      // The waiting run must move by the old shift, so it goes before the shift grows.
      flush();
      FreeRecordSurface(r);
      shift += slot.Size;
      slot.Pixels = -1;
      slot.Record = -1;
      if (write < 0) write = i;
      continue;
    }
    used += slot.Size;
    // Records ahead of the first dropped one keep both their place and their pixels.
    if (write < 0) continue;
    // The start is taken before slot.Pixels is lowered below, because flush needs the old
    // position.
    if (runBytes == 0) runStart = slot.Pixels;
    runBytes += slot.Size;
    slot.Pixels -= shift;
    slot.Record = write;
    records_[static_cast<size_t>(write)] = std::move(r);
    ++write;
  }
  // Moves the run that reaches the end of the records, which no dropped record has flushed.
  flush();
  if (write < 0) return;
  // The places behind the last kept record were moved from or dropped, and are reset so that no
  // old surface or index stays in them.
  for (int32_t i = write; i < RecordCount; ++i) records_[static_cast<size_t>(i)] = PictureRecord{};
  RecordCount = write;
  PoolUsed = static_cast<int32_t>(used);
}

void Tqm_CachePicDB::PurgeSurfaces() {
  for (int32_t i = 0; i < RecordCount; ++i) {
    PictureRecord& r = records_[static_cast<size_t>(i)];
    // The pixels stay in the pool, so SurfaceFor can build the surface again without reading the
    // archive.
    if (r.Use <= 0) FreeRecordSurface(r);
  }
  if (NewInfoSurface && NewInfoUse <= 0) {
    NewInfoSurface.reset();
    SurfaceBytes -= kPageBytes;
  }
}

void Tqm_CachePicDB::AgePictures() {
  for (int32_t i = 0; i < RecordCount; ++i) {
    PictureRecord& r = records_[static_cast<size_t>(i)];
    // The count stops at -1, the value at which Compact may drop the picture.
    if (slots_[static_cast<size_t>(r.Picture)].Pixels >= 0 && r.Use > -1) --r.Use;
  }
  AgePage();
}

// ---- drawing -------------------------------------------------------------------

template <typename DirectCopy>
TDirectDrawSurface* Tqm_CachePicDB::SurfaceFor(int32_t record, TDirectDrawSurface& target, DirectCopy&& copy) {
  PictureRecord& r = records_[static_cast<size_t>(record)];
  if (r.Surface) return r.Surface.get();
  if (r.Width <= 0 || r.Height <= 0) return nullptr;  // nothing to show
  const int64_t bytes = static_cast<int64_t>(r.Width) * r.Height * 2;
  if (SurfaceBytes + bytes > SurfaceLimit) {
    // Over the limit in this mode the pixels go straight to the target and no surface is made. The
    // null result tells the caller that nothing is left to draw.
    if (DirectDrawMode) {
      TDDSurfaceDesc d;
      if (target.Lock(d)) {
        copy(ViewOfDesc(d), ViewOf(r.Picture));
        target.Unlock();
      }
      return nullptr;
    }
    // Frees what it can, but the new surface is made even if the total still exceeds the limit.
    PurgeSurfaces();
  }
  r.Surface = std::make_unique<TDirectDrawSurface>(r.Width, r.Height);
  // Pixel value 0 is the transparent one, the same value IsOpaqueAt tests for.
  r.Surface->SetTransparentColor(0);
  TDDSurfaceDesc d;
  if (r.Surface->Lock(d)) {
    // The copy takes zero pixels along as they are; transparency is applied later, when the
    // surface is drawn.
    CopyPixels(ViewOfDesc(d), 0, 0, ViewOf(r.Picture), TRect{0, 0, r.Width, r.Height}, false, 0, false);
    r.Surface->Unlock();
  }
  SurfaceBytes += static_cast<int32_t>(bytes);
  return r.Surface.get();
}

void Tqm_CachePicDB::DrawPicture(int32_t index, TDirectDrawSurface& target, int32_t x, int32_t y, bool transparent) {
  if (index < 0) return;  // no picture (a portrait name the archives lack)
  if (index >= kPictureSlots) RangeError();
  // Three cases of a wrong index: negative draws nothing, one between PictureCount and
  // kPictureSlots is noted as missing, and one beyond the slots throws.
  if (index >= PictureCount) return NotePastEnd(index);
  const int32_t r = Use(index);
  if (r < 0) return;
  // The function passed here runs only when SurfaceFor draws directly, so it must give the same
  // placement as the Draw below.
  TDirectDrawSurface* s = SurfaceFor(r, target, [&](const TPixelView& t, const TPixelView& p) {
    CopyPixels(t, x, y, p, TRect{0, 0, p.Width, p.Height}, transparent, 0, false);
  });
  if (s) target.Draw(x, y, *s, transparent);
}

void Tqm_CachePicDB::DrawPictureRect(int32_t index, TDirectDrawSurface& target, int32_t x, int32_t y,
                                     const TRect& sourceRect, bool transparent) {
  if (index < 0) return;
  if (index >= kPictureSlots) RangeError();
  if (index >= PictureCount) return NotePastEnd(index);
  const int32_t r = Use(index);
  if (r < 0) return;
  TDirectDrawSurface* s = SurfaceFor(r, target, [&](const TPixelView& t, const TPixelView& p) {
    CopyPixels(t, x, y, p, sourceRect, transparent, 0, false);
  });
  if (s) target.Draw(x, y, sourceRect, *s, transparent);
}

void Tqm_CachePicDB::DrawPictureStretch(int32_t index, TDirectDrawSurface& target, const TRect& destRect,
                                        const TRect& sourceRect, bool transparent) {
  if (index < 0) return;
  if (index >= kPictureSlots) RangeError();
  if (index >= PictureCount) return NotePastEnd(index);
  const int32_t r = Use(index);
  if (r < 0) return;
  TDirectDrawSurface* s = SurfaceFor(r, target, [&](const TPixelView& t, const TPixelView& p) {
    // The direct path scales the pixels itself to match the StretchDraw used with a surface.
    StretchPixels(t, destRect, p, sourceRect, transparent, 0, false);
  });
  if (s) target.StretchDraw(destRect, sourceRect, *s, transparent);
}

void Tqm_CachePicDB::DrawToMem(int32_t index, Tqm_MemSur& target, int32_t x, int32_t y, bool transparent) {
  if (index < 0) return;
  if (index >= kPictureSlots) RangeError();
  if (index >= PictureCount) return NotePastEnd(index);
  // Loads the pixels and counts the use, but makes no surface, since both sides are plain memory.
  // The view is taken afterwards because a load may move the pool.
  if (Use(index) < 0) return;
  const TPixelView p = ViewOf(index);
  CopyPixels(ViewOfMem(target), x, y, p, TRect{0, 0, p.Width, p.Height}, transparent, 0, false);
}

void Tqm_CachePicDB::DrawRectToMem(int32_t index, Tqm_MemSur& target, int32_t x, int32_t y, const TRect& sourceRect,
                                   bool transparent) {
  if (index < 0) return;
  if (index >= kPictureSlots) RangeError();
  if (index >= PictureCount) return NotePastEnd(index);
  if (Use(index) < 0) return;
  CopyPixels(ViewOfMem(target), x, y, ViewOf(index), sourceRect, transparent, 0, false);
}

bool Tqm_CachePicDB::IsOpaqueAt(int32_t index, int32_t x, int32_t y) const {
  if (index < 0) return false;
  if (index >= kPictureSlots) RangeError();
  // A picture that is not loaded counts as transparent; the question neither loads it nor extends
  // its life.
  if (!IsLoaded(index)) return false;
  const PictureRecord& r = records_[static_cast<size_t>(Slot(index).Record)];
  if (x < 0 || y < 0 || x >= r.Width || y >= r.Height) return false;
  return PixelsOf(index)[static_cast<size_t>(y) * r.Width + x] != 0;
}

uint16_t Tqm_CachePicDB::PixelAt(int32_t index, int32_t x, int32_t y) const {
  // A negative index throws here, whereas IsOpaqueAt answers false.
  if (index < 0 || index >= kPictureSlots) RangeError();
  if (!IsLoaded(index)) return 0;
  const PictureRecord& r = records_[static_cast<size_t>(Slot(index).Record)];
  if (x < 0 || y < 0 || x >= r.Width || y >= r.Height) return 0;
  return PixelsOf(index)[static_cast<size_t>(y) * r.Width + x];
}

void Tqm_CachePicDB::SetDragPicture(int32_t index) {
  if (index < 0) return;
  if (index >= kPictureSlots) RangeError();
  if (index >= PictureCount) return NotePastEnd(index);
  // Leaves before Use, so without a drag surface nothing is loaded or counted.
  if (!DragSurface) return;
  if (Use(index) < 0) return;
  TDDSurfaceDesc d;
  if (!DragSurface->Lock(d)) return;
  // Copies the upper left 36 by 36 pixels, zeros included, so they overwrite the picture dragged
  // before.
  CopyPixels(ViewOfDesc(d), 0, 0, ViewOf(index), TRect{0, 0, 36, 36}, false, 0, false);
  DragSurface->Unlock();
}

// ---- portrait table --------------------------------------------------------------

void Tqm_CachePicDB::FillPictureTable() {
  static const char* const kInfix[4] = {"00", "10", "20", "30"};
  for (int kind = 0; kind < 2; ++kind) {
    for (int group = 0; group < 4; ++group) {
      for (int face = 1; face <= 16; ++face) {
        std::string name = std::string(kind == 0 ? "hbd" : "hgd") + kInfix[group];
        // Faces 1 to 5 get their number and 6 to 16 share the plain name: kind 0, group 1 gives
        // "hbd103" for face 3 and "hbd10" for face 6.
        if (face <= 5) name += std::to_string(face);
        // Only the first two archives hold these faces.
        int32_t v = archives_[0]->FindEntry(name);
        if (v >= 0) {
          v += bases_[0];
        } else {
          v = archives_[1]->FindEntry(name);
          if (v >= 0) v += bases_[1];
        }
        // Names found in neither archive stay at -1, which PictureTable reports when the portrait
        // is asked for.
        table_[kind][group][face] = v;
      }
    }
    for (int face = 1; face <= 16; ++face) {
      std::string name;
      switch (face) {
        case 1: name = kind == 0 ? "hbd40" : "hgd6"; break;
        case 2: name = kind == 0 ? "hgd4001" : "hgd6001"; break;
        case 3: name = kind == 0 ? "hbd50" : "hgd7"; break;
        case 4: name = kind == 0 ? "hbd5001" : "hgd7001"; break;
        default: name = std::string(kind == 0 ? "Nhb0" : "Nhg0") + std::to_string(face); break;
      }
      // Uses Lookup and not FindPicture, so filling the table notes no missing pictures.
      table_[kind][4][face] = Lookup(name);
    }
  }
}

int32_t Tqm_CachePicDB::PictureTable(int32_t kind, int32_t group, int32_t face) const {
  // Faces count from 1, so element 0 of each row is not reachable here.
  if (kind < 0 || kind > 1 || group < 0 || group > 4 || face < 1 || face > 16) RangeError();
  const int32_t index = table_[kind][group][face];
  if (index < 0)
    NoteMissingPicture("pic",
                       "portrait " + std::to_string(kind) + "/" + std::to_string(group) + "/" + std::to_string(face));
  return index;
}
