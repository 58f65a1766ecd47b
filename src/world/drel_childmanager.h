// The children registry: every child figure on the current map (the own
// child among them) by child id, kept next to their parents, drawn, stepped
// each frame; and the own child with its record (parents, names, birthday,
// equipment, life skills, the work settings), the four item containers it
// carries, its pending path walk and its town route keys. Filled from the
// server's child messages and changed by the child windows.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/mem8bit.h"
#include "world/drel_childman.h"
#include "world/qm_finddiamondpath.h"
#include "world/qm_findpath.h"
#include "world/qm_manwalk.h"

// One entry of a child's item container.
struct ChildItemEntry {
  uint16_t ItemId = 0;  // 0: free
  uint16_t Value = 0;
  uint8_t Byte = 0;
  // 0 none, 16 marked for a removal request, 18 marked for equipping.
  uint8_t Mark = 0;
};

// An equipment place: item id, value (count) and byte.
struct ChildWornRec {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};

struct ChildSkillRec {
  uint8_t Skill = 0;
  uint8_t Level = 0;
  uint32_t Proficiency = 0;
};

class TDrel_ChildManager {
 public:
  static constexpr int kContainers = 4;
  static constexpr int kEntries = 310;
  static constexpr int kFull = 310;
  static constexpr size_t kOwnChildRecordSize = 1777;
  static constexpr uint16_t kLoadItem300 = 58413, kLoadItem200 = 58415;
  // The byte a load item carries when it counts.
  static constexpr uint8_t kLoadItemByte = 200;

  static constexpr int32_t kSlots = 2800;
  static constexpr size_t kKidRecordSize = 39;

  TDrel_ChildManager();
  ~TDrel_ChildManager();
  TDrel_ChildManager(const TDrel_ChildManager&) = delete;
  TDrel_ChildManager& operator=(const TDrel_ChildManager&) = delete;

  // What the registry needs of the features above the world: the work-zone
  // table, the children's menu and the cart view. Set at start-up; unset ones do nothing.
  struct Hooks {
    std::function<void(uint32_t childId, uint8_t zone, uint16_t item)> ChildTakesZone;
    std::function<void(uint8_t zone, uint8_t state)> MarkWorkZoneState;
    std::function<void()> OpenKidsMenu;
    // The cart view is on (the inside of a scheduled cart is shown).
    std::function<bool()> CartView;
    // The work zone of a skill at a map point; -1 none.
    std::function<int32_t(int32_t x, int32_t y, int32_t skill)> SkillZoneAt;
    // Clears the map drawer's work and child pick flags.
    std::function<void()> ClearPickFlags;
    // The work pick begins: the map drawer's child pick flag is set and its
    // picked value cleared, so that the map's decorations can be picked.
    std::function<void()> EnterChildPick;
    // The growth timer of a work zone (a sown field) starts.
    std::function<void(uint8_t zone)> StartZoneGrowth;
    // The scheduled cart or ferry a player rides; 0 none.
    std::function<int32_t(uint32_t playerId)> CartOf;
  };
  Hooks WorkHooks;

  // ---- the figures ----
  // The player's own child, one of the slots; null while none is shown.
  TDrel_ChildMan* OwnChild = nullptr;
  // One past the highest slot in use; lookups scan only below it.
  int32_t HighWater = 0;
  // The own child's pending path walk: -1 or 0 none, n >= 1 the next step;
  // the plan keeps the point finally wanted and the window origin.
  int32_t WalkState = -1;
  Tqm_ManWalk::Plan Walk;
  // The own child's finders, of the own character's sizes: the map view's
  // 16-pixel grid, the 20-pixel grid of scenes and decks, the diamond grid
  // of headquarters.
  Tqm_FindPath ChildMapFinder{Tqm_ManWalk::kMapColumns, Tqm_ManWalk::kMapRows, Tqm_ManWalk::kMapMaxPath};
  Tqm_FindPath ChildSceneFinder{Tqm_ManWalk::kSceneColumns, Tqm_ManWalk::kSceneRows, Tqm_ManWalk::kSceneMaxPath};
  Tqm_FindDiamondPath ChildDiamondFinder{Tqm_ManWalk::kDiamondCells, Tqm_ManWalk::kDiamondCells,
                                         Tqm_ManWalk::kDiamondCapacity};
  // The own child's town route lines (the market trip the child window
  // sets) and how many have been walked.
  std::array<uint16_t, 3> RouteKeys{};
  uint8_t RouteLinesWalked = 0;
  // The whirl overlays "wind" and "207", read on the first whirl.
  Tqm_Mem8bit WhirlWind, WhirlSwirl;
  // The children's town: the map a child's town walk starts from (its
  // market is the one the child is sent to). The scene sets it to each
  // map-view map it loads; 0 until then or until SetChildHomeMap sets it.
  uint16_t ChildHomeMap = 0;

  int32_t IndexOfId(uint32_t id) const;
  // The figure of a slot; null for a negative slot or one not below HighWater.
  TDrel_ChildMan* Items(int32_t slot) const;
  TDrel_ChildMan* FindChild(uint32_t id) const { return Items(IndexOfId(id)); }
  // The first free slot; -1 when all are taken.
  int32_t FindFreeSlot() const;
  // A new figure for the id: its slot, -1 when one exists (or no slot is free).
  int32_t CreateChild(uint32_t id);
  void RemoveChild(uint32_t id);
  // Frees every figure but the own child (a map is left).
  void KeepOwnChildOnly();
  // A 39-byte kid record: a new figure is filled from it and stands idle;
  // an existing one takes only state, figure and sex. The parent's man gets
  // its child mark. The slot, -1 without one.
  int32_t AddChild(std::string_view rec);
  // Code 191 sub-code 82: 39-byte kid records to the end of the payload;
  // the records of children in town (states 5 and 6) are skipped.
  void ReceiveChildList(std::string_view payload);
  void SetChildName(uint32_t id, std::string_view name);
  void SetChildSpeed(uint32_t playerId, int32_t speed);
  // Another player's child walks beside its parent's walk target.
  void ChildWalkNear(uint32_t childId, int32_t x, uint8_t dir, int32_t y);
  void ChildJumpWithParent(uint32_t playerId, int32_t x, int32_t y);
  // slot -1: look the id up. Puts the child next to its parent (in its cart,
  // aboard its vehicle); a child not on the map is shown from its kid record.
  int32_t PlaceChildWithParent(uint32_t childId, int32_t slot);
  // manSlot: the parent's slot in the characters' manager; cart -1: the
  // parent's own cart, 0: off the cart again.
  void PlaceChildInCart(int32_t manSlot, int32_t cart);
  // The cart the player rides (the cart hook); 0 none.
  int32_t CartOfPlayer(uint32_t playerId) const;
  void SetChildRideOwner(uint32_t playerId, int32_t value);
  void SetChildDeckPoint(uint32_t playerId, int32_t x, int32_t y);
  // The at-sea value of the player's child (1 at sea, 0 ashore).
  void SetChildAtSea(uint32_t playerId, uint8_t atSea);
  void MoveChildOnDeck(int32_t mode, uint32_t playerId, uint8_t dir, int32_t y, int32_t x);
  // Enters the shown figures of the current map inside the scene kind's box.
  void AddToDrawList(int32_t originX, int32_t originY);
  void AddFollowerToDrawList(uint32_t playerId);
  // The per-frame pass: every figure's step, the town records' expiry and
  // the own child's pending walk. sailing: the ship manager sails.
  void Update();
  // Starts a whirl of mode 1 (town walk starts), 2 (back to its parent) or
  // 3 (leaving).
  void StartWhirl(int32_t slot, uint8_t mode);
  // The own child follows the own man's walk (by the scene kind): on the
  // map view round obstacles, in scenes and houses straight to a free cell
  // beside the target, in headquarters on the diamond grid.
  void OwnChildFollow(int32_t x, int32_t y, uint8_t dir);
  void OwnChildStepNear(int32_t x, int32_t y, uint8_t dir);
  void OwnChildStepOnPath(int32_t x, int32_t y, uint8_t dir);
  void OwnChildHeadquartersStep(int32_t x, int32_t y, uint8_t dir);
  // The own man's walk on a sailing ship's deck.
  void OwnChildFollowOnDeck(int32_t x, int32_t y, uint8_t dir);
  // The plans: the 16-pixel map-view grid from the child's position (an
  // error while planning walks straight), the 20-pixel grid from its deck
  // point, the headquarters' diamond grid.
  void OwnChildPathWalk16(int32_t x, int32_t y);
  void OwnChildPathWalk20(int32_t x, int32_t y);
  void OwnChildHeadquartersWalk(int32_t x, int32_t y);
  bool IsLineClearInHeadquarters(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
  void ContinueOwnChildWalk();
  // The child home map from the current map.
  void SetChildHomeMap();
  // City route 0..4 of a line value or town map (10701, 1300, 2800, 3300,
  // 8100); -1 for others.
  static int32_t CityRouteOfValue(uint16_t value);
  // City route of a city code (107, 13, 28, 33, 81); -1 for others.
  static int32_t CityRouteOfCity(int32_t city);

  // ---- work ----
  // The work skill 1..4 picked for the own child; 0 none.
  uint8_t ChosenSkill = 0;
  // The tool of the chosen skill the own child holds (skill 4: its seed);
  // -1 none (skill 4: no seed), -2 skill 4 with seeds but no tool.
  int32_t PickWorkItem() const;
  // The screen point lies within the item's reach of the own child.
  bool IsInWorkReach(int32_t screenX, int32_t screenY, int32_t itemId) const;
  // The work menu's choice of skill 1..4: loads its pick cursors and waits
  // for the map click of the target. Refused (false, no message) while the
  // own child is busy (states 1..6).
  bool ChildSkillMenuPick(uint8_t skill);
  // The map click of the work-target pick: checks tool, seed, reach and
  // zone and asks the server to start the work.
  void OnWorkTargetPicked();
  // In battle: consumables of the own child keep the parent's value of
  // that kind above the threshold; true when one was used.
  bool FeedParent(uint32_t kind, int64_t current, int64_t threshold);
  // Code 191 sub-code 76: the child's state; a work state starts its work.
  void SetChildState(uint32_t childId, uint8_t state);
  // Code 191 sub-code 77: the child is back with its parent.
  void ChildReturned(uint32_t childId);
  // Code 191 sub-code 79: the child stops its skill (tools or seeds used up).
  void ChildSkillStopped(uint32_t childId);

  // ---- the own child's record ----
  uint32_t ChildId = 0;
  uint32_t FirstParentId = 0, SecondParentId = 0, GuardianId = 0;
  std::string FatherName, MotherName;
  uint32_t Birthday = 0;
  std::array<ChildWornRec, 9> Equipment{};  // slots 1..9
  std::array<ChildSkillRec, 4> Skills{};    // logging, mining, farming, fishing
  std::array<uint16_t, 10> KeptResources{};
  std::array<uint16_t, 10> PickedItems{};
  uint8_t KeepAll = 0, PickAll = 0;
  uint32_t QiThreshold = 0, InnerThreshold = 0;

  std::array<std::array<ChildItemEntry, kEntries>, kContainers> Containers{};

  // The container (1..4) of an item by its kind in the item table; 0 none.
  static int ContainerOf(uint16_t itemId);

  // The first free entry of the item's container gets the item; the slot,
  // kFull when the container is full or the item has none.
  int PutItem(uint16_t itemId, uint16_t value, uint8_t byte);
  // Mode 1: same id, value and byte; 2: same id and mark 16; 3: same id,
  // value, byte and mark 18. A work tool: its copy with the lowest byte.
  void RemoveItem(int mode, uint16_t itemId, uint8_t byte, uint16_t value);
  // The first unmarked entry with that id, value and byte gets the mark.
  void MarkItem(uint16_t itemId, uint16_t value, uint8_t mark, uint8_t byte);
  // The first entry with that id, value and old byte takes the new byte.
  void SetItemByte(uint16_t itemId, uint16_t value, uint8_t newByte, uint8_t oldByte);
  // Entries of all containers with that id and byte.
  int32_t CountItem(uint16_t itemId, uint8_t byte) const;
  // Entries of all containers with that id, whatever their byte.
  int32_t CountItemAnyByte(uint16_t itemId) const;
  void ClearItems();
  // Used entries to the front of each container.
  void CompactItems();
  // The weight of every used entry (one per entry).
  int32_t GetTotalWeight() const;
  // Used entries plus equipment slots 1..8 holding an item.
  int32_t CountUsedSlots() const;
  // Whether the containers hold the load item with the load item byte.
  bool HoldsLoadItem(uint16_t itemId) const { return CountItem(itemId, kLoadItemByte) > 0; }
  // The child's load limit: 300 with item 58413, 200 with 58415, else 50.
  int32_t LoadLimit() const;

  // The own-child record (code 191 sub-code 68); a short record raises
  // TFieldError and changes nothing.
  void LoadOwnChild(std::string_view record);
  // Sub-code 74: u16 item id, u16 count records to the end: count copies
  // each, with value 0 and the item's default byte.
  void AddReceivedItems(std::string_view payload);
  // Sub-code 75: 5-byte item records to the end, each removed when marked 16.
  void RemoveMarkedItems(std::string_view payload);
  // Sub-code 73: the 24 bytes of the four life skills.
  void SetSkills(std::string_view payload);
  // On the figure, equipment slots 1, 3 and 6 show in worn slots 1, 2, 3.
  void SetChildWornItem(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte, uint16_t value);
  // Sub-code 71 for the own child: the old item back into the containers,
  // the new one out of them into the slot.
  void EquipOwnChild(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte, uint16_t value);
  // Sub-code 72 for the own child: the item back into the containers.
  void UnequipOwnChild(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte, uint16_t value);

 private:
  // The own child as the walker of the plans.
  Tqm_ManWalk::Walker OwnChildWalker();
  std::vector<std::unique_ptr<TDrel_ChildMan>> slots_;
};

// The children registry of the game stage (null outside it).
extern TDrel_ChildManager* ChildManager;
