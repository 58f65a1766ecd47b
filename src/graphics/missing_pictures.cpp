/*
 * Joins source and name into one key that a set checks for repeats and a vector lists.
 */
#include "graphics/missing_pictures.h"

#include "base/qm_filelog.h"

Tqm_MissingPictures MissingPictures;

bool Tqm_MissingPictures::Note(std::string_view source, std::string_view name) {
  std::string key(source);
  key += ' ';
  key += name;
  if (seen_.count(key) != 0) return false;
  seen_.insert(key);
  names_.push_back(key);
  AddErrorLog("missing picture: " + key);
  return true;
}

void Tqm_MissingPictures::Clear() {
  // Both are emptied together: a key left in seen_ would not be counted again.
  seen_.clear();
  names_.clear();
}

void NoteMissingPicture(std::string_view source, std::string_view name) { MissingPictures.Note(source, name); }
