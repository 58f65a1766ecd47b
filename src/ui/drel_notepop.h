// The message log's line menu: a small pop-up of five entries acting on the
// line last clicked: refuse its writer, befriend him, choose the channel text
// colours, invite him to spar, copy the line's message.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_popform.h"

class Tqm_NoteForm;

class TDrel_NotePop : public Tqm_PopForm {
 public:
  static constexpr int32_t kRows = 5;
  explicit TDrel_NotePop(Tqm_NoteForm& log);

  // The row (1..5) whose click rectangle, 80 pixels wide, holds the screen
  // point; 0 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  // Runs the entry of a row (1..5) on the log's clicked line.
  void RunRow(int32_t row);

  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Windows of other features: the channel colour window (opened by row 3)
  // and the windows during which no spar invitation goes out (the game-table
  // window, the shark race entry shown).
  std::function<void()> OpenColourWindow;
  std::function<bool()> SparBlockedByWindow;
  // The party spar invitation by the invited player's name (the choice-list
  // window's, with its own checks, waiting dialog and request).
  std::function<void(const std::string& name)> SparInviteParty;

 private:
  Tqm_NoteForm& Log;
};
