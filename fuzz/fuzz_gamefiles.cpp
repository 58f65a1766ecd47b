// The game's smaller data files and the files the program keeps per
// account, read from any bytes: whatever the file holds, its reader takes
// what is sound, reports the rest, and what was read is usable.
//
// Input: a reader byte, then the reader's bytes:
//   0 the skill tables (dat\KFName.dat, dat\KFAtr.dat, dat\KFLearn.dat) and
//     a made skill's record, parsed alone;
//   1 the skill manager over the sample effect archives with the three
//     tables read from the input (three pieces of a 16-bit length, low byte
//     first, and the bytes): lookups and effects of the ids they name;
//   2 a question file (the next byte is the key), and the quizzes' use of
//     its records;
//   3 the effect table dat\SingleFlashPic.dat and its pictures;
//   4 the saved arrangements prlfile\Altar.dat (the input at the file's
//     head, the rest of the file zero);
//   5 setting\GmAccounts.ini;
//   6 the own role's files (pieces as for 1: stop list, its older text,
//     friend list, its older text, text list, death notes, killer notes,
//     music choice, panel state, settings);
//   7 a battle field's script (pieces as for 1: roles, talk, scene,
//     behaviour and limits of field 5001);
//   8 the cart lines' tables at the routes, stations and words of the input.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/qm_gmaccounts.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "data_folder_fuzz.h"
#include "datawriter/datawriter.h"
#include "features/building/mib_altarfile.h"
#include "gamedata/cart_lines.h"
#include "gamedata/question_file.h"
#include "gamedata/wex_kfdata.h"
#include "gendata/battle_fields.h"
#include "gendata/generator.h"
#include "graphics/wex_kfmanager.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "world/flashpic.h"

namespace {

// The next piece of the input: a 16-bit length and that many bytes (cut at
// the input's end).
std::string GameFilesPiece(std::string_view& in) {
  if (in.size() < 2) {
    in = {};
    return {};
  }
  size_t n = static_cast<uint8_t>(in[0]) | static_cast<size_t>(static_cast<uint8_t>(in[1])) << 8;
  in.remove_prefix(2);
  if (n > in.size()) n = in.size();
  std::string piece(in.substr(0, n));
  in.remove_prefix(n);
  return piece;
}

void GameFilesWrite(const std::string& name, const std::string& bytes) {
  FuzzDataFolder::Get().Write(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The sample effect archives, written once (the tables are the input's).
void GameFilesSkillData() {
  static const bool written = [] {
    gendata::GenerateFamilies(FuzzDataFolder::Get().Root(), "skills_effects");
    return true;
  }();
  (void)written;
}

void GameFilesSkillTables(std::string_view in) {
  // Each table reader on the same bytes; a bad table is a field error.
  const auto tolerant = [in](auto parse) {
    try {
      parse(in);
    } catch (const TFieldError&) {
    }
  };
  tolerant([](std::string_view b) { (void)gamedata::ParseSkillNames(b); });
  tolerant([](std::string_view b) { (void)gamedata::ParseSkillAttrs(b); });
  tolerant([](std::string_view b) { (void)gamedata::ParseLearnRules(b); });
  tolerant([](std::string_view b) { (void)gamedata::ParseMadeSkill(b); });
}

void GameFilesSkillManager(std::string_view in) {
  GameFilesSkillData();
  GameFilesWrite("dat\\KFName.dat", GameFilesPiece(in));
  GameFilesWrite("dat\\KFAtr.dat", GameFilesPiece(in));
  GameFilesWrite("dat\\KFLearn.dat", GameFilesPiece(in));
  Wex_KFManager m;
  m.OwnLearner = [](gamedata::KFLearnerView& v) {
    v.School = 3;
    return true;
  };
  std::vector<int32_t> ids;
  for (const auto& n : m.Names) ids.push_back(n.Id);
  for (const auto& r : m.LearnRules) ids.push_back(r.SkillId);
  for (size_t k = 0; k < ids.size() && k < 64; ++k) {
    const int32_t id = ids[k];
    m.IndexOfSkill(id);
    m.GetSkillName(id, 1);
    m.GetTeachClass(id);
    m.GetAttributeFlag(id);
    m.GetSkillKind(id);
    m.AttributeCurve(id, 50);
    m.GetMadeSkillBase(id);
    m.GetEffectGrade(id);
    m.CheckLearn(id);
    int32_t kind = 0;
    const int32_t player = m.NewEffect(id, kind, 0, 1);
    for (int step = 0; step < 8; ++step)
      if (m.PlayEffect(100, 100, 300, 200, player, nullptr)) break;
  }
  for (const auto& n : m.Names) m.SkillNameExists(n.Name);
}

void GameFilesQuestions(std::string_view in) {
  if (in.empty()) return;
  const uint8_t key = static_cast<uint8_t>(in[0]);
  in.remove_prefix(1);
  try {
    const auto records = gamedata::DecodeQuestionFile(in, key);
    // What was read writes back and reads the same.
    const std::string again = gamedata::EncodeQuestionFile(records, key);
    if (gamedata::DecodeQuestionFile(again, key).size() != records.size()) std::abort();
  } catch (const TFieldError&) {
  }
  std::vector<gamedata::QuestionRec> records;
  GameFilesWrite("dat\\fuzz.dat", std::string(in));
  gamedata::ReadQuestionFile(FuzzDataFolder::Get().Root() + "/dat/fuzz.dat", key, records);
  // What the quizzes do with the records read: a round's answer codes, the
  // options arranged for each answer row and both kinds, the stitch draw.
  uint32_t draws = key;
  const gamedata::QuizRandom random = [&draws](int32_t range) {
    return range > 0 ? static_cast<int32_t>(draws++ % static_cast<uint32_t>(range)) : 0;
  };
  for (uint8_t row = 0; row <= 4; ++row) gamedata::AnswerCodeFor(row, key);
  for (size_t i = 0; i < records.size() && i < 16; ++i) {
    gamedata::QuestionRec rec = records[i];
    gamedata::ArrangeOptions(rec, static_cast<uint8_t>(i % 5), i % 2 ? 5 : 1, random);
  }
  std::vector<uint8_t> answers(gamedata::kStitchQuestions);
  for (size_t i = 0; i < answers.size(); ++i) answers[i] = static_cast<uint8_t>(1 + (i + key) % 4);
  for (int32_t pick : gamedata::ChooseStitchRecords(records, answers, random))
    if (pick < 0 || static_cast<size_t>(pick) >= records.size()) std::abort();
}

void GameFilesFlashPics(std::string_view in) {
  // The sample light-shadow pictures (pic\FlashPic.mrg), written once: the
  // records of the input name them.
  static const bool written = [] {
    gendata::GenerateFamilies(FuzzDataFolder::Get().Root(), "pictures_overlays");
    return true;
  }();
  (void)written;
  TFlashPicManager m;
  if (!m.LoadFromBytes(in)) return;
  for (int32_t id = 1; id <= m.Count() && id <= 32; ++id) m.GetPicMem(static_cast<uint32_t>(id));
  // Each effect shown on a character for a few frames, as the scene draws it.
  static Tqm_MemSur screen;
  if (screen.Width != 320) screen.SetSize(320, 240);
  TFlashPicManager* const shown = FlashPicManager;
  FlashPicManager = &m;
  for (int32_t id = 1; id <= m.Count() && id <= 32; ++id) {
    TSingleFlashPicDraw effect;
    if (!effect.Start(static_cast<uint32_t>(id), id % 3)) continue;
    for (int frame = 0; frame < 4; ++frame) {
      qm_NowTime += 400;
      effect.Draw(160, 200, 0, 0, screen);
    }
    effect.RemainingTimeText();
  }
  FlashPicManager = shown;
}

void GameFilesAltar(std::string_view in) {
  std::string bytes(in.substr(0, TMib_AltarFile::kFileBytes));
  bytes.resize(TMib_AltarFile::kFileBytes, '\0');
  TMib_AltarFile f;
  if (!f.Load(bytes)) return;
  // What was read writes back and reads the same.
  TMib_AltarFile again;
  if (!again.Load(f.Bytes()) || again.Bytes() != f.Bytes()) std::abort();
}

void GameFilesGmAccounts(std::string_view in) {
  GameFilesWrite("setting\\GmAccounts.ini", std::string(in));
  LoadGmAccounts(FuzzDataFolder::Get().Root() + "/setting/GmAccounts.ini");
  for (int s = 0; s < kGmSetCount; ++s)
    for (int64_t n : {0, 1, 81, 100, 250, 5000, 100000}) InGmSet(static_cast<GmSet>(s), n);
  ResetGmAccounts();
}

void GameFilesAccount(std::string_view in) {
  using accountfiles::AccountFile;
  platform::MakeDirectories(accountfiles::PrlFolder());
  for (AccountFile f : {AccountFile::StopList, AccountFile::StopListText, AccountFile::FriendList,
                        AccountFile::FriendListText, AccountFile::TextList, AccountFile::DeathNotes,
                        AccountFile::KillerNotes, AccountFile::MusicChoice, AccountFile::PanelState}) {
    const std::string piece = GameFilesPiece(in);
    // The binary lists stand aside when empty, so that the older text
    // forms are read.
    if (piece.empty() && (f == AccountFile::StopList || f == AccountFile::FriendList)) {
      accountfiles::RemoveFile(accountfiles::PrlPath(f, 0));
      continue;
    }
    accountfiles::WriteFileReplacing(accountfiles::PrlPath(f, 0), piece);
  }
  const std::string settings = accountfiles::PrlPath(AccountFile::Settings, 0);
  accountfiles::WriteFileReplacing(settings, GameFilesPiece(in));
  Tqm_GameSet set;
  set.LoadAccountFiles(settings);
  // What was read is written again.
  set.SaveAccountFiles(settings);
}

void GameFilesFieldScript(std::string_view in) {
  const std::string name = std::to_string(gendata::kMeadowFieldId);
  for (const char* archive : {"rol\\Rol.mrg", "rol\\Tlk.mrg", "rol\\Sce.mrg", "rol\\Beh.mrg", "rol\\Lim.mrg"}) {
    const std::string piece = GameFilesPiece(in);
    datawriter::MrgWriter w;
    w.Add(name, datawriter::Bytes(piece.begin(), piece.end()));
    const datawriter::Bytes bytes = w.Build();
    FuzzDataFolder::Get().Write(archive, bytes.data(), bytes.size());
  }
  TQo qo;
  QoFight = new TQo_Fight();
  QoFight->GridSize = 40;
  qo.LoadFieldScript(gendata::kMeadowFieldId);
  delete QoFight;
  QoFight = nullptr;
}

void GameFilesCartLines(std::string_view in) {
  for (size_t k = 0; k + 2 <= in.size(); k += 2) {
    const int a = static_cast<int8_t>(in[k]), b = static_cast<int8_t>(in[k + 1]);
    CartLines::StopCount(a);
    CartLines::StationAt(a, b);
    CartLines::PositionOf(a, b);
    CartLines::HomeStation(a);
    CartLines::RoutesSoldAt(b);
    CartLines::TicketItemOf(a);
    CartLines::IsPort(b);
    CartLines::StationName(b);
    CartLines::RouteName(a);
    CartLines::RouteShortName(a);
    CartLines::StopName(a, b);
    CartLines::TicketKindName(b);
    CartLines::DoubleHourName(b);
    CartLines::DecodeTicketWord(
        static_cast<uint16_t>(static_cast<uint8_t>(in[k]) | static_cast<uint8_t>(in[k + 1]) << 8));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 18)) return 0;
  FuzzDataFolder::Get();
  const std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
  using Reader = void (*)(std::string_view);
  static constexpr Reader kReaders[] = {GameFilesSkillTables, GameFilesSkillManager, GameFilesQuestions,
                                        GameFilesFlashPics,   GameFilesAltar,        GameFilesGmAccounts,
                                        GameFilesAccount,     GameFilesFieldScript,  GameFilesCartLines};
  kReaders[data[0] % std::size(kReaders)](in);
  return 0;
}
