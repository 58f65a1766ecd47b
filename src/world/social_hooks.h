// What the social tables (players, sects, organisations) need of the layers
// above the world: the message log and the message box, the banned-word
// test of the stage, its list of players whose titles are hidden, the
// scene controller's organisation member name and the rank editor. The
// shell installs them when the game stage begins; an unset hook answers as
// "nothing there" (no line, no hidden id, no banned word).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct TSocialHooks {
  // A line of the message log (colour 0..4) and a message box.
  std::function<void(const std::string& text, uint8_t colour)> Note;
  std::function<void(const std::string& text)> MessageBox;
  // The stage's banned-word test.
  std::function<bool(std::string_view text)> HasBannedWord;
  // True for a player whose titles the stage hides (its list of up to 200 ids).
  std::function<bool(int32_t id)> IdHidden;
  // The organisation member the last organisation request was about (the
  // scene controller keeps it for the result lines).
  std::function<void(const std::string& name)> KeepMemberName;
  // Opens the organisation rank editor (mode 2) whose text goes to
  // Tqm_OrgManager::OnChangeRank.
  std::function<void()> EditOrgRank;
  // The ranking's first player (the ranking holder when he is a player,
  // not an organisation); 0 for none.
  std::function<int32_t()> RankingHolderPlayer;
  // While the link is on the alternate (cross-server) game server: true,
  // with the name of the player-founded school `school` (101..240) on the
  // page `page` (1..200) of the lobby's school-name table ("" when that
  // page has none). False on the own server.
  std::function<bool(uint16_t page, uint16_t school, std::string& name)> CrossServerSchoolName;
  // A name cut for narrow places (5 or 6 bytes, by the stage's short-name
  // options); unset: the name as it is.
  std::function<std::string(std::string_view text)> CutForNarrowPlace;
};
// The hooks; every member is empty until the shell sets it.
extern TSocialHooks SocialHooks;

inline void SocialNote(const std::string& text) {
  if (SocialHooks.Note) SocialHooks.Note(text, 0);
}
