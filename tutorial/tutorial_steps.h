#pragma once

#include <vector>

#include "rules/tutorial.h"
#include "tutorial/tutorial_step.h"

namespace ml {

// The step sequencer of a teaching level. A step starts when the game reports the event it
// waits for (the first one when the level starts); it shows its picture, starts its
// conversation and makes the player do its clicks in order, the board and the controls taking
// nothing else meanwhile. A step without clicks is done at once and the next one waits.
class TutorialSteps : public PartOf<TutorialSteps, Tutorial> {
 public:
  std::vector<TutorialStep> tutorials;
  TutorialStep currentTutorial;  // the step started last
  ForceClickObject currentForceClickObject;

  // The running tutorial of the scene, if it has one.
  static TutorialSteps* current();

  void start() override;
  void triggerTutorial(Trigger type) override;
  void clickAt(int clickedX, int clickedY, ForceButtons button) override;
  int stepForSnapshot() override;
  void continueAt(int step) override;
  SnapshotNote lastSnapshotNote() const override { return {savedStep_, savedUnderWay_}; }
  void rememberSnapshot(SnapshotNote note) override {
    savedStep_ = note.step;
    savedUnderWay_ = note.underWay;
  }

  // Makes click number `currentForceClickId` of the current step the forced one.
  void setForceData();
  bool finished() const { return currentTutorialId >= static_cast<int>(tutorials.size()); }

 private:
  static void showMarker(const ForceClickObject& click);
  // What the last snapshot kept: its step, and whether that step's clicks were under way.
  int savedStep_ = -1;
  bool savedUnderWay_ = false;
};

}  // namespace ml
