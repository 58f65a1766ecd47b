/*
 * Holds the helpers the organisation windows share: text placement, decoding of member lists, the
 * own organisation's data and the common board setup. The lookups accept a missing role or manager
 * and return a neutral value, so windows can call them at any time.
 */
#include "features/org/org_windows.h"

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "graphics/memsur.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace org_windows {

// A length of 6 in a width of 144 uses 48 pixels and gives (144 - 48) / 2 = 48. The product is
// taken in 64 bits so that a large length cannot overflow.
int32_t CenterOffset(int32_t length, int32_t width) {
  const int64_t used = static_cast<int64_t>(length) * 8;
  return used >= width ? 0 : static_cast<int32_t>((width - used) / 2);
}

std::string PadSpaces(int32_t pixels) { return std::string(pixels > 0 ? static_cast<size_t>(pixels / 8) : 0u, ' '); }

std::vector<MemberEntry> ReadMemberEntries(std::string_view payload, size_t maxCount, const char* what) {
  std::vector<MemberEntry> out;
  FieldReader r(payload, what);
  while (r.Remaining() > 0 && out.size() < maxCount) {
    // Kept before reading, so the warning names where the entry begins and not where reading
    // failed.
    const size_t start = r.Position();
    try {
      MemberEntry e;
      e.Name = std::string(r.NextBytes(r.NextU8("name length"), "name"));
      e.Rank = r.NextU8("rank");
      e.Title = std::string(r.NextBytes(r.NextU8("title length"), "title"));
      // Reached once all fields are read, so a cut entry is dropped whole and never stored half
      // filled.
      out.push_back(std::move(e));
    } catch (const TFieldError& error) {
      LogWarning(std::string(what) + ": the entry at " + std::to_string(start) + " is cut short (" + error.what() +
                 ")");
      // After a failed read the position no longer marks the start of an entry, so reading cannot
      // go on.
      break;
    }
  }
  return out;
}

uint16_t OwnOrgId() { return qm_Role1 ? qm_Role1->GetOwnOrgId() : 0; }

std::string OwnOrgName() { return qm_OrgManager ? qm_OrgManager->NameOf(OwnOrgId()) : std::string(); }

int32_t OwnOrgRankOrNone() {
  const Tqm_Man* own = OwnMan();
  if (!qm_OrgManager || !own) return -1;
  const Tqm_Organization* org = qm_OrgManager->FindOrg(OwnOrgId());
  return org ? org->RankOf(own->Id) : -1;
}

void SetUpOrgBoard(Tqm_Form& form, const char* background) {
  form.Enabled = true;
  form.SetBorder(8);
  form.SetBounds(65, 37, 692, 500);
  form.Picture = WidgetCanvas().FindPicture(ModePicture(background));
  form.DrawTransparent = 1;
}

std::string ModePicture(const char* name) { return IsSimplifiedMode(false) ? std::string(name) + "s" : name; }

}  // namespace org_windows
