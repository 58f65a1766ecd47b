// Received fighter field updates (0xDE, 0xDF, 0xE0, 0xE1, 0xE7, 0xF5),
// relocation and departure (0xE3, 0xE6), effect codes and joint attacks
// (0xEF, 0xE5), ground items on cells (0xE4, 0xE8) and the short replies
// (0xF1, 0xF4, 0xF6, 0xF9).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/qo_aiunit.h"
#include "battle/qo_batary.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_received.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "gamedata/item_table.h"
#include "graphics/zor_cooperatelight.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/light_body.h"
#include "world/qm_role.h"

namespace Qo_Received {

namespace {

constexpr int32_t kStandInKind = 38179;

// Names of the special attacks (effect codes 48..58) and labels of the
// internal-art effects (effect codes 70..84; entry 3 is empty).
constexpr std::array<std::string_view, 11> kSpecialAttackNames = {
    "破军一击", "连环三击", "回风斩", "碎石掌", "穿云箭", "裂地刀", "旋风腿", "惊雷指", "追魂剑", "断岳锤", "无影手"};
constexpr std::array<std::string_view, 15> kInnerArtEffectLabels = {
    "归元功[回复]", "凝神诀[命中]", "霸王劲[倍伤]", "",           "血煞功[吸血]",
    "狂龙诀[狂暴]", "金钟罩[铁甲]", "不动明王[无敌]", "化血大法[化血]", "反震神功[反伤]",
    "五毒心经[毒气攻心]", "化功大法[化内]", "奋力一击[奋力一击]", "归元功[回复]", "凝神诀[命中]"};
constexpr std::string_view kTwinHandName = "左右互搏";

// The cell of a guardian item of the zone battles.
bool IsGuardianItem(uint16_t id) { return (id >= 40421 && id <= 40425) || (id >= 33731 && id <= 33733); }

// The item record of an id; a record index beyond the table ends the message.
const gamedata::ItemDataRec& GroundItemRecord(uint16_t id) {
  const uint16_t index = gamedata::ItemIndexOfId(id);
  if (index > gamedata::kItemCapacity) BattleIndexError();
  return gamedata::ItemRecords[index];
}

void ShowText(std::string& text, uint8_t& on, int32_t& x, int32_t& y, std::string_view value, int32_t atX,
              int32_t atY) {
  text = std::string(value);
  on = 1;
  x = atX;
  y = atY;
}

}  // namespace

void CommandByte(TQo_Fight& f, const BattlePayload& p) {
  if (Human* h = f.FindFighterById(p.Long(0, "fighter id"))) h->ActionCode = p.Byte(4, "command byte");
}

void GaugeFull(TQo_Fight& f) { f.Players[0].LeadValue = 43; }

void Scores(TQo_Fight& f, const BattlePayload& p) {
  for (size_t k = 0; k < p.Size() / 8; ++k)
    if (Human* h = f.FindFighterById(p.Long(8 * k, "fighter id"))) h->Score = p.Long(8 * k + 4, "score");
}

void StatusWords(TQo_Fight& f, const BattlePayload& p) {
  for (size_t k = 0; k < p.Size() / 7; ++k) {
    const size_t at = 7 * k;
    const int32_t id = p.Long(at, "fighter id");
    const uint8_t index = p.Byte(at + 4, "status index");
    const uint16_t raw = p.Word(at + 5, "status value");
    if (index > 27 || raw > 62767) BattleIndexError();
    const auto value = static_cast<int16_t>(static_cast<int32_t>(raw) - 30000);
    Human* h = f.FindFighterById(id);
    if (!h) continue;
    if (id >= kNpcIdBase) {
      if (f.BattleMode == 9 || (h->KindId >= 57000 && h->KindId <= 57038)) continue;
      h->Status[index] = static_cast<uint16_t>(value);
      continue;
    }
    h->Status[index] = static_cast<uint16_t>(value);
    Human& own = f.Players[0];
    // Confusion ends: the own fighter's automatic fighting through its
    // substitute ends and it returns to its camp.
    if (index == 10 && value == 0 && f.AutoFight && own.SubstituteSlot != -1 &&
        f.Npcs[own.SubstituteSlot].KindId == kStandInKind) {
      own.Camp = own.HomeCamp;
      SendBattleCommand(0xD6, 0, 0);
      f.AutoFight = 0;
    }
    if (own.CharId == id && qm_Role1) qm_Role1->FStatus[index] = static_cast<uint16_t>(value);
    f.OwnStatusChanged = 1;
  }
}

void Directions(TQo_Fight& f, const BattlePayload& p) {
  for (size_t k = 0; k < p.Size() / 5; ++k)
    if (Human* h = f.FindFighterById(p.Long(5 * k, "fighter id"))) h->Direction = p.Byte(5 * k + 4, "direction");
}

void TallyHolder(TQo_Fight& f, const BattlePayload& p) {
  if (Human* h = f.FindPlayerById(p.Long(0, "fighter id"))) h->GroupMarked = 1;
}

void PlaceOnCell(TQo_Fight& f, const BattlePayload& p) {
  const int32_t id = p.Long(0, "fighter id");
  if (Human* h = f.FindFighterById(id)) {
    const bool side1 = id < kNpcIdBase;
    const uint8_t shape = side1 ? 0 : h->BodyKind;
    if (side1) h->Hidden = 0;
    f.LowerCellScores1(1, h->Row, h->Col, h->Camp, shape);
    h->Row = p.Byte(4, "row");
    h->Col = p.Byte(5, "column");
    h->Direction = p.Byte(6, "direction");
    f.CellDrawPosition(h->Row, h->Col, h->PixelX, h->PixelY);
    h->MoveTargetX = h->PixelX;
    h->MoveTargetY = h->PixelY;
    if (!h->Fallen) f.RaiseCellScores2(1, h->Row, h->Col, h->Camp, shape);
    if (side1 && f.BattleMode == 20 && h->CharId == OwnCharId()) {
      // The view jumps with the own character; the vertical origin stays.
      f.ShiftSubX = 3508;
      f.ShiftSubY = 92;
      f.ViewOriginX = -1400;
    }
  }
  f.PlayersMoved = 1;
  f.OutcomeCheck = 1;
  f.FightersChanged = 1;
}

void Leave(TQo_Fight& f, const BattlePayload& p) {
  const int32_t id = p.Long(0, "fighter id");
  int32_t k = -1;
  if (Human* found = f.FindFighterById(id, &k)) {
    Human& h = *found;
    if (id < kNpcIdBase) {
      // It leaves its battle array and, standing in the own camp, its formation.
      if (h.PlacedArray != 0) Qo_BatAryUnit::ClearArrayPlacement(f, k);
      if (h.Camp == f.Players[0].Camp && !h.Fallen) Qo_BatAryUnit::LeaveFormation(f, k);
      f.NoteFallenFighter(1, k);
      h.Present = 0;
      if (k == 0) f.TickSuspended = 1;
      if (k == 0 && p.Size() > 4) {
        // The own fighter stays as a spectator.
        h.Present = 1;
        f.TickSuspended = 0;
        h.Hidden = 1;
        h.Camp = 0;
        f.ViewMode = 6;
        f.ResultCode = 0;
        f.PrevResultLow = 0;
        f.WaitTimer.Start();
      }
      f.LowerCellScores1(1, h.Row, h.Col, h.Camp, 0);
      h.GroupMarked = h.Highlighted = 0;
      h.MoveTargetX = h.MoveTargetY = 0;
      h.Row = h.Col = 0;
      h.PixelX = h.PixelY = 0;
      h.SideRole = 0;
      f.OutcomeRecheck = 1;
      // A spectator of these battles watches from the map scene.
      const uint8_t mode = f.BattleMode;
      if (qm_Role1 && static_cast<int32_t>(qm_Role1->FCharacterId) == id && f.ViewMode == 6 &&
          (mode == 6 || mode == 10 || mode == 18 || mode == 32) && qm_SceneCtrl)
        qm_SceneCtrl->ReloadScene();
    } else {
      f.NoteFallenFighter(2, k);
      h.Present = 0;
      f.LowerCellScores1(1, h.Row, h.Col, h.Camp, h.BodyKind);
      // The substitute is released: its owner takes its own place again.
      if (h.KindId == kStandInKind) Qo_AiUnit::ReleaseSubstitute(f, k);
      h.MoveTargetX = h.MoveTargetY = 0;
      h.Row = h.Col = 0;
      h.PixelX = h.PixelY = 0;
    }
  }
  f.RecountSides();
  f.CountFightersByCamp();
  f.PlayersMoved = 1;
  f.OutcomeCheck = 1;
  f.FightersChanged = 1;
}

void Effects(TQo_Fight& f, const BattlePayload& p) {
  for (size_t k = 0; k < p.Size() / 5; ++k) {
    const int32_t id = p.Long(5 * k, "fighter id");
    const uint8_t e = p.Byte(5 * k + 4, "effect code");
    if (e == 0) continue;
    int32_t slot = 0;
    Human* found = f.FindFighterById(id, &slot);
    if (!found) continue;
    Human& h = *found;
    if (e >= 1 && e <= 19) ShowText(h.MissText, h.MissTextOn, h.MissTextX, h.MissTextY, "未命中", h.PixelX + 110, h.PixelY - 12);
    if (id >= kNpcIdBase) {
      if (e == 17) h.EffectCodeA = 17;
      if (e == 18) h.DisplayCounterA = 18;
      if (e == 19) h.LinkState = 19;  // the value byte beside DisplayCounterA
      if (e == 20) h.LinkState = 20, h.LinkToggle = 0;
      // Code 11 turns the fighter toward the one the message's second
      // record names.
      f.ApplyFacingMessage(1, e, p.Bytes(), slot);
      // A catchable horse: its owner's stable is full (14), or it runs for
      // the nearest exit cell (13).
      f.HandleHorseCapture(e, static_cast<uint8_t>(slot));
      continue;
    }
    if (e == 47)
      ShowText(h.TwinHandText, h.TwinHandTextOn, h.TwinHandTextX, h.TwinHandTextY, kTwinHandName, h.PixelX + 100,
               h.PixelY + 30);
    if (e >= 48 && e <= 58)
      ShowText(h.SpecialArtText, h.SpecialArtTextOn, h.SpecialArtTextX, h.SpecialArtTextY,
               kSpecialAttackNames[e - 48], h.PixelX + 120, h.PixelY + 30);
    if (e == 70 || (e >= 74 && e <= 84))
      ShowText(h.InnerArtText, h.InnerArtTextOn, h.InnerArtTextX, h.InnerArtTextY, kInnerArtEffectLabels[e - 70],
               h.PixelX + 110, h.PixelY - 12);
    if (e == 71 || e == 72) {
      int32_t x = 0;
      ShowText(h.BoostText, h.BoostTextOn, x, h.BoostTextY, kInnerArtEffectLabels[e - 70], h.PixelX + 120, h.PixelY);
      h.BoostTextX = x;
    }
    if (e == 44) AddNote("内功运转,精气神得以恢复", 2);
    if (e == 45) AddNote("内功运转,防御力大增", 2);
    if (e == 46) AddNote("内功运转,攻击力大增", 2);
    if (e == 17 || e == 19 || (e >= 21 && e <= 33) || (e >= 59 && e <= 62)) h.EffectCodeA = e;
    if (e == 18) h.DisplayCounterA = 18;
    if (e == 20) h.LinkState = 20, h.LinkToggle = 0;
    if ((e >= 34 && e <= 46) || e == 73) h.EffectCodeE = e;
    f.ApplyFacingMessage(0, e, p.Bytes(), slot);
  }
}

void JointAttack(TQo_Fight& f, const BattlePayload& p) {
  Human* h = f.FindPlayerById(p.Long(0, "fighter id"));
  if (!h) return;
  // The joint-attack light, made when none plays (it frees itself after its
  // last cell); the effect player moves it to its light point.
  if (!CooperateLight) {
    CooperateLight = new TZOR_CooperateLight();
    CooperateLight->Load(0);
  }
  h->JointSkillId = static_cast<int32_t>(p.Word(4, "skill")) * 100 + 1;
  h->SayText = BattleRuleHooks.SkillName ? BattleRuleHooks.SkillName(h->JointSkillId) : std::string();
  h->JointByteA = p.Byte(6, "joint byte 1");
  h->JointByteB = p.Byte(7, "joint byte 2");
}

void ItemsLaid(TQo_Fight& f, const BattlePayload& p) {
  for (size_t k = 0; k < p.Size() / 4; ++k) {
    const uint8_t row = p.Byte(4 * k, "row"), col = p.Byte(4 * k + 1, "column");
    const uint16_t item = p.Word(4 * k + 2, "item id");
    if (row > TQo_Fight::kGridLast || col > TQo_Fight::kGridLast) BattleIndexError();
    CellRecord& cell = f.CellAt(row, col);
    cell.GroundItemId = item;
    // The record's byte 173, which the pick-up of battle mode 19 sends back.
    cell.GroundItemPic = GroundItemRecord(item).U8(173);
    Qo_ZoneUnit::GroundItemLaid(f, row, col);
  }
  // Only a message laid whole tells the screen.
  f.ItemsPlaced = 1;
}

void ItemTaken(TQo_Fight& f, const BattlePayload& p) {
  int32_t slot = -1;
  Human* h = f.FindPlayerById(p.Long(0, "fighter id"), &slot);
  if (!h) return;
  const uint8_t row = p.Byte(4, "row"), col = p.Byte(5, "column");
  if (row > TQo_Fight::kGridLast || col > TQo_Fight::kGridLast) BattleIndexError();
  CellRecord& cell = f.CellAt(row, col);
  const std::string name = GroundItemRecord(cell.GroundItemId).Name();
  if (f.BattleMode == 11 || f.BattleMode == 13) {
    if (IsGuardianItem(cell.GroundItemId)) AddNote(h->Name + " 捡到 守护神", 0);
    else AddNote("捡到" + name, 0);
  } else if (slot == 0) {
    AddNote("捡到" + name, 0);
  }
  Qo_ZoneUnit::GroundItemTaken(f, row, col);
  cell.GroundItemId = 0;
  cell.CellItemCamp = 0;
}

void LinkNumber(TQo_Fight& f, const BattlePayload& p) {
  f.LinkNumber = p.Word(0, "link number");
  f.MessageArrived = 0;
}

void Countdown(TQo_Fight& f, const BattlePayload& p) {
  f.EndKind = p.Byte(0, "countdown kind");
  if (!f.CountdownStarted) {
    f.CountdownStarted = 1;
    if (f.ResultCode == 0) f.WaitTimer.Start();
  }
  f.MessageArrived = 0;
}

void Refusal(TQo_Fight& f, const BattlePayload& p) {
  static constexpr std::array<const char*, 6> kRefusals = {
      nullptr, "精不足,无法使用", "气不足,无法使用", "神不足,无法使用", "内力不足,无法使用", "使用药品失败"};
  const uint8_t reason = p.Byte(0, "reason");
  if (reason >= 1 && reason <= 5) AddNote(kRefusals[reason], 0);
  f.MessageArrived = 0;
}

void EscapeResult(TQo_Fight& f, const BattlePayload& p) {
  const uint8_t result = p.Byte(0, "result");
  if (result == 0) f.EscapePending = 0;
  else if (result == 1) f.EscapePending = 1;
  if (f.EscapePending) {
    // The battle ends for the player at once, not at the next frame.
    f.ResultCode = 6;
    f.OutcomeRecheck = 1;
    f.CheckOutcome();
    return;
  }
  const Human& own = f.Players[0];
  const bool escapePoint = (own.Row <= f.GridSize && own.Col <= f.GridSize && f.Grid(own.Row, own.Col).EscapeCell == 1) ||
                           Qo_ZoneUnit::IsEscapeZone(f, own.Row, own.Col, 28, 2);
  // Away from the escape points a light-body skill of 20 or more had let
  // the player try.
  const bool lightBody = qm_Role1 && LightBodySkill(*qm_Role1) >= 20;
  AddNote(escapePoint ? "逃离失败" : lightBody ? "使用轻功逃离失败" : "此处非逃离点", 0);
  if (own.ActionCode == 7 || own.ActionCode == 8) SendBattleCommand(0xDE, 0, 0);
}

}  // namespace Qo_Received
