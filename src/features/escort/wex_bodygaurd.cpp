/*
 * Runs the escort agency's service: taking and delivering jobs, consigning bag items to another
 * player and collecting waiting parcels. One Wex_BodyGaurdHandle, kept in EscortState, holds what
 * the visit has picked so far, and its steps follow one another through talk questions and text
 * prompts answered later. Server replies fill its Offers or Parcels, from which the list windows
 * are built, and those windows send the player's choice themselves. CloseBodyGaurd ends a visit
 * and can destroy the handle, so a method of the handle must not touch its members after calling
 * it.
 */
#include "features/escort/wex_bodygaurd.h"
#include "ui/service_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/qm_frameclock.h"
#include "features/escort/escort_state.h"
#include "features/items/items_module.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_tabtop.h"
#include "protocol/requests/work.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/item_trade_rules.h"
#include "world/qm_car.h"
#include "world/qm_man.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kGuardBeltPouch = 40943;

std::string GuardItemName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
}

// Sets up a button the caller has just made and hands the same pointer back, so making and storing
// it fit in one expression. The action runs on the press, not on the release.
Tqm_Button* GuardButton(Tqm_Button* b, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                        std::function<void()> press) {
  b->SetBounds(x, y, w, h);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

void GuardCommandsReady() {
  if (qm_CommandForm) qm_CommandForm->CommandsReady = 1;
}

void GuardHideTalk() {
  NpcTalkModule::Get().HideTalkWindow();
}

// Shows a window registered and modal (or not).
void GuardShow(Tqm_Form* form, bool modal) {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->AddForm(form);
  qm_MenuHandler->ShowForm(form, true);
  if (modal) qm_MenuHandler->SetModal(true, form);
}

// The slot of a container holding the first item that the test accepts.
const RoleItemRec* GuardFirstSlot(int container, bool (*accept)(uint16_t)) {
  if (!qm_Role1) return nullptr;
  // The used count is capped at the container's size, so the loop stays within its slots whatever
  // count the role reports.
  const int used = std::min(qm_Role1->UsedOf(container), Tqm_Role::kContainerSlots);
  for (int i = 0; i < used; ++i) {
    const RoleItemRec& s = qm_Role1->Slot(container, i);
    if (s.ItemId != 0 && accept(s.ItemId)) return &s;
  }
  return nullptr;
}

// Gives 0 for less, 1 for equal and 2 for more. Callers that test for 0 therefore accept an exact
// match: fame 100 against 100 gives 1 and passes.
int32_t GuardCompare(uint64_t own, uint64_t value) { return own < value ? 0 : own == value ? 1 : 2; }

}  // namespace

// These ranges interlock with those of IsPostWorkItem: the post's 47073 to 47084 fill the gap
// between 47072 and 47085 here. Widening one range can claim the other service's items.
bool IsAgencyWorkItem(uint16_t id) {
  return IdIn(id, 47001, 47072) || IdIn(id, 47085, 47138) || IdIn(id, 47147, 47161) || id == 47163 ||
         IdIn(id, 51019, 51054) || IdIn(id, 51204, 51209) || IdIn(id, 51283, 51320) || id == 51501;
}

bool IsPostWorkItem(uint16_t id) { return IdIn(id, 47073, 47084) || IdIn(id, 47139, 47146) || id == 47162; }

std::string JobOfferLine(int32_t value) {
  // Values up to 1000 get an extra space before the number, so 800 takes up as much room as 1500.
  return std::string("报酬") + (value <= 1000 ? " " : "") + std::to_string(value) + " " + "元的工作";
}

std::string ParcelLine(const std::string& itemName, const std::string& sender) {
  std::string line = itemName;
  // The name is padded to 25 bytes, so senders start in one column: an 8-byte name gets 17 spaces,
  // while one of 25 bytes or more gets none. A 12-byte sender is cut to 10 bytes and two dots.
  if (itemName.size() <= 24) line.append(25 - itemName.size(), ' ');
  line += sender.size() > 10 ? sender.substr(0, 10) + ".." : sender;
  return line;
}

// ---- the state ----------------------------------------------------------------------
// The questions a service asks answer only while that same service runs: a
// late answer must not act on a service begun since.

Wex_BodyGaurdHandle::Wex_BodyGaurdHandle(uint8_t kind) : Kind(kind) {
  // The click mode and the parcel list live in EscortState and outlast a handle, so a new service
  // resets them itself.
  EscortState::Of(EscortModule::Get()).ParcelClickMode = 1;
  EscortState::Of(EscortModule::Get()).ParcelLists.clear();
}

Wex_BodyGaurdHandle::~Wex_BodyGaurdHandle() { EscortState::Of(EscortModule::Get()).ParcelLists.clear(); }

// The kind counts only when a state is made here; a running one is returned unchanged unless fresh
// is set. The reference is good only until FreeBodyGaurdHandle runs.
Wex_BodyGaurdHandle& BodyGaurdHandleFor(uint8_t kind, bool fresh) {
  if (fresh) FreeBodyGaurdHandle();
  if (!EscortState::Of(EscortModule::Get()).BodyGaurdHandle) EscortState::Of(EscortModule::Get()).BodyGaurdHandle.reset(new Wex_BodyGaurdHandle(kind));
  return *EscortState::Of(EscortModule::Get()).BodyGaurdHandle;
}

void FreeBodyGaurdHandle() {
  EscortState::Of(EscortModule::Get()).BodyGaurdHandle.reset();
}

// A state reused by a later service keeps its first kind, so every window
// of the agency goes here, whatever the kind: none is left without its state.
void CloseBodyGaurd() {
  // The list's Draw shows its hint and item info only while this flag is set, so it is cleared
  // before any window is closed.
  if (EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm) EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm->OpenFlag = 0;
  const uint8_t kind = EscortState::Of(EscortModule::Get()).BodyGaurdHandle ? EscortState::Of(EscortModule::Get()).BodyGaurdHandle->Kind : 0;
  if (kind >= Wex_BodyGaurdHandle::kConsign && kind <= Wex_BodyGaurdHandle::kJobs) {
    EscortState::Of(EscortModule::Get()).ParcelLists.clear();
    CloseServiceWindow(EscortState::Of(EscortModule::Get()).BodyGaurdItemForm);
    CloseServiceWindow(EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm);
    CloseServiceWindow(EscortState::Of(EscortModule::Get()).BodyGaurdListCanSendForm);
    // The state goes after its windows. When a method of the handle made the call, its own object
    // is gone from here on.
    FreeBodyGaurdHandle();
  }
  GuardCommandsReady();
}

// Taking a job is refused while a work item is carried. That also ends the visit, so the method
// returns at once after CloseBodyGaurd.
void Wex_BodyGaurdHandle::AskJobKind() {
  if (FindWorkItem()) {
    AddNote("您的身上已经有打工物品", 0);
    CloseBodyGaurd();
    return;
  }
  NpcTalkModule::TalkQuestion q;
  q.Title = "镖局老板";
  q.Page = "请问您要从事甚么类型的工作";
  q.AnswerCount = 4;
  q.Answers = {"镖局包裹", "镖局镖车", "镖局护卫", "取消"};
  // The captured pointer is only compared at first; it is used once it proves to be the running
  // state, so an answer to a freed service is dropped without reading it.
  q.OnAnswer = [self = this](int32_t row) {
    if (EscortState::Of(EscortModule::Get()).BodyGaurdHandle.get() == self) self->JobKindAnswered(row);
  };
  NpcTalkModule::Get().AskInTalkWindow(std::move(q));
}

void Wex_BodyGaurdHandle::JobKindAnswered(int32_t row) {
  // Rows 0 to 2 become job kinds 2 to 4, so the second row asks for kind 3. Row 3, the cancel
  // line, sends nothing and leaves the state in place.
  if (row >= 0 && row <= 2) RequestJobs(static_cast<uint8_t>(row + 2));
}

void Wex_BodyGaurdHandle::AskValuableJobKind() {
  if (FindWorkItem()) {
    AddNote("您的身上已经有打工物品", 0);
    return;
  }
  NpcTalkModule::TalkQuestion q;
  q.Title = "镖局老板";
  q.Page = "请问您要从事甚么类型的工作";
  q.AnswerCount = 3;
  q.Answers = {"镖局镖车", "镖局护卫", "取消"};
  q.OnAnswer = [self = this](int32_t row) {
    if (EscortState::Of(EscortModule::Get()).BodyGaurdHandle.get() == self) self->ValuableJobKindAnswered(row);
  };
  NpcTalkModule::Get().AskInTalkWindow(std::move(q));
}

void Wex_BodyGaurdHandle::ValuableJobKindAnswered(int32_t row) {
  // The kinds run against the rows here, 6 for the first and 5 for the second, so they cannot be
  // worked out from the row as in JobKindAnswered. Cancelling frees this object.
  if (row == 0) RequestJobs(6);
  else if (row == 1) RequestJobs(5);
  else if (row == 2) FreeBodyGaurdHandle();
}

void Wex_BodyGaurdHandle::RequestJobs(uint8_t jobKind) {
  // The kind is kept because JobPicked sends it back together with the chosen offer.
  JobKind = jobKind;
  if (qm_MsgSender) SendJobListRequest(*qm_MsgSender, jobKind);
}

void Wex_BodyGaurdHandle::ShowJobList() {
  CloseServiceWindow(EscortState::Of(EscortModule::Get()).BodyGaurdListCanSendForm);
  EscortState::Of(EscortModule::Get()).BodyGaurdListCanSendForm.reset(new Wex_BodyGaurdListCanSendForm());
  Wex_BodyGaurdListBox* list = EscortState::Of(EscortModule::Get()).BodyGaurdListCanSendForm->List;
  list->LineCount = 0;
  list->Clear();
  GuardHideTalk();
  GuardShow(EscortState::Of(EscortModule::Get()).BodyGaurdListCanSendForm.get(), true);
  // Lines are added in the order of Offers, since JobPicked uses the line number as the index into
  // it. AddItem refuses lines past its limit, so later offers cannot be picked.
  for (const int32_t v : Offers) list->AddItem(JobOfferLine(v));
}

// Looks in container 3, then in 5, and stops at the first agency item. The Work fields are written
// only on a hit; delivery sends them, and the reward handler later uses them to remove the item.
bool Wex_BodyGaurdHandle::FindWorkItem() {
  const RoleItemRec* s = GuardFirstSlot(3, IsAgencyWorkItem);
  if (!s) s = GuardFirstSlot(5, IsAgencyWorkItem);
  if (!s) return false;
  WorkId = s->ItemId;
  WorkWord = s->Word;
  WorkByte = s->ItemByte;
  return true;
}

void Wex_BodyGaurdHandle::DeliverWorkItem() {
  if (FindWorkItem()) {
    // The item stays in the bag and the state stays alive here: the reward reply removes the item
    // and ends the service.
    if (qm_MsgSender) SendEscortDelivery(*qm_MsgSender, WorkId, WorkWord, WorkByte);
    return;
  }
  AddNote("您的身上没有打工物品", 0);
  FreeBodyGaurdHandle();
}

// Tests the limits in turn and stops at the first one missed, so the role gets one note at a time.
// Reaching a limit exactly is enough.
bool Wex_BodyGaurdHandle::MayCarryValuableEscort() {
  if (CompareCombatExperience(100000) == 0) {
    AddNote("实战经验不足100000,无法运送贵重镖", 0);
    return false;
  }
  if (CompareFame(100) == 0) {
    AddNote("名声不足100,无法运送贵重镖", 0);
    return false;
  }
  if (CompareWorldExperience(100) == 0) {
    AddNote("江湖历练不足100,无法运送贵重镖", 0);
    return false;
  }
  if (ValuableEscortState(0) == 1) {
    AddNote("目前没有贵重镖可供运送...", 0);
    return false;
  }
  return true;
}

// Mode 0 searches the bags and gives 2 for item 50522, 1 for 51321 and 0 for neither; the first
// match decides, container 3 before 5. Mode 1 looks at the hovered character and gives 2 or 0.
// Other modes give 0.
int32_t Wex_BodyGaurdHandle::ValuableEscortState(int32_t mode) {
  if (mode == 0) {
    static constexpr auto valuable = [](uint16_t id) { return id == 50522 || id == 51321; };
    const RoleItemRec* s = GuardFirstSlot(3, valuable);
    if (!s) s = GuardFirstSlot(5, valuable);
    if (!s) return 0;
    return s->ItemId == 50522 ? 2 : 1;
  }
  if (mode == 1 && qm_MenuHandler) {
    // The hovered character's convoy (category 0) or rich official's party
    // (category 6).
    const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler->Hover);
    // The cast gives null when nothing or something other than a character is hovered, and the
    // result is then 0.
    const Tqm_Car* car = man ? man->Followers[Tqm_Man::kBodyguardCar] : nullptr;
    return car && (car->Category == 0 || car->Category == 6) ? 2 : 0;
  }
  return 0;
}

int32_t Wex_BodyGaurdHandle::CompareCombatExperience(uint64_t value) { return GuardCompare(GetOwnCombatExp(), value); }
int32_t Wex_BodyGaurdHandle::CompareFame(uint64_t value) {
  // A missing role counts as 0, which is below any positive limit.
  return GuardCompare(qm_Role1 ? qm_Role1->FFame : 0, value);
}
int32_t Wex_BodyGaurdHandle::CompareWorldExperience(uint64_t value) {
  return GuardCompare(qm_Role1 ? qm_Role1->FWorldExp : 0, value);
}

// ---- consignment ----------------------------------------------------------------------

void Wex_BodyGaurdHandle::OpenConsignWindow() {
  // Entries left from an earlier opening would otherwise be sent along with the new pick.
  EscortState::Of(EscortModule::Get()).ParcelLists.clear();
  CloseServiceWindow(EscortState::Of(EscortModule::Get()).BodyGaurdItemForm);
  EscortState::Of(EscortModule::Get()).BodyGaurdItemForm.reset(new Wex_BodyGaurdItemForm());
  GuardShow(EscortState::Of(EscortModule::Get()).BodyGaurdItemForm.get(), false);
  EscortState::Of(EscortModule::Get()).BodyGaurdItemForm->UpdateScrollRange();
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, EscortState::Of(EscortModule::Get()).BodyGaurdItemForm.get());
}

void Wex_BodyGaurdHandle::PickParcelItem(int32_t container, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  const std::string name = GuardItemName(itemId);
  if (!ItemMayBeStored(itemId, 0)) {
    AddNote("此物品不可托送", 0);
    return;
  }
  // The number prompt answers with a quantity only, so QuantityEntered takes the item id from here
  // to work out the fee.
  PickedId = itemId;
  if (ItemAlreadyActivated(itemId, word, itemByte)) return;
  if (EscortState::Of(EscortModule::Get()).ParcelClickMode == 2) {
    // The quantity travels as one byte, hence the cap: 300 matching items are offered as 1-255.
    // ParcelLists may then hold more entries than Quantity, and SendConsignment stops at the
    // smaller number.
    Quantity = static_cast<uint8_t>(std::min(CollectMatching(container, itemId, word), 255));
    AskText("请输入要托" + name + "的数量" + "1-" + std::to_string(Quantity), 0, [self = this](bool ok, int32_t n) {
      if (EscortState::Of(EscortModule::Get()).BodyGaurdHandle.get() == self) self->QuantityEntered(ok, n);
    });
    return;
  }
  Quantity = 1;
  EscortState::Of(EscortModule::Get()).ParcelLists.push_back({itemId, word, itemByte});
  AskConsignFee(itemId);
}

// Counts the items of one id and word, whatever their item-table byte, and adds each to
// ParcelLists on the way. The number is 0 without a role or for a container outside 1 to 5.
int32_t Wex_BodyGaurdHandle::CollectMatching(int32_t container, uint16_t itemId, uint16_t word) {
  if (!qm_Role1 || container < 1 || container > 5) return 0;
  int32_t count = 0;
  const int used = std::min(qm_Role1->UsedOf(container), Tqm_Role::kContainerSlots);
  for (int i = 0; i < used; ++i) {
    const RoleItemRec& s = qm_Role1->Slot(container, i);
    if (s.ItemId != itemId || s.Word != word) continue;
    ++count;
    // Each later entry not below the first one's item-table byte goes
    // right after it, a lower one before it.
    const Wex_ParcelEntry entry{s.ItemId, s.Word, s.ItemByte};
    // With an empty list at the start, bytes 5, 7, 3, 6 in slot order give 5, then 5 7, then 3 5
    // 7, then 3 6 5 7. The front holds the lowest byte, but the rest is not sorted.
    if (EscortState::Of(EscortModule::Get()).ParcelLists.empty())
      EscortState::Of(EscortModule::Get()).ParcelLists.push_back(entry);
    else if (EscortState::Of(EscortModule::Get()).ParcelLists.front().ItemByte <= entry.ItemByte)
      EscortState::Of(EscortModule::Get()).ParcelLists.insert(EscortState::Of(EscortModule::Get()).ParcelLists.begin() + 1, entry);
    else
      EscortState::Of(EscortModule::Get()).ParcelLists.insert(EscortState::Of(EscortModule::Get()).ParcelLists.begin(), entry);
  }
  return count;
}

void Wex_BodyGaurdHandle::QuantityEntered(bool ok, int32_t n) {
  // The consignment window becomes modal again after the number prompt, whether the prompt was
  // confirmed or cancelled.
  if (qm_MenuHandler && EscortState::Of(EscortModule::Get()).BodyGaurdItemForm)
    qm_MenuHandler->SetModal(true, EscortState::Of(EscortModule::Get()).BodyGaurdItemForm.get());
  if (!ok) {
    EscortState::Of(EscortModule::Get()).ParcelLists.clear();
    return;
  }
  if (n <= 0) return;
  // The number typed can only lower the quantity: with 12 on offer, 5 gives 5 and 50 leaves 12.
  if (n < Quantity) Quantity = static_cast<uint8_t>(n);
  AskConsignFee(PickedId);
}

void Wex_BodyGaurdHandle::AskConsignFee(uint16_t itemId) {
  // An item without a record has price 0. The field is taken as a signed number, so one with the
  // top bit set turns negative and ends at the minimum fee below.
  const int64_t price = gamedata::ItemIndexOfId(itemId) != 0
                            ? static_cast<int32_t>(gamedata::ItemRecordOfId(itemId).U32(179))
                            : 0;
  // One item costs a twentieth of its price, but at least 100: a price of 5000 gives 250, and 1000
  // gives 50, raised to 100. Three of the first come to 750.
  const int64_t fee = std::max<int64_t>(price / 20, 100);
  const int64_t total = fee * Quantity;
  if (!qm_Role1 || qm_Role1->FMoney < fee) {
    AddNote("您的钱不够喔", 0);
    return;
  }
  // The consignment window gives way to the question; the picked entries stay in ParcelLists for
  // SendConsignment.
  CloseServiceWindow(EscortState::Of(EscortModule::Get()).BodyGaurdItemForm);
  NpcTalkModule::TalkQuestion q;
  q.Title = "镖局老板";
  q.Page = "总共要" + std::to_string(total) + "元" + "请问您愿意托镖吗?";
  q.SpeakerNpc = 39009;
  q.AnswerCount = 2;
  q.Answers = {"是", "否"};
  q.OnAnswer = [self = this](int32_t row) {
    if (EscortState::Of(EscortModule::Get()).BodyGaurdHandle.get() == self) self->ConsignAnswered(row);
  };
  NpcTalkModule::Get().AskInTalkWindow(std::move(q));
}

void Wex_BodyGaurdHandle::ConsignAnswered(int32_t row) {
  if (row == 0) {
    AskTextInWindow(0, "请输入对方姓名", [self = this](bool ok, const std::string& name) {
      if (EscortState::Of(EscortModule::Get()).BodyGaurdHandle.get() == self) self->RecipientEntered(ok, name);
    });
    GuardHideTalk();
    return;
  }
  if (row == 1) {
    GuardCommandsReady();
    GuardHideTalk();
    // Refusing the fee ends the service. The free comes last because it destroys the object this
    // method runs on.
    FreeBodyGaurdHandle();
  }
}

void Wex_BodyGaurdHandle::RecipientEntered(bool ok, const std::string& name) {
  GuardCommandsReady();
  // Confirming goes on to send the parcels, while cancelling the name prompt ends the whole
  // service, not just the prompt.
  if (ok) SendConsignment(name);
  else FreeBodyGaurdHandle();
}

void Wex_BodyGaurdHandle::SendConsignment(const std::string& recipient) {
  if (recipient.empty()) {
    AddNote("姓名不可为空白", 0);
    FreeBodyGaurdHandle();
    return;
  }
  // The name travels after a length byte: a longer one cannot be sent.
  if (EscortState::Of(EscortModule::Get()).ParcelLists.empty() || recipient.size() > 255) {
    FreeBodyGaurdHandle();
    return;
  }
  if (NpcTalkModule::Get().TalkWindowVisible()) GuardHideTalk();
  // The list can be longer than the quantity the player settled on, and only its first entries up
  // to that quantity are sent.
  const size_t count = std::min<size_t>(Quantity, EscortState::Of(EscortModule::Get()).ParcelLists.size());
  if (count > 0 && qm_MsgSender) {
    // Neighbouring entries with the same item-table byte go out as one request with a count. Bytes
    // 3 3 5 make two requests, a count of 2 for byte 3 and a count of 1 for byte 5.
    Wex_ParcelEntry run = EscortState::Of(EscortModule::Get()).ParcelLists[0];
    int32_t runCount = 1;
    for (size_t i = 1; i < count; ++i) {
      if (EscortState::Of(EscortModule::Get()).ParcelLists[i].ItemByte == run.ItemByte) {
        ++runCount;
        continue;
      }
      SendConsignParcel(*qm_MsgSender, recipient, run.ItemId, run.Word, run.ItemByte, static_cast<uint8_t>(runCount));
      run = EscortState::Of(EscortModule::Get()).ParcelLists[i];
      runCount = 1;
    }
    // The loop sends a run only when the next one starts, so the last run, or the only one, goes
    // out here. Its count fits a byte because it cannot exceed Quantity.
    SendConsignParcel(*qm_MsgSender, recipient, run.ItemId, run.Word, run.ItemByte, static_cast<uint8_t>(runCount));
  }
  CloseBodyGaurd();
}

// ---- collection -----------------------------------------------------------------------

void Wex_BodyGaurdHandle::RequestParcels() {
  if (qm_MsgSender) SendParcelListRequest(*qm_MsgSender);
  // A reused state may carry another kind, so it is set here and not left to BodyGaurdHandleFor.
  Kind = kCollect;
}

// Builds the window afresh for each reply. The caller stores the same parcels in the handle first,
// because hovering a line looks the item up there and not in the list.
void ShowWaitingParcels(const std::vector<Wex_BodyGaurdSelfBoj>& parcels) {
  CloseServiceWindow(EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm);
  EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm.reset(new Wex_BodyGaurdReciveObjForm());
  EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm->OpenFlag = 1;
  Wex_BodyGaurdListBox* list = EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm->List;
  list->Clear();
  // Clear leaves LineCount alone, so it is reset beside it.
  list->LineCount = 0;
  for (const Wex_BodyGaurdSelfBoj& p : parcels) list->AddItem(ParcelLine(GuardItemName(p.ItemId), p.Sender));
  GuardHideTalk();
  GuardShow(EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm.get(), true);
}

// ---- the list box ---------------------------------------------------------------------

Wex_BodyGaurdListBox::Wex_BodyGaurdListBox(Tqm_GrBasic* parent, TLineEvent event)
    : Tqm_GrBasic(parent), OnLine(std::move(event)) {
  Enabled = true;
  SetVisible(true);
}

// Drops the lines and the selection but leaves LineCount as it is. Drawing and hit tests index
// Lines up to LineCount, so a caller that empties the list must reset it too.
void Wex_BodyGaurdListBox::Clear() {
  Lines.clear();
  Selected.fill(false);
  LastClicked = -1;
}

bool Wex_BodyGaurdListBox::AddItem(const std::string& text) {
  // Selected has a fixed size and line numbers are sent as bytes, so lines past the limit are
  // refused and the caller gets false.
  if (static_cast<int32_t>(Lines.size()) >= kMaxLines) return false;
  Lines.push_back(text);
  LineCount = static_cast<int32_t>(Lines.size());
  return true;
}

// Finds the line under a screen position, or -1. Only the text itself counts, its byte length
// times the character width, so a point to the right of a short line misses it. The third line
// shown starts two line heights below the first.
int32_t Wex_BodyGaurdListBox::LineAt(int32_t x, int32_t y) const {
  const TPoint o = ParentOrigin();
  const int32_t last = std::min(FirstLine + kPageLines, LineCount);
  for (int32_t line = FirstLine; line < last; ++line) {
    const int32_t left = o.X + Left + 20;
    const int32_t top = o.Y + Top + 10 + LineHeight() * (line - FirstLine);
    const int32_t width = static_cast<int32_t>(Lines[static_cast<size_t>(line)].size()) * CharWidth();
    if (x >= left && x < left + width && y >= top && y < top + LineHeight()) return line;
  }
  return -1;
}

void Wex_BodyGaurdListBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const TPoint o = ParentOrigin();
  c.FillRect(TRect{o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height}, 0x31E0);
  const int32_t last = std::min(FirstLine + kPageLines, LineCount);
  if (last <= FirstLine) return;
  const int32_t mouseX = handler.MouseX, mouseY = handler.MouseY;
  const int32_t hovered = LineAt(mouseX, mouseY);
  const TPoint parent = Parent ? TPoint{Parent->Left, Parent->Top} : TPoint{0, 0};
  for (int32_t line = FirstLine; line < last; ++line) {
    const int32_t x = o.X + Left + 20;
    const int32_t y = o.Y + Top + 10 + LineHeight() * (line - FirstLine);
    const std::string& text = Lines[static_cast<size_t>(line)];
    if (line == hovered) {
      c.DrawText(0, x, y, 0, 0x07E0, 0xF800, 400, 15, text, false);
    } else {
      c.DrawText(0, x, y, 0, 0xFFFF, 0, 400, 15, text, true);
    }
    // Drawn over either version above, so a selected line keeps its selection colours even under
    // the mouse.
    if (IsSelected(line)) c.DrawText(0, x, y, 0, 0xFFE0, 0x001F, 400, 15, text, false);
  }
  if (!PlainSelection) {
    c.DrawText(0, parent.X + 238, parent.Y + 330, 0, 0xFE04, 0, 200, 15,
               "镖局内已有" + std::to_string(LineCount) + "种物品", true);
    if (hovered >= 0 && EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm &&
        EscortState::Of(EscortModule::Get()).BodyGaurdReciveObjForm->OpenFlag) {
      c.DrawText(0, parent.X + 40, parent.Y + 25, 0, 0xFFE0, 0, 400, 15, "多选->加按Shift或Ctrl，按右键取消", true);
      // InfoShown makes ShowItemInfo run once for a hovered line and not on every frame; moving to
      // another line allows it again.
      if (hovered != HoveredLine) InfoShown = false;
      if (!InfoShown && EscortState::Of(EscortModule::Get()).BodyGaurdHandle &&
          hovered < static_cast<int32_t>(EscortState::Of(EscortModule::Get()).BodyGaurdHandle->Parcels.size())) {
        const Wex_BodyGaurdSelfBoj& p = EscortState::Of(EscortModule::Get()).BodyGaurdHandle->Parcels[static_cast<size_t>(hovered)];
        ItemsModule::Get().ShowItemInfo(p.ItemId, p.Word, p.ItemByte, 150, 150, -1);
        InfoShown = true;
      }
    }
    // The popup is taken away once, on the frame the mouse leaves the lines, because HoveredLine
    // becomes -1 at the end of that frame.
    if (hovered < 0 && HoveredLine >= 0) {
      if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
      InfoShown = false;
    }
  }
  // Must follow the comparisons above, which need the line of the previous frame.
  HoveredLine = hovered;
  HoverIfInside(handler, ScreenRect());
}

void Wex_BodyGaurdListBox::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y);
  if (line >= 0 && line < kMaxLines) {
    if (PlainSelection) {
      Selected[static_cast<size_t>(line)] = true;
    } else if ((shift & platform::ssShift) && (shift & platform::ssLeft) && LastClicked >= 0 && LastClicked != line) {
      // A Shift click adds everything between the last clicked line and this one, in either
      // direction: last 5 and now 2 selects 2 to 5. Lines selected earlier stay selected.
      const int32_t from = std::min(LastClicked, line), to = std::max(LastClicked, line);
      for (int32_t i = from; i <= to && i < kMaxLines; ++i) Selected[static_cast<size_t>(i)] = true;
    } else if ((shift & platform::ssCtrl) && LastClicked >= 0) {
      Selected[static_cast<size_t>(line)] = true;
    } else {
      // A plain click, or a Ctrl click with no line clicked before, starts a new selection with
      // this line alone.
      Selected.fill(false);
      Selected[static_cast<size_t>(line)] = true;
    }
    LastClicked = line;
  }
  // Runs even when the press missed the lines, with the last clicked line or -1, so the callback
  // must check its range. It can close the window, so nothing follows it.
  if (OnLine) OnLine(LastClicked);
}

void Wex_BodyGaurdListBox::RightMouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_GrBasic::RightMouseDown(shift, x, y);
  const int32_t line = LineAt(x, y);
  if (line < 0 || line >= kMaxLines) return;
  Selected[static_cast<size_t>(line)] = false;
  if (PlainSelection || line != LastClicked) return;
  LastClicked = -1;
  // When the last clicked line is deselected, the highest line still selected takes its place as
  // the start of the next Shift range. With 1, 4 and 6 selected, a right press on 6 leaves 4; with
  // none left it becomes -1.
  for (int32_t i = kMaxLines - 1; i >= 0; --i)
    if (Selected[static_cast<size_t>(i)]) {
      LastClicked = i;
      break;
    }
}

// ---- the job list window ------------------------------------------------------------

Wex_BodyGaurdListCanSendForm::Wex_BodyGaurdListCanSendForm() {
  SetBounds(250, 100, kJobWindowWidth, kJobWindowHeight);
  Visible = true;
  Enabled = true;
  Picture = WidgetCanvas().FindPicture("get003");
  List = new Wex_BodyGaurdListBox(this, [this](int32_t line) { JobPicked(line); });
  List->SetBounds(38, 44, 320, 280);
  CloseButton =
      GuardButton(new Tqm_Button(this), kJobCloseLeft, kJobCloseTop, 16, 20, "cls002", [] { CloseBodyGaurd(); });
  CloseButton->Tag = 9;  // a close box: Esc presses it
}

void Wex_BodyGaurdListCanSendForm::Paint() {
  const TPoint o = Origin();
  WidgetCanvas().DrawPicture(Picture, o.X, o.Y, true);
}

// An offer of 0 is no job to take; any other goes back as the server gave it.
void Wex_BodyGaurdListCanSendForm::JobPicked(int32_t line) {
  // The line is an index into the state's offers. The list passes -1 when no line has been clicked
  // yet, which the range test turns away.
  Wex_BodyGaurdHandle* state = EscortState::Of(EscortModule::Get()).BodyGaurdHandle.get();
  if (!state || line < 0 || line >= static_cast<int32_t>(state->Offers.size())) return;
  const int32_t offer = state->Offers[static_cast<size_t>(line)];
  if (offer == 0) return;
  // The request needs the state's job kind, so it goes out before CloseBodyGaurd can free that
  // state.
  if (qm_MsgSender) SendJobAccept(*qm_MsgSender, state->JobKind, offer);
  CloseBodyGaurd();
}

// ---- the consignment window -----------------------------------------------------------

Wex_BodyGaurdItemForm::Wex_BodyGaurdItemForm() : Tqm_BagTabsForm(false) {
  SetBounds(150, 30, 523, 458);
  Visible = true;
  Enabled = true;
  const bool simplified = IsSimplifiedMode(false);
  Picture = WidgetCanvas().FindPicture(simplified ? "frm004s" : "frm004");
  MakeBagTabs(76, 139);
  // A cell keeps only its column and row and looks its slot up at each paint and press, so the
  // cells need no rebuilding when the bag's contents change.
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 5; ++column) new Wex_BodyGaurdItemImage(this, column, row);
  MakeBagScrollBar(280, 159);
  CloseButton = GuardButton(new Tqm_CloseButton(this), 432, 70, 16, 16, "cls002", [] { CloseBodyGaurd(); });
}

void Wex_BodyGaurdItemForm::Paint() {
  const TPoint o = Origin();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, o.X, o.Y, true);
  c.DrawText(0, o.X + 78, o.Y + 335, 0, 0xFFE0, 0, 180, 18, "按右键可输入数量", true);
}

void Wex_BodyGaurdItemForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildrenTabOnTop(*this, handler, ShownTab());
}

// Gives the slot behind a cell, or -1 without a role or past the used slots. A slot it returns can
// still hold item id 0, which Paint tests for itself.
int32_t Wex_BodyGaurdItemForm::SlotOf(int32_t column, int32_t row) const {
  const int32_t slot = BagSlotAt(column, row);
  if (slot < 0 || !qm_Role1) return -1;
  return slot < qm_Role1->UsedOf(Tab) && slot < Tqm_Role::kContainerSlots ? slot : -1;
}

void Wex_BodyGaurdItemForm::CellPicked(const Wex_BodyGaurdItemImage& cell) {
  const int32_t slot = SlotOf(cell.Column, cell.Row);
  if (slot < 0 || !qm_Role1 || !EscortState::Of(EscortModule::Get()).BodyGaurdHandle) return;
  const RoleItemRec& s = qm_Role1->Slot(Tab, slot);
  // The pouch is turned away only while the belt still holds items; an empty one goes on to the
  // ordinary checks in PickParcelItem.
  if (Tab == 3 && s.ItemId == kGuardBeltPouch && qm_Role1->HasBeltItems()) {
    AddNote("请先卸下霹雳腰包上的东西", 0);
    return;
  }
  // This can close the window the cell belongs to, through AskConsignFee, so neither this method
  // nor the cell's press handlers do anything afterwards.
  EscortState::Of(EscortModule::Get()).BodyGaurdHandle->PickParcelItem(Tab, s.ItemId, s.Word, s.ItemByte);
}

Wex_BodyGaurdItemImage::Wex_BodyGaurdItemImage(Wex_BodyGaurdItemForm* form, int32_t column, int32_t row)
    : Tqm_Image(form), Form(form), Column(column), Row(row) {
  // Cells are 36 wide and 40 apart: column 2, row 1 lies at 79 + 80 = 159 and 162 + 40 = 202.
  SetBounds(79 + 40 * column, 162 + 40 * row, 36, 36);
  DragLocked = 1;
  Enabled = true;
  SetVisible(true);
}

void Wex_BodyGaurdItemImage::Paint() {
  if (Dragging) return;
  // The cell is locked again at each paint and unlocked only once an item has been drawn. The
  // press handlers ignore a locked cell, so an empty or unusable slot cannot be picked.
  DragLocked = 1;
  const int32_t slot = Form ? Form->SlotOf(Column, Row) : -1;
  if (slot < 0 || !qm_Role1 || !qm_Role1->IsSlotUsable(Form->Tab, slot)) return;
  const RoleItemRec& s = qm_Role1->Slot(Form->Tab, slot);
  if (s.ItemId == 0) return;
  Picture = s.ItemId;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, s.ItemId, true);
  DragLocked = 0;
  // The item info appears after more than 400 ms of hovering, once per visit of the mouse;
  // MouseEnter restarts the wait.
  if (Hovering && !InfoShown && MsSince(HoverStart) >= 401) {
    InfoShown = true;
    ItemsModule::Get().ShowItemInfo(s.ItemId, s.Word, s.ItemByte, o.X + Left, o.Y + Top, -1);
  }
}

void Wex_BodyGaurdItemImage::MouseEnter() {
  Tqm_Image::MouseEnter();
  Hovering = true;
  InfoShown = false;
  HoverStart = qm_NowTime;
}

void Wex_BodyGaurdItemImage::MouseLeave() {
  Tqm_Image::MouseLeave();
  Hovering = false;
  InfoShown = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void Wex_BodyGaurdItemImage::MouseDown(TShiftState, int32_t, int32_t) {
  if (DragLocked || !Form) return;
  // PickParcelItem reads this mode to choose between one item and a typed quantity, so it is set
  // before the cell is passed on.
  EscortState::Of(EscortModule::Get()).ParcelClickMode = 1;
  Hovering = false;
  Form->CellPicked(*this);
}

void Wex_BodyGaurdItemImage::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (DragLocked || !Form) return;
  EscortState::Of(EscortModule::Get()).ParcelClickMode = 2;
  Hovering = false;
  Form->CellPicked(*this);
}

// ---- the receiving window -------------------------------------------------------------

Wex_BodyGaurdReciveObjForm::Wex_BodyGaurdReciveObjForm() {
  SetBounds(250, 100, 411, 368);
  Visible = true;
  Enabled = true;
  Picture = WidgetCanvas().FindPicture("get001");
  // A click here only changes the selection; nothing is sent until the button that calls
  // TakeSelected is pressed.
  List = new Wex_BodyGaurdListBox(this, [](int32_t) {});
  List->SetBounds(40, 70, 318, 232);
  PageUpButton = GuardButton(new Tqm_Button(this), 357, 67, 18, 20, "Scr001", [this] { PageUp(); });
  PageUpButton->SetTextColor(0xFFE0);
  PageDownButton = GuardButton(new Tqm_Button(this), 357, 284, 18, 20, "Scr002", [this] { PageDown(); });
  PageDownButton->SetTextColor(0xFFE0);
  CloseButton = GuardButton(new Tqm_Button(this), 378, 17, 16, 20, "cls002", [] { CloseBodyGaurd(); });
  CloseButton->Tag = 9;  // a close box: Esc presses it
  GuardButton(new Tqm_Button(this), 180, 315, 50, 20, "get002", [this] { TakeSelected(); });
}

void Wex_BodyGaurdReciveObjForm::Paint() {
  if (!Visible) return;
  const TPoint o = Origin();
  WidgetCanvas().DrawPicture(Picture, o.X, o.Y, true);
}

void Wex_BodyGaurdReciveObjForm::PageUp() {
  // Moves by whole pages and only when a full page lies above, so FirstLine does not drop below 0.
  if (List && List->FirstLine >= Wex_BodyGaurdListBox::kPageLines) List->FirstLine -= Wex_BodyGaurdListBox::kPageLines;
}

void Wex_BodyGaurdReciveObjForm::PageDown() {
  // Moves on only while lines remain below the page. With one line more than a page it moves once,
  // shows that single line, and then stays.
  if (List && List->LineCount - List->FirstLine - Wex_BodyGaurdListBox::kPageLines > 0)
    List->FirstLine += Wex_BodyGaurdListBox::kPageLines;
}

void Wex_BodyGaurdReciveObjForm::TakeSelected() {
  if (!List) return;
  std::vector<uint8_t> lines;
  for (int32_t line = 0; line < List->LineCount && line < Wex_BodyGaurdListBox::kMaxLines; ++line)
    if (List->IsSelected(line)) lines.push_back(static_cast<uint8_t>(line + 1));
  // With nothing selected the window stays open and no request is sent.
  if (lines.empty()) return;
  if (qm_MsgSender) SendParcelTake(*qm_MsgSender, lines);
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
  // Comes last because it closes this window and can free the service; the request and the hiding
  // above still need them.
  CloseBodyGaurd();
}
