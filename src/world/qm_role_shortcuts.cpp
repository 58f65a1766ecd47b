// The own role's shortcut-bar entries and the automatic use of items from
// the saved shortcut pages: essence and spirit items when the role runs
// short, training pills whenever the last one has worn off.
#include <string>
#include <utility>
#include <vector>

#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/item.h"
#include "world/npc_hooks.h"
#include "world/qm_role.h"

namespace {

// Keeps three records of the bar in step: the live entries in Shortcuts, the saved pages in
// qm_GameSet and the State mark 20 on bag items. Placing an item writes the live entry, the mark
// and, when a valid page is open, the saved copy; clearing takes the mark off again. The automatic
// uses gather entries from the saved pages or search the live bar, send use requests and clear
// what was spent. PillTimersTick drives the training pills from the map number and their timers.
// Page and container numbers start at 1 while their arrays start at 0.
constexpr int kPageSlots = 8;

// The hook may be unset, and then the call does nothing; callers must not assume that the live bar
// has changed.
void LoadPage() {
  if (RoleHooks.LoadShortcutPage) RoleHooks.LoadShortcutPage();
}

void SavePage() {
  if (RoleHooks.SaveShortcutPage) RoleHooks.SaveShortcutPage();
}

void NextPage() {
  if (RoleHooks.NextShortcutPage) RoleHooks.NextShortcutPage();
}

// Callers use page 0 when there are no settings, so passing this test also means qm_GameSet may be
// used.
bool ValidPage(int page) { return page >= 1 && page <= Tqm_GameSet::kShortcutPageCount; }

// One use request to send: an item id and item byte, the second word of the
// first entry taken, and how many.
struct UseBatchEntry {
  uint16_t ItemId;
  uint16_t Word;
  uint8_t ItemByte;
  uint8_t Count;
};

// The amount of the first of the item's first `slots` effect slots that has
// the effect code; false when none has it.
bool EffectAmount(uint16_t itemId, uint32_t code, int slots, uint32_t& amount) {
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(itemId);
  for (int k = 0; k < slots; ++k)
    if (rec.EffectCode(k) == code) {
      amount = rec.EffectAmount(k);
      return true;
    }
  return false;
}

void Take(std::vector<UseBatchEntry>& list, const ShortcutEntry& e, uint8_t count) {
  // Entries with the same id and item byte share one request even if their words differ; the first
  // word is the one sent. Three such entries with a first count of 1 give one request with Count
  // 3.
  for (UseBatchEntry& b : list)
    if (b.ItemId == e.ItemId && b.ItemByte == e.ItemByte) {
      ++b.Count;
      return;
    }
  list.push_back({e.ItemId, e.Word, e.ItemByte, count});
}

}  // namespace

void Tqm_Role::ClearShortcut(int entry) {
  if (entry < 0 || entry >= kShortcutEntries) return;
  ShortcutEntry& e = Shortcuts[static_cast<size_t>(entry)];
  // The id is kept because the entry is zeroed before ClearItemState needs it to find the bag
  // item.
  const uint16_t id = e.ItemId;
  e.ItemId = 0;
  // A bound entry names its container-3 slot; a slot outside the used part
  // of the container is not trusted and the item is looked up instead.
  const bool boundSlot = e.Bound && e.Slot < UsedOf(3);
  RoleItemRec* slot = boundSlot ? &Bags[2][e.Slot] : nullptr;
  if (slot && slot->State == 20)
    slot->State = 0;
  else
    ClearItemState(id, e.Word, e.ItemByte, 20);
  e.Bound = 0;
  e.Slot = 0;
  // An emptied bar turns the page, so after this call Shortcuts may hold another page's entries.
  if (IsShortcutBarEmpty()) NextPage();
}

void Tqm_Role::RefreshShortcut(int32_t index) {
  if (index < 0 || index >= kShortcutEntries) return;
  ShortcutEntry& e = Shortcuts[static_cast<size_t>(index)];
  // Only bound entries follow their bag slot; the others keep the key they were given.
  if (!e.Bound || e.Slot >= UsedOf(3)) return;
  RoleItemRec& s = Bags[2][e.Slot];
  e.ItemId = s.ItemId;
  e.Word = s.Word;
  e.ItemByte = s.ItemByte;
  e.Used = 1;
  // The low seven bits hold the mark and the top bit is carried over: State 0x80 becomes 0x94,
  // State 0 becomes 20.
  s.State = static_cast<uint8_t>((s.State & 0x80) | 20);
}

void Tqm_Role::UpdateShortcutByte(uint16_t itemId, uint16_t word, uint8_t newByte, uint8_t oldByte) {
  // The entry concerned is the one the cursor names; -1 means there is none.
  const int k = qm_Cursor ? qm_Cursor->ShortcutSlot : -1;
  if (k < 0 || k >= kShortcutEntries) return;
  ShortcutEntry& e = Shortcuts[static_cast<size_t>(k)];
  // The whole old key must match, otherwise the entry has come to hold a different item and must
  // keep its byte.
  if (!e.Bound || e.ItemId != itemId || e.Word != word || e.ItemByte != oldByte) return;
  e.ItemByte = newByte;
  // The saved copy gets the byte too, or the page would still carry the old key.
  if (qm_GameSet && ValidPage(qm_GameSet->ShortcutPage))
    qm_GameSet->ShortcutPages[qm_GameSet->ShortcutPage - 1u][static_cast<size_t>(k)].ItemByte = newByte;
}

void Tqm_Role::ClearShortcutEntry(int entry) {
  if (entry < 0 || entry >= kShortcutEntries) return;
  // Unlike ClearShortcut, this leaves the bag item's mark alone and does not turn the page.
  Shortcuts[static_cast<size_t>(entry)] = ShortcutEntry{};
}

void Tqm_Role::HideShortcutWhilePicked(int entry) {
  if (!qm_GameSet || entry < 0 || entry >= kShortcutEntries) return;
  ShortcutEntry& e = Shortcuts[static_cast<size_t>(entry)];
  // An entry stamped with another page is left as it is. For a matching one just the key and Used
  // go; Slot, Bound and Page stay.
  if (e.Page != qm_GameSet->ShortcutPage) return;
  e.ItemId = 0;
  e.Word = 0;
  e.ItemByte = 0;
  e.Used = 0;
}

bool Tqm_Role::IsShortcutBarEmpty() const {
  for (const ShortcutEntry& e : Shortcuts)
    if (e.ItemId != 0 || e.Word != 0 || e.Slot != 0 || e.Bound != 0) return false;
  return true;
}

void Tqm_Role::SetShortcutEntry(int entry, int container, int slot) {
  if (entry < 0 || entry >= kShortcutEntries) return;
  if (container < 1 || container > 4 || slot < 0 || slot >= UsedOf(container)) return;
  RoleItemRec& s = Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  if (s.ItemId == 0) return;
  ShortcutEntry& e = Shortcuts[static_cast<size_t>(entry)];
  // The replaced item loses its mark while the entry still holds its key; after the overwrite it
  // could no longer be found.
  if (e.ItemId != 0) ClearItemState(e.ItemId, e.Word, e.ItemByte, 20);
  const uint16_t page = qm_GameSet ? qm_GameSet->ShortcutPage : 0;
  e.ItemId = s.ItemId;
  e.Word = s.Word;
  e.ItemByte = s.ItemByte;
  e.Used = 1;
  e.Page = static_cast<uint8_t>(page);
  bool savedTakesSlot = false;
  if (container == 2 || container == 4) {
    e.Bound = 0;
  } else if (container == 3) {
    const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(s.ItemId);
    // Items of kind 35 other than 45005 are tied to their exact bag slot, so RefreshShortcut can
    // copy later changes of that slot into the entry.
    if (rec.Kind() == 35 && rec.ItemId() != 45005) {
      e.Bound = 1;
      e.Slot = static_cast<uint16_t>(slot);
    } else if (s.ItemId == 48036) {
      e.Bound = 1;
      savedTakesSlot = true;
    }
  }
  s.State = static_cast<uint8_t>((s.State & 0x80) | 20);
  // Without settings page is 0 and the method ends here, before qm_GameSet is used.
  if (!ValidPage(page)) return;
  ShortcutEntry& saved = qm_GameSet->ShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(entry)];
  saved.ItemId = e.ItemId;
  saved.Word = e.Word;
  saved.ItemByte = e.ItemByte;
  saved.Used = e.Used;
  saved.Page = e.Page;
  if (savedTakesSlot) saved.Slot = static_cast<uint16_t>(slot);
}

void Tqm_Role::SwapShortcutEntries(int a, int b) {
  if (a < 0 || a >= kShortcutEntries || b < 0 || b >= kShortcutEntries) return;
  ShortcutEntry& ea = Shortcuts[static_cast<size_t>(a)];
  ShortcutEntry& eb = Shortcuts[static_cast<size_t>(b)];
  // The cursor names an entry by its position, which would point at the other item after the swap.
  if (ea.Bound && qm_Cursor && (qm_Cursor->ShortcutSlot == a || qm_Cursor->ShortcutSlot == b)) qm_Cursor->Reset();
  std::swap(ea, eb);
  const auto page = static_cast<uint8_t>(qm_GameSet ? qm_GameSet->ShortcutPage : 0);
  // The page stamps travelled with the swap, so both are set again to the open page.
  ea.Page = page;
  eb.Page = page;
}

namespace {
// Items that leave the bar by their key alone, whatever slot they came from.
bool BarMatchesByKey(uint16_t id) {
  return id == 16013 || id == 16016 || id == 16017 || id == 16020 || id == 58216;
}
}  // namespace

void Tqm_Role::DropFromShortcutBar(uint16_t itemId, uint16_t word, uint8_t itemByte, int slot) {
  // -1 means nothing is left to do: the item was on no saved page, or its page was turned to and
  // the entry cleared there. A page number or 0 means the live bar must still be searched.
  if (DropFromSavedShortcutPages(itemId, word, itemByte, slot) == -1) return;
  for (int i = 0; i < kShortcutEntries; ++i) {
    const ShortcutEntry& e = Shortcuts[static_cast<size_t>(i)];
    if (e.ItemId != itemId || e.Word != word || e.ItemByte != itemByte) continue;
    bool match = false;
    // With the key equal, the id decides how strict the slot test is. An item 45010 from slot 3
    // leaves only a bound entry with Slot 3, while 16013 leaves whatever its slot. Ids outside
    // these groups stay on the bar.
    if (BarMatchesByKey(itemId) || itemId == 48036) match = true;
    else if (IdIn(itemId, 45001, 45999)) match = e.Bound && e.Slot == slot;
    else if (IdIn(itemId, 54001, 54009)) match = e.Slot == slot;
    if (!match) continue;
    ClearShortcut(i);
    return;
  }
}

int Tqm_Role::DropFromSavedShortcutPages(uint16_t itemId, uint16_t word, uint8_t itemByte, int slot) {
  // Without the settings there are no saved pages: the live bar alone holds it.
  if (!qm_GameSet) return 0;
  for (int p = 1; p <= Tqm_GameSet::kShortcutPageCount; ++p)
    for (int k = 0; k < kPageSlots; ++k) {
      ShortcutEntry& e = qm_GameSet->ShortcutPages[static_cast<size_t>(p - 1)][static_cast<size_t>(k)];
      // The test for id 0 keeps a zero key from matching empty entries.
      if (e.ItemId != itemId || e.Word != word || e.ItemByte != itemByte || itemId == 0) continue;
      if (!BarMatchesByKey(itemId) && e.Slot != slot) continue;
      bool turned = false;
      if (p != qm_GameSet->ShortcutPage) {
        // The bar is saved while ShortcutPage still names the old page; only then may the number
        // change and the found page be loaded.
        SavePage();
        qm_GameSet->ShortcutPage = static_cast<uint16_t>(p);
        LoadPage();
        // This comes before the saved entry is blanked below, and takes the mark off the bag item
        // as well.
        ClearShortcut(k);
        turned = true;
      }
      e = ShortcutEntry{};
      return turned ? -1 : p;
    }
  return -1;
}

void Tqm_Role::ClearItemFromShortcutPages(uint16_t itemId, int n) {
  if (!qm_GameSet || itemId == 0) return;
  SavePage();
  uint16_t selId = 0, selWord = 0;
  uint8_t selByte = 0;
  // For ids of group 1 only the entry matching the selected inventory item is cleared; with no
  // selection none of them is.
  const bool timed = gamedata::ItemIdGroupA(itemId) == 1;
  const bool selected = timed && RoleHooks.SelectedInventoryItem && RoleHooks.SelectedInventoryItem(selId, selWord, selByte);
  int cleared = 0;
  for (int p = 1; p <= Tqm_GameSet::kShortcutPageCount; ++p) {
    // The walk changes the open page and does not put the earlier number back.
    qm_GameSet->ShortcutPage = static_cast<uint16_t>(p);
    LoadPage();
    if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;
    for (int k = 0; k < kPageSlots; ++k) {
      ShortcutEntry& e = qm_GameSet->ShortcutPages[static_cast<size_t>(p - 1)][static_cast<size_t>(k)];
      if (e.ItemId != itemId) continue;
      if (timed && !(selected && e.Word == selWord && e.ItemByte == selByte)) continue;
      // The copy keeps the key for ClearItemState once the saved entry is blanked.
      const ShortcutEntry was = e;
      e = ShortcutEntry{};
      // The live entry may not show this item, and then the mark is removed by key alone.
      if (Shortcuts[static_cast<size_t>(k)].ItemId == itemId) ClearShortcut(k);
      else ClearItemState(was.ItemId, was.Word, was.ItemByte, 20);
      // The limit counts entries over all pages, so a walk with n of 2 can take one from page 1
      // and one from page 2.
      if (++cleared >= n) {
        LoadPage();
        return;
      }
    }
  }
}

void Tqm_Role::ClearShortcutPageEntry(int page, int slot) {
  if (!qm_GameSet || !ValidPage(page) || slot < 0 || slot >= kPageSlots) return;
  ShortcutEntry& e = qm_GameSet->ShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
  // The key is copied out first, since unmarking an item on a page that is not open needs it after
  // the entry is zeroed.
  const uint16_t id = e.ItemId;
  const uint16_t word = e.Word;
  const uint8_t itemByte = e.ItemByte;
  e.ItemId = 0;
  e.Word = 0;
  e.ItemByte = 0;
  e.Used = 0;
  e.Slot = 0;
  // AutoUseBatch reads this after its last clear to choose the page to show again.
  FShortcutPageMemo = e.Page;
  e.Page = 0;
  if (page == qm_GameSet->ShortcutPage)
    ClearShortcut(slot);
  else
    ClearItemState(id, word, itemByte, 20);
}

// Searches page by page from the first; on false both outputs are left unchanged.
bool Tqm_Role::FindFreeSavedShortcut(int& page, int& entry) {
  if (!qm_GameSet) return false;
  for (int p = 1; p <= Tqm_GameSet::kShortcutPageCount; ++p)
    for (int k = 0; k < kPageSlots; ++k)
      if (qm_GameSet->ShortcutPages[static_cast<size_t>(p - 1)][static_cast<size_t>(k)].ItemId == 0) {
        page = p;
        entry = k;
        return true;
      }
  return false;
}

bool Tqm_Role::PlaceOnShortcutBar(int container, int slot) {
  if (container < 1 || container > 4 || slot < 0 || slot >= UsedOf(container)) return false;
  // Find a free live entry; turn pages while the bar is full. Every turn
  // must change the page, so a missing panel cannot keep the loop going.
  int k = -1;
  for (int turns = 0; turns <= Tqm_GameSet::kShortcutPageCount + 1; ++turns) {
    for (int i = 0; i < kShortcutEntries && k < 0; ++i)
      if (Shortcuts[static_cast<size_t>(i)].ItemId == 0) k = i;
    // Without settings there are no pages to turn, so the live bar alone decides.
    if (k >= 0 || !qm_GameSet) break;
    const int page = qm_GameSet->ShortcutPage;
    // From the last page, or from a number outside the range, the search jumps to the first page
    // with a free saved entry instead of stepping on.
    if (page >= 1 && page < Tqm_GameSet::kShortcutPageCount) {
      NextPage();
    } else {
      int freePage = 0, freeEntry = 0;
      if (!FindFreeSavedShortcut(freePage, freeEntry)) return false;
      qm_GameSet->ShortcutPage = static_cast<uint16_t>(freePage);
      LoadPage();
    }
    if (qm_GameSet->ShortcutPage == page) return false;
  }
  if (k < 0) return false;
  RoleItemRec& s = Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  ShortcutEntry& e = Shortcuts[static_cast<size_t>(k)];
  const uint16_t page = qm_GameSet ? qm_GameSet->ShortcutPage : 0;
  e.ItemId = s.ItemId;
  e.Word = s.Word;
  e.ItemByte = s.ItemByte;
  e.Used = 1;
  e.Slot = static_cast<uint16_t>(slot);
  e.Page = static_cast<uint8_t>(page);
  if (container == 3) {
    const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(s.ItemId);
    const uint16_t classId = rec.ItemId();
    if ((rec.Kind() == 35 && classId != 45005) || classId == 48005) e.Bound = 1;
  } else {
    e.Bound = 0;
  }
  s.State = static_cast<uint8_t>((s.State & 0x80) | 20);
  if (ValidPage(page)) {
    ShortcutEntry& saved = qm_GameSet->ShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(k)];
    // The saved entry keeps its own Bound; everything else is taken from the live entry.
    const uint8_t bound = saved.Bound;
    saved = e;
    saved.Bound = bound;
  }
  return true;
}

int32_t Tqm_Role::CountShortcutItems(uint16_t itemId) const {
  const int c = ContainerOfItem(itemId);
  if (c < 1 || c > 4 || itemId == 0) return 0;
  int32_t n = 0;
  for (int i = 0; i < UsedOf(c); ++i) {
    const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    // The top bit is masked off, so states 20 and 148 both count as on the bar.
    if (s.ItemId == itemId && (s.State & 0x7F) == 20) ++n;
  }
  return n;
}

int32_t Tqm_Role::CountShortcutItemsExact(uint16_t itemId, uint16_t word, uint8_t itemByte) const {
  const int c = ContainerOfItem(itemId);
  if (c < 1 || c > 4 || itemId == 0) return 0;
  int32_t n = 0;
  for (int i = 0; i < UsedOf(c); ++i) {
    const RoleItemRec& s = Bags[c - 1u][static_cast<size_t>(i)];
    // Word and item byte must match too, so this counts one exact item where CountShortcutItems
    // counts every one with the id.
    if (s.ItemId == itemId && s.Word == word && s.ItemByte == itemByte && (s.State & 0x7F) == 20) ++n;
  }
  return n;
}

namespace {

// The batch of both automatic uses. `essence` adds the limits of the
// essence batch (attribute 51 and the skip counter).
bool AutoUseBatch(Tqm_Role& role, bool essence) {
  if (!qm_GameSet) return false;
  // Values up to 14 pass here although the loop stops above 13: at 14 no item fits, and the single
  // fallback item below is still used.
  if (essence && role.FAttr51 > 14) return false;
  const uint32_t code = essence ? 22 : 26;
  const int slots = essence ? 2 : 3;
  const int64_t current = essence ? role.FEssence : role.FSpirit;
  const int64_t maximum = essence ? role.FMaxEssence : role.FMaxSpirit;
  std::vector<UseBatchEntry> list;
  int64_t sum = 0;
  int n = 0;
  int stopPage = 0, stopSlot = 0;
  for (int page = 1; page <= Tqm_GameSet::kShortcutPageCount && !stopPage; ++page)
    for (int slot = 0; slot < kPageSlots; ++slot) {
      const ShortcutEntry e = qm_GameSet->ShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
      uint32_t amount = 0;
      if (e.ItemId == 0 || !EffectAmount(e.ItemId, code, slots, amount)) continue;
      sum += amount;
      // Stops at the first item that would overshoot. With 700 of 1000 and items of 200, the first
      // gives 900 and is taken, the second would give 1100 and stops the walk. For essence, an
      // attribute of 12 allows two items, as 12 + 2 exceeds 13.
      if (current + sum > maximum || (essence && role.FAttr51 + n > 13)) {
        // Pages start at 1, so a nonzero stopPage also ends the outer loop.
        stopPage = page;
        stopSlot = slot;
        break;
      }
      ++n;
      if (essence) ++role.FEssenceSkip;
      Take(list, e, e.Used);
      role.ClearShortcutPageEntry(page, slot);
    }
  // Nothing fitted: the first item found is used all the same.
  if (n == 0 && stopPage) {
    // At 900 of 1000 an item of 200 does not fit, yet it is used if nothing was taken before it.
    const ShortcutEntry e =
        qm_GameSet->ShortcutPages[static_cast<size_t>(stopPage - 1)][static_cast<size_t>(stopSlot)];
    Take(list, e, 1);
    if (essence) role.FEssenceSkip = 1;
    role.ClearShortcutPageEntry(stopPage, stopSlot);
  }
  if (list.empty()) return false;
  if (qm_MsgSender)
    for (const UseBatchEntry& b : list) SendUseItem(*qm_MsgSender, b.ItemId, b.Word, 0, b.Count, b.ItemByte);
  // Goes back to the page stamped on the entry cleared last; a stamp of 0 leaves the page number
  // as it is.
  if (ValidPage(role.FShortcutPageMemo)) qm_GameSet->ShortcutPage = role.FShortcutPageMemo;
  // The clears changed the saved pages directly, so the live bar is loaded again before it is
  // tested for being empty.
  LoadPage();
  if (role.IsShortcutBarEmpty()) NextPage();
  return true;
}

void UsePill(Tqm_Role& role, uint16_t pill, uint8_t& autoSwitch, KTime& timer) {
  int k = -1;
  for (int turns = 0;; ++turns) {
    for (int i = 0; i < Tqm_Role::kShortcutEntries && k < 0; ++i)
      if (role.Shortcuts[static_cast<size_t>(i)].ItemId == pill) k = i;
    // The bar is searched once more after the last turn, so a pill on the last page reached is
    // still found.
    if (k >= 0 || turns == Tqm_GameSet::kShortcutPageCount) break;
    NextPage();
  }
  if (k < 0) {
    // This is the caller's own switch, passed by reference, so the search is not repeated each
    // frame once the pills are gone.
    autoSwitch = 0;
    RoleNote("停止,自动使用「练功丹」");
    return;
  }
  const ShortcutEntry& e = role.Shortcuts[static_cast<size_t>(k)];
  if (qm_MsgSender) SendUseItem(*qm_MsgSender, e.ItemId, e.Word, 0, 1, e.ItemByte);
  timer.StartEffect(Tqm_Role::kTrainingPillSeconds);
  RoleNote("「练功丹」药效开始");
  // The clear comes last because e refers to the live entry, whose id it sets to 0.
  role.ClearShortcut(k);
}

}  // namespace

bool Tqm_Role::AutoUseEssenceItems() { return AutoUseBatch(*this, true); }
bool Tqm_Role::AutoUseSpiritItems() { return AutoUseBatch(*this, false); }

void Tqm_Role::AutoUseTrainingPill() { UsePill(*this, kTrainingPill1, FAutoPill1, FTimers[0]); }
void Tqm_Role::AutoUseTrainingPill2() { UsePill(*this, kTrainingPill2, FAutoPill2, FTimers[1]); }

namespace {

// A timer that is off does not count, so once the caller clears EffectOn an end is reported a
// single time.
bool OwnedTimerRanOut(const KTime& t) { return t.EffectOn && !t.EffectRunning(); }

void PillNote(const char* text) {
  if (NpcHooks.AddNote) NpcHooks.AddNote(text, 0);
}

// One training pill: its automatic use stops off the caves; in the caves a
// new pill is taken only while its effect is off; a running effect ends by
// its time, or off the caves. An effect that ran out is thus first ended
// with its line, and the next pill follows in the next frame.
void StepTrainingPill(Tqm_Role& role, void (Tqm_Role::*use)(), uint8_t& autoUse, KTime& timer, bool inCaves,
                      const char* stopText, const char* overText, const char* leftText) {
  if (autoUse && !inCaves) {
    autoUse = 0;
    PillNote(stopText);
  }
  // Taking a pill starts the timer, and the checks below then see the new effect. If no pill was
  // found, the timer is still off and the step ends.
  if (autoUse && !timer.EffectOn && inCaves) (role.*use)();
  if (!timer.EffectOn) return;
  if (!timer.EffectRunning()) {
    timer.EffectOn = 0;
    PillNote(overText);
  } else if (!inCaves) {
    timer.EffectOn = 0;
    PillNote(leftText);
  }
}

}  // namespace

void Tqm_Role::PillTimersTick(uint16_t map) {
  if (OwnedTimerRanOut(AutoChargeTimer())) {
    AutoChargeTimer().EffectOn = 0;
    if (qm_MsgSender) SendTimedEffectEnded(*qm_MsgSender);
  }
  if (OwnedTimerRanOut(FTimers[3])) {
    FTimers[3].EffectOn = 0;
    PillNote("「煞气不减丹」药效已过");
  }
  // Both ends belong to the caves: 13185 is inside, 13186 is not.
  const bool inCaves = map >= 13000 && map <= 13185;
  StepTrainingPill(*this, &Tqm_Role::AutoUseTrainingPill, FAutoPill1, FTimers[0], inCaves, "停止,自动使用「练功丹」",
                   "「练功丹」药效已过", "离开练功山洞，「练功丹」药效结束");
  StepTrainingPill(*this, &Tqm_Role::AutoUseTrainingPill2, FAutoPill2, FTimers[1], inCaves,
                   "停止,自动使用「内力练功丹」", "「内力练功丹」药效已过", "离开练功山洞，「内力练功丹」药效结束");
}

uint16_t Tqm_Role::SumFlagBytes() const {
  uint16_t sum = 0;
  // The sum is cut to 16 bits; 257 bytes of 255 make 65535, the largest value that fits.
  for (uint8_t b : FFlagBytes) sum = static_cast<uint16_t>(sum + b);
  return sum;
}

void Tqm_Role::FreeOwnedTimers() {
  // Effects are dropped silently here: no note is written and no end request is sent, unlike in
  // PillTimersTick.
  for (KTime& t : FTimers) t = KTime();
  FAutoPill1 = 0;
}
