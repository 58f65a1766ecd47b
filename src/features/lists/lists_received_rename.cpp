// Code 181 sub-codes 28 to 31: the own rename's result, another player's
// new name and the forced rename of a name another player holds.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "features/lists/lists_received.h"
#include "graphics/qm_editor.h"
#include "protocol/requests/group.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

// The text without the blanks and control bytes at both ends.
std::string ForcedRenameTrimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

void ForcedRenameCancelShown(bool visible) {
  if (TextInputForm && TextInputForm->CancelButton) TextInputForm->CancelButton->SetVisible(visible);
}

void AnswerForcedRename(HandlerContext& ctx, bool ok, const std::string& text);

// The forced rename: the name is asked with the cancel button hidden; a
// valid one (cut to 16 bytes) goes out as 0x94 18, another is noted and
// asked again. A cancel only shows the button again.
void AskForcedRename(HandlerContext& ctx) {
  if (!TextInputForm) return;
  TextInputForm->Ask("您的姓名跟其他的玩家重复，必须更名",
                     [&ctx](bool ok, const std::string& text) { AnswerForcedRename(ctx, ok, text); });
  ForcedRenameCancelShown(false);
}

void AnswerForcedRename(HandlerContext& ctx, bool ok, const std::string& text) {
  if (!ok) {
    ForcedRenameCancelShown(true);
    return;
  }
  const std::string name = CutAtCharacter(text, 16);
  if (Tqm_CommandForm::IsValidName(name) && ForcedRenameTrimmed(name) != "系统" && ctx.HasPermittedNameChars(name) &&
      !ctx.HasBannedWord(name)) {
    if (ctx.Sender()) SendActivityRequest(*ctx.Sender(), 18, 0, 0, name);
    ForcedRenameCancelShown(true);
    return;
  }
  AddNote("请输入正确玩家姓名", 0);
  AskForcedRename(ctx);
}

}  // namespace

// Sub-codes 28 to 31: the own rename succeeded (28), the name is taken and
// another must be typed (29), a player's new name (30: the player id, the
// name as the rest; a negative id changes nothing), a rename is required
// (31).
void OnRenameMessage(HandlerContext& ctx, uint8_t sub, const std::string& rest) {
  switch (sub) {
    case 28: return AddNote("更名成功", 0);
    case 29:
      AddNote("此名字已有人使用", 0);
      return AskForcedRename(ctx);
    case 30: {
      const FieldReader r(rest, "new name (181/30)");
      const int32_t id = r.I32(0, "player id");
      if (id < 0) return;
      // A name field holds 16 bytes; a character cut in two is left out.
      const std::string name = CutAtCharacter(r.Rest(4, "name"), 16, true);
      if (Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) player->SetName(name);
      if (Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr)
        man->Name = Tqm_ManManager::SanitizeName(name);
      return;
    }
    default: return AskForcedRename(ctx);
  }
}
