/*
 * Exercises the modal choice form through the global ChooseForm, which OpenChooseForm sets and
 * which is null again once the form has answered. Show stores the answer callback, and pressing a
 * button calls it with an ok flag and the index of the combo's text in the list. A closed form
 * stays allocated until handler.ResetForms, so the tests may still compare its pointer before that
 * call.
 */
#include <string>
#include <vector>

#include "gamedata/const_texts.h"
#include "graphics/kits/b_chooseform.h"
#include "graphics/qm_editor.h"
#include "kits_fixture.h"

namespace chooseform_test {

using kits_test::KitTest;

class ChooseFormTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Keep comes before OpenChooseForm, which changes the global.
    kept.Keep(ChooseForm);
    OpenChooseForm();
    ASSERT_NE(ChooseForm, nullptr);
  }
  void TearDown() override {
    // The first test gets here with ChooseForm already null. Closing comes before ResetForms,
    // which frees closed forms.
    CloseChooseForm();
    handler.ResetForms();
    KitTest::TearDown();
  }
  struct Answer {
    bool ok;
    int32_t index;
  };
  std::vector<Answer> answers;
};

TEST_F(ChooseFormTest, OkWithATypedTextOutsideTheListAnswersMinusOneAndClosesTheForm) {
  TB_ChooseForm* form = ChooseForm;
  form->Show("abcdef", [&](bool ok, int32_t i) { answers.push_back({ok, i}); });
  EXPECT_EQ(form->TitleLabel->Width, 80);
  EXPECT_EQ(form->TitleLabel->Left, 87);
  EXPECT_EQ(handler.ModalRoot, form);
  form->AddChoice("一号");
  form->AddChoice("二号");
  // The text matches neither choice, so the index is -1 although the answer is still OK.
  form->Combo->SetText("三号");
  form->OkButton->MouseDown(0, 0, 0);  // the form goes inside its own button's press
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_EQ(answers[0].index, -1);
  EXPECT_EQ(ChooseForm, nullptr);
  EXPECT_FALSE(handler.Modal && handler.ModalRoot == form);
  handler.ResetForms();  // freed here
  EXPECT_EQ(handler.ZOrder.Count(), 0);
}

TEST_F(ChooseFormTest, CancelReportsTheShownEntryAndTheCallbackMayAskAgain) {
  ChooseForm->Show("", [&](bool ok, int32_t i) {
    answers.push_back({ok, i});
    // The global must already be free of the old form when the callback runs, or no second form
    // could take its place.
    OpenChooseForm();  // a new choice from inside the answer
    ChooseForm->Show("next", nullptr);
  });
  EXPECT_TRUE(ChooseForm->TitleLabel->Caption.empty());
  ChooseForm->AddChoice("一号");
  ChooseForm->AddChoice("二号");
  // Row 1 puts its text in the combo; Cancel still reports that index, and only the flag differs
  // from OK.
  ChooseForm->Combo->List->SelectIndex(1);
  TB_ChooseForm* first = ChooseForm;
  first->CancelButton->MouseDown(0, 0, 0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].ok);
  EXPECT_EQ(answers[0].index, 1);
  ASSERT_NE(ChooseForm, nullptr);
  // ResetForms has not run, so the first form still holds its memory and the new one cannot have
  // the same address.
  EXPECT_NE(ChooseForm, first);
  EXPECT_EQ(handler.ModalRoot, ChooseForm);
}

TEST_F(ChooseFormTest, TheRecordLayoutReportsEveryRowPicked) {
  std::vector<int32_t> picked;
  ChooseForm->Show("x", [&](bool ok, int32_t i) { answers.push_back({ok, i}); });
  ChooseForm->ShowRecord(1, [&](int32_t i) { picked.push_back(i); });
  TB_SelectForm* list = ChooseForm->Combo->List;
  // The list is placed in screen coordinates: the form's corner (300, 170) plus an offset of (50,
  // 60).
  EXPECT_EQ(list->Left, 300 + 50);
  EXPECT_EQ(list->Top, 170 + 60);
  EXPECT_EQ(list->Height, 120);
  EXPECT_EQ(ChooseForm->OkButton->Top, 179);
  EXPECT_EQ(ChooseForm->TitleLabel->Top, 35);
  EXPECT_TRUE(ChooseForm->NameEditor->Visible);
  // With no mouse-down handler, pressing the thumb starts no drag in this layout.
  EXPECT_FALSE(list->Thumb->OnMouseDown);
  list->SelectIndex(2);
  EXPECT_EQ(ChooseForm->Combo->GetText(), std::string(gamedata::HoldNames[2]));
  // The test picks only row 2, so the leading 0 was reported by ShowRecord itself.
  EXPECT_EQ(picked, (std::vector<int32_t>{0, 2}));
  EXPECT_TRUE(answers.empty());
}

TEST(ClickableLabel, ReportsItsValueWhileEnabled) {
  TB_Label label(nullptr);
  std::vector<int32_t> values;
  label.Value = 42;
  label.OnClick = [&](int32_t v) { values.push_back(v); };
  label.MouseDown(0, 0, 0);
  label.Enabled = false;
  label.MouseDown(0, 0, 0);
  EXPECT_EQ(values, std::vector<int32_t>{42});
}

}  // namespace chooseform_test
