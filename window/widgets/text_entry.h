#pragma once

#include "window/widgets/canvas_widget.h"

#include "drawing/document/editor.h"
#include "drawing/lettering/typed_text.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QInputMethodQueryEvent;
class QKeyEvent;

// The text tool's editor on the canvas. A click with the tool opens it at the clicked pixel,
// the first baseline's left end; the keys then type into it as into a text field, and the
// letters show over the picture exactly as they will be drawn, in the current colour, with a
// caret. Enter draws the text as a figure (Editor::drawFigure, one step), Shift+Enter starts a new
// line, Esc drops it; another click finishes it and starts another, and so does another tool.
// A double click on a text drawn before, or Enter while it alone is selected, edits it again.
// While it is open it takes the keys it types with before the window's shortcuts (digits,
// Backspace, Delete, Esc, Ctrl+V). A character the face does not draw is refused with a note.
class TextEntry : public QObject, public CanvasOverlay, private drawing::DrawingListener {
    Q_OBJECT

public:
    using Note = std::function<void(const QString&)>;

    // Letters with `letters`, which must outlive it.
    TextEntry(drawing::Editor& editor, CanvasWidget& canvas,
              const drawing::lettering::Lettering& letters, Note note, QObject* parent = nullptr);
    ~TextEntry() override;

    static QString faceName(drawing::lettering::Face face);

    bool isOpen() const { return typed_.has_value(); }
    // The text being typed, while the editor is open.
    const drawing::lettering::TypedText* typed() const { return typed_ ? &*typed_ : nullptr; }
    // How the text being typed and the next ones are lettered.
    const drawing::lettering::LetteringSettings& settings() const { return settings_; }
    // False, with a note, when the face does not draw a character of the text being typed.
    bool setSettings(const drawing::lettering::LetteringSettings& settings);

    void openAt(drawing::Point anchor);
    // The one text selected, with nothing else that draws, and where its figure begins.
    struct EditedText {
        std::size_t first = 0;
        drawing::Figure was;
    };
    std::optional<EditedText> selectedText() const;
    // Letters the one text selected with `settings`, as one step; false, with a note, when its
    // face does not draw a character of it, or nothing is selected.
    bool setSelectedTextSettings(const drawing::lettering::LetteringSettings& settings);
    // Opens the editor on the one text selected, with its words and settings, the caret at its
    // end: Enter then writes the text again in its place as one step, Esc leaves it as it was.
    void editSelectedText();
    // Gives the canvas the keys again while a text is being typed: after a setting is chosen.
    void resumeTyping();
    // Draws the text, if it draws anything, and closes the editor.
    void finish();
    void cancel();

    void paint(QPainter& painter, const CanvasMapping& map, const QRect& area) const override;

signals:
    // The settings changed from the entry's side: a text edited again brings its own.
    void settingsShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool takesKey(const QKeyEvent& event);
    void keyPressed(const QKeyEvent& event);
    void answerInputMethod(QInputMethodQueryEvent& query) const;
    void type(const QString& text);
    void refuse(const drawing::lettering::LetteringRefusal& refusal, drawing::lettering::Face face);
    void close();
    void showChanges();
    drawing::PixelRect shownBounds() const;
    bool asksToEditAgain(const QKeyEvent& event) const;
    drawing::ColourNumber shownColour() const;
    void toolChanged(drawing::Tool tool) override;
    void colourChanged(drawing::ColourNumber colour) override;
    // While a text is edited again, its old strokes are covered by what lies beneath them,
    // taken again whenever the drawing changes.
    void coverEdited();
    // Where the text edited again stands, while it is still there as it was.
    std::optional<drawing::FigureSpan> editedSpan(const EditedText& edited) const;
    drawing::PixelRect veilBounds() const;
    void statementsAppended(std::size_t, const drawing::PixelRect&) override { coverEdited(); }
    void statementsRemoved(std::size_t, const drawing::PixelRect&) override { coverEdited(); }
    void statementsChanged(const drawing::StatementsChange&) override { coverEdited(); }
    void drawingReplaced() override { coverEdited(); }

    drawing::Editor& editor_;
    CanvasWidget& canvas_;
    Note note_;
    const drawing::lettering::Lettering& letters_;
    drawing::lettering::LetteringSettings settings_;
    std::optional<drawing::lettering::TypedText> typed_;
    std::optional<EditedText> edited_;
    std::vector<drawing::Editor::CoveredPixel> veil_;
};
