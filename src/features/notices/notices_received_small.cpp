// Code 93, the small notices that belong to no single feature (item effects
// that fail or run out, refused moves, the daily login, the slaying values,
// sparring invitations (asked by the competitions), the system notices given
// by number), and code 199, one line of the guest chat channel.
//
// The layouts start right after the sub-code byte (sub-codes 5, 6 and 7) or
// after the kind byte (the others). The family's layouts rely on zero past
// the end: a number beyond the end of a short notice reads as 0 and a text as
// empty, and the notice is still applied with those values; a value out of
// its range (an item id, a parameter count, a place) drops the message with
// a clear error.
#include <array>
#include <string>

#include "assistant/effect_manager.h"
#include "base/qm_bytes.h"
#include "base/qm_duration.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/bank/bank_module.h"
#include "features/competitions/competitions_module.h"
#include "features/lists/lists_module.h"
#include "features/notices/notices_received.h"
#include "features/rewards/rewards_module.h"
#include "features/trade/trade_module.h"
#include "gamedata/common_data.h"
#include "gamedata/effect_table.h"
#include "gamedata/item_table.h"
#include "gamedata/notice_texts.h"
#include "gamedata/role_sync_info.h"
#include "graphics/wex_kfmanager.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// One parameter of a numbered notice: a number and a text.
struct NoticeParam {
  uint32_t Number = 0;
  std::string Text;
};

// A dword of the message reader: a value of 2^31 or more is out of its
// range and drops the message.
uint32_t NextDWord(FieldReader& r, const char* field) {
  const size_t at = r.Position();
  const uint32_t value = r.NextU32(field);
  if (value > 0x7FFFFFFF) r.BadValue(at, value, field);
  return value;
}

// The item's name, or "" for an id the item table does not hold. An id
// above 65535 lies outside the item index: the message is dropped.
std::string NoticeItemName(const FieldReader& r, size_t at, uint32_t id) {
  if (id > 0xFFFF) r.BadValue(at, id, "item id");
  if (gamedata::ItemIndexOfId(static_cast<uint16_t>(id)) == 0) return {};
  return gamedata::ItemRecordOfId(static_cast<uint16_t>(id)).Name();
}

// The effect's name (the one used for failures and expiry), or null for an
// effect the table does not hold.
const gamedata::EffectRecord* NoticeEffect(uint32_t id) {
  if (!gamedata::EffectTB || id > 0x7FFFFFFF) return nullptr;
  return gamedata::EffectTB->FindById(static_cast<int32_t>(id));
}

// The count byte and up to five parameters (number, then a text of a 16-bit
// length and its bytes). A count above five is a bad field.
std::array<NoticeParam, 5> ReadNoticeParams(FieldReader& r) {
  std::array<NoticeParam, 5> params{};
  const size_t at = r.Position();
  const uint8_t n = r.NextU8("parameter count");
  if (n > params.size()) r.BadValue(at, n, "parameter count");
  for (uint8_t i = 0; i < n; ++i) {
    params[i].Number = NextDWord(r, "parameter number");
    const uint16_t length = r.NextU16("parameter text length");
    params[i].Text = std::string(r.NextBytes(length, "parameter text"));
  }
  return params;
}

// 2/1: the result of adding a timed effect.
void HandleEffectResult(FieldReader& r) {
  const uint8_t result = r.NextU8("result");
  const size_t idAt = r.Position();
  const uint32_t id = NextDWord(r, "effect id");
  switch (result) {
    case 1:
    case 3: AddNote("效果添加失败", 0); break;
    case 2: AddNote("条件不足,无法添加效果", 0); break;
    case 4: {
      const gamedata::EffectRecord* effect = NoticeEffect(id);
      AddNote((effect ? effect->Name() : std::string()) + "效果内无法使用", 0);
      break;
    }
    case 5:
      if (id != 0) {
        // Appended piece by piece: GCC's -O2 string inlining warns of an
        // impossible copy size on "<" + a temporary.
        std::string text("<");
        text += NoticeItemName(r, idAt, id);
        text += ">物品已使用";
        AddNote(text, 0);
      }
      break;
    default: break;
  }
}

// 2/2: the own effect list: mode 1, 2 or 4 adds or renews effects (dword id,
// byte form, int64 remaining ms, three dword values), mode 3 removes them
// (dword ids).
void HandleEffectList(FieldReader& r) {
  const uint8_t mode = r.NextU8("mode");
  const uint8_t n = r.NextU8("record count");
  for (uint8_t i = 0; i < n; ++i) {
    if (mode == 1 || mode == 2 || mode == 4) {
      const uint32_t id = NextDWord(r, "effect id");
      const uint8_t form = r.NextU8("form");
      const uint32_t low = r.NextU32("remaining time");
      const uint32_t high = r.NextU32("remaining time");
      const auto remaining = static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
      const auto v1 = static_cast<int32_t>(NextDWord(r, "value 1"));
      const auto v2 = static_cast<int32_t>(NextDWord(r, "value 2"));
      const auto v3 = static_cast<int32_t>(NextDWord(r, "value 3"));
      const gamedata::EffectRecord* effect = NoticeEffect(id);
      if (EffectManager) EffectManager->Add(static_cast<int32_t>(id), form, remaining, 0, 0, v1, v2, v3, effect);
      // An added effect is shown by its display text, the record's second
      // text; failures and expiry use its name.
      if (!effect) AddNote("效果添加成功", 0);
      else if (remaining == 0) AddNote(effect->Message(), 0);
      else if (form <= 1) AddNote(effect->Message() + ",剩余时间为" + DurationText(remaining, false), 0);
    } else if (mode == 3) {
      const uint32_t id = NextDWord(r, "effect id");
      if (id == 0) continue;
      if (EffectManager) EffectManager->Remove(static_cast<int32_t>(id));
      const gamedata::EffectRecord* effect = NoticeEffect(id);
      AddNote((effect ? effect->Name() : std::string()) + "效果到达使用时间", 0);
    } else {
      return;
    }
  }
}

// 2/3: an item could not be used, by the result r (a signed byte).
void HandleItemUseResult(FieldReader& r) {
  const auto result = static_cast<int8_t>(r.NextU16("result") & 0xFF);
  const uint32_t effectId = NextDWord(r, "effect id");
  const size_t itemAt = r.Position();
  const uint32_t itemId = NextDWord(r, "item id");
  if (result == 27 || result == 28) return ShowOnlineHoursRefusal(result, static_cast<int32_t>(itemId));
  if (result >= 0) return;
  const bool byItem = static_cast<int32_t>(itemId) >= 1;
  const bool byEffect = static_cast<int32_t>(effectId) >= 1;
  std::string name;
  if (byItem) name = NoticeItemName(r, itemAt, itemId);
  const gamedata::EffectRecord* effect = !byItem && byEffect ? NoticeEffect(effectId) : nullptr;
  if (effect) name = effect->Name();
  if (result == -2 || result == -1) {
    const char* tail = result == -2 ? "]使用期间，无法自修" : "]已使用";
    if (byItem || effect) AddNote("[" + name + tail, 0);
    else if (byEffect) AddNote("无法使用", 0);
    return;
  }
  if (byItem) AddNote(name + "无法使用", 0);
  else AddNote(effect ? name + "效果添加失败" : std::string("效果添加失败"), 0);
}

// 9/2: the mall's goods list; the mall opens with it.
void HandleMallGoods(FieldReader& r) {
  gamedata::TRole_SyncInfo received;
  (gamedata::RoleSyncInfo ? *gamedata::RoleSyncInfo : received).ReadList2(r.Rest(r.Position(), "goods list"));
  TradeModule::Get().ShowMallWithGoods();
}

// 3/2: a move was refused.
void HandleMoveRefused(FieldReader& r) {
  const char* line = nullptr;
  switch (r.NextU8("reason")) {
    case 2: line = "移动失败"; break;
    case 3: line = "战斗中，不能移动"; break;
    case 4: line = "运镖中，不能移动"; break;
    case 5: line = "坐船中，不能移动"; break;
    case 6: line = "搭车中，不能移动"; break;
    case 10: line = "不是队长，不能移动"; break;
    case 11: line = "队友在战斗中，不能移动"; break;
    case 12: line = "队友在运镖中，不能移动"; break;
    case 13: line = "队友在坐船中，不能移动"; break;
    case 14: line = "队友在搭车中，不能移动"; break;
    case 15: line = "监狱中，不能移动"; break;
    default: break;
  }
  if (line) AddNote(line, 0);
}

// 4/1: the day state and day number of the daily login.
void HandleDailyLoginState(FieldReader& r) {
  const uint16_t state = r.NextU16("day state");
  const uint16_t day = r.NextU16("day number");
  if (!qm_Role1) return;
  qm_Role1->DayState = state;
  qm_Role1->DayNumber = day;
  // Once after a login, while today's reward is unclaimed.
  if ((state >> 8) == 0 && qm_Role1->DailyLoginShown == 0) RewardsModule::Get().OpenDailyLogin();
  qm_Role1->DailyLoginShown = 1;
}

// 5: a numbered notice as a line of the message log.
void HandleNoticeLine(FieldReader& r) {
  const uint16_t code = r.NextU16("notice code");
  const std::array<NoticeParam, 5> params = ReadNoticeParams(r);
  if (code == 21) return;  // an empty line: nothing is shown
  if (code == 20) {
    // The item's name joined to the notice; an item the table does not
    // hold leaves the notice alone.
    const std::string item = NoticeItemName(r, 4, params[0].Number);
    AddNote(item + std::string(gamedata::NoticeText(20)), 0);
    return;
  }
  const std::string_view text = gamedata::NoticeText(code);
  if (!text.empty()) AddNote(std::string(text), 0);
}

// 6: a martial skill gained proficiency; a skill without a name shows
// nothing.
void HandleSkillProficiency(FieldReader& r) {
  const int32_t skill = r.NextI32("skill id");
  const int32_t amount = r.NextI32("amount");
  if (skill < 1 || amount < 1 || !KFManager) return;
  const std::string name = KFManager->GetSkillName(skill, 0);
  if (!name.empty()) AddNote("武功<" + name + ">获得熟练度" + std::to_string(amount), 0);
}

// 7: a numbered system notice, presented by its kind.
void HandleSystemNotice(FieldReader& r) {
  const uint8_t kind = r.NextU8("notice kind");
  const uint16_t code = r.NextU16("notice code");
  if (kind == 4) return;
  const std::array<NoticeParam, 5> params = ReadNoticeParams(r);
  std::string text(gamedata::NoticeText(code));
  if (text.empty()) return;
  if (code == 22) {
    if (params[0].Number > 0xFF) r.BadValue(5, params[0].Number, "school");
    text = "<" + gamedata::SchoolNameOf(static_cast<uint8_t>(params[0].Number)) + ">" + text;
  }
  if (HandlerContext* ctx = StageHandlerContext()) ctx->SystemNotice(kind, text);
}

// 8/2 and 8/3: places 1..5 of the two five-place lists; a place outside or
// a value of 65536 or more drops the message.
uint8_t SlayPlaceAt(FieldReader& r) {
  const size_t at = r.Position();
  const uint8_t place = r.NextU8("place");
  if (place < 1 || place > 5) r.BadValue(at, place, "place");
  return place;
}
uint16_t SlayValueAt(FieldReader& r) {
  const size_t at = r.Position();
  const uint32_t value = r.NextU32("value");
  if (value > 0xFFFF) r.BadValue(at, value, "value");
  return static_cast<uint16_t>(value);
}

void HandleSlayRanking(FieldReader& r) {
  const uint8_t n = r.NextU8("count");
  for (uint8_t i = 0; i < n; ++i) {
    const uint8_t place = SlayPlaceAt(r);
    const uint16_t value = SlayValueAt(r);
    const uint16_t length = r.NextU16("name length");
    const std::string name(r.NextBytes(length, "name"));
    if (qm_Role1) qm_Role1->SlayRanking[place] = {name, value};
  }
}

void HandleSlayRecords(FieldReader& r) {
  const uint8_t n = r.NextU8("count");
  for (uint8_t i = 0; i < n; ++i) {
    const uint8_t place = SlayPlaceAt(r);
    const uint16_t value = SlayValueAt(r);
    const uint8_t school = r.NextU8("school");
    if (qm_Role1) qm_Role1->SlayRecords[place] = {value, school};
  }
}

// 10/1: another player invites the own player to spar.
void HandleSparInvitation(FieldReader& r) {
  const size_t at = r.Position();
  const int32_t id = r.NonNegativeI32(at, "player id");
  r.Skip(4);
  r.NextU8("unused");
  CompetitionsModule::Get().AskSparInvitation(id);
}

// The free-fight notice, the first time in a run: yes closes it, any other
// answer ends the program through the normal shut-down of the main window
// (settings and account files are saved).
void AskFreePkConsent(HandlerContext& ctx) {
  if (!ctx.TakeFreePkNotice()) return;
  HandlerContext* handlers = &ctx;
  AskOkCancelBig(0,
                 "本游戏为自由PK游戏，在游戏各区域均有被PK危险，若继续游戏，则表示您接受机制；如您不同意，请关闭游戏。",
                 [handlers](uint8_t answer, int32_t) {
                   if (qm_CommandForm) qm_CommandForm->AnswerPkNotice(answer);
                   else if (answer != 1) handlers->QuitGame();
                 });
}

}  // namespace

void HandleMiscNotice(const std::string& payload) {
  FieldReader r(payload, "small notice (0x5D)", FieldReader::PastEnd::Zero);
  const uint8_t sub = r.NextU8("sub-code");
  if (sub == 5) return HandleNoticeLine(r);
  if (sub == 6) return HandleSkillProficiency(r);
  if (sub == 7) return HandleSystemNotice(r);
  const uint8_t kind = r.NextU8("kind");
  switch (sub << 8 | kind) {
    case 0x101: BankModule::Get().ReceiveBackNotice(1, r); break;
    case 0x102: AddNote("还未到刷新时间", 0); break;
    case 0x103: BankModule::Get().ReceiveBackNotice(3, r); break;
    case 0x201: HandleEffectResult(r); break;
    case 0x202: HandleEffectList(r); break;
    case 0x203: HandleItemUseResult(r); break;
    case 0x204: {  // the role's word of effect states (bit 7: a self-study effect runs)
      const int32_t word = r.NextI32("effect state word");
      if (EffectManager) EffectManager->SetStateWord(1, word);
      break;
    }
    case 0x302: HandleMoveRefused(r); break;
    case 0x901: {  // the prize list: kept as the role's exchange list, then shown
      gamedata::TRole_SyncInfo scratch;
      gamedata::TRole_SyncInfo& lists = gamedata::RoleSyncInfo ? *gamedata::RoleSyncInfo : scratch;
      lists.ReadList1(r.Rest(r.Position(), "prize list"));
      ListsModule::Get().ShowPrizeExchangeList();
      break;
    }
    case 0x401:
      HandleDailyLoginState(r);
      if (HandlerContext* handlers = StageHandlerContext()) AskFreePkConsent(*handlers);
      break;
    case 0x402: {
      const uint8_t result = r.NextU8("result");
      if (result == 0) AddNote("领取每日奖励成功", 0);
      else if (result == 1) AddNote("领取每日奖励失败", 0);
      break;
    }
    case 0x902: HandleMallGoods(r); break;
    case 0x801: {
      const uint16_t value = r.NextU16("slaying value");
      if (qm_Role1) qm_Role1->SlayValue = value;
      break;
    }
    case 0x802: HandleSlayRanking(r); break;
    case 0x803: HandleSlayRecords(r); break;
    case 0xA01: HandleSparInvitation(r); break;
    case 0xB01: {  // the battle's countdown text: its kind and seconds left
      const uint8_t textKind = r.NextU8("countdown kind");
      const int32_t seconds = r.NextI32("countdown seconds");
      if (QoFight) QoFight->JumpText.Start(textKind, seconds);
      break;
    }
    default: break;
  }
}

// Code 199: one line of the guest channel; byte 1 is not used, then the
// speaker (0 the system; a negative id drops the line) and the text.
void OnGuestChat(const std::string& p) {
  const FieldReader r(p, "guest chat (0xC7)");
  r.U8(0, "unused");
  const int32_t id = r.I32(1, "speaker id");
  if (id < 0) return;
  const std::string text(r.Rest(5));
  const std::string line = id == 0 ? "<客>系统: " + text : "<客>" + std::to_string(id) + ": " + text;
  if (!qm_NoteForm) return;
  // The text is another player's: no item link of its own is shown.
  qm_NoteForm->LineLinkCount = 0;
  qm_NoteForm->AddTalkLine(line, 7, id, true);
}
