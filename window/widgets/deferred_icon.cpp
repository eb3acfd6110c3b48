/*
 * Wraps a function that makes an icon in an engine that calls it at the first request to paint,
 * measure or test the icon. Each such request goes through icon(), which fills the shared state
 * once and from then on returns the stored result.
 */
#include "window/widgets/deferred_icon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <optional>

namespace {

// The made icon is shared by the engine's clones (QIcon clones its engine when a copy is
// changed), so that it is made once.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : icon_(std::make_shared<Made>(Made{std::move(make), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Made {
        std::function<QIcon()> make;
        // Empty until made; an icon that comes out null still counts as made, so the function is
        // not called again.
        std::optional<QIcon> icon;
    };

    const QIcon& icon() {
        if (!icon_->icon) {
            icon_->icon = icon_->make();
            // Dropped only once its result is stored, which frees whatever the function captured.
            icon_->make = nullptr;
        }
        return *icon_->icon;
    }

    std::shared_ptr<Made> icon_;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::move(make)));
}
