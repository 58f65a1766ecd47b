// The root of everything the mouse can lie on: widgets and the characters and
// objects of the map. The window manager keeps its hover references as
// pointers to this class and asks whether one is a widget.
#pragma once

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
};
