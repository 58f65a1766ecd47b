// Treasure rewards, the third-rebirth treasure, the poke board's first prize
// and the training dummies.
#include <array>

#include "features/lists/list_answers.h"
#include "features/pets/pets_module.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "protocol/requests/answers.h"
#include "protocol/requests/combat.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

// While this hook is unset the skills count as not met, and the first rebirth reward ends in the
// note of missing conditions.
std::function<bool()> MeetsThirdRebirthSkills;

namespace {

// The names stand in the order of the rows, and the same number goes out in the request. Moving a
// name would make the question name one reward and the request ask for another.
constexpr std::array<const char*, 6> kTreasureNames{"任督丹", "生日祝福", "属性提升", "气血涌现", "浴火重生", "随机财富"};
constexpr std::array<const char*, 3> kRebirthRewardNames{"人物三转", "属性提升", "随机财富"};
constexpr std::array<const char*, 6> kDummyNumerals{"一", "二", "三", "四", "五", "六"};
// The dummy's level is added to this base, so level 3 asks for 12023.
constexpr int32_t kDummyFieldBase = 12020;
constexpr int32_t kBattleRandomRange = 99999;  // 0..99998

}  // namespace

// The question's kind carries the row shifted by 10: row 2 is asked as 12, and
// TreasureChoiceAnswer takes the 10 off again.
void TreasureRowAnswer(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > 6) return;
  TDrel_Form* window = &form;
  AskOkCancel(row + 10, std::string("确定选择「") + kTreasureNames[static_cast<size_t>(row - 1)] + "」",
              [window](uint8_t answer, int32_t kind) { TreasureChoiceAnswer(*window, answer != 0, kind); });
}

// Choices 1..6 go out here, while RebirthRewardAnswer uses 7..9 of the same request, so the two
// lists share one numbering without overlap. A cancel leaves the rows in place for another choice.
void TreasureChoiceAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  const int32_t choice = kind - 10;
  if (!ok || choice < 1 || choice > 6) return;
  if (qm_MsgSender) SendTreasureChoice(*qm_MsgSender, static_cast<uint8_t>(choice));
  form.ClearRowTexts();
}

void RebirthRewardRowAnswer(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > 3) return;
  TDrel_Form* window = &form;
  AskOkCancel(row, std::string("确定选择「") + kRebirthRewardNames[static_cast<size_t>(row - 1)] + "」",
              [window](uint8_t answer, int32_t kind) { RebirthRewardAnswer(*window, answer != 0, kind); });
}

void RebirthRewardAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  if (!ok || !qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  if (kind == 1) {
    // The conditions are tested one after another and the first that fails picks the note, so a
    // role without the meridian mark hears of that even if it has also finished its third
    // transformation.
    if (role.MeridianMark == 0) {
      AddNote("尚未舒精活脉", 0);
    } else if (role.ThirdTransformMark != 0) {
      AddNote("选项不符,你已完成人物三转", 0);
    } else if (MeetsThirdRebirthSkills && MeetsThirdRebirthSkills()) {
      if (qm_MsgSender) SendTreasureChoice(*qm_MsgSender, 7);
      // The mark is set locally only if no face-off window exists at this moment, which is why the
      // question comes before the appearance window is opened.
      if (!PetsModule::Get().HasFaceOffWindow()) role.ThirdTransformMark = 1;
      PetsModule::Get().OpenAppearanceWindow(3);
    } else {
      AddNote("条件不足", 0);
    }
  } else if (kind == 2 || kind == 3) {
    // Kind 2 goes out as 8 and kind 3 as 9, following the 7 of the first reward.
    if (qm_MsgSender) SendTreasureChoice(*qm_MsgSender, static_cast<uint8_t>(kind + 6));
  }
  // The rows are also emptied after a refusal note; only a cancel or a missing role leaves them
  // standing.
  form.ClearRowTexts();
}

// The limit is the number of row values and not a fixed count, because the answer sends the row's
// value and not its number.
void PrizeRowAnswer(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > static_cast<int32_t>(form.RowValues().size())) return;
  TDrel_Form* window = &form;
  AskOkCancel(row + 10, "确定选择「" + form.RowText(row) + "」？",
              [window](uint8_t answer, int32_t kind) { PrizeChoiceAnswer(*window, answer != 0, kind); });
}

void PrizeChoiceAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  const int32_t row = kind - 10;
  if (!ok || row < 1 || row > static_cast<int32_t>(form.RowValues().size())) return;
  if (qm_MsgSender) SendPokePrize(*qm_MsgSender, static_cast<uint16_t>(form.RowValue(row)));
  form.ClearRowTexts();
}

// The shift is 11 here and not 10: level 1 is asked as 12 and level 6 as 17. DummyFightAnswer must
// subtract the same number.
void DummyRowAnswer(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > 6) return;
  TDrel_Form* window = &form;
  AskOkCancel(row + 11, std::string("确定选择「") + kDummyNumerals[static_cast<size_t>(row - 1)] + "级" + "练功木偶" + "」",
              [window](uint8_t answer, int32_t kind) { DummyFightAnswer(*window, answer != 0, kind); });
}

void DummyFightAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  if (!ok) return;
  const int32_t level = kind - 11;
  // The list parameter is what UseItem gets for the item to spend, and -1 means there is none. It
  // is set back to -1 after the request, so a repeated answer neither uses the item nor asks for a
  // fight again.
  if (level >= 1 && level <= 6 && form.ListParam() != -1) {
    if (qm_Role1) qm_Role1->UseItem(3, form.ListParam(), 0);
    if (qm_MsgSender)
      SendFightRequest(*qm_MsgSender, 0, 1, 1, 0, 3, 0, 0, kDummyFieldBase + level,
                       platform::Random(kBattleRandomRange), 0, 0);
    form.SetListParam(-1);
  }
  form.ClearRowTexts();
}
