// The post office ("驿站"): letter delivery jobs in three steps, as the
// escort agency's: the offered jobs are asked for and one is taken; the
// server hands over a letter; it is delivered at the destination for a
// reward. The state lives while one service runs.
#pragma once
#include <cstdint>
#include <vector>

#include "features/escort/wex_bodygaurd.h"

// The job window: one line per offered job; a press takes it. Not modal.
class Wex_PostOfficeWorkForm : public Tqm_Form {
 public:
  Wex_PostOfficeWorkForm();
  void Paint() override;
  void JobPicked(int32_t line);
  void CloseClick();
  Wex_BodyGaurdListBox* List = nullptr;  // children: freed with the window
  Tqm_Button* CloseButton = nullptr;
};

class Wex_PostOfficeHandle {
 public:
  // Makes the job window (not yet registered or shown).
  Wex_PostOfficeHandle();
  // Removes and frees the job window when it exists.
  ~Wex_PostOfficeHandle();
  Wex_PostOfficeHandle(const Wex_PostOfficeHandle&) = delete;
  Wex_PostOfficeHandle& operator=(const Wex_PostOfficeHandle&) = delete;

  // The offered jobs (code 77, kind 1) in the job window; refused with
  // "您的身上已经有打工物品" while a letter is carried.
  void ShowJobList();
  // The first post office work item of the third container.
  bool FindWorkItem();
  // The letter delivered (0x3C), or "您的身上没有打工物品" and the state freed.
  void DeliverWorkItem();

  uint16_t WorkId = 0, WorkWord = 0;
  uint8_t WorkByte = 0;
  std::vector<int32_t> Offers;
};

// The state made when none exists.
Wex_PostOfficeHandle& PostOfficeHandleFor();
// Frees the state and its window (both variables cleared).
void FreePostOfficeHandle();
