// The keyboard entries of the window manager.
#include <cstdio>

#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_screenshot.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "ui/qm_noteform.h"

namespace {

// The widgets that take typing. KeyDown hands them the key ahead of the Delete shortcut and of the
// move to the chat line.
bool IsTextWidget(Tqm_GrBasic* w) {
  return dynamic_cast<Tqm_Editor*>(w) || dynamic_cast<TMib_Memo*>(w) || dynamic_cast<TDrel_Memo*>(w);
}

}  // namespace

std::string Tqm_MenuHandler::SaveScreenshotNow() {
  // An empty string means that nothing was saved: the screen picture is smaller than 800 by 600 or
  // has no pixels.
  if (ScreenPic.Width < 800 || ScreenPic.Height < 600 || !ScreenPic.Pixels) return std::string();
  const platform::LocalDateTime t = platform::LocalNow();
  char when[40];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return SaveScreenshot(ScreenPic.Row(0), ScreenPic.Pitch, platform::ProgramFolder(), when, "");
}

void Tqm_MenuHandler::KeyDown(uint16_t& key, TShiftState shift) {
  // Any key closes the map window and the maze map and does nothing else.
  if (MapFormOpen) {
    MapFormOpen = false;
    return;
  }
  if (MazeMapOpen) {
    MazeMapOpen = false;
    return;
  }
  const bool alt = shift & platform::ssAlt;
  const bool ctrl = shift & platform::ssCtrl;
  // Tested before the modal window and the focused widget, so the screenshot key works over both
  // and neither sees it.
  if (alt && key == 'P') {
    SaveScreenshotNow();
    return;
  }
  // Holding Ctrl turns cursor 10 into cursor 2, and KeyUp turns it back. The key press that makes
  // the change goes no further.
  if (key == platform::VK_CONTROL && qm_Cursor && qm_Cursor->CurrentCursor == 10) {
    qm_Cursor->ChangeCursor(2);
    return;
  }
  if (Modal) {
    // A modal window gets keys only for a focused widget inside it. While a custom cursor is
    // active in a mode other than 3, the chat line gets them instead and is focused first.
    if (!qm_Cursor || !qm_Cursor->CustomActive || qm_Cursor->CursorMode == 3) {
      if (Active && ModalRoot && ModalRoot->Contains(Active)) Active->KeyDown(key, shift);
    } else if (ChatLine) {
      if (Active != ChatLine) SetActive(ChatLine);
      ChatLine->KeyDown(key, shift);
    }
    return;
  }
  // Delete must reach a focused text here, or it would clear the notes below instead of editing.
  if (Active && IsTextWidget(Active)) {
    Active->KeyDown(key, shift);
    return;
  }
  if (key == platform::VK_DELETE && qm_NoteForm) {
    qm_NoteForm->Lines.clear();
    AddNote("荧幕对话清除", 0);
    return;
  }
  // A plain key with nothing focused moves the focus to the chat line; the
  // character message that follows types into it.
  if (ChatLine && ChatLine->Visible && !ctrl && key != platform::VK_CONTROL) SetActive(ChatLine);
}

void Tqm_MenuHandler::KeyUp(uint16_t& key, TShiftState shift) {
  // Undoes the change made in KeyDown, but does not return: the release still goes to the focused
  // widget.
  if (key == platform::VK_CONTROL && qm_Cursor && qm_Cursor->CurrentCursor == 2) qm_Cursor->ChangeCursor(10);
  if (Modal) {
    if (Active && ModalRoot && ModalRoot->Contains(Active)) Active->KeyUp(key, shift);
    return;
  }
  if (Active) Active->KeyUp(key, shift);
}

// The type of the focused widget decides: the editor takes the full 16-bit value, the two memos
// only its low byte (0xD6D0 arrives as 0xD0). With any other focus, or none, the character is
// dropped.
void Tqm_MenuHandler::KeyPress(uint16_t ch) {
  if (auto* editor = dynamic_cast<Tqm_Editor*>(Active)) {
    editor->KeyPress(ch);
  } else if (auto* memo = dynamic_cast<TMib_Memo*>(Active)) {
    memo->KeyPress(static_cast<uint8_t>(ch));
  } else if (auto* rows = dynamic_cast<TDrel_Memo*>(Active)) {
    rows->KeyPress(static_cast<uint8_t>(ch));
  }
}
