// The recent whisper partners the chat line offers: the last ten players who
// whispered to the player, oldest first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Tqm_TalkerPop {
 public:
  static constexpr size_t kCapacity = 10;
  struct Talker {
    int32_t Id = 0;
    std::string Name;
  };
  std::vector<Talker> Talkers;  // oldest first

  // Keeps the partner; a known id is ignored; when full the oldest goes.
  void AddTalker(int32_t id, const std::string& name);
};

// The partner list of the game stage (null outside it).
extern Tqm_TalkerPop* qm_TalkerPop;
