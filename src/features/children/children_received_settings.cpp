// The children's received codes that need no child of the own role (code
// 191): a child given away, an item a child dropped, the confirmations of
// the automatic-work settings and the common list window closing.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/children/children_received.h"
#include "features/npctalk/npctalk_module.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"
#include "world/qm_role.h"

// 191/66: a child handed to the system: fame and money take the two values,
// the good-and-evil value the low word of the first less 2,000.
void OnChildGivenAway(const std::string& rest) {
  const FieldReader r(rest, "child given away (191/66)");
  const int32_t fame = r.I32(0, "fame");
  const int32_t money = r.I32(4, "money");
  if (qm_Role1) {
    qm_Role1->SetAttribute(61, fame);
    qm_Role1->SetAttribute(60, money);
    qm_Role1->SetAttribute(69, static_cast<int32_t>(static_cast<uint32_t>(fame) & 0xFFFFu) - 2000);
  }
  AddNote("已成功将小孩送给系统", 0);
}

// 191/81: an item fell to the ground.
void OnChildItemDropped(const std::string& rest) {
  const uint16_t item = FieldReader(rest, "item dropped (191/81)").U16(0, "item id");
  AddNote(EstateItemName(item) + "掉落地上", 0);
}

// 191/86: the resources kept from work are set.
void OnKeptResourcesSet(const std::string&) { AddNote("设定技能要保留的资源 完成", 0); }

// 191/87: the items picked up in battle are set.
void OnBattlePickupsSet(const std::string&) { AddNote("设定战斗时要捡的物品 完成", 0); }

// 191/96: the common list window closes when it shows.
void OnListWindowClosed(const std::string&) {
  NpcTalkModule::Get().CloseVisibleChoiceWindow();
}

// 191/97: the child has no room or cannot carry more.
void OnChildCarryFull(const std::string&) { AddNote("小孩空间或负重不足", 0); }

// 191/102: a password or secret code was wrong.
void OnWrongPasswordOrCode(const std::string&) { AddNote("输入密码或暗码错误", 0); }

// 191/103: where the gathered resources go (0 the child, 1 the bank, 2 the
// strongbox); other places say nothing.
void OnResourcePlaceSet(const std::string& rest) {
  static const char* const kPlaces[] = {"设定资源放置小孩身上 完成", "设定资源放置钱庄 完成", "设定资源放置保险箱 完成"};
  const uint8_t place = FieldReader(rest, "resource place (191/103)").U8(0, "place");
  if (place < 3) AddNote(kPlaces[place], 0);
}
