#include "features/pets/zor_petlifeskillform.h"

#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/pets/qm_petbag.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

Tzor_PetLifeSkillForm* PetLifeSkillForm = nullptr;

namespace {

constexpr std::array<const char*, 6> kErrandSentLines = {"Q宝帮忙购买物品中....", "Q宝帮忙贩卖物品中....",
                                                         "Q宝帮忙寄放物品中.....", "Q宝帮忙修复物品中....",
                                                         "Q宝帮忙送东西中....",   "Q宝帮忙寻人中...."};

// The walking pet; null while it is not on the map (its skills and flags
// then count as 0).
Trf_Pet* ErrandWalkingPet() {
  Tqm_Man* own = OwnMan();
  return own ? own->Pet : nullptr;
}

// value x numerator / 10 to the nearest whole number, halves to the even one.
int64_t RoundTenths(int64_t value, int64_t numerator) {
  const int64_t product = value * numerator;
  int64_t whole = product / 10, rest = product % 10;
  if (rest < 0) {
    rest += 10;
    --whole;
  }
  if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
  return whole;
}

Rrf_ItemType ErrandItem(uint16_t id, uint16_t word, uint8_t byte) {
  Rrf_ItemType e;
  e.ItemId = id;
  e.Word = word;
  e.Byte = byte;
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(id);
  e.Value = static_cast<int32_t>(rec.U32(179));
  e.Text = rec.Name();
  return e;
}

int32_t ErrandWeight(uint16_t id) { return gamedata::ItemRecordOfId(id).Weight(); }

bool ErrandSellable(uint16_t id) {
  const uint16_t index = gamedata::ItemIndexOfId(id);
  if (index == 0) return false;
  const uint8_t itemClass = gamedata::ItemRecords[index].U8(176);
  return itemClass == 1 || itemClass == 2;
}

template <size_t N>
Rrf_ItemType* FirstEmptySlot(std::array<Rrf_ItemType, N>& list) {
  for (Rrf_ItemType& e : list)
    if (e.ItemId == 0) return &e;
  return nullptr;
}

}  // namespace

int Tzor_PetLifeSkillForm::SkillOfMode(int mode) {
  static constexpr int kSkills[kModes] = {1, 0, 2, 3, 4, 5};
  return mode >= 0 && mode < kModes ? kSkills[mode] : 0;
}

int64_t Tzor_PetLifeSkillForm::BuyCost(int32_t price) { return RoundTenths(price, 11); }
int64_t Tzor_PetLifeSkillForm::SellValue(int32_t price) { return RoundTenths(price, 7); }

void Tzor_PetLifeSkillForm::EmptyLists() {
  PetList = {};
  ShopList = {};
  Chosen = {};
  PetCount = 0;
  ChosenCount = 0;
  PetLoad = 0;
}

Tzor_PetLifeSkillForm::Tzor_PetLifeSkillForm() {
  SetBounds(130, 10, 469, 465);
  Picture = WidgetCanvas().FindPicture("pad027");
  SetVisible(false);
}

void Tzor_PetLifeSkillForm::HideErrandWindow() {
  SetVisible(false);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddHideForm(this);
  }
}

void Tzor_PetLifeSkillForm::ShowForm(const Tqm_PetBag& bag) {
  Bag = &bag;
  EmptyLists();
  Money = 0;
  Total = 0;
  const Trf_Pet* pet = ErrandWalkingPet();
  for (int k = 0; k < 6; ++k) HasSkill[static_cast<size_t>(k)] = pet && pet->LifeSkillExp[static_cast<size_t>(k)] > 0;
  Mode = 0;
  if (pet)
    for (int m = 0; m < kModes; ++m)
      if (pet->TripSkill[static_cast<size_t>(SkillOfMode(m))]) {
        Mode = static_cast<uint8_t>(m);
        break;
      }
  FirstLeftRow = FirstRightRow = 0;
  HighLeftRow = Mode == 0 ? 74 : Mode == 5 ? 1 : 28;
  FillList();
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tzor_PetLifeSkillForm::LoadPetList() {
  if (!Bag) return;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kPetRows; ++row) {
      const PetBagEntry& e = Bag->View.Entries[static_cast<size_t>(column)][static_cast<size_t>(row)];
      if (e.ItemId == 0) continue;
      PetList[static_cast<size_t>(row * kColumns + column)] = ErrandItem(e.ItemId, e.Word, e.Byte);
      ++PetCount;
      PetLoad += ErrandWeight(e.ItemId);
    }
}

void Tzor_PetLifeSkillForm::FillShopList() {
  if (!qm_GameSet) return;
  std::vector<uint32_t> ids;
  qm_GameSet->CollectSpecialItems(ids);
  size_t i = 0;
  for (uint32_t id : ids) {
    if (i >= ShopList.size()) break;
    ShopList[i++] = ErrandItem(static_cast<uint16_t>(id), 0, 0);
  }
}

void Tzor_PetLifeSkillForm::FillList() {
  FriendButtonShown = false;
  if (!HasSkill[static_cast<size_t>(SkillOfMode(Mode))]) return;
  const int64_t petMoney = qm_Role1 ? qm_Role1->GetPetMoney() : 0;
  switch (Mode) {
    case 0:
      FillShopList();
      LoadPetList();
      Money = petMoney;
      EditorShown = false;
      Total = 0;
      break;
    case 1: case 2: case 3:
      LoadPetList();
      Money = petMoney;
      EditorShown = false;
      if (Mode != 1) AddNote("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复", 2);
      break;
    case 4:
      LoadPetList();
      Money = petMoney;
      EditorShown = true;
      FriendButtonShown = true;
      break;
    default:
      EditorShown = true;
      FriendButtonShown = true;
      break;
  }
}

void Tzor_PetLifeSkillForm::SwitchMode(int mode) {
  Mode = static_cast<uint8_t>(mode);
  EmptyLists();
  Money = 0;
  Total = 0;
  TargetName.clear();
  FirstLeftRow = 0;
  HighLeftRow = Mode == 0 ? 74 : Mode == 5 ? 1 : 28;
  FillList();
}

void Tzor_PetLifeSkillForm::PrevMode() { SwitchMode(Mode == 0 ? kModes - 1 : Mode - 1); }
void Tzor_PetLifeSkillForm::NextMode() { SwitchMode(Mode + 1 >= kModes ? 0 : Mode + 1); }

void Tzor_PetLifeSkillForm::ItemClick(int side, int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || Mode == 5) return;
  const size_t index = static_cast<size_t>(row * kColumns + column);
  if (side == 0) {
    if (Mode == 0) {
      if (index >= ShopList.size() || ShopList[index].ItemId == 0) return;
      const Rrf_ItemType& item = ShopList[index];
      const int64_t cost = BuyCost(item.Value);
      const int32_t weight = ErrandWeight(item.ItemId);
      if (ChosenCount >= kMaxItems) return AddNote("已超过物品上限", 2);
      if (Money < cost) return AddNote("宠物身上无足够的金额", 2);
      const int32_t maxLoad = qm_Role1 ? qm_Role1->GetPetMaxLoad(ErrandWalkingPet() && ErrandWalkingPet()->Backpack) : 0;
      if (maxLoad < weight + PetLoad) return AddNote("欲购买物已超过宠物负重", 2);
      Rrf_ItemType* slot = FirstEmptySlot(Chosen);
      if (!slot) return AddNote("已超过物品上限", 2);
      PetLoad += weight;
      Money -= cost;
      Total += cost;
      ++ChosenCount;
      *slot = item;
      return;
    }
    if (index >= PetList.size() || PetList[index].ItemId == 0) return;
    Rrf_ItemType& item = PetList[index];
    if (Mode == 1) {
      if (!ErrandSellable(item.ItemId)) return AddNote("此物品不能贩卖", 2);
      if (Money + Total + SellValue(item.Value) > kPetMoneyLimit)
        return AddNote("宠物金额上限已满,请先提领出宠物身上金额", 2);
      Total += SellValue(item.Value);
    }
    Rrf_ItemType* slot = FirstEmptySlot(Chosen);
    if (!slot) return;
    PetLoad -= ErrandWeight(item.ItemId);
    ++ChosenCount;
    *slot = item;
    item = Rrf_ItemType{};
    --PetCount;
    return;
  }
  if (index >= Chosen.size() || Chosen[index].ItemId == 0) return;
  Rrf_ItemType& item = Chosen[index];
  if (Mode == 0) {
    if (ChosenCount == 0 || Total == 0) return AddNote("您未点选欲购买物", 2);
    const int64_t cost = BuyCost(item.Value);
    PetLoad -= ErrandWeight(item.ItemId);
    Money += cost;
    Total -= cost;
    --ChosenCount;
    item = Rrf_ItemType{};
    return;
  }
  if (PetCount >= kMaxItems) return;
  Rrf_ItemType* back = FirstEmptySlot(PetList);
  if (!back) return;
  --ChosenCount;
  PetLoad += ErrandWeight(item.ItemId);
  if (Mode == 1) Total -= SellValue(item.Value);
  *back = item;
  ++PetCount;
  item = Rrf_ItemType{};
}

std::string Tzor_PetLifeSkillForm::Payload() const {
  std::string payload;
  for (const Rrf_ItemType& e : Chosen) {
    if (e.ItemId == 0) continue;
    payload += PackWord(e.ItemId);
    payload += PackWord(e.Word);
    payload.push_back(static_cast<char>(e.Byte));
  }
  return payload;
}

void Tzor_PetLifeSkillForm::Confirm() {
  const std::string payload = Payload();
  int32_t target = 0;
  if (Mode == 4 || Mode == 5) {
    const int32_t index = TargetName.empty() || !qm_PlayerManager ? -1 : qm_PlayerManager->IndexOfName(TargetName);
    const Tqm_Player* player = index >= 0 ? qm_PlayerManager->Items(index) : nullptr;
    if (!player) {
      AddNote("名称输入错误，或此人不在线上，请重新输入！", 2);
      TargetName.clear();
      return;
    }
    if (Mode == 4 && payload.empty()) return AddNote("你没点选物品", 2);
    target = player->Id;
  }
  if (Mode >= 4 || !payload.empty()) {
    const uint8_t request = static_cast<uint8_t>(SkillOfMode(Mode) + 1);
    if (qm_MsgSender) qm_MsgSender->SendPetErrand(request, target, Mode == 5 ? std::string() : payload);
    AddNote(kErrandSentLines[Mode], 2);
    if (qm_SceneCtrl) qm_SceneCtrl->PetTripStart = qm_NowTime;
    if (Trf_Pet* pet = ErrandWalkingPet()) pet->TripSkill[static_cast<size_t>(SkillOfMode(Mode))] = 1;
  }
  EmptyLists();
  Bag = nullptr;
  HideErrandWindow();
}

void Tzor_PetLifeSkillForm::CloseForm() {
  EmptyLists();
  HasSkill = {};
  if (Trf_Pet* pet = ErrandWalkingPet()) pet->TripSkill = {};
  Bag = nullptr;
  HideErrandWindow();
}
