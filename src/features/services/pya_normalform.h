// The amusement family's multi-purpose window, its layout chosen by a mode:
// 0 a text page laid out by the caller (the tips), 1 a timed quiz question,
// 2 the suit display of a display NPC (eight item slots of one of three
// suits), 3 the inner-pill window with four buttons and 4 the one with six
// buttons and the strengthening gauge. One instance at a time
// (PyaNormalForm); CloseNormalForm frees it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kits/pya_hint.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_CloseButton;
class TDrel_CartButton;
class TPya_ItemImage;

class TPya_NormalForm : public Tqm_Form {
 public:
  // The inner pill's 29-byte record as the stage controller keeps it.
  using PillRecord = std::array<uint8_t, 29>;

  explicit TPya_NormalForm(int32_t mode);
  ~TPya_NormalForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Mode 1: the question "Q:" + text and a five-second countdown, not modal;
  // other modes: active and modal.
  void Show(const std::string& text);
  void SetCountdown(int32_t seconds);
  void SetBlock(TPya_StrList& block, const std::string& text, int32_t x, int32_t y, int32_t width, int32_t height,
                uint32_t colour, uint8_t fontKind);
  // Mode 1: the heading "第" number "题", the doubled note and the reward.
  void SetQuestionHeader(uint16_t number, bool doubled);
  // Mode 2: the eight items of suit page 1..3 (other pages change nothing).
  void ShowSuitPage(int32_t page);
  // Modes 3 and 4: the information lines of the pill record (each acts only
  // in its own mode; the record is kept for the buttons in any mode).
  void FillElixirLines(const PillRecord& pill);
  void FillElixirLinesFull(const PillRecord& pill);
  // Mode 0: the caller's text page.
  void SetText(const std::string& text, uint32_t colour, int32_t x, int32_t y, uint8_t fontKind);
  void SetTextFont(uint8_t kind);
  void SetTextAdjust(int32_t n) { MainBlock.Adjust = n; }

  // The pill buttons 1..6 (modes 3 and 4) and the answers they ask for.
  void ElixirButtonDown(int32_t value);
  void OnConvertPoints(bool ok, int32_t n);
  void OnStrengthenAnswer(bool yes, int32_t kind);

  // The reward text of question n ("" outside 1..30).
  static std::string RewardText(int32_t n);
  // The item ids of suit page 1..3.
  static const std::array<std::array<uint16_t, 8>, 3> SuitPageItems;
  // The two texts of the strengthening row of a count 0..12.
  static std::pair<std::string, std::string> StrengthenRow(int32_t count);

  // The pill record's fields the window reads.
  uint8_t ElixirElement() const { return Elixir[4]; }
  int32_t ElixirLevel() const { return Elixir[5] | Elixir[6] << 8; }
  int32_t ElixirValue() const;
  uint8_t ElixirStrength() const { return Elixir[12]; }
  uint8_t ElixirCount() const { return Elixir[17]; }

  uint8_t Mode = 0;
  bool CountdownRunning = false;
  int32_t CountdownSeconds = 0;
  uint32_t CountdownStart = 0;
  TPya_StrList HeaderBlock, MainBlock, CountdownBlock, DoubledBlock, RewardBlock;
  bool DoubledShown = false;
  bool RewardShown = false;
  Tqm_CloseButton* CloseButton = nullptr;
  std::array<int32_t, 4> TabPictures{-1, -1, -1, -1};
  std::array<TPya_ItemImage*, 8> ItemImages{};
  std::vector<TPya_StrList> InfoLines;
  bool InfoReady3 = false, InfoReady4 = false;
  int32_t GaugePicture = -1;
  std::vector<TDrel_CartButton*> Buttons;
  PillRecord Elixir{};

 private:
  void FillCommonLines(int32_t top, int32_t step);
  void ShowElementItem();
  void DrawBlock(const TPya_StrList& block, bool relative);
};

// Frees the open window (nothing when none is open).
void CloseNormalForm();
