// The creation window of a self-made martial art: the category choice
// (mode 1), the weapon-kind choice (mode 2), the ordinary art's setting
// (mode 3: the reference art and the name) and the joint technique's
// setting of both makers (mode 4: each side's reference art, the creator's
// name). One window at a time, held in MainWugon, with its drop-down list;
// the requests of the flow are message 0x96 with a sub-code.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Editor;
class TDrel_WugonPop;

class TDrel_MainWugon : public Tqm_Form {
 public:
  // Mode 1 category, 2 weapon kind (value: category 1 ordinary, 2 joint),
  // 3 ordinary art setting (value: the weapon kind code), 4 joint setting
  // (value: side 1 creator, 2 partner). Makes and registers the drop-down.
  TDrel_MainWugon(uint8_t mode, int32_t value);
  // Frees the drop-down list with the window.
  ~TDrel_MainWugon() override;

  uint8_t Mode = 1;
  uint8_t Kind = 0;        // mode 3: the weapon kind code
  std::string Title, SecondLabel, ThirdLabel;
  std::vector<std::string> Rows;  // the drop-down list's rows
  std::vector<uint16_t> ReferenceIds, ReferenceLevels;
  std::string ChosenText;  // empty: nothing chosen yet
  uint8_t Choice = 0;      // mode 1 the category row, mode 2 the kind code
  uint8_t Category = 0;    // mode 2: 1 ordinary, 2 joint
  uint16_t ReferenceId = 0, ReferenceLevel = 0;
  uint8_t Done = 0;        // the flow moved on to the light choice
  // Mode 4: the side (1 creator, 2 partner), the makers, and whether this
  // side confirmed its reference art.
  uint8_t Side = 2;
  std::string CreatorName, PartnerName;
  int32_t CreatorId = 0, PartnerId = 0;
  uint8_t Confirmed = 0;
  // The drop-down list (registered, freed with the window) and the buttons
  // of the mode (children; null where the mode has none).
  TDrel_WugonPop* Pop = nullptr;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* ConfirmButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  Tqm_Button* DropDownButton = nullptr;
  Tqm_Button* NextButton = nullptr;
  // The name editor (mode 3 and the creator's mode 4; null elsewhere): at
  // most 14 bytes, typed by the player.
  Tqm_Editor* NameEditor = nullptr;
  static constexpr int32_t kNameBytes = 14;
  // The editor's text ("" without an editor), and a text put into it.
  std::string NameText() const;
  void SetNameText(const std::string& text);
  // The editor takes the keys.
  void FocusName();

  // The background of the mode, the frame, the title, the labels and the
  // chosen texts (modes 1 to 3).
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Registered by the opener first; makes the window active and modal. In
  // mode 4 the payload's two ids (creator, partner) name the makers found
  // on the map.
  void Open(std::string_view makers = {});
  // Sends the cancel (mode 3 and the creator's mode 4, unless done), frees
  // the window and its list (at the next tick: a button of its own may be
  // closing it).
  void Close();
  // A row of the drop-down list was clicked.
  void SelectItem(int32_t row);
  // Pops the list up under the mode's drop-down button (mode 4: only before
  // this side confirmed).
  void DropDownClick();
  void ConfirmClick();
  // The cancel or close box (Esc on the partner's setting, which has
  // none): closes the window; the partner's setting also tells the server
  // that the joint art is given up.
  void CancelClick();
  void NextClick();
  // The own self-challenge was won (sub-code 7, phase 1).
  void ChallengeWon();
  // The answer to "invite a partner": yes picks a player on the map.
  void InviteAnswer(uint8_t answer);
  // The pick of the invited player (the character under the mouse).
  void PickPartner();
  // The answer to the confirmation of this side's reference art.
  void ConfirmJointAnswer(uint8_t answer);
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
  // An art's name as the server takes it (and tests it for banned words):
  // simplified characters become their traditional codes in
  // simplified-Chinese mode. The windows show the name as typed.
  static std::string NameForServer(std::string_view name);

 private:
  void CreateButtons();
  void CreateNameEditor(int32_t x, int32_t y);
  // Mode 4's painting: both makers' halves, their choices and the name.
  void PaintJoint(int32_t frame);
};

// The first unmet requirement of the tier-th self-made art (1 combat
// experience, 2 basic internal force, 3 fame, 4 world experience,
// 5 comprehension, 6 learning points), 0 when all are met.
uint8_t MadeArtTierCheck(uint8_t tier);
// The server opens the flow: n arts are made already.
void BeginSelfArt(uint8_t made);
// The answer to the self-challenge question for the weapon kind.
void SelfChallengeAnswer(uint8_t answer, uint8_t kind);
// Asks the creator to invite a partner (the creation window's answer).
void AskJointInvite();
// An invitation to a joint technique (sub-code 5): refused at once while a
// creation window is open, else asked of the player.
void ReceiveJointInvite(int32_t inviterId, uint8_t kind);
// The invited player's answer: yes fights the own self-challenge and
// accepts; no refuses and cancels.
void JointInviteAnswer(uint8_t answer, int32_t inviterId);
// The invited player's answer to the own invitation (sub-code 6).
void JointInviteAnswered(int32_t partnerId, uint8_t answer);
// The joint self-challenges won (sub-code 7, phase 2): the setting window of
// the side, given the eight bytes of the two makers' ids.
void OpenJointSetting(int32_t creatorId, std::string_view makers);
// A refusal of the joint technique (sub-code 14) by its failure code.
void JointFailure(uint8_t code);
