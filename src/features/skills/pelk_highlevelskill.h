// The advanced-skill object: automatic advanced-skill work and composing.
#pragma once
#include <cstdint>

class TPelk_HighLevelSkill {
 public:
  uint8_t State = 1;        // 0 while its work runs
  uint8_t PorterFlag = 0;   // a porter carries the composing
  int32_t ComposeValue = 0;
  int32_t ActionValue = 0;
  uint8_t Running = 0;

  // Ends the work: the end request, state 1, cursor 0, pick mode and the
  // scene's work flag off, "工作结束" in the message log.
  void EndWork();
};

// The one instance; null while it does not exist.
extern TPelk_HighLevelSkill* HighLevelSkill;
