// Run at a fractional and a whole device pixel ratio (QT_SCALE_FACTOR): the canvas stays
// crisp, positions stay whole canvas pixels, and the status strip scales with the screen.
#include "test_support.h"

#include "window/app/main_window.h"

#include "drawing/format/program_format.h"
#include "drawing/record/colours.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <QToolBar>

// Drives a real main window with synthetic mouse events at sub-pixel positions, then checks the
// recorded program lines and grabbed widget images. Qt Test calls init() before each test
// function, so each starts with a fresh window, and canvas is looked up again because it points
// into that window. The tests need a device pixel ratio above 1: at exactly 1 the crispness and
// swatch checks fail.
class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window = std::make_unique<MainWindow>();
        window->adjustSize();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        canvas = window->findChild<QWidget*>("Picture1");
    }

    void fractionalPositionsBecomeWholeCanvasPixels() {
        move({100.75, 50.5});
        press({100.75, 50.5});
        move({200.4, 80.99});
        press({200.4, 80.99});
        const drawing::StatementRecord& record = window->editor().record();
        QCOMPARE(drawing::programFileLine(record, 2, false),
                 std::string("Line (100+X,49+Y)-(100+X,50+Y),12"));
        QCOMPARE(drawing::programFileLine(record, 3, false),
                 std::string("Line (100+X,50+Y)-(200+X,80+Y),12"));
    }

    // Every device pixel shows one of the sixteen colours: nothing is smoothed or blended,
    // neither the committed segments nor the band over them.
    void canvasPixelsStayCrisp() {
        move({10, 10});
        press({10, 10});
        move({400, 300});
        press({400, 300});
        // Leaves an uncommitted band from (400,300) in the grabbed image, so both kinds of line
        // are checked.
        move({37, 290});
        const QImage shown = canvas->grab().toImage();
        QVERIFY(shown.devicePixelRatio() > 1.0);
        QCOMPARE(shown.width(), qRound(canvas->width() * shown.devicePixelRatio()));
        QSet<QRgb> palette;
        for (const drawing::Rgb& rgb : drawing::kQBasicColours) {
            palette.insert(qRgb(rgb.red, rgb.green, rgb.blue));
        }
        int drawn = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Forces full alpha, as qRgb() gives the palette entries, so that only the colour
                // decides the match.
                const QRgb colour = shown.pixel(x, y) | 0xff000000u;
                QVERIFY2(palette.contains(colour), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
                drawn += colour != qRgb(0, 0, 0);
            }
        }
        // Black is a palette colour, so a blank canvas would pass the loop above; this count rules
        // that out.
        QVERIFY(drawn > 400);
    }

    void swatchesScaleWithTheScreen() {
        QWidget* swatch = window->findChild<QWidget*>("Colors(0)");
        const QImage shown = swatch->grab().toImage();
        // The swatch is 13 logical pixels wide: at a ratio of 1.5 that is 19.5, rounded to 20
        // device pixels.
        QCOMPARE(shown.width(), qRound(13 * shown.devicePixelRatio()));
        QVERIFY(shown.width() > 13);
    }

    // The settings of each tool that has some fit their row: none waits behind its arrow.
    void toolSettingsFitTheirRow() {
        const auto* bar = window->findChild<QToolBar*>("ToolSettingsBar");
        QVERIFY(bar);
        for (const char* tool : {"toolText", "toolPolygon"}) {
            window->findChild<QAction*>(tool)->trigger();
            const auto allShown = [&] {
                int shown = 0;
                for (QAction* item : bar->actions()) {
                    QWidget* widget = bar->widgetForAction(item);
                    // A toolbar hides the widget of an item that does not fit, while the item's
                    // action still counts as visible; that mismatch reveals the overflow.
                    if (item->isVisible() && widget) {
                        if (!widget->isVisible()) {
                            return false;
                        }
                        ++shown;
                    }
                }
                // A row with no widgets must not pass as one that fits.
                return shown > 0;
            };
            // Polls while events run, giving the toolbar time to lay itself out after the trigger.
            QTRY_VERIFY2(allShown(), tool);
        }
    }

private:
    void move(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        sendMouse(canvas, type, at, button, held);
    }

    std::unique_ptr<MainWindow> window;
    QWidget* canvas = nullptr;
};

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
