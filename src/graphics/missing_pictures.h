// The pictures the program asked for and could not have: an archive entry
// that is not there, a picture index past the pictures there are, an entry
// that holds no picture, an empty picture where one is expected. Each
// distinct picture is noted once: one line in the error log and one more in
// the count, however often it is asked for again.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Tqm_MissingPictures {
 public:
  // Notes the picture name of source (an archive such as "pic\menu.mrg", or
  // what holds the picture); true the first time that picture is noted.
  bool Note(std::string_view source, std::string_view name);
  // Distinct pictures noted so far.
  int32_t Count() const { return static_cast<int32_t>(names_.size()); }
  // "source name" of each, in the order they were met.
  const std::vector<std::string>& Names() const { return names_; }
  // Forgets every note (a new data folder).
  void Clear();

 private:
  std::set<std::string, std::less<>> seen_;
  std::vector<std::string> names_;
};

// The one record of missing pictures; empty at start.
extern Tqm_MissingPictures MissingPictures;

// MissingPictures.Note(source, name).
void NoteMissingPicture(std::string_view source, std::string_view name);
