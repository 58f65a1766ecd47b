// The picture database: every picture of the fifteen interface archives under
// pic has one picture index for the whole run. Windows look a picture up once
// with FindPicture and draw it by index in every frame. A picture is decoded
// into one pixel pool the first time it is drawn and kept while it is drawn;
// use counts tell which pictures may be evicted when the pool runs full
// (Compact). For the display each loaded picture gets a surface of its own on
// demand, within a budget of surface bytes; in the direct-copy mode a picture
// that would pass the budget is copied straight into the target instead.
//
// The same class shows the full-screen information pages (JPEG entries of two
// page archives) and holds the portrait table.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/dxsurface.h"
#include "graphics/jpgtobmp.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/zeroblock.h"

// Room of the index space: picture indices 0 .. 4,499.
inline constexpr int32_t kPictureSlots = 4500;
inline constexpr int32_t kPictureArchiveCount = 15;
inline constexpr int32_t kPageBytes = kScreenWidth * kScreenHeight * 2;

// Pixels the pool holds (set before the database is made).
extern int32_t PictureBudget;
// The budget of a physical memory class (0: 1,000,000; 1: 2,000,000; 2 and 3: 4,000,000).
int32_t PictureBudgetForMemClass(int physMemClass);
// The surface budget in bytes and the direct-copy mode of a video memory class.
int32_t SurfaceLimitForVideoClass(int videoMemClass);
bool DirectDrawModeForVideoClass(int videoMemClass);

// The decoders' output buffer: 800 x 600 B, G, R triples (pages and item
// pictures decode into it), made zeroed on its first use.
struct BgrScratch {
  static constexpr size_t kBytes = static_cast<size_t>(800) * 600 * 3;
  uint8_t* data() {
    if (!Bytes) Bytes = platform::MakeZeroed<uint8_t>(kBytes);
    return Bytes.get();
  }
  static constexpr size_t size() { return kBytes; }
  platform::ZeroedArray<uint8_t> Bytes;
};
extern BgrScratch BgrBuffer;

struct PictureSlot {
  int64_t Pixels = -1;  // offset in the pool; -1 not loaded
  int32_t Size = 0;     // bytes of the pixels
  int32_t Record = -1;  // its record while loaded
  bool Bad = false;     // the entry is not a picture: drawn as nothing
};

struct PictureRecord {
  std::unique_ptr<TDirectDrawSurface> Surface;
  int32_t Picture = -1;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Use = 0;  // 2 when loaded, raised by draws, lowered once a frame; -1 evictable
};

class Tqm_CachePicDB {
 public:
  // Opens the archives (menuArchive is the first; the others are found under
  // ShareFolder) and builds the index space. An index space of more than
  // 4,500 pictures is refused with a range error (std::out_of_range).
  explicit Tqm_CachePicDB(const std::string& menuArchive);
  ~Tqm_CachePicDB();
  Tqm_CachePicDB(const Tqm_CachePicDB&) = delete;
  Tqm_CachePicDB& operator=(const Tqm_CachePicDB&) = delete;

  // At start: every archive's entries lie inside its file, and every
  // picture of the unpalettised archives holds what its header says (width,
  // height and byte count agree and fit the entry). Raises EMrgError naming
  // the archive and the entry otherwise; reads the headers only.
  void CheckArchives() const;

  // Picture index of the name (letter case ignored), -1 when no archive holds it.
  int32_t FindPicture(std::string_view name) const;

  // Draw operations. An index above 4,499 raises a range error; a negative
  // index (no picture), an index past PictureCount and a picture that cannot
  // be loaded draw nothing. Transparent leaves out black pixels.
  void DrawPicture(int32_t index, TDirectDrawSurface& target, int32_t x, int32_t y, bool transparent);
  void DrawPictureRect(int32_t index, TDirectDrawSurface& target, int32_t x, int32_t y, const TRect& sourceRect,
                       bool transparent);
  void DrawPictureStretch(int32_t index, TDirectDrawSurface& target, const TRect& destRect, const TRect& sourceRect,
                          bool transparent);
  void DrawToMem(int32_t index, Tqm_MemSur& target, int32_t x, int32_t y, bool transparent);
  void DrawRectToMem(int32_t index, Tqm_MemSur& target, int32_t x, int32_t y, const TRect& sourceRect,
                     bool transparent);
  // Whether (x, y) lies on a non-black pixel of the picture; false for a
  // negative index and for a picture that is not loaded. Not a use.
  bool IsOpaqueAt(int32_t index, int32_t x, int32_t y) const;
  // The pixel at (x, y); 0 outside the picture and for a picture that is not
  // loaded. A negative index or one above 4,499 raises a range error.
  uint16_t PixelAt(int32_t index, int32_t x, int32_t y) const;
  // Copies the picture's top-left 36 x 36 pixels, opaque, into DragSurface.
  void SetDragPicture(int32_t index);
  // Once a frame: lowers the use counts and ages the information page.
  void AgePictures();
  // Drops the records whose use count is -1 and closes the gaps in the pool.
  void Compact();
  // Frees the surfaces of the pictures (and the page) whose use count is 0 or less.
  void PurgeSurfaces();

  // ---- information pages ---------------------------------------------------
  // Page index of the name: its entry in the first page archive, else the
  // first archive's entry count plus its entry in the second; -1 when neither
  // holds it (DrawNewInfo shows such a page black).
  int32_t FindNewInfo(std::string_view name) const;
  // Shows the page at (0, 0) of target over 800 x 600 pixels.
  void DrawNewInfo(int32_t index, TDirectDrawSurface& target);
  int32_t PageCount() const;

  // ---- portrait table ------------------------------------------------------
  // kind 0..1, group 0..4, face 1..16; anything else raises a range error.
  int32_t PictureTable(int32_t kind, int32_t group, int32_t face) const;

  // ---- state ---------------------------------------------------------------
  bool DirectDrawMode = false;
  int32_t SurfaceBytes = 0;
  int32_t SurfaceLimit = 5242880;
  int32_t PictureCount = 0;
  int32_t PoolUsed = 0;
  int32_t RecordCount = 0;

  // The first index of archive a (0 .. 14 in index order) and the archive.
  int32_t Base(int32_t a) const { return bases_[static_cast<size_t>(a)]; }
  Tqm_MrgFile& Archive(int32_t a) { return *archives_[static_cast<size_t>(a)]; }
  const PictureSlot& Slot(int32_t index) const { return slots_[static_cast<size_t>(index)]; }
  const PictureRecord& Record(int32_t r) const { return records_[static_cast<size_t>(r)]; }
  bool IsLoaded(int32_t index) const;
  // Use count of a loaded picture; -2 when it is not loaded.
  int32_t UseOf(int32_t index) const;
  // Width and height of a loaded picture (0 when not loaded).
  int32_t PictureWidth(int32_t index) const;
  int32_t PictureHeight(int32_t index) const;
  // Pictures read from the archives so far.
  int64_t LoadCount() const { return loads_; }
  int64_t PoolBytes() const { return poolBytes_; }

  Tqm_PlainPic NewInfoPic;
  std::unique_ptr<TDirectDrawSurface> NewInfoSurface;
  int32_t NewInfoIndex = -1;
  int32_t NewInfoUse = 0;
  int64_t PageDecodes = 0;  // pages decoded so far
  TIJL_JpgToBmp Jpeg;

 private:
  int32_t ArchiveOf(int32_t index) const;
  // FindPicture without noting a missing name (the portrait table is filled
  // whole at start, before any face is asked for).
  int32_t Lookup(std::string_view name) const;
  // Use of a picture: loads it when needed; its record, or -1 when it cannot be had.
  int32_t Use(int32_t index);
  bool Load(int32_t index);
  // Notes a picture index past the pictures there are, and an entry that is
  // no picture (marked bad: drawn as nothing from then on).
  void NotePastEnd(int32_t index) const;
  void NoteBad(int32_t archive, int32_t entry);
  int64_t AllocPixels(int32_t size);
  uint16_t* PixelsOf(int32_t index) const;
  TPixelView ViewOf(int32_t index) const;
  // The record's surface, made when there is none; nullptr when the picture
  // was copied straight into the target instead (the direct copy runs then).
  template <typename DirectCopy>
  TDirectDrawSurface* SurfaceFor(int32_t record, TDirectDrawSurface& target, DirectCopy&& copy);
  void FreeRecordSurface(PictureRecord& r);
  void FillPictureTable();
  void FillPageSurface();
  void AgePage();

  std::unique_ptr<Tqm_MrgFile> archives_[kPictureArchiveCount];
  int32_t bases_[kPictureArchiveCount + 1] = {};
  // The names looked up so far and what they gave: the archives stay as they
  // were opened, and windows look the same names up in every frame.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  mutable std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> lookedUp_;
  std::unique_ptr<Tqm_MrgFile> newInfo_, newInfo2_;
  Tqm_Mem8bit work_;
  std::unique_ptr<uint8_t[]> pool_;
  int64_t poolBytes_ = 0;   // bytes of the pool that pictures may use
  std::vector<PictureSlot> slots_;
  std::vector<PictureRecord> records_;
  int32_t table_[2][5][17] = {};
  int64_t loads_ = 0;
  bool pageNeedsFill_ = false;
};

// The one picture database; made when the main window sets up its surfaces.
extern std::unique_ptr<Tqm_CachePicDB> PicDB;
