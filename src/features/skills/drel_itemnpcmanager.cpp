/*
 * Keeps the map's special objects in a fixed table of owned slots and feeds them to the map view.
 * Received messages are decoded into an id, a kind, a point and two value bytes; AddItemNpc stores
 * them in a free slot and PlaceByKind derives the drawing corner, the sorting anchor and the
 * blocked cells. Pictures are read per kind on first use and must be there before a resource zone
 * is placed, because the same loading step fills the layout table used for placing. Each frame
 * Tick animates the objects and AddToDrawList hands over those near the view. Clear drops objects
 * and pictures together.
 */
#include "features/skills/drel_itemnpcmanager.h"

#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/minigames/minigames_module.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/skills_state.h"
#include "gamedata/item_table.h"
#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/requests/game.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/drel_letcharfire.h"
#include "world/mapview_hooks.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The wishing tree's lights 1..39 relative to the tree.
constexpr uint16_t kTreeLightPlaces[39][2] = {
    {89, 1},    {99, 38},   {81, 44},   {116, 62},  {106, 72},  {93, 84},   {76, 89},   {60, 99},
    {131, 88},  {116, 103}, {104, 115}, {88, 123},  {66, 130},  {48, 135},  {35, 143},  {147, 133},
    {129, 143}, {114, 159}, {89, 171},  {66, 177},  {41, 181},  {17, 183},  {165, 164}, {142, 180},
    {122, 195}, {92, 208},  {63, 217},  {38, 223},  {11, 230},  {179, 210}, {158, 224}, {135, 235},
    {99, 250},  {73, 258},  {42, 261},  {14, 265},  {193, 247}, {173, 264}, {141, 274}};

// Each row holds the pixel offsets of a zone's second and third cell from its first, as dx, dy,
// dx, dy. The rows take effect only after LoadPictures has copied them into LayoutTable.
constexpr int16_t kZoneLayouts[6][4] = {{-40, -25, 50, -30}, {-40, -25, 40, 30}, {-40, 25, 40, 30},
                                        {-40, 25, 50, -30},  {-50, 0, 50, 0},    {0, -40, 0, 40}};

// The sign board of stall styles 1..10 relative to the stall.
constexpr int32_t kStallSignPlaces[10][2] = {{140, -42}, {162, -26}, {151, -46}, {174, -50}, {174, -50},
                                             {172, -47}, {151, -46}, {151, -46}, {150, -30}, {168, -57}};

// The goods places 1..10 of the six style groups.
constexpr int32_t kStallGoodsAt[6][10][2] = {
    {{47, 13}, {28, 47}, {87, 21}, {135, 4}, {73, 63}, {127, 44}, {182, 22}, {128, 83}, {176, 63}, {221, 45}},
    {{40, 31}, {87, 14}, {122, 0}, {95, 40}, {134, 19}, {134, 53}, {171, 39}, {140, 75}, {192, 62}, {219, 35}},
    {{21, 34}, {67, 9}, {109, 3}, {151, 3}, {191, 16}, {230, 36}, {188, 57}, {145, 72}, {102, 66}, {61, 54}},
    {{35, 53}, {76, 34}, {118, 24}, {160, 6}, {203, 0}, {106, 74}, {146, 63}, {183, 47}, {222, 37}, {208, 88}},
    {{37, 35}, {81, 19}, {121, 8}, {74, 56}, {118, 46}, {162, 28}, {123, 85}, {164, 67}, {203, 34}, {207, 72}},
    {{89, 0}, {140, 0}, {188, 4}, {228, 28}, {217, 74}, {173, 91}, {125, 94}, {75, 87}, {32, 61}, {42, 15}},
};

// The resource type of a zone's resource code (any other code: 1).
int ZoneResourceType(uint16_t code) {
  // Both ends belong to the range.
  struct Range {
    uint16_t First, Last;
    int Type;
  };
  // Types 5 and 7 are left out because the tree types 4, 6 and 8 each stand for two picture
  // variants. The gaps between ranges, such as 59031 to 59033, match nothing.
  static constexpr Range kRanges[] = {{59001, 59030, 1}, {59034, 59063, 2},  {59067, 59096, 3},
                                      {59301, 59330, 4}, {59334, 59363, 6},  {59367, 59396, 8},
                                      {59501, 59510, 9}, {59511, 59520, 10}, {59521, 59530, 11},
                                      {59601, 59630, 12}, {59634, 59663, 13}, {59667, 59696, 14}};
  for (const Range& r : kRanges)
    if (code >= r.First && code <= r.Last) return r.Type;
  // Type 1 makes an unknown code show as the first ore variant instead of being dropped.
  return 1;
}

// Turns a missing or negative id into 0, so that it can be compared with the unsigned ids from
// messages.
uint32_t ItemNpcOwnId() {
  const int64_t id = OwnManOrRoleId();
  return id > 0 ? static_cast<uint32_t>(id) : 0;
}

// The result is empty both for a player who is not in the list and for one whose organisation name
// is empty; UpdateGrowth relies on that to skip its comparison.
std::string ItemNpcOrgOf(uint32_t playerId) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(playerId)) : nullptr;
  return p ? p->GetOrgName() : std::string();
}

// hw and hh are half sizes. The left and top edges count as inside, the right and bottom ones do
// not: cx 100 with hw 20 holds x from 80 to 119.
bool CentreHolds(int32_t cx, int32_t cy, int32_t hw, int32_t hh, int32_t x, int32_t y) {
  return cx - hw <= x && x < cx + hw && cy - hh <= y && y < cy + hh;
}

}  // namespace

// Each limit belongs to the lower stage: 20 gives 1, 21 gives 2, 99 gives 5 and 100 gives 6. Above
// 120 the stage stays as it was.
uint8_t SandCastleStage(uint8_t value, uint8_t current) {
  if (value <= 20) return 1;
  if (value <= 40) return 2;
  if (value <= 60) return 3;
  if (value <= 80) return 4;
  if (value <= 99) return 5;
  if (value <= 120) return 6;
  return current;
}

// The group counts from 1, so StallGoodsPlace subtracts 1 for its table. Style 1 and unknown
// styles share group 1.
int StallStyleGroupOf(uint8_t style) {
  switch (style) {
    case 2: return 2;
    case 3: case 4: case 6: case 7: case 8: return 3;
    case 5: return 4;
    case 9: return 5;
    case 10: return 6;
    default: return 1;
  }
}

// k counts from 0. Style 3 with k 0 at (500, 400) uses group 3 and its offset (21, 34), giving
// (500 + 21 - 115, 400 + 34 + 25) = (406, 459). On false, gx and gy are left untouched.
bool StallGoodsPlace(uint8_t style, size_t k, int32_t x, int32_t y, uint16_t& gx, uint16_t& gy) {
  if (k >= 10) return false;
  const int group = StallStyleGroupOf(style) - 1;
  const int32_t px = x + kStallGoodsAt[group][k][0] - 115, py = y + kStallGoodsAt[group][k][1] + 25;
  // Tested before the casts, since a place left of or above the map would otherwise wrap round to
  // a large 16-bit number.
  if (px < 0 || px > 0xFFFF || py < 0 || py > 0xFFFF) return false;
  gx = static_cast<uint16_t>(px);
  gy = static_cast<uint16_t>(py);
  return true;
}

TDrel_ItemNpcManager::TDrel_ItemNpcManager() = default;
TDrel_ItemNpcManager::~TDrel_ItemNpcManager() { Clear(); }

// ---- the table -----------------------------------------------------------------------

int32_t TDrel_ItemNpcManager::AddItemNpc(uint32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t value1,
                                         uint8_t value2) {
  // The search covers the whole capacity, because removals leave holes anywhere; the lowest one is
  // reused.
  int32_t slot = -1;
  for (int32_t i = 0; i < kCapacity; ++i) {
    if (!Slots[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  }
  // A full table changes nothing. Items accepts the -1 and returns null, so callers can pass the
  // result straight on.
  if (slot < 0) return -1;
  ++Count;
  // HighWater is one past the highest used slot. The loops over the objects stop there, so it must
  // never be lower than that.
  if (slot >= HighWater) HighWater = slot + 1;
  auto o = std::make_unique<TDrel_ItemNpc>(kind);
  o->Id = id;
  // Both values have to be in place before PlaceByKind, which reads them to choose stage, layout
  // and sign place.
  o->Value1 = value1;
  o->Value2 = value2;
  PlaceByKind(*o, x, y);
  Slots[static_cast<size_t>(slot)] = std::move(o);
  return slot;
}

// Converts the given map point into the picture's corner and the anchor, with offsets that suit
// each kind's picture. It expects Id, Kind, Value1 and Value2 to be set already.
void TDrel_ItemNpcManager::PlaceByKind(TDrel_ItemNpc& o, int32_t x, int32_t y) {
  switch (o.Kind) {
    case TDrel_ItemNpc::kCampFire:
      o.Left = x - 52, o.Top = y - 76, o.AnchorX = x, o.AnchorY = y;
      o.Stage = o.Value2 == 0 ? 2 : o.Value2 == 1 ? 3 : 1;
      break;
    case TDrel_ItemNpc::kWishingTree:
      o.Left = x, o.Top = y, o.AnchorX = x + 110, o.AnchorY = y + 320;
      // The two bytes carry one number of seconds, so they are added in the wider Delta and then
      // cleared. 255 and 46 become 301, which is past the limit of 300 and leaves the tree dark.
      o.Delta = static_cast<int16_t>(o.Value1 + o.Value2);
      o.Value1 = o.Value2 = 0;
      break;
    case TDrel_ItemNpc::kSandCastle: {
      o.Left = x - 40, o.Top = y - 146, o.AnchorX = o.Left + 52, o.AnchorY = o.Top + 76;
      o.Stage = SandCastleStage(o.Value2, o.Stage);
      // A castle's id is its builder's player id. The name is looked up once, here, and stays
      // empty if that player is not in the list at this moment.
      o.Name = ItemNpcOrgOf(o.Id);
      break;
    }
    case TDrel_ItemNpc::kResourceZone: {
      // Cells are stored in map cells of 16 pixels, not in pixels; pixel 800 becomes cell 50.
      const auto setCell = [&o](int k, int32_t cx, int32_t cy) {
        o.Cells[static_cast<size_t>(k)] = {static_cast<int16_t>(cx / 16), static_cast<int16_t>(cy / 16)};
      };
      switch (o.Value2) {
        case 1:
          o.Left = x - 96, o.Top = y - 220, o.AnchorX = o.Left, o.AnchorY = o.Top + 235;
          o.Layout = 0;
          // With the zone at (800, 480) this is pixel (784, 468), so cell (49, 29).
          setCell(0, o.Left + 80, o.Top + 208);
          o.CellCount = 1;
          break;
        // A fish zone sets no cells and therefore blocks no path.
        case 2:
          o.Left = x - 32, o.Top = y - 25, o.AnchorX = o.Left + 32, o.AnchorY = o.Top;
          o.Layout = 2;
          o.FramePeriod = 250;
          break;
        case 3:
        case 4: {
          o.Left = x - 25, o.Top = y - 32, o.AnchorX = o.Left, o.AnchorY = o.Top + 32;
          o.Layout = o.Value2 == 3 ? 2 : 0;
          // For ore at (800, 480), layout 2 gives the pixels (800, 480), (760, 505) and (840,
          // 510), which are the cells (50, 30), (47, 31) and (52, 31). LayoutTable must have been
          // filled by LoadPictures before.
          const auto& l = LayoutTable[o.Layout];
          setCell(0, x, y);
          setCell(1, x + l[0], y + l[1]);
          setCell(2, x + l[2], y + l[3]);
          o.CellCount = 3;
          break;
        }
        default:
          o.Left = x, o.Top = y, o.AnchorX = x, o.AnchorY = y;
          break;
      }
      break;
    }
    case TDrel_ItemNpc::kStall:
      o.Left = x - 140, o.Top = y - 70, o.AnchorX = o.Left, o.AnchorY = o.Top;
      // The style comes from a message and indexes a table of ten, so any other style keeps the
      // sign place it had.
      if (o.Value1 >= 1 && o.Value1 <= 10) {
        o.SignX = o.Left + kStallSignPlaces[o.Value1 - 1][0];
        o.SignY = o.Top + kStallSignPlaces[o.Value1 - 1][1];
      }
      break;
    default:
      o.Left = x, o.Top = y, o.AnchorX = x, o.AnchorY = y;
      break;
  }
}

// The kind is part of the key because ids come from different sources: castles and stalls both use
// player ids, zones use zone numbers and the tree a map number. If a pair occurs twice, the lower
// slot wins.
int32_t TDrel_ItemNpcManager::FindItemNpc(uint32_t id, uint8_t kind) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const auto& o = Slots[static_cast<size_t>(i)];
    if (o && o->Id == id && o->Kind == kind) return i;
  }
  return -1;
}

// The table keeps ownership; the pointer is good only until the object is removed or the table
// cleared. An index of -1 from a failed search or add gives null.
TDrel_ItemNpc* TDrel_ItemNpcManager::Items(int32_t index) const {
  if (index < 0 || index >= kCapacity) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

void TDrel_ItemNpcManager::RemoveItemNpc(uint32_t id, uint8_t kind) {
  const int32_t slot = FindItemNpc(id, kind);
  if (slot < 0) return;
  auto& o = Slots[static_cast<size_t>(slot)];
  // A castle whose finishing effect is playing ignores removal, so a message cannot cut the effect
  // short. Finishing has to leave the value 1 before the castle can go.
  if (o->Kind == TDrel_ItemNpc::kSandCastle && o->Finishing == 1) return;
  --Count;
  o.reset();
  // Recomputed from the top, since the removed object may have been the last one with holes below
  // it.
  HighWater = 0;
  for (int32_t i = kCapacity - 1; i >= 0; --i) {
    if (Slots[static_cast<size_t>(i)]) {
      HighWater = i + 1;
      break;
    }
  }
}

// The message's 0 for an empty grill is stored as 255, the object's own mark for nothing.
void TDrel_ItemNpcManager::SetGrillContent(uint32_t id, uint8_t value) {
  if (TDrel_ItemNpc* o = Items(FindItemNpc(id, TDrel_ItemNpc::kCampFire))) o->Value1 = value == 0 ? 255 : value;
}

void TDrel_ItemNpcManager::SetFireSize(uint32_t id, uint8_t size) {
  if (TDrel_ItemNpc* o = Items(FindItemNpc(id, TDrel_ItemNpc::kCampFire))) {
    o->Value2 = size;
    o->Stage = size == 1 ? 3 : 1;
  }
}

// Records the change for the floating number before the new value overwrites the old: from 85 to
// 100, Delta is 15 and the stage becomes 6. A falling value gives a negative Delta.
void TDrel_ItemNpcManager::UpdateGrowth(uint8_t kind, uint32_t id, uint8_t value, uint8_t threshold) {
  TDrel_ItemNpc* o = Items(FindItemNpc(id, kind));
  if (!o) return;
  o->Delta = static_cast<int16_t>(value - o->Value2);
  o->Value2 = value;
  o->Stage = SandCastleStage(value, o->Stage);
  if (value < threshold) return;
  const std::string own = ItemNpcOrgOf(ItemNpcOwnId());
  // Reaching the threshold starts the effect only for a castle of another organisation, and only
  // if the player's own is known. The finishing message (95) starts it regardless of organisation.
  if (!own.empty() && o->Name != own) o->Finishing = 1;
}

// Takes map pixels. Castles and ore zones test the point itself, while stalls test the whole area
// a new stall would cover there; the other kinds do not block.
bool TDrel_ItemNpcManager::ItemNpcBlocks(int32_t x, int32_t y, uint8_t) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const TDrel_ItemNpc* o = Slots[static_cast<size_t>(i)].get();
    if (!o) continue;
    switch (o->Kind) {
      case TDrel_ItemNpc::kSandCastle:
        if (CentreHolds(o->Left + 65, o->Top + 65, 100, 100, x, y)) return true;
        break;
      case TDrel_ItemNpc::kResourceZone:
        if (o->Value2 == 3 && CentreHolds(o->Left + 30, o->Top + 40, 90, 40, x, y)) return true;
        break;
      case TDrel_ItemNpc::kStall: {
        // Two rectangles are intersected. A stall added at (500, 400) covers x 375 to 625 and y
        // 400 to 530; a new one at (700, 450) would start at x 575 and is blocked. At x 750 it
        // starts at 625, and edges that only touch do not count.
        const int32_t left = std::max(o->Left + 15, x - 125), right = std::min(o->Left + 265, x + 125);
        const int32_t top = std::max(o->Top + 10, y), bottom = std::min(o->Top + 140, y + 150);
        if (left < right && top < bottom) return true;
        break;
      }
      default: break;
    }
  }
  return false;
}

// Takes map cells, not pixels. A stored cell is the top left corner of its rectangle: (49, 29)
// blocks columns 49 to 53 in rows 29 and 30.
bool TDrel_ItemNpcManager::ResourceCellBlocked(int32_t cellX, int32_t cellY) const {
  bool blocked = false;
  for (int32_t i = 0; i < HighWater; ++i) {
    const TDrel_ItemNpc* o = Slots[static_cast<size_t>(i)].get();
    if (!o || o->Kind != TDrel_ItemNpc::kResourceZone) continue;
    // Only the cells its placement set block: a tree or fish zone leaves
    // the others unset, and they stand for no place on the map.
    for (size_t k = 0; k < o->CellCount; ++k) {
      const int32_t cx = o->Cells[k][0], cy = o->Cells[k][1];
      if (cx <= cellX && cellX < cx + 5 && cy <= cellY && cellY < cy + 2) blocked = true;
    }
  }
  return blocked;
}

void TDrel_ItemNpcManager::Clear() {
  for (auto& o : Slots) o.reset();
  Count = 0;
  HighWater = 0;
  const auto freeAll = [](auto& pictures) {
    for (auto& p : pictures) p.reset();
  };
  freeAll(FirePics), freeAll(GrillPics), freeAll(LightPics), freeAll(FigurePics), freeAll(CastleEffects);
  for (auto& set : CastlePics) freeAll(set);
  freeAll(OrePics), freeAll(TreeZonePics), freeAll(FishPics), freeAll(SeedPics), freeAll(StallPics);
  TreePic.reset();
  LightList.clear();
  LightRunning = LightDirection = 0;
  // The load marks must be cleared along with the pictures; otherwise the Loaded checks would skip
  // reading them and the objects would have no pictures.
  LoadedKinds = {};
}

// ---- received lists ------------------------------------------------------------------

void TDrel_ItemNpcManager::AddItemNpcList(uint8_t kind, std::string_view payload) {
  // Records of ten bytes until the payload ends; a short tail is dropped.
  const FieldReader r(payload, "map object list");
  // 25 bytes give two objects, and the last five are ignored. Pictures are not loaded here, so the
  // caller does that first.
  for (size_t at = 0; at + 10 <= payload.size(); at += 10) {
    AddItemNpc(r.U32(at, "id"), kind, r.U16(at + 4, "x"), r.U16(at + 6, "y"), r.U8(at + 8, "value 1"),
               r.U8(at + 9, "value 2"));
  }
}

// The map number serves as the tree's id, and WishMessage later finds the tree by the current
// map's number.
void TDrel_ItemNpcManager::AddWishingTree(std::string_view payload) {
  const FieldReader r(payload, "wishing tree");
  const uint16_t id = r.U16(0, "map number");
  const int32_t x = r.U16(2, "x"), y = r.U16(4, "y");
  const uint16_t seconds = r.U16(6, "seconds since the last wish");
  // The seconds travel as two bytes that add up to them; 0 (no wish yet)
  // and anything beyond the two bytes are dark.
  uint8_t v1 = 255, v2 = 46;
  // 400 seconds travel as 255 and 145, and PlaceByKind adds them up again.
  if (seconds >= 1 && seconds <= 255) v1 = static_cast<uint8_t>(seconds), v2 = 0;
  else if (seconds >= 256 && seconds <= 510) v1 = 255, v2 = static_cast<uint8_t>(seconds - 255);
  if (!Loaded(TDrel_ItemNpc::kWishingTree)) LoadPictures(TDrel_ItemNpc::kWishingTree);
  // PlaceByKind adds 110 and 320 for the anchor, so the tree is sorted at (x, y + 30).
  AddItemNpc(id, TDrel_ItemNpc::kWishingTree, x - 110, y - 290, v1, v2);
}

// Handles records of 13 bytes, each placing (action 1) or removing (action 2) a zone. The radar
// check comes first and applies whatever the action is.
void TDrel_ItemNpcManager::ResourceZoneMessage(std::string_view payload) {
  const FieldReader r(payload, "resource zones");
  for (size_t at = 0; at + 13 <= payload.size(); at += 13) {
    const uint16_t code = r.U16(at, "resource code");
    const uint32_t owner = r.U32(at + 2, "owner id");
    const uint16_t zone = r.U16(at + 6, "zone id");
    const int32_t x = r.U16(at + 8, "x"), y = r.U16(at + 10, "y");
    const uint8_t action = r.U8(at + 12, "action");
    // The own spot has been found: the radar closes, and the next search
    // starts with a new one that flashes its arrow again.
    if (owner == ItemNpcOwnId() && SkillsState::Of(SkillsModule::Get()).PelkRadar && SkillsState::Of(SkillsModule::Get()).PelkRadar->SpotNo == zone)
      FreeManagedForm(SkillsState::Of(SkillsModule::Get()).PelkRadar);
    const int type = ZoneResourceType(code);
    if (action == 1) {
      // Ore is the default, with its type 1 to 3 as the variant. Trees draw one of two pictures,
      // so type 6 becomes variant 3 or 4; seed types 12 to 14 become 1 to 3, and fish keep 9 to
      // 11.
      uint8_t work = 3, variant = static_cast<uint8_t>(type);
      if (type == 4 || type == 6 || type == 8) work = 1, variant = static_cast<uint8_t>(type - 3 + platform::Random(2));
      else if (type >= 9 && type <= 11) work = 2;
      else if (type >= 12) work = 4, variant = static_cast<uint8_t>(type - 11);
      // This must come before AddItemNpc, because placing an ore or seed zone reads the layout
      // table filled here.
      if (!Loaded(TDrel_ItemNpc::kResourceZone)) LoadPictures(TDrel_ItemNpc::kResourceZone);
      if (TDrel_ItemNpc* o = Items(AddItemNpc(zone, TDrel_ItemNpc::kResourceZone, x, y, variant, work))) {
        o->OwnerId = owner;
        // A code missing from the item table leaves the zone without a name.
        o->Name = gamedata::ItemIndexOfId(code) != 0 ? gamedata::ItemRecordOfId(code).Name() : std::string();
      }
    } else if (action == 2) {
      // The player is affected if the zone is the permitted spot or the target of running
      // automatic work.
      const bool ownWork =
          (qm_Role1 && qm_Role1->PermittedSpot != 0 && qm_Role1->PermittedSpot == zone) ||
          (SkillsState::Of(SkillsModule::Get()).HighLevelSkill && SkillsState::Of(SkillsModule::Get()).HighLevelSkill->AutoWorkIdle == 0 &&
           SkillsState::Of(SkillsModule::Get()).HighLevelSkill->WorkTarget == zone);
      // Every place that remembers the work is reset, each only if it exists, so that nothing goes
      // on working in a zone about to disappear. Removal itself follows for any zone.
      if (ownWork) {
        if (qm_Role1) {
          qm_Role1->PermittedSpot = 0;
          qm_Role1->FWorkSelect = 0;
        }
        if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) {
          SkillsState::Of(SkillsModule::Get()).HighLevelSkill->SetState(1);
          SkillsState::Of(SkillsModule::Get()).HighLevelSkill->RecentSkill = 0;
        }
        if (qm_Cursor) {
          qm_Cursor->ChangeCursor(0);
          qm_Cursor->WorkState = 0;
        }
        if (qm_SceneCtrl) qm_SceneCtrl->Working = 0;
        AddNote("你的工作区已被回收了", 0);
      }
      RemoveItemNpc(zone, TDrel_ItemNpc::kResourceZone);
    }
  }
}

int32_t TDrel_ItemNpcManager::AddStallNpc(uint32_t ownerId, uint16_t x, uint16_t y, uint8_t style, bool withSign) {
  if (!Loaded(TDrel_ItemNpc::kStall)) LoadPictures(TDrel_ItemNpc::kStall);
  // The 60 added here and the 70 that PlaceByKind takes off put the picture's top at y - 10.
  const int32_t slot = AddItemNpc(ownerId, TDrel_ItemNpc::kStall, x, y + 60, style, 0);
  TDrel_ItemNpc* o = Items(slot);
  // Sign is a shared holding place that must be filled before this call. Its contents are copied
  // into the stall, so the next sign can overwrite it.
  if (o && withSign) {
    o->SignLines = Sign.Lines;
    o->SignLineCount = Sign.LineCount;
    o->SignLine = 0;  // a new sign starts at its first line
    o->SignAt = Sign.At;
    o->SignColour = Sign.Colour;
    o->OwnerName = Sign.OwnerName;
  }
  return slot;
}

// Also removes the goods laid out under the owner's id and clears the owner's stall flag. These
// steps run even if no stall object was found.
void TDrel_ItemNpcManager::RemoveStall(uint32_t ownerId) {
  RemoveItemNpc(ownerId, TDrel_ItemNpc::kStall);
  if (GdItemManager) GdItemManager->Remove(static_cast<int32_t>(ownerId), -1);
  Tqm_Man* man = ManManager ? ManManager->FindMan(ownerId) : nullptr;
  if (man && (man->StatusFlags1 & 8) != 0) {
    man->StatusFlags1 &= static_cast<uint8_t>(~8);
    if (ownerId == ItemNpcOwnId() && qm_ControlForm) qm_ControlForm->StallSetUp = 0;
  }
}

// Each case that reads fixed fields checks the length first and drops a short message without
// notice.
void TDrel_ItemNpcManager::SandCastleMessage(uint8_t subCode, std::string_view payload) {
  const FieldReader r(payload, "sand castle");
  switch (subCode) {
    case 90:
      if (!Loaded(TDrel_ItemNpc::kSandCastle)) LoadPictures(TDrel_ItemNpc::kSandCastle);
      AddItemNpcList(TDrel_ItemNpc::kSandCastle, payload);
      break;
    case 91:
      if (payload.size() < 5) return;
      UpdateGrowth(TDrel_ItemNpc::kSandCastle, r.U32(0, "castle id"), r.U8(4, "completion"), 100);
      break;
    case 92: {
      if (payload.size() < 9) return;
      const uint32_t id = r.U32(0, "castle id");
      if (!Loaded(TDrel_ItemNpc::kSandCastle)) LoadPictures(TDrel_ItemNpc::kSandCastle);
      // A new castle starts at completion 15, stage 1, so a first update to 20 shows a change of
      // 5.
      AddItemNpc(id, TDrel_ItemNpc::kSandCastle, r.U16(4, "x"), r.U16(6, "y"), r.U8(8, "variant"), 15);
      if (id == ItemNpcOwnId() && qm_Cursor) qm_Cursor->Reset();
      break;
    }
    case 93:
      if (payload.size() < 4) return;
      RemoveItemNpc(r.U32(0, "castle id"), TDrel_ItemNpc::kSandCastle);
      break;
    case 94:
      if (payload.empty()) return;
      // The material is taken from the bag only after the server reports success.
      if (r.U8(0, "result") == 1) {
        if (qm_Role1) qm_Role1->RemoveItem(63012, 0, 0, 200);
      } else {
        AddNote("堆沙堡失败", 0);
      }
      break;
    case 95: {
      if (payload.size() < 8) return;
      const uint32_t id = r.U32(0, "castle id");
      const uint32_t total = r.U32(4, "organisation total");
      // Only marks the castle; it stays in the table while the effect plays, and Tick's Animate
      // call lets it go.
      if (TDrel_ItemNpc* o = Items(FindItemNpc(id, TDrel_ItemNpc::kSandCastle))) o->Finishing = 1;
      if (id == ItemNpcOwnId()) PlaySound("sg16", true);
      // The chat line needs the builder's name, so it is left out if the player is not in the
      // list. The total is divided by 100 without rounding: 250 shows as 2.
      const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(id)) : nullptr;
      if (p)
        AddTalkLine("<沙堡讯息>" + p->GetName() + "堆好沙堡，目前组织累计沙堡数为" + std::to_string(total / 100) + "个",
                    14, 0, false);
      break;
    }
    default: break;
  }
}

void TDrel_ItemNpcManager::WishMessage(std::string_view payload) {
  if (payload.size() < 4) return;
  const FieldReader r(payload, "wish");
  const uint32_t player = r.U32(0, "player id");
  const std::string text(payload.substr(4));
  const uint16_t map = MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0;
  TDrel_ItemNpc* tree = Items(FindItemNpc(map, TDrel_ItemNpc::kWishingTree));
  // Without a tree on the current map the whole message is ignored, including the item removal and
  // the chat line.
  if (!tree) return;
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(player)) : nullptr;
  const std::string name = p ? p->GetName() : std::string();
  // The wish rises in firework letters under the tree's crown, out of a
  // burst of eight rockets (nothing while ten letter shows run).
  const int32_t dx = platform::Random(30) - 15;
  const int32_t dy = platform::Random(60) - 30;
  const int32_t x = tree->Left + 100 + dx, y = tree->Top + 300 + dy;
  if (FireTextRegistry.FirstFree() >= 0) {
    MiniGamesModule::Get().EmitParticles(x, y, 8, 0);
    StartFireText(1, x, y, static_cast<uint8_t>(platform::Random(6) + 1), text);
  }
  if (player == ItemNpcOwnId() && qm_Role1) qm_Role1->RemoveItem(58108, 0, 0, 200);
  // One second since the last wish lights the tree again; 0 would mean no wish yet and keep it
  // dark.
  tree->Delta = 1;
  AddTalkLine("<圣诞心愿>" + name + ":" + text, 14, 0, false);
}

bool TDrel_ItemNpcManager::IsRoastable(uint16_t id) {
  return (id >= 44051 && id <= 44067) || id == 44212 || (id >= 44252 && id <= 44270) || id == 44354 || id == 44355;
}

void TDrel_ItemNpcManager::RoastItem(uint32_t fireId, uint16_t itemId, uint8_t itemByte, uint16_t word) {
  if (!IsRoastable(itemId)) {
    AddNote("此物品不能烤", 0);
    return;
  }
  // The order changes here: SendRoastItem takes the word before the byte.
  if (qm_MsgSender) SendRoastItem(*qm_MsgSender, fireId, itemId, word, itemByte);
}

// ---- pictures --------------------------------------------------------------------------

bool TDrel_ItemNpcManager::Loaded(uint8_t kind) const { return kind < LoadedKinds.size() && LoadedKinds[kind] != 0; }

// Returns false if the entry is missing or cannot be read. Colour index 0 becomes the see-through
// colour, so the pictures need it as their background.
bool TDrel_ItemNpcManager::LoadPicture(Tqm_MrgFile& archive, Tqm_Mem8bit& picture, std::string_view name) {
  const int32_t entry = archive.FindEntry(name);
  if (entry < 0) return false;
  // From the entry's start: a picture read before (a light shown again when
  // the grid scrolls back, or dragged into a slot) is read whole again.
  archive.SeekEntry(entry, 0);
  if (!picture.LoadFromArchive(archive, entry)) return false;
  picture.SetKeyColor(0);
  picture.SetTransparent(true);
  return true;
}

void TDrel_ItemNpcManager::LoadPictures(uint8_t kind) {
  // The slot is replaced only after a successful read; a failure leaves it as it was, often null,
  // so code that uses a picture has to allow for null.
  const auto load = [](Tqm_MrgFile& archive, Picture& slot, const std::string& name) {
    auto p = std::make_unique<Tqm_Mem8bit>();
    if (LoadPicture(archive, *p, name)) slot = std::move(p);
  };
  // Pads to two digits, as the archive names need: 7 gives "07".
  const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  switch (kind) {
    case TDrel_ItemNpc::kCampFire: {
      Tqm_MrgFile a("pic\\ItemNpc1.mrg");
      const char* fires[] = {"bfire", "mfire", "sfire"};
      const char* grills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
      for (size_t i = 0; i < 3; ++i) load(a, FirePics[i], fires[i]);
      for (size_t i = 0; i < 5; ++i) load(a, GrillPics[i], grills[i]);
      break;
    }
    case TDrel_ItemNpc::kWishingTree: {
      Tqm_MrgFile a("pic\\ItemNpc1.mrg");
      load(a, TreePic, "XMasTree");
      for (int n = 1; n <= 39; ++n) load(a, LightPics[static_cast<size_t>(n - 1)], "TL" + two(n));
      // Figures already present are kept and not read again.
      for (int n = 1; n <= 5; ++n)
        if (!FigurePics[static_cast<size_t>(n - 1)]) load(a, FigurePics[static_cast<size_t>(n - 1)], "snowpm" + std::to_string(n));
      LightList.clear();
      // Light places are indexed by the light's number from 1, whereas LightPics uses the number
      // less 1.
      for (size_t n = 1; n <= 39; ++n) LightX[n] = kTreeLightPlaces[n - 1][0], LightY[n] = kTreeLightPlaces[n - 1][1];
      break;
    }
    case TDrel_ItemNpc::kSandCastle: {
      Tqm_MrgFile a("pic\\ItemNpc2.mrg");
      for (size_t v = 0; v < 3; ++v)
        for (size_t p = 0; p < 6; ++p) load(a, CastlePics[v][p], "ksand" + std::to_string(v + 1) + std::to_string(p + 1));
      Tqm_MrgFile k1("pic\\KongFu.mrg"), k6("pic\\KongFu6.mrg");
      load(k1, CastleEffects[0], "012");
      load(k6, CastleEffects[1], "374");
      load(k1, CastleEffects[2], "014");
      break;
    }
    case TDrel_ItemNpc::kResourceZone: {
      Tqm_MrgFile a("pic\\ItemNpc1.mrg"), b("pic\\ItemNpc2.mrg");
      const char* ores[] = {"sun", "moon", "star"};
      const char* trees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
      const char* fish[] = {"yfish", "rfish", "bfish"};
      const char* seeds[] = {"rSeed", "ySeed", "bSeed"};
      for (size_t i = 0; i < 3; ++i) load(a, OrePics[i], ores[i]), load(a, FishPics[i], fish[i]), load(b, SeedPics[i], seeds[i]);
      for (size_t i = 0; i < 6; ++i) load(a, TreeZonePics[i], trees[i]);
      // PlaceByKind depends on this copy; before it, zones would be placed with whatever
      // LayoutTable held.
      for (size_t i = 0; i < 6; ++i)
        for (size_t k = 0; k < 4; ++k) LayoutTable[i][k] = kZoneLayouts[i][k];
      break;
    }
    case TDrel_ItemNpc::kStall: {
      Tqm_MrgFile a("pic\\ItemNpc2.mrg");
      for (int s = 1; s <= 10; ++s) load(a, StallPics[static_cast<size_t>(s - 1)], "Vendor" + two(s));
      // Slots 0 to 9 hold the stall styles, 10 to 19 the goods pictures 11 to 20, and slot 20 the
      // last picture.
      for (int s = 11; s <= 20; ++s) load(a, StallPics[static_cast<size_t>(s - 1)], "goods" + std::to_string(s));
      load(a, StallPics[20], "Vendor22");
      break;
    }
    default: return;
  }
  // Set even if single pictures were missing, so they are not looked for again until Clear.
  // Unknown kinds have returned before this line.
  LoadedKinds[kind] = 1;
}

// ---- wishing-tree lights -------------------------------------------------------------------

void TDrel_ItemNpcManager::StartLightPattern() {
  LightList.clear();
  // Three of the 39 possible numbers start a running light; any other is the count of lights drawn
  // at random.
  const int n = 1 + platform::Random(39);
  if (n == 2 || n == 12 || n == 22) {
    // An even draw starts at light 1 and runs upwards, an odd one starts at light 39 and runs
    // downwards. StepLightPattern carries the run on.
    if ((1 + platform::Random(40)) % 2 == 0) LightList.push_back(1), LightDirection = 1;
    else LightList.push_back(39), LightDirection = 2;
    LightRunning = 1;
    return;
  }
  // The same light may be drawn more than once, so fewer than n different lights can be lit.
  for (int i = 0; i < n; ++i) LightList.push_back(1 + platform::Random(39));
}

// The first number in the list is the run's position, so its order matters. Stopping clears the
// run marks but leaves the list as it is.
void TDrel_ItemNpcManager::StepLightPattern() {
  const int32_t v = LightList.empty() ? 0 : LightList.front();
  const auto stop = [this] { LightRunning = LightDirection = 0; };
  if (LightDirection == 1) {
    if (v >= 40) return stop();
    // Upwards, {1} becomes {2, 3, 4}, then {3, 4, 5}, moving one light per step. The run stops
    // once the first number is 40, so near its end the list holds numbers above 39.
    LightList = {v + 1, v + 2, v + 3};
  } else if (LightDirection == 2) {
    if (v <= 1) return stop();
    // Downwards, {39} becomes {38, 39, 40}, then {37, 38, 39}, and the run stops after {1, 2, 3}.
    LightList = {v - 1, v, v + 1};
  } else {
    stop();
  }
}

// ---- per frame ---------------------------------------------------------------------------

void TDrel_ItemNpcManager::Tick() {
  bool hovered = false;
  // HighWater is read again on every pass and empty slots are skipped, because Animate may remove
  // an object and shrink the range during the loop.
  for (int32_t i = 0; i < HighWater; ++i) {
    TDrel_ItemNpc* o = Slots[static_cast<size_t>(i)].get();
    if (!o) continue;
    // Checked before Animate, since o may no longer exist after that call and must not be used
    // then.
    if (qm_MenuHandler && qm_MenuHandler->Hover == o) hovered = true;
    o->Animate();  // a finished sand castle removes itself here
  }
  // Cursor 52 goes back to 51 as soon as the mouse is over none of these objects, including when
  // the one under it has just gone.
  if (!hovered && qm_Cursor && qm_Cursor->CurrentCursor == 52) qm_Cursor->ChangeCursor(51);
  // The barbecue's fire went out (or was never found): the window closes.
  if (SkillsState::Of(SkillsModule::Get()).Barbecue && !Items(SkillsState::Of(SkillsModule::Get()).Barbecue->FireSlot))
    SkillsState::Of(SkillsModule::Get()).Barbecue->Close();
}

void TDrel_ItemNpcManager::AddToDrawList(int32_t originX, int32_t originY) {
  const uint8_t kind = ViewSceneKind();
  // Objects are listed only in scene kinds 0 and 1.
  if ((kind != 0 && kind != 1) || !qm_MapCtrl) return;
  for (int32_t i = 0; i < HighWater; ++i) {
    TDrel_ItemNpc* o = Slots[static_cast<size_t>(i)].get();
    if (!o) continue;
    // The anchor decides, not the picture's edges, so the margins let objects partly outside the
    // view still be drawn. With originX 1000, anchors from 850 to 1949 pass.
    if (o->AnchorX >= originX - 150 && o->AnchorX < originX + 950 && o->AnchorY >= originY - 150 &&
        o->AnchorY < originY + 690)
      qm_MapCtrl->AddDrawItem(o, 0, o->AnchorX, o->AnchorY);
  }
}
