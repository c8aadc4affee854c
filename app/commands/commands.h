#pragma once

#include <string>
#include <vector>

namespace ml {

// The commands of the one executable; each returns the process's exit code and reports usage
// errors by throwing UsageError.
int runScriptCommand(const std::vector<std::string>& args);
int runSimCommand(const std::vector<std::string>& args);
int runGenerateCommand(const std::vector<std::string>& args);
int runCheckLevelsCommand(const std::vector<std::string>& args);
int runCampaignCurveCommand(const std::vector<std::string>& args);
int runBenchCommand(const std::vector<std::string>& args);
int runHeadlessDemo(const std::vector<std::string>& args);
int runReplayCommand(const std::vector<std::string>& args);
int runDuelCommand(const std::vector<std::string>& args);

// How a game is set up to play a recording again (its options, nothing kept on disk).
struct GameOptions;
struct ReplayFile;
GameOptions replayOptions(const ReplayFile& replay);

// Renders the running engine's current frame to a PNG; none in a build without a renderer.
using FrameRenderer = bool (*)(const std::string& path, int width, int height, std::string* error);
void setFrameRenderer(FrameRenderer renderer);
FrameRenderer frameRenderer();

// Draws the running engine's current frame `frames` times offscreen and gives the median
// milliseconds of one; none (negative) in a build without a renderer.
using FrameDrawTimer = double (*)(int width, int height, int frames);
void setFrameDrawTimer(FrameDrawTimer timer);
FrameDrawTimer frameDrawTimer();

}  // namespace ml
