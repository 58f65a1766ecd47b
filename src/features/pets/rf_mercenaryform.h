// The mercenary window (one instance while it is open): a browser of one
// record at a time over the current mercenary (display mode 0), the ten
// kinds an NPC offers for hire (1), the mercenaries to claim back (2) and
// the twenty house styles of a land lot (6). Previous and next move through
// the records, OK asks and sends the request; the window never changes the
// role itself (the server's answers do). A battle start hides it while it is
// shown. The action-mode chooser is a small window of its own.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/pets/rf_browseform.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

// One record of the window's list.
struct Trf_Mercenary {
  uint32_t Id = 0;     // 43001..43010
  std::string Name;    // at most 10 bytes
  uint16_t Level = 0;
  uint32_t Exp = 0;
  uint32_t Qi = 0, MaxQi = 0;
  uint8_t Mode = 0;    // action mode 0..7
  uint32_t Price = 0;  // the hire list only
};

// The ten mercenary kinds an NPC offers (kind k is entry k - 1).
struct MercenaryKindRec {
  std::string_view Name;
  uint32_t Id;
  uint32_t Price;
  uint16_t Level;
  uint32_t Exp;
  uint32_t Qi;  // also the maximum qi
};
extern const std::array<MercenaryKindRec, 10> MercenaryKinds;
// The kind (1..10) of a mercenary id; 0 for an id outside 43001..43010.
int MercenaryKindOfId(uint32_t id);
// The figure a mercenary id is drawn with; 0 for an unknown id.
int32_t MercenaryFigureOfId(uint32_t id);
// The name of action mode 0..7 (empty outside).
std::string_view MercenaryModeName(int mode);

// A house style of the purchase mode (style s is entry s - 1).
struct HouseStyleRec {
  std::string_view Name;
  uint8_t Floors;
  int32_t DownPayment, TotalPrice, Tax;
  std::string_view Description;
};
const HouseStyleRec& HouseStyleOf(int style);  // 1..20; anything else gives style 1
// The group (1..4 for A..D) of a land lot 1..384; 0 for a lot in no group.
int HouseLotGroup(int lot);
// The group a style 1..20 belongs to (1..6 A, 7..11 B, 12..16 C, 17..20 D).
int HouseStyleGroup(int style);
// The first style a group may take (1, 7, 12, 17); 1 without a group.
int HouseGroupFirstStyle(int group);
// Style s's picture rectangle in "home07" (seven 170 x 113 styles a row).
TRect HouseStyleRect(int style);
// A long text cut into lines of about width bytes without splitting a
// two-byte character: a line ends with the first character whose last byte
// lies beyond byte width.
std::vector<std::string> CutTextLines(std::string_view text, size_t width);

class Trf_MercenaryForm : public Trf_BrowseForm {
 public:
  static constexpr uint8_t kAttributes = 0, kHire = 1, kClaim = 2, kHouse = 6;
  static constexpr int kHouseStyles = 20;

  Trf_MercenaryForm();
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // What the openers last asked for: 0 none, 1 the hire list, 2 the claim list.
  uint8_t Kind = 0;
  // What the window shows: 0 the current mercenary, 1 hire, 2 claim, 6 houses.
  uint8_t DisplayMode = 0;
  uint8_t LowIndex = 0, HighIndex = 0;
  int32_t CurrentIndex = 0;
  std::vector<Trf_Mercenary> Records;
  // A new list of mercenaries begins; one of them.
  void ClearRecords() { Records.clear(); }
  void AddRecord(const Trf_Mercenary& m) { Records.push_back(m); }
  // The house purchase: the lot (1..384) and the lot byte of the homes
  // feature, the scene the lot lies in, the shown style's picture rectangle.
  int32_t HouseLot = 0;
  uint8_t HouseLotByte = 0;
  uint16_t HouseScene = 0;
  TRect HouseRect{};
  // The shown mercenary's figure steps a frame (0..6) every 150 ms.
  uint8_t FigureFrame = 0;
  uint32_t FigureStepAt = 0;

  // Stores the mode; the index range of its records; the buttons; active
  // and modal. An empty record list shows nothing (modes other than 6).
  void ShowKind(uint8_t mode);
  // Leaves the modal state and goes on the hide list.
  void HideWindow();
  void OkClick();
  void PrevClick();
  void NextClick();
  // Previous and next are enabled exactly away from their end of the range.
  void UpdateButtons();
  // The record shown (modes 0..2): the role's current mercenary in mode 0,
  // else the list entry at the current index (an empty record outside it).
  Trf_Mercenary ShownRecord() const;
  // The page text ("3/10" in the hire list, the style over 20 for houses;
  // empty otherwise).
  std::string PageText() const;

  // The openers.
  // The current mercenary (mode 0); false with the refusal written when no
  // mercenary follows. In a battle the chooser opens instead.
  static bool OpenCurrentMercenary(bool inBattle);
  // The hire list (mode 1); false with the refusal when all slots are taken.
  static bool OpenHireList();
  // The house purchase of a lot (mode 6) at the first style its group takes.
  static void OpenHousePurchase(int32_t lot, uint8_t lotByte, uint16_t scene);

 private:
  // The "解雇佣兵" and "更改行动模式" text buttons of mode 0.
  void DismissClick();
  void HoldHouseStyle();
  void ShowModeButtons();
};

// One entry of the action-mode chooser.
struct Trf_ListContent {
  std::string Text;
};

// The action-mode chooser: the eight modes in two columns, the current one
// in red; a click on a mode sends it and closes the chooser.
class Trf_ListForm : public Tqm_Form {
 public:
  Trf_ListForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t CurrentMode = 0;
  // Given by the opener (every opener passes 0); a click sends only for 0.
  uint8_t Kind = 0;
  std::string Title;
  std::vector<Trf_ListContent> Entries;
  std::vector<std::string> Texts;
  Tqm_CloseButton* CloseButton = nullptr;

  // The kind, the role's current mode, the texts anew; active and modal.
  void ShowList(uint8_t kind);
  // The entry whose hit rectangle holds the screen point (0..3 first), or -1.
  int EntryAt(int32_t x, int32_t y) const;
  // A press on entry i: sends the mode (kind 0) and closes the chooser.
  void ChooseEntry(int i, TShiftState shift, int32_t x, int32_t y);
};

// The chooser, made and registered when missing, with the eight modes.
Trf_ListForm& MercenaryChooser();
