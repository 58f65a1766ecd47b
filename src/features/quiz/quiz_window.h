// What the two quiz windows (the timed quiz and the quiz contest) share:
// the 500 x 400 window with its parchment, the confirm button and a second
// button, the four option rows and where the question and options are
// written.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

struct TQuizWindowLook {
  int32_t Background = -1;
  int32_t RowOn = -1;   // "ash010": the selected row
  int32_t RowOff = -1;  // "ash009": the other rows
};

// Places the window at (180, 60), 500 x 400 with border set 3, and makes the
// confirm ("Buy002") and second ("Buy003") buttons; returns the pictures.
TQuizWindowLook LayOutQuizWindow(Tqm_Form& form, Tqm_Button*& confirm, Tqm_Button*& second);
// The option row 0..3 under a point measured from the window's corner, -1
// for none.
int32_t QuizOptionRowAt(int32_t x, int32_t y);
// The question and the four options at their places.
void PaintQuizTexts(const Tqm_Form& form, const std::string& question, const std::array<std::string, 4>& options);
// The four option rows, the selected one lit.
void PaintQuizRows(const Tqm_Form& form, const TQuizWindowLook& look, int32_t selected);
