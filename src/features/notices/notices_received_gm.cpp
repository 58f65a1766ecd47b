// The game-master views and the chat ban: a player's full record in the
// attribute window (code 172 sub-code 1, and the monitor file while the
// report switch and the monitor are on), the chat ban notices and the
// battle-count summary (code 140), and a player's address (code 141).
//
// The monitor file holds other players' records: it lives in the program's
// data folder and is created readable by its owner only.
#include <string>
#include <utility>
#include <vector>

#include "assistant/wex_gmform.h"
#include "assistant/wex_showatrform.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/notices/notices_received.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// Counted after the sub-code byte, and the offsets below start there too: field 38 is payload byte
// 39. The last field read, the id of art 49, ends at 4952, well inside.
constexpr size_t kGmRecordSize = 5678;
constexpr const char* kMonitorFile = "ZOR_GM_monitor.txt";

// A label and a number: "label" + the value in decimal.
std::string GmLine(const char* label, int64_t value) { return label + std::to_string(value); }

std::string GmSkillName(uint16_t id) { return RoleHooks.SkillName ? RoleHooks.SkillName(id) : ""; }

// In record order: entry i labels the byte at 74 + i, so both label lists have to keep the same
// order.
constexpr const char* kStrengthLabels[7] = {"臂力:", "胆识:", "悟性:", "福缘:", "定力:", "机敏:", "根骨:"};
constexpr const char* kStrengthFileLabels[7] = {"臂力：", "胆识：", "悟性：", "福缘：", "定力：", "机敏: ", "根骨："};
// Used by two numberings: work level j counts from 0, the kind of an advanced skill from 1. Moving
// a name changes both.
constexpr const char* kWorkNames[11] = {"伐木", "木匠", "织布", "裁缝", "猎人", "采矿",
                                        "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
constexpr const char* kBasicNames[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                         "基本内功", "基本刺术", "基本轻功", "基本毒术", "基本医术",
                                         "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
constexpr const char* kGradeTexts[4] = {"", "(日)", "(月)", "(星)"};

// The fields of the record both the window and the monitor file show.
struct GmRecord {
  explicit GmRecord(const FieldReader& r) : r(r) {}
  // Only a reference is held, so the reader must outlive this object.
  const FieldReader& r;
  int32_t Id() const { return r.I32(0, "player id"); }
  std::string Name() const {
    // A length above 33 is taken as 33: the name starts at 5, and 5 + 33 = 38 is where the map
    // number begins.
    const uint8_t n = r.U8(4, "name length");
    return std::string(r.Span(5, n < 33 ? n : 33, "name"));
  }
  // Label/value pairs from the player's id through the experience, in the
  // window's order; `file` picks the monitor file's labels.
  std::vector<std::string> MainLines(bool file) const {
    const auto L = [file](const char* window, const char* monitor) { return file ? monitor : window; };
    // The online time is the stored count times 900 / 12 = 75, so 4 shows as 300. It is widened to
    // 64 bits because the product with 900 can pass 32.
    std::vector<std::string> lines = {
        GmLine(L("玩家ID:", "玩家ID："), Id()),
        GmLine(L("所在场景编号:", "所在场景编号："), r.I32(38, "map")),
        GmLine(L("玩家 X 座标:", "玩家 X 座标："), r.I32(42, "x")),
        GmLine(L("玩家 Y 座标:", "玩家 Y 座标："), r.I32(46, "y")),
        GmLine(L("实战经验:", "实战经验："), r.U32(92, "combat experience")),
        GmLine(L("累计上线时间:", "累计上线时间："), int64_t{r.U32(187, "online time")} * 15 * 60 / 12),
    };
    for (size_t i = 0; i < 7; ++i)
      lines.push_back(GmLine(file ? kStrengthFileLabels[i] : kStrengthLabels[i], r.U8(74 + i, "attribute")));
    lines.push_back(GmLine(L("学习点数:", "学习点数："), r.U16(82, "learning points")));
    lines.push_back(GmLine(L("负重:", "负重："), r.U16(116, "load")));
    lines.push_back(GmLine(L("最大负重:", "最大负重："), r.U16(121, "maximum load")));
    lines.push_back(GmLine(L("饮水:", "饮水："), r.U8(123, "drink")));
    lines.push_back(GmLine(L("煞气:", "煞气："), r.I32(124, "evil")));
    lines.push_back(GmLine(L("PK值:", "PK值："), r.U8(128, "pk value")));
    lines.push_back(GmLine(L("悬赏累积金额:", "悬赏累积金额："), r.I32(133, "bounty")));
    lines.push_back(GmLine(L("窥:", "窥_"), r.I32(137, "peek")));
    lines.push_back(GmLine(L("名声:", "名声："), r.U32(141, "fame")));
    lines.push_back(GmLine(L("性别:", "性别："), r.U8(195, "sex")));
    lines.push_back(GmLine(L("门派:", "门派："), r.U16(196, "sect")));
    lines.push_back(GmLine(L("师承:", "师承："), r.I32(198, "master")));
    lines.push_back(GmLine(L("江湖历练:", "江湖历练："), r.U32(206, "experience")));
    return lines;
  }
  // Entries are six bytes apart, k from 0 to 14, the last at 347. The reading and trading levels
  // at 353 and 359 carry on the same spacing but are read separately.
  uint16_t BasicLevel(size_t k) const { return r.U16(263 + 6 * k, "basic skill level"); }
  uint8_t WorkLevel(size_t j) const { return r.U8(511 + 5 * j, "work level"); }
  // Martial art record n: 16 of the first group, then 34 of the second.
  size_t ArtAt(size_t n) const { return n < 16 ? 367 + 9 * n : 4646 + 9 * (n - 16); }
  // In the nine-byte entry the level is at byte 1 and the id at byte 7. For n = 20 the entry
  // starts at 4646 + 36 = 4682, so they are read at 4683 and 4689.
  uint16_t ArtLevel(size_t n) const { return r.U16(ArtAt(n) + 1, "martial art level"); }
  uint16_t ArtId(size_t n) const { return r.U16(ArtAt(n) + 7, "martial art id"); }
  uint16_t ItemId(size_t i) const { return r.U16(645 + 5 * i, "item id"); }
  // Slot i takes five bytes, the id first and the durability last: slot 3 is read at 660 and 664.
  // The window asks for empty slots as well, so the id can be 0.
  std::string ItemLine(size_t i) const {
    const uint16_t id = ItemId(i);
    return gamedata::ItemRecordOfId(id).Name() + ":" + std::to_string(id) + "   保存度:" +
           std::to_string(r.U8(645 + 5 * i + 4, "durability"));
  }
  std::vector<std::string> JailLines(bool file) const {
    return {GmLine(file ? "要去监狱前的场景：" : "要去监狱前的场景:", r.U16(4446, "jail map")),
            GmLine(file ? "要去监狱前的x值：" : "要去监狱前的x值:", r.I32(4448, "jail x")),
            GmLine(file ? "要去监狱前的y值：" : "要去监狱前的y值:", r.I32(4452, "jail y")),
            GmLine(file ? "要去监狱前的队长：" : "要去监狱前的队长:", r.I32(4456, "jail leader"))};
  }
};

// Called while the report switch is on. With the monitor off it empties the file, with it on it
// adds a block at the end, so records pile up until one arrives with the monitor off. A failed
// write is only logged.
void WriteMonitorFile(const GmRecord& rec, int32_t itemsInUse) {
  const std::string path = platform::ProgramPath(kMonitorFile);
  const bool monitor = GmWindow && GmWindow->MonitorOn != 0;
  if (!monitor) {
    if (!platform::WriteWholeFile(path, "", platform::FileAccess::OwnerOnly)) LogWarning("the monitor file " + path + " cannot be written");
    return;
  }
  std::vector<std::string> lines;
  const platform::LocalDateTime t = platform::LocalNow();
  lines.push_back("今天是" + std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) +
                  "日现在是" + std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分" +
                  std::to_string(t.second) + "." + std::to_string(t.millisecond) + "秒");
  lines.push_back("⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒");
  lines.push_back(CutAtCharacter("玩家姓名：" + rec.Name(), 26));
  for (std::string& l : rec.MainLines(true)) lines.push_back(std::move(l));
  lines.push_back(GmLine("读书识字等级：", rec.r.U16(353, "reading level")));
  lines.push_back(GmLine("交易之道等级：", rec.r.U16(359, "trading level")));
  lines.push_back(GmLine("门派技能等级：", rec.r.U8(216, "sect skill level")));
  // The label is a temporary string; its c_str() stays valid until the end of the full expression,
  // by which time GmLine has copied it.
  for (size_t j = 0; j < 11; ++j) lines.push_back(GmLine((std::string(kWorkNames[j]) + "等级：").c_str(), rec.WorkLevel(j)));
  for (size_t k = 0; k < 15; ++k) lines.push_back(GmLine((std::string(kBasicNames[k]) + "等级：").c_str(), rec.BasicLevel(k)));
  static constexpr const char* kWideDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // Slots are listed as they lie, empty ones included, and numbered by position. The window skips
  // empty slots and numbers by count, so arts in slots 1 and 3 are 1 and 3 here but 1 and 2 there.
  for (size_t n = 0; n < 16; ++n) {
    // Wide digits serve 1 to 9; from 10 on the plain digits are used.
    const std::string number = n + 1 < 10 ? kWideDigits[n + 1] : std::to_string(n + 1);
    lines.push_back("特殊武功" + number + "：" + std::to_string(rec.ArtId(n)));
    lines.push_back("特殊武功" + number + "等级：" + std::to_string(rec.ArtLevel(n)));
  }
  for (std::string& l : rec.JailLines(true)) lines.push_back(std::move(l));
  lines.push_back("----- 物品 -----");
  for (int32_t i = 0; i < itemsInUse; ++i) lines.push_back(rec.ItemLine(static_cast<size_t>(i)));
  lines.push_back("　");
  lines.push_back("　");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  if (!platform::AppendToFile(path, text, platform::FileAccess::OwnerOnly)) LogWarning("the monitor file " + path + " cannot be written");
}

}  // namespace

void OnGmPlayerRecord(HandlerContext& ctx, const std::string& payload) {
  // Only sub-code 1 comes here: the horse stable has the others.
  // The whole record or nothing.
  const std::string record(FieldReader(payload, "player record (0xAC)").Span(1, kGmRecordSize, "record"));
  const FieldReader r(record, "player record (0xAC)");
  const GmRecord rec(r);
  Wex_ShowAtrForm& window = EnsureShowAtrForm();
  std::vector<std::string> lines;
  lines.push_back(CutAtCharacter("玩家姓名:" + rec.Name(), 25));
  for (std::string& l : rec.MainLines(false)) lines.push_back(std::move(l));
  const double fertile = r.F64(3840, "date");
  if (fertile != 0) lines.push_back("可怀孕时间:" + DateTimeToText(fertile));
  lines.push_back(GmLine("读书识字等级:", r.U16(353, "reading level")));
  lines.push_back(GmLine("交易之道等级:", r.U16(359, "trading level")));
  lines.push_back(GmLine("门派技能等级:", r.U8(216, "sect skill level")));
  for (size_t j = 0; j < 11; ++j) lines.push_back(GmLine((std::string(kWorkNames[j]) + "等级:").c_str(), rec.WorkLevel(j)));
  int32_t advancedLines = 0;
  for (size_t i = 0; i < 16; ++i) {
    // Sixteen entries of eight bytes, 3712 to 3839, ending right where the date at 3840 begins.
    const size_t at = 3712 + 8 * i;
    const uint8_t grade = r.U8(at, "grade");
    const uint8_t kind = r.U8(at + 1, "kind");
    const uint16_t level = r.U16(at + 2, "level");
    const uint32_t exp = r.U32(at + 4, "experience");
    // A grade above 3 has no text and a kind outside 1..11 no name; an entry with neither is
    // skipped and not counted.
    const std::string gradeText = grade <= 3 ? kGradeTexts[grade] : "";
    const std::string kindText = kind >= 1 && kind <= 11 ? std::string("_") + kWorkNames[kind - 1] : "";
    if (gradeText.empty() && kindText.empty()) continue;
    // The experience is shown as a share of (level + 4) squared times 10: level 6 gives 1000, so
    // 250 reads as 25%. Adding 4 keeps the divisor at 160 or more, never 0, and 64 bits hold it
    // for the highest level.
    const int64_t step = (int64_t{level} + 4) * (int64_t{level} + 4) * 10;
    lines.push_back(gradeText + kindText + " 等级:" + std::to_string(level) + "/" +
                    std::to_string(int64_t{exp} * 100 / step) + "%");
    ++advancedLines;
  }
  for (size_t k = 0; k < 15; ++k) lines.push_back(GmLine((std::string(kBasicNames[k]) + "等级:").c_str(), rec.BasicLevel(k)));
  for (std::string& l : rec.JailLines(false)) lines.push_back(std::move(l));
  lines.push_back("----- 武功 -----");
  int32_t arts = 0;
  for (size_t n = 0; n < 50; ++n) {
    const uint16_t id = rec.ArtId(n);
    if (id == 0) continue;
    ++arts;
    lines.push_back("特殊武功" + std::to_string(arts) + ":" + std::to_string(id) + " " + GmSkillName(id));
    lines.push_back("特殊武功" + std::to_string(arts) + "等级:" + std::to_string(rec.ArtLevel(n)));
  }
  lines.push_back("=== 拥有武功数量累计:" + std::to_string(arts));
  lines.push_back("----- 物品 -----");
  int32_t itemsInUse = 0;
  // All 400 slots get a line; only those with an id count as in use.
  for (size_t i = 0; i < 400; ++i) {
    lines.push_back(rec.ItemLine(i));
    if (rec.ItemId(i) != 0) ++itemsInUse;
  }
  window.SetLines(std::move(lines), 64 + itemsInUse + advancedLines + arts);
  if (qm_MenuHandler && GmWindow) qm_MenuHandler->AddHideForm(GmWindow);
  window.Open();
  if (ctx.GmReportOn()) WriteMonitorFile(rec, itemsInUse);
  else window.Open();
}

// Sub-codes 1 and 3 clear different switches, chat and channel chat; 2 sets both again, whichever
// was cleared.
void OnChatBan(HandlerContext& ctx, const std::string& payload) {
  const FieldReader r(payload, "chat ban (0x8C)");
  switch (r.U8(0, "sub-code")) {
    case 1:
      AddNote("您已经被禁言了", 0);
      ctx.SetChatAllowed(0);
      return;
    case 2:
      AddNote("您已经被解言了", 0);
      ctx.SetChatAllowed(1);
      ctx.SetChannelChatAllowed(1);
      return;
    case 3:
      AddNote("您已经被禁言了", 0);
      ctx.SetChannelChatAllowed(0);
      return;
    case 5: {
      // At most six records of (count, number); the window only once all
      // are read.
      if (payload.size() > 1 + 3 * 6) throw TFieldError("chat ban (0x8C): more than six battle records");
      std::array<uint16_t, 6> counts{};
      std::array<uint8_t, 6> numbers{};
      int64_t sum = 0;
      // A round needs the first byte of a record: 7 bytes give k = 0 and 1, since 1 + 6 is not
      // below 7. Places without a record keep their zeros and are still listed.
      for (size_t k = 0; 1 + 3 * k < payload.size(); ++k) {
        counts[k] = r.U16(1 + 3 * k, "count");
        numbers[k] = r.U8(3 + 3 * k, "number");
        if (counts[k] > 255) throw TFieldError("chat ban (0x8C): a count above 255");
        sum += counts[k];
      }
      Wex_ShowAtrForm& window = EnsureShowAtrForm();
      std::vector<std::string> lines;
      for (size_t k = 0; k < 6; ++k)
        lines.push_back("获得实战:" + std::to_string(counts[k]) + " 场次" + std::to_string(numbers[k]));
      lines.push_back("");
      lines.push_back("获得总实战:" + std::to_string(sum));
      // Six battle lines, the empty one and the total make the 8.
      window.SetLines(std::move(lines), 8);
      window.Open();
      return;
    }
    default: return;
  }
}

void OnGmPlayerAddress(const std::string& payload) {
  // The id has to be read first: substr(4) throws on a payload shorter than four bytes. With
  // exactly four, the text after the label is empty.
  const int32_t id = FieldReader(payload, "player address (0x8D)").I32(0, "player id");
  AddNote(std::to_string(id) + " IP: " + payload.substr(4), 0);
}
