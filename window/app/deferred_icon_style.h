#pragma once

#include <QProxyStyle>

// The application's own style, but for its standard icons, which it reads only when one is
// first drawn or measured. Qt's styles read theirs from image files, and the first such read
// makes Qt load every image-format plugin to probe the file; the menu bar, the tool bar and
// the dock ask for their buttons' icons as they are made, though those buttons are not on
// screen at the start (the extension buttons only when a bar overflows, the dock hidden).
class DeferredIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
