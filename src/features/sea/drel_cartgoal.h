// Boarding with a ticket: a click on a coach or ferry at a stop opens this
// window; the player picks the stop to ride to, and the window picks the
// carried ticket that fits the ride best (or a pass) and names it in the
// boarding request, for a group leader with the whole group. The server's
// answer is the cart code's business. Modal, at most one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_CartPop;

class TDrel_CartGoal : public Tqm_Form {
 public:
  TDrel_CartGoal();
  ~TDrel_CartGoal() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  std::string CurrentStopName;
  std::vector<std::string> GoalNames;
  std::vector<uint8_t> GoalPositions;
  int32_t GoalChoice = -1;  // an entry of the goal lists, -1 none
  int32_t FieldPicture = -1;  // the frame of the chosen goal
  uint8_t Route = 0;
  uint8_t CurrentPosition = 0;
  uint8_t StationCode = 0;
  int32_t CartId = 0;
  uint16_t TicketId = 0;
  uint16_t TicketWordValue = 0;
  uint8_t TicketByte = 0;
  // The goal position when a pass is used, else 0.
  uint8_t PassGoal = 0;
  Tqm_Button* OkButton = nullptr;  // children: freed with the window
  Tqm_Button* CancelButton = nullptr;
  TDrel_CartPop* GoalPop = nullptr;  // freed with the window

  void Open(int32_t cartId, uint8_t route, uint8_t station);
  void SelectGoal(int32_t entry);
  // Without a goal the window closes; else the ticket is looked for and
  // the boarding request sent (or "身上无符合的票"); it closes in every case.
  void OkClick();
  void Close();
  // Picks the ticket for riding to the goal position with that many
  // riders: the covering ticket of least value, else the highest pass.
  bool FindTicket(uint8_t goal, int passengers);
  // (to - from) x 2000 x count for 1..7 riders; 1,000,000 otherwise.
  static int32_t TicketValue(int from, int to, int count);

  // The cart's opening: makes the window when there is none; a station the
  // route does not stop at opens nothing.
  static void OpenAt(int32_t cartId, uint8_t route, uint8_t station);
};
