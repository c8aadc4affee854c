#include "campaign/campaign_map.h"

#include <utility>

#include "campaign/level_node.h"
#include "campaign/map_player.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "presentation/fade_in_script.h"
#include "rules/ad_manager.h"
#include "rules/data_manager.h"
#include "rules/game_board.h"

namespace ml {

namespace {
constexpr float kLevelStartDelay = 0.2f;
constexpr float kButtonDelay = 4;
constexpr float kNoticeSeconds = 2.5f;
constexpr float kTapSlop = 8;  // pixels the pointer may move between press and release of a tap
// A pending win sound that no rule of the arrival plays sounds this long after the screen
// opened, as the revealed levels appear.
constexpr float kWinSoundDelay = 0.6f;
// The parts of the end sequence, faded in one after another inside "Texts".
const char* const kEndParts[] = {"The End", "Thank you", "Presented", "Medal"};
// The kind of every node of the map, path points included.
const Kind kLevelKind{"Level"};

bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
LevelNode* nodeOf(GameObject* o) { return o ? o->get<LevelNode>() : nullptr; }

Routine fadeIn(GameObject& part) {
  part.setActive(true);
  FadeInScript* fade = part.get<FadeInScript>();
  if (!fade) fade = &part.add<FadeInScript>();
  bool done = false;
  fade->startFading([&done] { done = true; });
  while (!done && !part.destroyed()) co_await nextFrame();
  // The fade stops a step short of opaque; the end's parts stay fully drawn.
  if (Picture* p = part.get<Picture>())
    p->color.a = 1;
  else if (Label* l = part.get<Label>())
    l->color.a = 1;
}
}  // namespace

void CampaignMap::start() {
  // Started on this screen: "preload" makes the objects of the whole run first.
  if (!DataManager::dataManager || !GameBoard::gameboard) {
    Engine::current().loadScene("preload");
    return;
  }
  if (!levelParent || !player) return;
  map = this;
  DataManager& data = *DataManager::dataManager;
  Engine& engine = Engine::current();
  const std::vector<GameObject*> children = levelParent->children();
  for (size_t i = 1; i < children.size(); ++i)
    if (LevelNode* node = nodeOf(children[i]); node && !node->pathPoint) children[i]->setActive(false);
  for (GameObject* child : children)
    if (LevelNode* node = nodeOf(child); node && !node->pathPoint)
      node->playable = engine.hasScene("Map" + std::to_string(mapId) + "Level" + std::to_string(node->level));

  const std::vector<int> completed = data.getCompletedLevelsListByMap(mapId);
  firstVisit_ = completed.empty();
  for (int n : completed) {
    if (LevelNode* node = nodeOf(levelParent->findChild("Level" + std::to_string(n))))
      node->setCompleted();
    else
      logLine("The completed level " + std::to_string(n) + " has no node on this map");
    if (n == lastLevel && n == data.newCompletedLevel) startTheEnd();
  }
  placeFigure();
  celebrateArrival();
  setConnectionToAllLevel();
  data.save();  // the opening of a map is one of the moments the progress is kept
}

void CampaignMap::placeFigure() {
  DataManager& data = *DataManager::dataManager;
  const int current = data.getCurrentLevelIdByMap(mapId);
  GameObject* node = levelParent->findChild("Level" + std::to_string(current));
  if (!node || !nodeOf(node)) {
    // A stored level that names no node of this map would leave the figure on nothing: it starts
    // on the map's first level instead.
    node = levelParent->child(0);
    const int first = nodeOf(node) ? nodeOf(node)->level : 1;
    logLine("The current level " + std::to_string(current) + " has no node on this map; the figure stands on level " +
            std::to_string(first));
    data.setCurrentLevelIdByMap(mapId, first);
  }
  if (!node) return;
  node->setActive(true);  // the figure never stands on a hidden node
  const Vec3 at = node->position();
  player->gameObject().setPosition({at.x, at.y, -1});
}

void CampaignMap::celebrateArrival() {
  DataManager& data = *DataManager::dataManager;
  const int current = data.getCurrentLevelIdByMap(mapId);
  bool rateBoxShown = false;
  if (data.newCompletedLevel >= 1) {
    data.newCompletedLevel = 0;
    playWinSound = true;
    // A build without a store page has nowhere to rate: it asks nothing, and asks once a build
    // with one is played.
    const bool storePage = !Engine::current().services().app.storeAddress.empty();
    if (mapId == 1 && !data.rateBoxShown && storePage && current >= 15 && current <= 99) {
      setRatingBoxActive(true);
      data.rateBoxShown = true;  // saved as the screen's start ends
      rateBoxShown = true;
    }
  }
  if (mapId == 1 && current >= 5 && !rateBoxShown) {
    if (Engine::current().services().adverts().isReady("video")) {
      advertShowing_ = AdManager::triggerShowAds([self = Ref<CampaignMap>(this)](Adverts::Result result) {
        if (self) self->handleAdvertisementResult(result);
      });
      if (!advertShowing_ && playWinSound) playPendingWinSound();
    } else if (playWinSound) {
      playPendingWinSound();
    }
    return;
  }
  // The rules leave the sound to the screen here: the rating box's buttons play it, and
  // otherwise it sounds as the revealed levels appear.
  if (playWinSound && !rateBoxShown) startRoutine(pendingWinSound());
}

Routine CampaignMap::pendingWinSound() {
  co_await waitSeconds(kWinSoundDelay);
  if (playWinSound && !shown(rateBox) && !advertShowing_) playPendingWinSound();
}

void CampaignMap::setConnectionToAllLevel() {
  logLine("Map levels: " + std::to_string(LevelNode::levelList.size()));
  for (const Ref<LevelNode>& ref : LevelNode::levelList)
    if (LevelNode* node = ref.get()) node->connectedLevel.clear();
  for (const Ref<LevelNode>& ref : LevelNode::levelList) {
    LevelNode* a = ref.get();
    if (!a) continue;
    for (const Ref<LevelNode>& next : a->nextLevel)
      if (LevelNode* b = next.get()) {
        a->connectLevel(*b);
        b->connectLevel(*a);
      }
  }
}

void CampaignMap::resetAllDistances() {
  for (const Ref<LevelNode>& ref : LevelNode::levelList)
    if (LevelNode* node = ref.get()) {
      node->distance = -1;
      // The marks of an earlier search go too: a stale predecessor must not lead a walk astray.
      node->checkedLevel = false;
      node->previousPathLevel.reset();
    }
}

std::vector<Ref<LevelNode>> CampaignMap::findPathToTargetLevel(LevelNode& start, LevelNode& finish) {
  resetAllDistances();
  path.clear();
  start.distance = 0;
  std::vector<LevelNode*> open{&start};
  bool found = &start == &finish;
  // Every node enters the open list once at most, so the search ends when the list is empty:
  // however far away the finish lies, or when it cannot be reached at all.
  while (!open.empty() && !found) {
    size_t best = 0;
    for (size_t i = 1; i < open.size(); ++i)
      if (open[i]->distance < open[best]->distance) best = i;
    LevelNode* taken = open[best];
    taken->checkedLevel = true;
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    for (const Ref<LevelNode>& ref : taken->connectedLevel) {
      LevelNode* c = ref.get();
      if (!c || c->distance != -1) continue;
      c->distance = taken->distance + 1;
      c->previousPathLevel = taken;
      open.push_back(c);
      if (c == &finish) {
        found = true;
        break;
      }
    }
  }
  if (!found) {
    logLine("No path from " + start.gameObject().name() + " to " + finish.gameObject().name());
    return path;
  }
  for (LevelNode* node = &finish; node; node = node == &start ? nullptr : node->previousPathLevel.get()) {
    logLine(node->gameObject().name());
    path.emplace_back(node);
  }
  return path;
}

LevelNode* CampaignMap::getCurrentLevel() const {
  const MapPlayer* figure = player.get();
  if (!figure) return nullptr;
  for (GameObject* o : Engine::current().physics().overlapCircle(figure->gameObject().position().xy(), 0.1f))
    if (o->kind() == kLevelKind)
      if (LevelNode* node = o->get<LevelNode>()) return node;
  return nullptr;
}

void CampaignMap::update() {
  Engine& engine = Engine::current();
  if (levelNotice && levelNotice->activeSelf() && engine.time() >= noticeUntil_) levelNotice->setActive(false);
  // The notice, when there is one, takes the hint's place; a starting level ends its need.
  show(hint, firstVisit_ && !shown(levelNotice) && !startingLevel_);
  const Input& input = engine.input();
  // A tap is a press and a release close together: a press that goes on to drag the view
  // neither walks nor starts a level. The screen's controls take their own taps, also one that
  // closed its control before this update (a quick tap is pressed and let go in one frame).
  if (input.primaryDown())
    pressedAt_ = pointerWentDownOnControl() ? std::nullopt : std::optional<Vec2>(input.pointerPosition());
  if (!input.primaryUp() || !pressedAt_) return;
  const Vec2 pressed = *std::exchange(pressedAt_, std::nullopt);
  if ((input.pointerPosition() - pressed).length() > kTapSlop) return;
  const Camera* camera = Camera::main();
  tapAt(camera ? camera->screenToWorld(pressed) : pressed);
}

void CampaignMap::tapAt(Vec2 world) {
  MapPlayer* figure = player.get();
  // No taps while the figure walks, the rating box or the end is shown, or a level starts.
  if (!figure || figure->isMoving || figure->target || shown(rateBox) || shown(theEndCanvas) || startingLevel_) return;
  GameObject* hit = Engine::current().physics().overlapPoint(world);
  if (!hit || !(hit->kind() == kLevelKind)) return;
  LevelNode* tapped = hit->get<LevelNode>();
  if (!tapped) return;
  LevelNode* current = getCurrentLevel();
  if (tapped == current) {
    startLevel(*tapped);
    return;
  }
  if (!current) return;
  findPathToTargetLevel(*tapped, *current);
  if (!tapped->moveable) return;
  figure->walk(path);
}

void CampaignMap::startLevel(LevelNode& node) {
  if (node.pathPoint) return;
  if (!node.playable) {
    logLine("Level " + std::to_string(node.level) + " of map " + std::to_string(mapId) + " has no level file yet");
    showNotice("Level " + std::to_string(node.level) + " is still being built");
    return;
  }
  DataManager& data = *DataManager::dataManager;
  data.setCurrentLevelIdByMap(mapId, node.level);
  data.save();
  // Set before anything else: a second tap during the wait must not start the level twice.
  startingLevel_ = true;
  startRoutine(startLevelRoutine(node.level));
}

Routine CampaignMap::startLevelRoutine(int level) {
  if (MapPlayer* figure = player.get()) figure->startMove();
  playClip(startLevelSound);
  if (GameBoard* board = GameBoard::gameboard.get()) board->playedLevelInRow += 1;
  co_await waitSeconds(kLevelStartDelay);
  Engine& engine = Engine::current();
  const int current = DataManager::dataManager ? DataManager::dataManager->getCurrentLevelIdByMap(mapId) : level;
  engine.services().analytics.send("LevelStart", {{"Map", mapId}, {"Level", current}});
  engine.loadScene("Map" + std::to_string(mapId) + "Level" + std::to_string(level));
}

void CampaignMap::playClip(const AudioClip& clip) {
  AudioSource* source = sound.get();
  if (!source || !clip) return;
  source->stop();
  source->setClip(clip);
  source->play(clip);
}

void CampaignMap::playPendingWinSound() {
  playWinSound = false;
  playClip(newLevelSound);
}

void CampaignMap::setRatingBoxActive(bool active) { show(rateBox, active); }

void CampaignMap::gotoRating() {
  setRatingBoxActive(false);
  Engine::current().services().links.openStorePage();
}

void CampaignMap::handleAdvertisementResult(Adverts::Result result) {
  advertShowing_ = false;
  switch (result) {
    case Adverts::Result::Failed:
      logError("The ad failed to be shown.");
      break;
    case Adverts::Result::Skipped:
      logLine("The ad was skipped before reaching the end.");
      break;
    case Adverts::Result::Finished:
      logLine("The ad was successfully shown.");
      break;
    default:
      return;
  }
  if (playWinSound) playPendingWinSound();
}

void CampaignMap::startTheEnd() {
  if (!theEndCanvas) return;
  show(theEndCanvas, true);
  startRoutine(theEnd());
}

Routine CampaignMap::theEnd() {
  GameObject* canvas = theEndCanvas.get();
  GameObject* background = canvas ? canvas->findChild("Background") : nullptr;
  GameObject* texts = canvas ? canvas->findChild("Texts") : nullptr;
  if (!background || !texts) co_return;
  for (GameObject* part : texts->children()) part->setActive(false);  // each shows when its turn comes
  texts->setActive(false);
  co_await fadeIn(*background);
  texts->setActive(true);
  for (const char* name : kEndParts)
    if (GameObject* part = texts->findChild(name)) co_await fadeIn(*part);
  co_await waitSeconds(kButtonDelay);
  if (GameObject* button = texts->findChild("Button")) button->setActive(true);
}

std::vector<std::string> CampaignMap::endSequenceShown() const {
  std::vector<std::string> out;
  GameObject* canvas = theEndCanvas.get();
  if (!canvas || !canvas->activeSelf()) return out;
  for (const char* name : {"Background", "Texts"})
    if (GameObject* part = canvas->findChild(name); part && part->activeSelf()) out.push_back(name);
  if (GameObject* texts = canvas->findChild("Texts"); texts && texts->activeSelf())
    for (GameObject* part : texts->children())
      if (part->activeSelf()) out.push_back(part->name());
  return out;
}

void CampaignMap::showNotice(const std::string& text) {
  GameObject* notice = levelNotice.get();
  if (!notice) return;
  if (GameObject* t = notice->findChild("Text"))
    if (Label* l = t->get<Label>()) l->text = text;
  notice->setActive(true);
  noticeUntil_ = Engine::current().time() + kNoticeSeconds;
}

}  // namespace ml
