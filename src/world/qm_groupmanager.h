// The travelling groups of the current map: a party's members on the map
// walk behind their leader. A group names its leader and members by
// character id and looks the characters up in the characters' manager when
// it needs them, so a character that leaves the map is simply not found.
// A grouped character's Group field holds its leader's id (GroupLeader 1 on
// the leader).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/requests/move.h"

class Tqm_Man;
class Tqm_Placement;

class Tqm_Group {
 public:
  static constexpr int kMaxMembers = 6;
  // Finds the leader's character (adding one when it is not on the map) and
  // marks it as the group's leader.
  Tqm_Group(uint32_t leaderId, std::string_view name);
  // The leader and the members lose their group fields.
  ~Tqm_Group();
  Tqm_Group(const Tqm_Group&) = delete;
  Tqm_Group& operator=(const Tqm_Group&) = delete;

  std::string Name;
  uint32_t LeaderId = 0;
  int32_t MemberCount = 0;
  std::array<uint32_t, kMaxMembers> Members{};

  // Appends the character (nothing for a full group; a member already
  // there keeps its place) and gives it the group.
  void AddMember(Tqm_Man& man);
  bool HasMember(uint32_t id) const;
  // The member of that id leaves; the leader's id deletes the whole group
  // (after which this object is gone).
  void RemoveMember(uint32_t id);

  // The group move on the map view (kind 0) and in scenes (kind 1): the
  // leader walks to (x, y) and every member gets a formation place behind
  // him, spread over free cells, in one request. A coordinate above 65,535
  // raises std::out_of_range.
  void MoveTo(int32_t x, int32_t y, uint8_t sceneKind, Tqm_Placement& placement);
  // In headquarters (6) and houses (8).
  void MoveToDiamond(int32_t x, int32_t y);
  // The fixed small formation's entries for a scene change or a stop.
  std::vector<MemberPos> SmallFormation(int32_t x, int32_t y) const;
  void SendSceneChange(uint16_t map, int32_t x, uint8_t mode, int32_t y);
  void SendSceneChange2(uint16_t map, int32_t x, uint8_t mode, int32_t y);
  void SendStop(int32_t x, int32_t y, uint8_t mode);

  // The formation offset of member k (1..n) of n members at facing dir, for
  // scene kind 0 (map view) or any other (scenes and buildings).
  static void FormationOffset(uint8_t sceneKind, int n, int dir, int k, int32_t& dx, int32_t& dy);
};

class Tqm_GroupManager {
 public:
  static constexpr int32_t kCapacity = 2800;

  Tqm_GroupManager();
  ~Tqm_GroupManager();
  Tqm_GroupManager(const Tqm_GroupManager&) = delete;
  Tqm_GroupManager& operator=(const Tqm_GroupManager&) = delete;

  int32_t FirstFreeSlot() const;
  Tqm_Group* Items(int32_t index) const;
  // A group for the leader in the first free slot; its slot. A full table
  // raises std::length_error.
  int32_t AddGroup(uint32_t leaderId, std::string_view name);
  int32_t IndexOfLeader(uint32_t leaderId) const;
  Tqm_Group* GroupOfLeader(uint32_t leaderId) const { return Items(IndexOfLeader(leaderId)); }
  // The character joins the leader's group: its slot, -1 without a group or
  // for a full one.
  int32_t AddMemberToGroup(uint32_t leaderId, Tqm_Man& man);
  void DeleteGroup(uint32_t leaderId);
  // The groups of the characters on the map from the party table.
  void RebuildFromParties();
  // A character that comes into view joins the group of its party's leader
  // (the group made when missing); nothing without a party or for the
  // leader himself.
  void PlaceInPartyGroup(Tqm_Man& man);
  // Frees every group (a map change).
  void Clear();
  // The group the own character belongs to or leads; null when none.
  Tqm_Group* OwnGroup() const { return GroupOfLeader(OwnGroupLeader); }
  uint32_t OwnGroupLeader = 0;

  int32_t GetCount() const { return Count; }
  int32_t GetHighWater() const { return HighWater; }

 private:
  int32_t Count = 0;
  int32_t HighWater = 0;
  std::array<std::unique_ptr<Tqm_Group>, kCapacity> Slots;
};

// The travelling groups; null outside the game.
extern Tqm_GroupManager* qm_GroupManager;

// The group the own character leads; null when he leads none.
Tqm_Group* OwnLedGroup();
