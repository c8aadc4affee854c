#pragma once

#include "engine/part.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace ml {

// The tutorial as the rules see it: the events they report and the forced click they obey.
// The step sequencer of tutorial levels fills it in; a level without a tutorial has none.
class Tutorial : public Part {
 public:
  enum class Trigger {
    Start = 0,
    MoveUnit,
    KillUnit,
    BuyUnit,
    MergeUnit,
    BuyWall,
    BuyFarm,
    NextDay,
    KillBush,
    AllTrigger
  };
  enum class ForceButtons {
    None = 0,
    NextDay,
    BuyUnit,
    BuyUnit1,
    BuyUnit2,
    BuyUnit3,
    BuyUnit4,
    BuyBuilding,
    BuyWall1,
    BuyWall2,
    BuyFarm
  };

  static inline Ref<Tutorial> tutorial;

  int currentTutorialId = 0;
  int currentForceClickId = 0;
  bool hasCurrentForceClickPosition = false;
  Cell currentForceClickPosition;
  ForceButtons currentForceClickButton = ForceButtons::None;

  virtual void triggerTutorial(Trigger type) = 0;
  // A click on the board (a cell, `None`) or on a control (its button) while a click is forced.
  virtual void clickAt(int clickedX, int clickedY, ForceButtons button) = 0;
  // The step that a level snapshot written now keeps.
  virtual int stepForSnapshot() { return currentTutorialId; }
  // An undo brought back a snapshot that kept `step`: the tutorial continues there.
  virtual void continueAt(int /*step*/) {}
  // What the tutorial keeps of the last snapshot written beyond its step (whether its clicks
  // were under way); the undo history, which keeps many snapshots, hands it back with each.
  struct SnapshotNote {
    int step = -1;
    bool underWay = false;
  };
  virtual SnapshotNote lastSnapshotNote() const { return {}; }
  virtual void rememberSnapshot(SnapshotNote /*note*/) {}

  // Reports an event to the running tutorial, if there is one.
  static void trigger(Trigger type) {
    if (tutorial) tutorial->triggerTutorial(type);
  }
  static bool running() { return static_cast<bool>(tutorial); }
  static bool forcedClickActive() { return tutorial && tutorial->hasCurrentForceClickPosition; }
  // Whether the board accepts a tap on the cell (x, y): always without a forced click; while
  // one is active only on its cell, and on no cell while it names a control.
  static bool isClickAllowedByForcedClick(int x, int y) {
    if (!forcedClickActive()) return true;
    return tutorial->currentForceClickButton == ForceButtons::None && tutorial->currentForceClickPosition.x == x &&
           tutorial->currentForceClickPosition.y == y;
  }
  // The tap hint: a tap on the board or a press of a control.
  static void reportClickAt(int clickedX, int clickedY, ForceButtons button) {
    if (tutorial) tutorial->clickAt(clickedX, clickedY, button);
  }
};

// The speech bubbles as the rules see them.
class SpeechSystem : public Part {
 public:
  static inline Ref<SpeechSystem> speechSystem;
  virtual void stopSpeechBubbles() = 0;
  virtual void stopSpeechBubblesWhenPos(int x, int y) = 0;
};

}  // namespace ml
