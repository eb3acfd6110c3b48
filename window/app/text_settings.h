#pragma once

#include "drawing/document/editor.h"
#include "window/app/settings_row.h"

#include <QObject>

#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QToolBar;
class TextEntry;

// The text tool's settings on the tools' settings bar, shown while the tool is chosen: the face,
// the height of a capital letter in pixels, the angle in degrees and the letter spacing in pixels.
// They letter the text being typed at once, and the next ones; shown too while a text alone is
// selected, they letter it again, one step for each change. A face that lacks a character
// typed is refused (the entry says so) and the choice goes back.
class TextSettings : public QObject, private drawing::DrawingListener {
    Q_OBJECT

public:
    TextSettings(drawing::Editor& editor, TextEntry& entry, QToolBar& bar, QObject* parent);
    ~TextSettings() override;

private:
    void changed();
    // What the entry letters with, or the one text selected while the entry is closed.
    void showSettings();
    void showItems();
    void toolChanged(drawing::Tool tool) override;
    void selectionChanged(const std::vector<std::size_t>& selection) override;

    drawing::Editor& editor_;
    TextEntry& entry_;
    QComboBox* face_;
    QSpinBox* height_;
    QDoubleSpinBox* angle_;
    QSpinBox* spacing_;
    // The bar's items of the settings, shown with the tool.
    SettingsItems shown_;
    // The values the bar shows now: each selection change asks again, and showing a value
    // costs a repaint, so only a difference is shown.
    std::optional<drawing::lettering::LetteringSettings> settingsShown_;
};
