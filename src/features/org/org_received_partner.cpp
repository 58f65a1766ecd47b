// Code 179: the combat partner link: the invitation and its answer, the
// rapport command, the partner and its cooperation and rapport values.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/org/org_received.h"
#include "features/org/org_state.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/table.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The answer to the partner invitation: 0x90 action 2 with the inviter and
// 1 (yes) or 2 (no).
void AnswerPartnerInvite(HandlerContext& ctx, bool yes) {
  if (ctx.Sender()) SendRapportAnswer(*ctx.Sender(), 2, static_cast<int32_t>(OrgState::Of(OrgModule::Get()).PartnerInviterId), yes ? 1 : 2);
}

}  // namespace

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
      OrgState::Of(OrgModule::Get()).PartnerInviterId = static_cast<uint32_t>(id);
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
