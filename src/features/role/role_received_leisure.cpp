// The received codes of the leisure family (code 184) that
// change the own role, the characters on the map or the scene's talk.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "features/role/role_received.h"
#include "features/sea/sea_module.h"
#include "gamedata/npc_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/rf_airlight.h"

namespace {

// The pose code of a record as the drawing shows it: a few codes stand for
// NPC 41087; a code above 10000 is an NPC whose figure word is the pose
// (kept when the NPC table has no such NPC); codes 0..13 map onto the
// drawing's own pose numbers.
uint16_t NormalisedPoseCode(uint16_t code) {
  switch (code) {
    case 40022:
    case 41011:
    case 41012:
    case 41028:
    case 41038:
    case 41051:
      code = 41087;
      break;
    default:
      break;
  }
  if (code > 10000) {
    const uint16_t at = gamedata::NpcIndex[code];
    if (at != 0) code = gamedata::NpcTable[at].Figure();
  }
  static constexpr uint16_t kSmallPoses[14] = {0, 1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
  return code <= 13 ? kSmallPoses[code] : code;
}

void SetOwnPanelPose(uint16_t code) {
  if (!qm_CommandForm) return;
  qm_CommandForm->OwnPoseCode = code;
}

}  // namespace

// Sub-code 150: records of int character id and word pose code while bytes
// are left; a flag byte follows the last record when exactly one byte is
// left after it. The own character with flag 1 guesses: the pose shows when
// a 5-second timed action ends.
void OnCharacterPoses(HandlerContext& ctx, const std::string& rest) {
  FieldReader r(rest, "character poses (184)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NonNegativeI32(r.Position(), "character id");
    r.Skip(4, "character id");
    const uint16_t code = NormalisedPoseCode(r.NextU16("pose code"));
    const uint8_t flag = r.Remaining() == 1 ? r.NextU8("guess flag") : 0;
    const bool own = id == OwnManOrRoleId();
    if (own && flag == 1) {
      ctx.KeepWaitingPose(code);
      if (qm_Cursor) {
        Tqm_Cursor::LoadNumbered(103, "cursor\\cur40_02.ani");
        qm_Cursor->BeginTimedAction(5000, [&ctx] {
          if (Tqm_Man* man = OwnMan()) {
            man->PoseFlag = 1;
            man->PoseCode = ctx.WaitingPose();
          }
          AddNote("猜错了", 0);
        });
      }
      return;
    }
    if (own) SetOwnPanelPose(code);
    Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
    if (!man) continue;
    if (code == 41107 || code == 41109 || code == 41111) man->PoseTime = qm_NowTime;
    man->PoseFlag = 1;
    man->PoseCode = code;
    if (code == 0) {
      if (qm_SceneCtrl && qm_SceneCtrl->MapId == 3345) {
        man->PoseCode = 10102;
      } else {
        man->PoseFlag = 0;
      }
    }
  }
}

// Sub-code 181: records of int child id and word pose code. The child (its
// id + 30000000 in the child registry) is shown in the pose's figure; code 0
// gives it its own figure back. A record of the own id sets the own panel's
// pose as well.
void OnChildPoses(const std::string& rest) {
  FieldReader r(rest, "child poses (184)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NonNegativeI32(r.Position(), "child id");
    r.Skip(4, "child id");
    const uint16_t code = NormalisedPoseCode(r.NextU16("pose code"));
    if (id == OwnManOrRoleId()) SetOwnPanelPose(code);
    TDrel_ChildMan* child = ChildManager ? ChildManager->FindChild(static_cast<uint32_t>(id) + 30000000u) : nullptr;
    if (!child) continue;
    child->Transformed = code != 0 ? 1 : 0;
    child->TransformFigure = code;
  }
}

// Sub-code 2: byte result of smearing poison.
void OnPoisonSmeared(const std::string& rest) {
  AddNote(FieldReader(rest, "poison (184)").U8(0, "result") == 1 ? "抹施毒成功" : "抹施毒失败", 0);
}

// Sub-code 6: byte result of recording a martial skill.
void OnSkillRecordResult(const std::string& rest) {
  AddNote(FieldReader(rest, "skill record (184)").U8(0, "result") == 1 ? "武功记录成功" : "武功记录失败", 0);
}

// Sub-code 10: the server asks the question over the answers the map events
// collected.
void OnShowTalkPage(const std::string&) {
  if (qm_SceneCtrl) qm_SceneCtrl->ShowEventQuestion();
}

// Sub-codes 17..19: records of (u16 item id, u16 second word, u8 item byte)
// to the end. 17 fills the belt pouch (the first seven records), 18 settles
// the items put into it, 19 the items taken out of it.
void OnBeltSlots(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "belt pouch (184)");
  int entry = 0;
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t word = r.NextU16("second word");
    const uint8_t itemByte = r.NextU8("item byte");
    if (!qm_Role1) continue;
    if (sub == 17) {
      if (entry < 7) qm_Role1->SetBeltEntry(entry++, id, word, 0, itemByte);
    } else if (sub == 18) {
      qm_Role1->ConfirmBeltPut(id, word, itemByte);
    } else {
      qm_Role1->ConfirmBeltTake(id, word, itemByte);
    }
  }
}

// Sub-code 8: the practice of a martial-arts book was broken by a fight.
void OnPracticeBroken(const std::string&) {
  AddNote("修练武学秘笈时，被PK走火入魔", 0);
  if (qm_Cursor) qm_Cursor->Reset();
  // The broken practice no longer holds the scene's pending use.
  if (qm_SceneCtrl) qm_SceneCtrl->Working = 0;
}

void OnSelfCastration(const std::string&) {
  AddNote("自宫成功", 0);
  if (qm_Role1) qm_Role1->FGelded = 1;
}

// Sub-code 43: int value, sent biased by 60000.
void OnBiasedValue(const std::string& rest) {
  const int32_t value = FieldReader(rest, "biased value (184)").I32(0, "value");
  if (qm_Role1) qm_Role1->LeisureValue = static_cast<int32_t>(static_cast<int64_t>(value) - 60000);
}

void OnQuickSpendEnded(const std::string&) {
  if (qm_CommandForm) qm_CommandForm->QuickResetActive = 0;
  AddNote("你的快速消点状态 已经结束了", 0);
}

// Sub-code 7: the timed practice from a book goes on under its own cursor
// (kinds 47, 65 and 67; any other cursor stays); the chat line keeps the
// keyboard while the control panel shows.
void OnPracticeBookCursor(const std::string&) {
  if (qm_Cursor) {
    const char* file = "cursor\\cur50_02.ani";
    const int32_t kind = qm_Cursor->CurrentCursor;
    if (kind == 65) qm_Cursor->PracticeKind = 2;
    if (kind == 47 || kind == 65 || kind == 67) qm_Cursor->LoadAndSetCursor(2, kind, file);
    qm_Cursor->TimedStart = qm_NowTime;
  }
  if (qm_ControlForm && qm_ControlForm->Visible && qm_MenuHandler && qm_MenuHandler->ChatLine)
    qm_MenuHandler->SetActive(qm_MenuHandler->ChatLine);
}

// Sub-code 171: the timed cursor (kind 11) starts now; the study window's
// waiting quick-spend request counts its delay from this moment.
void OnTimedCursor(const std::string&) {
  if (qm_CommandForm) qm_CommandForm->QuickSpendReady = qm_NowTime;
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(11);
    qm_Cursor->SetCustomActive(true);
  }
}

// Sub-code 210: the server's verdict on an item used on a target.
void OnTargetUseEnded(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "target use result (184/210)").U8(0, "result");
  if (qm_Cursor) qm_Cursor->UseResult(result);
}

// Sub-code 176: byte; 1 lets the waiting map event scripts go on.
void OnEventWaitReleased(const std::string& rest) {
  if (FieldReader(rest, "event wait (184)").U8(0, "release") == 1 && Mib_Event) Mib_Event->FWait = 0;
}

// Sub-code 180: byte; 1 marks items lying in the belt bag.
void OnBeltBagFlag(const std::string& rest) {
  const uint8_t flag = FieldReader(rest, "belt bag mark (184)").U8(0, "mark");
  if (qm_Role1) qm_Role1->BeltBagMark = flag == 1 ? 1 : 0;
}

// Sub-code 3: a carried item's second word changes (u16 item id, u16 its
// word, u8 item byte, two unused bytes, u16 the new word).
void OnItemWordChanged(const std::string& rest) {
  FieldReader r(rest, "item word (184)");
  const uint16_t id = r.NextU16("item id");
  const uint16_t word = r.NextU16("current word");
  const uint8_t itemByte = r.NextU8("item byte");
  r.Skip(2, "unused");
  const uint16_t newWord = r.NextU16("new word");
  if (qm_Role1) qm_Role1->SetItemWord(id, word, newWord, itemByte);
}

// Sub-code 9: a martial skill's training result (u16 skill, u16 level, int
// proficiency; a proficiency with its top bit set ends the message).
void OnSkillTrainingResult(const std::string& rest) {
  FieldReader r(rest, "skill training (184)");
  const uint16_t skill = r.NextU16("skill id");
  const uint16_t level = r.NextU16("level");
  const int32_t proficiency = r.NonNegativeI32(r.Position(), "proficiency");
  if (qm_Role1) qm_Role1->SetSkillProgress(skill, level, static_cast<uint32_t>(proficiency));
  const std::string name = KFManager ? KFManager->GetSkillName(skill, 0) : std::string();
  AddNote("修练「" + name + "」，等级：" + std::to_string(level) + "，熟练度：" + std::to_string(proficiency), 0);
}

// Sub-codes 151..154: records of (u16 item id, u16 count) to the end. 151
// and 152 add to the role's medicine chest (151 then marks the chest as
// sent); 153 and 154 take from it, 153 giving the items back to the bag.
void OnCountTable(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "count table (184)");
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t count = r.NextU16("count");
    if (!qm_Role1) continue;
    if (sub <= 152) {
      qm_Role1->ChestAdd(id, count);
    } else {
      qm_Role1->ChestTake(id, count);
      if (sub == 153) qm_Role1->ChangeItemCount(id, count, 0);
    }
  }
  if (sub == 151 && qm_Role1) qm_Role1->ChestLoaded = 1;
}

// Sub-codes 178 and 179: records of (u16 item id, u16 second word, u8 item
// byte) put into the belt bag (178: taken from the carried items, in state
// 0 or else 20; only while the bag itself is carried) or taken out of it
// (179: added to the carried items).
void OnBeltBagItems(uint8_t sub, const std::string& rest) {
  if (!qm_Role1) return;
  if (sub == 178 && !qm_Role1->CompareItemCount(58276, 0, 1)) return;
  if (!rest.empty()) {
    AddNote(sub == 178 ? "放置物品成功" : "取出物品成功", 0);
    if (sub == 178) qm_Role1->BeltBagMark = 1;
  }
  FieldReader r(rest, "belt bag items (184)");
  while (r.Remaining() > 0) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t word = r.NextU16("second word");
    const uint8_t itemByte = r.NextU8("item byte");
    if (sub == 179) {
      qm_Role1->AddItem(id, word, itemByte, 0);
    } else if (!qm_Role1->RemoveItem(id, word, itemByte, 0)) {
      qm_Role1->RemoveItem(id, word, itemByte, 20);
    }
  }
}

// Sub-code 172: the learning points a pill gave wore off (int points, its
// top bit clear); the box names the pill last used, and says nothing for
// another item.
void OnPillWornOff(const std::string& rest) {
  const int32_t points = FieldReader(rest, "pill worn off (184)").NonNegativeI32(0, "points");
  std::string text;
  switch (qm_CommandForm ? qm_CommandForm->UseItemId : 0) {
    case 28165: text = "你的生生造化丹消了" + std::to_string(points) + "学点"; break;
    case 28201: text = "你的神佑丹消了" + std::to_string(points) + "学点"; break;
    case 63555: text = "你的特级神佑丹消了" + std::to_string(points) + "学点"; break;
    default: break;
  }
  ShowMessage(text);
}

// Sub-code 1: a player let a sky lantern rise (u16 lantern item, u16 map,
// int player id, int x, int y, 8 bytes of wish text, then the player's
// name). A player on the list is named as the list shows him; a player who
// rides a scheduled cart lets it rise where the cart is. The lanterns live
// with the world (made with it): without one nothing shows.
void OnSkyLantern(const std::string& rest) {
  FieldReader r(rest, "sky lantern (184)");
  const uint16_t item = r.NextU16("lantern item");
  uint16_t map = r.NextU16("map");
  const int32_t id = r.NonNegativeI32(r.Position(), "player id");
  r.Skip(4, "player id");
  int32_t x = r.NextI32("x");
  int32_t y = r.NextI32("y");
  std::string text(r.NextBytes(8, "wish text"));
  text = text.substr(0, text.find('\0'));
  std::string name;
  if (const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) {
    name = player->GetDisplayName();
  } else {
    std::string_view given = r.Rest(r.Position(), "name");
    while (!given.empty() && static_cast<uint8_t>(given.front()) <= 32) given.remove_prefix(1);
    while (!given.empty() && static_cast<uint8_t>(given.back()) <= 32) given.remove_suffix(1);
    name = given;
  }
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  // A passenger of a cart or ferry shows where the cart stands.
  if (man && SeaModule::Get().CartCarrying(id, x, y)) map = man->MapNo;
  if (AirLightManager) AirLightManager->Add(name, item, map, qm_NowTime, x, y, text);
}

// Sub-code 173: a gain over a fighter of the battle field (int character
// id, u16 amount): "+" and the amount rise above it for a while.
void OnBattleGain(const std::string& rest) {
  FieldReader r(rest, "battle gain (184)");
  const int32_t id = r.NonNegativeI32(r.Position(), "character id");
  r.Skip(4, "character id");
  const uint16_t amount = r.NextU16("amount");
  if (qm_Qo) qm_Qo->StartGainText(id, amount);
}
