// The message log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Tqm_NoteForm {
 public:
  struct Line {
    std::string text;
    uint8_t colour;
  };
  std::vector<Line> Lines;
  void AddNote(const std::string& text, uint8_t colour) { Lines.push_back({text, colour}); }
};

extern Tqm_NoteForm* qm_NoteForm;
// Appends a system line to the message log (nothing while there is none).
void AddNote(const std::string& text, uint8_t colour);
