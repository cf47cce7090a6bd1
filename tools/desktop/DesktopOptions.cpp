/*
 * Turns the command line into a DesktopOptions and holds the usage and version texts. The window's
 * own options are described as handlers that write straight into the caller's options, and
 * parseSimArguments gets them along with the simulator's. Checks that need the whole line come
 * after that call, so the order of the arguments does not matter to them. The first problem found
 * is returned as text, and options may then be partly filled.
 */
#include "tools/desktop/DesktopOptions.h"

#include "engine/Numbers.h"
#include "tools/sim/SimArguments.h"

// QUILMORE_DESKTOP_ASSETS is joined in at compile time, so the default printed here is the one
// parseDesktopArguments falls back to.
const char* const kDesktopUsage =
    "usage: quilmore [OPTIONS]\n"
    "Plays Quilmore in a window. Mouse (a double-click is one press) or touch to play, Escape or\n"
    "Backspace for back, M for sound on and off, F11 or Alt+Enter for fullscreen. In a level the\n"
    "wheel (or + and -) zooms the picture, a drag moves it, 0 shows it whole.\n"
    "  --assets DIR           folder of the game's assets (default: " QUILMORE_DESKTOP_ASSETS ")\n"
    "  --frame WxH            device frame in pixels, e.g. 1080x1920 (default: a 3:4 window fitting the screen)\n"
    "  --settings FILE        keep saved progress in FILE (default: $XDG_DATA_HOME/quilmore/settings,\n"
    "                         else ~/.local/share/quilmore/settings)\n"
    "  --seed N               seed of the game's random numbers (default 1)\n"
    "  --start CLASS          first screen instead of the splash\n"
    "  --set NAME=VALUE       set a game-state variable before the first screen (repeatable)\n"
    "  --date YYYY-MM-DD      the local date for today's puzzle (default: the clock's)\n"
    "  --script FILE          play a simulator script in real time, then go on playing\n"
    "  --screenshot FILE      write a PNG of the window's picture at --at SECONDS of game time and exit;\n"
    "                         the game then steps exactly 1/60 s per frame\n"
    "  --at SECONDS           game time of the screenshot (default: when the script ends, else 0)\n"
    "  --quit-after-frames N  end right after the Nth frame is shown, writing nothing and tearing\n"
    "                         nothing down; the game then steps exactly 1/60 s per frame\n"
    "  --ads                  show the house ads (banner, rectangle, icon, more-games page)\n"
    "  --help                 print this and exit\n"
    "  --version              print the version and exit\n";

const char* const kDesktopVersion = "quilmore " QUILMORE_VERSION "\n";

namespace {

// The longest game time a screenshot may wait for: a day, as a simulator wait.
constexpr double kLatestShot = 86400.0;
// As many frames as a day has.
constexpr long long kMostFrames = 86400LL * 60LL;

}  // namespace

std::string parseDesktopArguments(const std::vector<std::string>& args, DesktopOptions& options) {
    bool atGiven = false;
    const ExtraOptions extra{
        {{"--script", [&](const std::string& value) { options.script = value; return std::string(); }},
         {"--screenshot", [&](const std::string& value) { options.screenshot = value; return std::string(); }},
         {"--at",
          [&](const std::string& value) {
              const auto seconds = engine::readNumber<double>(value);
              // The range test is written positively and then negated so that NaN, which fails
              // both comparisons, is refused too; 0 and 86400 themselves pass.
              if (!seconds || !(*seconds >= 0.0 && *seconds <= kLatestShot)) {
                  return "--at takes game seconds from 0 to 86400, not '" + value + "'";
              }
              options.at = *seconds;
              atGiven = true;
              // The return type is deduced, so this has to be a std::string like the error above;
              // a bare "" would not compile.
              return std::string();
          }},
         {"--quit-after-frames",
          [&](const std::string& value) {
              const auto frames = engine::readNumber<long long>(value);
              // The text repeats kMostFrames by hand (86400 * 60 = 5184000), so change both
              // together. Zero is refused because in options it means play on.
              if (!frames || *frames < 1 || *frames > kMostFrames) {
                  return "--quit-after-frames takes a count of frames from 1 to 5184000, not '" + value + "'";
              }
              options.quitAfterFrames = *frames;
              return std::string();
          }}},
        {{"--ads", [&] { options.ads = true; }}, {"--help", [&] { options.help = true; }},
         {"--version", [&] { options.version = true; }}}};
    std::vector<std::string> rest;
    if (std::string problem = parseSimArguments(args, options.game, extra, rest); !problem.empty()) {
        return problem;
    }
    if (!rest.empty()) {
        return "unexpected argument " + rest.front() + " (scripts go after --script)";
    }
    // Tested only now, since --at may stand before --screenshot.
    if (atGiven && options.screenshot.empty()) {
        return "--at goes with --screenshot";
    }
    // Filled in after parsing, so a folder that was given wins.
    if (options.game.assets.empty()) {
        options.game.assets = QUILMORE_DESKTOP_ASSETS;
    }
    return "";
}
