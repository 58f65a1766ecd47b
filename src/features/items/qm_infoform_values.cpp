/*
 * Fills the captions and colours of a multi-page character sheet from the role record. Refresh
 * drives the work: it reads qm_Role1, writes the basic texts and the value labels, then settles
 * the state list, the number of advanced-skill pages and the last page before ShowPage is called.
 * The smaller methods turn single values into text or a yes/no answer, and FillAdvancedRows does
 * the row work for both advanced pages. Labels keep their captions between calls, so Refresh has
 * to blank those that may get no new value.
 */
#include "features/items/qm_infoform.h"

#include <cstdio>
#include <stdexcept>

#include "base/qm_textutil.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "platform/clock.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/qm_rolebonds.h"
#include "world/role_sex.h"

namespace {

// 16-bit colours with five bits of red, six of green and five of blue: 0xF800 sets only the red
// bits, 0xFFE0 red and green, which together show as yellow.
constexpr uint16_t kSheetValueRed = 0xF800;
constexpr uint16_t kSheetValueWhite = 0xFFFF;
constexpr uint16_t kSheetValueYellow = 0xFFE0;

// Indexed by an entry's Group. Slot 0 only keeps the index aligned, since FillAdvancedRows reads
// the table for groups 1 to 3 alone.
constexpr const char* kAdvancedGroupSigns[] = {"", "日", "月", "星"};

// The life-skill name of an advanced entry's kind (1..11), empty otherwise.
std::string SheetLifeSkillName(int32_t index) {
  // The index is zero-based, so callers with a Kind pass Kind - 1: kind 1 reads entry 0. The upper
  // bound is the table's own size, so a kind past the table gives an empty name instead of a read
  // outside it.
  if (index < 0 || index >= static_cast<int32_t>(gamedata::LifeSkillNames.size())) return {};
  return std::string(gamedata::LifeSkillNames[static_cast<size_t>(index)]);
}

// True when the text holds only bytes 0..32.
bool SheetBlankText(std::string_view text) {
  // The cast to an unsigned byte matters where char is signed: the bytes of a Chinese character
  // lie above 127, would turn negative and would pass for blanks. Empty text counts as blank.
  for (char ch : text)
    if (static_cast<uint8_t>(ch) > 32) return false;
  return true;
}

}  // namespace

// ---- values -------------------------------------------------------------------------------

bool Tqm_InfoForm::BreaksSchoolRule(const Tqm_Role& role, int32_t sect, int32_t kind) {
  // The kind picks which value is tested: 1 the killing aura, 3 the PK value, 4 the morality.
  // Refresh passes these same numbers when it colours the three labels, so both places must change
  // together.
  const int32_t aura = role.FShaQi;
  const int32_t pk = role.FPkValue;
  const int32_t morality = role.FGoodEvil;
  switch (kind) {
    case 1:
      // The comparisons are not uniform, so the exact limit matters: an aura of 2000 breaks the
      // rule of sect 10 but not that of sect 25, which starts at 2001.
      if (sect == 10) return aura >= 2000;
      if (sect == 19) return aura > 3000;
      if (sect == 25) return aura > 2000;
      return false;
    case 3:
      if (sect == 10) return pk >= 3;
      if (sect == 15 || sect == 19) return pk > 1;
      if (sect == 23) return pk > 10;
      if (sect == 25) return pk > 3;
      return false;
    case 4:
      // Lower morality is worse here, and the limit itself is still allowed: for sect 11 a value
      // of -99 passes and -100 breaks the rule.
      if (sect == 11) return morality < -99;
      if (sect == 19) return morality < 0;
      if (sect == 10 || sect == 12 || sect == 15 || sect == 23 || sect == 25) return morality < -299;
      return false;
    default:
      return false;
  }
}

// Sects without an entry give an empty string, and Refresh then shows an empty title in
// RelationTitles[13].
std::string Tqm_InfoForm::SectSkillName(int32_t sect) {
  switch (sect) {
    case 10: return "佛法";
    case 11: return "侠义";
    case 12: return "断恶";
    case 13: return "博学";
    case 14: return "三圣";
    case 15: return "儒风";
    case 19: return "慈悲";
    case 21: return "奇门";
    case 22: return "教义";
    case 23: return "养生";
    case 25: return "清心";
    case 26: return "乞讨";
    case 27: return "尚武";
    case 32: return "威吓";
    case 33: return "谄媚";
    case 36: return "定性";
    default: return {};
  }
}

uint32_t Tqm_InfoForm::AdvancedPercent(uint16_t points, uint32_t proficiency) {
  // 64-bit: proficiency x 100 passes 32 bits for large proficiencies.
  const uint64_t base = static_cast<uint64_t>(points) + 4;
  // A full step costs 10 x (points + 4) squared. With 0 points that is 160, so a proficiency of 80
  // gives 8000 / 160 = 50. The added 4 keeps the divisor above zero, the division rounds down, and
  // the result is not capped at 100.
  return static_cast<uint32_t>(static_cast<uint64_t>(proficiency) * 100 / (10 * base * base));
}

// Builds the display order of the state codes. Codes 1 to 27 are indexes into FStatus; 101 to 105
// exist only in this list and in StateTextOf. With states 5, 13 and 14 set and a common guard
// text, the result is 5, 14, 13, 101.
std::vector<int32_t> Tqm_InfoForm::StatesOf(const Tqm_Role& role, const std::string& commonGuard,
                                            const std::string& itemGuard) {
  std::vector<int32_t> list;
  bool poisoned = false, itemPoisoned = false;
  for (int32_t k = 1; k <= 27; ++k) {
    if (role.FStatus[static_cast<size_t>(k)] == 0) continue;
    // The two poison states are held back here so that they follow all the other states, 14 ahead
    // of 13, whatever their index.
    if (k == 13) poisoned = true;
    else if (k == 14) itemPoisoned = true;
    else list.push_back(k);
  }
  if (itemPoisoned) list.push_back(14);
  if (poisoned) list.push_back(13);
  if (!commonGuard.empty()) list.push_back(101);
  if (!itemGuard.empty()) list.push_back(102);
  if (role.PregnantSince != 0) {
    // One condition takes two codes because it fills two lines: the state itself and the date it
    // began.
    list.push_back(103);
    list.push_back(104);
  }
  if (role.PregnancyAllowedAt != 0) list.push_back(105);
  return list;
}

void Tqm_InfoForm::BuildStateList(const Tqm_Role& role) {
  // ShowStateLines reads the stored list, so this has to run before it whenever the role's states
  // or the guard texts have changed.
  StateList = StatesOf(role, CommonPoisonGuard, ItemPoisonGuard);
}

std::string Tqm_InfoForm::StateDateText(double dateTime) {
  const platform::LocalDateTime t = platform::FromDateTime(dateTime);
  char buf[48];
  // Only hour and minute are padded: hour 9, minute 5 shows as 09:05. snprintf never writes past
  // the buffer and always ends the text.
  std::snprintf(buf, sizeof buf, "%d/%d/%d,%02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return buf;
}

std::string Tqm_InfoForm::StateTextOf(const Tqm_Role& role, int32_t code, const std::string& commonGuard,
                                      const std::string& itemGuard) {
  // The value is printed as a signed 16-bit number, so a stored 0xFFFF shows as -1.
  const auto word = [&](int k) { return std::to_string(static_cast<int16_t>(role.FStatus[static_cast<size_t>(k)])); };
  switch (code) {
    case 13: return "中毒程度 " + word(13);
    case 14: return "中了物品毒 " + word(14) + " 单";
    case 101: return commonGuard;
    case 102: return itemGuard;
    case 103: return "怀孕中";
    case 104: return "(" + StateDateText(role.PregnantSince) + ",开始怀孕)";
    case 105: return "(可怀孕时间:" + StateDateText(role.PregnancyAllowedAt) + ")";
    default:
      // Codes 13 and 14 never get here, as they show an amount instead of a plain name. Any code
      // outside the table's range gives an empty line.
      if (code >= 1 && code <= 27) return std::string(gamedata::StateNames[static_cast<size_t>(code)]);
      return {};
  }
}

std::string Tqm_InfoForm::StateText(const Tqm_Role& role, int32_t code) const {
  return StateTextOf(role, code, CommonPoisonGuard, ItemPoisonGuard);
}

void Tqm_InfoForm::ShowStateLines(const Tqm_Role& role) {
  if (StateList.empty()) {
    StateLines[0]->SetCaption("无");
    return;
  }
  // Stops at the shorter of the two, so codes beyond the last label are not shown, and labels
  // beyond the last code are not touched. The caller must have blanked them before.
  for (size_t m = 0; m < StateLines.size() && m < StateList.size(); ++m)
    StateLines[m]->SetCaption(StateText(role, StateList[m]));
}

namespace {

void FillAdvancedRows(const Tqm_Role& role, size_t first, size_t count, std::array<Tqm_FixedLabel*, 12>& names,
                      std::array<Tqm_FixedLabel*, 12>& levels, std::array<Tqm_FixedLabel*, 12>& profs) {
  // Entry first + i goes to row i + 1; row 0 of each label array is left alone. With twelve labels
  // an array takes at most eleven entries, and first + count must stay inside FAdvancedSkills.
  for (size_t i = 0; i < count; ++i) {
    const AdvancedSkillRec& e = role.FAdvancedSkills[first + i];
    std::string name;
    if (e.Kind != 0) {
      name = SheetLifeSkillName(e.Kind - 1);
      // The sign goes in front of the name: group 2 puts (月) before it. Any other group leaves the
      // name bare.
      if (e.Group >= 1 && e.Group <= 3) name = std::string("(") + kAdvancedGroupSigns[e.Group] + ")" + name;
    }
    names[i + 1]->SetCaption(name);
    // Either value is enough to show both: 0 points with an Exp of 40 shows "0" and 40 x 100 / 160
    // = "25 %". Only an entry with neither is blanked.
    if (e.Points != 0 || e.Exp != 0) {
      levels[i + 1]->SetCaption(std::to_string(e.Points));
      profs[i + 1]->SetCaption(std::to_string(Tqm_InfoForm::AdvancedPercent(e.Points, e.Exp)) + " %");
    } else {
      levels[i + 1]->SetCaption("");
      profs[i + 1]->SetCaption("");
    }
  }
}

}  // namespace

void Tqm_InfoForm::FillAdvancedPage1(const Tqm_Role& role) {
  FillAdvancedRows(role, 0, 11, AdvancedNames1, AdvancedLevels1, AdvancedProfs1);
}

void Tqm_InfoForm::FillAdvancedPage2(const Tqm_Role& role) {
  // Entries 11 to 15 go to rows 1 to 5. The rows below have no entry behind them and are blanked
  // by the loop that follows.
  FillAdvancedRows(role, 11, 5, AdvancedNames2, AdvancedLevels2, AdvancedProfs2);
  for (size_t k = 6; k < kRows; ++k) {
    AdvancedNames2[k]->SetCaption("");
    AdvancedLevels2[k]->SetCaption("");
    AdvancedProfs2[k]->SetCaption("");
  }
}

bool Tqm_InfoForm::HasThirdTierSkill(const Tqm_Role& role) {
  // One entry above level 0 is enough. Refresh uses the answer to decide whether the sheet ends at
  // page 10 or page 9.
  for (const RoleWorkSkillRec& e : role.FWorkSkills2)
    if (e.Level > 0) return true;
  return false;
}

void Tqm_InfoForm::FillThirdTierPage(const Tqm_Role& role) {
  for (size_t i = 0; i < role.FWorkSkills2.size(); ++i) {
    const RoleWorkSkillRec& e = role.FWorkSkills2[i];
    // Rows follow the record's index and gaps are not closed: entry 4 stays in row 4 even if entry
    // 3 is skipped. The name likewise comes from the position, as the loop uses no stored kind.
    if (e.Level == 0) continue;
    ThirdTierNames[i]->SetCaption(SheetLifeSkillName(static_cast<int32_t>(i)));
    ThirdTierLevels[i]->SetCaption(std::to_string(e.Level));
    ThirdTierProfs[i]->SetCaption(std::to_string(e.Exp));
  }
}

std::array<std::string, 9> Tqm_InfoForm::BasicTexts(Tqm_Role& role) {
  std::array<std::string, 9> t;
  // Without an own man or its player, the name and second name stay empty while the role's own
  // values are still filled in.
  const Tqm_Man* own = OwnMan();
  const Tqm_Player* player = own ? PlayerOfMan(*own) : nullptr;
  if (player) t[0] = player->GetName();
  if (RoleIsMale(role)) t[1] = "男";
  else if (RoleIsFemale(role)) t[1] = "女";
  // The mask drops the top bit of each byte, so a stored 0x83 shows as 3.
  t[2] = std::to_string(role.FBirthMonth & 0x7F) + "月" + std::to_string(role.FBirthDay & 0x7F) + "日";
  if (player) t[3] = player->SecondName;
  t[4] = std::to_string(role.FEssence) + "/" + std::to_string(role.FMaxEssence);
  t[5] = std::to_string(role.FQi) + "/" + std::to_string(role.FMaxQi);
  t[6] = std::to_string(role.FSpirit) + "/" + std::to_string(role.FMaxSpirit);
  t[7] = std::to_string(role.FForce) + "/" + std::to_string(role.FMaxForce);
  // Called before FLoad is read, so the text shows the load as this call leaves it. It is also why
  // the role is not taken as const.
  role.StoreLoad();
  const uint16_t load = role.FLoad;
  // This preset is what remains if GetMaxLoad throws std::overflow_error; another kind of
  // exception would pass through to the caller.
  uint32_t maxLoad = 65535;
  try {
    maxLoad = role.GetMaxLoad();
  } catch (const std::overflow_error&) {
    // A maximum past 16 bits shows as the largest one.
  }
  t[8] = std::to_string(load) + "/" + std::to_string(maxLoad);
  return t;
}

bool Tqm_InfoForm::OrgTexts(const Tqm_Role& role, std::array<std::string, 3>& out) {
  const uint16_t org = role.GetOwnOrgId();
  if (org == 0) {
    out = {"无", "无", "无"};
    return true;
  }
  const Tqm_Organization* o = qm_OrgManager ? qm_OrgManager->FindOrg(org) : nullptr;
  // False means the role has an organisation id but no record was found for it. Refresh then
  // leaves the three labels as they are, whereas having no organisation is a valid answer and
  // returns true.
  if (!o) return false;
  const Tqm_Man* own = OwnMan();
  const int32_t rank = own ? o->RankOf(static_cast<uint32_t>(own->Id)) : -1;
  static constexpr const char* kRanks[] = {"无", "一阶", "二阶", "三阶", "四阶"};
  std::string title = Tqm_OrgManager::GetRankTitle(rank);
  // A rank outside 1 to 4, including the -1 used without an own man, reads entry 0 of the table.
  out = {o->Name, kRanks[rank >= 1 && rank <= 4 ? rank : 0], title.empty() ? "无" : title};
  return true;
}

void Tqm_InfoForm::Refresh() {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  const std::array<std::string, 9> basic = BasicTexts(*role);
  ShowBasicTexts(basic);

  // Page 1.
  LearnPointsValue->SetCaption(std::to_string(role->FLearnPoints));
  KillingAuraValue->SetCaption(std::to_string(role->FShaQi));
  CombatExpValue->SetCaption(std::to_string(GetOwnCombatExp()));
  SatietyValue->SetCaption(std::to_string(role->FSatiety));
  HydrationValue->SetCaption(std::to_string(role->FWater));
  WeaponStrengthValue->SetCaption(std::to_string(role->FWeaponStrength));
  ArmourStrengthValue->SetCaption(std::to_string(role->FArmourStrength));
  // The order here is the order of the labels: FMoney goes to AttributeValues[0] and FFame to
  // AttributeValues[8]. Moving an entry puts its number in another label.
  const uint32_t attributes[9] = {role->FMoney,       role->FArmStrength, role->FCourage,
                                  role->FComprehension, role->FFortune,   role->FComposure,
                                  role->FAlertness,   role->FConstitution, role->FFame};
  for (size_t k = 0; k < 9; ++k) AttributeValues[k]->SetCaption(std::to_string(attributes[k]));

  // Page 2: relations.
  const int32_t sect = role->GetOwnSchool();
  RelationValues[0]->SetCaption(role->FSpouse == 0 ? std::string("无") : RoleBonds.SpouseName);
  // Sects 1 to 99 take the master from the NPC table, and "无" stays if there is none or no record
  // is found. Every other sect value, 0 included, uses the master id and name kept in the role.
  if (sect >= 1 && sect <= 99) {
    std::string master = "无";
    if (role->FMaster != 0) {
      const int16_t n = gamedata::FindNpcRecord(static_cast<uint16_t>(role->FMaster));
      if (n > 0) master = gamedata::NpcTable[static_cast<size_t>(n)].Name();
    }
    RelationValues[1]->SetCaption(master);
  } else {
    RelationValues[1]->SetCaption(role->MasterId != 0 ? role->MasterName : std::string("无"));
  }
  const Tqm_Man* own = OwnMan();
  if (sect == 0) {
    RelationValues[2]->SetCaption("无");
    RelationValues[3]->SetCaption("无");
    RelationTitles[13]->SetCaption("无");
  } else if (const Tqm_Faction* f = FactionManager ? FactionManager->FindSect(static_cast<uint16_t>(sect)) : nullptr) {
    std::string name = f->Name;
    // A nameless sect shows "无" without the lifelong-disciple suffix. With the suffix, the text is
    // cut to 30 bytes at a character boundary, so no half character is left at the end.
    if (name.empty()) name = "无";
    else if (role->LifelongNpcSchool != 0) name = CutAtCharacter(name + "(终身弟子)", 30);
    RelationValues[2]->SetCaption(name);
    // The rank is the grade kept with the member among the sect's graded
    // members; the sect records the server sends carry none (only the head
    // and the post holders), so no member has a grade: "无".
    std::string rankText = "无";
    if (sect > 100) {
      const Tqm_Player* player = own ? PlayerOfMan(*own) : nullptr;
      rankText = player ? player->GetSectTitle() : std::string();
    }
    RelationValues[3]->SetCaption(rankText);
    RelationTitles[13]->SetCaption(SectSkillName(sect));
  }
  RelationValues[4]->SetCaption(std::to_string(role->FRankByte));
  RelationValues[5]->SetCaption(std::to_string(role->FAttr74));
  // Red marks a value that breaks the sect's rule. Each refresh sets one colour or the other, so a
  // value that has recovered turns white again.
  KillingAuraValue->SetTextColor(sect != 0 && BreaksSchoolRule(*role, sect, 1) ? kSheetValueRed : kSheetValueWhite);
  RelationValues[0]->SetTextColor(kSheetValueWhite);
  std::array<std::string, 3> org;
  if (OrgTexts(*role, org))
    for (size_t k = 0; k < 3; ++k) RelationValues[6 + k]->SetCaption(org[k]);
  RelationValues[9]->SetCaption(std::to_string(role->FPkValue));
  RelationValues[9]->SetTextColor(sect != 0 && BreaksSchoolRule(*role, sect, 3) ? kSheetValueRed : kSheetValueWhite);
  RelationValues[10]->SetCaption(std::to_string(role->FWorldExp));
  RelationValues[11]->SetCaption(std::to_string(role->FGoodEvil));
  RelationValues[11]->SetTextColor(sect != 0 && BreaksSchoolRule(*role, sect, 4) ? kSheetValueRed : kSheetValueWhite);

  // Page 3: partner values.
  PartnerValues[0]->SetCaption(std::to_string(role->FAttr82));
  PartnerValues[1]->SetCaption(std::to_string(role->FAttr84));
  PartnerValues[2]->SetCaption(SheetBlankText(RoleBonds.BondName) ? std::string("无") : RoleBonds.BondName);
  PartnerValues[3]->SetCaption(role->FGelded == 1 ? "有" : "无");
  PartnerValues[4]->SetCaption(std::to_string(role->FPlayCoins));

  // Page 5: life skills.
  for (size_t k = 1; k < kRows; ++k) {
    // Label rows start at 1 and records at 0, hence the shift by one.
    const RoleWorkSkillRec& w = role->FWorkSkills[k - 1];
    WorkLevels[k]->SetCaption(std::to_string(w.Level));
    WorkProfs[k]->SetCaption(std::to_string(w.Exp));
  }
  // Page 8: basic skills 0..10; a walk with the swift pet adds 3 to the
  // movement skill.
  for (size_t k = 0; k < 11; ++k) {
    BasicSkillLevels1[k]->SetCaption(std::to_string(role->FSecondSkills[k].Level));
    BasicSkillProfs1[k]->SetCaption(std::to_string(role->FSecondSkills[k].Exp));
  }
  // The colour is reset first because an earlier refresh may have left it yellow while the pet was
  // present.
  BasicSkillLevels1[7]->SetTextColor(kSheetValueWhite);
  if (own && own->PetKind == 52008) {
    BasicSkillLevels1[7]->SetTextColor(kSheetValueYellow);
    // Appends to the caption the loop above has just written, so it must come after that loop, and
    // repeated refreshes do not pile up suffixes. The bonus is not summed: level 5 shows as "5+3".
    BasicSkillLevels1[7]->SetCaption(BasicSkillLevels1[7]->Caption + "+3");
  }
  // Page 9: basic skills 11..14, literacy and trade.
  for (size_t k = 0; k < 4; ++k) {
    BasicSkillLevels2[k]->SetCaption(std::to_string(role->FSecondSkills[11 + k].Level));
    BasicSkillProfs2[k]->SetCaption(std::to_string(role->FSecondSkills[11 + k].Exp));
  }
  BasicSkillLevels2[4]->SetCaption(std::to_string(role->FLiteracyLevel));
  BasicSkillProfs2[4]->SetCaption(std::to_string(role->FLiteracyExp));
  BasicSkillLevels2[5]->SetCaption(std::to_string(role->FTradeLevel));
  BasicSkillProfs2[5]->SetCaption(std::to_string(role->FTradeExp));

  BuildStateList(*role);
  const uint8_t n = role->CountAdvancedSkills();
  // Page 1 holds eleven entries: a count of 11 still needs one page, 12 needs two. With none,
  // nothing is filled and AdvancedPages is 0.
  if (n > 11) {
    AdvancedPages = 2;
    FillAdvancedPage1(*role);
    FillAdvancedPage2(*role);
  } else if (n >= 1) {
    AdvancedPages = 1;
    FillAdvancedPage1(*role);
  } else {
    AdvancedPages = 0;
  }
  // Blanked first because ShowStateLines writes no more labels than there are states, and
  // FillThirdTierPage skips entries at level 0.
  for (Tqm_FixedLabel* l : StateLines) l->SetCaption("");
  for (Tqm_FixedLabel* l : ThirdTierNames) l->SetCaption("");
  LastPage = HasThirdTierSkill(*role) ? 10 : 9;
  if (LastPage == 10) FillThirdTierPage(*role);
  // Page 9 can still be shown with a third-tier skill: its state lines are
  // filled in either case.
  ShowStateLines(*role);
  // Has to follow the choice of LastPage above: page 9 is the end without a third-tier skill, but
  // not with one.
  if (Page == 0) LeftArrow->SetVisible(false);
  else if (Page == LastPage) RightArrow->SetVisible(false);
  ShowPage();
}

