// The own role's record and the enter-game message that carries it.
//
// Role record (0-based offsets; little-endian):
//     0 u16 FMaxEssence          2 u16 FEssence           4 i32 FMaxQi
//     8 i32 FQi                 12 u16 FMaxSpirit        14 u16 FSpirit
//    16 i32 FForce              20 i32 FMaxForce
//    24 8 x u8 FArmStrength, FCourage, FComprehension, FFortune, FComposure,
//       FAlertness, FConstitution, FGelded
//    32 u16 FLearnPoints        34 i32 FAttr41           38 i32 FAttr42
//    42 u32 FCombatExp          46 i32 FAttr44           50 i32 FAttr45
//    54 i32 FAttr46             58 i32 FWeaponStrength   62 i32 FArmourStrength
//    66 u16 FLoad               68 u16 FAttr51           70 u8  FSatiety
//    71 u16 the server's maximum load (not kept)         73 u8  FWater
//    74 i32 FShaQi              78 u8  FPkValue          79 i32 FAttr57
//    83 i32 FAttr58             87 u32 FMoney            91 u32 FFame
//    95 21 x u16 status words 0..20
//   137 i32 FBirthMonth        141 i32 FBirthDay        145 u8  FSex
//   146 u16 own school         148 i32 FMaster          152 i32 FSpouse
//   156 u32 FWorldExp          160 u16 FGoodEvil + 2000 162 u16 own organisation
//   164 u16 own player word    166 u8  FRankByte        167 i32 FAttr74
//   171 u16 FAttr80 + 2000     173 i32 FAttr81          177 u8  FAttr82
//   178 i32 FAttr83            182 u8  FAttr84
//   183 15 x u16 FSpecialSkills
//   213 15 x (u16 level, u32 proficiency) FSecondSkills
//   303 u16 FLiteracyLevel     305 i32 FLiteracyExp     309 u16 FTradeLevel
//   311 i32 FTradeExp          315 u8  FAttr175         316 u8  FSkillCount
//   317 16 x (u8 Flag, u16 Level, u32 Exp, u16 SkillId) FSkills 0..15
//   461 11 x (u8 level, i32 proficiency) FWorkSkills
//   516 u8 FFace  517 u8 FFigure  518 u8 FAttr250  519 u8 FAttr251
//   520 7 x u32 FAttr252..FAttr255, FAttr247..FAttr249
//   548 u8 FAttr238  549 u8 FAttr239  550 u8 FAttr245  551 i32 FAttr246
//   555 u32 FRecordTail
//   559 34 x 9 bytes FSkills 16..49     865 7 x u16 status words 21..27
// 879 bytes in all.
#include <cstdio>
#include <cstring>

#include "base/qm_fieldreader.h"
#include "protocol/request_hooks.h"
#include "world/game_table_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

TGameTableHooks GameTableHooks;

namespace {

// A word that carries a signed value plus 2000.
int16_t Offset2000(const FieldReader& r, size_t offset) {
  const int32_t v = static_cast<int32_t>(r.U16(offset)) - 2000;
  if (v > 32767) r.BadValue(offset, v);
  return static_cast<int16_t>(v);
}

void ReadSkill(const FieldReader& r, size_t offset, RoleSkillRec& skill) {
  skill.Flag = r.U8(offset);
  skill.Level = r.U16(offset + 1);
  skill.Exp = r.U32(offset + 3);
  skill.SkillId = r.U16(offset + 7);
}

}  // namespace

void Tqm_Role::ReadRecord(std::string_view record, bool fullCombatExp) {
  const FieldReader r(record, "role record");
  FMaxEssence = r.U16(0);
  FEssence = r.U16(2);
  FMaxQi = r.I32(4);
  FQi = r.I32(8);
  FMaxSpirit = r.U16(12);
  FSpirit = r.U16(14);
  FForce = r.I32(16);
  FMaxForce = r.I32(20);
  uint8_t* const basics[8] = {&FArmStrength, &FCourage,  &FComprehension, &FFortune,
                              &FComposure,   &FAlertness, &FConstitution, &FGelded};
  for (size_t i = 0; i < 8; ++i) *basics[i] = r.U8(24 + i);
  FLearnPoints = r.U16(32);
  FAttr41 = r.I32(34);
  FAttr42 = r.I32(38);
  const uint32_t combatExp = r.U32(42);
  if (!fullCombatExp && combatExp >= 0x80000000u) r.BadValue(42, combatExp);
  FCombatExp = combatExp;
  FAttr44 = r.I32(46);
  FAttr45 = r.I32(50);
  FAttr46 = r.I32(54);
  FWeaponStrength = r.I32(58);
  FArmourStrength = r.I32(62);
  FLoad = r.U16(66);
  FAttr51 = r.U16(68);
  FSatiety = r.U8(70);
  r.U16(71);  // the server's maximum load: the client computes its own
  FWater = r.U8(73);
  FShaQi = r.I32(74);
  FPkValue = r.U8(78);
  FAttr57 = r.I32(79);
  FAttr58 = r.I32(83);
  FMoney = r.U32(87);
  FFame = r.U32(91);
  for (size_t i = 0; i <= 20; ++i) FStatus[i] = r.U16(95 + 2 * i);
  FBirthMonth = r.I32(137);
  FBirthDay = r.I32(141);
  FSex = r.U8(145);
  SetOwnSchool(r.U16(146));
  FMaster = r.I32(148);
  FSpouse = r.I32(152);
  FWorldExp = r.U32(156);
  FGoodEvil = Offset2000(r, 160);
  SetOwnOrgId(r.U16(162));
  SetOwnPlayerWord(r.U16(164));
  FRankByte = r.U8(166);
  FAttr74 = r.I32(167);
  FAttr80 = Offset2000(r, 171);
  FAttr81 = r.I32(173);
  FAttr82 = r.U8(177);
  FAttr83 = r.I32(178);
  FAttr84 = r.U8(182);
  for (size_t i = 0; i < kSpecialSkillCount; ++i) FSpecialSkills[i] = r.U16(183 + 2 * i);
  for (size_t i = 0; i < kSecondSkillCount; ++i) {
    FSecondSkills[i].Level = r.U16(213 + 6 * i);
    FSecondSkills[i].Exp = r.U32(215 + 6 * i);
  }
  FLiteracyLevel = r.U16(303);
  FLiteracyExp = r.I32(305);
  FTradeLevel = r.U16(309);
  FTradeExp = r.I32(311);
  FAttr175 = r.U8(315);
  const uint8_t skillCount = r.U8(316);  // entries of the 50 there are
  if (skillCount > kSkillCount) r.BadValue(316, skillCount);
  FSkillCount = skillCount;
  for (size_t i = 0; i < 16; ++i) ReadSkill(r, 317 + 9 * i, FSkills[i]);
  for (size_t i = 0; i < kWorkSkillCount; ++i) {
    FWorkSkills[i].Level = r.U8(461 + 5 * i);
    FWorkSkills[i].Exp = r.I32(462 + 5 * i);
  }
  FFace = r.U8(516);
  FFigure = r.U8(517);
  FAttr250 = r.U8(518);
  FAttr251 = r.U8(519);
  uint32_t* const dwords[7] = {&FAttr252, &FAttr253, &FAttr254, &FAttr255, &FAttr247, &FAttr248, &FAttr249};
  for (size_t i = 0; i < 7; ++i) *dwords[i] = r.U32(520 + 4 * i);
  FAttr238 = r.U8(548);
  FAttr239 = r.U8(549);
  FAttr245 = r.U8(550);
  FAttr246 = r.I32(551);
  FRecordTail = r.U32(555);
  // The later skill entries and status words follow in every record long
  // enough to hold the part before them.
  if (record.size() >= kRecordLongFrom) {
    for (size_t i = 16; i < kSkillCount; ++i) ReadSkill(r, 559 + 9 * (i - 16), FSkills[i]);
    for (size_t i = 21; i < kStatusCount; ++i) FStatus[i] = r.U16(865 + 2 * (i - 21));
  }
}

void Tqm_Role::LoadEnterRecord(std::string_view message) {
  const FieldReader r(message, "enter-game message");
  const size_t count = r.U16(0);
  size_t pos = 2;

  // Items, counting the warning letters among them.
  int letters58137 = 0, letters58119 = 0;
  for (size_t i = 0; i < count; ++i, pos += 5) {
    const uint16_t id = r.U16(pos);
    const uint16_t word = r.U16(pos + 2);
    const uint8_t itemByte = r.U8(pos + 4);
    if (id == 58137) ++letters58137;
    if (id == 58119) ++letters58119;
    StoreListedItem(id, word, itemByte);
  }
  for (int letters : {letters58137, letters58119})
    if (letters > 0) requesthooks::AddNote("目前身上有" + std::to_string(letters) + "封警告函，超过三封就被开除，慎思...", 0);

  // Equipment: the item list also lists the worn items; a worn one leaves the bag.
  for (int k = 1; k <= kEquipSlots; ++k, pos += 5) {
    RoleEquipRec& slot = Equip[static_cast<size_t>(k - 1)];
    const RoleEquipRec read{r.U16(pos), r.U16(pos + 2), r.U8(pos + 4), 0};
    slot = read;
    if (slot.ItemId == 0) continue;
    RemoveItem(slot.ItemId, slot.Word, slot.ItemByte, 0);
    if (Tqm_Man* man = OwnMan()) man->SetWornItem(k, slot.ItemId, slot.Word, slot.ItemByte);
  }
  PackItems();

  ReadRecord(message.substr(pos), true);
  pos += kRecordSize;

  // The tail.
  EnterTalkValue = r.U8(pos);
  EnterGameFlag = r.U8(pos + 1);
  // The same flag byte offers the ninth chat channel and marks a tester's
  // role, whose test aids and game-master keys it switches on.
  ExtraChannelEnabled = EnterGameFlag;
  TestIdFlag = EnterGameFlag;
  TesterFlag = EnterGameFlag;
  GmFlag = EnterGameFlag;
  FServerFlag = r.U8(pos + 2);
  FServerValue = r.F64(pos + 3);
  AssistantPermission = r.U32(pos + 11);
  const uint32_t tailDword = r.U32(pos + 15);
  EnterFeatureWord = r.U16(pos + 19);
  const uint8_t expUnits = r.U8(pos + 21);
  requesthooks::KeepEnterValues(tailDword, expUnits);

  if (Tqm_Man* man = OwnMan()) {
    FinishRecord(true);
    if (const uint16_t guard = GetEscortFollowerItem()) man->SetBodyguard(guard);
    if (GetMercenaryContractItem() != 0) man->SetMercenary(GetMercenaryId(), GetMercenaryName());
    const uint16_t pet = GetPetItem();
    if (pet != 0 && pet == GetPetKind()) man->SetPet(pet, "");
  }
  // The equipment bonuses last: their arts' part reads the record's skills.
  if (RoleHooks.EquipmentChanged) RoleHooks.EquipmentChanged(0);
}

void Tqm_Role::FinishRecord(bool withQi) {
  Tqm_Man* man = OwnMan();
  if (!man) return;
  man->SetFace(FFace);
  man->SetFigure(FFigure);
  man->GoodEvil = FGoodEvil;
  man->PkValue = FPkValue;
  if (withQi) man->Qi = FQi;
  man->CarryMark = GetCarryMark();
  man->CraftTitle = GetCraftTitle();
  SyncStatusToOwnMan();
}

void Tqm_Role::SyncStatusToOwnMan() {
  Tqm_Man* man = OwnMan();
  if (!man) return;
  const auto on = [this](int i) { return FStatus[static_cast<size_t>(i)] != 0; };
  for (int i : {15, 19, 21, 22, 23, 24, 25, 26, 27})
    if (!on(i)) man->StatusBytes[static_cast<size_t>(i)] = 0;
  uint8_t first = 0;
  if (on(5)) first |= 0x01;
  if (on(3) || on(6) || on(9)) first |= 0x02;
  if (on(7)) first |= 0x04;
  if (on(4)) first |= 0x08;
  if (on(1)) first |= 0x10;
  if (on(8)) first |= 0x20;
  if (FDisplayFlag != 0) first |= 0x40;
  if (on(11) || on(12) || on(13) || on(14) || on(16) || on(18) || on(20)) first |= 0x80;
  man->StatusFlags1 = first;
  uint8_t second = man->StatusFlags2 & 0x3F;
  if (on(2)) second |= 0x40;
  if (on(10)) {
    second |= 0x80;
    if (GameTableHooks.HideForConfusion) GameTableHooks.HideForConfusion();
  }
  man->StatusFlags2 = second;
}

uint64_t GetOwnCombatExp() {
  const uint64_t units = requesthooks::CombatExpUnits();
  const uint64_t low = qm_Role1 ? qm_Role1->FCombatExp : 0;
  return units * 2000000000ull + low;
}
