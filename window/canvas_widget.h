#pragma once

#include "drawing/document/editor.h"

#include <QImage>
#include <QWidget>

#include <optional>

// The black drawing surface. It shows the editor's image and draws the rubber band over it,
// never into it, repainting only what the editor says changed. Pointer events go to the
// editor as plain values. The image is never smaller than the canvas, so segments painted
// while the window was small still show when it grows.
class CanvasWidget : public QWidget, public drawing::DrawingListener {
    Q_OBJECT

public:
    explicit CanvasWidget(drawing::Editor& editor, QWidget* parent = nullptr);
    ~CanvasWidget() override;

    QSize sizeHint() const override { return {drawing::kDesignCanvasWidth, drawing::kDesignCanvasHeight}; }

    void segmentsAppended(std::size_t first, const drawing::PixelRect& touched) override;
    void segmentsRemoved(std::size_t remaining, const drawing::PixelRect& touched) override;
    void drawingReplaced() override;
    void penChanged(const drawing::Pen& pen) override;
    void colourChanged(drawing::ColourNumber colour) override;

    // Shows where a segment lies, over the image like the band, in colours inverted so that it
    // reads on black and on every colour; none clears the mark.
    void markSegment(const std::optional<drawing::Segment>& segment);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showImage();
    QRect bandRect() const;
    QRect markRect() const;
    static void paintSegment(QPainter& painter, const QRect& area, drawing::Point from,
                             drawing::Point to, const QColor& colour);

    drawing::Editor& editor_;
    QImage view_;
    drawing::RubberBand band_;
    drawing::ColourNumber bandColour_;
    std::optional<drawing::Segment> mark_;
};
