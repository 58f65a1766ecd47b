/*
 * Checks the byte-level rules for names in double-byte text: which marker characters stand for a
 * pair, how blanks are removed, how special bytes are escaped, and which typed names are
 * permitted. The markers are what escaping puts in place of special bytes, and the name check in
 * turn refuses most of them in typed text. That check also depends on the Chinese type reader,
 * which is shared state: one test sets it and has to take it away again.
 */
#include <gtest/gtest.h>

#include <string>

#include "gamedata/qm_stagetext.h"
#include "graphics/memsur.h"
#include "shell/qm_stagectrl.h"

namespace {

// Each half of a pair has its own bands, and the cases sit on their edges: as a lead byte 165
// still gives '!' and 166 gives '#', while as a trail byte that change comes between 15 and 16.
// Lead bytes below 160 share '$' with the band from 171.
TEST(StageText, MarkersAtTheBandEdges) {
  const struct {
    unsigned lead;
    char marker;
  } leads[] = {{0, '$'},   {159, '$'}, {160, '!'}, {165, '!'}, {166, '#'}, {170, '#'}, {171, '$'},
               {176, '%'}, {181, '&'}, {186, '('}, {191, ')'}, {196, '\\'}, {200, '\\'}, {201, '+'},
               {206, '<'}, {211, '='}, {216, '>'}, {221, '?'}, {226, '/'}, {231, '['}, {236, ']'},
               {240, ']'}, {241, '{'}, {245, '{'}, {246, '}'}, {255, '}'}};
  for (const auto& c : leads) EXPECT_EQ(DoubleByteMarkers(c.lead, 0)[0], c.marker) << c.lead;
  const struct {
    unsigned trail;
    char marker;
  } trails[] = {{0, '!'},    {15, '!'},   {16, '#'},   {30, '#'},   {31, '$'},  {32, '$'},  {45, '$'},
                {46, '%'},   {61, '&'},   {76, '('},   {91, ')'},   {106, '\\'}, {120, '\\'}, {121, '+'},
                {136, '<'},  {151, '='},  {166, '>'},  {181, '?'},  {196, '/'}, {211, '['}, {226, ']'},
                {240, ']'},  {241, '{'},  {255, '{'}};
  for (const auto& c : trails) EXPECT_EQ(DoubleByteMarkers(0, c.trail)[1], c.marker) << c.trail;
  EXPECT_EQ(DoubleByteMarkers(0xA1, 0x40).size(), 2u);
}

// Blanks go wherever they stand, not just at the ends. Two-byte blanks are matched as whole pairs,
// so a name's own pairs stay together, and a lone lead byte at the end is kept.
TEST(StageText, RemoveBlankChars) {
  const struct {
    const char* name;
    // Held as std::string because some inputs contain a NUL byte, which would end a plain C
    // string; those are built with an explicit length.
    std::string text, expected;
  } cases[] = {
      {"padded column", "  \xA1\x40Name\xA1\x40  ", "Name"},
      {"inner blanks go", std::string("N a\0me", 6), "Name"},
      {"all eight blank pairs", "\xA0\xFF\xA1\x40\xA3\xBC\xC7\x3F\xF9\xFF\xFA\x40\xFC\xBC\xFF\xFFx", "x"},
      {"double-byte name kept", "\xA7\x41\xA6\x6E ", "\xA7\x41\xA6\x6E"},
      {"last byte examined", "abc", "abc"},
      {"last byte a blank", "ab ", "ab"},
      {"control bytes trimmed", "\x01" "ab\x02", "ab"},
      {"lone lead byte at the end", "ab\xA7", "ab\xA7"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveBlankChars(c.text), c.expected) << c.name;
}

// A pair that is not valid BIG5, or is a special blank, becomes its two markers: A1 40 is 161 and
// 64, which gives "!&". A single space or NUL takes the trail marker ('$' for 32, '!' for 0), and
// a lone lead byte at the end takes its lead marker: B0 is 176, so '%'.
TEST(StageText, EscapeSpecialChars) {
  const struct {
    const char* name;
    std::string text, expected;
  } cases[] = {
      {"space and NUL", std::string("a b\0c", 5), "a$b!c"},
      {"valid BIG5 pair kept", "\xA7\x41\xA6\x6E", "\xA7\x41\xA6\x6E"},
      {"special blank pair", "x\xA1\x40y", "x!&y"},
      {"not BIG5 (trail 0x80)", "\xB0\x80", "%+"},
      {"not BIG5 (lead 0x81)", "\x81\x41", "$&"},
      {"lead byte at the end", "ab\xB0", "ab%"},
      {"ASCII unchanged", "Name_1", "Name_1"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    const std::string out = EscapeSpecialChars(c.text);
    EXPECT_EQ(out, c.expected) << c.name;
    // Every replaced byte gives exactly one marker, so the length never changes.
    EXPECT_EQ(out.size(), c.text.size()) << c.name;
  }
}

// A typed name is tested in the form it goes to the server in: with the
// simplified characters shown (the default) its BIG5 form, so that common
// characters whose GB2312 codes lie in the excluded BIG5 rows pass.
TEST(StageText, PermittedNameCharsOfTypedSimplifiedNames) {
  const Tqm_StageCtrl stage;
  // 人 is C8 CB in GB2312. Taken as it stands that would fall in the range C8 2B..D3, which the
  // next test expects to be refused; it passes here because its BIG5 form is what gets tested.
  const struct {
    const char* name;
    std::string text;
    bool ok;
  } cases[] = {
      {"letters", "Hero9", true},
      {"C8 CB (人)", "铁人门", true},
      {"C7 EB (请), C7 B0 (前), C7 BF (强)", "请前强", true},
      {"C8 BB (然), C8 C3 (让)", "然让", true},
      {"space", "铁 门", false},
      {"full-width space (a blank code)", "铁　门", false},
      {"marker !", "铁门!", false},
      {"cut pair at the end", "铁\xC3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(stage.HasPermittedNameChars(c.text), c.ok) << c.name;
}

// With the traditional characters shown the typed text is tested as it
// stands.
TEST(StageText, PermittedNameCharsOfTypedTraditionalNames) {
  SetChineseTypeReader([] { return 1; });
  const Tqm_StageCtrl stage;
  // The pairs sit close to the limits: C7 7E passes and C7 89 does not, C8 D4 passes just after
  // the excluded range. '>' is permitted although it is also a marker, unlike '!', the backslash
  // and '}'.
  const struct {
    const char* name;
    std::string text;
    bool ok;
  } cases[] = {
      {"letters", "Hero9", true},
      {"empty", "", true},
      {"BIG5 name", "\xA7\x41\xA6\x6E", true},
      {"space", "He ro", false},
      {"NUL", std::string("He\0", 3), false},
      {"marker !", "Hi!", false},
      {"marker backslash", "a\\b", false},
      {"marker }", "a}", false},
      {"> is allowed", "a>b", true},
      {"special blank pair", "\xA1\x40", false},
      {"not BIG5", "\x81\x41", false},
      {"C7 89 excluded", "\xC7\x89", false},
      {"C7 7E allowed", "\xC7\x7E", true},
      {"C8 2B..D3 excluded", "\xC8\xA1", false},
      {"C8 D4 allowed", "\xC8\xD4", true},
      {"any A1 pair excluded", "\xA1\xA1", false},
      {"any FA pair excluded", "\xFA\xA1", false},
      {"cut pair at the end", "ab\xA7", false},
  };
  for (const auto& c : cases) EXPECT_EQ(stage.HasPermittedNameChars(c.text), c.ok) << c.name;
  // Left in place, the reader would make later tests judge names as traditional text. The loop
  // uses EXPECT, so a failed case doesn't skip this line.
  SetChineseTypeReader(nullptr);
}

}  // namespace
