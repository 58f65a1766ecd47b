// The map objects of the current map (camp fires, the wishing tree, sand
// castles, resource zones, stalls) in 2500 slots, with the pictures of each
// kind, the lookups and hit tests other features make, and the per-frame
// animation and draw-list registration.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/skills/drel_itemnpc.h"

class Tqm_Mem8bit;
class Tqm_MrgFile;

class TDrel_ItemNpcManager {
 public:
  static constexpr int32_t kCapacity = 2500;
  static constexpr uint8_t kResourceSpot = TDrel_ItemNpc::kResourceZone;

  TDrel_ItemNpcManager();
  ~TDrel_ItemNpcManager();
  TDrel_ItemNpcManager(const TDrel_ItemNpcManager&) = delete;
  TDrel_ItemNpcManager& operator=(const TDrel_ItemNpcManager&) = delete;

  // ---- the table -----------------------------------------------------------------
  std::array<std::unique_ptr<TDrel_ItemNpc>, kCapacity> Slots;
  int32_t Count = 0;
  // One more than the highest occupied slot; scans visit only these.
  int32_t HighWater = 0;
  // Not 0 while the ground items the spots placed stay when the ground
  // item list is cleared.
  uint8_t KeepPlacedItems = 0;

  // The slot of a new object placed by its kind at the map point, or -1
  // when every slot is taken (nothing is made).
  int32_t AddItemNpc(uint32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t value1, uint8_t value2);
  // The slot of the first object with that id and kind, or -1.
  int32_t FindItemNpc(uint32_t id, uint8_t kind) const;
  // The object in a slot; null for a free slot or an index outside the table.
  TDrel_ItemNpc* Items(int32_t index) const;
  // Removes the object (a finishing sand castle stays until its effect ends).
  void RemoveItemNpc(uint32_t id, uint8_t kind);
  // Camp fires: the grill's content (0 becomes 255) and the fire size.
  void SetGrillContent(uint32_t id, uint8_t value);
  void SetFireSize(uint32_t id, uint8_t size);
  // A sand castle's new completion value; at the threshold a castle of
  // another organisation than the own one plays its finishing effect.
  void UpdateGrowth(uint8_t kind, uint32_t id, uint8_t value, uint8_t threshold);
  // The point lies in the footprint of an object (sand castles, ore zones,
  // stalls); the kind is that of what the caller means to place.
  bool ItemNpcBlocks(int32_t x, int32_t y, uint8_t kind) const;
  // The 16-pixel cell lies in a blocked 5 x 2 rectangle of a resource zone.
  bool ResourceCellBlocked(int32_t cellX, int32_t cellY) const;
  // Frees every object and every picture set.
  void Clear();

  // ---- received lists ----------------------------------------------------------------
  // Records of 10 bytes: id u32, x u16, y u16, Value1, Value2 (a short
  // tail is dropped).
  void AddItemNpcList(uint8_t kind, std::string_view payload);
  // id u16, x u16, y u16, seconds since the last wish u16 (0 none yet).
  void AddWishingTree(std::string_view payload);
  // Records of 13 bytes: resource code u16, owner u32, zone id u16, x u16,
  // y u16, action (1 add, 2 remove). Removing the zone the own role works
  // in ends that work with "你的工作区已被回收了".
  void ResourceZoneMessage(std::string_view payload);
  void RemoveStall(uint32_t ownerId);
  // The stall object alone (no goods), with the pending sign when signed.
  int32_t AddStallNpc(uint32_t ownerId, uint16_t x, uint16_t y, uint8_t style, bool withSign);
  struct PendingSign {
    std::array<std::string, 5> Lines;
    uint8_t LineCount = 0;
    uint32_t At = 0;
    uint16_t Colour = 0xF800;
    std::string OwnerName;
  };
  PendingSign Sign;
  // Sand-castle messages (sub-codes 90..95) and a shown wish.
  void SandCastleMessage(uint8_t subCode, std::string_view payload);
  void WishMessage(std::string_view payload);

  // Food that a camp fire roasts.
  static bool IsRoastable(uint16_t itemId);
  // Asks to roast the item on the fire of that id (the server decides
  // whether it is a fire); other items only get "此物品不能烤".
  static void RoastItem(uint32_t fireId, uint16_t itemId, uint8_t itemByte, uint16_t word);

  // ---- pictures ----------------------------------------------------------------------
  // Loads the picture set of a kind (1, 3, 6, 21, 22) and marks it loaded;
  // a missing archive or entry leaves that picture empty (drawn as nothing).
  void LoadPictures(uint8_t kind);
  bool Loaded(uint8_t kind) const;
  // Loads an 8-bit picture by entry name, colour 0 transparent; false when
  // the entry is missing.
  static bool LoadPicture(Tqm_MrgFile& archive, Tqm_Mem8bit& picture, std::string_view name);
  using Picture = std::unique_ptr<Tqm_Mem8bit>;
  std::array<Picture, 3> FirePics;    // bfire, mfire, sfire
  std::array<Picture, 5> GrillPics;   // gempty, gother, gfish, gchick, gpig
  Picture TreePic;                    // XMasTree
  std::array<Picture, 39> LightPics;  // TL01..TL39
  std::array<Picture, 5> FigurePics;  // snowpm1..5
  std::array<std::array<Picture, 6>, 3> CastlePics;  // ksand11..36
  std::array<Picture, 3> CastleEffects;              // 012, 374, 014
  std::array<Picture, 3> OrePics;
  std::array<Picture, 6> TreeZonePics;
  std::array<Picture, 3> FishPics;
  std::array<Picture, 3> SeedPics;
  std::array<Picture, 21> StallPics;  // Vendor01..10, goods11..20, Vendor22
  // The wishing tree's lights: the lit numbers, each light's place on the
  // tree (1..39 at 1..39), and a running group's state.
  std::vector<int32_t> LightList;
  std::array<uint16_t, 40> LightX{}, LightY{};
  uint8_t LightRunning = 0;
  uint8_t LightDirection = 0;
  // A zone's second and third picture relative to its first.
  std::array<std::array<int16_t, 4>, 6> LayoutTable{};
  void StartLightPattern();
  void StepLightPattern();

  // ---- per frame ---------------------------------------------------------------------
  // Animates every object; the grill-over-fire cursor returns to the grill
  // when no object is under the mouse.
  void Tick();
  // Enters the objects whose anchor lies in the widened view into the map
  // view's draw list (scene kinds 0 and 1 only).
  void AddToDrawList(int32_t originX, int32_t originY);

 private:
  std::array<uint8_t, 23> LoadedKinds{};
  void PlaceByKind(TDrel_ItemNpc& o, int32_t x, int32_t y);
};

// The stage of a sand castle from its completion value (above 120: unchanged).
uint8_t SandCastleStage(uint8_t value, uint8_t current);
// The style group (1..6) of a stall style.
int StallStyleGroupOf(uint8_t style);
// Where the stall of that style at (x, y) shows its goods record k (0..9) as
// a ground item; false when k is past the ten places or the place lies off
// the map's 16-bit coordinates.
bool StallGoodsPlace(uint8_t style, size_t k, int32_t x, int32_t y, uint16_t& gx, uint16_t& gy);
