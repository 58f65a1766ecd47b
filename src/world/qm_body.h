// A body: the relic a fallen character leaves on the map, a bundle labelled
// with its owner's name. Kept by the body manager (Tqm_BodyManager). A left
// press starts dragging it; released on the own character it is asked for.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

class Tqm_Body : public TObject {
 public:
  // The item whose picture shows every body.
  static constexpr uint16_t kPicture = 40937;

  int32_t OwnerId = 0;
  std::string Label;
  uint16_t X = 0, Y = 0;
  uint16_t ItemId = 0, ItemValue = 0;
  // 0 lying, 1 the own pick-up is pending (not drawn).
  uint8_t State = 0;
  // Set while the player drags it (not drawn on the map meanwhile).
  uint8_t Dragged = 0;

  // Sets the fields and the label: "<name>的遗物" for an owner in the player
  // table, "某人的遗物" for another owner, "无名遗物" for owner 0.
  void Init(int32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y);

  // The window manager's press and release (the input routes them here).
  virtual void Select(uint32_t shift, int32_t x, int32_t y);
  virtual void Drop(uint32_t shift, int32_t x, int32_t y);

  // Mouse down on a lying body: it hangs at the cursor.
  void BeginDrag();
  // Released: lies again, and is asked for when the object under the mouse
  // is the own character.
  void EndDrag();
  // Sends the pick-up request when target is the own character.
  void PickUpBy(TObject* target);
  void Draw(int32_t originX, int32_t originY);
  // The label of the body under the mouse, over the composed frame through
  // the widget canvas.
  void DrawLabel(int32_t originX, int32_t originY) const;
};
