// Building the text catalogue from the embedded content, against parsing the same bytes into JSON
// documents alone (goal: the build within 1.5 times the bare parse), and one lookup with and without
// the Persian shaping.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/RtlShaperFribidi.h"
#include "engine/World.h"
#include "localization/EmbeddedContent.h"
#include "localization/Localizator.h"
#include "localization/TextCatalogue.h"

namespace {

std::size_t ContentBytes() {
    std::size_t n = 0;
    for (const auto& f : content::TextFiles()) n += f.bytes.size();
    return n;
}

void BM_BareParse(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& f : content::TextFiles()) {
            auto doc = nlohmann::json::parse(f.bytes.begin(), f.bytes.end());
            benchmark::DoNotOptimize(doc);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ContentBytes()));
}
BENCHMARK(BM_BareParse);

void BM_BuildCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        auto catalogue = localization::BuildCatalogue(content::TextFiles());
        benchmark::DoNotOptimize(catalogue);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ContentBytes()));
}
BENCHMARK(BM_BuildCatalogue);

class SilentLog : public platform::ILog {
public:
    void Write(platform::LogLevel, std::string_view) override {}
};

// The lookup needs the platform's shaping service, reached through the current World.
struct Platform {
    SilentLog log;
    engine::FribidiShaper shaper;
    engine::World world{[this] {
        platform::Services s;
        s.log = &log;
        s.rtlShaper = &shaper;
        return s;
    }()};
};

void Lookup(benchmark::State& state, Localizator::Language language) {
    Platform platform;
    Localizator::activeLanguage = language;
    benchmark::DoNotOptimize(Localizator::GetTextValue("Finalmenu"));  // the first use builds the catalogue
    for (auto _ : state) benchmark::DoNotOptimize(Localizator::GetTextValue("Finalmenu"));
    Localizator::activeLanguage = Localizator::Language::ENG;
}
void BM_LookupEnglish(benchmark::State& state) {
    Lookup(state, Localizator::Language::ENG);
}
void BM_LookupPersianShaped(benchmark::State& state) {
    Lookup(state, Localizator::Language::FA);
}
BENCHMARK(BM_LookupEnglish);
BENCHMARK(BM_LookupPersianShaped);

// Prints the build-to-parse ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark, else its single run.
        for (const auto& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                nsPerIteration_[name] = r.GetAdjustedRealTime();
                fromMedian_.insert(name);
            } else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !fromMedian_.contains(name)) {
                nsPerIteration_[name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto parse = nsPerIteration_.find("BM_BareParse");
        auto build = nsPerIteration_.find("BM_BuildCatalogue");
        if (parse != nsPerIteration_.end() && build != nsPerIteration_.end() && parse->second > 0)
            std::printf("catalogue build / bare parse: %.2f (goal: at most 1.50)\n",
                        build->second / parse->second);
    }

private:
    std::map<std::string, double> nsPerIteration_;
    std::set<std::string> fromMedian_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
