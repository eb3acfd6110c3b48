/*
 * Measures the real main window in two ways: moving a rubber band over the canvas, with and
 * without the grid and a reference picture, and starting a separate probe process on a drawing
 * with or without a remembered picture. The first sends synthetic mouse events and times each move
 * together with its paint. The second notes the time before the spawn and reads the time of
 * showing from the probe through a pipe, so both processes must use the same clock. The with and
 * without runs are then paired as comparisons.
 */
#include "summary.h"

#include "window/app/main_window.h"
#include "window/app/reference_picture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

void waitUntilExposed(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
}

void send(QWidget* canvas, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// A photograph's worth of detail: every pixel its own colour, so that nothing compresses.
QString writeNoisyPicture(const QTemporaryDir& folder, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on every run, so results stay comparable.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Format_RGB32 expects the top byte to be 0xff, so only the lower 24 bits stay random.
            row[x] = random.generate() | 0xff000000u;
        }
    }
    const QString path = folder.filePath(QString("picture-%1x%2.png").arg(width).arg(height));
    picture.save(path);
    return path;
}

// The band's movement of BM_RubberBandMoveAtZoom, with the grid's dots and a picture to trace
// under the drawing, or without them.
void BM_RubberBandMoveWithGridAndPicture(benchmark::State& state) {
    const int zoom = int(state.range(0));
    const bool aids = state.range(1) != 0;
    // Declared before the window so that it is destroyed after it: the picture's file exists for
    // as long as the window does.
    const QTemporaryDir folder;
    MainWindow window;
    window.resize(800, 600);
    window.show();
    waitUntilExposed(window);
    if (aids) {
        window.findChild<QAction*>("ShowGrid")->trigger();
        window.findChild<ReferencePicture*>()->open(writeNoisyPicture(folder, 1920, 1080));
    }
    // Counts on each ZoomIn doubling the scale: zoom 16 triggers it four times (z = 1, 2, 4, 8),
    // zoom 1 not at all.
    for (int z = 1; z < zoom; z *= 2) {
        window.findChild<QAction*>("ZoomIn")->trigger();
    }
    QWidget* canvas = window.findChild<QWidget*>("Picture1");
    const QPoint anchor(48, 48);
    // The click sets the band's start, so the timed moves below need no button held.
    send(canvas, QEvent::MouseMove, anchor, Qt::NoButton);
    send(canvas, QEvent::MouseButtonPress, anchor, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, anchor, Qt::LeftButton);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        // The periods 5 and 3 give 15 different ends, and two in a row always differ: step 0 ends
        // at (304, 144), step 1 at (320, 160). No move repeats the position before it.
        const QPoint end = anchor + QPoint(256 + 16 * (step % 5), 96 + 16 * (step % 3));
        send(canvas, QEvent::MouseMove, end, Qt::NoButton);
        ++step;
        // Delivers the pending repaint inside the timed iteration; otherwise updates could merge
        // and go uncounted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_RubberBandMoveWithGridAndPicture)
    ->ArgNames({"zoom", "aids"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// CLOCK_MONOTONIC is shared by all processes of the system, so a reading here can be subtracted
// from one taken in the probe.
std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Drawings opened at start, one of which has a 1920 × 1080 picture remembered: made once, in
// the benchmarks' own home, through the real window.
struct StartFiles {
    QTemporaryDir folder;
    QString plain;
    QString traced;
    StartFiles() {
        const QByteArray program = "10 Screen 12\r\n20 X=0:Y=0\r\n"
                                   "30 Line (10+X,10+Y)-(300+X,200+Y),12\r\n40 End\r\n";
        plain = folder.filePath("plain.bas");
        traced = folder.filePath("traced.bas");
        for (const QString& path : {plain, traced}) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(program);
            }
        }
        MainWindow window;
        // The drawing is opened before the picture, so that the picture is remembered for this
        // file; plain.bas never gets one.
        window.openFile(traced);
        window.findChild<ReferencePicture*>()->open(writeNoisyPicture(folder, 1920, 1080));
    }
};
// Built on first use, not at static initialisation, because the constructor needs a running
// QApplication for its window.
const StartFiles& startFiles() {
    static const StartFiles files;
    return files;
}

// From exec to the window on screen with a drawing opened, as the probe's clock tells it: the
// probe's exit, which waits for a picture still being read, is not counted.
void startWithFile(benchmark::State& state, const QString& drawing) {
    const QByteArray path = drawing.toLocal8Bit();
    // The array points into `path`, which must outlive every spawn, and the null pointer ends the
    // argument list.
    std::vector<char*> args{const_cast<char*>(STARTUP_PROBE), const_cast<char*>("--shown-clock"),
                            const_cast<char*>(path.constData()), nullptr};
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        pid_t child = 0;
        const std::int64_t started = monotonicNanoseconds();
        const int spawned =
            posix_spawn(&child, STARTUP_PROBE, &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's write end must be closed before the read: if the probe died without
        // writing, the read would otherwise wait forever instead of seeing end of file.
        close(pipeEnds[1]);
        std::int64_t shown = 0;
        const bool told = spawned == 0 && read(pipeEnds[0], &shown, sizeof shown) == sizeof shown;
        close(pipeEnds[0]);
        int status = 0;
        if (spawned == 0) {
            // Reaps the probe and keeps it from overlapping the next start; the time shown has
            // already been read.
            waitpid(child, &status, 0);
        }
        if (!told) {
            state.SkipWithError("the probe did not tell when it was shown");
            return;
        }
        // Manual time is given in seconds: 250,000,000 ns becomes 0.25.
        state.SetIterationTime(double(shown - started) / 1e9);
    }
}
void BM_StartWithRememberedPicture(benchmark::State& state) {
    startWithFile(state, startFiles().traced);
}
void BM_StartWithoutPicture(benchmark::State& state) {
    startWithFile(state, startFiles().plain);
}
BENCHMARK(BM_StartWithRememberedPicture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartWithoutPicture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The names are built from the function, ArgNames and Args above, so a change there must be
// repeated here.
const bool registered = [] {
    addComparison({"band move with grid and picture / without, 1x",
                   "BM_RubberBandMoveWithGridAndPicture/zoom:1/aids:1",
                   "BM_RubberBandMoveWithGridAndPicture/zoom:1/aids:0", 1.2});
    addComparison({"band move with grid and picture / without, 16x",
                   "BM_RubberBandMoveWithGridAndPicture/zoom:16/aids:1",
                   "BM_RubberBandMoveWithGridAndPicture/zoom:16/aids:0", 1.2});
    addComparison({"start-up with a remembered 1920x1080 picture / without",
                   "BM_StartWithRememberedPicture", "BM_StartWithoutPicture", 1.2});
    return true;
}();

} // namespace
