/*
 * Watches the application's key presses, keeps those bound for widgets of one window, and turns
 * Ctrl with a Russian letter into the Latin sequence of the same key. The first enabled action of
 * the window with that shortcut is triggered.
 */
#include "window/app/russian_layout_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <optional>

namespace {

// The standard Russian layout's capitals on the keys of the Latin letters A to Z.
constexpr std::array<char16_t, 26> kRussianOnLatin{
    u'Ф', u'И', u'С', u'В', u'У', u'А', u'П', u'Р', u'Ш', u'О', u'Л', u'Д', u'Ь',
    u'Т', u'Щ', u'З', u'Й', u'К', u'Ы', u'Е', u'Г', u'М', u'Ц', u'Ч', u'Н', u'Я'};

// The place in the table is the letter's distance from A: the Russian С stands at 2 and gives C.
std::optional<Qt::Key> latinKeyOf(int key) {
    for (std::size_t i = 0; i < kRussianOnLatin.size(); ++i) {
        if (key == kRussianOnLatin[i]) {
            return Qt::Key(Qt::Key_A + int(i));
        }
    }
    return std::nullopt;
}

} // namespace

RussianLayoutKeys::RussianLayoutKeys(QWidget& window) : QObject(&window), window_(window) {
    setObjectName("RussianLayoutKeys");
    qApp->installEventFilter(this);
}

bool RussianLayoutKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != &window_) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad mark would keep the sequence from equaling a shortcut. Shift stays, so
    // Ctrl+Shift+Я looks for Ctrl+Shift+Z.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    const std::optional<Qt::Key> latin = latinKeyOf(key->key());
    if (!held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::AltModifier) || !latin) {
        return false;
    }
    const QKeySequence meant(QKeyCombination(held, *latin));
    for (QAction* action : window_.findChildren<QAction*>()) {
        if (action->isEnabled() && action->shortcuts().contains(meant)) {
            action->trigger();
            return true;
        }
    }
    // With no action to take it, the key goes on to the widget as usual.
    return false;
}
