// The mapping from the view's device pixels to canvas pixels, on its own: the rule, its
// inverse, the rectangles built from both, and the scroll offset kept across zoom steps.
#include "window/widgets/canvas_mapping.h"

#include <QTest>

#include <cmath>

namespace {

// The scales the window is tested at, and the zoom factors.
const double kScales[] = {1.0, 1.25, 1.5, 1.75, 2.0, 3.0};
const int kZooms[] = {1, 2, 4, 8, 16};

} // namespace

class CanvasMappingTest : public QObject {
    Q_OBJECT

private slots:
    void deviceColumnsShowTheFlooredCanvasPixel_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QList<int>>("shown");
        // At 1.25, columns 1, 6, 11 still show the pixel before: 0 0 1 2 3 | 4 4 5 6 7 | 8 8
        QTest::newRow("1.25") << 1.25 << 1 << QList<int>{0, 0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 8};
        QTest::newRow("1.5") << 1.5 << 1 << QList<int>{0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7};
        QTest::newRow("1.75") << 1.75 << 1 << QList<int>{0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6};
        QTest::newRow("2") << 2.0 << 1 << QList<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
        QTest::newRow("1.5 at 2x") << 1.5 << 2 << QList<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
        QTest::newRow("1 at 4x") << 1.0 << 4 << QList<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
    }
    void deviceColumnsShowTheFlooredCanvasPixel() {
        QFETCH(double, scale);
        QFETCH(int, zoom);
        QFETCH(QList<int>, shown);
        const CanvasMapping mapping(scale, zoom);
        for (int device = 0; device < shown.size(); ++device) {
            QCOMPARE(mapping.canvasCoordinate(device, 0), shown[device]);
            QCOMPARE(mapping.pixelAt({device + 0.0, device + 0.99}),
                     (drawing::Point{shown[device], shown[device]}));
        }
    }

    // A logical position turned back into device pixels may fall a hair short of its pixel.
    void aHairBelowADevicePixelIsThatPixel() {
        const CanvasMapping mapping(1.25, 1);
        QCOMPARE(mapping.pixelAt({4.9999999, 5.0 - 1e-9}), (drawing::Point{4, 4}));
        QCOMPARE(mapping.pixelAt({4.99, -0.01}), (drawing::Point{3, -1}));
    }

    // Every device pixel in a canvas pixel's range shows it, and none outside, scrolled or not.
    void firstDeviceIsTheInverseOfTheRule() {
        for (double scale : kScales) {
            for (int zoom : kZooms) {
                for (int scrolled : {0, 1, 7, 333}) {
                    const CanvasMapping mapping(scale, zoom);
                    for (int canvas = -3; canvas < 40; ++canvas) {
                        const auto first = mapping.firstDevice(canvas, scrolled);
                        const auto next = mapping.firstDevice(canvas + 1, scrolled);
                        QVERIFY(next > first);
                        QCOMPARE(mapping.canvasCoordinate(first, scrolled), canvas);
                        QCOMPARE(mapping.canvasCoordinate(next - 1, scrolled), canvas);
                        QCOMPARE(mapping.canvasCoordinate(first - 1, scrolled), canvas - 1);
                    }
                }
            }
        }
    }

    void rectanglesGoBothWays() {
        const CanvasMapping mapping(1.5, 4, {10, 3});
        const drawing::PixelRect canvas{5, 2, 9, 3};
        // Canvas columns 5..8 are device 30..53 unscrolled, rows 2..2 are device 12..17.
        const QRect device = mapping.deviceRect(canvas);
        QCOMPARE(device, QRect(QPoint(20, 9), QPoint(43, 14)));
        QCOMPARE(mapping.canvasRect(device), canvas);
        QVERIFY(mapping.deviceRect({}).isEmpty());
        // Far-off pixels stay within what a rectangle holds.
        const QRect far = CanvasMapping(3, 16).deviceRect({-2'000'000'000, 0, 2'000'000'000, 1});
        QVERIFY(far.left() < -1'000'000 && far.right() > 1'000'000);
    }

    // In then out returns every scroll offset, and each step keeps the pixel under the anchor.
    void zoomStepsKeepThePixelUnderTheAnchor() {
        for (double scale : kScales) {
            for (int zoom : {1, 2, 4, 8}) {
                const CanvasMapping before(scale, zoom);
                const CanvasMapping after(scale, zoom * 2);
                for (int scrolled : {0, 1, 5, 64, 301}) {
                    for (int anchor : {0, 1, 2, 3, 17, 250}) {
                        const int in = before.scrolledAfterZoom(scrolled, anchor, zoom * 2);
                        QCOMPARE(after.canvasCoordinate(anchor, in),
                                 before.canvasCoordinate(anchor, scrolled));
                        QCOMPARE(after.scrolledAfterZoom(in, anchor, zoom), scrolled);
                        // Out from any offset, even one that halves to a fraction.
                        const int out = after.scrolledAfterZoom(scrolled + anchor, anchor, zoom);
                        QCOMPARE(before.canvasCoordinate(anchor, out),
                                 after.canvasCoordinate(anchor, scrolled + anchor));
                    }
                }
            }
        }
    }
};

QTEST_MAIN(CanvasMappingTest)
#include "canvas_mapping_test.moc"
