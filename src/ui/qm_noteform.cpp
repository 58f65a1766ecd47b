#include "ui/qm_noteform.h"

#include <algorithm>

Tqm_NoteForm* qm_NoteForm = nullptr;

void AddNote(const std::string& text, uint8_t colour) {
  if (qm_NoteForm) qm_NoteForm->AddNote(text, colour);
}

bool Tqm_NoteForm::ItemLinkListed(const ItemLink& link) const {
  const size_t count = std::min<size_t>(LineLinkCount, LineLinks.size());
  for (size_t k = 0; k < count; ++k) {
    const ItemLink& l = LineLinks[k];
    if (l.id == link.id && l.word == link.word && l.byte == link.byte) return true;
  }
  return false;
}

void Tqm_NoteForm::StepDisplayMode() {
  DisplayMode = static_cast<uint8_t>(DisplayMode + 1);
  if (DisplayMode > 3) DisplayMode = 1;
  PanelShown = DisplayMode == 2 ? 1 : 0;
}
