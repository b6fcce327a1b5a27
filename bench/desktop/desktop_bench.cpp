// Figures of the desktop program (not a test): time from process start to the first frame and peak
// memory with an empty scene, and the frame time of a chat of 1,000 text bubbles against one of 10.
//
//   desktop_bench [--runs N] [--frames N]
//
// MORV_BENCH_FRAMES=<folder> keeps the last frame of each chat as a picture.
// Start-up runs this program again as the desktop program with an empty scene (offscreen unless
// QT_QPA_PLATFORM says otherwise) and reads when its first frame was shown.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "desktop/Backend.h"
#include "desktop/Window.h"
#include "engine/World.h"
#include "platform/Element.h"
#include "platform/Layout.h"
#include "platform/Scenes.h"
#include "platform/Ui.h"

// POSIX leaves this declaration to the program. StartOnce copies the list to extend it for the
// child.
extern char** environ;

namespace {

using platform::Element;

// CLOCK_MONOTONIC is shared by all processes of the system, so a time stamp reported by the child
// can be compared with one taken here.
long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Takes its own copy to sort. With an even count it returns the upper of the two middle values: 1,
// 2, 3, 4 gives 3. An empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct StartFigures {
    // Stays negative when no first frame was reported; main leaves such runs out of the start-up
    // figures.
    double firstFrameMs = -1;
    double peakMb = 0;
};

// One start of the program with an empty scene, from spawn to its first shown frame.
StartFigures StartOnce(const std::string& self, const std::string& dataDir) {
    StartFigures f;
    int out[2];
    if (pipe(out) != 0) return f;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, through which its first-frame line
    // comes back.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {self, "--child-empty", "--frames", "5", "--data-dir", dataDir};
    // Pointers are taken only once args is complete, because a growing vector moves its strings
    // and would leave earlier pointers dangling. The same holds for envs and envp below. Both
    // pointer lists must end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    envs.emplace_back("MORV_REPORT_FIRST_FRAME=1");
    if (!std::getenv("QT_QPA_PLATFORM")) envs.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Read just before the spawn, so that preparing the arguments and environment is not counted
    // as start-up time.
    const long long start = MonotonicNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read loop below would never see the end of the
    // pipe.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return f;
    }
    // Reads to the end before waiting: a child that filled the pipe while nobody read it would
    // block and never exit.
    std::string text;
    char buf[256];
    ssize_t n = 0;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and gives the resource usage of this one process, so each run has its
    // own peak.
    wait4(pid, &status, 0, &usage);
    const auto at = text.find("first-frame-monotonic-ns ");
    // The marker text is 25 characters long, so the number starts at at + 25. Nanoseconds divided
    // by 1e6 give milliseconds.
    if (at != std::string::npos) f.firstFrameMs = (std::atoll(text.c_str() + at + 25) - start) / 1e6;
    // Linux reports ru_maxrss in kilobytes.
    f.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return f;
}

// A chat of `bubbles` text bubbles in a scroll view, built as the chat scene builds its own: a
// vertical layout of rows, each a rounded bubble sized to its wrapped text.
void BuildChat(int bubbles) {
    static const char* const kLines[] = {
        "Are you there?",
        "I can hear something behind the door. It has been scratching for an hour and it will not stop.",
        "Don't open it 😨",
        "Why is the light in the corridor on? I switched it off before I went to bed, I am sure of it.",
        "Я слышу шаги на лестнице",
        "Answer me!",
    };
    auto canvas = Element::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto bg = Element::Create("Background", canvas.get());
    bg->Rect().Stretch();
    bg->AddComponent<platform::Image>()->color = {0.06f, 0.06f, 0.08f, 1};

    // TimeChat looks this element up by the name "Chat" to scroll it, so the two must agree.
    auto view = Element::Create("Chat", canvas.get());
    view->Rect().Stretch();
    view->Rect().SetOffsetMin({0, 120});
    view->Rect().SetOffsetMax({0, -160});
    view->AddComponent<platform::Mask>()->showMaskGraphic = false;
    view->AddComponent<platform::Image>()->color = {0, 0, 0, 1};
    auto content = Element::Create("Content", view.get());
    // Anchored along the top edge with the pivot at the top: the content takes the view's width
    // and grows downward as rows are added.
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().sizeDelta = {0, 0};
    auto column = content->AddComponent<platform::VerticalLayout>();
    column->spacing = 16;
    column->padding = {24, 24, 24, 24};
    content->AddComponent<platform::ContentSizeFitter>()->verticalFit = platform::FitMode::PreferredSize;
    auto sv = view->AddComponent<platform::ScrollView>();
    sv->content = content;

    for (int i = 0; i < bubbles; ++i) {
        auto row = Element::Create("Row", content.get());
        auto rowLayout = row->AddComponent<platform::VerticalLayout>();
        rowLayout->childAlignment =
            i % 2 ? platform::TextAnchor::UpperRight : platform::TextAnchor::UpperLeft;
        rowLayout->childForceExpandWidth = false;
        auto bubble = Element::Create("Bubble", row.get());
        auto image = bubble->AddComponent<platform::Image>();
        image->color =
            i % 2 ? platform::Color{0.2f, 0.35f, 0.6f, 1} : platform::Color{0.18f, 0.18f, 0.22f, 1};
        image->cornerRadius = 22;
        auto bubbleLayout = bubble->AddComponent<platform::VerticalLayout>();
        bubbleLayout->padding = {20, 20, 14, 14};
        bubbleLayout->childForceExpandWidth = false;
        auto label = Element::Create("Text", bubble.get());
        auto text = label->AddComponent<platform::Text>();
        // The running number makes every text different, though the six lines repeat.
        text->text = std::string(kLines[i % 6]) + " #" + std::to_string(i);
        text->fontSize = 30;
        // Caps the label's width so that the long lines wrap and bubbles differ in height.
        label->AddComponent<platform::LayoutElement>()->maxWidth = 480;
    }
    // Lays the content out now, because the scroll position set next depends on its full height.
    platform::RebuildLayoutNow(*content);
    sv->SetVerticalNormalizedPosition(0);  // the newest bubbles, as the chat shows them
}

struct FrameFigures {
    double frameMs = 0;  // the whole frame: engine steps, layout and drawing
    double drawMs = 0;   // drawing alone
    // Graphics drawn in the last frame alone, not an average.
    int drawn = 0;
};

// Builds a fresh backend and world for each size, so the two measurements share no elements. The
// world must be attached before BuildChat, and Shutdown comes last, after the statistics and the
// picture have been read from the backend.
FrameFigures TimeChat(int bubbles, int frames) {
    QTemporaryDir dir;
    desktop::BackendConfig config;
    config.dataDir = dir.path().toStdString();
    desktop::Backend backend(config);
    engine::World world(backend.Services());
    backend.Attach(&world);
    backend.Audio().UseClock();
    BuildChat(bubbles);
    auto sv = world.Find("Chat")->GetComponent<platform::ScrollView>();

    using Clock = std::chrono::steady_clock;
    double draw = 0;
    auto run = [&](int n, bool timed) {
        for (int i = 0; i < n; ++i) {
            // Scrolls back and forth over a few screens at the bottom of the chat, as a reader does.
            sv->ScrollBy((i / 60) % 2 ? -12.0f : 12.0f);
            backend.RunFrame(world, 1.0f / 60);
            if (timed) draw += backend.GetRenderer().LastStats().ms;
        }
    };
    // Thirty untimed frames let first-use work, such as filling caches, happen before the clock
    // starts.
    run(30, false);
    const auto t0 = Clock::now();
    run(frames, true);
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // Both times are averages per frame. main keeps frames at 10 or more, so the division is never
    // by zero.
    FrameFigures f{total / frames, draw / frames, backend.GetRenderer().LastStats().graphics};
    if (const char* dir = std::getenv("MORV_BENCH_FRAMES"))
        backend.Frame().save(QString("%1/chat-%2.png").arg(dir).arg(bubbles));
    backend.Shutdown(world);
    return f;
}

int Child(int argc, char** argv) {
    // The program as it starts, with a scene that holds nothing.
    std::vector<char*> args = {argv[0]};
    // Starts at 2 to drop "--child-empty", which is meant for this program and not for RunApp. The
    // closing null pointer is left out of the count passed on.
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    return desktop::RunApp(static_cast<int>(args.size()) - 1, args.data(),
                           [] { platform::RegisterScene("Empty", [] {}); });
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before anything else, so a child run never starts measurements or children of its
    // own.
    if (argc > 1 && std::strcmp(argv[1], "--child-empty") == 0) return Child(argc, argv);
    int runs = 10, frames = 300;
    // Stops one short of the end because each option reads the argument after it; an option in
    // last place is ignored. Text that is not a number reads as 0 and is raised to the minimum, 1
    // run or 10 frames.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));
    }

    char self[4096] = {};
    // readlink writes no terminating zero. The zeroed buffer and the byte held back supply it.
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) return 1;
    QTemporaryDir startDir;
    std::vector<double> firsts, peaks;
    for (int i = 0; i < runs; ++i) {
        const auto f = StartOnce(self, startDir.path().toStdString());
        if (f.firstFrameMs >= 0) firsts.push_back(f.firstFrameMs);
        peaks.push_back(f.peakMb);
    }
    std::printf(
        "start to first frame (empty scene, %zu of %d runs): median %.1f ms, best %.1f ms, worst %.1f ms "
        "(goal < 150 ms)\n",
        firsts.size(), runs, Median(firsts),
        firsts.empty() ? 0 : *std::min_element(firsts.begin(), firsts.end()),
        firsts.empty() ? 0 : *std::max_element(firsts.begin(), firsts.end()));
    std::printf("peak memory (empty scene): median %.1f MB, worst %.1f MB\n", Median(peaks),
                peaks.empty() ? 0 : *std::max_element(peaks.begin(), peaks.end()));

    // Must be set before QGuiApplication is constructed, since Qt chooses its platform plugin
    // there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A count of 1 shows Qt only the program name and keeps this program's own options from it.
    int qargc = 1;
    QGuiApplication app(qargc, argv);
    const FrameFigures small = TimeChat(10, frames);
    const FrameFigures large = TimeChat(1000, frames);
    std::printf("frame with 10 bubbles:    %.3f ms (drawing %.3f ms, %d graphics drawn)\n", small.frameMs,
                small.drawMs, small.drawn);
    std::printf("frame with 1,000 bubbles: %.3f ms (drawing %.3f ms, %d graphics drawn)\n", large.frameMs,
                large.drawMs, large.drawn);
    std::printf("ratio 1,000 / 10: frame %.2f, drawing %.2f (goal <= 1.3)\n", large.frameMs / small.frameMs,
                large.drawMs / small.drawMs);
    return 0;
}
