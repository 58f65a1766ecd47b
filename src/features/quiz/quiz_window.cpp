/*
 * Gives the quiz windows one common layout: it places the form, makes its two buttons, paints the
 * question and option rows, and maps a point back to a row. Painting adds the form's Left and Top,
 * while the row test expects coordinates already relative to the window.
 */
#include "features/quiz/quiz_window.h"

#include "graphics/widgets/qm_canvas.h"

TQuizWindowLook LayOutQuizWindow(Tqm_Form& form, Tqm_Button*& confirm, Tqm_Button*& second) {
  form.SetBounds(180, 60, 500, 400);
  form.SetBorder(8);
  form.LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  TQuizWindowLook look;
  look.Background = c.FindPicture("ash006");
  look.RowOn = c.FindPicture("ash010");
  look.RowOff = c.FindPicture("ash009");
  confirm = new Tqm_Button(&form);
  confirm->SetBounds(110, 315, 56, 30);
  confirm->Picture = c.FindPicture("Buy002");
  second = new Tqm_Button(&form);
  second->SetBounds(300, 315, 56, 30);
  second->Picture = c.FindPicture("Buy003");
  return look;
}

int32_t QuizOptionRowAt(int32_t x, int32_t y) {
  // Rows are 32 high at a step of 35, so y = 200 gives row 1 (185 to 217), while y = 183 falls
  // between two rows and gives -1.
  for (int32_t i = 0; i < 4; ++i)
    if (PointInRect(TRect{38, 150 + 35 * i, 550, 182 + 35 * i}, x, y)) return i;
  return -1;
}

void PaintQuizTexts(const Tqm_Form& form, const std::string& question, const std::array<std::string, 4>& options) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(2, form.Left + 25, form.Top + 40, 0, 0x0841, 0, 476, 32, question, true);
  // The fourth row's text sits at 258, three pixels lower than the step.
  static constexpr int32_t kOptionTops[4] = {150, 185, 220, 258};
  for (size_t i = 0; i < 4; ++i)
    c.DrawText(2, form.Left + 76, form.Top + kOptionTops[i], 0, 0x0841, 0, 476, 18, options[i], true);
}

void PaintQuizRows(const Tqm_Form& form, const TQuizWindowLook& look, int32_t selected) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The pictures start five pixels below the top of the row's press area: row 2 is drawn at 225,
  // its area begins at 220.
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPicture(i == selected ? look.RowOn : look.RowOff, form.Left + 38, form.Top + 155 + 35 * i, true);
}
