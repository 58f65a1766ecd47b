// The lantern riddles: twenty lanterns along a path of map 2808, each with a
// riddle of the riddle file "dat\lightQAs.dat" (question-file format, the
// key of quiz kind 2). Hovering a lantern shows its riddle; pressing it asks
// the server for the right to answer, and the server then opens the timed
// quiz (kind 2) with that riddle. A solved riddle shows its answer, the
// winner and the prize under the lantern. A lantern that is lit adds its
// glow to the scene's light layer.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/question_file.h"
#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

class TDrel_GuessLight : public TObject {
 public:
  static constexpr int32_t kWidth = 95;
  static constexpr int32_t kHeight = 204;

  TDrel_GuessLight(int32_t number, int32_t x, int32_t y);
  // A press on the lantern (the window manager's hovered object).
  virtual void Select() { Click(); }
  void Click();
  // Steps the animation every 250 ms and draws the frame onto the map
  // picture; the mouse over an opaque pixel of the lantern makes it the
  // hovered object.
  void Draw(int32_t viewX, int32_t viewY, Tqm_MemSur& dest);
  void Animate();
  // While the scene shows the own character's map: light mask `style`
  // (its picture of this step) centred at a screen point, merged into the
  // light layer so that the lantern lights its surroundings.
  void DrawGlow(int style, int32_t x, int32_t y) const;
  // The riddle, answer, winner and prize lines under the hovered lantern.
  void DrawInfo(int32_t viewX, int32_t viewY, Tqm_MemSur& dest) const;
  // The lines the riddle takes (16 bytes a line).
  int32_t RiddleLines() const;

  int32_t Toggle = 0;
  int32_t Frame = 0;
  int32_t X = 0, Y = 0;
  int32_t Number = 0;
  int32_t Picture = -1;
  uint32_t LastStep = 0;
  bool Active = true;
  std::string Riddle;
  std::string Answer;
  std::string Winner;
  std::string Prize;
  int32_t QuestionNo = 0;
};

class TDrel_GuessLightHandler {
 public:
  static constexpr uint8_t kLanterns = 20;
  static constexpr int32_t kMap = 2808;

  // The twenty lanterns, all active, and the riddles of the riddle file.
  TDrel_GuessLightHandler();

  // The question numbers of the lanterns in order (0: already answered);
  // the lanterns past the numbers stay.
  void SetRiddles(const std::vector<uint16_t>& questions);
  void SetRiddle(uint8_t number, uint16_t question);
  void HideLantern(uint8_t number);
  void Solved(uint8_t number, uint32_t playerId, uint16_t itemId);
  // The lantern of a number 1..20, null for others.
  TDrel_GuessLight* Lantern(int32_t number) const;
  // The riddle record of a 1-based number, null outside the file.
  const gamedata::QuestionRec* Riddle(int32_t question) const;
  // Adds the lanterns in view to the map's draw list (on map 2808 only).
  void CollectDrawItems(uint16_t map, int32_t viewX, int32_t viewY);

  std::array<std::unique_ptr<TDrel_GuessLight>, kLanterns> Lanterns;
  std::vector<gamedata::QuestionRec> Riddles;
  uint8_t Current = 0;
  bool QuizOpen = false;
};

// Starts the event when none runs; ends it (and its quiz window).
void OpenGuessLights();
void CloseGuessLights();
