// The organisations the client has been told about, each with its name and
// fifteen ranked member places, and which organisations hold the eight
// headquarters. One instance, made with the world after the sects.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Tqm_Organization {
 public:
  static constexpr int kPlaces = 15;
  uint16_t Id = 0;
  // At most 20 bytes.
  std::string Name;
  struct Place {
    uint32_t Member = 0;
    uint32_t Rank = 0;
  };
  // Place 1 rank 1 (the leader), 2-3 rank 2, 4-7 rank 3, 8-15 rank 4.
  std::array<Place, kPlaces> Members{};
  static constexpr size_t kFixedSize = 61;  // 15 ids and the name's length byte

  // Reads the record (15 member ids, the name) from the front of payload
  // and removes it; a short record raises TFieldError and changes nothing.
  void LoadFromMessage(std::string& payload);
  // The rank of the member's place, -1 when none.
  int32_t RankOf(uint32_t member) const;
};

class Tqm_OrgManager {
 public:
  static constexpr int32_t kCapacity = 700;
  static constexpr int32_t kHeadquarters = 8;

  Tqm_OrgManager();
  ~Tqm_OrgManager();
  Tqm_OrgManager(const Tqm_OrgManager&) = delete;
  Tqm_OrgManager& operator=(const Tqm_OrgManager&) = delete;

  int32_t IndexOfId(uint16_t id) const;
  Tqm_Organization* Items(int32_t index) const;
  Tqm_Organization* FindOrg(uint16_t id) const { return Items(IndexOfId(id)); }
  // The organisation's name, empty for an unknown one.
  std::string NameOf(uint16_t id) const;
  // A new organisation of that id in the first free slot; its slot. A full
  // table raises std::length_error and stores nothing.
  int32_t AddSlot(uint16_t id);
  // Frees the first organisation of that id; the high-water mark falls past
  // free slots.
  void DeleteOrg(uint16_t id);
  // The own role's rank in its organisation (-1 when none).
  int32_t GetOwnRank(uint16_t ownOrg, uint32_t ownId) const;
  // The headquarters holders (after the sub-code byte: a count and the
  // organisation ids): entries 1..8 hold headquarters 1..8, a ninth the sea
  // headquarters; holders above the count stay. A short list changes
  // nothing; more than 9 keeps the first nine and raises TFieldError.
  void LoadHqHolders(std::string_view payload);
  // The organisation holds the sea headquarters (0 never does).
  bool HoldsSeaHeadquarters(uint16_t org) const { return org != 0 && SeaHqOrgId == org; }

  int32_t GetCount() const { return Count; }
  int32_t GetHighWater() const { return HighWater; }

  // ---- the organisation commands' answers ------------------------------------------
  // Each takes the dialog's answer (true for OK) and what the player gave;
  // a refusal is a message-log line, a request goes out through the
  // message builder. A player is named by a player-table name.
  // Recommends the player as the organisation's leader (0x44).
  void OnInvite(bool ok, std::string_view name);
  // Founds an organisation of that name (0x45); at most 16 bytes, not blank
  // (full-width spaces count as blank), no banned word.
  void OnFound(bool ok, std::string_view name);
  // Hands the leadership over (0x47).
  void OnHandOver(bool ok, std::string_view name);
  // Recruits a player without an organisation (0x4E).
  void OnRecruit(bool ok, std::string_view name);
  // Answers an organisation's invitation, yes or no (0x4F). With the
  // inviter's id (from the invitation) the answer carries it, whether or not
  // the inviter is in the player table.
  void OnInvitationAnswer(bool ok, std::string_view inviter);
  // The rank editor's text: the name's byte length in decimal, "@#@", the
  // name, the rank 2..5 (0x48).
  void OnChangeRank(bool ok, std::string_view text);
  // The title editor's text: the name's byte length, "@#@", the name, the
  // title (0x4D); for a member holding one of the fifteen places.
  void OnGrantTitle(bool ok, std::string_view text);
  // The two organisation money values (0x49 sub-codes 1 and 2).
  void OnValueA(bool ok, int32_t value);
  void OnValueB(bool ok, int32_t value);
  // An amount for the headquarters dealt with (0x92 sub-code 2).
  void OnHqAmount(bool ok, int64_t amount);
  // The organisation menus: "ViewRank" asks for the ranks (0x51 2);
  // "ViewRule" the rules (0x51 3, throttled) and "ChangeRank" opens the
  // rank editor.
  void OnMenuA(bool ok, std::string_view choice);
  void OnMenuB(bool ok, std::string_view choice);
  // The title shown beside a rank in the organisation windows (none).
  static std::string GetRankTitle(int32_t rank);

  // The badge pictures of headquarters 1..8 and of the extra holder (9).
  static constexpr std::array<const char*, 9> kBadgeNames = {"god004", "god003", "god002", "god005", "god001",
                                                             "xztg001", "xztd001", "xztw001", "god006"};

  // The headquarters the player deals with (1..8; an NPC's bid or query
  // keeps it) and the holders of headquarters 1..8 (0 none).
  uint8_t HqIndex = 0;
  std::array<uint16_t, kHeadquarters> HqHolders{};
  // The organisation ranked first (code 0x2F sub-code 3 names it); its
  // members' name blocks show the first-organisation line.
  uint16_t FirstOrgId = 0;
  // The organisation holding the sea headquarters, headquarters 9 (0 none);
  // its members show badge 9.
  uint16_t SeaHqOrgId = 0;

 private:
  int32_t HighWater = 0;
  int32_t Count = 0;
  std::array<std::unique_ptr<Tqm_Organization>, kCapacity> Slots;
};

// The organisations; null outside the game.
extern Tqm_OrgManager* qm_OrgManager;
