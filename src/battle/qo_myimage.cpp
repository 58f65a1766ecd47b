/*
 * Reads picture sheets from archives and draws single frames of them, plain, tinted, alpha-blended
 * or additive. Load opens the archives, has a TMyImage built for each name and closes them on
 * return, so a picture must be fully read while it is built. A missing or damaged entry leaves
 * Picture null, and the draw methods then paint nothing. They share FrameRect, which SetFrame
 * overwrites before each painting. LoadExtra later adds pictures from one archive without
 * replacing those already present.
 */
#include "battle/qo_myimage.h"

#include <exception>

#include "base/qm_filelog.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"

// The first archive that has the name wins, and null archives are skipped. Entry 0 of the fallback
// serves only if the name is found nowhere, the fallback included, and that entry is not empty. A
// damaged entry is not searched for again in later archives.
TMyImage::TMyImage(const std::string& name, const std::vector<Tqm_MrgFile*>& archives, Tqm_MrgFile* fallback) {
  Tqm_MrgFile* from = nullptr;
  int32_t entry = -1;
  for (Tqm_MrgFile* a : archives) {
    if (!a) continue;
    entry = a->FindEntry(name);
    if (entry >= 0) {
      from = a;
      break;
    }
  }
  if (!from && fallback && fallback->FindEntry(name) < 0 && fallback->EntrySize(0) > 0) {
    from = fallback;
    entry = 0;
  }
  if (!from) return;
  auto pic = std::make_unique<Tqm_Mem8bit>();
  bool loaded = false;
  // An archive error from the seek or the load counts as a failed load; other exceptions leave the
  // constructor.
  try {
    from->SeekEntry(entry, 0);
    loaded = pic->LoadFromArchive(*from, entry);
  } catch (const EMrgError&) {
    loaded = false;
  }
  if (!loaded) {
    LogWarning("battle picture " + name + ": the archive entry is damaged");
    return;
  }
  Picture = std::move(pic);
}

// The sheet origin is the corner of frame 0, 0. Row 1, column 2 of 96 by 33 frames at origin 0, 0
// gives left 192, top 33, right 288, bottom 66.
void TMyImage::SetFrame(int32_t row, int32_t col, int32_t sheetLeft, int32_t sheetTop, int32_t width,
                        int32_t height) {
  const int32_t left = sheetLeft + col * width, top = sheetTop + row * height;
  FrameRect = TRect{left, top, left + width, top + height};
}

// Modes 4 and 5 combine the bits of others: 0x5640 is 0x5000 with 0x0640, and 0x5014 is 0x5000
// with 0x0014. Modes outside 1 to 9 give 0.
uint16_t TMyImage::ModeTint(uint8_t mode) {
  switch (mode) {
    case 1: case 8: return 0x5000;
    case 2: return 0x0640;
    case 3: return 0x0014;
    case 4: return 0x5640;
    case 5: return 0x5014;
    case 6: return 0x194A;
    case 7: return 0x5294;
    case 9: return 0x0C80;
    default: return 0;
  }
}

// Mode 0 draws plain, 1 to 9 with the tint of the mode, 11 additively; 10 and values above 11 draw
// nothing. A nonzero option makes the picture transparent, but the additive call passes true
// regardless.
void TMyImage::Draw(int32_t row, int32_t col, int32_t sheetLeft, int32_t sheetTop, int32_t width, int32_t height,
                    int32_t x, int32_t y, uint8_t option, uint8_t mode, Tqm_MemSur& dest, uint8_t battleMode) {
  // In battle mode 28 frame column 9 is left out altogether, whatever the sheet.
  if (battleMode == 28 && col == 9) return;
  SetFrame(row, col, sheetLeft, sheetTop, width, height);
  if (!Picture || !Picture->Pixels || !dest.Pixels) return;
  Picture->SetTransparent(option != 0);
  if (mode == 0) dest.DrawRect(x, y, *Picture, FrameRect, option != 0);
  else if (mode <= 9) dest.DrawTintedRect(x, y, *Picture, FrameRect, ModeTint(mode));
  else if (mode == 11) dest.DrawAdditiveRect(x, y, *Picture, FrameRect, true);
}

void TMyImage::DrawAlpha(int32_t row, int32_t col, int32_t sheetLeft, int32_t sheetTop, int32_t width,
                         int32_t height, int32_t x, int32_t y, uint16_t alpha, Tqm_MemSur& dest) {
  SetFrame(row, col, sheetLeft, sheetTop, width, height);
  if (!Picture || !Picture->Pixels || !dest.Pixels) return;
  // Alpha is capped at 256, so 300 draws like 256. Unlike Draw, this does not change the picture's
  // transparent setting.
  dest.DrawAlphaRect(x, y, *Picture, alpha > 256 ? uint16_t{256} : alpha, FrameRect, true);
}

void TMyImage::DrawAdditive(int32_t row, int32_t col, int32_t sheetLeft, int32_t sheetTop, int32_t width,
                            int32_t height, int32_t x, int32_t y, Tqm_MemSur& dest) {
  SetFrame(row, col, sheetLeft, sheetTop, width, height);
  if (!Picture || !Picture->Pixels || !dest.Pixels) return;
  dest.DrawAdditiveRect(x, y, *Picture, FrameRect, true);
}

void TBattlePictures::Load(const std::function<std::string(const std::string&)>& archivePath) {
  // The battle archives 1..10, then the skill-effect and scene archives.
  static const char* const kArchives[] = {"FightPic\\FightPic.mrg", "FightPic\\FightP2.mrg", "FightPic\\Chip2g.mrg",
                                          "FightPic\\Fight3t.mrg",  "FightPic\\FightP3.mrg", "FightPic\\FightM.mrg",
                                          "Pic\\Tenth.mrg",         "Pic\\FightN.mrg",       "Pic\\Twelve.mrg",
                                          "Pic\\FightO.mrg"};
  // Eleven places so that the archives keep their numbers 1 to 10; place 0 stays null.
  std::array<std::unique_ptr<Tqm_MrgFile>, 11> battle;
  std::unique_ptr<Tqm_MrgFile> kongFu, kongFu3, scenePic;
  // An archive that cannot be opened is logged and becomes null, so the pictures of the others
  // still load.
  auto open = [&](const std::string& name) -> std::unique_ptr<Tqm_MrgFile> {
    try {
      return std::make_unique<Tqm_MrgFile>(archivePath(name));
    } catch (const std::exception& e) {
      LogWarning("battle pictures: " + name + ": " + e.what());
      return nullptr;
    }
  };
  for (int i = 1; i <= 10; ++i) battle[static_cast<size_t>(i)] = open(kArchives[i - 1]);
  kongFu = open("pic\\KongFu.mrg");
  kongFu3 = open("pic\\KongFu3.mrg");
  scenePic = open("pic\\ScenePic.mrg");
  // This is the search order, not the opening order: a name present in several archives comes from
  // the earliest one here, archive 2 first and archive 1 last.
  const std::vector<Tqm_MrgFile*> order{battle[2].get(), kongFu.get(),    scenePic.get(), battle[10].get(),
                                        battle[9].get(), battle[8].get(), battle[7].get(), battle[6].get(),
                                        battle[5].get(), battle[4].get(), battle[3].get(), kongFu3.get(),
                                        battle[1].get()};
  auto make = [&](const std::string& name) { return std::make_unique<TMyImage>(name, order, scenePic.get()); };
  Chip2 = make("Chip2");
  Obj0 = make("Obj0");
  Pic092 = make("092");
  Pic048 = make("048");
  Pic110 = make("110");
  T010 = make("T010");
  Pic217 = make("217");
  Chip2g = make("Chip2g");
  Bar1 = make("Bar1");
  Break3 = make("Break3");
  Pic003 = make("003");
  Status9 = make("Status9");
  T00920 = make("t00920");
  T00921 = make("t00921");
  T00923 = make("t00923");
  Fx076 = make("076");
  Fx238 = make("238");
  Fx218 = make("218");
  for (int i = 1; i <= 6; ++i) NBArt[static_cast<size_t>(i)] = make("nBArt" + std::to_string(i));
  B10200 = make("B10200");
  B11200 = make("B11200");
  Table2 = make("Table2");
  Table4 = make("Table4");
  Table5a = make("Table5a");
  Table6a = make("Table6a");
  Table7 = make("Table7");
  Table8 = make("Table8");
  Table9 = make("Table9");
  Table10 = make("Table10");
  Table30s = make("Table30s");
  M9_004 = make("m9_004");
  KBut28 = make("KBut28");
  Cwugon29 = make("cwugon29");
  TalkWin2 = make("TalkWin2");
  Arrow1 = make("arrow1");
  Tiger = make("Tiger");
  Beast1 = make("Beast1");
  Twelve[1] = make("Twelve1");
  Twelve[2] = make("Twelve2");
  // Place and name differ: places 3 to 10 hold Twelve13 to Twelve20, place 11 holds Twelve12, and
  // places 12 to 16 hold Twelve21 to Twelve25.
  for (int i = 3; i <= 10; ++i) Twelve[static_cast<size_t>(i)] = make("Twelve" + std::to_string(i + 10));
  Twelve[11] = make("Twelve12");
  for (int i = 12; i <= 16; ++i) Twelve[static_cast<size_t>(i)] = make("Twelve" + std::to_string(i + 9));
}

// Assigning an empty object releases all pictures, those of LoadExtra too, so both loaders have to
// run again.
void TBattlePictures::Free() { *this = TBattlePictures{}; }

// May be called repeatedly: pictures already there are kept and only missing ones are tried. If
// the archive cannot be opened, nothing changes.
void TBattlePictures::LoadExtra(const std::function<std::string(const std::string&)>& archivePath) {
  std::unique_ptr<Tqm_MrgFile> archive;
  const std::string name = "FightPic\\FightM.mrg";
  try {
    archive = std::make_unique<Tqm_MrgFile>(archivePath(name));
  } catch (const std::exception& e) {
    LogWarning("battle pictures: " + name + ": " + e.what());
    return;
  }
  const std::vector<Tqm_MrgFile*> from{archive.get()};
  auto make = [&](std::unique_ptr<TMyImage>& pic, const char* entry) {
    if (pic) return;
    // No fallback is given, so a name that is not found stays missing instead of showing another
    // picture.
    pic = std::make_unique<TMyImage>(entry, from, nullptr);
    if (!pic->Picture) pic.reset();  // not in the archive: still missing
  };
  make(Dinosaur, "Dinosaur");
  make(Taco, "Taco");
  make(Taco1, "Taco1");
  make(Taco2, "Taco2");
  make(Taco3, "Taco3");
  make(Lizard, "Lizard");
  make(Wood, "Wood");
  make(Smoke, "Smoke");
  make(Fire, "Fire");
}
