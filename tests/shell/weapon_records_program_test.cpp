// The real program, headless, against the loopback server: the weapon
// records the server sends (code 50) are read where it put them. The
// description of the weapon in hand shows the record's strength, durability,
// flags and attributes; the server's update of the weapon in hand changes
// the durability it shows and nothing else; the ancient weapon's attribute
// item lists the record's attributes and asks the server to raise the one
// chosen.
#include <SDL.h>

#include <string>
#include <vector>

#include "features/items/qm_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "features/lists/list_pages_rows.h"
#include "graphics/widgets/qm_label.h"
#include "loopback/loopback_men.h"
#include "program_loopback_fixture.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "world/qm_role.h"

namespace shelltest {
namespace weapon_records {
namespace {

void Put16(std::string& rec, size_t at, uint16_t v) {
  rec[at] = static_cast<char>(v & 0xFF);
  rec[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& rec, size_t at, uint32_t v) {
  Put16(rec, at, static_cast<uint16_t>(v & 0xFFFF));
  Put16(rec, at + 2, static_cast<uint16_t>(v >> 16));
}
std::string Word(uint16_t v) {
  std::string s(2, '\0');
  Put16(s, 0, v);
  return s;
}

// The attribute weapon 11180 (second word 0x0A0B) as the server sends it:
// attack +2 and recovery +4, the indestructible-crystal flag, durability
// 80 of 100, strength 200; the bytes nothing reads are 0x5A.
std::string AncientRecord(uint32_t owner) {
  std::string rec(25, '\x5A');
  Put16(rec, 0, 0x0A0B);
  Put32(rec, 2, owner);
  Put16(rec, 6, 11180);
  rec[8] = 1;
  rec[9] = 15, rec[10] = 2, rec[11] = 12, rec[12] = 4;
  Put16(rec, 15, 80), Put16(rec, 17, 100), Put16(rec, 21, 200), Put16(rec, 23, 0);
  return rec;
}

// The special weapon 15903 (second word 0x0C0D): form 4 (the sword),
// restoring powder used, defence +2, durability 999 of 1000, strength 500.
std::string SpecialRecord(uint32_t owner) {
  std::string rec(24, '\x5A');
  Put16(rec, 0, 0x0C0D);
  Put32(rec, 2, owner);
  rec[6] = 4, rec[7] = 2;
  rec[8] = 16, rec[9] = 2, rec[10] = 0, rec[11] = 0;
  Put16(rec, 14, 999), Put16(rec, 16, 1000), Put16(rec, 20, 500), Put16(rec, 22, 0);
  return rec;
}

class WeaponRecordsProgramTest : public ProgramLoopbackTest {
 protected:
  // The inventory open (Ctrl+3 when it is closed).
  bool OpenInventory() {
    Tqm_ItemForm* form = ItemsView().Inventory();
    if (!form->Visible) CtrlKey(SDLK_3);
    return RunUntil([form] { return form->Visible; }, 20);
  }
  // The mouse rested on the weapon position of the open inventory: the
  // description of the weapon in hand, or null when none shows.
  Tqm_ItemInfoForm* DescribeWeaponInHand() {
    Tqm_EquipImage* hand = nullptr;
    for (Tqm_EquipImage* slot : ItemsView().Inventory()->EquipSlots)
      if (slot->Value == 6) hand = slot;
    if (!hand) return nullptr;
    Tqm_ItemInfoForm* info = ItemsView().ItemInfoPopup();
    program->Input().InjectMouseMove(5, 5);
    if (!RunUntil([info] { return !info->Visible; }, 200)) return nullptr;
    const TPoint at = Centre(hand);
    program->Input().InjectMouseMove(at.X, at.Y);
    const uint16_t id = qm_Role1->Equip[5].ItemId;
    if (!RunUntil([info, id] { return info->Visible && info->ItemId == id; }, 200)) return nullptr;
    return info;
  }
  // One piece of the item given by the server, put on the quick-use bar's
  // entry 0; false when it did not arrive.
  bool PutOnBar(uint16_t id) {
    server.GiveItems(id, 1);
    if (!RunUntil([id] { return qm_Role1->CountItem(id) >= 1; }, 200)) return false;
    Tqm_Role& role = *qm_Role1;
    const int c = Tqm_Role::ContainerOfItem(id);
    if (c < 1 || c > 4) return false;
    const auto& bag = role.Bags[static_cast<size_t>(c - 1)];
    for (int slot = 0; slot < role.UsedOf(c); ++slot)
      if (bag[static_cast<size_t>(slot)].ItemId == id) {
        role.SetShortcutEntry(0, c, slot);
        return role.Shortcuts[0].ItemId == id;
      }
    return false;
  }
  static std::string Caption(const Tqm_ItemInfoForm& info, size_t k) { return info.PanelLabels[k]->Caption; }
};

// Each table: the whole record received, then an update of the weapon in
// hand (value B 0x4444, value A the new durability, the byte 7).
TEST_F(WeaponRecordsProgramTest, TheDescriptionOfTheWeaponInHandReadsItsRecordAndItsUpdate) {
  ASSERT_TRUE(EnterQuietGame());
  const uint32_t own = qm_Role1->FCharacterId;
  const struct {
    const char* name;
    RoleEquipRec hand;
    std::string message;  // sub-code and record
    uint8_t update;       // the update's sub-code
    std::string weaponName, strength, armour, durability, maxDurability, flagLine, first, second;
    uint16_t newDurability;
    int32_t newDurabilityLeft;
  } cases[] = {
      {"attribute weapon", {11180, 0x0A0B, 0, 0}, std::string("\x6A") + Word(1) + AncientRecord(own), 107, "",
       "武器强度   +300", "", "80", "100", "无毁水晶效果存在", "属性:攻 +2", "属性:回 +4", 1000, 215},
      {"cultivated weapon", {15903, 0x0C0D, 0, 0}, std::string("\x4A") + SpecialRecord(own), 77, "青霜剑",
       "武器强度   +500", "防具强度   +100", "999", "1000", "已使用过还原粉", "属性:防 +2", "尚未设定武器属性", 65,
       219},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm_Role1->Equip[5] = c.hand;
    server.SendShort(0x32, c.message);
    Step(5);
    ASSERT_TRUE(OpenInventory());
    Tqm_ItemInfoForm* info = DescribeWeaponInHand();
    ASSERT_NE(info, nullptr);
    if (!c.weaponName.empty()) {
      EXPECT_EQ(info->NameLabel->Caption, c.weaponName);
    }
    EXPECT_EQ(Caption(*info, 4), c.strength);
    EXPECT_EQ(Caption(*info, 6), c.armour);
    EXPECT_EQ(Caption(*info, 2), c.durability);
    EXPECT_EQ(Caption(*info, 3), c.maxDurability);
    EXPECT_EQ(Caption(*info, 7), c.flagLine);
    EXPECT_EQ(info->WarnLabel1->Caption, c.first);
    EXPECT_EQ(info->WarnLabel2->Caption, c.second);

    server.SendShort(0x32, std::string(1, static_cast<char>(c.update)) + Word(0x4444) + Word(c.newDurability) + "\x07");
    Step(5);
    info = DescribeWeaponInHand();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Caption(*info, 2), std::to_string(c.newDurability));
    EXPECT_EQ(info->PanelLabels[2]->Left, c.newDurabilityLeft);
    // The attributes, strength and full durability stay the record's.
    EXPECT_EQ(Caption(*info, 3), c.maxDurability);
    EXPECT_EQ(Caption(*info, 4), c.strength);
    EXPECT_EQ(info->WarnLabel1->Caption, c.first);
    EXPECT_EQ(info->WarnLabel2->Caption, c.second);
  }
}

// Item 44097 (from the quick-use bar, which opens the window the bag does)
// with the ancient weapon in hand: the window shows the two
// attribute lines of the weapon's record; a row of a level below 10 asks
// the server to raise that attribute of that weapon.
TEST_F(WeaponRecordsProgramTest, TheAncientWeaponsAttributeItemListsAndRaisesTheRecordsAttributes) {
  ASSERT_TRUE(EnterTownQuietly());
  qm_Role1->Equip[5] = RoleEquipRec{11180, 0x0A0B, 0, 0};
  server.SendShort(0x32, std::string("\x6A") + Word(1) + AncientRecord(qm_Role1->FCharacterId));
  Step(5);
  ASSERT_TRUE(PutOnBar(44097));
  AltKey(SDLK_1);
  TDrel_Form* list = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        list = NpcTalkView().TextWindow();
        return list && list->Shown() && list->Title() == "上古武器属性";
      },
      20));
  EXPECT_EQ(list->Lines(), (std::vector<std::string>{"属性:攻 +2", "属性:回 +4"}));
  const TRect row = list->DrawnRowRect(1);
  Click(TPoint{row.Left + 4, (row.Top + row.Bottom) / 2});
  ASSERT_TRUE(RunUntil([&] { return !ReceivedStartingWith(0x31, "\x72").empty(); }, 20));
  // 0x31 0x72, the weapon's second word, 44097, the attribute's kind (12).
  EXPECT_EQ(ReceivedStartingWith(0x31, "\x72"), std::vector<std::string>{"31 72 0B 0A 41 AC 0C"});
}

// The own character's worn items (message 23) with the attribute weapon in
// hand whose record holds the burst attribute (kind 11) without a paired
// art ask for the art: the list of kind 23 opens for the weapon's second
// word. With the art paired in the record nothing opens.
TEST_F(WeaponRecordsProgramTest, AnUnpairedBurstAttributeOfTheWeaponInHandAsksForItsArt) {
  ASSERT_TRUE(EnterQuietGame());
  const uint32_t own = qm_Role1->FCharacterId;
  qm_Role1->Equip[5] = RoleEquipRec{11180, 0x0A0B, 0, 0};
  const auto burstAsked = [] {
    const TDrel_Form* list = NpcTalkView().TextWindow();
    return list && list->Shown() && list->ListKind() == list_pages::ChoiceListKind(23);
  };
  for (const uint16_t art : {uint16_t{1701}, uint16_t{0}}) {
    SCOPED_TRACE(art);
    std::string rec = AncientRecord(own);
    rec[9] = 11, rec[10] = 3;  // the burst attribute, level 3
    Put16(rec, 23, art);
    server.SendShort(0x32, std::string("\x6A") + Word(1) + rec);
    Step(5);
    server.SendShort(0x17, loopback::WornItems(own, {{6, 11180, 0x0A0B, 0}}));
    if (art != 0) {
      Step(10);
      EXPECT_FALSE(burstAsked());
      continue;
    }
    ASSERT_TRUE(RunUntil(burstAsked, 50));
    EXPECT_EQ(NpcTalkView().TextWindow()->UserValue(), 0x0A0B);
  }
}

}  // namespace
}  // namespace weapon_records
}  // namespace shelltest
