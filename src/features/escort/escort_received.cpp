// The escort feature's received codes, of the escort agency and the post
// office: the work item handed out (71, 76), the reward after delivery
// (72), the parcels waiting (73), a consignment notice (74), the parcels
// collected (75) and the jobs offered (77).
#include <string>
#include <vector>

#include "features/escort/escort_received.h"
#include "base/qm_fieldreader.h"
#include "features/escort/escort_state.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/escort/wex_postoffice.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The job-item text of the item table's record ("" for an unknown id).
std::string EscortJobItemText(uint16_t id) {
  // Index 0 stands for an id the table does not know, so it is tested before the record is read.
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Description() : std::string();
}

// A 32-bit value that must not be negative: a negative one ends the handler.
int32_t EscortAmount(FieldReader& r, const char* field) {
  // The position is taken before the read, so that a bad value is reported where it starts and not
  // where it ends.
  const size_t at = r.Position();
  const int32_t v = r.NextI32(field);
  if (v < 0) r.BadValue(at, v, field);
  return v;
}

}  // namespace

void OnJobItemGiven(const std::string& p) {
  FieldReader r(p, "work item given (0x47)");
  const uint16_t id = r.NextU16("item id");
  const uint16_t word = r.NextU16("second word");
  const uint8_t itemByte = r.NextU8("item-table byte");
  if (qm_Role1) qm_Role1->AddItem(id, word, itemByte, 0);
  AddNote("获得打工物品" + EscortJobItemText(id), 0);
}

void OnJobReward(const std::string& p) {
  FieldReader r(p, "job reward (0x48)");
  // The three amounts are read before anything changes, so a negative one leaves the role, the
  // windows and both services as they were.
  const int32_t money = EscortAmount(r, "money");
  const int32_t experience = EscortAmount(r, "martial-world experience");
  const int32_t fame = EscortAmount(r, "fame");
  NpcTalkModule::Get().HideTalkWindow();
  Tqm_Role* role = qm_Role1;
  if (Wex_BodyGaurdHandle* guard = EscortState::Of(EscortModule::Get()).BodyGaurdHandle.get()) {
    // The item goes before the service does, because its id, word and byte are kept only in the
    // service's state. A WorkId of 0 means that no item was found on the role.
    if (role && guard->WorkId != 0) role->RemoveItem(guard->WorkId, guard->WorkWord, guard->WorkByte, 0);
    CloseBodyGaurd();
    FreeBodyGaurdHandle();
  }
  if (Wex_PostOfficeHandle* post = EscortState::Of(EscortModule::Get()).PostOfficeHandle.get()) {
    if (role && post->WorkId != 0) role->RemoveItem(post->WorkId, post->WorkWord, post->WorkByte, 0);
    FreePostOfficeHandle();
  }
  // The server sends new totals, not gains, so the old values are taken before they are
  // overwritten. A role with 500 money that receives 800 sees a note of 300. Without a role the
  // old values count as 0.
  const int64_t oldMoney = role ? role->FMoney : 0;
  const int64_t oldExperience = role ? role->FWorldExp : 0;
  const int64_t oldFame = role ? role->FFame : 0;
  AddNote("获得金钱" + std::to_string(money - oldMoney), 0);
  AddNote("获得江湖历练" + std::to_string(experience - oldExperience), 0);
  AddNote("获得名声" + std::to_string(fame - oldFame), 0);
  if (!role) return;
  role->FMoney = static_cast<uint32_t>(money);
  role->FWorldExp = static_cast<uint32_t>(experience);
  role->FFame = static_cast<uint32_t>(fame);
}

void OnParcelsWaiting(const std::string& p) {
  Wex_BodyGaurdHandle* guard = EscortState::Of(EscortModule::Get()).BodyGaurdHandle.get();
  // Without a running agency service the list is dropped unread, since there is no state to hold
  // the parcels.
  if (!guard) return;
  FieldReader r(p, "parcels waiting (0x49)");
  std::vector<Wex_BodyGaurdSelfBoj> parcels;
  // The payload has no entry count, so entries are read until it ends. Each takes 6 bytes plus the
  // name: a 4-byte name makes 10. Entries past the list's limit are still read but not kept.
  while (r.Remaining() > 0) {
    const uint8_t length = r.NextU8("sender name length");
    Wex_BodyGaurdSelfBoj parcel;
    parcel.Sender = std::string(r.NextBytes(length, "sender name"));
    parcel.ItemId = r.NextU16("item id");
    parcel.Word = r.NextU16("second word");
    parcel.ItemByte = r.NextU8("item-table byte");
    // Lines travel back as bytes: the list keeps the first 240.
    if (parcels.size() < static_cast<size_t>(Wex_BodyGaurdListBox::kMaxLines)) parcels.push_back(std::move(parcel));
  }
  // The state's copy and the shown lines have the same order, as the list finds a hovered line's
  // parcel by its index.
  guard->Parcels = parcels;
  ShowWaitingParcels(parcels);
}

void OnParcelConsigned(const std::string& p) {
  FieldReader r(p, "parcel consigned (0x4A)");
  const int32_t sender = r.NextI32("sender id");
  const uint16_t flag = r.NextU16("flag");
  // These bytes lie between the flag and the money, so the money would be read from the wrong
  // place without the skip.
  r.Skip(3, "unused bytes");
  const int32_t money = EscortAmount(r, "money");
  // The new money total is stored whatever the flag says; the flag only decides whether the notice
  // below is considered.
  if (qm_Role1) qm_Role1->FMoney = static_cast<uint32_t>(money);
  if (flag == 0) return;
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(sender) : nullptr;
  const Tqm_Man* own = OwnMan();
  // The role's own consignment gives no notice, which is told by comparing names. A sender the
  // player manager does not find gives none either.
  if (player && (!own || player->GetName() != own->Name)) AddNote(player->GetName() + "托镖给您", 0);
}

void OnParcelsCollected(const std::string& p) {
  FieldReader r(p, "parcels collected (0x4B)");
  // Each entry takes 5 bytes, so a 15-byte payload adds three items. The note below is written
  // once, however many there are.
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t word = r.NextU16("second word");
    const uint8_t itemByte = r.NextU8("item-table byte");
    if (qm_Role1) qm_Role1->AddItem(id, word, itemByte, 0);
  }
  AddNote("您已成功领取物品", 0);
}

void OnJobItemBought(const std::string& p) {
  FieldReader r(p, "work item taken (0x4C)");
  const uint16_t id = r.NextU16("item id");
  const uint16_t word = r.NextU16("second word");
  const uint8_t itemByte = r.NextU8("item-table byte");
  if (qm_Role1) qm_Role1->AddItem(id, word, itemByte, 0);
  const int32_t money = EscortAmount(r, "money");
  // The amount is the role's new total, not the price paid, so it replaces the old value.
  if (qm_Role1) qm_Role1->FMoney = static_cast<uint32_t>(money);
  if (EscortState::Of(EscortModule::Get()).BodyGaurdHandle) {
    CloseBodyGaurd();
    FreeBodyGaurdHandle();
  }
  AddNote("获得打工物品" + EscortJobItemText(id), 0);
}

void OnJobDestinations(const std::string& p) {
  FieldReader r(p, "jobs offered (0x4D)");
  const uint8_t kind = r.NextU8("job kind");
  // Offers fill the rest of the payload at 4 bytes each: 13 bytes are the kind and three offers.
  std::vector<int32_t> offers;
  while (r.Remaining() > 0) offers.push_back(r.NextI32("offer"));
  // Kind 1 belongs to the post office and kinds 2 to 6 to the agency, matching the kinds the
  // agency asks for. The offers must be stored before ShowJobList, which builds its lines from
  // them.
  if (kind == 1) {
    if (!EscortState::Of(EscortModule::Get()).PostOfficeHandle) return;
    EscortState::Of(EscortModule::Get()).PostOfficeHandle->Offers = std::move(offers);
    EscortState::Of(EscortModule::Get()).PostOfficeHandle->ShowJobList();
    return;
  }
  if (kind < 2 || kind > 6 || !EscortState::Of(EscortModule::Get()).BodyGaurdHandle) return;
  EscortState::Of(EscortModule::Get()).BodyGaurdHandle->Offers = std::move(offers);
  EscortState::Of(EscortModule::Get()).BodyGaurdHandle->ShowJobList();
}
