#pragma once

#include <QLabel>
#include <QWidget>

class ColourSwatch;

// The strip under the canvas: the fifteen colour swatches, a two-tone separator, the pointer
// readout and the statement count, at the places the window design gives them.
class StatusStrip : public QWidget {
    Q_OBJECT

public:
    explicit StatusStrip(QWidget* parent = nullptr);

    void setCoordText(const QString& text);
    void setCountText(const QString& text);

signals:
    void swatchClicked(int index);

private:
    static void showText(QLabel* label, const QString& text);

    QLabel* coord_;
    QLabel* count_;
};

// One clickable square of colour in the strip.
class ColourSwatch : public QWidget {
    Q_OBJECT

public:
    ColourSwatch(int index, const QColor& colour, QWidget* parent);

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    QColor colour_;
};
