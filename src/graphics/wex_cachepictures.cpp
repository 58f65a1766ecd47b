/*
 * Keeps decoded effect pictures in slots linked by index, with 0 as the null link, head_ the most
 * recently used and tail_ the next to go. GetPicture finds a picture by key and moves it to the
 * front, or decodes it into a free or recycled slot and lets Trim free from the tail. total_ must
 * stay the sum of Size over the linked slots, so adding or dropping a slot has to adjust it.
 */
#include "graphics/wex_cachepictures.h"

#include "base/qm_filelog.h"
#include "graphics/mrgfile.h"

Tqm_CachePictures* CachePictures = nullptr;

int32_t Tqm_CachePictures::BudgetForLevel(int32_t level) {
  switch (level) {
    case 1: return 10485760;
    case 2: return 16777216;
    case 3: return 31457280;
    default: return 8388608;
  }
}

Tqm_CachePictures::Tqm_CachePictures() : budget_(BudgetForLevel(0)) {}
Tqm_CachePictures::~Tqm_CachePictures() { Clear(); }

int32_t Tqm_CachePictures::Count() const {
  int32_t n = 0;
  for (int32_t s = head_; s != 0; s = slots_[s].Next) ++n;
  return n;
}

void Tqm_CachePictures::Unlink(int32_t s) {
  Slot& x = slots_[s];
  if (x.Prev) slots_[x.Prev].Next = x.Next;
  else head_ = x.Next;
  if (x.Next) slots_[x.Next].Prev = x.Prev;
  else tail_ = x.Prev;
  x.Prev = x.Next = 0;
}

void Tqm_CachePictures::LinkFront(int32_t s) {
  Slot& x = slots_[s];
  x.Prev = 0;
  x.Next = head_;
  if (head_) slots_[head_].Prev = s;
  else tail_ = s;
  head_ = s;
}

Tqm_Mem8bit* Tqm_CachePictures::GetPicture(PictureDescriptor& d) {
  int32_t hit = 0;
  // A hint goes stale when its slot is reused for another picture, so the key must match too;
  // otherwise the whole list is searched.
  if (d.Hint > 0 && d.Hint <= kSlots && slots_[d.Hint].Picture && slots_[d.Hint].Key == d.Key) {
    hit = d.Hint;
  } else {
    for (int32_t s = head_; s != 0; s = slots_[s].Next)
      if (slots_[s].Key == d.Key) {
        hit = s;
        break;
      }
  }
  if (hit) {
    d.Hint = hit;
    if (hit != head_) {
      Unlink(hit);
      LinkFront(hit);
    }
    return slots_[hit].Picture.get();
  }
  if (!d.Archive || !d.Archive->ValidIndex(d.Entry)) return nullptr;
  int32_t slot = 0;
  for (int32_t s = 1; s <= kSlots; ++s)
    if (!slots_[s].Picture) {
      slot = s;
      break;
    }
  std::unique_ptr<Tqm_Mem8bit> picture;
  if (slot == 0) {  // every slot in use: the least recently used is reused
    slot = tail_;
    Unlink(slot);
    total_ -= slots_[slot].Size;
    picture = std::move(slots_[slot].Picture);
  } else {
    picture = std::make_unique<Tqm_Mem8bit>();
  }
  bool ok = false;
  try {
    d.Archive->SeekEntry(d.Entry, 0);
    ok = picture->LoadFromArchive(*d.Archive, d.Entry);
  } catch (const EMrgError&) {
    ok = false;
  }
  // A picture that failed to load is cached as well, so later calls find it instead of reading the
  // archive again.
  if (!ok) picture->MakeEmpty();
  picture->SetTransparent(true);
  picture->SetKeyColor(0);
  Slot& x = slots_[slot];
  x.Picture = std::move(picture);
  x.Key = d.Key;
  // Counted at two bytes a pixel: 64 by 50 counts 6400.
  x.Size = x.Picture->Width * 2 * x.Picture->Height;
  total_ += x.Size;
  LinkFront(slot);
  Trim(slot);
  d.Hint = slot;
  return x.Picture.get();
}

void Tqm_CachePictures::Trim(int32_t keep) {
  while (total_ > budget_) {
    // With keep at the tail no other slot is left to free; the note is logged once per cache.
    if (tail_ == 0 || tail_ == keep) {
      if (!overNoted_) {
        overNoted_ = true;
        AddErrorLog("effect picture cache: the pictures in use need " + std::to_string(total_) +
                    " bytes, more than the budget of " + std::to_string(budget_));
      }
      return;
    }
    const int32_t s = tail_;
    Unlink(s);
    total_ -= slots_[s].Size;
    slots_[s] = Slot{};
  }
}

void Tqm_CachePictures::SetBudget(int32_t bytes) {
  budget_ = bytes;
  Trim(0);
}

void Tqm_CachePictures::Clear() {
  for (Slot& s : slots_) s = Slot{};
  total_ = head_ = tail_ = 0;
}
