/*
 * Opens a local choice list by its kind number. ShowChoiceList checks the number, then offers it
 * to one builder after another until one returns true. The shared set-up is BeginChoice, which
 * takes frame, title, mode and header from the kChoiceKinds table and the offsets and fonts from
 * lists of kinds. Texts that hold a number go through ParseUserValue into the window's user value.
 */
#include "features/lists/choice_lists.h"
#include "features/lists/prompt_answers.h"

#include <array>
#include <charconv>

#include "features/lists/choice_lists_kinds.h"
#include "features/lists/list_answers.h"
#include "features/lists/list_pages_rows.h"
#include "ui/drel_form.h"

namespace choice_lists {

namespace {


// The position in kChoiceKinds is the kind number, so the blank entries must stay to keep later
// kinds in place.
struct ChoiceKind {
  const ChoiceFrame* frame = nullptr;  // null: no list
  const char* title = "";
  const char* header = "";
  uint8_t mode = 1;
};

// Stores the address of the frame, so f must have static lifetime, as the kFrame constants do.
constexpr ChoiceKind K(const ChoiceFrame& f, const char* title, uint8_t mode, const char* header = "") {
  return ChoiceKind{&f, title, header, mode};
}

// Kinds 0..46 (0, 30, 31 and 44 show no window).
const std::array<ChoiceKind, 47> kChoiceKinds = {
    ChoiceKind{},
    K(kFrameA, "宝藏      剩余次数/总数", 1),
    K(kFrameA, "请选择练功木偶", 1),
    K(kFrameB, "请选择要兑换的奖品", 1),
    K(kFrameC, "请选择要兑换的奖品", 1),
    K(kFrameA, "请选择武器类别", 1),
    K(kFrameD, "请设定武器属性", 1),
    K(kFrameD, "请设定『爆』搭配的武功", 2, "  投第10点后将无法更换属性武功！"),
    K(kFrameC, "凌波微步", 1),
    K(kFrameB, "", 1),
    K(kFrameD, "请选择要晶化的武器", 2),
    K(kFrameB, "Ｑ宝商人呼叫卷", 1),
    K(kFrameC, "更改外号及名称", 1),
    K(kFrameE, "虚拟物品兑换", 2, "物品名称             所需点数       剩余数量"),
    K(kFrameF, "请选取所要「开除」的帮众", 2),
    K(kFrameA, "宝藏      使用次数/总数", 1),
    K(kFrameA, "玄穹戳戳乐", 2, "请选择「戳戳乐」的「头奖」物品"),
    K(kFrameC, "请选择欲前往岛屿", 1),
    K(kFrameD, "转伺服器", 2, "请选择即将「移民」到哪台伺服器"),
    K(kFrameA, "特殊物品使用纪录", 2, "物品名               已用/可用"),
    K(kFrameB, "队伍成员", 1),
    K(kFrameD, "请选择要存放的物品", 2),
    K(kFrameC, "原料储藏箱", 1),
    K(kFrameD, "请设定『爆』搭配的武功", 2),
    K(kFrameC, "请选择要遗忘的属性", 1),
    K(kFrameC, "", 1),
    K(kFrameC, "请选择要兑换的奖品", 1),
    K(kFrameD, "请选择要敲打的水晶", 2),
    K(kFrameD, "请选择要敲打的水晶", 2),
    K(kFrameD, "请选择要敲打的水晶", 2),
    ChoiceKind{},
    ChoiceKind{},
    K(kFrameC, "供奉何物？", 1),
    K(kFrameC, "确定供花？", 1),
    K(kFrameC, "确定要寄祀守护神？", 1),
    K(kFrameC, "确定要请回守护神？", 1),
    K(kFrameC, "确定要送走守护神？", 1),
    K(kFrameD, "请选择技能", 2),
    K(kFrameD, "请选择技能", 2),
    K(kFrameD, "请选择技能", 2),
    K(kFrameD, "请选择技能", 2),
    K(kFrameD, "请选择技能", 2),
    K(kFrameD, "请选择技能", 2),
    K(kFrameD, "请选择技能", 2),
    ChoiceKind{},
    K(kFrameA, "真武系统", 2, "真武效果            现有值/最大值"),
    K(kFrameA, "特殊物品领取纪录", 2, "物品名              已领取/可领取"),
};

bool KindIn(uint8_t kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

bool KindInRange(uint8_t kind, int first, int last) { return kind >= first && kind <= last; }

// Kind 28 gets 50, kind 12 gets 20, and a kind in neither list, such as 3, gets 30.
int32_t ChoiceRowLeft(uint8_t kind) {
  if (KindIn(kind, {1, 5, 6, 7, 10, 13, 15, 21, 23}) || KindInRange(kind, 27, 29) || KindInRange(kind, 37, 43))
    return 50;
  if (KindIn(kind, {12, 16, 18, 19, 22, 25, 45, 46})) return 20;
  return 30;
}

int32_t ChoiceHeaderLeft(uint8_t kind) {
  switch (kind) {
    case 11: return 146;
    case 13: return 54;
    case 18: return 16;
    default: return 50;
  }
}

}  // namespace

TDrel_Form& BeginChoice(uint8_t kind) {
  const ChoiceKind& k = kChoiceKinds.at(kind);
  // Kinds 0, 30, 31 and 44 have no frame and must not get here; a number above 46 already throws
  // in at().
  const ChoiceFrame& frame = *k.frame;
  TDrel_Form& f = list_pages::BeginList(list_pages::ChoiceListKind(kind), frame.left, frame.top, frame.width,
                                        frame.height, frame.picture);
  // Kind 14 swaps the title and text colours of the other kinds.
  f.SetTitle(k.title, kind == 14 ? 0x0841 : 0x001F);
  f.SetTextColor(kind == 14 ? 0x001F : 0x0841);
  f.SetRowLeft(ChoiceRowLeft(kind));
  f.SetBigTitle(KindIn(kind, {8, 9, 12, 14, 22, 24, 25, 45, 46}) || KindInRange(kind, 16, 20) ||
               KindInRange(kind, 32, 36));
  if (*k.header) {
    f.SetHeader(k.header, 0xF800);
    f.SetHeaderLeft(ChoiceHeaderLeft(kind));
  }
  if (kind == 14) {
    f.SetTitleTop(24);
    f.SetHeaderTop(55);
  }
  // Set before a builder parses the text, so a context that is no number still reads as -1.
  if (KindIn(kind, {2, 6, 7, 10, 11, 13, 21, 23, 25}) || KindInRange(kind, 27, 29) || KindInRange(kind, 37, 43))
    f.SetUserValue(-1);
  return f;
}

uint8_t ChoiceMode(uint8_t kind) { return kChoiceKinds.at(kind).mode; }

bool ParseDecimal(const std::string& text, int32_t& value) {
  int32_t v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  // The whole text must be used up: "12" gives 12, while "12a", " 12", "+12", an empty text and a
  // number beyond 32 bits fail and leave value alone.
  if (ec != std::errc() || p != end || text.empty()) return false;
  value = v;
  return true;
}

void ParseUserValue(const std::string& text, TDrel_Form& form) {
  // Starting from the current value makes a failed parse write the same value back, so the result
  // needs no check.
  int32_t value = form.UserValue();
  ParseDecimal(text, value);
  form.SetUserValue(value);
}

}  // namespace choice_lists

void ShowChoiceList(int32_t mode, int32_t kind, const std::string& text) {
  // The range check also keeps the cast to uint8_t lossless and the table index valid.
  if (mode != 0 || kind < 1 || kind > 46) return;
  const auto k = static_cast<uint8_t>(kind);
  // A kind without a list (30, 31) and the treasure-box board (44) leave a
  // list of another kind shown as it is.
  if (!choice_lists::kChoiceKinds[k].frame) {
    // Kind 44 goes straight to its builder, since the missing frame would otherwise end the call
    // here.
    if (k == 44) choice_lists::ShowRewardList(k, text);
    return;
  }
  if (ShowAnsweredChoiceList(kind, text)) return;
  if (ShowDeityChoiceList(kind)) return;
  if (choice_lists::ShowRewardList(k, text)) return;
  if (choice_lists::ShowTravelList(k, text)) return;
  if (choice_lists::ShowWeaponList(k, text)) return;
  // Last in the chain, so its result is not needed.
  choice_lists::ShowStorageList(k, text);
}
