/*
 * Keeps the shipyard's state on the client: HandleMessage decodes each sub-code and passes it to
 * the methods that change the slots, the grouped stock and the worker places. One shared model
 * lives in the sea state's BuildShip pointer, and the panel reached through BuildStock opens and
 * closes with the yard. Slots, places, groups and entries count from 1, and the accessors subtract
 * 1, so a number must be range-checked before it reaches them. Installing takes two steps:
 * InstallPart only sends a request, and the model changes when PartInstalled handles the answer.
 * Taking out a part works through the same Held copy, which ReturnHeldPart puts back into the
 * stock.
 */
#include "features/sea/drel_buildship.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <strings.h>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/mrgfile.h"
#include "protocol/requests/docks.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The enabled slots of ship classes 1..6: single slots, the upper and the
// lower row's range (0: none).
struct YardClassSlots {
  // Places left out of the list are filled with 0 by the language, and SlotEnabledFor skips them.
  std::array<uint8_t, 10> Singles;
  uint8_t UpperFrom, UpperTo, LowerFrom, LowerTo;
};
constexpr YardClassSlots kYardClassSlots[6] = {
    {{5, 10, 9}, 14, 17, 0, 0},
    {{2, 5, 10, 9, 11}, 14, 17, 28, 30},
    {{1, 4, 6, 10, 9, 11, 12}, 14, 19, 28, 33},
    {{1, 3, 4, 6, 10, 9, 11, 12}, 14, 22, 28, 33},
    {{1, 2, 3, 4, 5, 6, 10, 9, 11}, 14, 22, 28, 37},
    {{1, 3, 4, 5, 6, 10, 9, 11, 12}, 14, 23, 28, 38},
};

// The price of a new ship of classes 1..6: money and three materials.
struct YardShipPrice {
  int64_t Money;
  // Item id and count. A {0, 0} pair fills an unused place and PayForShip skips it: class 2 costs
  // 80000 and 20 of item 44154, nothing more.
  std::array<std::pair<uint16_t, int32_t>, 3> Materials;
};
constexpr YardShipPrice kYardShipPrices[6] = {
    {50000, {{{44155, 10}, {0, 0}, {0, 0}}}},
    {80000, {{{44154, 20}, {0, 0}, {0, 0}}}},
    {150000, {{{44153, 20}, {44152, 10}, {44019, 20}}}},
    {200000, {{{44153, 30}, {44152, 20}, {44018, 20}}}},
    {500000, {{{44151, 30}, {44169, 10}, {44017, 30}}}},
    {800000, {{{44151, 40}, {44169, 20}, {44016, 30}}}},
};

constexpr int64_t kYardMoneyCeiling = 6000000;

// Pads to at least three digits: 7 gives "B007", 99 gives "B099". The longest result, "B65535",
// still fits the buffer with its end mark.
std::string YardPicName(uint16_t id) {
  char b[8];
  std::snprintf(b, sizeof b, "B%.3u", static_cast<unsigned>(id));
  return b;
}

void YardNote(const std::string& text) { AddNote(text, 0); }

int32_t YardOwnId() { return static_cast<int32_t>(OwnManOrRoleId()); }

std::string YardPlayerName(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

bool YardKnownPlayer(int32_t id) { return qm_PlayerManager && qm_PlayerManager->Find(id); }

// Reads the command form's value and sets it back to 0, so each value is used once. Sub-code 1
// takes it as the ship class, sub-code 4 as the captain's id when none is known yet.
int32_t YardPendingValue() {
  if (!qm_CommandForm) return 0;
  const int32_t v = qm_CommandForm->PendingValue;
  qm_CommandForm->PendingValue = 0;
  return v;
}

// The position is taken before the read so that a bad value is reported at its own offset. The
// range 1..4 matters because Worker and the picture arrays are indexed with the place minus 1.
int32_t YardPlace(FieldReader& r) {
  const size_t at = r.Position();
  const uint8_t v = r.NextU8("place");
  if (v < 1 || v > TDrel_BuildShip::kPlaces) r.BadValue(at, v, "place");
  return v;
}

// Bytes above 127 are refused, so the conversion never turns a value negative.
int8_t YardSigned(FieldReader& r, const char* field) {
  const size_t at = r.Position();
  const uint8_t v = r.NextU8(field);
  if (v > 127) r.BadValue(at, v, field);
  return static_cast<int8_t>(v);
}

}  // namespace

TDrel_BuildShip::TDrel_BuildShip(bool loadFiles) : LoadFiles(loadFiles) {
  if (loadFiles) ShipItems.Load();
  SetupRects();
}

TDrel_BuildShip::~TDrel_BuildShip() {
  // An object deleted by any other way than the shared pointer must be let go by it, or it would
  // be deleted a second time. During the pointer's own reset this test is false, since reset
  // stores the new value before it deletes the old object.
  if (SeaState::Of(SeaModule::Get()).BuildShip.get() == this) SeaState::Of(SeaModule::Get()).BuildShip.release();
}

// The reference is good only until CloseBuildShip frees the model; fetch it again rather than keep
// it across messages.
TDrel_BuildShip& EnsureBuildShip() {
  if (!SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip.reset(new TDrel_BuildShip());
  return *SeaState::Of(SeaModule::Get()).BuildShip;
}

// Captain id -1 means no captain, and the first test keeps an own id of -1 from matching it.
bool TDrel_BuildShip::OwnIsCaptain() const { return CaptainId != -1 && CaptainId == YardOwnId(); }

// InstallPart compares this kind with the part's kind. 0 is the answer for a number outside 1..42.
int32_t TDrel_BuildShip::SlotKind(int32_t slot) {
  switch (slot) {
    case 1: case 2: case 3: case 7: case 8: return 1;
    case 4: case 5: case 6: return 2;
    case 10: return 3;
    case 9: return 4;
    case 11: case 12: return 5;
    default: return slot >= 13 && slot <= kSlots ? 6 : 0;
  }
}

// Tries the cabin, then the single slots, then the two ranges. Class 2 and slot 29: not among 2,
// 5, 10, 9, 11, not in 14..17, but in 28..30, so enabled. Class 1 has 0 as its lower start, so for
// it the same slot is disabled.
bool TDrel_BuildShip::SlotEnabledFor(uint8_t shipClass, int32_t slot) {
  if (slot == kCabinSlot) return true;
  if (shipClass < 1 || shipClass > 6) return false;
  const YardClassSlots& c = kYardClassSlots[shipClass - 1];
  for (uint8_t s : c.Singles)
    if (s != 0 && s == slot) return true;
  if (c.UpperFrom && slot >= c.UpperFrom && slot <= c.UpperTo) return true;
  return c.LowerFrom && slot >= c.LowerFrom && slot <= c.LowerTo;
}

// Leaves Kind and Durability as they were; a caller that needs them sets them afterwards, as
// ReadSlots and ReadStock do.
void TDrel_BuildShip::FillPart(ShipPartRec& part, uint8_t id) {
  part.PartId = id;
  part.Name = ShipItems.PartName(id);
  part.PicName = YardPicName(id);
  part.Enabled = 1;
}

// ---- messages ------------------------------------------------------------------

void TDrel_BuildShip::HandleMessage(const std::string& payload) {
  FieldReader r(payload, "shipyard (186)");
  const uint8_t sub = r.NextU8("sub-code");
  // Every case reads all its fields before it changes the model, so an exception from the reader
  // leaves the yard as it was and only writes the warning.
  try {
    switch (sub) {
      case 1:
        CaptainId = YardOwnId();
        // The message carries no class; it comes from the command form and decides the price taken
        // on the next line.
        ShipClass = static_cast<uint8_t>(YardPendingValue());
        PayForShip(ShipClass);
        break;
      case 2: {
        const int32_t hirer = static_cast<int32_t>(r.NextU32("hirer id"));
        const uint8_t part = r.NextU8("part id");
        const uint32_t price = r.NextU32("price");
        const int8_t yard = YardSigned(r, "yard number");
        const int8_t tag = YardSigned(r, "offer tag");
        YardNo = yard;
        OfferTag = tag;
        if (!YardKnownPlayer(hirer)) break;
        // Set before the question is answered because AnswerHireOffer sends its reply to this id.
        // Any reply other than 1 sets it back to -1.
        CaptainId = hirer;
        AskOkCancel(0,
                    YardPlayerName(hirer) + "愿意出价 " + std::to_string(price) + "元" + "聘雇你帮他制造" +
                        ShipItems.PartName(part) + "，你是否答应？",
                    [part](uint8_t answer, int32_t) {
                      // The model is looked up again when the answer comes, since the yard may
                      // have been closed and freed while the question was open.
                      if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->AnswerHireOffer(answer == 1, part);
                    });
        break;
      }
      case 3: {
        const uint8_t answer = r.NextU8("answer");
        const int32_t worker = static_cast<int32_t>(r.NextU32("worker id"));
        if (!YardKnownPlayer(worker)) break;
        // 2 and 3 match the codes AnswerHireOffer sends: refused, and willing but short of
        // materials or skill.
        if (answer == 2) YardNote(YardPlayerName(worker) + "不答应");
        else if (answer == 3) YardNote(YardPlayerName(worker) + "条件不足");
        break;
      }
      case 4: {
        const int8_t yard = YardSigned(r, "yard number");
        const uint8_t shipClass = r.NextU8("class");
        const uint8_t n = r.NextU8("name length");
        const std::string name(r.NextBytes(n, "ship name"));
        // The slot entries are checked before the yard opens.
        std::vector<std::array<uint8_t, 3>> slots;
        // The entries have no count: three bytes each, up to the end of the payload.
        while (r.Remaining() > 0) {
          const size_t at = r.Position();
          const uint8_t s = r.NextU8("slot");
          if (s < 1 || s > kSlots) r.BadValue(at, s, "slot");
          const uint8_t id = r.NextU8("part id");
          slots.push_back({s, id, r.NextU8("durability")});
        }
        // The class must be stored before ReadSlots, which works out the enabled slots from it.
        YardNo = yard;
        ShipClass = shipClass;
        ShipName = name;
        // A hired worker already has the captain's id from sub-code 2, and the buyer from sub-code
        // 1; only others need the pending value.
        if (CaptainId == -1) CaptainId = YardPendingValue();
        LoadPictures();
        EnterYard();
        ReadSlots(slots);
        break;
      }
      case 5: ReadWorkers(r); break;
      case 6: ReadStock(r); break;
      case 7: {
        // Player and place are read in statements of their own. C++ does not fix the order in
        // which a call's arguments are evaluated, so two reads inside one call could swap their
        // fields.
        const int32_t player = static_cast<int32_t>(r.NextU32("player id"));
        const int32_t place = YardPlace(r);
        WorkerJoined(player, place, r.NextU8("part id"));
        break;
      }
      case 8: {
        const int32_t player = static_cast<int32_t>(r.NextU32("player id"));
        WorkerLeft(player, YardPlace(r));
        break;
      }
      case 9: {
        const int32_t player = static_cast<int32_t>(r.NextU32("player id"));
        const int32_t place = YardPlace(r);
        WorkerFinished(player, place, r.NextU8("durability"));
        break;
      }
      case 10: {
        const uint32_t refund = r.NextU32("refund");
        const size_t at = r.Position();
        const uint8_t slot = r.NextU8("slot");
        // Slot 0 is allowed here, unlike in sub-codes 11 and 40: it means the part was thrown away
        // from the stock.
        if (slot > kSlots) r.BadValue(at, slot, "slot");
        const uint8_t part = r.NextU8("part id");
        PartDiscarded(refund, slot, part, r.NextU8("durability"));
        break;
      }
      case 11: {
        const size_t at = r.Position();
        const uint8_t slot = r.NextU8("slot");
        if (slot < 1 || slot > kSlots) r.BadValue(at, slot, "slot");
        const uint8_t part = r.NextU8("part id");
        PartInstalled(slot, part, r.NextU8("durability"));
        break;
      }
      case 12:
        if (YardOwnId() != CaptainId) CloseBuildShip();
        break;
      case 13: {
        const uint8_t result = r.NextU8("result");
        YardNote(result == 1 ? "恭喜你建造「" + ShipName + "」号，大功告成"
                             : "建造「" + ShipName + "」号，尚未完成，加油！");
        // This deletes the shared model while its own method is still running. No member may be
        // touched afterwards, and the note that reads ShipName has to come first.
        CloseBuildShip();
        break;
      }
      case 40: {
        const size_t at = r.Position();
        const uint8_t slot = r.NextU8("slot");
        if (slot < 1 || slot > kSlots) r.BadValue(at, slot, "slot");
        const uint8_t result = r.NextU8("result");
        if (result == 1) {
          // The slot's data is wiped here; what goes back into the stock is the copy that HoldPart
          // made earlier.
          ClearSlot(slot);
          if (Holding) ReturnHeldPart();
        } else if (result == 2) {
          YardNote("仓库已满");
        }
        break;
      }
      default: break;
    }
  } catch (const std::exception& e) {
    LogWarning(std::string("shipyard (186/") + std::to_string(sub) + ") dropped: " + e.what());
  }
}

void TDrel_BuildShip::ReadSlots(const std::vector<std::array<uint8_t, 3>>& entries) {
  for (int32_t s = 1; s <= kSlots; ++s) {
    ShipPartRec& slot = Slot(s);
    slot.Kind = SlotKind(s);
    slot.Enabled = SlotEnabledFor(ShipClass, s) ? 1 : 0;
  }
  for (const auto& [s, id, durability] : entries) {
    ShipPartRec& slot = Slot(s);
    FillPart(slot, id);
    slot.Durability = durability;
    // The part's own kind replaces the one derived from the slot number.
    slot.Kind = ShipItems.PartKind(id);
  }
  // Set after the entries, so it wins over an entry for slot 13. The picture is B070, not the B099
  // that YardPicName would give for part 99.
  Slot(kCabinSlot).PartId = kCabinPart;
  Slot(kCabinSlot).PicName = "B070";
  LoadSlotPictures();
  UpperFirst = 13;
  LowerFirst = 28;
}

void TDrel_BuildShip::WorkerEntry(int32_t place, int32_t playerId, uint8_t partId) {
  if (playerId == CaptainId) CaptainPlace = static_cast<uint8_t>(place);
  ShipPartRec& w = Worker(place);
  if (YardKnownPlayer(playerId)) w.WorkerName = CutAtCharacter(YardPlayerName(playerId), 16);
  FillPart(w, partId);
  // The tens digit is the part family: ids 10..19 and 60..69 get P004, all others P003.
  LoadPicture(ToolPics[static_cast<size_t>(place - 1)], partId / 10 == 1 || partId / 10 == 6 ? "P004" : "P003");
}

void TDrel_BuildShip::ReadWorkers(FieldReader& r) {
  // Every entry is read and checked before the first one takes its place.
  struct WorkerRow {
    int32_t Place, Player;
    uint8_t Part;
  };
  std::vector<WorkerRow> entries;
  while (r.Remaining() > 0) {
    const int32_t place = YardPlace(r);
    const int32_t player = static_cast<int32_t>(r.NextU32("player id"));
    entries.push_back({place, player, r.NextU8("part id")});
  }
  for (const WorkerRow& e : entries) WorkerEntry(e.Place, e.Player, e.Part);
  LoadWorkerPictures();
}

void TDrel_BuildShip::ReadStock(FieldReader& r) {
  std::vector<std::pair<std::string, std::pair<uint8_t, uint8_t>>> entries;
  while (r.Remaining() > 0) {
    const uint8_t id = r.NextU8("part id");
    const uint8_t durability = r.NextU8("durability");
    // The key sorts as text, not by number: parts 21 with durability 50, 12 with 50 and 12 with
    // 100 come out as "12#100", "12#50", "21#50".
    entries.push_back({std::to_string(id) + "#" + std::to_string(durability), {id, durability}});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return strcasecmp(a.first.c_str(), b.first.c_str()) < 0; });
  HasRoom = entries.size() < static_cast<size_t>(kStockMax);
  int32_t group = 0, index = 0, family = -1;
  for (const auto& [text, e] : entries) {
    // A new group starts when the family changes or the group holds 50. For the keys 12#100,
    // 12#50, 21#50 the first two become entries 1 and 2 of group 1, and the last becomes entry 1
    // of group 2.
    if (e.first / 10 != family || index >= kGroupSize) {
      family = e.first / 10;
      if (++group > kGroups) break;  // more families than groups: the rest is not shown
      GroupCursor[static_cast<size_t>(group - 1)] = 1;
      index = 0;
    }
    ShipPartRec& entry = Entry(group, ++index);
    FillPart(entry, e.first);
    entry.Durability = e.second;
    entry.Kind = ShipItems.PartKind(e.first);
  }
  ShowGroups(1);
  FirstGroup = 1;
}

void TDrel_BuildShip::WorkerJoined(int32_t playerId, int32_t place, uint8_t partId) {
  // Must run first: it sets the PicName that the next line loads.
  WorkerEntry(place, playerId, partId);
  LoadPicture(WorkerPartPics[static_cast<size_t>(place - 1)], Worker(place).PicName);
  const int32_t own = YardOwnId();
  // Only the captain and the worker concerned get a time bar; for other players just the place is
  // filled.
  if ((own == CaptainId || own == playerId) && SeaState::Of(SeaModule::Get()).BuildStock)
    SeaState::Of(SeaModule::Get()).BuildStock->StartTimeBar(place);
}

void TDrel_BuildShip::WorkerLeft(int32_t playerId, int32_t place) {
  if (SeaState::Of(SeaModule::Get()).BuildStock) SeaState::Of(SeaModule::Get()).BuildStock->FreeTimeBar(place);
  // When the own character leaves, the whole model is reset and the panel closed; for anyone else
  // only that place is emptied.
  if (playerId == YardOwnId()) LeaveYard();
  else ClearWorker(place);
}

void TDrel_BuildShip::WorkerFinished(int32_t playerId, int32_t place, uint8_t durability) {
  // Copied at once because LeaveYard and ClearWorker empty the place. StoreFinishedPart also reads
  // the place, so it too has to run before ClearWorker.
  const uint8_t part = static_cast<uint8_t>(Worker(place).PartId);
  if (playerId != CaptainId && playerId == YardOwnId()) {
    ConsumePartMaterials(part);
    LeaveYard();
    return;
  }
  StoreFinishedPart(place, durability);
  ConsumePartMaterials(part);
  ClearWorker(place);
  if (SeaState::Of(SeaModule::Get()).BuildStock) SeaState::Of(SeaModule::Get()).BuildStock->FreeTimeBar(place);
}

void TDrel_BuildShip::PartDiscarded(uint32_t refund, int32_t slot, uint8_t partId, uint8_t durability) {
  if (OwnIsCaptain() && qm_Role1) {
    const int64_t money = SeaCarriedMoney(*qm_Role1);
    // The refund is credited in full or not at all: 5990000 + 5000 is stored as 5995000, while
    // 5990000 + 10000 reaches the ceiling and leaves the money unchanged.
    if (money + refund < kYardMoneyCeiling) qm_Role1->SetAttribute(60, money + refund);
  }
  if (slot == 0) {
    int32_t g = 0, i = 0;
    if (FindStockEntry(partId, durability, g, i)) RemoveStockEntry(g, i);
  } else {
    ClearSlot(slot);
  }
  YardNote("船长已成功丢弃" + ShipItems.PartName(partId));
}

void TDrel_BuildShip::PartInstalled(int32_t slot, uint8_t partId, uint8_t durability) {
  int32_t g = 0, i = 0;
  // The installed part leaves the stock before a replaced part returns, so its place is already
  // free for the one coming back. Parts equal in id and durability are interchangeable, and the
  // first match goes.
  if (FindStockEntry(partId, durability, g, i)) RemoveStockEntry(g, i);
  if (Holding) ReturnHeldPart();
  ShipPartRec& s = Slot(slot);
  s.PartId = partId;
  s.Durability = durability;
  s.Name = ShipItems.PartName(partId);
  s.PicName = YardPicName(partId);
  ShowInstalled(slot);
  DragSource = 0;
}

// ---- stock and slots -----------------------------------------------------------------

int32_t TDrel_BuildShip::FirstFreeEntry(int32_t group) const {
  for (int32_t i = 1; i <= kGroupSize; ++i)
    if (Stock[static_cast<size_t>(group - 1)][static_cast<size_t>(i - 1)].PartId == 0) return i;
  return -1;
}

// The limit of 50 counts parts over all groups together, not per group.
bool TDrel_BuildShip::StockHasRoom() const {
  int32_t n = 0;
  for (const auto& g : Stock)
    for (const ShipPartRec& e : g) n += e.PartId != 0;
  return n < kStockMax;
}

// On false, group and index are left untouched.
bool TDrel_BuildShip::FindStockEntry(uint16_t partId, uint8_t durability, int32_t& group, int32_t& index) const {
  for (int32_t g = 1; g <= kGroups; ++g)
    for (int32_t i = 1; i <= kGroupSize; ++i) {
      const ShipPartRec& e = Stock[static_cast<size_t>(g - 1)][static_cast<size_t>(i - 1)];
      if (e.PartId == partId && e.Durability == durability) {
        group = g;
        index = i;
        return true;
      }
    }
  return false;
}

// Moves the row of seven shown groups just far enough to include this one. With FirstGroup 1,
// group 9 gives FirstGroup 3 and position 7; with FirstGroup 4, group 2 gives FirstGroup 2 and
// position 1.
void TDrel_BuildShip::AfterStored(int32_t group, int32_t index) {
  GroupCursor[static_cast<size_t>(group - 1)] = static_cast<uint8_t>(index);
  if (group < FirstGroup) FirstGroup = static_cast<uint8_t>(group);
  else if (group > FirstGroup + 6) FirstGroup = static_cast<uint8_t>(group - 6);
  SelectedPos = static_cast<uint8_t>(group - FirstGroup + 1);
  ShownIndex = static_cast<uint8_t>(index);
  HasRoom = StockHasRoom();
  ShowGroups(FirstGroup);
}

void TDrel_BuildShip::StoreInNewGroup(const ShipPartRec& part) {
  for (int32_t g = 1; g <= kGroups; ++g) {
    if (Entry(g, 1).PartId != 0) continue;
    Entry(g, 1) = part;
    AfterStored(g, 1);
    return;
  }
}

void TDrel_BuildShip::ReturnHeldPart() {
  Holding = false;
  for (int32_t g = 1; g <= kGroups; ++g) {
    const ShipPartRec& first = Entry(g, 1);
    // Same tens digit, same family: a held part 23 joins a group whose first entry is 27. A full
    // group is passed over, and if none fits the part opens a new group.
    if (first.PartId == 0 || first.PartId / 10 != Held.PartId / 10) continue;
    const int32_t i = FirstFreeEntry(g);
    if (i < 0) continue;
    Entry(g, i) = Held;
    AfterStored(g, i);
    if (i >= 2 && SeaState::Of(SeaModule::Get()).BuildStock) SeaState::Of(SeaModule::Get()).BuildStock->ShowEntryArrows();
    return;
  }
  StoreInNewGroup(Held);
}

void TDrel_BuildShip::StoreFinishedPart(int32_t place, uint8_t durability) {
  const ShipPartRec& w = Worker(place);
  ShipPartRec part;
  part.PartId = w.PartId;
  part.Name = w.Name;
  part.Kind = ShipItems.PartKind(static_cast<uint8_t>(w.PartId));
  part.PicName = YardPicName(w.PartId);
  part.Durability = durability;
  part.Enabled = 1;
  // The first empty group is only remembered, because a group of the part's own family may still
  // follow and is preferred.
  int32_t empty = -1;
  for (int32_t g = 1; g <= kGroups; ++g) {
    const int32_t free = FirstFreeEntry(g);
    if (free < 0) return;  // a full group ends the visit without storing
    const ShipPartRec& first = Entry(g, 1);
    if (first.PartId != 0 && first.PartId / 10 == part.PartId / 10) {
      Entry(g, free) = part;
      AfterStored(g, free);
      return;
    }
    if (first.PartId == 0 && empty < 0) empty = g;
  }
  if (empty > 0) {
    Entry(empty, 1) = part;
    AfterStored(empty, 1);
  }
}

// Closes the gap by moving later entries down one and steps the cursor back, but not below 1.
// Removing entry 3 of 4 moves entry 4 to 3 and leaves the cursor at 2. A group that becomes empty
// stays in its place, and the later groups do not move up.
void TDrel_BuildShip::RemoveStockEntry(int32_t group, int32_t index) {
  auto& g = Stock[static_cast<size_t>(group - 1)];
  uint8_t& cursor = GroupCursor[static_cast<size_t>(group - 1)];
  cursor = static_cast<uint8_t>(index);
  for (int32_t i = index; i < kGroupSize; ++i) g[static_cast<size_t>(i - 1)] = g[static_cast<size_t>(i)];
  g[kGroupSize - 1] = ShipPartRec{};
  cursor = static_cast<uint8_t>(std::max(1, cursor - 1));
  if (g[0].PartId == 0) {
    g[0] = ShipPartRec{};
    SelectedPos = 0;
  }
  HasRoom = StockHasRoom();
  ShownIndex = cursor;
  // The shown row is reloaded from its own first group.
  ShowGroups(FirstGroup);
}

// Makes a copy only; the slot or stock entry keeps its part until an answer changes it.
void TDrel_BuildShip::HoldPart(int32_t source, int32_t index, int32_t group) {
  if (source == 1) Held = Slot(index);
  else Held = Entry(group, index);
  Holding = true;
}

// Kind and Enabled stay, as they belong to the slot and are needed for the next part. ClearWorker,
// in contrast, resets the whole record.
void TDrel_BuildShip::ClearSlot(int32_t slot) {
  ShipPartRec& s = Slot(slot);
  s.PartId = 0;
  s.Durability = 0;
  s.Name.clear();
  s.PicName.clear();
}

void TDrel_BuildShip::ClearWorker(int32_t place) { Worker(place) = ShipPartRec{}; }

bool TDrel_BuildShip::InstallPart(int32_t group, int32_t slot) {
  // A cursor of 0 belongs to a group not yet filled or selected and is read as entry 1.
  const ShipPartRec& entry = Entry(group, std::max<int32_t>(1, GroupCursor[static_cast<size_t>(group - 1)]));
  if (entry.Kind != Slot(slot).Kind) {
    YardNote("装错位置");
    DragSource = 0;
    return false;
  }
  // The part being replaced is copied now, because PartInstalled overwrites the slot and returns
  // this copy to the stock.
  if (Slot(slot).PartId != 0) HoldPart(1, slot, 0);
  if (qm_MsgSender)
    SendPartInstall(*qm_MsgSender, static_cast<uint8_t>(YardNo), static_cast<uint8_t>(slot),
                    static_cast<uint8_t>(entry.PartId), entry.Durability);
  // True says that the kinds matched, not that the part is installed.
  return true;
}

// ---- the own role ------------------------------------------------------------------

bool TDrel_BuildShip::CanBuildPart(uint8_t partId) {
  const ShipItemRec* rec = ShipItems.Find(partId);
  if (!rec || !qm_Role1) return true;
  for (const ShipItemRec::Material& m : rec->Materials) {
    if (m.ItemId == 0) continue;
    if (!qm_Role1->CompareItemCount(m.ItemId, 0, m.Count)) {
      YardNote(SeaItemName(m.ItemId) + "原料不够");
      return false;
    }
  }
  for (const ShipItemRec::SkillNeed& s : rec->Skills) {
    if (s.Skill == 0) continue;
    if (SeaLifeSkillLevel(*qm_Role1, s.Skill) < s.Level) {
      YardNote(std::string(s.Skill <= 11 ? gamedata::LifeSkillNames[s.Skill - 1u] : "") + "技能不足");
      return false;
    }
  }
  return true;
}

void TDrel_BuildShip::AnswerHireOffer(bool accept, uint8_t partId) {
  uint8_t answer = 2;
  if (accept) answer = CanBuildPart(partId) ? 1 : 3;
  if (qm_MsgSender)
    SendHireAnswer(*qm_MsgSender, static_cast<uint32_t>(CaptainId), static_cast<uint8_t>(YardNo), answer,
                   static_cast<uint8_t>(OfferTag));
  // Must follow the send, which still needs the captain's id as the receiver.
  if (answer != 1) CaptainId = -1;
}

void TDrel_BuildShip::PayForShip(uint8_t shipClass) {
  if (shipClass < 1 || shipClass > 6 || !qm_Role1) return;
  const YardShipPrice& p = kYardShipPrices[shipClass - 1];
  // Money below the price does not wrap: it ends at 0.
  qm_Role1->SetAttribute(60, std::max<int64_t>(0, SeaCarriedMoney(*qm_Role1) - p.Money));
  for (const auto& [item, count] : p.Materials)
    if (item != 0) RemoveMaterial(count, item);
}

void TDrel_BuildShip::RemoveMaterial(int32_t count, uint16_t itemId) {
  if (!qm_Role1) return;
  // Removes one item per pass, and the second call runs only when the first finds nothing to
  // remove.
  for (int32_t i = 0; i < count; ++i)
    if (!qm_Role1->RemoveItem(itemId, 0, 200, 0)) qm_Role1->RemoveItem(itemId, 0, 200, 20);
}

void TDrel_BuildShip::ConsumePartMaterials(uint8_t partId) {
  const ShipItemRec* rec = ShipItems.Find(partId);
  if (!rec) return;
  for (const ShipItemRec::Material& m : rec->Materials)
    if (m.ItemId != 0 && m.Count > 0) RemoveMaterial(m.Count, m.ItemId);
}

// ---- the yard's life -----------------------------------------------------------------

void TDrel_BuildShip::Reset() {
  Slots.fill(ShipPartRec{});
  for (auto& g : Stock) g.fill(ShipPartRec{});
  Workers.fill(ShipPartRec{});
  StageTimers.fill(0);
  StageFrames.fill(0);
  AnimFrames.fill(0);
  AnimTimers.fill(0);
  GroupCursor.fill(0);
  UpperFirst = 13;
  LowerFirst = 28;
  FirstGroup = 1;
}

void TDrel_BuildShip::EnterYard() {
  UpperFirst = 13;
  LowerFirst = 28;
  FirstGroup = 1;
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 5;
  if (qm_ControlForm) qm_ControlForm->SetVisible(false);
  OpenBuildStock();
}

// The model object survives this, so later messages can still reach it; CloseBuildShip is the one
// that frees it.
void TDrel_BuildShip::LeaveYard() {
  Reset();
  CloseBuildStock();
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 1;
  if (qm_ControlForm) qm_ControlForm->SetVisible(true);
}

// The panel is closed while the model still exists. Calling this without a model is harmless to
// the pointer, as resetting an empty one does nothing.
void CloseBuildShip() {
  CloseBuildStock();
  SeaState::Of(SeaModule::Get()).BuildShip.reset();
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 1;
  if (qm_ControlForm) qm_ControlForm->SetVisible(true);
}
