// The creation window of a self-made martial art: the category choice
// (mode 1), the weapon-kind choice (mode 2) and the ordinary art's setting
// (mode 3: the reference art and the name). One window at a time, held in
// MainWugon; the requests of the flow are message 0x96 with a sub-code.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_MainWugon : public Tqm_Form {
 public:
  // Mode 1 category, 2 weapon kind (value: category 1 ordinary, 2 joint),
  // 3 ordinary art setting (value: the weapon kind code).
  TDrel_MainWugon(uint8_t mode, int32_t value);

  uint8_t Mode = 1;
  uint8_t Kind = 0;        // mode 3: the weapon kind code
  std::string Title, SecondLabel, ThirdLabel;
  std::vector<std::string> Rows;  // the drop-down list's rows
  std::vector<uint16_t> ReferenceIds, ReferenceLevels;
  std::string ChosenText;  // empty: nothing chosen yet
  uint8_t Choice = 0;      // mode 1 the category row, mode 2 the kind code
  uint8_t Category = 0;    // mode 2: 1 ordinary, 2 joint
  uint16_t ReferenceId = 0, ReferenceLevel = 0;
  std::string NameText;    // the name editor's text
  uint8_t Done = 0;        // the flow moved on to the light choice

  // The background of the mode, the frame, the title, the labels and the
  // chosen texts (modes 1 to 3).
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Registered by the opener first; makes the window active and modal.
  void Open();
  // Sends the cancel (mode 3, unless done), frees the window.
  void Close();
  // A row of the drop-down list was clicked.
  void SelectItem(int32_t row);
  void ConfirmClick();
  void NextClick();
  // The own self-challenge was won (sub-code 7, phase 1).
  void ChallengeWon();
  // The other maker's reference art (sub-code 8).
  void SetPartnerChoice(std::string_view payload);
  uint16_t PartnerReferenceId = 0;
  std::string PartnerReferenceName, ArtName;

  // Fill mode lists the role's arts of the kind; query mode answers whether
  // one at level 60 or more fits.
  bool FillReferences(bool fill, uint8_t kind);
  static bool CanBeReference(uint16_t id);
  // A name holding a banned word, a forbidden double-byte code, a blank or
  // a NUL, or ending in a lone lead byte.
  static bool IsBadName(std::string_view name);
};

extern TDrel_MainWugon* MainWugon;

// The flow's shared values: the tier of the next art (after the
// self-challenge answer: the weapon skill code) and the basic-art level of
// the chosen weapon kind.
extern uint8_t MadeArtTier;
extern uint16_t MadeArtBasicLevel;
// The partner of a joint technique (0 none).
extern int32_t MadeArtPartnerId;

// The first unmet requirement of the tier-th self-made art (1 combat
// experience, 2 basic internal force, 3 fame, 4 world experience,
// 5 comprehension, 6 learning points), 0 when all are met.
uint8_t MadeArtTierCheck(uint8_t tier);
// The server opens the flow: n arts are made already.
void BeginSelfArt(uint8_t made);
// The answer to the self-challenge question for the weapon kind.
void SelfChallengeAnswer(uint8_t answer, uint8_t kind);
