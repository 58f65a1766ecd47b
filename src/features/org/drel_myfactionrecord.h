// The 15 notes a player-founded sect keeps (a title of up to 16 bytes and a
// text of up to 100): every member reads them; the head gives a free note a
// title and a text, edits a note's text in the memo editor and deletes
// notes. Changes go to the server in one request when the window closes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"

class TDrel_MyFactionRecord;

// The small draggable editor of a note's text (at most 100 bytes).
class TDrel_EditMemo : public Tqm_Form {
 public:
  explicit TDrel_EditMemo(TDrel_MyFactionRecord* records);
  ~TDrel_EditMemo() override;
  // The text cut into lines of 29 or 30 bytes; the editor active and modal.
  void ShowText(const std::string& text);
  void OkClick();
  void CancelClick();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

  TDrel_MyFactionRecord* Records = nullptr;
  TDrel_Memo* Memo = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  int32_t PaperPicture = -1;
  uint8_t Dragging = 0;
  int32_t GrabX = 0, GrabY = 0;

 private:
  void Leave();
};

class TDrel_MyFactionRecord : public Tqm_Form {
 public:
  static constexpr int32_t kNotes = 15;
  static constexpr size_t kRecordSize = 117;
  static constexpr size_t kBlockSize = kNotes * kRecordSize;

  TDrel_MyFactionRecord();
  ~TDrel_MyFactionRecord() override;

  // The head flag, the notes, the list and the window active and modal.
  void ShowRecords(std::string_view payload);
  // An empty payload gives 15 free notes; a shorter block is read as far as
  // it goes, the rest is zero.
  void LoadNotes(std::string_view payload);
  void SetTextLines(const std::string& text);
  // Note index (0..14) becomes the selected one.
  void Select(int32_t index);
  void TitleAnswer(bool ok, const std::string& text);
  void DeleteAnswer(bool yes);
  void OpenEditor();
  // The changed notes: note number, length, the title padded to 16 bytes
  // and the text, for every used note that differs from what was received.
  std::string BuildChanges() const;
  void CloseForm();
  // The received record of note i (1..15): its first n bytes.
  std::string ReceivedRecord(int32_t i) const;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  std::string Block;
  std::array<std::string, kNotes> Titles;
  std::array<std::string, kNotes> Texts;
  int32_t Selected = 0;
  std::string SelectedTitle;
  std::vector<std::string> TextLines;
  uint8_t IsHead = 0;
  TDrel_EditMemo* Editor = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  TDrel_ScrollBar* Bar = nullptr;
  int32_t BoxPicture = -1;
  int32_t ButtonPicture = -1;

 private:
  int32_t TitleRowAt(int32_t x, int32_t y) const;
};
