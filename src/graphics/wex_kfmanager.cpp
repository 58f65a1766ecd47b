/*
 * Loads the skill tables and archives once, answers lookups by skill id from them, and builds
 * effect players on demand. A caller asks NewEffect for an index and then passes that index to
 * PlayEffect or PlayEffectSolid until a run ends. Keys and players run in parallel, so index k
 * means the same effect in both, and ClearEffects empties them together. The own role's level,
 * read through the OwnLearner hook, feeds grades and effect kinds, so those answers can change
 * between calls. Damaged data is logged and replaced by something empty, which lets the rest keep
 * working.
 */
#include "graphics/wex_kfmanager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/const_texts.h"
#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "graphics/mrgfile.h"
#include "graphics/zor_pureshow.h"
#include "platform/dialog.h"

Wex_KFManager* KFManager = nullptr;

namespace {

// The bytes of a table of the data folder, or nothing when it is missing.
std::optional<std::vector<uint8_t>> ReadKFTable(const char* name) {
  // An empty path means missing, which the constructor answers differently for each table; a
  // damaged file is dealt with later, in ParseKFTable.
  const std::string path = MrgResolveName(name);
  if (path.empty()) return std::nullopt;
  return gamedata::ReadDataFile(path);
}

// Parses a table; a damaged one is an empty table and an error-log line.
template <typename T, typename F>
std::vector<T> ParseKFTable(const std::vector<uint8_t>& bytes, const char* name, F parse) {
  // Only TFieldError is turned into an empty table; another exception type leaves the constructor.
  try {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const TFieldError& e) {
    AddErrorLog(std::string(name) + " is damaged, its table stays empty: " + e.what());
    return {};
  }
}

std::unique_ptr<Tqm_MrgFile> OpenKFArchive(const std::string& name) {
  try {
    // The result is never null: a damaged archive is replaced by one made from no bytes, so the
    // searches need no special case for it.
    return std::make_unique<Tqm_MrgFile>(name);
  } catch (const std::exception& e) {
    AddErrorLog(name + " is damaged, its effects are not shown: " + e.what());
    return Tqm_MrgFile::FromBytes({}, name);
  }
}

bool IsFixedKFEntry(const std::string& name) {
  // The name is the entry name after MapEffectId, not the id that was asked for.
  for (const char* f : {"900001", "900004", "900005", "900011", "900012", "900013", "900014"})
    if (name == f) return true;
  return false;
}

// The picture archives in the order a picture is searched.
constexpr int kKFPictureOrder[9] = {1, 8, 7, 6, 5, 4, 3, 2, 0};

}  // namespace

Wex_KFManager::Wex_KFManager() {
  if (auto bytes = ReadKFTable("dat\\KFName.dat"))
    Names = ParseKFTable<gamedata::SkillNameRec>(*bytes, "dat\\KFName.dat", gamedata::ParseSkillNames);
  if (auto bytes = ReadKFTable("dat\\KFLearn.dat"))
    LearnRules = ParseKFTable<gamedata::LearnRule>(*bytes, "dat\\KFLearn.dat", gamedata::ParseLearnRules);
  else
    platform::ShowMessageDialog("no KFLearn.dat");
  if (auto bytes = ReadKFTable("dat\\KFAtr.dat"))
    Attributes = ParseKFTable<gamedata::SkillAttr>(*bytes, "dat\\KFAtr.dat", gamedata::ParseSkillAttrs);
  else
    AddErrorLog("dat\\KFAtr.dat is missing: the skill attribute table is empty");
  // Index i holds the archive numbered i + 1, so kkf_[9] is KKF10, the one NewEffect searches
  // first.
  for (int i = 0; i < 10; ++i)
    kkf_[i] = OpenKFArchive(i == 0 ? std::string("dat\\KKF.dat") : "dat\\KKF" + std::to_string(i + 1) + ".dat");
  for (int i = 0; i < 9; ++i)
    pics_[i] = OpenKFArchive(i == 0 ? std::string("pic\\KongFu.mrg") : "pic\\KongFu" + std::to_string(i + 1) + ".mrg");
}

// Defined here because the header only forward-declares Tqm_MrgFile, and unique_ptr needs the
// complete type to destroy it.
Wex_KFManager::~Wex_KFManager() = default;

// ---- lookups ------------------------------------------------------------------

const gamedata::SkillAttr* Wex_KFManager::AttrOf(int32_t id) const {
  if (!gamedata::IsOrdinaryId(id)) return nullptr;
  // Rows are stored under the key, so the id is reduced first; the first matching row wins.
  const int32_t key = gamedata::SkillKeyOf(id);
  for (const gamedata::SkillAttr& a : Attributes)
    if (a.Id() == key) return &a;
  return nullptr;
}

// Owner 0 means the own MadeSkills list, and 1 to 200 goes through the hook; any other owner finds
// nothing. The result points into the list, so it must not be kept across a change of that list.
const gamedata::MadeSkillRec* Wex_KFManager::MadeOf(int32_t madeId, int32_t owner) const {
  const std::vector<gamedata::MadeSkillRec>* list = &MadeSkills;
  if (owner >= 1 && owner <= 200) list = OwnerMadeSkills ? OwnerMadeSkills(owner) : nullptr;
  else if (owner != 0) return nullptr;
  if (!list) return nullptr;
  for (const gamedata::MadeSkillRec& m : *list)
    if (m.Id == madeId) return &m;
  return nullptr;
}

int32_t Wex_KFManager::IndexOfSkill(int32_t id) const {
  const int32_t key = gamedata::SkillKeyOf(id);
  if (gamedata::IsOrdinaryId(id)) {
    for (size_t i = 0; i < Attributes.size(); ++i)
      if (Attributes[i].Id() == key) return static_cast<int32_t>(i);
    return -1;
  }
  if (gamedata::IsMadeId(id)) {
    const gamedata::MadeSkillRec* m = MadeOf(key, 0);
    // A made skill has no row of its own: Base is the row of the skill it builds on. It is passed
    // on without a range check, so callers must test it against Attributes.size() as
    // AttributeCurve does.
    return m ? m->Base : -1;
  }
  return -1;
}

std::string Wex_KFManager::GetSkillName(int32_t id, int32_t owner) const {
  const int32_t key = gamedata::SkillKeyOf(id);
  if (gamedata::IsOrdinaryId(id)) {
    // The special moves 550000..553299 have names of their own.
    if (id / 100 >= 5500 && id / 100 <= 5532) return GetMoveName(id);
    for (const gamedata::SkillNameRec& n : Names)
      if (n.Id == key) return n.Name;
    return {};
  }
  if (gamedata::IsMadeId(id)) {
    // An owner outside 1 to 200 falls back to the own list here, whereas GetMadeSkillPictures
    // gives empty names for it.
    const gamedata::MadeSkillRec* m = MadeOf(key, owner >= 1 && owner <= 200 ? owner : 0);
    return m ? m->Name : std::string();
  }
  return {};
}

uint8_t Wex_KFManager::GetTeachClass(int32_t id) const {
  // 3 marks an id that is not ordinary, while 0 can also mean an ordinary id without a row.
  // GetAttributeFlag does the same with 7 and 0.
  if (!gamedata::IsOrdinaryId(id)) return 3;
  const gamedata::SkillAttr* a = AttrOf(id);
  return a ? a->TeachClass() : 0;
}

uint8_t Wex_KFManager::GetAttributeFlag(int32_t id) const {
  if (!gamedata::IsOrdinaryId(id)) return 7;
  const gamedata::SkillAttr* a = AttrOf(id);
  return a ? a->ListFlag() : 0;
}

uint8_t Wex_KFManager::GetSkillKind(int32_t id) const {
  const gamedata::SkillAttr* a = AttrOf(id);
  return a ? a->Kind() : 0;
}

double Wex_KFManager::AttributeCurve(int32_t id, int32_t level) const {
  const int32_t i = IndexOfSkill(id);
  if (i < 0 || static_cast<size_t>(i) >= Attributes.size()) return -1.0;
  const gamedata::SkillAttr& a = Attributes[i];
  // Computes A * level^B + C. With A = 2, B = 1.5 and C = 10, level 4 gives 2 * 8 + 10 = 26. The
  // -1 above stands for an id without a usable row.
  const long double v = static_cast<long double>(a.CurveA()) * std::pow(static_cast<long double>(level), a.CurveB()) +
                        a.CurveC();
  return static_cast<double>(v);
}

uint8_t Wex_KFManager::GetMadeSkillBase(int32_t id) const {
  // Longer ids carry two more digits behind the made id: 1000123 becomes 10001.
  const int32_t key = id > 999999 ? id / 100 : id;
  const gamedata::MadeSkillRec* m = MadeOf(key, 0);
  // Shifted by one so that 0 can mean not found: Base 4 is returned as 5.
  return m ? static_cast<uint8_t>(m->Base + 1) : 0;
}

std::array<std::string, 4> Wex_KFManager::GetMadeSkillPictures(int32_t madeId, int32_t owner) const {
  std::array<std::string, 4> names;
  if (owner < 0 || owner > 200) return names;
  const gamedata::MadeSkillRec* m = MadeOf(madeId, owner);
  if (!m) return names;
  for (int i = 0; i < 4; ++i) {
    // Picture 16 is padded to "016" and becomes "1016", the form BuildMadeEffect reads back as a
    // number.
    std::string digits = std::to_string(m->Pictures[i]);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    names[i] = "1" + digits;
  }
  return names;
}

bool Wex_KFManager::SkillNameExists(const std::string& name) const {
  for (const gamedata::SkillNameRec& n : Names)
    if (n.Name == name) return true;
  // Only the own made skills are compared, not those of other owners.
  for (const gamedata::MadeSkillRec& m : MadeSkills)
    if (m.Name == name) return true;
  return false;
}

// Returns -1 both without a role and for a skill the role lacks, which keeps these apart from a
// known skill at level 0. The view is filled anew on each call.
int32_t Wex_KFManager::OwnLevelOf(int32_t id) const {
  gamedata::KFLearnerView view;
  if (!OwnLearner || !OwnLearner(view)) return -1;
  for (const auto& s : view.Skills)
    if (s.Id != 0 && s.Id == id) return s.Level;
  return -1;
}

uint16_t Wex_KFManager::GetOwnSkillLevel(int32_t id) const {
  const int32_t level = OwnLevelOf(id);
  return level < 0 ? 0 : static_cast<uint16_t>(level);
}

int32_t Wex_KFManager::GetEffectGrade(int32_t id) const {
  int32_t level = OwnLevelOf(id);
  int32_t step = 1;
  // A missing skill is graded as level 1 with step 1. A known one gets level / 10 + 1, so level 57
  // gives step 6.
  if (level < 0) level = 1;
  else {
    if (level == 0) level = 1;
    step = level / 10 + 1;
  }
  return gamedata::EffectGradeRule(id, step, level, false);
}

int32_t Wex_KFManager::GetEffectGradeForLevel(int32_t id, int32_t level) {
  const int32_t key = id > 9999 ? id / 100 : id;
  // The step has no + 1 here, unlike GetEffectGrade: level 57 gives 5, and levels below 10 are
  // raised to 1.
  return gamedata::EffectGradeRule(key, std::max(level / 10, 1), std::max(level, 1), true);
}

std::string Wex_KFManager::GetMoveName(int32_t id) {
  const int32_t entry = gamedata::MoveNameEntry(id);
  if (entry < 0 || static_cast<size_t>(entry) >= gamedata::NamedMoveNames.size()) return {};
  return std::string(gamedata::NamedMoveNames[entry]);
}

// An empty answer does not prove the skill can be learned: it also comes back without a role,
// while a learning request is pending, and for a skill without a rule.
std::string Wex_KFManager::CheckLearn(int32_t skillId) const {
  gamedata::KFLearnerView view;
  if (!OwnLearner || !OwnLearner(view)) return {};
  if (view.LearnPending) return {};
  for (const gamedata::LearnRule& rule : LearnRules) {
    if (rule.SkillId != skillId) continue;
    return gamedata::LearnRefusal(
        rule, view, [this](int32_t id) { return GetSkillName(id, 0); },
        [](uint32_t item) {
          // An item lookup that throws yields an empty name, so the refusal text is still built.
          try {
            return gamedata::ItemRecordOfId(static_cast<uint16_t>(item)).Name();
          } catch (const std::exception&) {
            return std::string();
          }
        });
  }
  return {};
}

// ---- effects -------------------------------------------------------------------

int32_t Wex_KFManager::MapEffectId(int32_t id) {
  if (id >= 999999) return id;
  // Several ids share one archive entry: 110803 is read from entry 110705. NewEffect still keeps
  // 110803 as the key, so each id has its own player.
  if (id >= 110800 && id <= 110810) return 110705;
  if (id >= 360900 && id <= 360910) return 360800;
  if ((id >= 190500 && id < 190511) || (id >= 382900 && id < 382911)) return 801001;
  if (id >= 151105 && id <= 151106) return 151107;
  if (id >= 330700 && id <= 330710) return 800901;
  return id;
}

// Has the last word on the kind reported to callers; the player's own Kind byte is not touched. It
// works on id / 100, so 393700 to 393799 all give 4.
int32_t Wex_KFManager::AdjustEffectKind(int32_t id, int32_t kind) const {
  const int32_t s = id / 100;
  switch (s) {
    case 2727: return 10;
    case 3937: return 4;
    case 3942: return 1;
    case 2230: return 4;
    case 2129: case 2130: case 2212: return 10;
    case 1511: return 5;
    case 1334: case 1337: case 1338: case 1339: return 10;
    default: break;
  }
  if (s >= 5527 && s <= 5532) {
    // Follows the own level: 1 to 179 gives 9, 180 to 199 gives 10, and 200 or more gives 0. Level
    // 0 and an unknown skill keep the kind passed in.
    const int32_t level = OwnLevelOf(s);
    if (level < 0) return kind;
    if (level >= 200) return 0;
    if (level >= 180) return 10;
    if (level >= 1) return 9;
  }
  return kind;
}

int32_t Wex_KFManager::BattleEffectKind(int32_t id, int32_t keyKind, int32_t kind) const {
  const int32_t s = id / 100;
  // Tests the kind byte stored with the key, not the reported kind. For id 191500 with a battle
  // value of 50 and key kind 10 the result is 10; at 49 the kind stays as passed in.
  if ((s == 1915 || s == 3314) && BattleKindValue > 49 && keyKind == 10) return 10;
  if (s == 5507 && BattleKindValue > 199 && keyKind == 4) return 0;
  return kind;
}

// The manager keeps ownership. The pointer dies when ClearEffects runs or when NewEffect reuses
// the index after the key table wraps.
Wex_KFHandle* Wex_KFManager::Player(int32_t index) {
  if (index < 0 || index >= PlayerCount()) return nullptr;
  return players_[index].get();
}

void Wex_KFManager::ResolvePictures(Wex_KFHandle& h) {
  // The first layer of the first frame decides for the whole effect. On this early return
  // Descriptors stays empty, and the layers keep the descriptor values they came with.
  if (!ShowAllEffects() && !h.FixedEntry && !h.Frames.empty() && !h.Frames[0].Layers.empty() &&
      h.Frames[0].Layers[0].Name != "160")
    return;
  h.NameTable.fill({-1, -1});
  h.NameCursor = 0;
  h.Descriptors.clear();
  for (KFFrame& frame : h.Frames) {
    for (KFLayer& layer : frame.Layers) {
      if (layer.Name.empty() && layer.Flag == 0) {
        // 0xFFFF marks a layer without a picture.
        layer.Descriptor = 0xFFFF;
        continue;
      }
      // Pictures are matched by number, so "0160" and "160" would share one descriptor.
      const int32_t number = std::atoi(layer.Name.c_str());
      int32_t index = -1;
      for (const auto& [d, n] : h.NameTable)
        if (d >= 0 && n == number) {
          index = d;
          break;
        }
      if (index < 0) {
        index = static_cast<int32_t>(h.Descriptors.size());
        // The table is a ring of the last 100 distinct pictures. The 101st overwrites slot 0; if
        // that first picture turns up again, it just gets a second descriptor.
        h.NameTable[h.NameCursor] = {index, number};
        h.NameCursor = (h.NameCursor + 1) % 100;
        PictureDescriptor desc;
        for (int a : kKFPictureOrder) {
          Tqm_MrgFile* archive = pics_[a].get();
          const int32_t entry = archive && !layer.Name.empty() ? archive->FindEntry(layer.Name) : -1;
          if (entry < 0) continue;
          uint8_t w[4] = {};
          try {
            // The descriptor takes the entry's first four bytes as a little-endian integer, so a
            // shorter entry leaves it at its defaults. It also holds a raw archive pointer, which
            // is valid as long as this manager lives.
            if (archive->EntrySize(entry) >= 4 && archive->ReadAt(entry, w, 0, 4) == 4) {
              desc = PictureDescriptor{number, archive, entry, 0, LoadInt32LE(w)};
            }
          } catch (const EMrgError&) {
          }
          // The first archive that has the name ends the search, even if reading its entry failed.
          break;
        }
        // Added even when no picture was found: index must equal the position in Descriptors, and
        // a repeated miss is then answered from the name table.
        h.Descriptors.push_back(desc);
      }
      layer.Descriptor = static_cast<uint16_t>(std::min(index, 0xFFFF));
    }
  }
}

void Wex_KFManager::LoadEffect(Wex_KFHandle& h, Tqm_MrgFile* archive, int32_t entry, const std::string& name,
                               int32_t id) {
  h.EffectId = id;
  try {
    const std::vector<uint8_t> bytes = archive->ReadEntryBytes(entry);
    h.Take(ParseKFEffect(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  } catch (const std::exception& e) {
    LogWarning("skill effect " + name + " in " + archive->FileName + " is damaged, it shows nothing: " + e.what());
    // The player stays valid with no frames, so its key is kept and the damaged entry is not read
    // again on each request.
    h.Take(KFEffectEntry{});
  }
  // Must come before ResolvePictures, which reads the flag to decide whether to skip the effect.
  h.FixedEntry = IsFixedKFEntry(name);
  ResolvePictures(h);
}

void Wex_KFManager::BuildMadeEffect(Wex_KFHandle& h, int32_t id, int32_t owner) {
  const int32_t madeId = id / 100;
  h.EffectId = id;
  h.Header = {0, 0, 0};
  const std::array<std::string, 4> pictures = GetMadeSkillPictures(madeId, owner);
  // The own role's level counts here, also for another owner's skill; an unknown skill is -1 and
  // so gets 98.
  h.Kind = OwnLevelOf(madeId) < 50 ? 98 : 99;
  int32_t counts[4];
  int32_t total = 0;
  for (int i = 0; i < 4; ++i) {
    const int32_t n = pictures[i].empty() ? 0 : std::atoi(pictures[i].c_str());
    // The picture number decides how many frames its strip holds. Four strips of 12 make 48, so
    // the cap below is not reached with these counts.
    counts[i] = n >= 1001 && n <= 1080 ? 6 : n >= 1081 && n <= 1208 ? 12 : 0;
    total += counts[i];
  }
  total = std::min(total, kKFMaxFrames);
  h.Frames.assign(total, KFFrame{});
  int32_t start = 0, pic = 0;
  // Maps the overall frame k to a strip and a frame j in it. With counts 6, 12, 0, 6, frame 7 is
  // frame 1 of the second strip; frame 18 passes over the empty third strip and is frame 0 of the
  // fourth.
  for (int32_t k = 0; k < total; ++k) {
    while (pic < 3 && k >= start + counts[pic]) start += counts[pic++];
    const int32_t j = k - start;
    const int32_t w = pictures[pic] == "1016" ? 348 : 350;
    KFLayer l;
    l.X = -1;
    l.Y = 9;
    l.Flag = 1;
    l.Name = pictures[pic];
    l.Kept = 1;
    l.Left = 0;
    // Frames are stacked downwards, and Bottom is the last row of the frame: j = 2 with w = 350
    // covers rows 700 to 1049.
    l.Top = j * w;
    l.Right = w;
    l.Bottom = j * w + w - 1;
    h.Frames[k].Layers.push_back(std::move(l));
  }
  // One past the last frame index, whereas a parsed entry's start-up frame is at most the last
  // index.
  h.LoopStart = total;
  h.MadeFrames = total;
  ResolvePictures(h);
}

int32_t Wex_KFManager::NewEffect(int32_t effectId, int32_t& kind, int32_t variant, int32_t owner) {
  // The fighters' status animation comes with the first effect asked for.
  if (!PureShow) PureShow = new TZOR_PureShow();
  // Both ids share one key and one player from here on.
  const int32_t id = effectId == 132101 ? 102703 : effectId;
  const std::string name = std::to_string(MapEffectId(id));
  int32_t found = -1;
  for (int32_t k = 0; k < keyCount_; ++k) {
    const EffectKey& key = keys_[k];
    if (key.Id != id) continue;
    // Beyond 250 keys a matching id is enough and variant and owner are ignored, which slows the
    // growth of the table. Effect 801401 still needs an exact match.
    if (keyCount_ > 250 && id != 801401) {
      found = k;
      break;
    }
    if (key.Variant == variant && key.Owner == owner) {
      found = k;
      break;
    }
  }
  if (found >= 0) {
    const int32_t keyKind = keys_[found].Kind;
    // Worked out again on each request, because the own level and the battle value may have
    // changed since the player was made. The player itself is neither reloaded nor rewound.
    kind = AdjustEffectKind(id, BattleEffectKind(id, keyKind, Wex_KFHandle::ReportedKind(keyKind)));
    return found;
  }
  // The new key and its player share one index: a key overwritten after the
  // table wrapped takes its player's place too.
  const int32_t k = keyCursor_;
  keys_[k] = EffectKey{id, variant, -1, owner};
  // After 2000 keys the cursor returns to 0, and an index handed out earlier may then stand for
  // another effect.
  keyCursor_ = (keyCursor_ + 1) % kKeyCount;
  keyCount_ = std::min(keyCount_ + 1, kKeyCount);
  auto player = std::make_unique<Wex_KFHandle>();
  bool fromLast = false;  // read from the last effect archive (KKF10)
  if (id <= 999999) {
    Tqm_MrgFile* archive = nullptr;
    int32_t entry = -1;
    // Searches from KKF10 down to KKF, so an entry in a higher-numbered archive replaces one of
    // the same name in a lower one.
    for (int a = 9; a >= 0 && entry < 0; --a) {
      entry = kkf_[a] ? kkf_[a]->FindEntry(name) : -1;
      if (entry >= 0) archive = kkf_[a].get();
      if (entry >= 0) fromLast = a == 9;
    }
    // An effect found nowhere is shown with the first entry of KKF.dat, if there is one.
    if (entry < 0 && kkf_[0] && kkf_[0]->ValidIndex(0)) {
      archive = kkf_[0].get();
      entry = 0;
    }
    if (archive) LoadEffect(*player, archive, entry, name, id);
    else player->EffectId = id;
  } else {
    BuildMadeEffect(*player, id, owner);
  }
  keys_[k].Kind = player->Kind;
  kind = Wex_KFHandle::ReportedKind(player->Kind);
  if (fromLast) kind = BattleEffectKind(id, player->Kind, kind);
  kind = AdjustEffectKind(id, kind);
  // Until the table wraps, k equals the player count and the player is appended; afterwards it
  // replaces and destroys the old one at k.
  if (k < PlayerCount()) players_[k] = std::move(player);
  else players_.push_back(std::move(player));
  return k;
}

bool Wex_KFManager::PlayEffect(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t index,
                               Tqm_MemSur* dest) {
  Wex_KFHandle* h = Player(index);
  // Reports an unknown index as ended, so a caller that plays until the end does not wait forever.
  if (!h) return true;
  const bool ended = h->Play(*this, x, y, targetX, targetY, dest, false);
  // Callers with the same key share this player, so it is put back to its start for the next run.
  if (ended) h->Rewind();
  return ended;
}

bool Wex_KFManager::PlayEffectSolid(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t index,
                                    int32_t /*flag*/, Tqm_MemSur* dest) {
  Wex_KFHandle* h = Player(index);
  if (!h) return true;
  const bool ended = h->Play(*this, x, y, targetX, targetY, dest, true);
  if (ended) h->Rewind();
  return ended;
}

void Wex_KFManager::ClearEffects() {
  players_.clear();
  // Cleared together with the players, since both use the same index. Indices handed out before
  // this call must not be used again.
  keys_.fill(EffectKey{});
  keyCount_ = keyCursor_ = 0;
  if (CachePictures) CachePictures->Clear();
}

void Wex_KFManager::SetSpeedGrade(int32_t fighterId) {
  // Fighters other than the current one get grade 10. The test for ids below 1 also keeps the
  // unsigned cast below from seeing a negative id.
  if (fighterId != CurrentFighter || fighterId < 1) {
    SpeedGrade = 10;
    return;
  }
  for (const PeerSkill& v : PeerSkills) {
    // The first record of skill 3004 for this fighter decides, and a higher level gives a lower
    // grade: level 65 gives 6, and level 100 gives 2.
    if (v.CharId != static_cast<uint32_t>(fighterId) || v.SkillId != 3004) continue;
    const uint16_t s = v.Level;
    if (s < 20) SpeedGrade = 10;
    else if (s < 40) SpeedGrade = 9;
    else if (s < 60) SpeedGrade = 8;
    else if (s < 80) SpeedGrade = 6;
    else if (s < 100) SpeedGrade = 4;
    else if (s < 300) SpeedGrade = 2;
    else if (s <= 600) SpeedGrade = 0;
    return;
  }
  SpeedGrade = 10;
}
