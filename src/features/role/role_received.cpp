// The own role's received codes: the record after a fall
// and on request, single, indexed and list attributes, an item's value, the
// martial-skill list, a switched martial art and the opponent-strength line.
// Every payload is read with the checked reader: a short one ends its handler
// with an error, and what the handler stored before stays.
#include "features/role/role_received.h"
#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_bodymanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// A five-byte value (a sign byte, then 32 bits) at the reader's position.
int64_t NextValue(FieldReader& r, const char* field) { return FiveBytesToInt64(r.NextBytes(5, field)); }

}  // namespace

void OnRoleRecord(const std::string& p) {
  const FieldReader r(p, "role record after a fall (0x1D)");
  const auto id = static_cast<uint32_t>(r.NonNegativeI32(0, "man id"));
  const uint16_t item = r.U16(4, "item id");
  const uint16_t value = r.U16(6, "value");
  const uint16_t x = r.U16(8, "x");
  const uint16_t y = r.U16(10, "y");
  if (item != 0 && BodyManager) BodyManager->AddBody(static_cast<int32_t>(id), item, value, x, y);
  // The item list, a 50-byte man record (not used here), the role record.
  const size_t count = r.U16(12, "item count");
  const size_t manAt = 14 + 5 * count;
  r.Span(manAt, 50, "man record");
  const bool own = qm_Role1 && id == qm_Role1->FCharacterId;
  if (!own) {
    if (ManManager) ManManager->RemoveMan(id);
    return;
  }
  // The whole record must be there before the role's items are emptied.
  r.Span(manAt + 50, Tqm_Role::kRecordSize, "role record");
  const std::string_view whole(p);
  std::string message(whole.substr(12, manAt - 12));
  message += whole.substr(manAt + 50);
  qm_Role1->ClearAllItems();
  qm_Role1->BeltBag.fill({});
  qm_Role1->LoadRecord29(message);
  if (Tqm_Man* man = OwnMan()) man->StopHere();
  if (qm_MenuHandler) qm_MenuHandler->Hover = nullptr;
}

void OnRoleRecord2(const std::string& p) {
  if (!qm_Role1) return;
  qm_Role1->LoadRecord159(p);
}

void OnAttributes(const std::string& p) {
  FieldReader r(p, "attributes (0x7B)");
  while (r.Remaining() > 0) {
    const uint8_t code = r.NextU8("attribute code");
    const int64_t value = NextValue(r, "value");
    if (qm_Role1) qm_Role1->SetAttribute(code, value);
  }
}

void OnIndexedAttributes(const std::string& p) {
  FieldReader r(p, "indexed attributes (0x72)");
  while (r.Remaining() > 0) {
    const uint8_t code = r.NextU8("attribute code");
    const uint8_t index = r.NextU8("index");
    const int64_t value = NextValue(r, "value");
    if (qm_Role1) qm_Role1->SetIndexedAttribute(code, index, value);
  }
}

void OnIndexedAttributes2(const std::string& p) {
  FieldReader r(p, "list attributes (0x76)");
  while (r.Remaining() > 0) {
    const uint8_t code = r.NextU8("list code");
    const uint8_t index = r.NextU8("index");
    const uint8_t field = r.NextU8("field");
    const int64_t value = NextValue(r, "value");
    if (qm_Role1) qm_Role1->SetListAttribute(code, index, value, field);
  }
}

void OnItemValue(const std::string& p) {
  const FieldReader r(p, "item value (0x93)");
  const uint16_t item = r.U16(0, "item id");
  const uint16_t value = r.U16(2, "value");
  const uint8_t oldByte = r.U8(4, "old item byte");
  const uint8_t life = r.U8(5, "new item byte");
  if (qm_Role1) qm_Role1->UpdateItemValue(item, value, life, oldByte);
}

void OnSkillList(const std::string& p) {
  if (qm_Role1) qm_Role1->LoadSkillList(p);
}

void OnArtSwitch(const std::string& p) {
  const FieldReader r(p, "martial-art switch (0x6E)");
  const uint8_t slot = r.U8(0, "slot");
  if (slot >= Tqm_Role::kSpecialSkillCount) r.BadValue(0, slot, "slot");
  const uint16_t art = r.U16(1, "art");
  if (!qm_Role1) return;
  uint16_t& place = qm_Role1->FSpecialSkills[slot];
  if (place == art) AddNote("武功切换失败, 请稍候再试", 0);
  place = art;
  SkillsModule::Get().RefreshSkillPanel();
  // In a battle the command bar's menus follow the switched art.
  if (QoFight) QoFight->RebuildCommandTable();
}

void OnOpponentStrength(const std::string& p) {
  static const char* const kTexts[] = {
      "",
      " 简直就是不堪一击!",
      " 这种对手",
      " 要往哪里跑?",
      " 看起来好像很好欺负的样子",
      " 看起来比你弱小一些",
      " 看起来跟你旗鼓相当",
      "你需要些运气才能打败这样的敌人...",
      "看来你可能需要很多的运气跟一些超级装备!",
      "你为什么不干脆先帮自己挖好坟墓呢?"};
  const FieldReader r(p, "opponent strength (0x75)");
  const uint8_t k = r.U8(0, "judgement");
  if (k < 1 || k > 9) r.BadValue(0, k, "judgement");
  // The character the player last picked to evaluate.
  const std::string name = qm_CommandForm ? qm_CommandForm->EvaluatedName : std::string();
  if (k == 2) AddNote("你赤手空拳就可以打败 " + name + kTexts[2], 0);
  else if (k == 3) AddNote("嘿嘿! 这下看 " + name + kTexts[3], 0);
  else if (k <= 6) AddNote(name + kTexts[k], 0);
  else AddNote(kTexts[k], 0);
}
