// The shipyard (scene kind 5): a ship picture with 42 part slots, a stock of
// up to 50 finished parts in twelve groups of one part family each, and
// four worker places where a part is built in 120 s. The captain drags
// parts from the stock into the slots (request 6, answered by 186/11),
// takes them out (request 20, answered by 186/40), throws them away
// (request 5, answered by 186/10) and finishes (request 7, answered by
// 186/13). The model reads the yard's sub-codes of message 186.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/drel_shipitems.h"
#include "graphics/mem8bit.h"

class Tqm_MrgFile;
class Tqm_MemSur;

// One part place: a slot, a stock entry or a worker place.
struct ShipPartRec {
  uint16_t PartId = 0;  // 0 empty
  int32_t Kind = 0;     // slot kind 1..6
  std::string Name;
  std::string PicName;  // "B" + three-digit id
  uint8_t Durability = 0;
  uint8_t Enabled = 0;
  std::string WorkerName;  // worker places only
};

class TDrel_BuildShip {
 public:
  static constexpr int32_t kPlaces = 4, kSlots = 42, kGroups = 12, kGroupSize = 50, kStockMax = 50;
  static constexpr uint8_t kCabinPart = 99, kCabinSlot = 13;
  struct Rect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  };

  // Reads the part table and sets the rectangles; without loadFiles no file
  // is read (neither the part table nor, later, the pictures).
  explicit TDrel_BuildShip(bool loadFiles = true);
  ~TDrel_BuildShip();

  // The payload of message 186, its first byte the sub-code. A value out
  // of its range (place, slot, group, yard number, offer tag) drops the
  // message with a warning-log line.
  void HandleMessage(const std::string& payload);

  // ---- stock and slots ----
  bool InstallPart(int32_t group, int32_t slot);
  void HoldPart(int32_t source, int32_t index, int32_t group);  // source 1 slot, 2 stock
  void ReturnHeldPart();
  void StoreInNewGroup(const ShipPartRec& part);
  void StoreFinishedPart(int32_t place, uint8_t durability);
  void RemoveStockEntry(int32_t group, int32_t index);
  bool FindStockEntry(uint16_t partId, uint8_t durability, int32_t& group, int32_t& index) const;
  int32_t FirstFreeEntry(int32_t group) const;
  bool StockHasRoom() const;
  void ClearSlot(int32_t slot);
  void ClearWorker(int32_t place);
  // The slot's kind by its number (1..42).
  static int32_t SlotKind(int32_t slot);
  // The slots enabled for a ship class (13 always).
  static bool SlotEnabledFor(uint8_t shipClass, int32_t slot);
  ShipPartRec& Slot(int32_t slot) { return Slots[static_cast<size_t>(slot - 1)]; }
  ShipPartRec& Entry(int32_t group, int32_t index) {
    return Stock[static_cast<size_t>(group - 1)][static_cast<size_t>(index - 1)];
  }
  ShipPartRec& Worker(int32_t place) { return Workers[static_cast<size_t>(place - 1)]; }

  // ---- the own role ----
  bool CanBuildPart(uint8_t partId);
  void AnswerHireOffer(bool accept, uint8_t partId);
  void PayForShip(uint8_t shipClass);
  void ConsumePartMaterials(uint8_t partId);
  void RemoveMaterial(int32_t count, uint16_t itemId);
  bool OwnIsCaptain() const;

  // ---- the yard's life ----
  void Reset();
  void EnterYard();
  void LeaveYard();  // the own character leaves, the model stays
  void LoadPictures();

  // ---- the screen ----
  void SetupRects();
  static int32_t HitTest(const Rect* rects, int32_t count, int32_t x, int32_t y);
  int32_t SlotOfRect(int32_t r) const;
  void MouseDown(int32_t x, int32_t y);
  void PickAt(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);
  void Draw(Tqm_MemSur& screen);
  void Tick();
  void OpenPartOrder();
  void StepEntry(int32_t step);   // the selected group's cursor
  void StepGroups(int32_t step);  // the stock row
  void StepUpperRow(int32_t step);
  void StepLowerRow(int32_t step);
  // The arrow keys while the yard is shown.
  void KeyUp() { StepEntry(-1); }
  void KeyDown() { StepEntry(1); }
  void KeyLeft() { StepGroups(-1); }
  void KeyRight() { StepGroups(1); }

  bool LoadFiles = true;
  ShipItemTable ShipItems;
  std::array<ShipPartRec, kPlaces> Workers{};
  std::array<ShipPartRec, kSlots> Slots{};
  std::array<std::array<ShipPartRec, kGroupSize>, kGroups> Stock{};
  std::array<uint8_t, kGroups> GroupCursor{};
  uint8_t UpperFirst = 13, LowerFirst = 28, FirstGroup = 1;
  int8_t YardNo = 0, OfferTag = 0;
  int32_t CaptainId = -1;
  std::string ShipName;
  uint8_t ShipClass = 0;
  std::array<Rect, 32> Rects{};
  static constexpr Rect kDiscardArea{716, 540, 748, 584};
  bool OrderOpen = false;
  bool PicturesLoaded = false;
  int32_t DragSource = 0;  // 0, 1..7 a stock position, 101..121 a slot rectangle + 100
  std::array<uint32_t, kPlaces> StageTimers{}, AnimTimers{};
  std::array<uint8_t, kPlaces> StageFrames{}, AnimFrames{};
  ShipPartRec Held;
  bool Holding = false;
  uint8_t SelectedPos = 0;
  uint8_t CaptainPlace = 0;
  bool HasRoom = true;
  uint8_t ShownIndex = 1;  // the selected group's cursor as the panel shows it

  // Pictures of "pic\DrelBoat.mrg".
  std::unique_ptr<Tqm_MrgFile> Archive;
  Tqm_Mem8bit Background, EmptyPic, NamePlatePic, OrderFramePic, PartPic;
  std::array<Tqm_Mem8bit, kPlaces> ToolPics, WorkerPartPics;
  std::array<Tqm_Mem8bit, 12> FixedSlotPics;
  std::array<Tqm_Mem8bit, 5> UpperPics;
  std::array<Tqm_Mem8bit, 4> LowerPics;
  std::array<Tqm_Mem8bit, 7> GroupPics;
  bool LoadPicture(Tqm_Mem8bit& holder, const std::string& name);
  void ShowUpperRow(int32_t first);
  void ShowLowerRow(int32_t first);
  void ShowGroups(int32_t first);
  void LoadSlotPictures();
  void LoadWorkerPictures();
  void LoadPartPicture(uint8_t partId);

 private:
  void ReadSlots(const std::vector<std::array<uint8_t, 3>>& entries);
  void ReadWorkers(class FieldReader& r);
  void ReadStock(class FieldReader& r);
  void FillPart(ShipPartRec& part, uint8_t id);
  void WorkerEntry(int32_t place, int32_t playerId, uint8_t partId);
  void WorkerJoined(int32_t playerId, int32_t place, uint8_t partId);
  void WorkerLeft(int32_t playerId, int32_t place);
  void WorkerFinished(int32_t playerId, int32_t place, uint8_t durability);
  void PartDiscarded(uint32_t refund, int32_t slot, uint8_t partId, uint8_t durability);
  void PartInstalled(int32_t slot, uint8_t partId, uint8_t durability);
  void ShowInstalled(int32_t slot);
  void AfterStored(int32_t group, int32_t index);
};

// Closes the yard: the panel closes, the model is freed, scene kind 1 and
// the control panel shown again.
void CloseBuildShip();
// The yard, made when there is none.
TDrel_BuildShip& EnsureBuildShip();
