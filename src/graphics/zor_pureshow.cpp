/*
 * Works out, frame by frame, the badge and blinking text that announce a fighter's new status.
 * Draw paints nothing itself: it finds or claims the fighter's table entry, lets Step choose the
 * badge cell and advance the frame, and returns what to draw and where. When the last cell has
 * been shown it frees the entry and clears the caller's status code.
 */
#include "graphics/zor_pureshow.h"

#include <exception>

#include "base/qm_filelog.h"
#include "gamedata/const_texts.h"
#include "graphics/mrgfile.h"
#include "graphics/wex_kfmanager.h"

TZOR_PureShow* PureShow = nullptr;

void FreePureShow() {
  delete PureShow;
  PureShow = nullptr;
}

TMyImage1::TMyImage1(const std::string& name) {
  if (!KFManager) return;
  // KongFu2, 9, 8, 7, 6, 5, 4, 3, then KongFu.
  static constexpr int kOrder[] = {1, 8, 7, 6, 5, 4, 3, 2, 0};
  for (const int a : kOrder) {
    Tqm_MrgFile* archive = KFManager->PictureArchive(a);
    if (!archive) continue;
    const int32_t entry = archive->FindEntry(name);
    if (entry < 0) continue;
    try {
      archive->SeekEntry(entry, 0);
      Picture.LoadFromArchive(*archive, entry);
    } catch (const std::exception& e) {
      LogWarning("status animation picture " + name + ": " + e.what());
    }
    // The first archive that has the name ends the search, even if loading from it failed; the
    // later ones are not tried.
    return;
  }
}

TZOR_PureShow::TZOR_PureShow() : Image("048") { Image.Picture.SetTransparent(true); }

std::string TZOR_PureShow::StatusText(uint8_t code) {
  int32_t entry = -1;
  // Codes 17 to 33 map straight to entries 0 to 16, while 59 to 62 are placed one by one because
  // 60 comes before 59 in the table.
  if (code >= 17 && code <= 33) entry = code - 17;
  else if (code == 60) entry = 17;
  else if (code == 59) entry = 18;
  else if (code == 61) entry = 19;
  else if (code == 62) entry = 20;
  return entry < 0 ? std::string() : std::string(gamedata::BattleArtNames[static_cast<size_t>(entry)]);
}

const TZOR_PureShow::Entry* TZOR_PureShow::EntryOf(uint32_t fighterId) const {
  // Id 0 marks a free entry, so it must not be looked up as a fighter.
  if (fighterId == 0) return nullptr;
  for (const Entry& e : Entries)
    if (e.Id == fighterId) return &e;
  return nullptr;
}

void TZOR_PureShow::Step(Entry& e) {
  Timer.Start();
  const int32_t f = static_cast<int32_t>(e.Frame);
  Image.Source = TRect{0, f * 150, 150, f * 150 + 149};
  // The frame moves on after the cell was set, so the step from 16 to 17 still shows cell 16.
  if (Timer.Passed(20)) ++e.Frame;
}

namespace {

bool CodeAShown(uint8_t a) { return (a >= 17 && a <= 19) || (a >= 21 && a <= 42) || (a >= 59 && a <= 62); }
bool CodeBShown(uint8_t b) { return (b >= 34 && b <= 43) || b == 73; }

}  // namespace

PureShowFrame TZOR_PureShow::Draw(int32_t mode, int32_t x, int32_t y, uint32_t fighterId, uint8_t& codeA,
                                  uint8_t& codeB) {
  PureShowFrame out;
  if (!CodeAShown(codeA) && !CodeBShown(codeB)) return out;
  if (fighterId == 0 || (mode != 2 && mode != 3)) return out;
  if (mode == 3 && !CodeBShown(codeB)) return out;
  Entry* entry = nullptr;
  for (Entry& e : Entries)
    if (e.Id == fighterId) {
      entry = &e;
      break;
    }
  // A free entry is claimed only after the whole table was searched, which keeps a fighter from
  // having two.
  if (!entry) {
    for (Entry& e : Entries)
      if (e.Id == 0) {
        e = Entry{fighterId, 0};
        entry = &e;
        break;
      }
    // With the table full nothing is drawn, but the code stays set, so a later call tries again.
    if (!entry) return out;
  }
  if (entry->Frame != kLastFrame) {
    Step(*entry);
    out.Shown = true;
    const uint32_t blink = entry->Frame % 4;
    if (mode == 2) {
      out.Image = true;
      out.Text = StatusText(codeA);
      out.TextX = x - 35;
      out.TextY = y - 60;
      static constexpr uint16_t kColours[] = {0xF800, 0x0000, 0xFFFF, 0xFFE0};
      out.TextColour = kColours[blink];
    } else {
      out.Image = codeB == 43;
      // The check for mode 3 above limits codeB to 34..43 and 73, so the subtraction cannot go
      // below zero: 34 gives 0, 43 gives 9.
      out.Text = std::string(gamedata::InternalArtNames[codeB == 73 ? 11u : static_cast<size_t>(codeB - 34)]);
      out.TextX = x - 35;
      out.TextY = y - 109;
      static constexpr uint16_t kColours[] = {0xA800, 0x0000, 0xFFFF, 0xAD60};
      out.TextColour = kColours[blink];
    }
    out.ImageX = x - 75;
    out.ImageY = y - 120;
  }
  if (entry->Frame == kLastFrame) {
    *entry = Entry{};
    // A code left set would pass the checks at the top on the next call and start the animation
    // again.
    if (mode == 2) codeA = 0;
    else codeB = 0;
  }
  return out;
}
