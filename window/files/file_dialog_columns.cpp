#include "window/files/file_dialog_columns.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

// The columns of Qt's file system model: the name, then the size, the type and the date.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

void fitDetailColumnsToTheirTexts(QFileDialog& dialog) {
    // The name Qt's dialog gives its detail view.
    auto* details = dialog.findChild<QTreeView*>("treeView");
    if (!details) {
        return;
    }
    // The name takes what is left, so that the view needs no scrolling sideways.
    details->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    for (int column = kSizeColumn; column <= kDateColumn; ++column) {
        details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}
