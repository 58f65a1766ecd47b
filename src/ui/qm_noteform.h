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
  // Removes all lines.
  void Clear() { Lines.clear(); }
  // Display mode 1..3 (Alt+Space steps it); PanelShown is set exactly in
  // mode 2.
  uint8_t DisplayMode = 1;
  uint8_t PanelShown = 0;
  void StepDisplayMode();

  // The item links sent with the chat line being shown.
  struct ItemLink {
    uint16_t id = 0;
    uint16_t word = 0;
    uint8_t byte = 0;
  };
  uint8_t LineLinkCount = 0;
  std::vector<ItemLink> LineLinks;  // entries 0..LineLinkCount-1
  // True when the link equals one of the line's links.
  bool ItemLinkListed(const ItemLink& link) const;
};

extern Tqm_NoteForm* qm_NoteForm;
// Appends a system line to the message log (nothing while there is none).
void AddNote(const std::string& text, uint8_t colour);
