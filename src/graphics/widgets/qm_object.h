// The root of everything the mouse can lie on: widgets and the characters and
// objects of the map. The window manager keeps its hover references as
// pointers to this class and asks whether one is a widget.
#pragma once

class TObject {
 public:
  TObject() = default;
  // Tells the window manager (through GoneHook) that the object is going, so
  // no hover reference outlives it.
  virtual ~TObject() {
    if (GoneHook) GoneHook(this);
  }
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // Set by the window manager while it exists.
  static inline void (*GoneHook)(TObject*) = nullptr;
};
