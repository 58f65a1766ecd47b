// Code 189 sub-codes 63 and 73: the mail tables (the confession wall's
// records) and deletions, and another player's confession.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"
#include "features/org/org_received_answers.h"
#include "protocol/requests/trade.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

void OnMailMessage(const std::string& rest) {
  const uint8_t kind = FieldReader(rest, "mail message (189/63)").U8(0, "kind");
  // The rest after the kind byte. For the bytes 3, 1 the kind is 3 and data holds the 1, which
  // notes a successful deletion; a message of the kind byte alone leaves data empty.
  const std::string_view data = std::string_view(rest).substr(1);
  switch (kind) {
    case 1:
      OrgModule::Get().LoadMailTable(data);
      return;
    case 2:
      OrgModule::Get().LoadNoteTable(data);
      return;
    case 3: {
      const uint8_t result = FieldReader(data, "mail deletion (189/63)").U8(0, "result");
      if (result == 1) AddNote("删除成功", 0);
      if (result == 2) AddNote("删除失败", 0);
      return;
    }
    case 4:
      if (FieldReader(data, "mail result (189/63)").U8(0, "result") == 1) AddNote("加油成功", 0);
      return;
    default: return;
  }
}

void OnConfession(HandlerContext& ctx, const std::string& rest) {
  const int32_t proposer = FieldReader(rest, "confession (189/73)").NonNegativeI32(0, "proposer id");
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(proposer)) : nullptr;
  // For a proposer who is not found, no question is asked and no answer is sent.
  if (!man) return;
  // Below 1200 the confession is refused without asking: 1199 sends the refusal, 1200 asks the
  // player.
  if (static_cast<int32_t>(ctx.ServerValue()) < 1200) {
    if (ctx.Sender()) SendConfessionAnswer(*ctx.Sender(), false, proposer);
    AddNote("上线时数不足", 0);
    return;
  }
  // The proposer travels as the question's kind and comes back in the callback. ctx is captured by
  // reference, so it must outlive the open question.
  AskOkCancel(proposer, "是否接受" + man->Name + "告白",
              [&ctx](uint8_t answer, int32_t kind) { AnswerConfession(ctx, answer == 1, kind); });
}

void AnswerConfession(HandlerContext& ctx, bool ok, int32_t kind) {
  // The sender is tested when the answer comes, as it may be absent by then.
  if (kind == -1 || !ctx.Sender()) return;
  SendConfessionAnswer(*ctx.Sender(), ok, kind);
}
