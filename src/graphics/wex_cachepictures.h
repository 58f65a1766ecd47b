// The picture cache of the skill effects: decoded palettised pictures kept
// under a byte budget in 300 slots on a most-recently-used list; the least
// recently used are freed when the budget is exceeded. The cache owns its
// pictures; a picture GetPicture returns stays valid until the next cache
// operation.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "graphics/mem8bit.h"

class Tqm_MrgFile;

// One distinct picture of an effect: where it is stored and the cache slot
// that last held it.
struct PictureDescriptor {
  int32_t Key = 0;  // the picture number; 0 = no picture
  Tqm_MrgFile* Archive = nullptr;
  int32_t Entry = -1;
  int32_t Hint = 0;  // cache slot 1..300, 0 = none
  int32_t Width = 0;
};

class Tqm_CachePictures {
 public:
  static constexpr int32_t kSlots = 300;
  // The start-up budget of picture memory level 0..3 (level 0's for others).
  static int32_t BudgetForLevel(int32_t level);

  Tqm_CachePictures();
  ~Tqm_CachePictures();

  // The decoded picture of the descriptor's entry (null for a descriptor
  // without archive or entry). The picture returned is never freed by the
  // trim of its own call: a picture larger than the budget stays, over the
  // budget, until the next call.
  Tqm_Mem8bit* GetPicture(PictureDescriptor& descriptor);
  void SetBudget(int32_t bytes);
  void Clear();

  int32_t Budget() const { return budget_; }
  int32_t Total() const { return total_; }
  int32_t Head() const { return head_; }
  int32_t Tail() const { return tail_; }
  // Slot inspection (1..300).
  int32_t KeyAt(int32_t slot) const { return slots_[slot].Key; }
  int32_t NextOf(int32_t slot) const { return slots_[slot].Next; }
  bool InUse(int32_t slot) const { return slots_[slot].Picture != nullptr; }
  int32_t Count() const;

 private:
  struct Slot {
    int32_t Prev = 0, Next = 0;
    std::unique_ptr<Tqm_Mem8bit> Picture;
    int32_t Size = 0;
    int32_t Key = 0;
  };
  void Unlink(int32_t slot);
  void LinkFront(int32_t slot);
  // Frees from the least recently used end while over the budget, never the
  // slot keep.
  void Trim(int32_t keep);

  int32_t budget_;
  int32_t total_ = 0;
  int32_t head_ = 0, tail_ = 0;
  bool overNoted_ = false;
  std::array<Slot, kSlots + 1> slots_;  // slot 0 unused
};

// The one cache of the effect pictures; made with the skill data manager,
// null before.
extern Tqm_CachePictures* CachePictures;
