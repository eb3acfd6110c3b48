#pragma once

#include "window/widgets/qbasic_colours.h"

#include "drawing/raster/pixel_image.h"
#include "drawing/record/statement_record.h"

#include <QApplication>
#include <QPaintEvent>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Hands a widget a mouse event as the window system would, at a position in the widget's own
// pixels (fractions allowed), with the button that changed, the buttons held and the keys.
// The position in the window is given too, as Qt gives it.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMouseEvent event(type, at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at),
                      button, held, keys);
    QApplication::sendEvent(widget, &event);
}

// A click as a person makes it: the pointer arrives, then the button goes down and up there.
inline void clickOn(QWidget* widget, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    sendMouse(widget, QEvent::MouseButtonPress, at, button, button);
    sendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// A hand on the real window: its events pass through Qt's window system layer, which turns a
// press that comes soon after the last, near it, into a double click, as it does for a person.
// Each event comes a moment after the last (the clock is the one QTest's own mouse events
// keep); pause() waits longer than a double click's interval.
class WindowHand {
public:
    static constexpr int kQuickMs = 20;

    void moveTo(QWidget* widget, QPointF at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        send(widget, at, Qt::NoButton, QEvent::MouseMove, keys);
    }
    void press(QWidget* widget, QPointF at, Qt::KeyboardModifiers keys = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        held_ |= button;
        send(widget, at, button, QEvent::MouseButtonPress, keys);
    }
    void release(QWidget* widget, QPointF at, Qt::KeyboardModifiers keys = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton) {
        held_ &= ~button;
        send(widget, at, button, QEvent::MouseButtonRelease, keys);
    }
    void click(QWidget* widget, QPointF at, Qt::KeyboardModifiers keys = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        moveTo(widget, at, keys);
        press(widget, at, keys, button);
        release(widget, at, keys, button);
    }
    void pause() {
        QTest::lastMouseTimestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
    }

private:
    void send(QWidget* widget, QPointF at, Qt::MouseButton button, QEvent::Type type,
              Qt::KeyboardModifiers keys) {
        QTest::lastMouseTimestamp += kQuickMs;
        qt_handleMouseEvent(widget->window()->windowHandle(), widget->mapTo(widget->window(), at),
                            widget->mapToGlobal(at), held_, button, type, keys,
                            QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    }

    Qt::MouseButtons held_;
};

// What a file holds, or "<missing>".
inline QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// How the canvas shows a QBASIC colour number.
inline QColor screenColour(int colourNumber) {
    return toQColor(drawing::displayColour(static_cast<drawing::ColourNumber>(colourNumber)));
}

// The BASIC screen a record paints, statement by statement on an image of the screen's size,
// in the canvas's colours: what the canvas and an exported picture must show, taken apart
// from the editor's own image.
inline QImage paintedScreen(const drawing::StatementRecord& record, drawing::PixelSize screen) {
    drawing::PixelImage pixels(screen.width, screen.height);
    for (const drawing::RecordedStatement& statement : record) {
        pixels.paint(statement.shape(), record.details());
    }
    QImage picture(screen.width, screen.height, QImage::Format_RGB32);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            picture.setPixelColor(x, y, screenColour(pixels.pixel({x, y})));
        }
    }
    return picture;
}

// Remembers the region of every paint a widget receives.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    QRegion painted;
};
