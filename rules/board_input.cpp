#include "rules/board_input.h"

#include <cstdio>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/rounding.h"
#include "engine/ui.h"
#include "rules/area.h"
#include "rules/board_kinds.h"
#include "rules/buildable_field.h"
#include "rules/button_control.h"
#include "rules/city.h"
#include "rules/field.h"
#include "rules/game_board.h"
#include "rules/level_snapshot.h"
#include "rules/moveable_field.h"
#include "rules/refused_tap.h"
#include "rules/tutorial.h"
#include "rules/undo_history.h"
#include "rules/unit.h"

namespace ml {

namespace {
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

bool BoardInput::pointerOverControl() {
  return pointerWentDownOnControl() || controlAt(Engine::current().input().pointerPosition()) != nullptr;
}

void BoardInput::dispatchTap() {
  Engine& engine = Engine::current();
  const Vec2 screen = engine.input().pointerPosition();
  const Camera* camera = Camera::main();
  const Vec2 world = camera ? camera->screenToWorld(screen) : screen;
  const float px = world.x, py = world.y;
  GameObject* hit = engine.physics().overlapPoint(world);
  const Kind kind = hit ? hit->kind() : Kind();

  // The undo point before a move or a purchase; the file follows the board once it has settled.
  LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get();
  if (snapshot && (kind == kinds::MoveableField || kind == kinds::BuildableField)) snapshot->save();
  if (kind == kinds::MoveableField || kind == kinds::BuildableField) UndoHistory::beforeAction();
  const bool allowed = Tutorial::isClickAllowedByForcedClick(static_cast<int>(px + 0.5f), static_cast<int>(py + 0.5f));
  const int rx = roundToIntHalfEven(px), ry = roundToIntHalfEven(py);
  Tutorial::reportClickAt(rx, ry, Tutorial::ForceButtons::None);
  logLine("Click at" + number(px) + "/" + number(py));
  logLine("Click at round:" + std::to_string(rx) + "/" + std::to_string(ry));

  // A tap where the selected knight cannot go says why, and the knight stays selected.
  if (const Unit* focused = Unit::getUnitByFocus();
      focused && allowed && kind != kinds::MoveableField && kind != kinds::BuildableField) {
    const Unit* tapped = kind == kinds::Unit ? hit->get<Unit>() : nullptr;
    if (!(tapped && tapped->team == focused->team) && RefusedTap::explain(*focused, rx, ry)) return;
  }

  ButtonControl* controls = ButtonControl::buttonControl.get();
  bool tappedKnight = false, markerRefused = false;
  // While the tutorial forces a click, the board takes a tap only on the forced cell.
  if (!allowed) {
    logLine("Tap refused by the tutorial");
  } else if (kind == kinds::Unit) {
    if (Unit* knight = hit->get<Unit>()) {
      knight->clickOnUnit();
      tappedKnight = true;
    }
  } else if (kind == kinds::MoveableField) {
    if (const Unit* focused = Unit::getUnitByFocus())
      if (SpeechSystem* speech = SpeechSystem::speechSystem.get())
        speech->stopSpeechBubblesWhenPos(focused->cellX(), focused->cellY());
    if (MoveableField* marker = hit->get<MoveableField>()) markerRefused = !marker->clickOnMoveableField();
    if (snapshot) snapshot->keepWhenSettled();
    if (controls) {
      ButtonControl::refreshUndoButtons();
      controls->checkPulseNextDay();
    }
  } else if (kind == kinds::BuildableField) {
    if (BuildableField* marker = hit->get<BuildableField>()) marker->clickOnBuildableField();
    if (snapshot) snapshot->keepWhenSettled();
    if (controls) {
      ButtonControl::refreshUndoButtons();
      controls->checkPulseNextDay();
    }
    City::checkPulseCities();
  } else if (kind == kinds::Field) {
    if (Field* field = hit->get<Field>()) field->clickOnField();
  } else if (kind == kinds::Plant || kind == kinds::City || kind == kinds::Building) {
    const Cell cell = cellOf(hit->position());
    if (Field* field = Field::getFieldAtPosition(cell.x, cell.y)) field->clickOnField();
  }

  if (Unit* focused = Unit::getUnitByFocus();
      focused && !tappedKnight && !markerRefused && !Tutorial::forcedClickActive())
    focused->setFocus(false);
}

}  // namespace ml
