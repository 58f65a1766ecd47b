// The talk window of the headquarters guard and war, the summit battle,
// the travelling merchant (kinds 1 to 5: a question with numbered
// answers), of the road encounters (kinds 6 to 16: a scene, four choices,
// 300 seconds to answer, then the reaction) and of the battle-event stories
// (kinds 17 to 40: lines by changing speakers, 180 seconds, then the
// event's window).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_NpcTalk : public Tqm_Form {
 public:
  static constexpr uint32_t kEncounterLimitMs = 300000;
  static constexpr uint32_t kStoryLimitMs = 180000;
  static constexpr uint16_t kNobody = 65535;

  explicit TDrel_NpcTalk(uint8_t kind);
  ~TDrel_NpcTalk() override;
  bool ClosesItself() const override { return true; }
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The answer click.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Stores the text (the headquarters guard's siege times) and the value
  // (the encounter's outcome, or the story's line), fills the title and the
  // answers, sets the speaker, then active and modal.
  void ShowTalk(std::string_view text, uint8_t value);
  void CloseAndFree();
  void NextClick();
  void SetSpeaker(uint16_t npcId);
  void MerchantAnswer(bool yes);
  // The answer line (0-based) whose band holds the screen point, -1 none.
  int32_t AnswerAt(int32_t x, int32_t y) const;
  // The time limit: a story's message, then the window is given up.
  void CheckTimeLimit();
  // Esc: a question closes unanswered, an encounter or a story still
  // counting ends as when its time runs out, a reaction goes on.
  void EscapeClick();
  // The end of the time limit: a story sends its message; the window leaves.
  void GiveUp();
  void StartEncounterBattle();

  // The lines of a story kind (17..40), its event window mode (0: none)
  // and the last byte of its time-limit message.
  static std::vector<std::string> StoryLines(uint8_t kind);
  static uint8_t StoryEventMode(uint8_t kind);
  static uint8_t StoryMessageByte(uint8_t kind);
  // The speaker of a story line (0 the player, kNobody nobody).
  static uint16_t StorySpeaker(uint8_t kind, int32_t line);
  // The name as drawn: centred over the portrait at y 211.
  int32_t NameX() const;

  uint8_t Kind;
  uint8_t TalkValue = 0;
  // The text ShowTalk stored: the siege times the guard's first answer shows.
  std::string TalkText;
  std::string Title;
  std::vector<std::string> Answers;
  int32_t Chosen = -1;
  int32_t FacePicture = -1;
  int32_t Figure = -1;
  std::string SpeakerName;
  uint8_t Counting = 0;
  uint32_t CountStart = 0;
  Tqm_Button* NextButton = nullptr;
  int32_t Background = -1;

 private:
  bool Story() const { return Kind >= 17 && Kind <= 40; }
  bool Encounter() const { return Kind >= 6 && Kind <= 16; }
  uint32_t LimitMs() const { return Story() ? kStoryLimitMs : kEncounterLimitMs; }
  int32_t SecondsLeft() const;
  void AnswerHqGuard(int32_t answer);
  void AnswerHqWar(int32_t answer);
  void AnswerSummit(int32_t answer);
  void AnswerMerchant(int32_t answer);
  void SendStoryMessage(uint8_t last);
};

// Opens a talk of the kind over text and value; on an open talk only an
// encounter shows its new outcome (ShowTalk again).
void OpenNpcTalk(uint8_t kind, std::string_view text, uint8_t value);
