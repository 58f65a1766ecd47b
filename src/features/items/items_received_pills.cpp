// The pills' received codes: the attribute window of the rebirth and
// attribute pills and their results (code 176); code 188: the timed effects
// of pills and scrolls, tokens, the exchange and trade points and the stone
// maker's cursor.
#include <array>
#include <cmath>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/items/item_rules.h"
#include "features/items/items_module.h"
#include "features/items/items_received.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/clock.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

struct PillTexts {
  const char* start;
  const char* end;
};

constexpr std::array<PillTexts, 4> kDefencePillTexts = {{
    {"烈日丹药效开始 日防加200", "烈日丹药效结束"},
    {"月痕丹药效开始 月防加200", "月痕丹药效结束"},
    {"星梦丹药效开始 星防加200", "星梦丹药效结束"},
    {"寒冰丹药效开始 冰防加200", "寒冰丹药效结束"},
}};

// Pills and scrolls 1..17; 16 and 17 have no texts.
constexpr std::array<PillTexts, 17> kTimedPillTexts = {{
    {"自修加倍丹药效开始", "自修加倍丹药效结束"},
    {"海洋之心药效开始", "海洋之心药效结束"},
    {"圣洁之心药效开始", "圣洁之心药效结束"},
    {"热血之心药效开始", "热血之心药效结束"},
    {"涌泉之心药效开始", "涌泉之心药效结束"},
    {"正露丸药效开始", "正露丸药效结束"},
    {"战斗狼烟药效开始", "战斗狼烟药效结束"},
    {"朝阳无极丹药效开始", "朝阳无极丹药效结束"},
    {"烈阳乾坤丹药效开始", "烈阳乾坤丹药效结束"},
    {"炽阳扭转丹药效开始", "炽阳扭转丹药效结束"},
    {"幸运之星药效开始", "幸运之星药效结束"},
    {"无敌幸运之星药效开始", "无敌幸运之星药效结束"},
    {"自修加倍丹(大)药效开始", "自修加倍丹(大)药效结束"},
    {"无极武卷开始使用", "无极武卷结束使用"},
    {"无极铠卷开始使用", "无极铠卷结束使用"},
    {"", ""},
    {"", ""},
}};

constexpr int32_t kDefencePillBonus = 200;

}  // namespace

// 188/91: a defence pill (1..4) starts (mode 1) or ends.
void OnDefencePill(const std::string& rest) {
  const FieldReader r(rest, "defence pill (188/91)");
  const uint8_t pill = r.U8(0, "pill");
  if (pill < 1 || pill > 4) r.BadValue(0, pill, "pill");
  const bool start = r.U8(1, "mode") == 1;
  const size_t i = pill - 1u;
  SkillsModule::Get().ServerGuardPill(pill, start, qm_NowTime, kDefencePillBonus);
  AddNote(start ? kDefencePillTexts[i].start : kDefencePillTexts[i].end, 0);
}

// 188/92: the own role's exchange points.
void OnExchangePoints(const std::string& rest) {
  const uint16_t points = FieldReader(rest, "exchange points (188/92)").U16(0, "points");
  if (qm_Role1) qm_Role1->ExchangePoints = points;
}

// 188/93: training points offered in a player trade (player id, points):
// the own or the partner's number of the open trade's window, while the
// trade's offers are taken.
void OnTradePoints(const std::string& rest) {
  if (!ItemUnit::TradeOffersTaken()) return;
  const FieldReader r(rest, "trade points (188/93)");
  const int32_t player = r.NonNegativeI32(0, "player id");
  const uint16_t points = r.U16(4, "points");
  TradeModule::Get().ShowPlayerTradePoints(qm_Role1 && static_cast<uint32_t>(player) == qm_Role1->FCharacterId, points);
}

// 188/94: the stone maker works: the open refiner's animation starts again
// from now, and its animated cursor shows.
void OnStoneMakerBusy(const std::string&) {
  // The clock's 0 means "not refining".
  ItemsModule::Get().RestartStoneMaker(qm_NowTime != 0 ? qm_NowTime : 1);
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, 15, "cursor\\cur40_02.ani");
}

// 188/95: a timed pill or scroll (1..17) starts (mode 1) or ends. Only one
// of the four hearts (2..5) is active at a time.
void OnTimedPill(const std::string& rest) {
  const FieldReader r(rest, "timed pill (188/95)");
  const uint8_t number = r.U8(0, "pill");
  if (number < 1 || number > 17) r.BadValue(0, number, "pill");
  const bool start = r.U8(1, "mode") == 1;
  const size_t i = number - 1u;
  SkillsModule::Get().ServerTimedPill(number, start, qm_NowTime);
  AddNote(start ? kTimedPillTexts[i].start : kTimedPillTexts[i].end, 0);
}

// 188/98: the large study-doubling pill lasts the given days from now.
void OnStudyPillExpiry(const std::string& rest) {
  const double days = FieldReader(rest, "study pill expiry (188/98)").F64(0, "days");
  if (!std::isfinite(days)) throw TFieldError("study pill expiry (188/98): days is not a number");
  const double expiry = platform::NowAsDateTime() + days;
  SkillsModule::Get().SetStudyPillExpiry(expiry);
  AddNote("自修加倍丹(大)期限至" + DateTimeToText(expiry), 0);
}

// 188/99: the remaining time of a token (1 or 2) in minutes.
void OnTokenRemaining(const std::string& rest) {
  if (rest.empty()) return;
  const FieldReader r(rest, "token time (188/99)");
  const uint8_t token = r.U8(0, "token");
  if (token != 1 && token != 2) return;
  const uint16_t minutes = r.U16(1, "minutes");
  const char* name = token == 1 ? "根骨令牌" : "胆识令牌";
  AddNote(std::string(name) + "效果剩余约" + std::to_string(minutes / 60) + "小时" + std::to_string(minutes % 60) +
              "分",
          0);
}

namespace {

// The window's mode of a pill window sub-code (the mode gives the free
// points). False for the other sub-codes.
bool PillWindowMode(uint8_t sub, uint8_t& mode) {
  static constexpr struct {
    uint8_t sub, mode;
  } kModes[] = {{1, 1},  {4, 2},  {5, 5},   {7, 3},   {9, 4},   {11, 6},
                {13, 7}, {15, 8}, {17, 9},  {19, 10}, {21, 11}, {23, 12}};
  for (const auto& m : kModes)
    if (m.sub == sub) {
      mode = m.mode;
      return true;
    }
  return false;
}

// The result line of the first result of sub-codes 6..24 (even).
const char* PillCountRefusal(uint8_t sub) {
  switch (sub) {
    case 6: return "吃红蛋的数量太多";
    case 8: return "一生最多吃10颗";
    case 10:
    case 12:
    case 14:
    case 18:
    case 20: return "使用超过次数";
    default: return nullptr;
  }
}

}  // namespace

void OnAttributePill(const std::string& payload) {
  FieldReader r(payload, "attribute pill (0xB0)");
  const uint8_t sub = r.NextU8("sub-code");
  uint8_t mode = 0;
  if (PillWindowMode(sub, mode)) {
    // The seven values are read whole before the window changes.
    std::array<uint8_t, 7> values{};
    for (uint8_t& v : values) v = r.NextU8("attribute value");
    ItemsModule::Get().OpenPillWindow(mode, values);
    return;
  }
  if (sub == 0 || sub > 25) return;
  const uint8_t result = r.NextU8("result");
  if (sub == 2 || sub == 3) {
    if (result == 1) AddNote(sub == 2 ? "您已经使用过脱胎换骨丹" : "您已经使用过易筋洗髓丹", 0);
    if (result == 2) AddNote("您所设定的属性值不符合规定", 0);
    if (result == 3) AddNote("设定属性成功", 0);
    if (result >= 1 && result <= 3) ItemsModule::Get().ClosePillWindow();
    return;
  }
  if (sub == 25) {
    static constexpr const char* kLines[] = {"已使用过完美属性丹", "已拥有基本武功，无法使用此物品",
                                             "初始属性错误，不能使用", "已佩戴用于属性的装备，无法使用此物品"};
    if (result >= 1 && result <= 4) AddNote(kLines[result - 1], 0);
    ItemsModule::Get().ClosePillWindow();
    return;
  }
  // 6, 8, ..., 24: the window closes whatever the result.
  if (result == 1) {
    if (const char* line = PillCountRefusal(sub)) AddNote(line, 0);
  }
  if (result == 2) AddNote("您所设定的属性值不符合规定", 0);
  if (result == 3) AddNote("设定属性成功", 0);
  ItemsModule::Get().ClosePillWindow();
}
