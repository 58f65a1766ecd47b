// Answers of the yes/no and text-input dialogs that several handlers open
// (the support for a new sect, the new sect's name, the forced rename) and
// the removal of the sect items.
// (the support for a new sect, the new sect's name) and the removal of the
// sect items.
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "protocol/requests/group.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

// The text without the blanks and control bytes at both ends.
std::string TrimmedName(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

void ShowInputCancel(bool visible) {
  if (TextInputForm && TextInputForm->CancelButton) TextInputForm->CancelButton->SetVisible(visible);
}

}  // namespace

void OnFoundSupportAnswer(HandlerContext& ctx, bool yes, int32_t asker) {
  if (asker < 0 || !ctx.Sender()) return;
  SendFactionRequest(*ctx.Sender(), 32, PackLong(static_cast<uint32_t>(asker)) + std::string(1, yes ? '\x01' : '\x00'));
}

void AskSectName(HandlerContext& ctx) {
  if (!TextInputForm) return;
  HandlerStage* stage = (&ctx.Stage);
  TextInputForm->Ask("请输入要创立门派的名字",
                     [stage](bool ok, const std::string& text) { OnSectNameEntered(stage->Handlers, ok, text); });
}

void OnSectNameEntered(HandlerContext& ctx, bool ok, const std::string& text) {
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(16);
  if (!ok) return;
  if (text.empty()) {
    AddNote("门派名称不能空白", 0);
    AskSectName(ctx);
    return;
  }
  if (ctx.Stage.HasBannedWord(text)) {
    AddNote("请输入正确名称", 0);
    AskSectName(ctx);
    return;
  }
  const std::string trimmed = TrimmedName(text);
  for (std::string_view reserved : gamedata::SchoolNames)
    if (trimmed == reserved) {
      AddNote("请输入适用名称", 0);
      return;
    }
  if (!Tqm_CommandForm::IsValidName(text)) {
    AddNote("请输入适用名称", 0);
    return;
  }
  if (ctx.Sender()) SendFactionRequest(*ctx.Sender(), 1, text);
}

// ---- the forced rename ------------------------------------------------------------

void AskRename(HandlerContext& ctx) {
  if (!TextInputForm) return;
  HandlerStage* stage = (&ctx.Stage);
  TextInputForm->Ask("您的姓名跟其他的玩家重复，必须更名",
                     [stage](bool ok, const std::string& text) { AnswerRename(stage->Handlers, ok, text); });
  ShowInputCancel(false);
}

void AnswerRename(HandlerContext& ctx, bool ok, const std::string& text) {
  if (!ok) {
    ShowInputCancel(true);
    return;
  }
  const std::string name = CutAtCharacter(text, 16);
  if (Tqm_CommandForm::IsValidName(name) && TrimmedName(name) != "系统" && ctx.Stage.HasPermittedNameChars(name) &&
      !ctx.Stage.HasBannedWord(name)) {
    if (ctx.Sender()) SendActivityRequest(*ctx.Sender(), 18, 0, 0, name);
    ShowInputCancel(true);
    return;
  }
  AddNote("请输入正确玩家姓名", 0);
  AskRename(ctx);
}

