#pragma once

#include "window/widgets/canvas_mapping.h"
#include "window/widgets/held_nudges.h"
#include "window/widgets/statement_mark.h"

#include "drawing/document/editor.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QMouseEvent>

#include <optional>

// Something the canvas shows over the picture and its other overlays, never in it: painted in
// the view's device pixels (0, 0 being its first whole device pixel); `area` needs painting.
class CanvasOverlay {
public:
    virtual ~CanvasOverlay() = default;
    virtual void paint(QPainter& painter, const CanvasMapping& map, const QRect& area) const = 0;
};

// The black drawing surface. Its viewport shows the editor's image, zoomed (see CanvasMapping),
// over a picture to trace that shows where the image is black, and draws the rubber band, the
// box or circle under way, the selection's marks and handles, what a selection drag would
// leave, a grid of dots and QBASIC's screen edge over it, never into it, repainting only
// what the editor says changed. Painting and picking share one CanvasMapping, in device
// pixels. Pointer events go to the editor as plain values in canvas pixels. The image is
// never smaller than the area the view shows at 1×, so segments painted while the window was
// small still show when it grows.
//
// Its parts: the editor's announcements turned into repaints, and the overlays painted
// (canvas_widget.cpp); the image and the screen's edge painted (canvas_painting.h); the
// pointer, keys and wheel (canvas_input.cpp); zoom and scrolling (canvas_zoom.cpp).
class CanvasWidget : public QAbstractScrollArea, public drawing::DrawingListener {
    Q_OBJECT

public:
    static constexpr int kLargestZoom = 16;

    explicit CanvasWidget(drawing::Editor& editor, QWidget* parent = nullptr);
    ~CanvasWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    double zoom() const { return zoom_; }
    // The smallest zoom at this screen scale: each canvas pixel keeps a device pixel.
    double smallestZoom() const;
    CanvasMapping mapping() const;
    // Each step doubles or halves the zoom, keeping the canvas pixel under the pointer where
    // it is while the pointer is over the view, and the view's top-left otherwise.
    void zoomIn();
    void zoomOut();
    void zoomReset();
    // The zoom, 1× or less as far as the smallest zoom allows, at which a view of `view` logical
    // pixels shows `canvas` pixels from the origin (the smallest when none does).
    double zoomToShow(QSize canvas, QSize view) const;
    // The logical size of a view that shows `canvas` pixels from the origin at `zoom`.
    QSize viewToShow(QSize canvas, double zoom) const;
    // Zooms to `zoom` with the canvas's origin at the view's top-left corner.
    void showFromOrigin(double zoom);
    // Whether the view shows these canvas pixels whole, as it stands.
    bool shows(const drawing::PixelRect& canvas) const;

    // A dot at every node of a grid of `step` canvas pixels; 0 for none. Shown, never drawn.
    void setGridDots(std::int32_t step);
    // A picture to trace, pixel for pixel from the canvas's origin, already toned as it shows;
    // a null image for none. It shows where the image is black.
    void setUnderlay(const QImage& picture);

    // Shown over everything else until another one or none (null) is; it tells the canvas where
    // it shows anything (repaintCanvas), also as it comes and goes.
    void setOverlay(const CanvasOverlay* overlay);
    // Paints these canvas pixels again.
    void repaintCanvas(const drawing::PixelRect& canvas) { updateCanvas(canvas); }

    void statementsAppended(std::size_t first, const drawing::PixelRect& touched) override;
    void statementsRemoved(std::size_t remaining, const drawing::PixelRect& touched) override;
    void statementsChanged(const drawing::StatementsChange& change) override;
    void drawingReplaced() override;
    void penChanged(const drawing::Pen& pen) override;
    void colourChanged(drawing::ColourNumber colour) override;
    void toolChanged(drawing::Tool tool) override;
    void selectionChanged(const std::vector<std::size_t>& selection) override;
    void selectionDragged() override;
    void changeEnded() override;

signals:
    // A left press with the text tool, where a text starts: the pointer's pixel, or the grid
    // node it goes to when the grid snaps.
    void textPlaced(drawing::Point at);
    // A double click with the selection tool, which edits a text again.
    void editAsked();

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void growImageToTheArea();
    void growImageTo(QSize size);
    void updatePickTolerance();
    void setZoom(double zoom);
    void setZoomAround(double zoom, QPoint anchor);
    void updateScrollBars();
    int deviceLength(int logical) const;
    QPointF windowOrigin() const;
    QPoint firstDevicePixel() const;
    QPointF devicePosition(const QSinglePointEvent& event) const;
    drawing::Point pixelUnder(const QMouseEvent& event);
    drawing::PointerEvent heldPointer(const QMouseEvent& event);
    // Whether this press or release is of another button than the one whose drag is held.
    bool duringAnotherDrag(const QMouseEvent& event) const;
    bool repeatsTheClickBefore(const QMouseEvent& event);
    void updateCanvas(const drawing::PixelRect& canvas);
    // Asks for one repaint of `picture` and, when the selection's marks or handles moved, of
    // where they were and are: each rectangle that meets another united with it.
    void showChange(const drawing::PixelRect& picture, bool selectionMoved);
    drawing::PixelRect selectionLook(const CanvasMapping& map) const;
    drawing::PixelRect visibleCanvas(const CanvasMapping& map) const;
    drawing::PixelRect bandRect() const;
    drawing::PixelRect shapeRect() const;
    drawing::PixelRect curveRect() const;
    drawing::PixelRect figureRect() const;
    drawing::PixelRect handlesLook(const std::vector<drawing::Point>& handles,
                                   const CanvasMapping& map) const;
    bool selectionIsCurve() const;
    void paintHandles(QPainter& painter, const std::vector<drawing::Point>& handles) const;
    void markSelection();
    void showWhatAPressDoes(const QMouseEvent& event);
    void pictureChanged(const drawing::PixelRect& touched);

    // How far an arrow key moves the selection; none for another key.
    static std::optional<drawing::Point> arrowOffset(const QKeyEvent& event);

    // The selection's marks, handles, drag and frame, in the view's device pixels (0, 0 being
    // its first whole device pixel); `area` is what needs painting.
    void paintSelection(QPainter& painter, const QRect& area) const;

    drawing::Editor& editor_;
    drawing::RubberBand band_;
    // The box or circle that releasing the buttons commits, shown as it will be drawn.
    std::optional<drawing::Shape> shape_;
    // The curve under way, shown with its handles and its dotted control polygon.
    std::optional<drawing::CurveUnderWay> curve_;
    // The polygon under way, as closing it would draw it.
    std::optional<drawing::Figure> figure_;
    drawing::ColourNumber bandColour_;
    double zoom_ = 1;
    int wheelTurn_ = 0;
    std::int32_t gridDots_ = 0;
    QImage underlay_;
    // The last pointer event given to the editor, sent again when Ctrl goes down or up, so that
    // the band shows at once what a click with or without it would record.
    std::optional<drawing::PointerEvent> lastPointer_;
    // The button whose press began the drag under way; none between drags.
    Qt::MouseButton dragButton_ = Qt::NoButton;
    // Where the last press told to the editor placed its point, as the pen reads it out, and
    // when the last press came.
    std::optional<drawing::Point> pressedAt_;
    quint64 pressedTime_ = 0;
    // The pointer's last device position over the view, while it is there.
    std::optional<QPointF> pointer_;
    HeldNudges* nudges_;
    // The selected statements' marks, as many as are marked (see markSelection).
    std::vector<StatementMark> marks_;
    // Where the selection's marks and handles were last painted (selectionLook).
    drawing::PixelRect selectionShown_;
    // What the change under way touched, shown when it ends: the picture's pixels, and
    // whether the selection's marks (and so their look) or only their look may differ.
    drawing::PixelRect pictureToShow_;
    bool marksToMake_ = false;
    bool lookToShow_ = false;
    // The canvas pixels last asked to be repainted, until the view paints or its mapping
    // changes: changes that come faster than the screen shows them, each touching the same
    // pixels (a statement nudged and taken back), ask once.
    drawing::PixelRect requested_;
    const CanvasOverlay* overlay_ = nullptr;
};
