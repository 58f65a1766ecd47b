// The map events' received codes of codes 0x7D, 0x8B and 0x9E: the answers
// to map event requests, the rest price's prompt and an item's effect on a
// character of the map.
// Payloads are read with the checked reader: a short one ends its handler
// with an error.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/events/events_received.h"
#include "protocol/requests/move.h"
#include "protocol/requests/stall.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

void OnItemEffect(const std::string& p) {
  const FieldReader r(p, "item effect (0x9E)");
  const uint16_t item = r.U16(0, "item");
  const auto id = static_cast<uint32_t>(r.I32(5, "man id"));
  if (ManManager)
    if (Tqm_Man* man = ManManager->FindMan(id)) man->ShowItemEffect(item);
}

namespace {

// The answer to the server's prompt (the rest price): OK first spends the
// travel merchant's item when its rest was called (the command panel's
// talked-to NPC is 58204) and confirms the prompt; either answer lets the
// map events run again and ends the scene action that led to it.
void OnPromptClosed(Tqm_MsgSender* sender, uint8_t answer) {
  if (answer == 1 && sender) {
    if (Tqm_CommandForm* command = qm_CommandForm; command && command->TalkNpcId == 58204) {
      std::string payload(1, '\x01');
      payload.push_back(static_cast<char>(command->UseItemByte));
      SendCoupleRequest(*sender, 15, payload);
      command->TalkNpcId = 0;
    }
    SendPromptClosed(*sender);
  }
  if (Mib_Event) {
    Mib_Event->CloseFight = 0;
    Mib_Event->FWait = 0;
  }
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

}  // namespace

void OnRestPrice(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "rest price (0x8B)");
  const int32_t price = r.I32(0, "price");
  Tqm_MsgSender* sender = ctx.Sender();
  AskOkCancel(0, "休息要花银两 " + std::to_string(price) + " ," + "要休息吗?",
              [sender](uint8_t answer, int32_t) { OnPromptClosed(sender, answer); });
  // No map event starts while the prompt is shown.
  if (Mib_Event) Mib_Event->CloseFight = 1;
}

// The server's answer to a map event request: the event number and the
// effects it allows (none: the event was refused).
void OnEventValues(const std::string& p) {
  if (Mib_Event) Mib_Event->AnswerEvent(p);
}
