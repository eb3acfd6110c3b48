#include "window/app/deferred_icon_style.h"

#include "window/widgets/deferred_icon.h"

#include <QApplication>
#include <QPointer>

// The option and the widget the icon was asked for are not kept: they may be gone by its first
// use, and the standard icons read from them only the layout direction, which is the
// application's. A style replaced since takes its base with it: the one in use answers then.
QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption*,
                                      const QWidget*) const {
    return deferredIcon([base = QPointer<QStyle>(baseStyle()), icon] {
        return (base ? base.data() : QApplication::style())->standardIcon(icon);
    });
}
