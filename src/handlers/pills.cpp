// Code 176: the attribute window of the rebirth and attribute pills and
// their results; code 179: the combat partner link.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/items_module.h"
#include "features/skills/wex_delskillform.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/table.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The window's mode and flag of a pill window sub-code; flag -1 leaves the
// flag as it is. False for the other sub-codes.
bool PillWindowMode(uint8_t sub, uint8_t& mode, int& flag) {
  static constexpr struct {
    uint8_t sub, mode;
    int flag;
  } kModes[] = {{1, 1, -1},  {4, 2, -1},  {5, 5, 1},    {7, 3, 0},    {9, 4, 0},    {11, 6, 1},
                {13, 7, 1},  {15, 8, -1}, {17, 9, 1},   {19, 10, -1}, {21, 11, -1}, {23, 12, -1}};
  for (const auto& m : kModes)
    if (m.sub == sub) {
      mode = m.mode;
      flag = m.flag;
      return true;
    }
  return false;
}

// The result line of the first result of sub-codes 6..24 (even).
const char* PillCountRefusal(uint8_t sub) {
  switch (sub) {
    case 6: return "吃红蛋的数量太多";
    case 8: return "一生最多吃10颗";
    case 10:
    case 12:
    case 14:
    case 18:
    case 20: return "使用超过次数";
    default: return nullptr;
  }
}

}  // namespace

void OnAttributePill(HandlerContext&, const std::string& payload) {
  FieldReader r(payload, "attribute pill (0xB0)");
  const uint8_t sub = r.NextU8("sub-code");
  uint8_t mode = 0;
  int flag = -1;
  if (PillWindowMode(sub, mode, flag)) {
    // The seven values are read whole before the window changes.
    std::array<uint8_t, 7> values{};
    for (uint8_t& v : values) v = r.NextU8("attribute value");
    ItemsModule::Get().OpenPillWindow(mode, values, flag);
    return;
  }
  if (sub == 0 || sub > 25) return;
  const uint8_t result = r.NextU8("result");
  if (sub == 2 || sub == 3) {
    if (result == 1) AddNote(sub == 2 ? "您已经使用过脱胎换骨丹" : "您已经使用过易筋洗髓丹", 0);
    if (result == 2) AddNote("您所设定的属性值不符合规定", 0);
    if (result == 3) AddNote("设定属性成功", 0);
    if (result >= 1 && result <= 3) ItemsModule::Get().ClosePillWindow();
    return;
  }
  if (sub == 25) {
    static constexpr const char* kLines[] = {"已使用过完美属性丹", "已拥有基本武功，无法使用此物品",
                                             "初始属性错误，不能使用", "已佩戴用于属性的装备，无法使用此物品"};
    if (result >= 1 && result <= 4) AddNote(kLines[result - 1], 0);
    ItemsModule::Get().ClosePillWindow();
    return;
  }
  // 6, 8, ..., 24: the window closes whatever the result.
  if (result == 1) {
    if (const char* line = PillCountRefusal(sub)) AddNote(line, 0);
  }
  if (result == 2) AddNote("您所设定的属性值不符合规定", 0);
  if (result == 3) AddNote("设定属性成功", 0);
  ItemsModule::Get().ClosePillWindow();
}

void OnPartnerLink(HandlerContext& ctx, const std::string& payload) {
  FieldReader r(payload, "partner link (0xB3)");
  const uint8_t sub = r.NextU8("sub-code");
  // The player name of a character on the map; lines that name a character
  // who is not on the map are not written.
  const auto named = [](int32_t id, const char* text) {
    const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
    if (man) AddNote(man->Name + text, 0);
  };
  switch (sub) {
    case 1: {
      const int32_t id = r.NextI32("character id");
      if (!qm_GameSet || !qm_GameSet->PartnerInvites) return;
      ctx.Records.PartnerInviterId = static_cast<uint32_t>(id);
      const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
      AskOkCancel(id, (man ? man->Name : std::string()) + "想要邀你成为合体对象",
                  [&ctx](uint8_t answer, int32_t) { AnswerPartnerInvite(ctx, answer != 0); });
      return;
    }
    case 2: named(r.NextI32("character id"), "对你使用感情培养指令"); return;
    case 3: named(r.NextI32("character id"), "与你取消合体关系"); return;
    case 4: AddNote("使用感情培养指令成功", 0); return;
    case 5: AddNote("合体对象不在线上", 0); return;
    case 6: AddNote("配合度不足", 0); return;
    case 7: AddNote("您没有合体对象", 0); return;
    case 8: named(r.NextI32("character id"), "已有其他合体对象"); return;
    case 9: named(r.NextI32("character id"), "与您成为合体对象"); return;
    case 10: {
      const int32_t id = r.NextI32("character id");
      const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
      if (man) AddNote("指定" + man->Name + "成为合体对象失败", 0);
      return;
    }
    case 11: {
      const uint32_t partner = r.NextU32("partner id");
      const uint8_t cooperation = r.NextU8("cooperation");
      const uint8_t rapport = r.NextU8("rapport");
      if (qm_Role1) {
        qm_Role1->PartnerId = partner;
        qm_Role1->FAttr82 = cooperation;
        qm_Role1->FAttr84 = rapport;
      }
      AddNote("目前的配合度:" + std::to_string(cooperation) + " " + "目前默契值:" + std::to_string(rapport), 0);
      return;
    }
    case 12: {
      const uint8_t cooperation = r.NextU8("cooperation");
      if (qm_Role1) qm_Role1->FAttr82 = cooperation;
      AddNote("目前的配合度:" + std::to_string(cooperation), 0);
      return;
    }
    default: return;
  }
}

void AnswerPartnerInvite(HandlerContext& ctx, bool yes) {
  if (ctx.Sender()) SendRapportAnswer(*ctx.Sender(), 2, static_cast<int32_t>(ctx.Records.PartnerInviterId), yes ? 1 : 2);
}

// 0x7A: the mode (3 life skills: u16 index, u8 new level each; 2 martial
// skills: u16 id each; another mode ends the list), the records to the end.
void OnSkillsRemoved(HandlerContext&, const std::string& payload) {
  FieldReader r(payload, "skills removed (0x7A)");
  const uint8_t mode = r.NextU8("mode");
  while (r.Remaining() > 0) {
    if (mode == 3) {
      const uint16_t index = r.NextU16("life skill");
      const uint8_t level = r.NextU8("new level");
      ApplyLifeSkillLowered(index, level);
    } else if (mode == 2) {
      ApplyMartialSkillRemoved(r.NextU16("skill id"));
    } else {
      break;
    }
  }
  FinishSkillsRemoved();
}
