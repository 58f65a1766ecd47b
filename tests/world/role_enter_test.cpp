// Entering the game: the enter-game message fills the containers, the
// equipment, the record and the tail; short or damaged messages; the
// containers' packing and the own man's display.
#include <string>
#include <vector>

#include "datawriter/rolewriter.h"
#include "role_fixture.h"

namespace roletest {
namespace {

using datawriter::RoleItem;
using Equipment = std::array<RoleItem, 9>;

// The role's part of an enter-game message: without the game clock and the
// own man's record, as the handler passes it on.
std::string RolePart(const std::vector<RoleItem>& items, const Equipment& equipment,
                     const datawriter::Bytes& record = datawriter::RoleRecordWriter().Build(),
                     const datawriter::EnterGameTail& tail = {}) {
  // The game clock is the first four bytes and is skipped here; the own man's record is cut out
  // below.
  const datawriter::Bytes whole = datawriter::EnterGameMessage(0, items, equipment, {}, record, tail);
  std::string s(whole.begin() + 4, whole.end());
  // The man's record follows the item count (2 bytes), the list (5 bytes an item) and nine
  // equipment entries of 5 bytes, 45 in all. With two items it starts at 2 + 10 + 45 = 57.
  const size_t man = 2 + 5 * items.size() + 45;
  return s.erase(man, datawriter::kManRecordSize);
}

TEST_F(RoleTest, ANewRoleIsEmpty) {
  EXPECT_EQ(role->FEnterFlag, 1);
  EXPECT_EQ(role->ItemTotal, 0);
  for (int c = 0; c < Tqm_Role::kContainerCount; ++c) {
    EXPECT_EQ(role->ItemCounts[c], 0);
    EXPECT_EQ(role->UsedSlots[c], 0);
  }
  EXPECT_EQ(role->FPetIndex, 0);
  EXPECT_EQ(role->FMercenaryIndex, 0);
}

TEST_F(RoleTest, ItemKindsChooseTheirContainer) {
  // The rows sit on the edges of the kind ranges, such as 9/10, 17/18 and 33/34, and on the single
  // kinds inside them that go elsewhere, such as 34, 45 and 50. Containers count from 1 and 0
  // means none, so container 1 uses index 0 of ItemCounts and UsedSlots.
  const struct {
    uint8_t kind;
    int container;
  } cases[] = {{0, 1},  {9, 1},  {10, 2}, {17, 2}, {18, 3}, {33, 3}, {34, 4}, {35, 3}, {39, 3}, {40, 5},
               {43, 5}, {44, 3}, {45, 4}, {46, 3}, {47, 3}, {48, 0}, {49, 0}, {50, 5}, {51, 0}, {255, 0}};
  for (const auto& c : cases) EXPECT_EQ(Tqm_Role::ContainerOfKind(c.kind), c.container) << int(c.kind);
}

TEST_F(RoleTest, TheListFillsTheContainersAndAWornItemStaysOnlyInItsSlot) {
  Equipment equipment{};
  // The worn weapon is also in the list, with the same word and item byte. Its kind belongs to
  // container 1, so without its removal that container would hold two items beside 101.
  equipment[0] = {24064, 7, 90};
  role->LoadEnterRecord(RolePart(
      {{101, 1, 2}, {24064, 7, 90}, {102, 0, 0}, {103, 5, 1}, {104, 0, 0}, {105, 0, 3}, {106, 0, 0}}, equipment));
  // 106 has no container; 24064 went to the equipment.
  EXPECT_EQ(role->ItemTotal, 5);
  const int counts[5] = {1, 1, 1, 1, 1};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(role->ItemCounts[c], counts[c]) << c;
    EXPECT_EQ(role->UsedSlots[c], counts[c]) << c;  // packed after the worn item left
  }
  EXPECT_EQ(role->Slot(1, 0).ItemId, 101);
  EXPECT_EQ(role->Slot(1, 0).Word, 1);
  EXPECT_EQ(role->Slot(1, 0).ItemByte, 2);
  EXPECT_EQ(role->Slot(1, 0).Known, 1);
  EXPECT_EQ(role->Slot(3, 0).ItemId, 103);
  EXPECT_EQ(role->Slot(5, 0).ItemByte, 3);
  EXPECT_EQ(role->Equip[0].ItemId, 24064);
  EXPECT_EQ(role->Equip[0].Word, 7);
  EXPECT_EQ(role->Equip[0].ItemByte, 90);
  EXPECT_EQ(role->Equip[0].State, 0);
}

TEST_F(RoleTest, AnEmptyListAndEmptyEquipmentLeaveEverythingEmpty) {
  MakeOwnMan();
  // Worn slots count from 1 in this call, so slot 1 is Worn[0].
  man.SetWornItem(1, 555, 1, 1);
  role->LoadEnterRecord(RolePart({}, Equipment{}));
  EXPECT_EQ(role->ItemTotal, 0);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(role->UsedSlots[c], 0);
  // An empty slot does not change what the own man shows for it.
  EXPECT_EQ(man.Worn[0].ItemId, 555);
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(RoleTest, WarningLettersAreAnnouncedWithTheirCount) {
  const struct {
    int of58137, of58119;
    std::vector<std::string> lines;
  } cases[] = {
      {3, 0, {"目前身上有3封警告函，超过三封就被开除，慎思..."}},
      {0, 1, {"目前身上有1封警告函，超过三封就被开除，慎思..."}},
      {2, 1, {"目前身上有2封警告函，超过三封就被开除，慎思...", "目前身上有1封警告函，超过三封就被开除，慎思..."}},
      {0, 0, {}},
  };
  // The two ids are counted apart, and the line for 58137 comes first. Two and one therefore give
  // two lines, not one line with three.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.of58137 * 10 + c.of58119);
    notes.Notices.clear();
    Tqm_Role fresh;
    std::vector<RoleItem> items;
    // Each letter gets its own word, so the copies are distinct items.
    for (int i = 0; i < c.of58137; ++i) items.push_back({58137, static_cast<uint16_t>(i), 0});
    for (int i = 0; i < c.of58119; ++i) items.push_back({58119, static_cast<uint16_t>(i), 0});
    fresh.LoadEnterRecord(RolePart(items, Equipment{}));
    std::vector<std::string> lines;
    for (const auto& line : notes.Notices) {
      lines.push_back(line.text);
      EXPECT_EQ(line.colour, 0);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(RoleTest, TheRecordAndTheTailFollowTheEquipment) {
  datawriter::RoleRecordWriter record;
  // The top bit of this experience is set, so a signed 32-bit read on the way would turn it
  // negative.
  record.Money(777).CombatExp(0xF0000000u).FaceFigure(4, 9);
  datawriter::EnterGameTail tail;
  tail.talkValue = 200;
  tail.gameFlag = 3;
  tail.serverFlag = 1;
  // 2.75 has an exact binary form, so the test can compare it for equality.
  tail.serverValue = 2.75;
  tail.assistantPermission = 0x01020304;
  tail.featureWord = 0xBEEF;
  role->LoadEnterRecord(RolePart({{101, 0, 0}, {102, 0, 0}}, Equipment{}, record.Build(), tail));
  EXPECT_EQ(role->FMoney, 777u);
  EXPECT_EQ(role->FCombatExp, 0xF0000000u);
  EXPECT_EQ(role->FFace, 4);
  EXPECT_EQ(EnterTalkValue, 200u);
  EXPECT_EQ(EnterGameFlag, 3);
  EXPECT_EQ(ExtraChannelEnabled, 3);  // the same flag byte offers the ninth chat channel
  EXPECT_EQ(role->FServerFlag, 1);
  EXPECT_EQ(role->FServerValue, 2.75);
  EXPECT_EQ(AssistantPermission, 0x01020304u);
  EXPECT_EQ(EnterFeatureWord, 0xBEEF);
}

// Loading works straight through the message and does not roll back: the list is stored first,
// then the equipment, the record and the tail. Each row cuts the message in one of these parts and
// checks that the earlier ones stayed.
TEST_F(RoleTest, AShortMessageIsAnErrorAndKeepsWhatCameBefore) {
  Equipment equipment{};
  equipment[0] = {24064, 7, 90};
  datawriter::RoleRecordWriter record;
  record.Money(321);
  datawriter::EnterGameTail tail;
  tail.serverFlag = 5;
  const std::string full = RolePart({{101, 0, 0}, {24064, 7, 90}}, equipment, record.Build(), tail);
  // With two items the list ends at 12, the equipment at 57 and the 879-byte record at 936. The
  // tail's 22 bytes make 958.
  const size_t items = 2 + 10, equip = items + 45, rec = equip + 879;
  ASSERT_EQ(full.size(), rec + 22);
  // At 9 bytes the count and the first item (7 bytes) are complete and the second is not, so one
  // item is kept. At 15 bytes both listed items are in the bags, because the equipment has not
  // been read. Once it has, the worn weapon leaves the bags and the total falls to 1. The first
  // 100 bytes of the record already include the money.
  const struct {
    const char* name;
    size_t length;
    int total;       // items in the bags
    bool worn;       // the equipment was read
    bool money;      // the record was read
    bool serverFlag; // the tail's third byte was read
  } cases[] = {
      {"nothing", 0, 0, false, false, false},
      {"half a count", 1, 0, false, false, false},
      {"inside the list", 9, 1, false, false, false},
      {"inside the equipment", items + 3, 2, false, false, false},
      {"inside the record", equip + 100, 1, true, true, false},
      {"inside the tail", rec + 21, 1, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_Role fresh;
    EXPECT_THROW(fresh.LoadEnterRecord(std::string_view(full).substr(0, c.length)), TRoleRecordError);
    EXPECT_EQ(fresh.ItemTotal, c.total);
    EXPECT_EQ(fresh.Equip[0].ItemId, c.worn ? 24064 : 0);
    EXPECT_EQ(fresh.FMoney, c.money ? 321u : 0u);
    EXPECT_EQ(fresh.FServerFlag, c.serverFlag ? 5 : 0);
  }
}

TEST_F(RoleTest, ACountBeyondTheMessageIsAnErrorNotAnOverread) {
  std::string part = RolePart({{101, 0, 0}}, Equipment{});
  // The first two bytes are the item count, now 65535, while a single item follows.
  part[0] = static_cast<char>(0xFF);
  part[1] = static_cast<char>(0xFF);
  EXPECT_THROW(role->LoadEnterRecord(part), TRoleRecordError);
}

TEST_F(RoleTest, AnItemIdZeroIsNoItem) {
  // The entry with id 0 is skipped without using a slot, so 101 still lands in the first one.
  role->LoadEnterRecord(RolePart({{0, 5, 5}, {101, 0, 0}}, Equipment{}));
  EXPECT_EQ(role->ItemTotal, 1);
  EXPECT_EQ(role->UsedSlots[0], 1);
  EXPECT_EQ(role->Slot(1, 0).ItemId, 101);
}

TEST_F(RoleTest, AListLongerThanTheBagsHoldStopsAtTheirCapacity) {
  // All 600 entries have the same kind and compete for container 1. Those beyond the limit are
  // dropped without an exception.
  std::vector<RoleItem> items(600, RoleItem{101, 0, 0});
  role->LoadEnterRecord(RolePart(items, Equipment{}));
  EXPECT_EQ(role->ItemTotal, Tqm_Role::kMaxCarried);
  EXPECT_EQ(role->UsedSlots[0], Tqm_Role::kContainerSlots);
}

TEST_F(RoleTest, PackingClosesTheGaps) {
  // The words 0 to 5 tell the copies apart. With 1, 3 and 4 removed, packing must leave 0, 2 and 5
  // in that order.
  for (uint16_t w = 0; w < 6; ++w) role->StoreListedItem(101, w, 0);
  ASSERT_TRUE(role->RemoveItem(101, 1, 0, 0));
  ASSERT_TRUE(role->RemoveItem(101, 3, 0, 0));
  ASSERT_TRUE(role->RemoveItem(101, 4, 0, 0));
  // Word 4 is already gone, and the other copies do not match in its place: removal compares the
  // word as well as the id.
  EXPECT_FALSE(role->RemoveItem(101, 4, 0, 0));
  EXPECT_EQ(role->UsedSlots[0], 6);  // removing never lowers the mark
  role->PackItems();
  EXPECT_EQ(role->UsedSlots[0], 3);
  EXPECT_EQ(role->ItemCounts[0], 3);
  EXPECT_EQ(role->Slot(1, 0).Word, 0);
  EXPECT_EQ(role->Slot(1, 1).Word, 2);
  EXPECT_EQ(role->Slot(1, 2).Word, 5);
}

TEST_F(RoleTest, TheOwnManShowsTheRoleWornItemsAndFollowers) {
  MakeOwnMan();
  // Both follower indices count from 1: pet 1 is FPets[0] and mercenary 2 is FMercenaries[1].
  // Index 0 means there is none.
  role->FPetIndex = 1;
  role->FPets[0].Kind = 52005;
  role->FMercenaryIndex = 2;
  role->FMercenaries[1].Id = 9001;
  role->FMercenaries[1].Name = "merc";
  Equipment equipment{};
  equipment[2] = {24064, 1, 50};
  datawriter::RoleRecordWriter record;
  record.FaceFigure(3, 7).GoodEvil(-20).U8(78, 4).Status(10, 1).Status(5, 1).WorkSkill(2, 35, 0);
  // Several things the man shows come from items in the bags: 52005 gives the pet, 47040 the
  // bodyguard and 50521 the carry mark 2. The pet appears because its item matches the kind of the
  // current pet.
  role->LoadEnterRecord(RolePart({{52005, 0, 1}, {47040, 0, 1}, {43002, 0, 1}, {50521, 0, 0}, {24064, 1, 50}},
                                 equipment, record.Build()));
  EXPECT_EQ(man.Worn[2].ItemId, 24064);
  EXPECT_EQ(man.Worn[2].ItemByte, 50);
  EXPECT_EQ(man.Face, 3);
  EXPECT_EQ(man.Figure, 7);
  EXPECT_EQ(man.GoodEvil, -20);
  EXPECT_EQ(man.PkValue, 4);
  EXPECT_EQ(man.CarryMark, 2);
  EXPECT_EQ(man.CraftTitle, 3 + 20);
  // Status 5 is the lowest bit of the first flag byte and status 10 the highest bit of the second.
  EXPECT_EQ(man.StatusFlags1, 0x01);
  EXPECT_EQ(man.StatusFlags2, 0x80);
  EXPECT_EQ(man.Bodyguard, 47040);
  EXPECT_EQ(man.MercenaryId, 9001u);
  EXPECT_EQ(man.MercenaryName, "merc");
  EXPECT_EQ(man.PetKind, 52005u);
}

TEST_F(RoleTest, ThePetShowsOnlyWhenItIsTheCurrentPetsKind) {
  MakeOwnMan();
  role->FPetIndex = 1;
  role->FPets[0].Kind = 52006;
  // The bag holds the item of pet 52005 while the current pet is of kind 52006, so no pet is
  // shown.
  role->LoadEnterRecord(RolePart({{52005, 0, 1}}, Equipment{}));
  EXPECT_EQ(man.PetKind, 0u);
}

TEST_F(RoleTest, AStatusThatEndsClearsItsFlagAndKeepsTheOthers) {
  MakeOwnMan();
  // Status 10 is 0 in the role, so its bit 0x80 must go: 0xBF becomes 0x3F, with the low six bits
  // untouched.
  man.StatusFlags2 = 0xBF;  // status 10 shown, low six bits set
  man.StatusBytes[21] = 5;
  man.StatusBytes[22] = 6;
  // Status 22 is running, so the man keeps his byte of 6 and does not take over the role's 1.
  // Status 21 is 0 in the role, which clears its byte.
  role->FStatus[22] = 1;
  role->SyncStatusToOwnMan();
  EXPECT_EQ(man.StatusFlags2, 0x3F);
  EXPECT_EQ(man.StatusBytes[21], 0);
  EXPECT_EQ(man.StatusBytes[22], 6);
}

TEST_F(RoleTest, RestoringVitalsKeepsStatus17) {
  role->FMaxEssence = 100;
  role->FMaxQi = 500;
  // Starting every status at 4 makes the one that survives stand out from those that are reset.
  role->FStatus.fill(4);
  role->RestoreVitals();
  EXPECT_EQ(role->FEssence, 100);
  EXPECT_EQ(role->FQi, 500);
  for (int i = 0; i < Tqm_Role::kStatusCount; ++i) EXPECT_EQ(role->FStatus[i], i == 17 ? 4 : 0) << i;
}

}  // namespace
}  // namespace roletest
