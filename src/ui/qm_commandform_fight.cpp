// The fight, school, companion and home commands of the command panel's
// second page that the team file does not hold, with the answers of their
// picks.
#include <string>

#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/table.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "world/qm_car.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace {

using cmdrule::Note;

// The bank notes a role may not carry into a fight below a combat
// experience: the first one carried with too little experience names it.
bool CarriesBarringNote() {
  struct NoteRule {
    uint16_t item;
    uint64_t experience;
  };
  static constexpr NoteRule kRules[] = {{58528, 10000000}, {37714, 300000000}, {37715, 500000000}};
  if (!qm_Role1) return false;
  for (const NoteRule& rule : kRules) {
    if (qm_Role1->CountItem(rule.item) < 1 || GetOwnCombatExp() >= rule.experience) continue;
    const std::string name =
        gamedata::ItemIndexOfId(rule.item) != 0 ? gamedata::ItemRecordOfId(rule.item).Name() : std::string();
    Note("你身上有" + name + " 无法攻击别人");
    return true;
  }
  return false;
}

bool OwnCannotAct() {
  const Tqm_Man* own = OwnMan();
  return own && !own->CanAct();
}

// The own ship at sea is a ghost ship.
bool OnGhostShip() { return SceneHooks.OwnShipKind && SceneHooks.OwnShipKind() == 7; }

}  // namespace

bool Tqm_CommandForm::RunFightCommand(int32_t id) {
  using namespace cmdrule;
  const int32_t map = SceneMap();
  switch (id) {
    case 2000:  // PK
      if (IdTestR()) return true;
      if (map == kArenaMap) return Note("比武场内只能切磋"), true;
      if (map == kPrisonMap) return Note("监狱内无法战斗"), true;
      if (IsConferenceMap(map)) return Note("武林大会中无法PK"), true;
      if (IsNoCommandMap(map)) return Note("此场景不能使用此指令"), true;
      if (IsHqMap(map) || map == 2885 || map == 9141) return Note("总坛内无法战斗"), true;
      if (IsHomeMap(map)) return Note("玩家的家内无法战斗"), true;
      if (IsDuelFreeMap(map)) return Note("此处不能私自战斗"), true;
      if (Blocked(1)) return true;
      if (OwnCannotAct()) return Note("目前无法攻击别人"), true;
      if (OnGhostShip()) return Note("幽灵船不能肉搏"), true;
      if (CarriesBarringNote()) return true;
      ArmPick(10, [this] { PickPkTarget(); });
      return true;
    case 2003:  // challenge
      if (IdTestR()) return true;
      if (map == kArenaMap) return Note("比武场内只能切磋"), true;
      if (IsNoCommandMap(map)) return Note("此场景不能使用此指令"), true;
      if (IsConferenceMap(map)) return Note("武林大会中无法叫战"), true;
      if (map == kPrisonMap) return Note("监狱内无法战斗"), true;
      if (IsHqMap(map)) return Note("总坛内无法战斗"), true;
      if (IsHomeMap(map)) return Note("玩家的家内无法战斗"), true;
      if (IsDuelFreeMap(map)) return Note("此处不能私自战斗"), true;
      if (OwnCannotAct()) return Note("目前无法攻击别人"), true;
      if (Blocked(7)) return true;
      ArmPick(1, [this] { PickChallengeTarget(); });
      return true;
    case 2005:  // join as a further party
    case 2006: {  // join
      static const char* const kConferenceLines[2] = {"武林大会中无法交战", "武林大会中无法参战"};
      static constexpr int32_t kCursors[2] = {31, 6};
      if (IdTestC()) return true;
      if (IsConferenceMap(map)) return Note(kConferenceLines[id - 2005]), true;
      if (IsHqMap(map)) return Note("总坛内无法战斗"), true;
      if (IsHomeMap(map)) return Note("玩家的家内无法战斗"), true;
      ArmPick(kCursors[id - 2005], [this] { PickBattleTarget(); });
      return true;
    }
    case 2007: {  // watch
      const Tqm_Man* own = OwnMan();
      if (own && own->Id > 400) {
        if (IsHqMap(map)) return Note("总坛内无法战斗"), true;
        if (IsHomeMap(map)) return Note("玩家的家内无法战斗"), true;
      }
      if (IsNoCommandMap(map)) return Note("此场景不能使用此指令"), true;
      ArmPick(12, [this] { PickBattleTarget(); });
      return true;
    }
    case 2013:  // intimidate
      if (IdTestC()) return true;
      if (IsHqMap(map)) return Note("总坛内无法威吓"), true;
      if (IsHomeMap(map)) return Note("玩家的家内无法威吓"), true;
      if (OwnSect() != 32) return Note("你不具备此项技能"), true;
      if (EssenceShort() || SpiritShort()) return true;
      if (InTeam()) return Note("组队不能威吓"), true;
      ArmPick(6, [this] { PickIntimidateTarget(); });
      return true;
    case 2014:  // arrest a public enemy
      if (IdTestR()) return true;
      if (map == kArenaMap) return Note("比武场内只能切磋"), true;
      if (InRanges(map, {{64, 64}, {1706, 1721}, {1744, 1744}, {6460, 6462}, {17108, 17108}}))
        return Note("特殊场景不能使用此指令"), true;
      if (map == kPrisonMap) return Note("监狱内无法战斗"), true;
      if (OwnCannotAct()) return Note("目前无法攻击别人"), true;
      if (Blocked(6)) return true;
      ArmPick(10, [this] { PickSectEnemy(); });
      return true;
    case 2015:  // beg
      if (IdTestC()) return true;
      if (OwnSect() != 26) return Note("你不是丐帮弟子，不能乞讨"), true;
      Tqm_Cursor::LoadNumbered(45, "cursor\\cur48_01.ani");
      ArmPick(45, [this] { PickBegTarget(); });
      return true;
    case 2016:  // the team's dice game
      if (IdTestC()) return true;
      if (!IsCaptain() || !Hooks.OwnGroupHasMembers || !Hooks.OwnGroupHasMembers())
        return Note("非队长或无队员"), true;
      if ((Hooks.BattleObjectExists && Hooks.BattleObjectExists()) || (OwnMan() && (OwnMan()->State & 0x3F) != 0))
        return Note("目前无法进行康乐活动"), true;
      if (qm_MsgSender) SendDiceRequest(*qm_MsgSender, 2);
      return true;
    case 2018: {  // pet trade
      if (IdTestC()) return true;
      if (Hooks.ContestRunning && Hooks.ContestRunning()) return Note("比赛中无法使用本指令"), true;
      const bool carries = (qm_Role1 && qm_Role1->GetPetMoney() != 0) || (Hooks.PetHoldsItems && Hooks.PetHoldsItems());
      if (carries) return Note("目前Q宝还有金钱或物品,无法进行Q宝交易"), true;
      const Trf_Pet* pet = OwnMan() ? OwnMan()->Pet : nullptr;
      if (!pet) return Note("目前无Q宝跟随,无法使用此指令"), true;
      if (pet->Away != 0 || pet->Gone != 0) return Note("Q宝外出或修行去,无法使用此指令"), true;
      if (!qm_GameSet || !qm_GameSet->PetTradeWindows()) return Note("请先打开Q宝交易开关"), true;
      ArmPick(6, [this] { PickPetTradePartner(); });
      return true;
    }
    case 2020:  // alms
      if (IdTestC()) return true;
      if (OwnSect() != 10) return Note("你不是少林弟子，不能化缘"), true;
      if (EssenceShort() || SpiritShort()) return true;
      Tqm_Cursor::LoadNumbered(45, "cursor\\cur48_01.ani");
      ArmPick(45, [this] { PickAlmsTarget(); });
      return true;
    default:
      return false;
  }
}

// ---- the answers of the fight picks ----------------------------------------------------

namespace {

bool IsFightInnMap(int32_t map) {
  switch (map) {
    case 1309: case 1310: case 2822: case 2823: case 3309: case 3310: case 3320: case 3321:
      return true;
    default:
      return false;
  }
}

// The own character stops, the pick ends, and the fight request goes out
// with the battle field of the current place and the four values given.
void SendPickedFight(int64_t target, uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t word2 = 0) {
  if (Tqm_Man* own = OwnMan()) own->StopHere();
  if (qm_Cursor) qm_Cursor->Reset();
  if (!qm_SceneCtrl) return;
  qm_SceneCtrl->PrepareBattle(target, 1, a, b, c, d);
  const TFightRequest& r = qm_SceneCtrl->FightRequest;
  if (qm_MsgSender)
    SendFightRequest(*qm_MsgSender, target, r.RequestKind, r.OptionB, r.OptionA, r.FieldKind, r.OptionC, r.OptionD,
                     r.FieldId, r.RandomValue, 0, word2);
}

// The scenes where no player may be attacked.
bool IsNoAttackMap(int32_t map) {
  return cmdrule::InRanges(map, {{1312, 1312},
                                 {1315, 1315},
                                 {2804, 2804},
                                 {2827, 2827},
                                 {3312, 3312},
                                 {3315, 3315},
                                 {8107, 8107},
                                 {8116, 8117},
                                 {8122, 8122},
                                 {10710, 10713}});
}

int32_t PickCursorNumber() { return qm_Cursor ? qm_Cursor->CurrentCursor : 0; }

// Yes to attacking an NPC of the own school: the NPC (by its id) when it is
// still there and a fighting one (number 10000 or more).
void AnswerSameSchoolAttack(uint8_t answer, int32_t id) {
  if (answer != 1 || id < 0 || id > 0xFFFF) return;
  const Tqm_NPC* npc = NPCManager ? NPCManager->FindByMapId(static_cast<uint16_t>(id)) : nullptr;
  if (!npc) return;
  if (qm_Cursor) qm_Cursor->Reset();
  if (npc->Number < 10000) return;
  SendPickedFight(npc->Number, 1, 0, 0, 1);
}

// Yes to attacking a player: the player must still be in view; merchants
// and a role under a training pill's effect may not fight; the player must
// be within reach.
void AnswerPlayerAttack(uint8_t answer, int32_t id) {
  if (answer != 1 || id < 0) return;
  const Tqm_Man* target = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  if (!target || target->ProtectA != 0 || target->ProtectB != 0) return;
  if (cmdrule::IsMerchantFace(target->GetFace())) return cmdrule::Note("无法攻击商人");
  if (qm_Role1 && (qm_Role1->FTimers[0].EffectRunning() || qm_Role1->FTimers[1].EffectRunning()))
    return cmdrule::Note("药效期间内，不得PK其他玩家");
  if (!ManWalk || !ManWalk->CanReachMan(static_cast<uint32_t>(id))) return;
  SendPickedFight(id, 1, 1, 0, 1);
}

// The escort agency's state of a character: 2 while its escort follower is
// a convoy (category 0) or a rich official's party (category 6).
int32_t ValuableEscortOf(const Tqm_Man& man) {
  const Tqm_Car* car = man.Followers[Tqm_Man::kBodyguardCar];
  return car && (car->Category == 0 || car->Category == 6) ? 2 : 0;
}

// A player picked for PK (only with cursor 2): not from an account the
// login marked as type 3; the robber of a valuable escort needs the combat
// experience; inns, some scenes and contests refuse; map 1801 skips the
// question.
void PickPkPlayer(const Tqm_CommandHooks& hooks, const Tqm_Man& man, int32_t cursorNumber) {
  if (cursorNumber != 2) return;
  if (qm_ControlForm && qm_ControlForm->Hooks.ServerModeFlag && qm_ControlForm->Hooks.ServerModeFlag(2)) return;
  if (ValuableEscortOf(man) == 2 && GetOwnCombatExp() < 100000) return cmdrule::Note("实战经验不足100000,无法劫镖");
  const int32_t map = cmdrule::SceneMap();
  if (IsFightInnMap(map)) return cmdrule::Note("客栈内无法攻击");
  if (IsNoAttackMap(map)) return cmdrule::Note("该场景无法攻击");
  if (hooks.ContestRunning && hooks.ContestRunning()) return cmdrule::Note("比赛中无法PK其他玩家");
  const int32_t id = man.GetSelectId();
  if (id == -1) return;
  if (map == 1801) return AnswerPlayerAttack(1, id);
  if (Tqm_Man* own = OwnMan()) own->StopHere();
  if (qm_Cursor) qm_Cursor->Reset();
  AskOkCancel(id, "PK其它玩家会有严重后果，确定要攻击吗？", AnswerPlayerAttack);
}

// An escort cart (category 1) or a rich official's party (category 6)
// picked for PK: robbing it asks about its owner.
void PickPkEscortCart(const Tqm_CommandHooks& hooks, const Tqm_Car& car) {
  if (car.Category != 1 && car.Category != 6) return;
  if (GetOwnCombatExp() < 100000) return cmdrule::Note("实战经验不足100000,无法劫镖");
  const int32_t map = cmdrule::SceneMap();
  if (map == 1309 || map == 3309 || map == 3320) return cmdrule::Note("客栈内无法攻击");
  if (hooks.ContestRunning && hooks.ContestRunning()) return cmdrule::Note("比赛中无法PK其他玩家");
  const int32_t id = car.GetOwnerSelectId();
  if (id == -1) return;
  if (Tqm_Man* own = OwnMan()) own->StopHere();
  if (qm_Cursor) qm_Cursor->Reset();
  AskOkCancel(id, "是否要劫走玩家的镖?", AnswerPlayerAttack);
}

}  // namespace

// The PK pick (cursor 10 from the panel): a fighting NPC of another school
// is attacked at once, one of the own school only with cursor 2 and after a
// question; a hunter takes the click itself; players (cursor 2) and escort
// carts are attacked after a question.
void Tqm_CommandForm::PickPkTarget() {
  TObject* hover = qm_MenuHandler ? qm_MenuHandler->Hover : nullptr;
  if (!hover) return;
  if (cmdrule::SceneMap() == 66) return cmdrule::Note("港口禁止战斗");
  const int32_t cursorNumber = PickCursorNumber();
  if (const auto* npc = dynamic_cast<const Tqm_NPC*>(hover)) {
    if (npc->Number >= 60028 && npc->Number <= 60063) return;
    if (npc->SchoolCode == cmdrule::OwnSect()) {
      if (cursorNumber != 2) return;
      if (Tqm_Man* own = OwnMan()) own->StopHere();
      AskOkCancel(npc->MapId, "PK同门派NPC会有严重后果，确定要攻击吗？",
                  [](uint8_t answer, int32_t id) { AnswerSameSchoolAttack(answer, id); });
      return;
    }
    const bool fighting = (npc->SchoolCode >= 10 && npc->SchoolCode <= 40) || (npc->SchoolCode >= 56 && npc->SchoolCode <= 64);
    if ((cursorNumber != 2 && cursorNumber != 10) || !fighting) return;
    if (qm_Cursor) qm_Cursor->Reset();
    if (npc->Number < 10000) return;
    SendPickedFight(npc->Number, 1, 0, 0, 1);
    return;
  }
  if (auto* hunter = dynamic_cast<Tqm_Hunter*>(hover)) return hunter->Click();
  if (const auto* man = dynamic_cast<const Tqm_Man*>(hover)) return PickPkPlayer(Hooks, *man, cursorNumber);
  if (const auto* car = dynamic_cast<const Tqm_Car*>(hover)) return PickPkEscortCart(Hooks, *car);
}

// The challenge pick (cursor 1): a player outside the inns, not a merchant.
void Tqm_CommandForm::PickChallengeTarget() {
  TObject* hover = qm_MenuHandler ? qm_MenuHandler->Hover : nullptr;
  if (!hover) return;
  if (cmdrule::SceneMap() == 66) return cmdrule::Note("港口禁止战斗");
  const auto* man = dynamic_cast<const Tqm_Man*>(hover);
  if (!man) return;
  if (IsFightInnMap(cmdrule::SceneMap())) return cmdrule::Note("客栈内无法攻击");
  const int32_t id = man->GetSelectId();
  if (id == -1) return;
  const Tqm_Man* target = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  if (target && cmdrule::IsMerchantFace(target->GetFace())) return cmdrule::Note("无法对商人进行叫战");
  SendPickedFight(id, 1, 1, 0, 2);
}

// The joining picks answer by the cursor they were armed with: 1 the
// challenge, 2 the PK; joining (6), joining as a further party (31) and
// watching (12) ask for the battle of the picked character.
void Tqm_CommandForm::PickBattleTarget() {
  struct JoinKind {
    int32_t cursor;
    uint8_t a, b, c, d;
  };
  static constexpr JoinKind kJoins[] = {{6, 1, 1, 0, 5}, {31, 1, 1, 0, 8}, {12, 0, 1, 2, 6}};
  const int32_t cursorNumber = PickCursorNumber();
  if (cursorNumber == 1) return PickChallengeTarget();
  if (cursorNumber == 2) return PickPkTarget();
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!man) return;
  for (const JoinKind& join : kJoins) {
    if (join.cursor != cursorNumber) continue;
    const int32_t battle = man->GetBattleJoinId();
    if (battle == -1) return;
    return SendPickedFight(battle, join.a, join.b, join.c, join.d);
  }
}

void Tqm_CommandForm::PickIntimidateTarget() {
  const auto* npc = dynamic_cast<const Tqm_NPC*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!npc) return;
  IntimidatedNumber = npc->Number;
  IntimidatedWord = npc->MapId;
  if (npc->Number >= 40001) return;
  if (qm_MsgSender) SendIntimidateNpc(*qm_MsgSender, npc->Number);
}

void Tqm_CommandForm::FightIntimidatedNpc() {
  if (IntimidatedNumber >= 10000) SendPickedFight(IntimidatedNumber, 1, 0, 0, 1, static_cast<uint16_t>(IntimidatedWord));
}

void Tqm_CommandForm::PickBegTarget() {
  const auto* npc = dynamic_cast<const Tqm_NPC*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (npc && npc->Number < 40001 && qm_MsgSender) SendBegFromNpc(*qm_MsgSender, npc->Number);
}

void Tqm_CommandForm::PickPetTradePartner() {
  TObject* hover = qm_MenuHandler ? qm_MenuHandler->Hover : nullptr;
  if (const auto* man = dynamic_cast<const Tqm_Man*>(hover)) {
    const int32_t id = man->GetClickId();
    if (id == -1 || !ManManager || ManManager->IndexOfId(static_cast<uint32_t>(id)) < 0) return;
    if (man->Pet && man->Pet->Kind > 0) cmdrule::Note("无法与身上已有Q宝的玩家进行交易");
    else if (qm_MsgSender) SendPetTradeRequest(*qm_MsgSender, id);
    if (qm_Cursor) qm_Cursor->Reset();
    return;
  }
  if (dynamic_cast<const Tqm_NPC*>(hover)) cmdrule::Note("欲进行Q宝交易请点选玩家");
}

void Tqm_CommandForm::PickAlmsTarget() {
  const auto* npc = dynamic_cast<const Tqm_NPC*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!npc) return;
  if (npc->SchoolCode >= 10 && npc->SchoolCode <= 37) return cmdrule::Note("你找错对象了");
  if (npc->Number < 40001 && qm_MsgSender) SendAlmsToNpc(*qm_MsgSender, npc->Number);
}
