// The NPC conversation window: a portrait and name line on the left, the
// speaker's text on the right, and either up to six numbered answers or
// "continue" arrows that step through pages. One instance serves the game
// stage. NPC services ask a question (Clear, OpenWithCallback, SetText,
// SetAnswer..., SetPageText); clicks on NPCs and the map events show pages
// (OpenNpcTalk, or Clear + OpenPages).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TObject;

class Tqm_TalkForm : public Tqm_Form {
 public:
  using TAnswerEvent = std::function<void(int32_t answer)>;

  static constexpr int32_t kAnswerCapacity = 6;
  static constexpr int32_t kPageCapacity = 64;
  static constexpr size_t kPageBytes = 250;
  // Portrait values besides a picture: the figure is drawn, or the player's own.
  static constexpr int32_t kNoPortrait = -1;
  static constexpr int32_t kOwnPortrait = -2;

  Tqm_TalkForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // A left press: picks the answer under the point (while answers are set).
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void Clear();
  void OpenWithCallback(TAnswerEvent callback);
  // The speaker's name line.
  void SetText(const std::string& text);
  void SetAnswer(int32_t index, const std::string& text);
  void SetAnswers(int32_t count, const std::vector<std::string>& texts);
  void SetPageText(const std::string& text);
  void OpenPages(int32_t count, const std::vector<std::string>& texts);
  // A scripted dialogue: the pages as OpenPages, each said by its own speaker
  // (an NPC number, 0 for the player); the window shows the first page's
  // speaker and is in speaker mode until the conversation ends.
  void OpenDialogue(int32_t count, const std::vector<int32_t>& speakers, const std::vector<std::string>& texts);
  // The partner: none, an NPC of the map (its portrait and figure) or any other object.
  void SetPartner(TObject* partner);
  void SetSpeakerNpc(int32_t npcNumber);
  void UpdatePageButtons();
  // Either arrow: the next page with text, or the end of the conversation.
  void NextPage();
  void EndConversation();

  // Whether page `Page` is the player's line (drawn in the player area).
  bool PlayersPage() const;
  // In speaker mode, the speaker of a page (0: the player).
  int32_t PageSpeaker(int32_t page) const;

  TObject* Partner = nullptr;
  int32_t PortraitPicture = kNoPortrait;
  int32_t Figure = kNoPortrait;
  bool ButtonsDirty = false;
  bool HasAnswers = false;
  std::string SpeakerName;
  std::array<std::string, kAnswerCapacity> Answers;
  std::array<TRect, kAnswerCapacity> AnswerRects{};
  std::array<int32_t, kAnswerCapacity> AnswerColors{};
  int32_t AnswerCount = 0;
  int32_t Page = 0;
  int32_t PageCount = 0;
  TAnswerEvent OnAnswer;
  int32_t NameX = 0, NameY = 0;
  std::array<std::string, kPageCapacity> Pages;
  Tqm_Button* UpperArrow = nullptr;
  Tqm_Button* LowerArrow = nullptr;
  int32_t ChosenAnswer = -1;
  // Every page carries its own speaker (a scripted dialogue): PageSpeakers.
  bool SpeakerMode = false;
  std::vector<int32_t> PageSpeakers;
  // Counts the openings (pages or a question), so a caller can tell whether
  // something it ran opened the window.
  uint32_t OpenCount = 0;

 private:
  void ShowArrows(bool upper, bool lower);
  void SpeakNpcOf(int32_t npcNumber);
  void Finish();
};

Tqm_TalkForm& EnsureTalkForm();

// The one way to talk with an NPC (a click on it, a map event): opens the
// window on the pages with the partner's portrait and name. The pages keep
// their places (even: the player's lines, odd: the partner's); pages
// without text are stepped over; no text at all opens nothing.
void OpenNpcTalk(TObject* partner, const std::vector<std::string>& pages);
