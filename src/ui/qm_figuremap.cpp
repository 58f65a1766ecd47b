/*
 * Paints a form's background, the role's portrait and a body map with a small figure moving over
 * it. MakeFigureMap has to run first, as it finds the pictures and creates Path; without Path,
 * PaintFigureMap stops after the portrait. ChooseBodyMap turns the role's states into the index
 * used for both picture arrays.
 */
#include "ui/qm_figuremap.h"

#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_grbasic.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/role_portrait.h"

void Tqm_FigureMap::MakeFigureMap() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // The order follows BodyMap, whose value is the index: GroupA, value 1, takes inf002 here and
  // inf005 below.
  BodyMaps = {canvas.FindPicture("inf003"), canvas.FindPicture("inf002"), canvas.FindPicture("inf001"),
              canvas.FindPicture("inf008")};
  FigureStrips = {canvas.FindPicture("inf006"), canvas.FindPicture("inf005"), canvas.FindPicture("inf004"),
                  canvas.FindPicture("inf009")};
  Path = std::make_unique<Tqm_RandomPath>();
  Path->Speed = 0.004f;
  Path->PickNext();
}

void Tqm_FigureMap::PaintFigureMap(const Tqm_Form& form) const {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(form.Picture, form.Left, form.Top, true);
  if (qm_Role1) {
    const Tqm_Man* own = OwnMan();
    c.DrawPicture(RolePortraitPicture(*qm_Role1, own ? own->GetFace() : 0), form.Left + 103, form.Top + 130, true);
  }
  if (!Path) return;
  // Painting moves the walk on, even in a const method, because only the pointer is const here and
  // not the path.
  Path->Update();
  Tqm_RandomPath::Point p;
  Path->GetPoint(p);
  const TRect frame = Path->Frame == 0 ? TRect{0, 0, 12, 12} : TRect{12, 0, 24, 12};
  const BodyMap map = qm_Role1 ? ChooseBodyMap(*qm_Role1) : BodyMap::Plain;
  const size_t m = static_cast<size_t>(map);
  c.DrawPicture(BodyMaps[m], form.Left + 86, form.Top + 239, true);
  c.DrawPictureRect(FigureStrips[m], form.Left + 86 + p.X - 6, form.Top + 239 + p.Y - 6, frame, true);
}

Tqm_FigureMap::BodyMap Tqm_FigureMap::ChooseBodyMap(const Tqm_Role& role) {
  int64_t a = 0, b = 0;
  for (int w : {2, 3, 4, 6, 7, 8}) a += static_cast<int16_t>(role.FStatus[static_cast<size_t>(w)]);
  b += static_cast<int16_t>(role.FStatus[5]);
  for (int w = 11; w <= 27; ++w) b += static_cast<int16_t>(role.FStatus[static_cast<size_t>(w)]);
  // GroupB wins over GroupA, and castration counts only when both sums are 0: a = 3 with b = 1
  // gives GroupB.
  if (a != 0 && b == 0) return BodyMap::GroupA;
  if (b != 0) return BodyMap::GroupB;
  if (role.FGelded == 1) return BodyMap::Castrated;
  return BodyMap::Plain;
}
