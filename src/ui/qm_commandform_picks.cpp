// The target picks the command panel answers for other features (marriage,
// the wedding, the spouse's love message, the ring question, sparring), the
// release of a pending pick, and the firework items used on the map.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/requests/answers.h"
#include "protocol/requests/npcservice.h"
#include "protocol/requests/stall.h"
#include "protocol/requests/table.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"
#include "world/drel_letcharfire.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

using cmdrule::Note;

// Answers the click that follows a command asking for a target. Each pick reads the character
// under the mouse at that moment, tests it by its own rules and then refuses, with or without a
// line in the log, or sends its request. The sparring pick also opens a countdown prompt and
// leaves SparringKey and SparringPending in the form. Fireworks need no target: the item id
// selects one of three forms, and the ids of nearby characters go along with the request.
constexpr int32_t kPickSparWaitSeconds = 60;
constexpr int32_t kDuelGroundMap = 2807;
constexpr uint16_t kDuelTicket = 37840;

// The character under the mouse at the click (null for anything else).
const Tqm_Man* PickedMan() {
  // The cast gives null both for an empty Hover and for an object that is no character, so callers
  // need one test only.
  return dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
}

bool IsOwn(const Tqm_Man* man) { return man && man == OwnMan(); }

bool IsOnline(int32_t id) { return qm_PlayerManager && qm_PlayerManager->Find(id) != nullptr; }

bool OnThisMap(const Tqm_Man& man) { return man.MapNo == cmdrule::SceneMap(); }

// Both ranges include their ends: 18 and 138 match, 19 and 137 do not.
bool MerchantNumber(int32_t n) { return (n >= 11 && n <= 18) || (n >= 138 && n <= 145); }

void ResetCursor() {
  if (qm_Cursor) qm_Cursor->Reset();
}

// The sparring wait: the countdown shown, only the second button, at x.
void PickSparWait(int32_t key, const std::string& text, int32_t buttonLeft) {
  // The form is shared with other prompts, so the countdown and buttons are set after Ask and
  // override whatever Ask left there.
  if (!DrelOKCancelForm) return;
  DrelOKCancelForm->Ask(key, text, kPickSparWaitSeconds, SparWaitAnswer);
  DrelOKCancelForm->CountdownShown = 1;
  if (DrelOKCancelForm->OkButton) DrelOKCancelForm->OkButton->SetVisible(false);
  if (DrelOKCancelForm->CancelButton) DrelOKCancelForm->CancelButton->Left = buttonLeft;
}

}  // namespace

void Tqm_CommandForm::PickMarriagePartner() {
  const Tqm_Man* man = PickedMan();
  if (!man || IsOwn(man)) return;
  // The merchant numbers count only for a character whose map number equals the scene's; any other
  // goes straight on to the online test.
  if (OnThisMap(*man) && MerchantNumber(man->GetFigure())) return Note("选择的对象无法联姻");
  if (!IsOnline(man->Id)) return;
  if (qm_MsgSender) SendProposal(*qm_MsgSender, man->Id);
  Note("讯息已送出等待回应");
}

void Tqm_CommandForm::PickWeddingTarget() {
  const Tqm_Man* man = PickedMan();
  if (!man || IsOwn(man) || !IsOnline(man->Id)) return;
  if (qm_MsgSender) SendWeddingTarget(*qm_MsgSender, man->Id);
}

void Tqm_CommandForm::PickSpouseForLoveMessage() {
  const Tqm_Man* man = PickedMan();
  const Tqm_Man* own = OwnMan();
  // Every refusal leaves through here, so the couple pose ends, request 11 goes out and the cursor
  // is reset. A null line does the same without a message. The successful path does not release
  // anything.
  const auto fail = [this](const char* line) {
    if (line) Note(line);
    ReleaseTargetMan();
  };
  if (!man || !own || man == own) return fail(nullptr);
  if (!qm_Role1 || man->Id != qm_Role1->FSpouse) return fail("对方必须是自己的配偶");
  // On a ship both positions are read as deck coordinates, otherwise as map coordinates. Widening
  // to 64 bits before subtracting keeps the squares below from overflowing.
  const bool atSea = qm_Role1->FShipId != 0;
  const int64_t dx = atSea ? int64_t{own->DeckX} - man->DeckX : int64_t{own->GetX()} - man->GetX();
  const int64_t dy = atSea ? int64_t{own->DeckY} - man->DeckY : int64_t{own->GetY()} - man->GetY();
  // Figures fall into two groups, below 128 and from 128 up, and the pair must come from different
  // ones: 100 with 127 is refused, 100 with 128 passes.
  if ((own->GetFigure() < 128) == (man->GetFigure() < 128)) return fail("请选择适当人选");
  // The limit is 110 squared, which spares a square root. Offsets 80 and 76 give 12176 and are too
  // far; 80 and 60 give 10000 and pass here, but the next test refuses them because 60 exceeds 40.
  if (dx * dx + dy * dy > 12100) return fail("距离太远");
  if (std::llabs(dx) > 85 || std::llabs(dy) > 40) return fail("对方要站在圈圈内");
  if (qm_MsgSender) {
    const int32_t spouse = qm_Role1->FSpouse;
    std::string id(4, '\0');
    // The id is packed lowest byte first, so 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) id[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(spouse) >> (8 * i)) & 0xFF);
    SendCoupleRequest(*qm_MsgSender, 9, id);
  }
  Note("爱的讯息已送出，请耐心等候");
}

void Tqm_CommandForm::ReleaseTargetMan() {
  if (ManManager && ManManager->OwnMan) {
    // The pose ends only if the own character is found in the list; the request and the cursor
    // reset below do not depend on that.
    const int32_t slot = ManManager->IndexOfId(static_cast<uint32_t>(ManManager->OwnMan->Id));
    if (slot >= 0) ManManager->EndCouplePose(slot);
  }
  if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 11, "");
  ResetCursor();
}

void Tqm_CommandForm::PickRingTarget() {
  const Tqm_Man* man = PickedMan();
  const Tqm_Man* own = OwnMan();
  if (!man || !own || man == own) return ResetCursor();
  const int64_t dx = int64_t{own->GetX()} - man->GetX(), dy = int64_t{own->GetY()} - man->GetY();
  // A distance of exactly 110 is already refused here: 110 and 0 give 12100, while 109 and 0 give
  // 11881 and pass.
  if (dx * dx + dy * dy >= 12100) {
    Note("距离太远");
    return ResetCursor();
  }
  const uint16_t worn = qm_Role1 ? qm_Role1->Equip[7].ItemId : 0;
  // One of the two rings must be worn, and the item on the cursor must also be one of them, but
  // the two need not be the same. Without a role the worn id is 0 and the pick ends silently.
  if (worn != 23045 && worn != 23046) return ResetCursor();
  const uint16_t ring = qm_Cursor ? qm_Cursor->UseItemId : 0;
  if (ring == 23045 || ring == 23046) {
    if (qm_MsgSender) SendRingQuestion(*qm_MsgSender, man->Id, ring);
    Note("询问讯息已送出，请耐心等候");
  }
  ResetCursor();
}

void Tqm_CommandForm::PickSparringTarget() {
  const Tqm_Man* man = PickedMan();
  const Tqm_Man* own = OwnMan();
  if (!man) return;
  const int32_t target = man->GetSelectId();
  if (target == -1 || (own && target == own->Id)) return;
  if (OnThisMap(*man) && MerchantNumber(man->GetFace())) return Note("无法与商人进行切磋");
  // Cleared before the cases part, so that a 2 left by an earlier card challenge does not carry
  // over into this one.
  SparringKey = 0;
  const bool byTicket = qm_Cursor && qm_Cursor->CurrentCursor == 105;
  const bool inGroup = own && own->Group != 0;
  // The duel card challenges alone; in a group the captain's invitation
  // goes out instead, whichever cursor picked.
  if (byTicket && !inGroup) {
    SparringKey = 2;
    PickSparWait(2, "等待对方回应中，需扣除一张比武帖", 70);
    if (qm_MsgSender) SendSparCardRequest(*qm_MsgSender, target);
    SparringPending = 1;
    return;
  }
  if (inGroup) {
    const Tqm_Group* group = qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr;
    // A missing group manager leaves group null and gives the same refusal as not being the
    // leader.
    if (!group || group->LeaderId != static_cast<uint32_t>(own->Id)) return Note("你不是队长");
    if (group->MemberCount < 1) return Note("人数不对");
    PickSparWait(1, "等待对方回应中", 100);
    if (qm_MsgSender) SendSparInvitation(*qm_MsgSender, target, true);
    SparringPending = 1;
    SparringKey = 0;
    return;
  }
  if (cmdrule::SceneMap() == kDuelGroundMap) {
    // The ticket is only counted here, not removed. With none, or with no role, the prompt merely
    // shows the reason: no invitation is sent and SparringPending stays as it was.
    if (!qm_Role1 || qm_Role1->CountItem(kDuelTicket) < 1) {
      PickSparWait(0, "没有生死帖，无法进行生死擂台赛", 70);
      return;
    }
    PickSparWait(0, "等待对方回应中，需扣除一张生死帖", 70);
  } else {
    PickSparWait(0, "等待对方回应中", 70);
  }
  if (qm_MsgSender) SendSparInvitation(*qm_MsgSender, target, false);
  SparringPending = 1;
}

void Tqm_CommandForm::UseFireworkItem(uint16_t itemId, uint16_t slotValue, uint8_t slotByte) {
  const uint8_t r = static_cast<uint8_t>(1 + platform::Random(5));
  // Runs from 1 for item 37007 to 6 for 37012; for other items k is never read.
  const uint8_t k = static_cast<uint8_t>(itemId - 37006);
  std::vector<int32_t> ids;
  if (ManManager)
    for (uint32_t id : ManManager->GetNearbyManIds(255)) ids.push_back(static_cast<int32_t>(id));
  const auto count = static_cast<int32_t>(ids.size());
  const Tqm_Man* own = OwnMan();
  const int32_t ownX = own ? own->GetX() : 0, ownY = own ? own->GetY() : 0;

  if (itemId >= 37013 && itemId <= 37015) {
    // Items 37013 to 37015 give modes 1 to 3, used both for the launcher on the map and in the
    // request.
    const auto mode = static_cast<uint8_t>(itemId - 37012);
    if (qm_MapCtrl) {
      qm_MapCtrl->FireStep = 0;
      qm_MapCtrl->FireLauncherKind = mode;
      qm_MapCtrl->FireActive = 1;
    }
    if (qm_MsgSender)
      SendFirework(*qm_MsgSender, 5, ownX, ownY, r, mode, itemId, slotValue, slotByte, count, ids, "");
    return;
  }
  if (itemId == 37012) {
    // With no free text entry the function stops before the sparks and the request, so nothing is
    // shown or sent.
    if (FireTextRegistry.FirstFree() < 0) return;
    ui_registry::SparkParticles(ownX, ownY, 7);
    const uint8_t r2 = static_cast<uint8_t>(1 + platform::Random(6));
    StartFireText(1, ownX, ownY, r2, FireworkText);
    if (qm_MsgSender)
      SendFirework(*qm_MsgSender, 2, ownX, ownY, r2, k, itemId, slotValue, slotByte, count, ids, FireworkText);
    return;
  }
  if (itemId < 37007 || itemId > 37011) return;
  const int32_t mouseX = MenuMouseX(), mouseY = MenuMouseY();
  if (qm_MapCtrl) {
    qm_MapCtrl->FireStep = 1000;
    qm_MapCtrl->FireActive = 1;
    qm_MapCtrl->AddFireworks(mouseX, mouseY, k, r);
  }
  // The local firework takes the mouse position, the request the map position: mouse 300 with
  // origin 1200 sends 1500. A point that is not positive on both axes is still shown locally but
  // not sent.
  const int32_t mapX = mouseX + (qm_MapCtrl ? qm_MapCtrl->OriginX : 0);
  const int32_t mapY = mouseY + (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
  if (mapX > 0 && mapY > 0 && qm_MsgSender)
    SendFirework(*qm_MsgSender, 1, mapX, mapY, r, k, itemId, slotValue, slotByte, count, ids, "");
}
