// Small shared helpers: the machine's own address, the identity-card check
// of the minors' play-time rules, item-kind tests and a few byte and bit
// tests.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One IPv4 address of this machine in dotted form: the last one the system
// lists (any number of addresses); empty when there is none.
std::string GetLocalIPList();

// The check character (a digit or X) of an 18-character resident
// identity-card number: ISO 7064 MOD 11-2 over the first 17 digits. A
// non-digit among them (or a text shorter than 17) is a conversion error.
char IdentityCheckChar(std::string_view number);
// 0: valid and of age. 1 length, 2 century, 3 month, 4/5/6 day (31-day,
// 30-day months, February), 7 check character, 8 not older than 18 years
// (the 18th birthday itself gives 8). Non-digits in the date or the first 17
// characters are a conversion error.
int32_t CheckIdentityCardNo(std::string_view number);

// The five item-kind ranges that place an item in one of the own role's
// containers.
inline bool IsItemKind0To9(uint8_t kind) { return kind <= 9; }
inline bool IsItemKind10To17(uint8_t kind) { return kind >= 10 && kind <= 17; }
inline bool IsItemKind18To39(uint8_t kind) {
  return (kind >= 18 && kind <= 39 && kind != 34) || kind == 44 || kind == 46 || kind == 47;
}
inline bool IsItemKind34Or45(uint8_t kind) { return kind == 34 || kind == 45; }
inline bool IsItemKind40To43(uint8_t kind) { return (kind >= 40 && kind <= 43) || kind == 50; }
inline bool IsItemKind42(uint8_t kind) { return kind == 42; }

// 3 for 0..24, 4 for 25..49, 0 for 50..75, 2 for 76..100, 0 above.
uint8_t PercentBandCode(uint8_t value);
inline bool IsOne(uint8_t value) { return value == 1; }
// The first byte is 1; an empty text is a range error.
bool FirstByteIsOne(std::string_view text);
// low + (high shr 1) x 65536.
inline uint32_t WordPlusHighBits(uint16_t low, uint8_t high) { return low + (static_cast<uint32_t>(high >> 1) << 16); }
// Writes value into the bits of mask at bit position `bit` of the buffer
// (a 16-bit little-endian word at byte bit div 8, shifted by bit mod 8).
// A word that does not lie inside the buffer is a range error.
void SetBitField(std::span<uint8_t> buffer, uint16_t mask, uint32_t bit, uint8_t value);
