/*
 * Runs the registered benchmarks in an offscreen Qt application, then prints a Markdown table that
 * sets the results against their goals. Rows come in through the add functions: a comparison only
 * names two benchmarks and is resolved after the run, while a figure brings its own value. The
 * collector stores times by benchmark name as the library reports them, and the summary looks the
 * comparisons up there.
 */
#include "summary.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

struct Figure {
    std::string what;
    double value;
    std::string unit;
    double goal;
    // What the value is judged against, in the same unit; 0 when the goal is the value's own.
    double floor = 0;
};

// Comparisons are added by initialisers of namespace-scope constants in other source files, before
// main() and in no fixed order between files. A function's static is built on the first call, so
// the list exists whichever comes first.
std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> list;
    return list;
}
std::vector<Figure>& figures() {
    static std::vector<Figure> list;
    return list;
}

// Keeps the median of every benchmark's repetitions, in nanoseconds.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A single run stands for its own median.
            if (run.aggregate_name == "median" || run.run_type == Run::RT_Iteration) {
                const std::string& args = run.run_name.args;
                // The key leaves out suffixes such as the repetition count, so a comparison can
                // name "BM_UndoRedoNewestStep/steps:1000". The reported time is in the run's own
                // unit: 2.5 ms becomes 2.5 * 1e9 / 1e3 = 2,500,000 ns.
                medians[run.run_name.function_name + (args.empty() ? "" : "/" + args)] =
                    run.GetAdjustedRealTime() * 1e9 /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

std::string shortTime(double nanoseconds) {
    char text[32];
    if (nanoseconds < 1e3) {
        std::snprintf(text, sizeof text, "%.0f ns", nanoseconds);
    } else if (nanoseconds < 1e6) {
        std::snprintf(text, sizeof text, "%.2f µs", nanoseconds / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / 1e6);
    }
    return text;
}

void printSummary(const std::map<std::string, double>& medians) {
    std::printf("\n| what | measured | floor | ratio | goal |\n|---|---|---|---|---|\n");
    for (const Comparison& c : comparisons()) {
        const auto measured = medians.find(c.measured);
        const auto floor = medians.find(c.floor);
        // A command-line filter can leave either side unrun; such a row is dropped.
        if (measured == medians.end() || floor == medians.end()) {
            continue;
        }
        const double ratio = measured->second / floor->second;
        if (c.goal <= 0) {
            std::printf("| %s | %s | %s | %.2f | |\n", c.what.c_str(),
                        shortTime(measured->second).c_str(), shortTime(floor->second).c_str(),
                        ratio);
            continue;
        }
        // The verdict uses the unrounded ratio: 1.204 against a goal of 1.2 prints as 1.20 and
        // MISSED.
        std::printf("| %s | %s | %s | %.2f | ≤ %.2f %s |\n", c.what.c_str(),
                    shortTime(measured->second).c_str(), shortTime(floor->second).c_str(), ratio,
                    c.goal, ratio <= c.goal ? "met" : "MISSED");
    }
    for (const Figure& f : figures()) {
        if (f.goal <= 0) {
            std::printf("| %s | %.2f %s | | | |\n", f.what.c_str(), f.value, f.unit.c_str());
        } else if (f.floor > 0) {
            // Here the goal bounds the ratio, not the value: 11 MB over a floor of 10 MB gives
            // 1.10, which meets a goal of 1.2.
            const double ratio = f.value / f.floor;
            std::printf("| %s | %.2f %s | %.2f %s | %.2f | ≤ %.2f %s |\n", f.what.c_str(), f.value,
                        f.unit.c_str(), f.floor, f.unit.c_str(), ratio, f.goal,
                        ratio <= f.goal ? "met" : "MISSED");
        } else {
            std::printf("| %s | %.2f %s | | | ≤ %g %s |\n", f.what.c_str(), f.value,
                        f.unit.c_str(), f.goal, f.value <= f.goal ? "met" : "MISSED");
        }
    }
}

} // namespace

void addComparison(Comparison comparison) {
    comparisons().push_back(std::move(comparison));
}

// Rows are not merged, so a benchmark function entered several times adds one each time.
void addFigure(const std::string& what, double value, const std::string& unit, double goal) {
    figures().push_back({what, value, unit, goal});
}

void addMeasure(const std::string& what, double value, const std::string& unit) {
    figures().push_back({what, value, unit, 0});
}

void addFigureAgainst(const std::string& what, double value, double floor,
                      const std::string& unit, double goal) {
    figures().push_back({what, value, unit, goal, floor});
}

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmarks and the processes they start keep settings and recovery copies in a home
    // of their own, never the user's.
    const QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME"}) {
        qputenv(variable, home.path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // A missed goal shows only in this table; the exit status stays 0.
    printSummary(collector.medians);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
