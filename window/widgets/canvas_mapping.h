#pragma once

#include "drawing/record/geometry.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Which canvas pixel each device pixel of the view shows, used alike to paint the canvas and
// to pick the pixel under the pointer, so that the two never disagree. Device pixels are
// counted from the view's first whole device pixel, each by its top-left corner; `scrolled`
// is how many device pixels of the zoomed canvas lie before the view. Device pixel d shows
// canvas pixel floor((d + scrolled) / (scale × zoom)). Qt's own scaled drawing and its
// rounded widget positions do not keep to one rule at fractional scales, hence this one.
// The zoom is a power of two: 1 to 16, or a half or a quarter where the screen's scale gives
// every canvas pixel a device pixel still (scale × zoom ≥ 1), so that the rule picks exactly.
class CanvasMapping {
public:
    CanvasMapping() = default;
    CanvasMapping(double scale, double zoom, QPoint scrolled = {})
        : scale_(scale), zoom_(zoom), scrolled_(scrolled) {}

    double scale() const { return scale_; }
    double zoom() const { return zoom_; }
    QPoint scrolled() const { return scrolled_; }
    // Device pixels per canvas pixel, along either axis.
    double pixelSize() const { return scale_ * zoom_; }

    // The canvas coordinate shown by device coordinate `device` when `scrolled` lie before it.
    std::int64_t canvasCoordinate(std::int64_t device, int scrolled) const {
        return static_cast<std::int64_t>(std::floor(double(device + scrolled) / pixelSize()));
    }
    // The first device coordinate of the view that shows canvas coordinate `canvas`; found
    // from the forward rule itself, so that the two agree even where the scale is inexact.
    std::int64_t firstDevice(std::int64_t canvas, int scrolled) const {
        auto device = static_cast<std::int64_t>(std::ceil(double(canvas) * pixelSize())) - scrolled;
        while (canvasCoordinate(device - 1, scrolled) >= canvas) {
            --device;
        }
        while (canvasCoordinate(device, scrolled) < canvas) {
            ++device;
        }
        return device;
    }

    // The canvas pixel under a pointer at a device position of the view (fractions allowed:
    // the pointer is in the device pixel whose top-left corner is at or before it).
    drawing::Point pixelAt(QPointF device) const {
        return {clampToPoint(canvasCoordinate(wholeDevice(device.x()), scrolled_.x())),
                clampToPoint(canvasCoordinate(wholeDevice(device.y()), scrolled_.y()))};
    }

    // The device pixels of the view that show the canvas pixels of `canvas` (half-open),
    // kept within the range a QRect holds.
    QRect deviceRect(const drawing::PixelRect& canvas) const {
        if (canvas.isEmpty()) {
            return {};
        }
        const auto left = clampToRect(firstDevice(canvas.left, scrolled_.x()));
        const auto top = clampToRect(firstDevice(canvas.top, scrolled_.y()));
        const auto right = clampToRect(firstDevice(canvas.right, scrolled_.x()));
        const auto bottom = clampToRect(firstDevice(canvas.bottom, scrolled_.y()));
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

    // The canvas pixels that the device pixels of `device` show, as a half-open rectangle.
    drawing::PixelRect canvasRect(const QRect& device) const {
        if (device.isEmpty()) {
            return {};
        }
        return {clampToPoint(canvasCoordinate(device.left(), scrolled_.x())),
                clampToPoint(canvasCoordinate(device.top(), scrolled_.y())),
                clampToPoint(canvasCoordinate(device.right(), scrolled_.x()) + 1),
                clampToPoint(canvasCoordinate(device.bottom(), scrolled_.y()) + 1)};
    }

    // The scroll offset that keeps the canvas pixel under device coordinate `anchor` where it
    // is when the zoom changes to `newZoom`: exact when zooming in; when zooming out the
    // offset may fall between device pixels, and the side that keeps the pixel is taken.
    int scrolledAfterZoom(int scrolled, int anchor, double newZoom) const {
        const CanvasMapping after(scale_, newZoom);
        const std::int64_t kept = canvasCoordinate(anchor, scrolled);
        const double exact = double(anchor + scrolled) * newZoom / zoom_ - anchor;
        const auto lower = static_cast<int>(std::floor(exact));
        if (after.canvasCoordinate(anchor, lower) == kept) {
            return lower;
        }
        return lower + 1;
    }

private:
    // A logical position divided and multiplied back by the scale may land a hair below the
    // whole device pixel it came from; such a hair is no pixel of its own.
    static std::int64_t wholeDevice(double position) {
        constexpr double kHair = 1.0 / 1024;
        const double clamped = std::clamp(position, -4.0e15, 4.0e15);
        return static_cast<std::int64_t>(std::floor(clamped + kHair));
    }
    static std::int32_t clampToPoint(std::int64_t value) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    }
    static int clampToRect(std::int64_t value) {
        constexpr std::int64_t kLimit = 1 << 30;
        return static_cast<int>(std::clamp<std::int64_t>(value, -kLimit, kLimit));
    }

    double scale_ = 1.0;
    double zoom_ = 1;
    QPoint scrolled_;
};
