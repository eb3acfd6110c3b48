#pragma once

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QWidget>

// Hands a widget a mouse event as the window system would, at a position in the widget's own
// pixels (fractions allowed), with the button that changed, the buttons held and the keys.
// The position in the window is given too, as Qt gives it.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMouseEvent event(type, at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at),
                      button, held, keys);
    QApplication::sendEvent(widget, &event);
}

// What a file holds, or "<missing>".
inline QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
