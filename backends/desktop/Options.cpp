/*
 * Turns the command line into a LaunchOptions value and keeps one such value for the whole run.
 * ParseOptions builds its result locally and stops at the first bad argument, so a failed parse
 * leaves the stored options alone. SetCurrentLaunch has to run before CurrentLaunch or
 * StartChapter can give anything but the defaults.
 */
#include "desktop/Options.h"

#include <charconv>

namespace desktop {

namespace {
LaunchOptions g_launch;

// The number has to fill the whole string: "12" and "-3" pass, while "12x", "+3", " 3" and an
// empty string fail. A number too large for int fails as well.
bool ParseInt(const std::string& s, int* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && p == end && !s.empty();
}
}  // namespace

std::string UsageText() {
    return "usage: morvelina2 [--chapter N] [--opened-notification ID] [--data-dir DIR]\n"
           "                  [--frames N] [--screenshot FILE] [--window WxH]\n";
}

std::optional<LaunchOptions> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    LaunchOptions o;
    auto fail = [&](const std::string& message) -> std::optional<LaunchOptions> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Every option takes one value, either as the next argument or after '='.
        std::string name = a, value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--data-dir=/a=b" gives the value "/a=b".
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // Moves i past the value it takes, so the loop does not read that value as an option. It
        // takes the next argument even when that begins with "--".
        auto next = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        int n = 0;
        if (name == "--chapter") {
            if (!next() || !ParseInt(value, &n) || n < 0) return fail("--chapter needs a chapter number");
            o.chapter = n;
        } else if (name == "--opened-notification") {
            if (!next() || !ParseInt(value, &n)) return fail("--opened-notification needs a notification id");
            o.openedNotification = n;
        } else if (name == "--data-dir") {
            if (!next() || value.empty()) return fail("--data-dir needs a folder");
            o.dataDir = value;
        } else if (name == "--frames") {
            if (!next() || !ParseInt(value, &n) || n < 1) return fail("--frames needs a positive count");
            o.frames = n;
        } else if (name == "--screenshot") {
            if (!next() || value.empty()) return fail("--screenshot needs a file name");
            o.screenshot = value;
        } else if (name == "--window") {
            int w = 0, h = 0;
            std::size_t x = 0;
            // The tests run left to right, and x has to be found before substr uses it. "450x800"
            // gives 450 and 800; "4x5x6" fails because "5x6" is not a number.
            if (!next() || (x = value.find('x')) == std::string::npos || !ParseInt(value.substr(0, x), &w) ||
                !ParseInt(value.substr(x + 1), &h) || w < 16 || h < 16)
                return fail("--window needs a size such as 450x800");
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // A screenshot without a frame count means a run of one frame, since 0 would run until closed.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return o;
}

// Returns the stored object itself, so a reference kept by a caller shows the values of a later
// SetCurrentLaunch.
const LaunchOptions& CurrentLaunch() {
    return g_launch;
}
void SetCurrentLaunch(LaunchOptions options) {
    g_launch = std::move(options);
}
std::optional<int> StartChapter() {
    return g_launch.chapter;
}

}  // namespace desktop
