// The picture cache of the house furniture: 50 decoded pictures of
// pic\HomeObj.mrg (entry "t" + the picture id, at least five digits),
// replaced round-robin, and the drawing of one placed picture (animation,
// anchoring, per-picture corrections, tints while furnishing, see-through
// when the own character stands behind it).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/mem8bit.h"

class Tqm_MrgFile;
class Tqm_MemSur;
class TZOR_KDraw;

class TKZOR_CachePic {
 public:
  static constexpr size_t kSlots = 50;

  TKZOR_CachePic();
  // The phases drawn from a sequence of their own (the seed), leaving the
  // program's shared random sequence as it is.
  explicit TKZOR_CachePic(uint32_t phaseSeed);
  ~TKZOR_CachePic();
  TKZOR_CachePic(const TKZOR_CachePic&) = delete;
  TKZOR_CachePic& operator=(const TKZOR_CachePic&) = delete;

  // The archive entry name of a picture id: "t00007", "t123456".
  static std::string EntryName(uint32_t id);
  // Opens pic\HomeObj.mrg (a missing file is an empty archive).
  void OpenArchive();
  void SetArchive(std::unique_ptr<Tqm_MrgFile> archive);
  // The headquarters cache: its pictures are searched in pic\KComMrg3.Mrg,
  // KComMrg2.Mrg, KComMrg.Mrg and KComMrg4.Mrg in that order (missing
  // files are passed over), with the headquarters' corrections and tints.
  void OpenHeadquartersArchives();
  // An archive searched after the first (tests, tools).
  void AddArchive(std::unique_ptr<Tqm_MrgFile> archive);
  uint8_t Headquarters = 0;
  // The last drawing's hit test found the mouse on the picture.
  bool LastHit = false;
  Tqm_MrgFile* Archive() const { return archive_.get(); }

  // The slot holding the picture; a picture not held takes the next slot
  // (decoded when the archive holds it, else empty) and the next slot moves on.
  size_t Find(uint16_t id);
  const Tqm_Mem8bit& Picture(size_t slot) const { return pictures_[slot]; }
  uint16_t SlotId(size_t slot) const { return ids_[slot]; }
  size_t NextSlot() const { return next_; }
  // The width of a picture (0 for one without pixels).
  int32_t PictureWidth(uint16_t id);

  // Per-picture corrections of the drawing position (the house's or the
  // headquarters' table).
  static void Correction(uint16_t id, int32_t& dx, int32_t& dy);
  static void HeadquartersCorrection(uint16_t id, int32_t& dx, int32_t& dy);
  // The colour a tint code adds (0 for none), and whether it draws a
  // checkerboard; false for a code that draws nothing.
  static bool TintOf(int32_t code, uint16_t& colour, bool& checker);

  // Draws one placed picture of the drawing object's layout at cell (a, b)
  // relative to the origin. The owner slot when the own character stood
  // behind it (drawn see-through), else -1. A picture without pixels draws
  // nothing and is reported once in the warning log.
  int32_t DrawObject(Tqm_MemSur& target, const TZOR_KDraw& draw, int32_t originX, int32_t originY, int32_t owner,
                     int32_t tintRow, int32_t tintColumn, uint16_t id, int32_t list, int32_t a, int32_t b);

  // Animation phases: one byte per drawn animated picture, the index reset
  // at the start of each frame.
  std::array<uint8_t, 1024> Phases{};
  uint16_t PhaseIndex = 0;
  int32_t SeeThroughOwner = -1;
  uint8_t SeeThrough = 0;
  // The screen point where the last picture was drawn (tests, tools).
  int32_t LastX = 0, LastY = 0;
  uint16_t LastPicture = 0;

 private:
  std::array<uint16_t, kSlots> ids_{};
  std::array<Tqm_Mem8bit, kSlots> pictures_;
  size_t next_ = 0;
  std::unique_ptr<Tqm_MrgFile> archive_;
  std::vector<std::unique_ptr<Tqm_MrgFile>> more_;
  std::set<uint16_t> reported_;
};
