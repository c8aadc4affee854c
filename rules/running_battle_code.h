#pragma once

#include <string>

namespace ml {

// The shared code of the running battle (its settings and map seed, as the battle panel shares
// them), kept in a file beside the level's snapshot ("/currentBattle.code") so that a battle
// resumed in a later run can be played again on its own map. The rules keep it as text; the
// battle's settings read it.
class RunningBattleCode {
 public:
  // "" when the running battle's code is not known.
  const std::string& text() const { return code_; }
  // A battle starts, or resumes, with this code ("" for none): the file follows.
  void keep(std::string code);
  // The running level is cleared: the file goes. The code stays known in this run, to play the
  // battle again.
  void removeFile();
  // The code of a battle left in an earlier run, from its file.
  void readFile();
  // The file's code is no code (`problem` says why): the file is kept aside, and the code is not
  // known.
  void setAside(const std::string& problem);

 private:
  std::string code_;
  bool fileBlocked_ = false;  // a file that could not be moved aside is never written over
};

}  // namespace ml
