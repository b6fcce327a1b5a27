// The chat's checkpoint replay and the cost of a frame of a long chat, on the headless backend.
// Goals: the replay of chapter 0 at its last entry (184 bubbles) under 50 ms; a frame of that chat
// within 1.3 times a frame of a chat of 10 bubbles.
#include <benchmark/benchmark.h>

#include <memory>

#include "appstate/ADS.h"
#include "chat/Test.h"
#include "chat/sound/SoundBar.h"
#include "headless/HeadlessApp.h"
#include "menu/StartUI.h"
#include "scenes/SceneList.h"

namespace {

void ResetRun() {
    Test::instance.reset();
    Test::wait = false;
    SoundBar::Instance.reset();
    StartUI::currentChapter = 0;
}
const bool reset = headless::OnNewRun(ResetRun);

// A chat of chapter 0 replayed up to `position` and settled (cover gone, every bubble filled).
struct ReplayedChat {
    headless::HeadlessApp app{[] { scenes::RegisterScenes(); }};
    explicit ReplayedChat(int position) {
        app.Prefs().SetInt("lastChapter", 0);
        app.Prefs().SetInt("lastStop", position);
        StartUI::currentChapter = 0;
        app.Start(1);
        app.RunFor(3.0f);
    }
};

void BM_ReplayCheckpoint(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    std::unique_ptr<headless::HeadlessApp> app;
    for (auto _ : state) {
        state.PauseTiming();
        app.reset();  // the previous run's teardown is not measured
        app = std::make_unique<headless::HeadlessApp>([] { scenes::RegisterScenes(); });
        app->Prefs().SetInt("lastChapter", 0);
        app->Prefs().SetInt("lastStop", position);
        StartUI::currentChapter = 0;
        state.ResumeTiming();
        app->Start(1);  // builds "Game": the chat replays every entry before the position
        app->Step();
    }
}
BENCHMARK(BM_ReplayCheckpoint)->Arg(10)->Arg(184)->Unit(benchmark::kMillisecond);

void BM_FrameOfChat(benchmark::State& state) {
    ReplayedChat chat(static_cast<int>(state.range(0)));
    for (auto _ : state) chat.app.Step();
    state.counters["bubbles"] = static_cast<double>(Test::instance->transformScroll->Children().size());
}
BENCHMARK(BM_FrameOfChat)->Arg(10)->Arg(184)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
