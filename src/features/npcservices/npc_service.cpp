/*
 * Runs one numbered service for the scene controller's head action. NpcService applies two silent
 * refusals, by the own man's id and by his figure, then offers the code to a chain of handlers;
 * the first one that returns true stops the search, and OtherService comes last. Some handlers
 * also receive the shared Ending, and while it stays at End the controller moves to its next
 * action in the same call. The npcsvc helpers read the global role, own man and scene objects, and
 * give a neutral value such as 0, null or false when one is absent.
 */
#include "features/npcservices/npc_service.h"

#include <algorithm>
#include <array>

#include "base/qm_filelog.h"
#include "features/bank/bank_module.h"
#include "features/competitions/competitions_module.h"
#include "features/escort/escort_module.h"
#include "features/npcservices/npc_service_parts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/group.h"
#include "protocol/requests/move.h"
#include "protocol/requests/npcservice.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "protocol/requests/trade.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

// Callbacks of the services; the functions here test one for being set before they call it, so an
// unset hook means a neutral answer.
TNpcServiceHooks NpcServiceHooks;

namespace npcsvc {

Tqm_Man* Own() { return OwnMan(); }

// Reads the object under the cursor at the moment of the call, so a pick handler has to call it
// when the click comes, not beforehand. Anything that is not a man, and the own man himself, gives
// null.
const Tqm_Man* PickedCharacter() {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  return man && man != Own() ? man : nullptr;
}

// Narrows the picked character to one whose id the player manager knows; other characters give
// null.
const Tqm_Man* PickedPlayer() {
  const Tqm_Man* man = PickedCharacter();
  return man && qm_PlayerManager && qm_PlayerManager->Find(static_cast<int32_t>(man->Id)) ? man : nullptr;
}

// Decided by the figure alone: 11..18 and 138..145, both ends included. Without an own man the
// answer is false, so the merchant refusals do not apply.
bool Merchant() {
  const Tqm_Man* own = Own();
  if (!own) return false;
  const uint8_t f = own->GetFigure();
  return (f >= 11 && f <= 18) || (f >= 138 && f <= 145);
}

bool InGroup() {
  const Tqm_Man* own = Own();
  return own && own->Group != 0;
}

// Without a role this is 0, so a price check refuses instead of passing.
uint32_t Money() { return qm_Role1 ? qm_Role1->FMoney : 0; }

void Line(const std::string& text, uint8_t colour) { AddNote(text, colour); }

// An unset hook counts as 0, which fails the minimum of 1200 that callers test.
uint32_t OnlineCounter() { return NpcServiceHooks.OnlineCounter ? NpcServiceHooks.OnlineCounter() : 0; }

// True means refused, and the line has then already been shown, so the caller only has to stop. A
// counter of 1200 passes, 1199 does not.
bool OnlineRuleRefuses() {
  if (OnlineCounter() >= 1200) return false;
  Line("上线时数,需大于25小时才能开启此战役");
  return true;
}

bool Carries(uint16_t itemId, int32_t n) { return qm_Role1 && qm_Role1->CountItem(itemId) >= n; }

// A missing role also gives 0 and cannot be told from a counter that stands at 0.
uint8_t Marker(uint16_t itemId) { return qm_Role1 ? qm_Role1->GetItemCounter(itemId) : 0; }

// An NPC gives its number, an event object the low 16 bits of its id: 0x12345 becomes 0x2345. A
// null or other source gives -1, which callers must handle before using it as an id.
int32_t SourceId(const TObject* source) {
  if (const auto* npc = dynamic_cast<const Tqm_NPC*>(source)) return npc->Number;
  if (const auto* object = dynamic_cast<const TMib_Object*>(source)) return object->ObjID & 0xFFFF;
  return -1;
}

namespace {
// An event object stands for itself, while an NPC is mapped to the event object slot with the
// NPC's number. The capacity test keeps that number from indexing past the end of Items.
const TMib_Object* EventObjectOf(const TObject* source) {
  if (const auto* object = dynamic_cast<const TMib_Object*>(source)) return object;
  const auto* npc = dynamic_cast<const Tqm_NPC*>(source);
  if (!npc || !MibObjects || npc->Number >= TMib_objArray::kCapacity) return nullptr;
  return &MibObjects->Items[npc->Number];
}
}  // namespace

uint8_t ObjectValueByte(const TObject* source) {
  const TMib_Object* object = EventObjectOf(source);
  return object ? object->Flag : 0;
}

// Word48 is cut to its low 16 bits; 0 is also the answer for a source without an event object.
uint16_t ObjectSecondNumber(const TObject* source) {
  const TMib_Object* object = EventObjectOf(source);
  return object ? static_cast<uint16_t>(object->Word48) : 0;
}

}  // namespace npcsvc

using namespace npcsvc;

namespace {

// The codes that run while the own man's id lies in 71..400.
constexpr std::array<int32_t, 15> kReservedIdCodes = {13, 14, 18, 19, 37, 39, 48, 51, 52, 58, 84, 86, 87, 88, 89};

// The list names what is allowed, so a code that is absent from it is refused: with own id 100,
// code 13 runs and code 12 does not. Ids outside the range, or no own man, refuse nothing here.
bool ReservedIdRefuses(int32_t code) {
  const Tqm_Man* own = Own();
  if (!own || own->Id < 71 || own->Id > 400) return false;
  return std::find(kReservedIdCodes.begin(), kReservedIdCodes.end(), code) == kReservedIdCodes.end();
}

// Shows no line; the player sees nothing happen and the action simply ends.
bool MerchantRefuses(int32_t code) {
  return Merchant() && (code == 20 || code == 28 || code == 128 || code == 130 || code == 131);
}

// The plain requests of a fixed message (0x31 and a sub-code, with a third
// byte where one is given; 0 means none).
struct PlainRequest {
  int32_t Code;
  uint8_t Sub, Third;
};
// The rows with a Sub of 0 never send from this table: 157 and 158 have their own branches in
// PlainService, and -1 matches no code that NpcService lets through.
constexpr std::array<PlainRequest, 23> kPlainRequests = {{
    {117, 0x15, 0},    {141, 0x31, 0},    {178, 0x60, 0},    {179, 0x61, 0},    {181, 0x65, 0},
    {182, 0x6B, 0},    {193, 0x62, 0},    {194, 0x86, 0},    {195, 0x87, 0},    {200, 0x63, 0},
    {204, 0xA5, 0},    {205, 0xA6, 0},    {220, 0xB4, 0x01}, {225, 0xBC, 0},    {229, 0xC2, 0x01},
    {230, 0xC2, 0x02}, {233, 0xC9, 0},    {235, 0xCA, 0},    {236, 0xCC, 0},    {237, 0xCD, 0},
    {157, 0, 0},       {158, 0, 0},       {-1, 0, 0},
}};

// True means the code belongs here, even if there is no sender and nothing went out; otherwise the
// code would go on to OtherService.
bool PlainService(int32_t code) {
  Tqm_MsgSender* s = qm_MsgSender;
  if (code == 157) {
    if (s) SendNpcRequestD1(*s, 0x0F);
    return true;
  }
  if (code == 158) {
    if (s) SendNpcRequestD1(*s, 0x01, 0x02);
    return true;
  }
  for (const PlainRequest& r : kPlainRequests) {
    if (r.Code != code || r.Sub == 0) continue;
    if (s) {
      // A third byte of 0 selects the shorter message: code 220 sends 0xB4 0x01, code 225 sends
      // 0xBC alone.
      if (r.Third) SendNpcRequest31(*s, r.Sub, r.Third);
      else SendNpcRequest31(*s, r.Sub);
    }
    return true;
  }
  return false;
}

// Code 41: the expired tokens go (third container 40544..40718, fifth
// container 50805..50999 and 53001..53047).
void ClearExpiredTokens() {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  auto expired3 = [](uint16_t id) { return id >= 40544 && id <= 40718; };
  auto expired5 = [](uint16_t id) { return (id >= 50805 && id <= 50999) || (id >= 53001 && id <= 53047); };
  // Indexes count from 0, so 2 is the third container and 4 the fifth.
  for (int bag : {2, 4}) {
    // Walks a copy of the container, because RemoveItem works on the role's own bags during the
    // loop.
    for (const RoleItemRec& slot : std::array(role->Bags[static_cast<size_t>(bag)])) {
      if (slot.ItemId == 0) continue;
      if (bag == 2 ? expired3(slot.ItemId) : expired5(slot.ItemId))
        role->RemoveItem(slot.ItemId, slot.Word, slot.ItemByte, slot.State);
    }
  }
}

// Code 25: a lottery ticket (item 40322) in the third container.
bool HoldsLotteryTicket() {
  if (!qm_Role1) return false;
  const auto& bag = qm_Role1->Bags[2];
  return std::any_of(bag.begin(), bag.end(), [](const RoleItemRec& r) { return r.ItemId == 40322; });
}

// Code 36: the next clicked character that is an online player (not the
// own man) gets request 0x8A 0x0E.
void PickPlayerForRequest() {
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(6);
  // The service does not wait for this click: the action ends at once. The handler therefore looks
  // up the man and the sender when it runs, and a click on anything but another online player
  // sends nothing.
  qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
    const Tqm_Man* man = PickedPlayer();
    if (man && qm_MsgSender) SendWeddingTarget(*qm_MsgSender, static_cast<int32_t>(man->Id));
  });
}

// The services that are neither a family's nor a plain request.
bool OtherService(int32_t code, Ending& ending) {
  // Returns true for a code it knows even when a condition kept it from doing anything. Ending is
  // changed by code 0 alone.
  Tqm_MsgSender* s = qm_MsgSender;
  switch (code) {
    case 0:
      if (s) SendEnterHeadquarters(*s);
      if (Mib_Event) Mib_Event->FWait = 1;
      // Keeps NpcService from calling NextAction, so the head action stays in place after the
      // request.
      ending = Ending::Wait;
      return true;
    case 1:
      if (s) SendNoticeBoardRequest(*s);
      return true;
    case 3:
      EscortModule::Get().StartPostOffice();
      if (s) SendPostOfficeOpen(*s);
      return true;
    case 4:
      // A command refused by the throttle is dropped without a line but counts as handled, so the
      // action still ends. Codes 5, 9 and 10 do the same.
      if (qm_Role1 && !qm_Role1->ThrottleCommand()) return true;
      if (qm_CommandForm) qm_CommandForm->CommandsReady = 0;
      EscortModule::Get().OpenConsignment();
      return true;
    case 5:
      if (qm_Role1 && !qm_Role1->ThrottleCommand()) return true;
      EscortModule::Get().RequestParcels();
      return true;
    case 6:
      EscortModule::Get().AskEscortJobKind();
      return true;
    case 11:
      EscortModule::Get().DeliverEscortWorkItem();
      return true;
    case 26:
      EscortModule::Get().AskValuableEscortJobKind();
      return true;
    case 7:
      BankModule::Get().AskDeposit();
      return true;
    case 40:
      BankModule::Get().AskRemittance();
      return true;
    case 8:
      BankModule::Get().AskMoneyWithdrawal();
      return true;
    case 9:
      if (qm_Role1 && !qm_Role1->ThrottleCommand()) return true;
      BankModule::Get().OpenItemDeposit();
      return true;
    case 10:
      if (qm_Role1 && !qm_Role1->ThrottleCommand()) return true;
      BankModule::Get().AskItemWithdrawal();
      return true;
    case 12:
      EscortModule::Get().DeliverLetter();
      return true;
    case 13:
      if (s) SendBillboardRequest(*s, 9);
      return true;
    case 15:
      CompetitionsModule::Get().AskBountyTarget();
      return true;
    case 16:
      CompetitionsModule::Get().BuyBountyLicence();
      return true;
    case 25:
      if (HoldsLotteryTicket()) {
        if (s) SendLotteryTicketRequest(*s);
      } else {
        Line("您的身上没有字花");
      }
      return true;
    case 36:
      PickPlayerForRequest();
      return true;
    case 41:
      ClearExpiredTokens();
      return true;
    case 48:
      if (s) SendActivityRequest(*s, 0x08, 0, 0, {});
      return true;
    case 78:
      // The action is not held for the name, since ending stays at End; the callback looks up the
      // scene controller when it runs.
      AskTextPlain("请输入船名", [](bool ok, const std::string& text) {
        if (qm_SceneCtrl) qm_SceneCtrl->OnShipNameEntered(ok, text);
      });
      return true;
    case 81:
      if (s) SendPetServiceRequest(*s);
      return true;
    case 173:
      // Sends only if the hook is set and answers exactly 1 for flag 2; any other case is silent.
      if (NpcServiceHooks.MainFlag && NpcServiceHooks.MainFlag(2) == 1 && s) SendNpcRequest31(*s, 0x44);
      return true;
    case 223:
      if (qm_ControlForm && s && !qm_ControlForm->PendingRequest.empty()) s->SendPrebuilt(qm_ControlForm->PendingRequest);
      return true;
    case 234:
      if (s) SendActivityRequest(*s, 0x15, 0, 0, {});
      return true;
    default:
      return false;
  }
}

}  // namespace

// The source may be null; it is passed on to the battle and window services only.
void NpcService(int32_t code, TObject* source) {
  Ending ending = Ending::End;
  // A refused or out-of-range code skips the services but still reaches the last line, so the row
  // of actions does not get stuck on it.
  if (code >= 0 && code <= 237 && !ReservedIdRefuses(code) && !MerchantRefuses(code)) {
    // The order matters: a code known to two handlers is carried out by the earlier one, and the
    // later ones are not called.
    if (!CompanionService(code, ending) && !MarriageService(code) && !BattleService(code, source) &&
        !PricedService(code) && !WindowService(code, source, ending) && !PlainService(code))
      OtherService(code, ending);
  }
  if (ending == Ending::End && qm_SceneCtrl) qm_SceneCtrl->NextAction();
}
