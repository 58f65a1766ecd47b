#pragma once

// The NPC services: what an NPC does for the player after its talk.
// Depends on: bank, building, competitions, escort, items, lists, lottery, minigames, npctalk, org, pets, sea, skills,
// trade

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class NpcServicesModule {
 public:
  static NpcServicesModule& Get();

  NpcServicesModule();
  ~NpcServicesModule();
  NpcServicesModule(const NpcServicesModule&) = delete;
  NpcServicesModule& operator=(const NpcServicesModule&) = delete;

 private:
  // The module in use before this one was made: a test's fresh module
  // stands in front of the program's while it lives.
  NpcServicesModule* previous_ = nullptr;
};
