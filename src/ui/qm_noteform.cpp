#include "ui/qm_noteform.h"

Tqm_NoteForm* qm_NoteForm = nullptr;

void AddNote(const std::string& text, uint8_t colour) {
  if (qm_NoteForm) qm_NoteForm->AddNote(text, colour);
}
