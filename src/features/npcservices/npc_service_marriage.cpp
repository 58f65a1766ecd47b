// The marriage NPC's services: proposing, booking a wedding, divorcing.
#include "features/npcservices/npc_service.h"

#include "base/qm_textutil.h"
#include "features/npcservices/npc_service_parts.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/table.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "world/qm_man.h"
#include "world/qm_role.h"
#include "world/qm_rolebonds.h"

namespace npcsvc {

namespace {

std::string TrimmedSpouseName() { return TrimBlanks(RoleBonds.SpouseName); }

bool MarriageField() { return qm_Role1 && qm_Role1->FSpouse != 0; }

// The school token: exactly one of the school's token item.
bool HoldsExactlyOne(uint16_t itemId) { return qm_Role1 && qm_Role1->CompareItemCount(itemId, 2, 1); }

uint16_t School() { return qm_Role1 ? qm_Role1->GetOwnSchool() : 0; }

// Schools 10 and 19 marry only lay disciples (those who hold the token).
bool LayDiscipleRefuses() {
  const uint16_t school = School();
  if ((school == 10 && !HoldsExactlyOne(50060)) || (school == 19 && !HoldsExactlyOne(50521))) {
    Line("俗家弟子才能结婚");
    return true;
  }
  return false;
}

// School 23 without its token: marrying makes the player leave the school.
bool LeavesSchool() { return School() == 23 && !HoldsExactlyOne(50606); }

constexpr const char* kLeaveSchoolPrompt = "贵门派结婚会触发叛派，确定要结婚吗？";

void AskWedding(int32_t dialogKind) {
  AskOkCancel(dialogKind, kLeaveSchoolPrompt,
              [](uint8_t answer, int32_t key) { WeddingChoice(answer, key); });
}

// The proposal pick: the next clicked character (not the own man) gets the
// proposal when it is an online player; a merchant cannot be married.
void StartPartnerPick() {
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(6);
  qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
    if (qm_CommandForm) qm_CommandForm->PickMarriagePartner();
  });
  Line("请慎重点选你的结婚对象");
}

}  // namespace

bool MarriageService(int32_t code) {
  Tqm_MsgSender* s = qm_MsgSender;
  const bool married = MarriageField() || !TrimmedSpouseName().empty();
  switch (code) {
    case 20:
      if (married) return Line("你已婚"), true;
      if (LayDiscipleRefuses()) return true;
      if (LeavesSchool()) return AskWedding(1), true;
      StartPartnerPick();
      return true;
    case 21:
      if (!MarriageField() || TrimmedSpouseName().empty()) return Line("你不是已婚者"), true;
      if (qm_CommandForm) qm_CommandForm->SpouseName = TrimmedSpouseName();
      AskOkCancel(0, "你确定要离婚吗？", [](uint8_t answer, int32_t) {
        if (qm_CommandForm) qm_CommandForm->AnswerDivorce(answer);
      });
      return true;
    case 28:
      if (LayDiscipleRefuses()) return true;
      if (Money() < 2000) return Line("钱不够"), true;
      if (married) return Line("已婚者不能预约婚礼"), true;
      if (LeavesSchool()) return AskWedding(0), true;
      if (s) SendWeddingRequest(*s, "\x01");
      return true;
    case 29:
      if (s) SendWeddingRequest(*s, "\x09");
      return true;
    case 39:
      if (s) SendWeddingRequest(*s, "\x0d");
      return true;
    case 83:
      if (Money() < 3000000) return Line("身上钱不够"), true;
      AskOkCancel(0, "你确定要离婚吗？", [](uint8_t answer, int32_t) {
        if (qm_CommandForm) qm_CommandForm->AnswerPaidDivorce(answer);
      });
      return true;
    default:
      return false;
  }
}

void StartWeddingPartnerPick() { StartPartnerPick(); }

}  // namespace npcsvc

void WeddingChoice(int32_t answer, int32_t dialogKind) {
  if (answer != 1) return;
  if (dialogKind == 0) {
    if (qm_MsgSender) SendWeddingRequest(*qm_MsgSender, "\x01");
  } else if (dialogKind == 1) {
    npcsvc::StartWeddingPartnerPick();
  }
}
