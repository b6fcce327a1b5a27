#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the desktop program was started with.
struct LaunchOptions {
    std::optional<int> chapter;             // --chapter N: open the chat at chapter N
    std::optional<int> openedNotification;  // --opened-notification ID
    std::string dataDir;                    // --data-dir DIR (empty: the user's data folder)
    int frames = 0;                         // --frames N: quit after N frames (0: run until closed)
    std::string screenshot;                 // --screenshot FILE: save the last frame as PNG
    int windowWidth = 450;                  // --window WxH: initial window size in logical pixels
    int windowHeight = 800;
};

// Parses the command line (argv[0] is the program). On an unknown or malformed option returns
// nothing and puts a message in `error`.
std::optional<LaunchOptions> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string UsageText();

// The options of this run, for whatever reads them after start-up (set by the program's start).
const LaunchOptions& CurrentLaunch();
void SetCurrentLaunch(LaunchOptions options);

// The chapter asked for with --chapter, if any.
std::optional<int> StartChapter();

}  // namespace desktop
