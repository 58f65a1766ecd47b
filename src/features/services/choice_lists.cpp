#include "features/services/choice_lists.h"

#include "features/npctalk/drel_form.h"
#include "protocol/qm_msgsender.h"

namespace {

// The frame of the small lists: at (290, 115), 274 x 184, picture "cwugon1".
void SmallListFrame(TDrel_Form& form) {
  form.Close();
  form.SetBounds(290, 115, 274, 184);
  form.BackPictureName = "cwugon1";
}

void MaterialBoxList(TDrel_Form& form) {
  SmallListFrame(form);
  form.Title = "原料储藏箱";
  form.TitleColor = 0x001F;
  form.TextColor = 0x0841;
  form.RowLeft = 20;
  form.BigTitle = true;
  form.OnSelect = [](int32_t row) {
    // Storing (row 1) lists the carried raw materials: not offered yet.
    if (row == 2 && qm_MsgSender) qm_MsgSender->SendMaterialBoxTake();
  };
  form.AddLine("1.存入");
  form.AddLine("2.领取");
  form.ShowMode(TDrel_Form::kTextPage);
}

}  // namespace

void ShowChoiceList(int32_t mode, int32_t kind, const std::string& text) {
  (void)text;  // the material box reads no text
  if (mode != 0) return;
  if (kind == 22) MaterialBoxList(EnsureDrelForm());
}
