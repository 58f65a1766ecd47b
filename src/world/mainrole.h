// The character picture compositor: everything needed to draw a character
// from layered 8-bit pictures. It holds the role palette records, the picture
// archives of the figures, looks and horses, the picture codes of every item
// id, three caches of decoded single-direction frame sets (bodies and
// shadows, equipment pieces, looks) and the conversion buffer. Player
// characters are composed from a body figure and up to three equipment
// layers; every other animated figure is one look-code frame set.
//
// One instance (MainRole), created while the display is initialised; the
// shell then sets the three cache budgets by the machine's memory class.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/kernels.h"
#include "world/astmem8bit.h"
#include "world/role_frameset.h"

class Tqm_MemSur;
class Tqm_MrgFile;
class Tqm_GrBasic;
class TDXDraw;

// ---- figures ---------------------------------------------------------------
// A figure number names a player character's body model; bit 7 marks female
// figures. Body, shadow and equipment tables exist for 29 figures.
struct RoleFigureInfo {
  uint8_t Figure;
  bool Female;
  const char* Archive;        // the figure's own archive
  const char* ActionArchive;  // archive of actions 8 and 9
  const char* BodyTable;      // entry name stem of the body (variant 0)
  const char* ShadowTable;    // entry name stem of the shadow (other variants)
  const char* EquipTag;       // entry name stem of the equipment pieces
  const char* PaletteTag;     // first characters of the palette record names
  bool ClassDefaults;         // equipment codes reduced to their class default
};
// The figure's row, or nullptr for a number outside the table.
const RoleFigureInfo* FindRoleFigure(int32_t figure);

// Drawing order of a figure's four layers (0 the body, 1..3 the equipment
// pieces): 0,2,1,3 for figures 3..9 and 128..135, 0,1,2,3 for the others.
// A direction outside 0..7 leaves order unchanged.
void RoleLayerOrder(int32_t figure, int32_t direction, std::array<uint16_t, 4>& order);

// The default picture code of a code's class ("MA0100", "PA0100", "WA0100"
// .. "WF0100"); other codes unchanged.
std::string DefaultEquipCode(std::string_view code);
// "000" + n below 10, "00" + n below 100, "0" + n below 1000, else n.
std::string PadNumber4(int32_t n);

// ---- records ---------------------------------------------------------------
inline constexpr int32_t kRolePaletteRecSize = 3079;
inline constexpr int32_t kRolePaletteCapacity = 561;
inline constexpr int32_t kRolePaletteNameCap = 6;

struct RolePaletteRec {
  std::string Name;  // palette tag + equipment prefix, uppercased
  std::array<std::array<uint16_t, 256>, 6> Palettes{};
};

// A picture code: six characters, 1-2 the class, 1-4 the prefix naming the
// frame sets and palette records, 5-6 the colour variant (0..5).
struct ItemPicCodeRec {
  std::string FemaleCode;
  std::string MaleCode;
};

struct BodyFrameSetRec {
  uint8_t Figure = 0;  // 0 marks a free slot
  uint8_t Action = 0;
  uint8_t Direction = 0;
  uint8_t Variant = 0;  // 0 the body, 1 the shadow
  DecodedDirection Set;
  bool InUse() const { return Figure != 0; }
};

struct EquipFrameSetRec {
  uint8_t Figure = 0;  // 0 marks a free slot
  uint8_t Action = 0;
  uint8_t Direction = 0;
  std::string Prefix;
  DecodedDirection Set;
  int32_t PaletteIndex = 0;  // record of Palettes; the colour variant picks one of its six
  bool InUse() const { return Figure != 0; }
};

struct LookFrameSetRec {
  int32_t LookCode = 0;  // 0 marks a free slot
  uint8_t Action = 0;
  uint8_t Direction = 0;
  DecodedDirection Set;
  bool InUse() const { return LookCode != 0; }
};

// The slots of one frame-set cache: a fixed number of records, made in
// groups of 16 when a slot of the group is first written; a slot never
// written reads as a free record. (The records hold their frame tables:
// about 1 KB each, over a thousand of them, most never used.) A record
// keeps its address for the table's life. Every record handed out for
// writing counts as a change of the table (Changes): what is known of the
// table holds while that count stands, so a record is written through the
// table each time, not through a reference kept from an earlier change.
template <class Rec>
class RoleSetTable {
 public:
  static constexpr size_t kGroup = 16;
  void resize(size_t n) {
    ++changes_;
    size_ = n;
    groups_.resize((n + kGroup - 1) / kGroup);
  }
  size_t size() const { return size_; }
  uint64_t Changes() const { return changes_; }
  Rec& operator[](size_t i) {
    ++changes_;
    std::unique_ptr<Rec[]>& g = groups_[i / kGroup];
    if (!g) g = std::make_unique<Rec[]>(kGroup);
    return g[i % kGroup];
  }
  const Rec& operator[](size_t i) const {
    static const Rec kFree{};
    const std::unique_ptr<Rec[]>& g = groups_[i / kGroup];
    return g ? g[i % kGroup] : kFree;
  }

 private:
  size_t size_ = 0;
  uint64_t changes_ = 0;
  std::vector<std::unique_ptr<Rec[]>> groups_;
};

// A slot found in a frame-set cache by its packed key; it holds while the
// table's change count is the one it was found at.
struct RoleSetFound {
  uint64_t Key = 0;
  uint64_t Changes = ~uint64_t{0};
  int32_t Slot = -1;
};
inline constexpr size_t kRoleSetFoundPlaces = 256;
using RoleSetFoundTable = std::array<RoleSetFound, kRoleSetFoundPlaces>;

inline constexpr int32_t BodySetSlots = 400;
inline constexpr int32_t EquipSetSlots = 300;
inline constexpr int32_t LookSetSlots = 300;
inline constexpr int32_t kBodyFrames = 15;
inline constexpr int32_t kLookFrames = 20;

// ---- the compositor ----------------------------------------------------------
class Tmainrole {
 public:
  // Builds the work buffer, loads the palette files and
  // the item picture codes and opens the archives. A missing "role\girl.pal",
  // "role\boy01.pal" or "role\boy02.pal" raises std::runtime_error.
  Tmainrole();
  ~Tmainrole();
  Tmainrole(const Tmainrole&) = delete;
  Tmainrole& operator=(const Tmainrole&) = delete;

  // The budgets of the memory class 0..3 (others count as 0).
  void SetBudgetsForMemoryClass(int32_t memoryClass);

  // Prefix (4 characters) and colour variant of an item on a figure; an
  // empty prefix when the item has no picture code.
  void GetEquipCode(uint16_t itemId, uint8_t figure, std::string& prefix, int32_t& colourVariant) const;

  // ---- the frame-set caches (slot -1: no set) ----
  void LoadBodySet(int32_t figure, int32_t action, int32_t direction, int32_t variant, int32_t& slot);
  void LoadEquipSet(int32_t figure, int32_t action, int32_t direction, uint16_t itemId, int32_t& slot,
                    int32_t& colourVariant);
  void LoadLookSet(int32_t lookCode, int32_t action, int32_t direction, int32_t& slot);
  void FreeBodySet(int32_t slot);
  void FreeEquipSet(int32_t slot);
  void FreeLookSet(int32_t slot);
  void TrimBodySets();
  void TrimEquipSets();
  void TrimLookSets();
  void SetEquipPalette(int32_t slot, std::string_view name);
  // Index of the first loaded palette record of that name, -1 when none.
  int32_t FindPalette(std::string_view name) const;

  // ---- look-code figures ----
  void DrawRole(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action, int32_t direction,
                int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode, uint8_t drawFigure, uint8_t drawShadow,
                uint8_t shadowKind, uint8_t shadowDrop);
  void DrawFigureLayer(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action, int32_t direction,
                       int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode);
  // Three-quarter size.
  void DrawRole2(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action, int32_t direction,
                 int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode, uint8_t drawFigure, uint8_t drawShadow,
                 uint8_t shadowKind, uint8_t shadowDrop);
  void DrawFigureLayerSmall(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action,
                            int32_t direction, int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode);
  // Always checkerboard, no ground shadow.
  void DrawFollowerFigure(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action, int32_t direction,
                          int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode, uint8_t drawFigure,
                          uint8_t drawShadow, uint8_t shadowKind);

  // ---- composed characters ----
  // Replaces a transformation figure by its look code; other values stay.
  static void MapFigureCode(int32_t& figure);
  static bool ValidCompositeFigure(int32_t figure);
  // equipment: the three visible pieces; entry 1 is normalised in place
  // (0 becomes 65535, 65534 becomes 0).
  void DrawRoleComposite(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t figure, int32_t action,
                         int32_t direction, int32_t frame, std::span<uint16_t, 3> equipment, Tqm_MemSur& dest,
                         int32_t tint, uint8_t hideBody, uint8_t drawShadow, uint8_t drawEquipment, uint8_t reserved,
                         uint8_t shadowKind, uint8_t shadowDrop);
  void DrawRoleComposite2(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t figure, int32_t action,
                          int32_t direction, int32_t frame, std::span<uint16_t, 3> equipment, Tqm_MemSur& dest,
                          int32_t tint, uint8_t hideBody, uint8_t drawShadow, uint8_t drawEquipment,
                          uint8_t reserved, uint8_t shadowKind, uint8_t shadowDrop);
  // Paints a composed character onto the drawing control's surface, each
  // layer through a scratch bitmap of its own rectangle; clipRect limits
  // what is painted (left equal to right: no clipping). No shadow.
  void DrawRoleToBitmap(int32_t x, int32_t y, int32_t reserved, int32_t figure, int32_t action, int32_t direction,
                        int32_t frame, std::span<uint16_t, 3> equipment, TDXDraw& target, const TRect& clipRect,
                        int32_t tint, uint8_t hideBody);
  // The look-code counterpart of DrawRoleToBitmap.
  void DrawRoleInWindow(int32_t x, int32_t y, int32_t reserved, int32_t code, int32_t action, int32_t direction,
                        int32_t frame, TDXDraw& target, const TRect& clipRect, int32_t tint);

  // ---- state ----
  RoleSetTable<BodyFrameSetRec> BodySets;
  RoleSetTable<EquipFrameSetRec> EquipSets;
  RoleSetTable<LookFrameSetRec> LookSets;
  int32_t BodyCursor = 0, EquipCursor = 0, LookCursor = 0;
  // The records loaded (PaletteCount of them), room reserved for the
  // capacity.
  std::vector<RolePaletteRec> Palettes;
  Tastmem8bit WorkBuffer;
  std::array<std::unique_ptr<Tqm_MrgFile>, 15> BoyArchives;
  std::array<std::unique_ptr<Tqm_MrgFile>, 14> GirlArchives;
  std::array<std::unique_ptr<Tqm_MrgFile>, 35> NpcArchives;
  std::unique_ptr<Tqm_MrgFile> HorseArchive;
  int32_t LookUsage = 0, LookBudget = 0;
  int32_t BodyUsage = 0, BodyBudget = 0;
  int32_t EquipUsage = 0, EquipBudget = 0;
  int32_t PaletteCount = 0;
  // The picture codes of an item (empty codes for an id without an entry;
  // 65535 the default).
  const ItemPicCodeRec& ItemPicCode(uint16_t itemId) const;

  // Entries decoded since construction (tests see cache hits by it).
  int32_t SetsDecoded = 0;
  // Three-quarter composed figures drawn layer by layer so far (those laid
  // again as kept not counted).
  int64_t FiguresComposed() const { return composed_; }

 private:
  void LoadPalettes();
  void LoadPaletteFile(const std::string& name, bool required);
  // The picture codes of the items of the item table (read once, by the
  // constructor: the table is loaded before the compositor is made and
  // never changes after).
  void LoadItemPicCodes();
  void OpenArchives();
  Tqm_MrgFile* ArchiveByName(std::string_view name);
  Tqm_MrgFile* FigureArchive(const RoleFigureInfo& info, int32_t action);
  // GetEquipCode's prefix without a string of its own: it points into the
  // item's codes, room or a constant.
  std::string_view EquipCodeOf(uint16_t itemId, uint8_t figure, std::array<char, 6>& room,
                               int32_t& colourVariant) const;

  // A frame of a slot: its record and pixels, false when the frame index is
  // outside the set or the frame did not decode.
  static bool FrameOf(const DecodedDirection& set, int32_t frame, const FrameRec*& rec, const uint8_t*& pixels,
                      size_t& length);
  // Paints the work buffer's picture onto target's surface at (x, y) through
  // a scratch bitmap of the picture's size.
  void PaintThroughBitmap(int32_t x, int32_t y, TDXDraw& target, const TRect& clipRect);
  static int32_t CompositeLift(int32_t figure);
  void DrawCompositeLayer(bool small, int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t figure, int32_t action,
                          int32_t direction, int32_t frame, int32_t layer, std::span<uint16_t, 3> equipment,
                          Tqm_MemSur& dest, int32_t tint, int32_t mode);
  void DrawOwnShadow(bool small, int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t figure, int32_t action,
                     int32_t direction, int32_t frame, Tqm_MemSur& dest, int32_t tint);
  int32_t BodyFrameOffsetY(int32_t figure, int32_t action, int32_t direction, int32_t frame);
  // Finds the look set of (code, action, direction) with the fallbacks to
  // walk and stand; frame is reduced modulo 8 on a fallback.
  int32_t FindLookSetWithFallback(int32_t code, int32_t action, int32_t direction, int32_t& frame);

  // The slots found so far in each cache (a draw looks its sets up again
  // every frame), by key.
  RoleSetFoundTable foundBody_{}, foundEquip_{}, foundLook_{};

  // A three-quarter composed figure as last drawn with the same arguments
  // (those that are not its place, and the checkerboard's phase of x + y):
  // laid again while the frame-set caches and the palette records stand as
  // they were when it was drawn. (The equipment's pieces follow from the
  // item ids among the arguments: the item picture codes are loaded once,
  // by the constructor.) The arguments' hash picks a pair of places; a new
  // figure takes the one of the pair laid least recently.
  struct KeptFigure {
    std::array<uint64_t, 4> args{};  // two to a word, the first in the low half
    uint16_t next = 0;  // the place the draw after this one took the last time
    uint64_t body = 0, equip = 0, look = 0;  // the caches' change counts
    size_t palettes = 0;
    uint64_t lastLaid = 0;  // keptClock_ when last drawn or laid
    Tastmem8bit::LaidFigure laid;
  };
  static constexpr size_t kKeptFigures = 2048;
  std::vector<KeptFigure> keptFigures_;  // by the arguments' hash
  uint64_t keptClock_ = 0;
  // The place of the last draw. Each kept figure notes the place the draw
  // after it took the last time (a frame draws its characters in much the
  // order of the one before).
  uint16_t lastPlace_ = 0;
  // Asks for the lines of the places the draws after the one that took
  // place taken are likely to take, so that they are at hand when those
  // draws look them up (asking is all: it changes nothing).
  void AskAheadForKeptFigures(uint16_t taken);
  int64_t composed_ = 0;
  // Missing pictures noted by the caches so far.
  uint64_t missingNoted_ = 0;
  // By item id (see ItemPicCode).
  std::unordered_map<uint16_t, ItemPicCodeRec> itemPicCodes_;
};

// The one compositor (null until the shell creates it).
extern std::unique_ptr<Tmainrole> MainRole;

// The hover test point: callers that want figures hoverable copy the window
// manager's last mouse position here before drawing.
extern int32_t RoleHitX;
extern int32_t RoleHitY;
// Phase counter of the animated effect looks 42001..42014.
extern int32_t FigureEffectPhase;
