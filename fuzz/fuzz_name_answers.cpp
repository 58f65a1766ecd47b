// The names the server asks the player for, answered in the text input
// dialog as the player answers it: the new sect's name (once the founding
// has its votes, 191/39), a child's name (191/85) and the forced rename
// (181/29 and 31), with typing, the editor's keys, Enter, OK, and Cancel or
// Esc while the dialog shows its cancel button. Whatever the order:
// - a request goes out only when a name is confirmed, one at most, with a
//   name of 1 to 16 bytes, to the question that was asked;
// - a child's name or a new name that is refused is asked for again;
// - the child's and the rename questions show no cancel button, the sect's
//   shows it;
// - only the sect's question takes fewer than 16 bytes.
// The banned-word list holds one word, "bad", as the program's start loads
// its words.
//
// Input: a state byte (the game objects, as game_fuzz.h says), then steps of
// an operation byte (taken modulo 8):
//   0 the founding's votes (191/39), a u16 count;
//   1 a child's name asked (191/85), a u16 child;
//   2 the rename messages (181/28-31), a byte for the sub-code (modulo 4);
//   3 typing: a count byte and that many bytes typed;
//   4 a key of the editor: a byte choosing Backspace, the arrows, Home, End
//     or Delete;
//   5 Enter in the editor;
//   6 a press on OK;
//   7 Esc, or a press on Cancel (the same while the button shows).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "game_fuzz.h"
#include "gamedata/dirty_word.h"
#include "platform/input.h"
#include "ui/qm_textinputform.h"

namespace {

enum class NameQuestion { kNone, kSect, kChild, kRename };

NameQuestion AskedNow() {
  if (!TextInputForm->Asking()) return NameQuestion::kNone;
  const std::string& p = TextInputForm->Prompt;
  if (p == "请输入要创立门派的名字") return NameQuestion::kSect;
  if (p == "请为小孩取名") return NameQuestion::kChild;
  if (p == "您的姓名跟其他的玩家重复，必须更名") return NameQuestion::kRename;
  std::abort();  // no other question is asked here
}

// The name a request carries, or abort when the request is not the answer
// of the question.
std::string NameSent(NameQuestion q, const std::string& m) {
  size_t head = 0;
  if (q == NameQuestion::kSect && m.compare(0, 2, "\xA1\x01") == 0) head = 2;
  else if (q == NameQuestion::kChild && m.compare(0, 2, "\xA4\x17") == 0) head = 4;
  else if (q == NameQuestion::kRename && m.compare(0, 2, "\x94\x12") == 0) head = 2;
  else std::abort();
  if (m.size() < head) std::abort();
  return m.substr(head);
}

uint16_t Word(const uint8_t* data, size_t size, size_t& i) {
  uint16_t v = 0;
  for (int k = 0; k < 2; ++k, ++i) v |= static_cast<uint16_t>(i < size ? data[i] : 0) << (8 * k);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  FuzzGame game(data[0]);
  Tqm_StageCtrl& stage = game.Stage();
  Tqm_TextInputForm dialog;
  TextInputForm = &dialog;
  std::unique_ptr<gamedata::NJL_DirtyWord> programWords = std::move(gamedata::BannedWordList);
  gamedata::BannedWordList = std::make_unique<gamedata::NJL_DirtyWord>();
  gamedata::BannedWordList->Add("bad");
  size_t i = 1;
  while (i < size) {
    const uint8_t op = data[i++] % 8;
    const NameQuestion before = AskedNow();
    const size_t sentBefore = game.Sent.size();
    bool answered = false;
    switch (op) {
      case 0: {
        const uint16_t votes = Word(data, size, i);
        DispatchOrDrop(stage, 0xBF, std::string{'\x27', static_cast<char>(votes & 0xFF), static_cast<char>(votes >> 8)});
        break;
      }
      case 1: {
        const uint16_t child = Word(data, size, i);
        DispatchOrDrop(stage, 0xBF, std::string{'\x55', static_cast<char>(child & 0xFF), static_cast<char>(child >> 8)});
        break;
      }
      case 2: {
        const uint8_t sub = static_cast<uint8_t>(28 + (i < size ? data[i] : 0) % 4);
        ++i;
        DispatchOrDrop(stage, 0xB5, std::string(1, static_cast<char>(sub)));
        break;
      }
      case 3: {
        size_t n = i < size ? data[i] : 0;
        ++i;
        for (; n > 0 && i < size; --n, ++i)
          if (before != NameQuestion::kNone) dialog.Editor->KeyPress(data[i]);
        break;
      }
      case 4: {
        static constexpr uint16_t kKeys[] = {platform::VK_BACK, platform::VK_LEFT,  platform::VK_RIGHT,
                                             platform::VK_HOME, platform::VK_END,   platform::VK_DELETE};
        uint16_t key = kKeys[(i < size ? data[i] : 0) % 6];
        ++i;
        if (before != NameQuestion::kNone) dialog.Editor->KeyDown(key, TShiftState{});
        break;
      }
      case 5:
        if (before != NameQuestion::kNone) {
          uint16_t key = platform::VK_RETURN;
          dialog.Editor->KeyDown(key, TShiftState{});
          answered = true;
        }
        break;
      case 6:
        if (before != NameQuestion::kNone) {
          dialog.OkButton->MouseDown(TShiftState{}, 0, 0);
          answered = true;
        }
        break;
      default:
        if (before != NameQuestion::kNone && dialog.CancelButton->Visible && dialog.CancelButton->Enabled)
          dialog.CancelButton->MouseDown(TShiftState{}, 0, 0);
        break;
    }
    const size_t sent = game.Sent.size() - sentBefore;
    if (sent > (answered ? 1u : 0u)) std::abort();
    if (sent == 1) {
      const std::string name = NameSent(before, game.Sent.back());
      if (name.empty() || name.size() > 16) std::abort();
    }
    const NameQuestion now = AskedNow();
    if (answered && sent == 0 && (before == NameQuestion::kChild || before == NameQuestion::kRename) && now != before)
      std::abort();
    if (now != NameQuestion::kNone && dialog.CancelButton->Visible != (now == NameQuestion::kSect)) std::abort();
    if (now != NameQuestion::kSect && dialog.Editor->MaxLength != 16) std::abort();
  }
  gamedata::BannedWordList = std::move(programWords);
  TextInputForm = nullptr;
  return 0;
}
