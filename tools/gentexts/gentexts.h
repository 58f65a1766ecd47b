// Generator of the compiled-in text and record tables. The table list names
// every text table with its size and the style of its texts; texts given in
// the list are used as they stand, the others are generated: short,
// plausible, deterministic Chinese texts of the table's style.
//
// List syntax (UTF-8):
//   # comment
//   table NAME COUNT STYLE [-- description]
//   INDEX|text|text|...      texts from entry INDEX on (an empty text is kept)
// Styles: place, person, word, label, sentence, char, code, empty.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace gentexts {

struct Table {
  std::string name;
  int count = 0;
  std::string style;
  std::string description;
  std::map<int, std::string> given;
};

// Parses the list; throws std::runtime_error with the line number on an error.
std::vector<Table> ParseTableList(const std::string& text);
// The entries of a table: the given texts, and generated ones elsewhere.
std::vector<std::string> Entries(const Table& table);

struct Output {
  std::string textsHeader;   // const_texts.h
  std::string textsSource;   // const_texts.cpp
  std::string recordsSource; // const_records_data.cpp
};
// Builds the three source files; throws when a text cannot be written in GBK.
Output Generate(const std::vector<Table>& tables);

}  // namespace gentexts
