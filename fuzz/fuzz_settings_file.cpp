// The per-account settings file and list files are outside input: any bytes
// must load without a crash. A file that is not whole sends nothing and
// changes nothing; any other sends the settings and leaves the shortcut page
// in 1..9 and a record that saves again and loads to the same values. The
// list decoders must stay inside the bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_controlform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static int sent = 0;
  Tqm_MsgSender sender([](const std::string&) { return ++sent; });
  Tqm_ControlForm panel;
  Tqm_GameSet set;
  qm_MsgSender = &sender;
  qm_ControlForm = &panel;

  sent = 0;
  const std::string constructed = set.SettingsFileBytes();
  if (set.LoadSettingsBytes(bytes) == Tqm_GameSet::SettingsResult::Damaged) {
    if (sent != 0 || set.SettingsFileBytes() != constructed) std::abort();
  } else {
    if (sent != 2) std::abort();
    if (set.TagPage < 1 || set.TagPage > 9) std::abort();
    const std::string saved = set.SettingsFileBytes();
    Tqm_GameSet again;
    if (again.LoadSettingsBytes(saved) != Tqm_GameSet::SettingsResult::Applied) std::abort();
    if (again.SettingsFileBytes() != saved) std::abort();
  }

  for (const auto& rec : accountfiles::DecodeStopList(bytes))
    if (rec.Name.size() > 16) std::abort();
  for (const auto& rec : accountfiles::DecodeFriendList(bytes))
    if (rec.Name.size() > 16 || rec.Tag.size() > 2) std::abort();
  const auto notes = accountfiles::DecodeNotes(bytes);
  if (notes.size() * accountfiles::kNoteRecSize > size) std::abort();

  qm_MsgSender = nullptr;
  qm_ControlForm = nullptr;
  return 0;
}
