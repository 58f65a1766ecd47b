// The window of the role-choice stage, in which the player makes a role: a
// start place picked on a map, a name and a nickname, seven attributes raised
// from the server's base values with a pool of points, two appearance values
// in one of two figure groups, and a birthday from the month and day pickers.
// The form checks the entries itself, asks the server whether the name is
// free, and once the server agrees hands the role record to the stage
// controller, which sends it as the current login step.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_AddButton;
class Tqm_Button;
class Tqm_Editor;
class Tqm_ScrollButton;

class Tqm_NewRoleForm : public Tqm_Form {
 public:
  static constexpr int32_t kAttrCount = 7;
  // The start places of the four circles of the map, in circle order.
  static constexpr std::array<uint16_t, 4> kStartPlaces{1305, 3304, 2802, 8105};

  // Builds the widgets, sets the start values, then ResetAttributes.
  Tqm_NewRoleForm();

  int32_t GetTag() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The pool by the main window's server mode; the base values the stage
  // controller keeps (received with the base-attribute message); every
  // attribute back at its base value.
  void ResetAttributes();
  // The role record: start place (word), name and nickname (text8 each),
  // the seven attributes, the two appearance values, birth month and day.
  // While a creation waits for the name check it is the record checked
  // when the create button was pressed.
  std::string GetRoleData() const;

  void CreateRole();
  // The name check's wait given up (Esc, or no answer within the wait's
  // limit): the creation ends with a box saying so, and the create button
  // asks again; an answer that comes later is not taken.
  void NameCheckUnanswered();
  void AttrPlus(int32_t i);
  void AttrMinus(int32_t i);
  void RequestReroll();
  void SetFigureGroup1();
  void SetFigureGroup2();
  // The appearance steps (previous and next buttons) and slider moves.
  void StepAppearanceA(int32_t delta);
  void StepAppearanceB(int32_t delta);
  void SliderAMoved();
  void SliderBMoved();
  void PlaceThumbA();
  void PlaceThumbB();
  // Ends the start-place choice as a press at the screen point does.
  void ChoosePlaceAt(int32_t x, int32_t y);
  // The preview's animation: one frame every 100 ms.
  void PreviewTick(uint32_t now);

  // The character tests of the create button. IsPrintableText: not empty,
  // no byte below 0x21 outside double-byte characters. IsValidName (BIG5
  // text): no NUL, space or one of ! # $ % & ( ) + / < = ? [ \ ] { }; only
  // valid BIG5 pairs that are not blank codes and lie outside the excluded
  // ranges; no cut double-byte character at the end.
  static bool IsPrintableText(std::string_view text);
  static bool IsValidName(std::string_view name);
  // IsValidName of a typed (GBK) name in the form it goes to the server:
  // BIG5 while the simplified characters are shown, as the create button
  // tests it, and not cut in the middle of a character. The names the
  // player types elsewhere (a sect's, a child's, a new name) meet these rules.
  static bool IsValidTypedName(std::string_view typed);
  // Index 0..3 of the start-place circle around the screen point; -1 outside.
  static int32_t PlaceCircleAt(int32_t x, int32_t y);

  // ---- state -------------------------------------------------------------------
  uint8_t ChoosingPlace = 1;
  uint16_t StartPlace = 1305;
  int32_t AttrMax = 30;
  int32_t PoolLeft = 0;
  std::array<int32_t, kAttrCount> BaseAttr{};
  std::array<int32_t, kAttrCount> CurAttr{};
  uint8_t RerollSent = 0;
  uint8_t Creating = 0;
  uint8_t AppearanceA = 1, SavedAppearanceA = 0x80;
  uint8_t AppearanceB = 1, SavedAppearanceB = 0x80;
  uint8_t MaxA1 = 4, MaxB1 = 8;
  uint8_t MaxA2 = 0x84, MaxB2 = 0x86;
  // The animated preview: action, frame and the time of the last frame.
  uint8_t PreviewAction = 2;
  uint8_t PreviewFrame = 0;
  uint32_t PreviewTime = 0;
  // The record checked by the create button, sent once the name is free.
  std::string PendingRecord;

  // ---- widgets (children of the form) ----------------------------------------------
  Tqm_Editor* NameEdit = nullptr;
  Tqm_Editor* NickEdit = nullptr;
  Tqm_Button* MonthButton = nullptr;
  Tqm_Button* DayButton = nullptr;
  std::array<Tqm_AddButton*, kAttrCount> PlusButtons{};
  std::array<Tqm_AddButton*, kAttrCount> MinusButtons{};
  Tqm_Button* PrevA = nullptr;
  Tqm_ScrollButton* SliderA = nullptr;
  Tqm_Button* NextA = nullptr;
  Tqm_Button* PrevB = nullptr;
  Tqm_ScrollButton* SliderB = nullptr;
  Tqm_Button* NextB = nullptr;
  Tqm_Button* Group1Button = nullptr;
  Tqm_Button* Group2Button = nullptr;
  Tqm_Button* RerollButton = nullptr;
  Tqm_Button* CreateButton = nullptr;

  // The preview frame (relative to the form), the figure's foot point in it
  // and the direction it faces.
  static constexpr TRect kPreviewRect{470, 80, 670, 320};
  static constexpr int32_t kPreviewFootX = 570, kPreviewFootY = 260;
  static constexpr int32_t kPreviewDirection = 4;

 private:
  int32_t MapPicture = -1;
  std::array<int32_t, 4> PlacePictures{-1, -1, -1, -1};

  // The bounds of the group of the current values (1..max or 0x80..max).
  void BoundsA(int32_t& low, int32_t& high) const;
  void BoundsB(int32_t& low, int32_t& high) const;
  // Previous off at the lowest value, next off at the highest, else both on.
  void UpdateStepButtons(Tqm_Button* prev, Tqm_Button* next, int32_t value, int32_t low, int32_t high);
  void SwapFigureGroup();
  std::string BuildRecord(const std::string& name, const std::string& nick) const;
  void DrawPreview(const TPoint& o);
};

// The role-creation window and its two pickers exist only in the role-choice
// stage; the stage controller makes and frees them with these.
extern Tqm_NewRoleForm* qm_NewRoleForm;
// Creates the form and the month and day pickers, registers the three with
// the window manager and focuses the name input.
void CreateRoleCreationWindows();
// Unregisters and frees the three (nothing when they do not exist).
void FreeRoleCreationWindows();
