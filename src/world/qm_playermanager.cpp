#include "world/qm_playermanager.h"

Tqm_PlayerManager* qm_PlayerManager = nullptr;

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
// Double-byte characters (lead byte 0x81 and above) compare exactly, so a
// trail byte in A..Z is not folded.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (static_cast<unsigned char>(a[i]) >= 0x81 && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}
}  // namespace

int32_t Tqm_PlayerManager::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < Players.size(); ++i)
    if (SameName(Players[i].Name, name)) return static_cast<int32_t>(i);
  return -1;
}

const Tqm_Player* Tqm_PlayerManager::Items(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= Players.size()) return nullptr;
  return &Players[static_cast<size_t>(index)];
}

void Tqm_PlayerManager::RemovePlayer(int32_t id) {
  for (size_t i = 0; i < Players.size(); ++i) {
    if (Players[i].Id == id) {
      Players.erase(Players.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

int32_t Tqm_PlayerManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < Players.size(); ++i)
    if (Players[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}

std::string Tqm_Player::GetDisplayName() const {
  std::string s = Name;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) < 0x80) continue;
    if (static_cast<unsigned char>(s[i]) == 0xA1 && static_cast<unsigned char>(s[i + 1]) == 0x40)
      s[i + 1] = static_cast<char>(0xB7);
    ++i;
  }
  return s;
}

void Tqm_Player::SetSecondName(std::string_view name) {
  size_t pos = 0;
  for (int chars = 0; chars < 16 && pos < name.size(); ++chars)
    pos += static_cast<unsigned char>(name[pos]) >= 0x80 && pos + 1 < name.size() ? 2 : 1;
  SecondName.assign(name.substr(0, pos));
}
