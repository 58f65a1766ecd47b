// The per-account settings object.
#pragma once
#include <string>
#include <vector>

class Tqm_GameSet {
 public:
  // The friend list: names and, at the same index, their tags.
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendTags;
};

extern Tqm_GameSet* qm_GameSet;
