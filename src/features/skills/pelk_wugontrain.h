// The master's teaching window: the fifteen basic arts or the master's own
// arts on the left, the teaching column (the arts and levels he teaches) on
// the right, and his self-introduction. Every choice is checked against the
// teaching rules before the set button sends it. The column itself lives in
// the teaching lists (KFTeachLists) and outlives the window.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Memo;
class TDrel_ScrollBar;
class Tqm_Button;
class Tqm_TabButton;

class TPelk_WuGonTrain : public Tqm_Form {
 public:
  static constexpr int kBasicArts = 15;
  static constexpr int kSlots = 65;
  // Set, reset, close and the conditions list handle the first 31 rows.
  static constexpr int kSentSlots = 31;
  static constexpr int kRowsShown = 6;

  TPelk_WuGonTrain();
  ~TPelk_WuGonTrain() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // ---- the rules (no window needed) ----------------------------------------------
  // L x 0.85 to the nearest integer, a half to the even neighbour.
  static int32_t M85(int32_t level);
  // The art id of basic art index 0..14 (13 is 8015, 14 is 8014), and back
  // (-1 for an id that is no basic art).
  static uint16_t BasicArtId(int index);
  static int BasicIndexOfArt(uint16_t artId);
  // The arts that are never taught.
  static bool NeverTaught(uint16_t artId);
  // The own level of an art: basic arts by the id mapping, other arts the
  // own art with that id; false when no own art has it.
  static bool OwnLevel(uint16_t artId, int32_t& level);
  // The master has a sect.
  static bool HasSect();

  // ---- operations ------------------------------------------------------------------
  // Fills the column on the first opening (basic arts above level 2 at half
  // their level), brings every entry within the rules (sending each changed
  // one), raises the window modal.
  void LoadTeachList();
  // A left-list row (0-based index into the list) added to the column; tab
  // 1 the basic arts, tab 2 the own arts. The refusals go to the message log.
  void AddBasicArt(int index);
  void AddOwnArt(int row);
  // A column slot clicked: it becomes the selected one and its level is
  // asked for.
  void SelectSlot(int slot);
  // The level typed for the selected slot, checked by the rules.
  void LevelEntered(bool ok, int32_t level);
  void SetClick();
  void ResetClick();
  void TabClick();
  void Close();

  int32_t CurrentTab() const { return Value; }
  std::vector<std::string> OwnArtNames;
  std::vector<uint16_t> OwnArtIds;
  uint8_t SelectedSlot = 0;
  uint8_t Committed = 0;
  // The left list's and the teaching column's bars: their positions are the
  // first shown rows.
  TDrel_ScrollBar* LeftBar = nullptr;
  TDrel_ScrollBar* ColumnBar = nullptr;
  TDrel_Memo* Memo = nullptr;
  Tqm_TabButton* Tabs[2] = {};

 private:
  // The working entries of slots 0..30 with their changed flag back to
  // their saved copies; the row count follows.
  void RestoreChanged();
  // The first slot free for an art (empty name and level 0), or -1 when the
  // name is already listed (after its note) or no slot is free.
  int FreeSlotFor(const std::string& name);
  int32_t ColumnCount() const;
  // The rows of the left list on the current tab.
  int32_t LeftCount() const;
  // The bars' counts follow the lists (a received teaching list included).
  void SyncBars();
  std::string MemoText() const;
  void SetMemoText(const std::string& text);
  int32_t Background = -1;
  // The frame pictures; the simplified one only in simplified mode.
  int32_t HeadPicture = -1, HeadPictureSimplified = -1, IntroPicture = -1, PanelPicture = -1;
};

// The frame of a teaching window: its place on the screen, shown, and its
// close button, which calls close. Returns the background picture.
int32_t BuildTeachFrame(Tqm_Form& form, std::function<void()> close);
// A list bar of the teaching windows at x (its arrows at buttonX, its thumb
// at thumbX), six rows a page.
TDrel_ScrollBar* MakeTeachListBar(Tqm_Form& form, int32_t x, int32_t buttonX, int32_t thumbX);
// The master's menu answer that opens the window: the teaching asked for,
// the window made and registered, its list loaded.
void OpenWuGonTrain();
