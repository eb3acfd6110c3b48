#include "summary.h"

#include "window/app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpinBox>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The lettering row's text: 200 letters of both alphabets in the serif, turned by 15°, here in
// lines of 25, so that the whole of it is in view and every change is painted.
constexpr int kLettersALine = 25;

QString twoHundredLetters() {
    QString all;
    while (all.size() < 200) {
        all += QStringLiteral("Штрихомат draws Ёлка и Йогурт, 1937; ");
    }
    return all.left(200);
}

void waitUntilExposed(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }
}

void sendKey(QWidget* to, Qt::Key key, const QString& text,
             Qt::KeyboardModifiers held = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, held, text);
    QApplication::sendEvent(to, &press);
}

// The text tool's editor opened at the lettering row's anchor with its settings, holding the
// first `letters` of the text.
QWidget* openTextWith(MainWindow& window, int letters) {
    window.resize(640, 520);
    window.show();
    waitUntilExposed(window);
    window.findChild<QAction*>("toolText")->trigger();
    window.findChild<QSpinBox*>("TextHeight")->setValue(20);
    window.findChild<QDoubleSpinBox*>("TextAngle")->setValue(15);
    window.findChild<QSpinBox*>("TextSpacing")->setValue(1);
    QWidget* canvas = window.findChild<QWidget*>("Picture1");
    const QPointF anchor(20.5, 160.5);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, anchor, canvas->mapToGlobal(anchor), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
    // The canvas takes the keys while the text is typed.
    QWidget* typing = window.findChild<QWidget*>("CanvasView");
    const QString text = twoHundredLetters();
    for (int i = 0; i < letters; ++i) {
        if (i > 0 && i % kLettersALine == 0) {
            sendKey(typing, Qt::Key_Return, QString(), Qt::ShiftModifier);
        }
        sendKey(typing, Qt::Key_unknown, text.mid(i, 1));
    }
    QApplication::processEvents();
    return typing;
}

// Typing the text's last letter, Ж, and taking it back with Backspace, each up to the paint of
// what changed, after `range(0)` letters already typed: 199, or none, which is drawing the new
// letter's strokes alone through the same editor and the same paints.
void BM_TypeALetter(benchmark::State& state) {
    MainWindow window;
    QWidget* typing = openTextWith(window, int(state.range(0)));
    for (auto _ : state) {
        sendKey(typing, Qt::Key_unknown, QStringLiteral("Ж"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        sendKey(typing, Qt::Key_Backspace, QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_TypeALetter)
    ->ArgName("before")
    ->Arg(199)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A small area of the canvas painted again, away from a selected text of 200 letters (drawn
// and selected whole), whose handles show: a paint lays out nothing. The floor: the same text
// ungrouped, its strokes selected as plain segments, which show no handles.
void BM_PaintBesideASelectedText(benchmark::State& state) {
    MainWindow window;
    QWidget* typing = openTextWith(window, 200);
    sendKey(typing, Qt::Key_Return, QString());
    window.findChild<QAction*>("SelectAll")->trigger();
    if (state.range(0) == 0) {
        window.findChild<QAction*>("Ungroup")->trigger();
        window.findChild<QAction*>("SelectAll")->trigger();
    }
    QWidget* canvas = window.findChild<QWidget*>("Picture1");
    QApplication::processEvents();
    for (auto _ : state) {
        canvas->repaint(QRect(600, 20, 8, 8));
    }
}
BENCHMARK(BM_PaintBesideASelectedText)
    ->ArgName("figure")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

const bool registered = [] {
    addComparison({"typing a letter into a text of 200 letters, with its repaint / drawing the "
                   "new letter's strokes alone",
                   "BM_TypeALetter/before:199", "BM_TypeALetter/before:0", 2.0});
    addComparison({"a paint beside a selected text of 200 letters / beside its strokes ungrouped",
                   "BM_PaintBesideASelectedText/figure:1", "BM_PaintBesideASelectedText/figure:0",
                   1.2});
    return true;
}();

} // namespace
