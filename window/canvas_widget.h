#pragma once

#include "drawing/canvas.h"
#include "drawing/pen.h"
#include "drawing/pixel_image.h"
#include "drawing/pointer_event.h"
#include "drawing/statement_program.h"

#include <QImage>
#include <QWidget>

// The black drawing surface. It shows the persistent image of committed segments and draws
// the rubber band over it, never into it. Pointer events leave as plain values for the pen.
// The image is never smaller than the canvas, so segments painted while the window was small
// still show when it grows: when it must grow, it is cleared and rebuilt on request.
class CanvasWidget : public QWidget, public drawing::Canvas {
    Q_OBJECT

public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    void paintSegment(const drawing::Segment& segment) override;
    void clear() override;

    // Paints the recorded drawing again after `imageCleared`: straight into the image, with
    // one repaint for all of it.
    void redraw(const drawing::StatementProgram& program);
    void showRubberBand(const drawing::RubberBand& band, drawing::ColourNumber colour);

    QSize sizeHint() const override { return {524, 343}; }

signals:
    void pointerMoved(const drawing::PointerEvent& event);
    void pointerPressed(const drawing::PointerEvent& event);
    // The image had to grow and lost what was painted on it.
    void imageCleared();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void growImage(QSize atLeast);
    QRect bandRect() const;
    void paintRubberBand(QPainter& painter, const QRect& area) const;

    drawing::PixelImage image_;
    QImage view_;
    drawing::RubberBand band_;
    drawing::ColourNumber bandColour_ = 0;
};
