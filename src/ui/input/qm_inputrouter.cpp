// The input router's own steps in the lists it shares with the features.
#include "ui/input/qm_inputrouter.h"

#include "world/drel_childman.h"
#include "world/qm_role.h"

Tqm_InputRouter* qm_InputRouter = nullptr;

Tqm_InputRouter::Tqm_InputRouter() {
  using R = Tqm_InputRegistry;
  AddOwnHotKeys();
  // A press away from the work zone stops the role's automatic work.
  Registry.WorkCancelSteps.Add(R::kWorkCancelRole, [] {
    if (qm_Role1) qm_Role1->ContinueAutoWork(false);
  });
  // A right press on a child.
  Registry.MapObjectRightPresses.Add(R::kRightObjectChild, [](TObject* hover, const TInputMouse&) {
    auto* child = dynamic_cast<TDrel_ChildMan*>(hover);
    if (child) child->RightSelect();
    return child != nullptr;
  });
}
