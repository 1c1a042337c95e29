// Window benchmarks on the offscreen platform: a whole N = 100 session through TfmExample,
// and a hundred sessions in a row, so that the log holds about a million lines.
#include "app/tfm_example.h"
#include "bench/figure_summary.h"
#include "bench/null_window.h"
#include "bench/paired_samples.h"
#include "bench/random_system.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace tebrisol::bench {

namespace {

std::vector<QString> ToQStrings(const std::vector<std::string>& texts)
{
    std::vector<QString> q;
    q.reserve(texts.size());
    for (const std::string& t : texts)
        q.push_back(QString::fromStdString(t));
    return q;
}

struct Session {
    std::vector<std::string> texts = SessionTexts(SystemTexts(Numbers::kDecimals));
    std::vector<QString> qtexts = ToQStrings(texts);
    double steps = static_cast<double>(texts.size());
};

// As the user does it: the text goes into meInput, then Run. Returns the time of each step.
std::vector<double> TypeSteps(TfmExample& window, const QString* begin, const QString* end)
{
    std::vector<double> step_ns;
    step_ns.reserve(static_cast<std::size_t>(end - begin));
    for (const QString* text = begin; text != end; ++text) {
        step_ns.push_back(ElapsedNs([&] {
            window.meInput->setText(*text);
            window.bbRunClick();
        }));
    }
    return step_ns;
}

// A whole session; aborts unless it ends solved and back at the count prompt.
std::vector<double> TypeSession(TfmExample& window, const std::vector<QString>& texts)
{
    std::vector<double> step_ns = TypeSteps(window, texts.data(), texts.data() + texts.size());
    if (window.Dialogue().Tag != 0)
        std::abort();
    return step_ns;
}

// Lets the window lay out and paint what the session changed, as the message loop would.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

std::unique_ptr<TfmExample> ShownWindow()
{
    auto window = std::make_unique<TfmExample>();
    window->show();
    Settle();
    return window;
}

double ResidentMb()
{
    return StatusKb(0, "VmRSS") / 1024.0;
}

void BM_WindowSession(benchmark::State& state)
{
    const Session session;
    NullWindow null_window;
    auto dialogue = std::make_unique<EntryDialogue>(null_window);
    PairedSamples samples;
    for (auto _ : state) {
        const auto window = ShownWindow();
        const double ns = TimePair(
            samples,
            [&] {
                TypeSession(*window, session.qtexts);
                Settle();
            },
            [&] { RunSession(null_window, *dialogue, session.texts); });
        state.SetIterationTime(ns * 1e-9);
    }
    state.counters["per_step_us"] = samples.Subject() / session.steps * 1e-3;
    Publish({ .name = "Whole N = 100 session through TfmExample, offscreen, 10,101 steps",
        .value = samples.Subject() * 1e-6,
        .baseline_name = "(the same session with a window that does nothing)",
        .baseline = samples.Baseline() * 1e-6,
        .unit = "ms" });
    Publish({ .name = "Time per step of that session",
        .value = samples.Subject() / session.steps * 1e-3,
        .baseline_name = "(with a window that does nothing)",
        .baseline = samples.Baseline() / session.steps * 1e-3,
        .unit = "us" });
}

// A session typed into `window` in chunks, each followed by a few steps in `fresh`, a window
// whose log stays nearly empty, so that both see the same load on the machine. Returns the
// times of the window's steps and of the fresh window's steps.
struct SideBySide {
    std::vector<double> window;
    std::vector<double> fresh;
};

SideBySide TypeSessionBeside(TfmExample& window, const std::vector<QString>& texts)
{
    constexpr std::size_t kChunk = 1000;
    constexpr std::size_t kFreshChunk = 100;
    const auto fresh = ShownWindow();
    SideBySide times;
    const QString* fresh_next = texts.data();
    for (std::size_t begin = 0; begin < texts.size(); begin += kChunk) {
        const std::size_t end = std::min(begin + kChunk, texts.size());
        const std::vector<double> w = TypeSteps(window, texts.data() + begin, texts.data() + end);
        times.window.insert(times.window.end(), w.begin(), w.end());
        const std::vector<double> f = TypeSteps(*fresh, fresh_next, fresh_next + kFreshChunk);
        times.fresh.insert(times.fresh.end(), f.begin(), f.end());
        fresh_next += kFreshChunk;
    }
    if (window.Dialogue().Tag != 0)
        std::abort();
    return times;
}

// One window, a hundred sessions. A session's time per step is the median of its steps, so
// that another process taking the processor now and then does not count; the fresh window
// beside it compares the long log with a nearly empty one under the same load.
void BM_HundredSessions(benchmark::State& state)
{
    // A smoke run only shows that the benchmark runs: two sessions, each one its own batch.
    const int sessions = SmokeRun() ? 2 : 100;
    const int batch = SmokeRun() ? 1 : 10;
    const Session session;
    for (auto _ : state) {
        // Font and glyph caches fill in the first session of the program; not in session 1.
        {
            const auto warm_up = ShownWindow();
            TypeSession(*warm_up, session.qtexts);
            Settle();
        }
        const auto window = ShownWindow();
        const QTextDocument* log = window->mmOutput->document();
        const auto log_text_mb = [log] { return 2.0 * log->characterCount() / 1e6; };

        std::vector<double> median_step(sessions + 1);
        std::vector<double> fresh_step(sessions + 1);
        std::vector<double> rss(sessions + 1);
        std::vector<double> text(sessions + 1);
        rss[0] = ResidentMb();
        text[0] = log_text_mb();
        std::printf("%8s %10s %17s %8s %15s %13s %15s\n", "sessions", "log lines", "log text MB",
            "RSS MB", "median us/step", "mean us/step", "fresh us/step");
        for (int s = 1; s <= sessions; ++s) {
            const SideBySide times = TypeSessionBeside(*window, session.qtexts);
            const std::vector<double>& steps = times.window;
            Settle();
            median_step[s] = Median(steps);
            fresh_step[s] = Median(times.fresh);
            rss[s] = ResidentMb();
            text[s] = log_text_mb();
            if (s == 1 || s % batch == 0) {
                const double mean
                    = std::accumulate(steps.begin(), steps.end(), 0.0) / session.steps;
                std::printf("%8d %10d %10.1f UTF-16 %8.1f %15.2f %13.2f %15.2f\n", s,
                    log->blockCount(), text[s], rss[s], median_step[s] * 1e-3, mean * 1e-3,
                    fresh_step[s] * 1e-3);
                std::fflush(stdout);
            }
        }
        state.counters["last_over_first"] = median_step[sessions] / median_step[1];
        const std::string lines = std::to_string(log->blockCount());
        Publish({ .name = "Time per step of session 100 through TfmExample (log of " + lines
                + " lines) over that of session 1",
            .value = median_step[sessions] * 1e-3,
            .baseline_name = "(session 1)",
            .baseline = median_step[1] * 1e-3,
            .unit = "us",
            .max_ratio = 1.2 });
        Publish({ .name = "Time per step of session 100 (log of " + lines
                + " lines) over a fresh window typed at beside it",
            .value = median_step[sessions] * 1e-3,
            .baseline_name = "(empty log)",
            .baseline = fresh_step[sessions] * 1e-3,
            .unit = "us",
            .max_ratio = 1.2 });
        Publish({ .name = "The same for session 1",
            .value = median_step[1] * 1e-3,
            .baseline_name = "(empty log)",
            .baseline = fresh_step[1] * 1e-3,
            .unit = "us" });
        Publish({ .name = "Resident memory growth over the 100 sessions",
            .value = rss[sessions] - rss[0],
            .baseline_name = "(the text the log gained, UTF-16)",
            .baseline = text[sessions] - text[0],
            .unit = "MB",
            .max_ratio = 1.2 });
        Publish({ .name = "Resident memory growth over sessions 91-100",
            .value = rss[sessions] - rss[sessions - batch],
            .baseline_name = "(over sessions 1-10)",
            .baseline = rss[batch] - rss[0],
            .unit = "MB" });
    }
}

BENCHMARK(BM_WindowSession)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeRun() ? 1 : 5);
BENCHMARK(BM_HundredSessions)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

} // namespace tebrisol::bench

int main(int argc, char** argv)
{
    // The window needs no display here; a platform given in the environment still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return tebrisol::bench::RunWithSummary(argc, argv, "Tebrisol window benchmarks");
}
