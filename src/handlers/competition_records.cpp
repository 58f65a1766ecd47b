// Code 50, sub-codes 72, 78, 86, 94, 100 and 123: the prize lists of the
// local choice list, the result lines of an attribute setting, the
// tournament menu's pages and the role's deletion notice. (The
// attribute-weapon tables and the light-shadow effects are not handled yet.)
#include <string>

#include "base/qm_fieldreader.h"
#include "features/competitions/zor_pop5.h"
#include "features/services/choice_lists.h"
#include "features/services/prompt_answers.h"
#include "shell/qm_stagectrl.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"

// 72: the prize list (1), or why there is none.
void Tqm_StageCtrl::OnPrizeList(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "prize list (50/72)").U8(0, "result");
  if (result == 1) ShowChoiceList(0, 26, "");
  else if (result == 2) AddNote("资格不符", 0);
  else if (result == 3) AddNote("已领过奖品..", 0);
}

// 78: the result of an attribute setting.
void Tqm_StageCtrl::OnAttributeSetResult(const std::string& rest) {
  static constexpr const char* kAttributeResults[7] = {
      nullptr, "设定成功", "属性点数已满", "属性种类已满", "属性点数不足", "属性点数相斥", "合成失败"};
  const uint8_t result = FieldReader(rest, "attribute setting (50/78)").U8(0, "result");
  if (result >= 1 && result <= 6) AddNote(kAttributeResults[result], 0);
}

// 94, 100: local choice lists 13 and 16 with the payload as their text.
void Tqm_StageCtrl::OnLocalChoiceList94(const std::string& rest) { ShowChoiceList(0, 13, rest); }
void Tqm_StageCtrl::OnLocalChoiceList100(const std::string& rest) { ShowChoiceList(0, 16, rest); }

// 86: a page of the tournament menu: the kind (1 next opponent, 2 the last
// eight, 3 past results) and its content. A kind of 5 or more names no mode
// and is ignored.
void Tqm_StageCtrl::OnTournamentPopupPages(const std::string& rest) {
  FieldReader r(rest, "tournament page (50/86)");
  const uint8_t kind = r.U8(0, "kind");
  if (kind >= 5) return;
  EnsureManagedForm(Pop_5).LoadPage(kind, std::string(r.Rest(1, "page")));
}

// 123: when the own role will be deleted (a date-time, 0 none): kept by the
// command panel, and a date shows the deletion notice with its cancel row.
void Tqm_StageCtrl::OnDeletionDate(const std::string& rest) {
  const double date = FieldReader(rest, "deletion date (50/123)").F64(0, "deletion date");
  if (qm_CommandForm) qm_CommandForm->RoleDeletionDate = date;
  ShowDeletionNotice(date);
}
