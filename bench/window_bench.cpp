// Window benchmarks on the offscreen platform: the largest file taken, of the shortest values;
// a whole N = 100 session through TfmExample, typed and as one batch, each also with the table
// of the system shown beside the window; the largest batch of whole systems; a hundred sessions
// in a row, so that the log holds about a million lines; a step after one huge log line; and a
// value of 2 MiB entered, and the steps after it.
// A box that opens fails the run at once (main()).
#include "app/tfm_example.h"
#include "bench/figure_summary.h"
#include "bench/null_window.h"
#include "bench/paired_samples.h"
#include "bench/random_system.h"
#include "dialogue/texts.h"
#include "dialogue/value_feed.h"
#include "files/text_file.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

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

// Times `enter` (the session entered into a fresh window, then painted) against the session
// typed into the window that does nothing, alternately.
template <class F>
PairedSamples TimeBesideNullWindow(benchmark::State& state, const Session& session, const F& enter)
{
    NullWindow null_window;
    auto dialogue = std::make_unique<EntryDialogue>(null_window);
    PairedSamples samples;
    for (auto _ : state) {
        const auto window = ShownWindow();
        const double ns = TimePair(
            samples,
            [&] {
                enter(*window);
                Settle();
            },
            [&] { RunSession(null_window, *dialogue, session.texts); });
        state.SetIterationTime(ns * 1e-9);
    }
    return samples;
}

void BM_WindowSession(benchmark::State& state)
{
    const Session session;
    const PairedSamples samples = TimeBesideNullWindow(
        state, session, [&](TfmExample& window) { TypeSession(window, session.qtexts); });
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

// The session's texts as one batch, a value per line, as a paste or a file brings them.
QString BatchText(const std::vector<std::string>& texts, int sessions)
{
    QString one;
    for (const std::string& t : texts)
        one += QString::fromStdString(t) + u'\n';
    return one.repeated(sessions);
}

// Feeds a batch that must be taken whole and end back at the count prompt.
void FeedWholeSystem(TfmExample& window, const QString& batch)
{
    if (window.FeedBatch(batch).end != FeedOutcome::End::kAll || window.Dialogue().Tag != 0)
        std::abort();
}

void BM_Batch(benchmark::State& state)
{
    const Session session;
    const QString batch = BatchText(session.texts, 1);
    const PairedSamples samples = TimeBesideNullWindow(
        state, session, [&](TfmExample& window) { FeedWholeSystem(window, batch); });
    Publish({ .name = "A whole N = 100 system as one batch of 10,101 values through TfmExample, "
                      "offscreen, repainted at the end",
        .value = samples.Subject() * 1e-6,
        .baseline_name = "(the same session typed into a window that does nothing)",
        .baseline = samples.Baseline() * 1e-6,
        .unit = "ms",
        .max_ratio = 20,
        .hard_max_ratio = 40 });
}

// Each step of a session typed into `window`, and the painting that follows it before the
// next keystroke, timed apart.
struct PaintedSteps {
    std::vector<double> step;
    std::vector<double> painted; // the step and its painting
};

void TypePaintedSteps(
    TfmExample& window, const QString* begin, const QString* end, PaintedSteps& times)
{
    for (const QString* text = begin; text != end; ++text) {
        const double step = ElapsedNs([&] {
            window.meInput->setText(*text);
            window.bbRunClick();
        });
        const double paint = ElapsedNs([] { QCoreApplication::processEvents(); });
        times.step.push_back(step);
        times.painted.push_back(step + paint);
    }
}

std::unique_ptr<TfmExample> WindowWithTable()
{
    auto window = ShownWindow();
    window->ToggleSystemTable();
    Settle();
    return window;
}

// A whole N = 100 session typed into a window with the table of the system shown and into one
// without, a thousand steps at a time in turn; the median step of each, without its painting
// as the other figures here count a step, and with it.
void BM_TypedWithTable(benchmark::State& state)
{
    constexpr std::size_t kChunk = 1000;
    const Session session;
    const std::vector<QString>& texts = session.qtexts;
    for (auto _ : state) {
        const auto with = WindowWithTable();
        const auto without = ShownWindow();
        PaintedSteps with_times;
        PaintedSteps without_times;
        // A smoke run types the first two thousand values only.
        const std::size_t count = SmokeRun() ? 2 * kChunk : texts.size();
        for (std::size_t begin = 0; begin < count; begin += kChunk) {
            const QString* first = texts.data() + begin;
            const QString* last = texts.data() + std::min(begin + kChunk, count);
            TypePaintedSteps(*with, first, last, with_times);
            TypePaintedSteps(*without, first, last, without_times);
        }
        if (count == texts.size() && (with->Dialogue().Tag != 0 || without->Dialogue().Tag != 0))
            std::abort();
        state.SetIterationTime(
            std::accumulate(with_times.painted.begin(), with_times.painted.end(), 0.0) * 1e-9);
        const auto publish
            = [](std::string name, std::string baseline_name, const std::vector<double>& with_ns,
                  const std::vector<double>& without_ns) {
                  Publish({ .name = std::move(name),
                      .value = Median(with_ns) * 1e-3,
                      .baseline_name = std::move(baseline_name),
                      .baseline = Median(without_ns) * 1e-3,
                      .unit = "us",
                      .max_ratio = 1.2 });
              };
        publish("Typed step of an N = 100 session with the table of the system shown",
            "(the same window without the table)", with_times.step, without_times.step);
        publish("The same step painted before the next, with the table shown",
            "(painted, without the table)", with_times.painted, without_times.painted);
    }
}

// The whole system as one batch into a fresh window with the table shown, then painted,
// against the same into one without it.
void BM_BatchWithTable(benchmark::State& state)
{
    const Session session;
    const QString batch = BatchText(session.texts, 1);
    PairedSamples samples;
    const auto feed = [&](TfmExample& window) {
        FeedWholeSystem(window, batch);
        Settle();
    };
    for (auto _ : state) {
        const auto with = WindowWithTable();
        const auto without = ShownWindow();
        const double ns = TimePair(
            samples, [&] { feed(*with); }, [&] { feed(*without); });
        state.SetIterationTime(ns * 1e-9);
    }
    Publish({ .name = "A whole N = 100 system as one batch of 10,101 values, repainted at the "
                      "end, with the table of the system shown",
        .value = samples.Subject() * 1e-6,
        .baseline_name = "(the same batch without the table)",
        .baseline = samples.Baseline() * 1e-6,
        .unit = "ms",
        .max_ratio = 1.5 });
}

// As many whole systems as the size limit takes, and one more count: the largest batch of them.
void BM_FullBatch(benchmark::State& state)
{
    const Session session;
    const QString one = BatchText(session.texts, 1);
    const qint64 systemBytes = one.toUtf8().size();
    const qint64 limit = SmokeRun() ? 2 * systemBytes + 2 : kMaxTextFileBytes;
    const int systems = static_cast<int>((limit - 2) / systemBytes);
    const QString batch = one.repeated(systems) + QStringLiteral("1\n");
    for (auto _ : state) {
        const auto window = ShownWindow();
        const QTextDocument* log = window->mmOutput->document();
        const double rss_before = ResidentMb();
        const double text_before = 2.0 * log->characterCount() / 1e6;
        const double ns = ElapsedNs([&] {
            if (window->FeedBatch(batch).end != FeedOutcome::End::kAll)
                std::abort();
            Settle();
        });
        state.SetIterationTime(ns * 1e-9);
        const double values = systems * session.steps + 1;
        Publish({ .name = "Resident memory growth over a batch of "
                + std::to_string(static_cast<long>(values)) + " values (" + std::to_string(systems)
                + " systems, the most the size limit takes)",
            .value = ResidentMb() - rss_before,
            .baseline_name = "(the text the log gained, UTF-16)",
            .baseline = 2.0 * log->characterCount() / 1e6 - text_before,
            .unit = "MB",
            .max_ratio = 3,
            .hard_max_ratio = 4.5 });
        NullWindow null_window;
        auto dialogue = std::make_unique<EntryDialogue>(null_window);
        const double null_ns = ElapsedNs([&] {
            for (int i = 0; i < systems; ++i)
                RunSession(null_window, *dialogue, session.texts);
        });
        Publish({ .name = "That batch, all of it",
            .value = ns * 1e-9,
            .baseline_name = "(the same systems typed into a window that does nothing)",
            .baseline = null_ns * 1e-9,
            .unit = "s" });
    }
}

// The largest file taken, of the shortest values ("1\n" each, a system of one equation in
// every three), opened as Ctrl+O and `tebrisol FILE` open it: its time, and the memory at its
// peak beside the text the log gained. Run first, so that the address space's peak is its own.
void BM_LargestFile(benchmark::State& state)
{
    const qint64 bytes = SmokeRun() ? 1 << 16 : kMaxTextFileBytes;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QByteArray("1\n").repeated(bytes / 2)) != bytes)
            std::abort();
    }
    for (auto _ : state) {
        const auto window = ShownWindow();
        const QTextDocument* log = window->mmOutput->document();
        const double text_before = 2.0 * log->characterCount() / 1e6;
        // The peak so far is forgotten: VmHWM starts again from what is resident now.
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        if (clear) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        const double peak_before = StatusKb(0, "VmHWM") / 1024.0;
        // A click on Cancel is answered when the batch next lets events in: the longest wait
        // is the longest gap between the turns of a timer that asks for every 10 ms, while
        // the progress dialog, and so its Cancel button, is up.
        QElapsedTimer since;
        qint64 last_turn = -1;
        qint64 longest_wait = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            if (!qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
                last_turn = -1;
                return;
            }
            if (last_turn >= 0)
                longest_wait = std::max(longest_wait, since.elapsed() - last_turn);
            last_turn = since.elapsed();
        });
        turns.start(10);
        since.start();
        const double ns = ElapsedNs([&] {
            window->FeedFile(path);
            Settle();
        });
        state.SetIterationTime(ns * 1e-9);
        const std::string size = std::to_string(bytes / 1024) + " KiB";
        Publish({ .name = "The largest file, " + size + " of \"1\\n\", all of it",
            .value = ns * 1e-9,
            .baseline_name = "(the goal: at most 30 s)",
            .baseline = 30,
            .unit = "s",
            .max_value = 30 });
        Publish({ .name = "The longest the progress dialog left a Cancel click unanswered then",
            .value = double(longest_wait),
            .baseline_name = "(the time before the progress dialog comes up)",
            .baseline = 500,
            .unit = "ms",
            .max_ratio = 1 });
        Publish({ .name = "Peak resident memory growth over that file",
            .value = StatusKb(0, "VmHWM") / 1024.0 - peak_before,
            .baseline_name = "(the text the log gained, UTF-16)",
            .baseline = 2.0 * log->characterCount() / 1e6 - text_before,
            .unit = "MB" });
        Publish({ .name = "Peak address space of the process (VmPeak), that file included",
            .value = StatusKb(0, "VmPeak") / 1024.0,
            .baseline_name = "(the goal: within prlimit --as=2147483648)",
            .baseline = 2048,
            .unit = "MB",
            .max_value = 2048 });
    }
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
        // For comparison only: a typed log stays small at human scale, and a home-made editor
        // that came nearer the text's own size would lose what QPlainTextEdit gives (input
        // methods, accessibility).
        Publish({ .name = "Resident memory growth over the 100 sessions",
            .value = rss[sessions] - rss[0],
            .baseline_name = "(the text the log gained, UTF-16)",
            .baseline = text[sessions] - text[0],
            .unit = "MB" });
        Publish({ .name = "Resident memory growth over sessions 91-100",
            .value = rss[sessions] - rss[sessions - batch],
            .baseline_name = "(over sessions 1-10)",
            .baseline = rss[batch] - rss[0],
            .unit = "MB" });
    }
}

// A log line of kLongLineChars characters: the first coefficient of a session, "0." and
// zeros, a valid value (zero) echoed as typed.
constexpr qsizetype kLongLineChars = 2'000'000;

// The session's steps from its third value on, `steps` of them, each painted as the message
// loop would, in `window` and in `fresh` alternately.
PairedSamples StepsBeside(TfmExample& window, TfmExample& fresh, const Session& session, int steps)
{
    PairedSamples samples;
    for (int i = 0; i < steps; ++i) {
        const QString* text = &session.qtexts[std::size_t(i) + 2];
        TimePair(
            samples,
            [&] {
                TypeSteps(window, text, text + 1);
                Settle();
            },
            [&] {
                TypeSteps(fresh, text, text + 1);
                Settle();
            });
    }
    return samples;
}

// The steps of a session after that line, each painted as the message loop would, against the
// same steps in a fresh window beside it, alternately. The windows are tall enough to keep the
// line in view throughout.
void BM_StepAfterLongLine(benchmark::State& state)
{
    const Session session;
    const int steps = SmokeRun() ? 5 : 40;
    for (auto _ : state) {
        const auto fresh = ShownWindow();
        const auto window = ShownWindow();
        for (TfmExample* w : { fresh.get(), window.get() })
            w->resize(w->width(), 1000);
        const QString prefix = QString::fromStdString(texts::CoefficientLine(1, 1, ""));
        QString value = QStringLiteral("0.");
        value += QString(kLongLineChars - prefix.size() - value.size(), u'0');
        for (const QString* text : { &session.qtexts[0], static_cast<const QString*>(&value) })
            TypeSteps(*window, text, text + 1);
        Settle();
        TypeSteps(*fresh, &session.qtexts[0], &session.qtexts[2]);
        Settle();
        // The log: its two lines, an empty one, the count, then the long line.
        if (window->mmOutput->document()->findBlockByNumber(4).length() - 1 != kLongLineChars)
            std::abort();
        const PairedSamples samples = StepsBeside(*window, *fresh, session, steps);
        state.SetIterationTime(samples.Subject() * 1e-9);
        Publish({ .name = "A typed step, painted, after a log line of 2,000,000 characters",
            .value = samples.Subject() * 1e-3,
            .baseline_name = "(the same step in a fresh window beside it)",
            .baseline = samples.Baseline() * 1e-3,
            .unit = "us",
            .max_ratio = 2 });
    }
}

// A value of kMaxTextFileBytes in the input field (a one-line paste at the limit), then Enter:
// the step and its painting against the 1 s goal; then the steps after it, each painted, the
// median against the same steps in a fresh window beside it. Without the table of the system
// and with it.
void BM_LongValue(benchmark::State& state)
{
    const Session session;
    const int steps = SmokeRun() ? 3 : 11;
    for (auto _ : state) {
        for (const bool table : { false, true }) {
            const auto fresh = table ? WindowWithTable() : ShownWindow();
            const auto window = table ? WindowWithTable() : ShownWindow();
            TypeSteps(*fresh, &session.qtexts[0], &session.qtexts[2]);
            TypeSteps(*window, &session.qtexts[0], &session.qtexts[1]);
            window->meInput->setText(
                QStringLiteral("0.") + QString(kMaxTextFileBytes - 3, u'0') + u'1');
            Settle();
            const double enter = ElapsedNs([&] {
                window->bbRunClick();
                Settle();
            });
            if (window->Dialogue().Tag != 2)
                std::abort();
            const PairedSamples later = StepsBeside(*window, *fresh, session, steps);
            state.SetIterationTime(enter * 1e-9);
            const std::string shown = table ? ", the table of the system shown" : "";
            Publish({ .name = "A value of 2 MiB, then Enter, painted" + shown,
                .value = enter * 1e-6,
                .baseline_name = "(the goal)",
                .baseline = 1000,
                .unit = "ms",
                .max_value = 1000 });
            Publish({ .name = "A typed step after it, painted" + shown,
                .value = later.Subject() * 1e-3,
                .baseline_name = "(the same step in a fresh window beside it)",
                .baseline = later.Baseline() * 1e-3,
                .unit = "us",
                .max_ratio = 2 });
        }
    }
}

BENCHMARK(BM_LargestFile)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WindowSession)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeRun() ? 1 : 5);
BENCHMARK(BM_Batch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(SmokeRun() ? 1 : 9);
BENCHMARK(BM_TypedWithTable)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BatchWithTable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeRun() ? 1 : 9);
BENCHMARK(BM_FullBatch)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_LongValue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StepAfterLongLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HundredSessions)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

} // namespace tebrisol::bench

int main(int argc, char** argv)
{
    // The window needs no display here; a platform given in the environment still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A box waits for a click that never comes here: one that opens fails the run at once,
    // saying what it said, instead of waiting for ever.
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [] {
        if (const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "window_bench: a box opened, which fails the run: %s\n",
                box->text().toLocal8Bit().constData());
            std::_Exit(1);
        }
    });
    boxWatch.start(100);
    return tebrisol::bench::RunWithSummary(argc, argv, "Tebrisol window benchmarks");
}
