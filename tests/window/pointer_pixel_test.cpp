// Run at each screen scale (QT_SCALE_FACTOR): the pointer picks, and the canvas shows, canvas
// pixel floor(d / (scale × zoom)) at device pixel d of the view, at every zoom. The mouse
// events come through Qt's window system interface in device pixels, which Qt turns into
// fractional logical positions, as a scaled screen's events are; QTest's mouse functions take
// whole logical pixels and so could not show a device pixel between two of them.
#include "test_support.h"

#include "window/widgets/canvas_widget.h"
#include "window/app/main_window.h"

#include "drawing/format/program_format.h"
#include "drawing/record/colours.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>

class PointerPixelTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window = std::make_unique<MainWindow>();
        window->adjustSize();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        canvas = window->findChild<CanvasWidget*>();
        view = window->findChild<QWidget*>("Picture1");
        scale = view->devicePixelRatioF();
        // The view's first whole device pixel in the window.
        const QPointF origin = QPointF(view->mapTo(window.get(), QPoint(0, 0))) * scale;
        first = QPoint(int(std::ceil(origin.x() - 1e-9)), int(std::ceil(origin.y() - 1e-9)));
    }
    void cleanup() { window.reset(); }

    void pointerPicksTheFlooredPixel_data() { zooms(); }
    void pointerPicksTheFlooredPixel() {
        QFETCH(int, zoom);
        zoomTo(zoom);
        const double pixel = scale * zoom;
        // Near the origin and further in, past two whole canvas pixels either way, at each
        // device pixel's corner and inside it.
        for (int start : {0, 201}) {
            for (int d = start; d < start + int(std::ceil(3 * pixel)) + 2; ++d) {
                for (double inside : {0.0, 0.3, 0.75}) {
                    const QPointF device(d + inside, d + 1 + inside);
                    pointerEvent(QEvent::MouseMove, device, Qt::NoButton, Qt::NoButton);
                    const drawing::Point expected{int(std::floor(d / pixel)),
                                                  int(std::floor((d + 1) / pixel))};
                    QVERIFY2(window->editor().pen().pointer() == expected,
                             qPrintable(QString("device (%1, %2) at %3x zoom %4: got (%5, %6)")
                                            .arg(device.x())
                                            .arg(device.y())
                                            .arg(scale)
                                            .arg(zoom)
                                            .arg(window->editor().pen().pointer().x)
                                            .arg(window->editor().pen().pointer().y)));
                }
            }
        }
    }

    // A click records the pixel under it, and the canvas shows that pixel on exactly the device
    // pixels that pick it: at zoom 1 the place is device (201, 139), at 2x canvas pixel
    // (100, 69). Each row clicks elsewhere, lest Qt take two rows' clicks for a double click.
    void clickRecordsAndShowsThePixelUnderIt_data() { zooms(); }
    void clickRecordsAndShowsThePixelUnderIt() {
        QFETCH(int, zoom);
        zoomTo(zoom);
        const double pixel = scale * zoom;
        const int step = int(std::log2(zoom));
        const QPoint device(201 + 64 * step, 139 + 16 * step);
        pointerEvent(QEvent::MouseMove, device, Qt::NoButton, Qt::NoButton);
        pointerEvent(QEvent::MouseButtonPress, device, Qt::LeftButton, Qt::LeftButton);
        pointerEvent(QEvent::MouseButtonRelease, device, Qt::LeftButton, Qt::NoButton);
        const int x = int(std::floor(device.x() / pixel));
        const int y = int(std::floor(device.y() / pixel));
        QCOMPARE(QString::fromStdString(
                     drawing::programFileLine(window->editor().record(), 2, false)),
                 QString("Line (%1+X,%2+Y)-(%1+X,%3+Y),12").arg(x).arg(y - 1).arg(y));
        pointerEvent(QEvent::MouseButtonPress, device, Qt::RightButton, Qt::RightButton);
        pointerEvent(QEvent::MouseButtonRelease, device, Qt::RightButton, Qt::NoButton);

        const CanvasMapping mapping = canvas->mapping();
        const QImage shown = view->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), scale);
        const int left = int(mapping.firstDevice(x, 0));
        const int right = int(mapping.firstDevice(x + 1, 0)) - 1;
        const int bottom = int(mapping.firstDevice(y + 1, 0)) - 1;
        QCOMPARE(left, int(std::ceil(x * pixel - 1e-9)));
        // The pixel's last device column and row, off the grid, in the stroke's colour; the
        // device pixels past it are not.
        QCOMPARE(shown.pixelColor(right, bottom), screenColour(12));
        QVERIFY(shown.pixelColor(right + 1, bottom) != screenColour(12));
        QVERIFY(shown.pixelColor(right, bottom + 1) != screenColour(12));
        QVERIFY(shown.pixelColor(left - 1, bottom) != screenColour(12));
        QCOMPARE(shown.pixelColor(left, bottom), zoom < 8 ? screenColour(12) : gridColour(12));
    }

    // Zooming from the keyboard with the pointer over the view keeps the pixel under it, and
    // what it shows, at every step, in device pixels of every scale.
    void zoomKeepsThePixelUnderThePointer() {
        window->resize(700, 520);
        QApplication::processEvents();
        const QSize shownSize = view->grab().size();
        const QPointF device(shownSize.width() * 0.8 + 1, shownSize.height() * 0.7 + 1);
        pointerEvent(QEvent::MouseMove, device, Qt::NoButton, Qt::NoButton);
        pointerEvent(QEvent::MouseButtonPress, device, Qt::LeftButton, Qt::LeftButton);
        pointerEvent(QEvent::MouseButtonRelease, device, Qt::LeftButton, Qt::NoButton);
        const drawing::Point under = window->editor().pen().pointer();
        for (int zoom : {2, 4, 8, 16}) {
            window->findChild<QAction*>("ZoomIn")->trigger();
            QCOMPARE(canvas->zoom(), zoom);
            QCOMPARE(canvas->mapping().pixelAt(device), under);
            const QImage shown = view->grab().toImage();
            QCOMPARE(shown.pixelColor(int(device.x()), int(device.y())), screenColour(12));
        }
        pointerEvent(QEvent::MouseMove, device, Qt::NoButton, Qt::NoButton);
        QCOMPARE(window->editor().pen().pointer(), under);
    }

private:
    static void zooms() {
        QTest::addColumn<int>("zoom");
        for (int zoom : {1, 2, 4, 8, 16}) {
            QTest::addRow("zoom %d", zoom) << zoom;
        }
    }
    static QColor gridColour(int colourNumber) {
        const QColor colour = screenColour(colourNumber);
        const auto lift = [](int channel) { return channel + (255 - channel) / 6; };
        return QColor(lift(colour.red()), lift(colour.green()), lift(colour.blue()));
    }

    // With the pointer not yet over the view, zooming keeps its top-left at the origin.
    void zoomTo(int zoom) {
        while (canvas->zoom() < zoom) {
            window->findChild<QAction*>("ZoomIn")->trigger();
        }
        QCOMPARE(canvas->zoom(), zoom);
        QCOMPARE(canvas->mapping().scrolled(), QPoint(0, 0));
    }

    // `device` counts from the view's first whole device pixel. The window system interface
    // takes native (device) positions and gives widgets logical ones, fractions and all.
    void pointerEvent(QEvent::Type type, QPointF device, Qt::MouseButton button,
                      Qt::MouseButtons held) {
        QWindow* handle = window->windowHandle();
        const QPointF native = QPointF(first) + device;
        const QPointF global = handle->mapToGlobal(QPointF(0, 0)) * scale + native;
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            handle, native, global, held, button, type);
    }

    std::unique_ptr<MainWindow> window;
    CanvasWidget* canvas = nullptr;
    QWidget* view = nullptr;
    double scale = 1;
    QPoint first;
};

QTEST_MAIN(PointerPixelTest)
#include "pointer_pixel_test.moc"
