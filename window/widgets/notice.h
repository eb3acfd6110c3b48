#pragma once

#include <QDeadlineTimer>
#include <QLabel>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

// A short message over the canvas's bottom-left corner that fades after a few seconds (more for
// a long one), so that a command can say it worked without taking room from the canvas or
// moving the layout. A line wider than the canvas wraps.
// It lets the pointer through to the canvas beneath.
// A note that matters (a drawing brought back, a copy that cannot be written) lasts longer,
// and a passing note that comes meanwhile shows under it instead of taking its place: each
// passing note still takes the one before it.
class Notice : public QLabel {
    Q_OBJECT

public:
    enum class Kind { Passing, Lasting };

    explicit Notice(QWidget* canvas);

    void showMessage(const QString& text, Kind kind = Kind::Passing);
    // How long a note stays before it fades: longer for a longer one, so that it can be read,
    // and longer still for a lasting one.
    static int shownMilliseconds(const QString& text, Kind kind = Kind::Passing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        QString text;
        QDeadlineTimer until;
    };
    void showEntries();
    void dropExpired();
    void placeInCorner();

    // The lasting note first, then the passing one; either may be empty.
    Shown lasting_;
    Shown passing_;

    QGraphicsOpacityEffect* opacity_;
    QTimer* wait_;
    QPropertyAnimation* fade_;
};
