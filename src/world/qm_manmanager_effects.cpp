// The head effects the characters' manager starts on characters: the year
// mark, the martial mark and the glow, with their pictures loaded on first use;
// and the battle numbers' digit pictures, loaded on first use too.
#include <exception>
#include <string>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "world/qm_manmanager.h"

// Pixels doubles as the loaded mark: a filled picture returns at once, and one still without
// pixels is tried again on the next call. An exception ends as a log line and an entry that is not
// found passes without one, so the caller learns of neither.
void LoadOverlayPicture(Tqm_Mem8bit& picture, const char* archiveName, const char* entryName) {
  if (picture.Pixels) return;
  try {
    Tqm_MrgFile archive(archiveName);
    const int32_t entry = archive.FindEntry(entryName);
    if (entry >= 0) picture.LoadFromArchive(archive, entry);
  } catch (const std::exception& e) {
    LogWarning(std::string("head effect picture ") + archiveName + ": " + e.what());
  }
  picture.SetTransparent(true);
}

void Tqm_ManManager::LoadDigitPictures() {
  if (DigitPicsLoaded) return;
  // Set before the loading, so the set is gone through once even if a picture fails.
  DigitPicsLoaded = 1;
  const char* archive = platform::FileExists(MrgResolveName("pic\\FlashPic01.mrg")) ? "pic\\FlashPic01.mrg"
                                                                                   : "pic\\FlashPic02.mrg";
  // Index 0 is left out; k = 1 takes entry "610".
  for (size_t k = 1; k < DigitPics.size(); ++k)
    LoadOverlayPicture(DigitPics[k], archive, std::to_string(609 + k).c_str());
}

namespace {

// Starts a head effect's shared fields on the man.
void StartHeadEffect(Tqm_Man& m, uint8_t bit, uint8_t style) {
  // The bit joins those already set, but frame, start time, step and kind exist once per
  // character, so a new effect also restarts the timing of one still running.
  m.HeadEffectFlags |= bit;
  m.HeadEffectFrame = 0;
  m.HeadEffectStart = qm_NowTime;
  m.HeadEffectStep = 0;
  m.HeadEffectKind = style;
}

}  // namespace

void Tqm_ManManager::ShowYearMark(int32_t slot) {
  LoadOverlayPicture(YearPictures[0], "pic\\ItemNpc1.mrg", "year9201");
  LoadOverlayPicture(YearPictures[1], "pic\\ItemNpc1.mrg", "year9202");
  Tqm_Man* m = Items(slot);
  if (!m) return;
  StartHeadEffect(*m, Tqm_Man::kYearMarkBit, EffectStyle);
  m->HeadEffectDelay = EffectStyle == 1 ? 250 : 180;
}

void Tqm_ManManager::ShowMartialMark(int32_t slot) {
  LoadOverlayPicture(MartialPictures[0], "pic\\KongFu.mrg", "029");
  LoadOverlayPicture(MartialPictures[1], "pic\\KongFu.mrg", "076");
  LoadOverlayPicture(MartialPictures[2], "pic\\KongFu.mrg", "086");
  LoadOverlayPicture(MartialPictures[3], "pic\\KongFu3.mrg", "187");
  Tqm_Man* m = Items(slot);
  if (!m) return;
  StartHeadEffect(*m, Tqm_Man::kMartialMarkBit, EffectStyle);
  if (EffectStyle >= 1 && EffectStyle <= 4) {
    // Any other style keeps the delay the character had before.
    m->HeadEffectDelay = 80;
  }
}

void Tqm_ManManager::ShowGlowMark(uint32_t id) {
  LoadOverlayPicture(GlowPicture, "pic\\KongFu3.mrg", "199");
  Tqm_Man* m = FindMan(id);
  if (!m) return;
  StartHeadEffect(*m, Tqm_Man::kGlowMarkBit, EffectStyle);
  m->HeadEffectDelay = 180;
}

// Only the flag goes; the frame and timing fields, shared with the other marks, stay as they are.
void Tqm_ManManager::HideGlowMark(int32_t slot) {
  if (Tqm_Man* m = Items(slot)) m->HeadEffectFlags &= static_cast<uint8_t>(~Tqm_Man::kGlowMarkBit);
}
