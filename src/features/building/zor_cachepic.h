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

// How a headquarters figure (pictures 1001..1008) is drawn by the character
// compositor: the look code drawn whole (0: no figure), and the action and
// direction it shows.
struct HqFigureRd {
  int32_t Look = 0;
  int32_t Action = 2;  // standing
  int32_t Direction = 4;
};

// The figures the headquarters draws unless told otherwise: the guardian
// beasts 93..97 by their looks 44003..44007 (1001..1005), the shrines 160..162
// by 41391..41393 (1006..1008).
std::array<HqFigureRd, 8> DefaultHqFigures();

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
  // Reads a picture by its entry name from the archives, in their order;
  // false (the picture emptied) when none holds it.
  bool LoadNamed(const std::string& name, Tqm_Mem8bit& picture) const;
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
  // nothing and is reported once in the warning log. The headquarters cache
  // draws pictures 1001..1008 as figures, shows intact forms in its battles,
  // keeps walls, towers and damage pictures solid, and hands every picture
  // drawn to the drawing object's AfterPicture.
  int32_t DrawObject(Tqm_MemSur& target, TZOR_KDraw& draw, int32_t originX, int32_t originY, int32_t owner,
                     int32_t tintRow, int32_t tintColumn, uint16_t id, int32_t list, int32_t a, int32_t b);

  // How figure 1001 + index (0..7) is drawn; an empty description (look
  // and figure 0) takes the first.
  std::array<HqFigureRd, 8> Figures = DefaultHqFigures();
  // The cell of the last figure drawn; pictures up to five cells past it
  // on both axes are drawn see-through so that the figure shows.
  int32_t FigureA = 0, FigureB = 0;
  bool FigureDrawn = false;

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
  // A headquarters figure at the cell's screen point.
  int32_t DrawFigure(Tqm_MemSur& target, const TZOR_KDraw& draw, int32_t x, int32_t y, int32_t tintCode,
                     uint16_t id, int32_t a, int32_t b);
  // The plain draw with its hit test, or see-through (checkerboard) while
  // the own character stands behind the picture: the owner slot then, else -1.
  int32_t DrawSeeThrough(Tqm_MemSur& target, const TZOR_KDraw& draw, int32_t owner, int32_t list,
                         int32_t originX, int32_t originY, int32_t x, int32_t y, const Tqm_Mem8bit& picture,
                         uint8_t lift);
  std::array<uint16_t, kSlots> ids_{};
  std::array<Tqm_Mem8bit, kSlots> pictures_;
  size_t next_ = 0;
  std::unique_ptr<Tqm_MrgFile> archive_;
  std::vector<std::unique_ptr<Tqm_MrgFile>> more_;
  std::set<uint16_t> reported_;
};
