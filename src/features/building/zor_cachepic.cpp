/*
 * Draws building and furniture pictures out of archives, keeping the recently loaded ones in a
 * ring of kSlots pictures. DrawObject is the way in: it picks the animation frame, places the
 * picture and then draws it tinted, solid or as a checker, while headquarters figures go to
 * DrawFigure. What was drawn last and whether the mouse hit it stay in the Last fields. The last
 * figure, the see-through owner and the animation phase carry over from one call to the next, so
 * the order of the draws affects the result.
 */
#include "features/building/zor_cachepic.h"

#include <cstdio>

#include "base/qm_filelog.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// Pixels to shift the pictures First to Last, both ends included.
struct ZorCorrection {
  uint16_t First, Last;
  int16_t Dx, Dy;
};

// The ranges rise and do not overlap, so the first match is the only one: id 35 lies in 33 to 38
// and moves by 20, -5. An id in no range is not moved.
constexpr ZorCorrection kZorCorrections[] = {
    {1, 1, 10, 0},     {3, 3, 10, 0},     {5, 5, 10, 0},     {7, 7, 10, 0},     {11, 11, 10, 0},
    {13, 13, 10, 0},   {15, 15, 10, 0},   {17, 17, 10, 0},   {21, 24, 5, 0},    {25, 28, 10, 0},
    {31, 32, -30, -5}, {33, 38, 20, -5},  {102, 102, -10, 0}, {103, 103, 15, -5}, {104, 105, 5, -5},
    {106, 106, -5, -5}, {107, 107, 8, 10}, {108, 108, -2, 10}, {111, 111, 0, -5}, {112, 112, -10, -5},
    {113, 113, 10, -20}, {114, 114, 0, -20}, {115, 115, 0, -5}, {116, 116, -10, -5}, {117, 117, 10, -20},
    {118, 118, 0, -20}, {201, 203, 10, 0}, {204, 206, 10, 15}, {207, 209, 10, 0}, {210, 212, 10, 15},
    {301, 301, 10, 15}, {302, 302, 0, 15}, {303, 303, 10, -5}, {304, 304, 0, -5}, {305, 305, 10, 15},
    {306, 306, 0, 15}, {307, 307, 10, -5}, {308, 308, 0, -5}, {321, 322, 25, 5}, {323, 324, 25, -10},
    {325, 326, 25, -5}, {327, 328, 25, 5}, {331, 332, 20, 5}, {333, 334, 20, -10}, {335, 336, 25, 5},
    {337, 338, 20, -15}, {341, 341, 20, 10}, {342, 342, 10, 10}, {343, 343, 5, -5}, {344, 344, -5, -5},
    {345, 345, 20, 10}, {346, 346, 10, 10}, {347, 347, 5, -5}, {348, 348, -5, -5}, {351, 351, 10, 15},
    {352, 352, 0, 15}, {354, 354, -10, 0}, {355, 355, 10, 15}, {356, 356, 0, 15}, {358, 358, -10, 0},
    {401, 401, 5, 0},  {404, 404, 5, 0},  {411, 411, 20, 0},  {412, 413, 10, 0}, {414, 414, 20, 0},
    {421, 424, 5, 0},  {431, 431, 15, 0}, {432, 432, -15, 0}, {433, 433, 30, 0}, {434, 434, -30, 0},
    {441, 441, -30, 0}, {442, 442, 20, 0}, {443, 444, -25, 0},
};

// The headquarters' own corrections.
constexpr ZorCorrection kMibCorrections[] = {
    {33, 33, 2, 0},     {36, 36, 2, 0},     {39, 39, 2, 0},     {301, 301, -24, 1}, {323, 324, 0, -16},
    {901, 906, 24, 0},  {916, 919, 28, 20}, {924, 924, 22, -25}, {925, 925, 10, -34}, {926, 926, 23, -15},
    {928, 928, -20, 137}, {929, 929, -113, 58}, {930, 930, -20, 22}, {931, 931, 19, -13}, {933, 933, 4, -20},
    {935, 935, 7, 18},  {936, 936, 0, -30}, {937, 937, -17, -30}, {938, 938, 20, 12}, {939, 939, 32, -25},
    {940, 940, -15, 8}, {941, 941, -10, -5}, {942, 942, 9, 0},   {943, 943, 25, 10},  {944, 944, 18, -28},
    {946, 946, -22, -10}, {947, 947, 24, -45}, {949, 949, 4, -31}, {950, 950, 25, -42}, {951, 951, -9, -10},
    {952, 952, -15, -28}, {953, 953, 122, -17}, {954, 954, -150, -32}, {955, 955, 27, 68}, {956, 956, -45, -70},
};

// The colours tint codes 1..9 add.
constexpr uint16_t kZorTints[10] = {0, 0x5000, 0x0640, 0x0014, 0x5640, 0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};

}  // namespace

std::array<HqFigureRd, 8> DefaultHqFigures() {
  // Position matters: DrawFigure reads entry id - 1001, so in this order picture 1006 takes the
  // sixth look, 41391.
  static constexpr int32_t kLooks[8] = {44003, 44004, 44005, 44006, 44007, 41391, 41392, 41393};
  std::array<HqFigureRd, 8> figures{};
  for (size_t i = 0; i < figures.size(); ++i) figures[i].Look = kLooks[i];
  return figures;
}

TKZOR_CachePic::TKZOR_CachePic() {
  // Different starting phases keep equal animated pictures from moving in step.
  for (uint8_t& p : Phases) p = static_cast<uint8_t>(platform::Random(100));
}

TKZOR_CachePic::TKZOR_CachePic(uint32_t phaseSeed) {
  // The same seed gives the same phases again, which makes the drawing repeatable.
  platform::DelphiRandom random(phaseSeed);
  for (uint8_t& p : Phases) p = static_cast<uint8_t>(random.Next(100));
}

TKZOR_CachePic::~TKZOR_CachePic() = default;

std::string TKZOR_CachePic::EntryName(uint32_t id) {
  char name[16];
  // Pads to five digits, so id 42 becomes t00042. Even the largest 32-bit id needs only 12 bytes
  // with its end mark.
  std::snprintf(name, sizeof name, "t%05u", id);
  return name;
}

void TKZOR_CachePic::OpenArchive() {
  try {
    archive_ = std::make_unique<Tqm_MrgFile>("pic\\HomeObj.mrg");
  } catch (const EMrgError& e) {
    LogWarning(std::string("home furniture pictures: ") + e.what());
    // A failed open throws before the assignment, so an archive from before would still be in
    // place without this. With none, Find yields pictures without pixels.
    archive_.reset();
  }
}

void TKZOR_CachePic::OpenHeadquartersArchives() {
  Headquarters = 1;
  archive_.reset();
  more_.clear();
  // The order is the search order. The first file that opens becomes the main archive and the
  // later ones follow it; one that fails is logged and passed over.
  for (const char* path : {"pic\\KComMrg3.Mrg", "pic\\KComMrg2.Mrg", "pic\\KComMrg.Mrg", "pic\\KComMrg4.Mrg"}) {
    try {
      auto file = std::make_unique<Tqm_MrgFile>(path);
      if (!archive_) archive_ = std::move(file);
      else more_.push_back(std::move(file));
    } catch (const EMrgError& e) {
      LogWarning(std::string("headquarters building pictures: ") + e.what());
    }
  }
}

void TKZOR_CachePic::AddArchive(std::unique_ptr<Tqm_MrgFile> archive) {
  // The first archive goes through SetArchive, which also empties the ring; later ones are
  // searched after those already present.
  if (!archive_) return SetArchive(std::move(archive));
  more_.push_back(std::move(archive));
}

void TKZOR_CachePic::SetArchive(std::unique_ptr<Tqm_MrgFile> archive) {
  archive_ = std::move(archive);
  more_.clear();
  // The loaded pictures belong to the former archive, so the ring is emptied with it. Id 0 marks a
  // free slot, which means that Find(0) lands on a slot without pixels.
  ids_.fill(0);
  for (Tqm_Mem8bit& p : pictures_) p.MakeEmpty();
  next_ = 0;
}

// Returns the slot of the picture, loading it on a miss. A miss overwrites the slot that was
// loaded longest ago, however recently it was used, so a slot number or a reference into pictures_
// holds only until the ring comes round again.
size_t TKZOR_CachePic::Find(uint16_t id) {
  for (size_t slot = 0; slot < kSlots; ++slot)
    if (ids_[slot] == id) return slot;
  const size_t slot = next_;
  // Set before loading, so a missing or broken picture also takes a slot and the archives are not
  // searched for it on each draw.
  ids_[slot] = id;
  Tqm_Mem8bit& picture = pictures_[slot];
  picture.MakeEmpty();
  picture.SetTransparent(true);
  Tqm_MrgFile* file = archive_.get();
  int32_t entry = file ? file->FindEntry(EntryName(id)) : -1;
  // Stops at the first archive that has the entry; the later ones are not tried even if loading it
  // fails.
  for (size_t i = 0; entry < 0 && i < more_.size(); ++i) {
    file = more_[i].get();
    entry = file->FindEntry(EntryName(id));
  }
  if (entry >= 0) {
    try {
      file->SeekEntry(entry, 0);
      picture.LoadFromArchive(*file, entry);
    } catch (const EMrgError&) {
      // Drops whatever a broken entry had loaded up to the error.
      picture.MakeEmpty();
    }
  }
  next_ = (next_ + 1) % kSlots;
  return slot;
}

// May load the picture and thereby replace another one in the ring.
int32_t TKZOR_CachePic::PictureWidth(uint16_t id) { return pictures_[Find(id)].Width; }

void TKZOR_CachePic::Correction(uint16_t id, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  for (const ZorCorrection& c : kZorCorrections)
    if (id >= c.First && id <= c.Last) {
      dx = c.Dx;
      dy = c.Dy;
      return;
    }
}

// Stands in for Correction in a headquarters, with no fallback to the other table: picture 323
// moves by 0, -16 here and by 25, -10 in a home.
void TKZOR_CachePic::HeadquartersCorrection(uint16_t id, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  for (const ZorCorrection& c : kMibCorrections)
    if (id >= c.First && id <= c.Last) {
      dx = c.Dx;
      dy = c.Dy;
      return;
    }
}

// The tens choose the checker and the units the colour: 4 is a plain tint of 0x5640, 14 the same
// colour as a checker, and 0 and 10 add no colour. A code outside 0 to 19 returns false and leaves
// both outputs unset.
bool TKZOR_CachePic::TintOf(int32_t code, uint16_t& colour, bool& checker) {
  if (code < 0 || code >= 20) return false;
  checker = code >= 10;
  int32_t base = code % 10;
  if (code == 18) base = 1;
  colour = kZorTints[base];
  return true;
}

// Loads into the caller's picture without touching the ring. Unlike Find, it goes on to the next
// archive when an entry cannot be loaded.
bool TKZOR_CachePic::LoadNamed(const std::string& name, Tqm_Mem8bit& picture) const {
  picture.MakeEmpty();
  std::vector<Tqm_MrgFile*> files;
  if (archive_) files.push_back(archive_.get());
  for (const auto& more : more_) files.push_back(more.get());
  for (Tqm_MrgFile* file : files) {
    const int32_t entry = file->FindEntry(name);
    if (entry < 0) continue;
    try {
      file->SeekEntry(entry, 0);
      if (picture.LoadFromArchive(*file, entry)) return true;
    } catch (const EMrgError&) {
    }
    // Empties the picture after each failed try, so a false result leaves nothing half loaded in
    // it.
    picture.MakeEmpty();
  }
  return false;
}

namespace {

// The headquarters pictures the own character never sees through: walls,
// towers and traps, and the damage pictures.
bool MibNeverSeeThrough(uint16_t id) {
  return (id >= 18 && id <= 32) || (id >= 305 && id <= 373) || (id >= 920 && id <= 956);
}

}  // namespace

int32_t TKZOR_CachePic::DrawFigure(Tqm_MemSur& target, const TZOR_KDraw& draw, int32_t x, int32_t y,
                                   int32_t tintCode, uint16_t id, int32_t a, int32_t b) {
  // Stored before the early return below, so a figure that cannot be drawn still counts in
  // DrawObject's test for pieces in front of it.
  LastX = x;
  LastY = y;
  LastPicture = id;
  FigureA = a;
  FigureB = b;
  FigureDrawn = true;
  // 1001 and any figure without its own description take the first.
  const HqFigureRd* figure = &Figures[id >= 1001 && id <= 1008 ? id - 1001u : 0u];
  // A figure without a look borrows the first one; if that has none either, nothing is drawn.
  if (figure->Look == 0) figure = &Figures[0];
  if (!MainRole || tintCode >= 20 || figure->Look == 0) return -1;
  // Only the tens of the code matter for a figure: 13 becomes 10 and 7 becomes 0.
  const int32_t tint = tintCode >= 10 ? 10 : 0;
  // The hit point is shared with other role drawing, so it is set to this draw's mouse for one
  // call and then put back.
  const int32_t keepX = RoleHitX, keepY = RoleHitY;
  RoleHitX = draw.MouseX;
  RoleHitY = draw.MouseY;
  // The counter is compared after the call; a change means that this figure was hit.
  const int32_t hits = MainRole->WorkBuffer.Hits();
  MainRole->DrawRole(x, y, nullptr, figure->Look, figure->Action, figure->Direction, draw.FrameCounter, target, tint,
                     0, 1, 1, 0, 0);
  RoleHitX = keepX;
  RoleHitY = keepY;
  // Outside building and battle the figure answers the mouse as its
  // building.
  const uint8_t mode = qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0;
  LastHit = mode != 7 && mode != 2 && MainRole->WorkBuffer.Hits() != hits;
  return -1;
}

// Returns the owner when the piece was drawn see-through for the own character, otherwise -1.
int32_t TKZOR_CachePic::DrawObject(Tqm_MemSur& target, TZOR_KDraw& draw, int32_t originX, int32_t originY,
                                   int32_t owner, int32_t tintRow, int32_t tintColumn, uint16_t id, int32_t list,
                                   int32_t a, int32_t b) {
  // Cleared first, because several paths below return without testing the mouse.
  LastHit = false;
  // See-through lasts only while pieces of the same owner follow one another.
  if (owner != SeeThroughOwner) SeeThrough = 0;
  const uint8_t mode = qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0;
  if (Headquarters && mode == 2) {
    // A headquarters battle shows the intact forms of these pictures.
    if (id == 304) id = 303;
    else if (id >= 705 && id <= 708) id = static_cast<uint16_t>(id - 4);
  }
  if (Headquarters && id >= 1001 && id <= 1008) {
    int32_t x = 0, y = 0;
    draw.CellToPoint(a, b, x, y);
    const int32_t result = DrawFigure(target, draw, x - originX, y - originY,
                                      mode == 7 || mode == 2 ? tintRow * 10 + tintColumn : 0, id, a, b);
    draw.AfterPicture(target, id, x - originX, y - originY);
    return result;
  }
  // Read for the first frame's id and kept, so the anchor and lift stay the same while id moves
  // through the frames.
  const PicAttrRd& attr = draw.Packs.Attributes(id);
  if (attr.Frames > 1) {
    uint8_t& phase = Phases[PhaseIndex];
    // Advances on even frame counts only. With 4 frames and a phase of 97, an even count gives 98
    // % 4 = 2 and draws id + 2. On an odd count the phase stays 97, which is why the next line
    // takes the remainder again and draws id + 1.
    if (draw.FrameCounter % 2 == 0) phase = static_cast<uint8_t>((phase + 1) % attr.Frames);
    id = static_cast<uint16_t>(id + phase % attr.Frames);
    // The next animated piece takes the next phase, so a phase belongs to the order of drawing and
    // not to a particular building.
    PhaseIndex = static_cast<uint16_t>((PhaseIndex + 1) % Phases.size());
  }
  const Tqm_Mem8bit& picture = pictures_[Find(id)];
  int32_t x = 0, y = 0;
  draw.CellToPoint(a, b, x, y);
  x -= originX;
  y -= originY;
  // AfterPicture gets the cell's own point, before anchor and correction move the picture.
  const int32_t cellX = x, cellY = y;
  // The picture's lower edge ends 16 pixels below the cell point: at y 300 a height of 100 starts
  // at 216 and ends at 316.
  y = y - picture.Height + 16;
  // Only pictures wider than 96 are centred. A width of 200 moves 148 to the left with anchor 0
  // and 100 with anchor 1; a width of 96 moves 48 or not at all.
  const int32_t half = picture.Width > 96 ? picture.Width / 2 : 0;
  if (attr.Anchor == 0) x -= half + 48;
  else if (attr.Anchor == 1) x -= half;
  int32_t dx = 0, dy = 0;
  // Uses the id of the current frame, so the range in the table has to cover all frames of an
  // animation.
  if (Headquarters) HeadquartersCorrection(id, dx, dy);
  else Correction(id, dx, dy);
  x += dx;
  y += dy;
  // In a headquarters battle the falling picture drops in over the frames.
  if (Headquarters && mode == 2 && id == 912) y = y - 180 + 10 * draw.FrameCounter;
  LastX = x;
  LastY = y;
  LastPicture = id;
  if (!picture.Pixels || picture.Width <= 0 || picture.Height <= 0) {
    // The insert succeeds only once per id, which keeps the warning from being logged on each
    // draw.
    if (reported_.insert(id).second)
      LogWarning((Headquarters ? "headquarters building picture " : "home furniture picture ") + EntryName(id) +
                 " has no pixels in its archive; not drawn");
    return -1;
  }
  // These modes tint by state and do not test the mouse, so LastHit stays false. Row 1 and column
  // 3 make code 13, a checker in the third tint; a code that TintOf refuses draws nothing.
  if (mode == (Headquarters ? 7 : 9) || mode == 2) {
    uint16_t colour = 0;
    bool checker = false;
    if (!TintOf(tintRow * 10 + tintColumn, colour, checker)) return -1;
    if (checker) {
      if (colour) target.DrawCheckerTinted(x, y, picture, colour);
      else target.DrawChecker(x, y, picture);
    } else if (colour) {
      target.DrawTinted(x, y, picture, colour);
    } else {
      target.Draw(x, y, picture, true);
    }
    if (Headquarters) draw.AfterPicture(target, id, cellX, cellY);
    return -1;
  }
  if (Headquarters) {
    // A picture just past the last figure lets the figure show through,
    // a joined wall piece of list 0 as any other.
    if (FigureDrawn && a - FigureA >= 0 && a - FigureA <= 5 && b - FigureB >= 0 && b - FigureB <= 5) {
      // No hit test here, so the mouse does not pick a piece lying over the figure.
      target.DrawChecker(x, y, picture);
      draw.AfterPicture(target, id, cellX, cellY);
      return -1;
    }
    if (MibNeverSeeThrough(id)) {
      // Drawn solid and without DrawSeeThrough, so the see-through state is left as it was.
      LastHit = target.DrawAndHitTest(nullptr, draw.MouseX, draw.MouseY, x, y, picture, true);
      draw.AfterPicture(target, id, cellX, cellY);
      return -1;
    }
  }
  const int32_t result = DrawSeeThrough(target, draw, owner, list, originX, originY, x, y, picture, attr.Lift);
  if (Headquarters) draw.AfterPicture(target, id, cellX, cellY);
  return result;
}

// Draws a piece solid, or as a checker when it would cover the own character. Pieces of list 0 and
// below stay solid even when their owner is already see-through.
int32_t TKZOR_CachePic::DrawSeeThrough(Tqm_MemSur& target, const TZOR_KDraw& draw, int32_t owner, int32_t list,
                                       int32_t originX, int32_t originY, int32_t x, int32_t y,
                                       const Tqm_Mem8bit& picture, uint8_t lift) {
  // Once one piece of an owner is see-through, its following pieces are too, without testing the
  // position again. Pieces drawn earlier are not revisited.
  bool behind = owner == SeeThroughOwner && SeeThrough;
  if (!behind && list >= 1) {
    if (const Tqm_Man* own = OwnMan()) {
      const int32_t px = own->X - originX, py = own->Y - originY;
      // The lowest 10 + lift rows do not count as covering: with a height of 120 and a lift of 20,
      // only a point in the upper 90 rows is behind the picture.
      behind = px >= x && px < x + picture.Width && py >= y && py < y + picture.Height - 10 - lift;
    }
  }
  if (!behind || list < 1) {
    LastHit = target.DrawAndHitTest(nullptr, draw.MouseX, draw.MouseY, x, y, picture, true);
    return -1;
  }
  LastHit = target.DrawCheckerAndHitTest(nullptr, draw.MouseX, draw.MouseY, x, y, picture);
  SeeThroughOwner = owner;
  SeeThrough = 1;
  return owner;
}
