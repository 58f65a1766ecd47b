// Item pictures by 16-bit item id: the 36 x 36 icon (bags, trade, storage,
// the drag picture), the 36 x 36 and 27 x 27 archive pictures drawn into
// ScreenPic, and the 120 x 120 JPEG picture of item descriptions. Each size
// has a small fixed set of slots, filled on demand and reused round-robin.
//
// Pictures come from the item archive and up to ten add-on archives; a
// lookup takes the highest-numbered add-on archive that holds the name.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/dxsurface.h"
#include "graphics/jpgtobmp.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"

inline constexpr int32_t kItemArchiveCount = 11;
inline constexpr int32_t kMaxIconSlots = 200;
inline constexpr int32_t kMaxItemPicSlots = 80;
inline constexpr int32_t kItemJpegSide = 120;

// Slot counts, set before ItemPicDB is made (video memory class 0 and 1: 100
// and 40; class 2: 200 and 80).
extern int32_t IconSlotCount;
extern int32_t ItemPicSlotCount;
void SetItemSlotCountsForVideoClass(int videoMemClass);
// Whether the icons are kept in one display surface (video memory class 1 and 2).
bool UseAtlasForVideoClass(int videoMemClass);

// The picture that follows the mouse while something is dragged: 72 x 36
// pixels with colour key 0, of which the top-left 36 x 36 are used.
extern std::unique_ptr<TDirectDrawSurface> DragSurface;
void CreateDragSurface();

struct IconSlot {
  uint16_t Item = 0;  // 0: free
  Tqm_PlainPic Picture;
};

struct ItemPicSlot {
  uint16_t Item = 0;  // 0: free
  Tqm_PlainPic Pic36;
  Tqm_PlainPic Pic27;
  uint8_t ShadowKind = 0;  // 0 none, 1 shadow of Pic36, 2 shadow of Pic27
  std::unique_ptr<Tqm_PlainPic> Shadow;
};

class Tqm_DXSurItemDB {
 public:
  // Makes the slots (IconSlotCount and ItemPicSlotCount, capped to their
  // room), the JPEG picture and surface and, with useAtlas, the atlas.
  explicit Tqm_DXSurItemDB(bool useAtlas);
  ~Tqm_DXSurItemDB();
  Tqm_DXSurItemDB(const Tqm_DXSurItemDB&) = delete;
  Tqm_DXSurItemDB& operator=(const Tqm_DXSurItemDB&) = delete;

  // Opens archive 0 from the name and the add-on archives pic\add.mrg,
  // pic\add2.mrg .. pic\add10.mrg.
  void OpenArchives(const std::string& itemsArchive);

  // The operations below draw on the back buffer of DXDraw (nothing without one).
  void DrawItem(int32_t x, int32_t y, uint16_t item, uint16_t unused, bool transparent);
  void SetDragPicture(uint16_t item);
  // Lays DragSurface (0, 0, 36, 36) at (x, y) of the view on the visible surface.
  void DrawDragPicture(int32_t x, int32_t y);
  // Draws the 36 x 36 archive picture into ScreenPic at (x, y), keyed; true
  // when (hitX, hitY) lies outside it or on a black pixel.
  bool DrawItemPicture(int32_t hitX, int32_t hitY, int32_t x, int32_t y, uint16_t item, int32_t unused1 = 0,
                       int32_t unused2 = 0);
  bool DrawSmallItemPicture(int32_t hitX, int32_t hitY, int32_t x, int32_t y, uint16_t item, int32_t unused1 = 0,
                            int32_t unused2 = 0);
  // The 36 x 36 archive picture onto dest at (x, y), keyed.
  void DrawItemPictureOn(Tqm_MemSur& dest, int32_t x, int32_t y, uint16_t item);
  void DrawItemPictureCentred(int32_t x, int32_t y, uint16_t item, int32_t unused1 = 0, int32_t unused2 = 0);
  // The half-tone shadow of the 36 x 36 (kind 1) or 27 x 27 (kind 2) picture
  // of an item that is already in a picture slot.
  void DrawItemShadow(int32_t hitX, int32_t hitY, int32_t x, int32_t y, uint16_t item, int32_t unused, uint8_t kind);
  void DrawItemJpeg(int32_t x, int32_t y, uint16_t item, uint16_t unused);
  // Decodes the item's JPEG picture into picture (made 120 x 120); nothing
  // when no archive holds it or it does not decode.
  void LoadItemJpegTo(uint16_t item, Tqm_PlainPic& picture);
  // Copies sourceRect of a memory picture, keyed by 0, onto the back buffer
  // with its top-left at (x, y), clipped to both.
  void DrawPicRect(int32_t x, int32_t y, const Tqm_MemSur& picture, const TRect& sourceRect);

  // Names of an item's pictures from its picture number.
  static std::string IconName(uint16_t pictureNumber);
  static std::string JpegName(uint16_t pictureNumber);
  // The archive (0 .. 10) and entry that hold the name, searching add10 ..
  // add2, add, then the item archive; false when none does.
  bool FindArchivePicture(std::string_view name, int32_t& archive, int32_t& entry) const;

  // ---- state ---------------------------------------------------------------
  bool UseAtlas() const { return useAtlas_; }
  int32_t IconCount() const { return static_cast<int32_t>(icons_.size()); }
  int32_t PicSlotCount() const { return static_cast<int32_t>(pics_.size()); }
  const IconSlot& Icon(int32_t s) const { return icons_[static_cast<size_t>(s)]; }
  const ItemPicSlot& PicSlot(int32_t s) const { return pics_[static_cast<size_t>(s)]; }
  const TDirectDrawSurface* Atlas() const { return atlas_.get(); }
  const TDirectDrawSurface& JpegSurface() const { return jpegSurface_; }
  const Tqm_PlainPic& JpegPicture() const { return jpegPic_; }
  int64_t JpegDecodes() const { return jpegDecodes_; }

  uint16_t JpegItem = 0;
  int32_t IconNext = 0;
  int32_t PicNext = 0;
  TIJL_JpgToBmp Jpeg;

 private:
  int32_t IconSlotOf(uint16_t item);
  int32_t PicSlotOf(uint16_t item);
  void LoadIcon(int32_t s, uint16_t item);
  void LoadPic(int32_t s, uint16_t item);
  // Reads a 36 x 36 raw picture of the name into picture; false (picture
  // unchanged) when no archive holds it or it is not a 36 x 36 picture.
  bool Load36(std::string_view name, Tqm_PlainPic& picture);
  bool DecodeJpeg(uint16_t item, Tqm_PlainPic& picture);
  TRect AtlasCell(int32_t s) const;

  std::unique_ptr<Tqm_MrgFile> archives_[kItemArchiveCount];
  std::vector<IconSlot> icons_;
  std::vector<ItemPicSlot> pics_;
  std::unique_ptr<TDirectDrawSurface> atlas_;
  Tqm_PlainPic jpegPic_;
  TDirectDrawSurface jpegSurface_;
  bool useAtlas_ = false;
  int64_t jpegDecodes_ = 0;
};

// The item pictures of the game stage.
extern std::unique_ptr<Tqm_DXSurItemDB> ItemPicDB;
