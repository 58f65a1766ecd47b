/*
 * Replaces the binary item links inside a text with bracketed item names, and reads the counted
 * block of links that belongs to a note line. With check set, ExpandItemLinks keeps only links the
 * note form lists.
 */
#include "ui/qm_itemlinks.h"

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "gamedata/item_table.h"
#include "ui/qm_noteform.h"

void ExpandItemLinks(std::string_view text, bool check, std::string& out) {
  std::string s(text);
  size_t p = s.find('\0');
  while (p != std::string::npos) {
    if (s.size() - p - 1 < 5) break;  // the link is cut: keep what is expanded
    const std::string_view link = std::string_view(s).substr(p + 1, 5);
    const Tqm_NoteForm::ItemLink item{WordAt(link, 1), WordAt(link, 3), static_cast<uint8_t>(link[4])};
    std::string replacement;
    if (!check || (qm_NoteForm && qm_NoteForm->ItemLinkListed(item))) {
      replacement = "【" + gamedata::ItemRecordOfId(item.id).Name() + "】";
    }
    // Takes out the zero byte and its five data bytes together, so a zero among those never starts
    // a link. An unlisted link has an empty replacement and vanishes.
    s.replace(p, 6, replacement);
    p = s.find('\0', p + replacement.size());
  }
  out = std::move(s);
}


std::vector<Tqm_NoteForm::ItemLink> Tqm_NoteForm::ParseItemLinkBlock(FieldReader& r) {
  const size_t start = r.Position();
  const uint8_t count = r.NextU8("attached item count");
  if (count > kLineLinkSlots) r.BadValue(start, count, "attached item count");
  std::vector<ItemLink> links;
  links.reserve(count);
  for (uint8_t i = 0; i < count; ++i) {
    ItemLink l;
    l.id = r.NextU16("attached item id");
    l.word = r.NextU16("attached item value");
    l.byte = r.NextU8("attached item byte");
    links.push_back(l);
  }
  return links;
}

void Tqm_NoteForm::ReadLineItemLinks(FieldReader& r) {
  // Emptied before the block is read, so a read that throws leaves no links of the previous line
  // behind.
  LineLinkCount = 0;
  LineLinks.clear();
  std::vector<ItemLink> links = ParseItemLinkBlock(r);
  LineLinkCount = static_cast<uint8_t>(links.size());
  LineLinks = std::move(links);
}
