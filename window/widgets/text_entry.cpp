/*
 * Lets the user type lettering straight onto the canvas and turns it into a text figure of the
 * drawing. A text is open exactly while typed_ holds a value: openAt() and editSelectedText() open
 * one, finish() and cancel() end it through close(). Meanwhile the event filter takes keys and
 * input method text from the canvas, keyPressed() and type() change typed_, and the canvas shows
 * it by calling paint() on its overlay. The drawing is changed only when the text is finished; a
 * text edited again stays in the record until then, hidden under veil_, and edited_ serves to find
 * it there.
 */
#include "window/widgets/text_entry.h"

#include "window/widgets/pixel_overlay.h"
#include "window/widgets/qbasic_colours.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <numeric>

using drawing::lettering::CaretMove;
using drawing::lettering::Face;
using drawing::lettering::LetteringRefusal;
using drawing::lettering::LetteringSettings;

namespace {

// A text starts in the one face with both alphabets, at about the height of the window's own
// letters on a canvas of BASIC's pixels.
constexpr LetteringSettings kFirstSettings{Face::Serif, 20, 0, 0};
// The caret in QBASIC's grey, or in white over grey letters.
constexpr drawing::ColourNumber kCaretColour = 7;
constexpr drawing::ColourNumber kCaretOverGrey = 15;

// What a key typed or an input method composed, as the faces know it: composed (a Й typed as
// И and a breve is Й), with every line end a line break.
std::u32string typedText(const QString& text) {
    QString composed = text.normalized(QString::NormalizationForm_C);
    // The pair goes first: were each '\r' replaced before it, a "\r\n" would become two line
    // breaks.
    composed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    composed.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Whole code points, so that a character QString keeps as two surrogates is one element, and
    // the caret counts it once.
    const QList<uint> codes = composed.toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

bool isCombining(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

} // namespace

TextEntry::TextEntry(drawing::Editor& editor, CanvasWidget& canvas,
                     const drawing::lettering::Lettering& letters, Note note, QObject* parent)
    : QObject(parent), editor_(editor), canvas_(canvas), note_(std::move(note)), letters_(letters),
      settings_(kFirstSettings) {
    setObjectName("TextEntry");
    // The canvas keeps the keyboard focus while a text is typed; its events pass through
    // eventFilter() before it sees them.
    canvas_.installEventFilter(this);
    connect(&canvas_, &CanvasWidget::textPlaced, this, &TextEntry::openAt);
    connect(&canvas_, &CanvasWidget::editAsked, this, &TextEntry::editSelectedText);
    editor_.addListener(*this);
}

TextEntry::~TextEntry() {
    editor_.removeListener(*this);
    // The canvas holds a plain pointer to this overlay and must not paint through it afterwards. A
    // text still open is dropped, not drawn.
    canvas_.setOverlay(nullptr);
}

QString TextEntry::faceName(Face face) {
    switch (face) {
    case Face::Simplex:
        return tr("Простой");
    case Face::Duplex:
        return tr("Двойной");
    case Face::Serif:
        return tr("С засечками");
    case Face::Script:
        return tr("Рукописный");
    case Face::Gothic:
        return tr("Готический");
    }
    return {};
}

bool TextEntry::setSettings(const LetteringSettings& settings) {
    if (typed_) {
        // An open text must be lettered anew, which the new face may refuse; settings_ then stays
        // as it was, so the next text does not start with refused settings. With no text open,
        // nothing is checked here.
        if (const auto refused = typed_->setSettings(settings)) {
            refuse(*refused, settings.face);
            return false;
        }
        showChanges();
    }
    settings_ = settings;
    return true;
}

// A click with the tool finishes the text being typed and starts another where it was.
void TextEntry::openAt(drawing::Point anchor) {
    // Must come before the new text is set up: its close() would reset typed_ and take away the
    // overlay and the input method.
    finish();
    typed_.emplace(letters_, settings_, anchor);
    canvas_.setAttribute(Qt::WA_InputMethodEnabled, true);
    canvas_.setFocus(Qt::MouseFocusReason);
    canvas_.setOverlay(this);
    showChanges();
}

void TextEntry::editSelectedText() {
    // Taken before finish(), which may draw or rewrite a figure and so change what is selected.
    std::optional<EditedText> selected = selectedText();
    if (!selected) {
        return;
    }
    finish();
    const drawing::Figure& was = selected->was;
    // The anchor and settings come from the figure, so the letters start out where they stand in
    // the drawing.
    typed_.emplace(letters_, was.lettering, was.points.front());
    typed_->insert(was.text);
    settings_ = was.lettering;
    // `was` refers into `selected` and must not be read after this move. edited_ has to be set
    // before coverEdited(), which does nothing without it.
    edited_ = std::move(selected);
    // Its marks would show its old letters: it is selected again when the editor closes.
    editor_.clearSelection();
    canvas_.setAttribute(Qt::WA_InputMethodEnabled, true);
    canvas_.setFocus(Qt::MouseFocusReason);
    canvas_.setOverlay(this);
    coverEdited();
    showChanges();
    // settings_ now holds the edited text's settings rather than those chosen before, which
    // whoever displays them has to learn.
    emit settingsShown();
}

void TextEntry::coverEdited() {
    if (!edited_) {
        return;
    }
    // Two repaints, as the old and the new veil may lie in different places: this one uncovers the
    // old pixels, the one below covers the new.
    canvas_.repaintCanvas(veilBounds());
    const auto span = editedSpan(*edited_);
    // What lies beneath the figure's statements, painted over them, makes the old letters vanish
    // while the record keeps them. If the figure is gone, nothing is covered.
    veil_ = span ? editor_.pixelsBeneath(*span) : std::vector<drawing::Editor::CoveredPixel>{};
    canvas_.repaintCanvas(veilBounds());
}

std::optional<drawing::FigureSpan> TextEntry::editedSpan(const EditedText& edited) const {
    const drawing::StatementRecord& record = editor_.record();
    // The index alone proves nothing, since statements may have come or gone since it was taken: a
    // figure must still begin there and equal the one remembered. The size is checked first,
    // before figureAt() gets an index past the end.
    const auto span = edited.first < record.size() ? record.figureAt(edited.first) : std::nullopt;
    const bool there =
        span && span->first == edited.first && drawing::figureOf(record, *span) == edited.was;
    return there ? span : std::nullopt;
}

drawing::PixelRect TextEntry::veilBounds() const {
    drawing::PixelRect bounds;
    for (const drawing::Editor::CoveredPixel& pixel : veil_) {
        bounds = bounds.united({pixel.at.x, pixel.at.y, pixel.at.x + 1, pixel.at.y + 1});
    }
    return bounds;
}

// The selection as a text that can be edited again, or nothing when it is no single reshapable
// figure or a figure of another kind.
std::optional<TextEntry::EditedText> TextEntry::selectedText() const {
    const auto span = editor_.reshapableFigure();
    auto figure = span ? drawing::figureOf(editor_.record(), *span) : std::nullopt;
    if (!figure || figure->kind != drawing::FigureKind::Text) {
        return std::nullopt;
    }
    return EditedText{span->first, std::move(*figure)};
}

bool TextEntry::setSelectedTextSettings(const LetteringSettings& settings) {
    const std::optional<EditedText> selected = selectedText();
    if (!selected) {
        return false;
    }
    drawing::Figure with = selected->was;
    with.lettering = settings;
    // A trial lettering, made only for its refusal: the user is told of a missing character before
    // the drawing is touched.
    const auto refused = letters_.letter(with.text, settings, with.points.front()).refusal;
    if (refused) {
        refuse(*refused, settings.face);
        return false;
    }
    // The old figure goes along with its index, as in finish(), and the result tells whether the
    // rewriting took place.
    return editor_.rewriteFigure(selected->first, selected->was, with);
}

bool TextEntry::asksToEditAgain(const QKeyEvent& event) const {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           event.modifiers() == Qt::NoModifier && editor_.pen().tool() == drawing::Tool::Select &&
           selectedText();
}

// A text edited again keeps its own colour.
drawing::ColourNumber TextEntry::shownColour() const {
    return edited_ ? edited_->was.colour : editor_.palette().currentColour();
}

void TextEntry::resumeTyping() {
    if (typed_) {
        // For use after another widget, such as one that changes the settings, has taken the
        // focus: keys reach the filter only through the canvas.
        canvas_.setFocus(Qt::OtherFocusReason);
    }
}

// The text is drawn as a figure, in the colour it was shown in; the editor is closed first, so
// that what the step paints is never covered by what was shown.
void TextEntry::finish() {
    if (!typed_) {
        return;
    }
    // The figure is put together before close(), which resets both typed_ and the edited_ that
    // shownColour() reads.
    drawing::Figure text{drawing::FigureKind::Text, shownColour(), {typed_->anchor()}};
    text.text = typed_->text();
    text.lettering = typed_->settings();
    // A copy, because close() clears the member. With typed_ empty by the time the drawing
    // changes, a finish() called from an announcement returns at once.
    const std::optional<EditedText> edited = edited_;
    close();
    // Were the text edited again taken away meanwhile, what was typed is drawn anew.
    if (!edited || !editor_.rewriteFigure(edited->first, edited->was, text)) {
        editor_.drawFigure(text);
    }
}

// A text edited again is left as it was, selected.
void TextEntry::cancel() {
    const std::optional<EditedText> edited = edited_;
    close();
    if (const auto span = edited ? editedSpan(*edited) : std::nullopt) {
        // The statements' indices, end left out: a span from 12 to 15 selects 12, 13 and 14. If
        // the figure is no longer there, nothing is selected.
        std::vector<std::size_t> whole(span->end - span->first);
        std::iota(whole.begin(), whole.end(), span->first);
        editor_.select(std::move(whole));
    }
}

void TextEntry::close() {
    if (!typed_) {
        return;
    }
    // Measured first, since the letters, the caret and the veil are all gone after the resets;
    // repainted last, when the overlay no longer draws them.
    const drawing::PixelRect shown = shownBounds().united(veilBounds());
    typed_.reset();
    edited_.reset();
    veil_.clear();
    canvas_.setAttribute(Qt::WA_InputMethodEnabled, false);
    canvas_.setOverlay(nullptr);
    canvas_.repaintCanvas(shown);
}

// Needs an open text, as does showChanges(): typed_ is read without a check.
drawing::PixelRect TextEntry::shownBounds() const {
    drawing::PixelRect bounds;
    for (const drawing::lettering::TypedLetter& letter : typed_->letters()) {
        bounds = bounds.united(letter.bounds);
    }
    return bounds.united(typed_->caretBounds());
}

void TextEntry::showChanges() {
    canvas_.repaintCanvas(typed_->takeChanged());
}

// The letters that reach the area, each stroke as BASIC plots its segments.
void TextEntry::paint(QPainter& painter, const CanvasMapping& map, const QRect& area) const {
    if (!typed_) {
        return;
    }
    const drawing::PixelRect canvasArea = map.canvasRect(area);
    // The veil goes down first, so that new letters standing where old ones stood are painted over
    // it.
    for (const drawing::Editor::CoveredPixel& pixel : veil_) {
        if (canvasArea.contains(pixel.at)) {
            painter.fillRect(
                map.deviceRect({pixel.at.x, pixel.at.y, pixel.at.x + 1, pixel.at.y + 1}),
                toQColor(drawing::displayColour(pixel.beneath)));
        }
    }
    const drawing::ColourNumber colour = shownColour();
    const QColor shown = toQColor(drawing::displayColour(colour));
    for (const drawing::lettering::TypedLetter& letter : typed_->letters()) {
        if (letter.bounds.intersected(canvasArea).isEmpty()) {
            continue;
        }
        for (const drawing::Shape& shape :
             drawing::lettering::strokeShapes(letter.strokes, colour)) {
            paintStatementPixels(painter, map, area, shape, shown);
        }
    }
    // Painted last, so that the caret stays visible where it crosses a letter.
    const auto [bottom, top] = typed_->caretStroke();
    const drawing::ColourNumber caret = colour == kCaretColour ? kCaretOverGrey : kCaretColour;
    paintStatementPixels(painter, map, area, drawing::Shape::line(bottom, top, caret),
                         toQColor(drawing::displayColour(caret)));
}

// What a text field takes: what types (Shift and AltGr, which some systems report as Ctrl
// and Alt together, may be held), the keys that edit and move, and paste.
bool TextEntry::takesKey(const QKeyEvent& event) {
    // These are taken whatever modifiers are held, so Ctrl+Left moves the caret as Left does; only
    // Enter looks at one, in keyPressed().
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    // Has to come before the modifier test below, which Ctrl+V would fail.
    if (event.matches(QKeySequence::Paste)) {
        return true;
    }
    const Qt::KeyboardModifiers keys = event.modifiers();
    const bool ctrl = keys.testFlag(Qt::ControlModifier);
    const bool alt = keys.testFlag(Qt::AltModifier);
    const QString text = event.text();
    // Ctrl and Alt must be both up or both down: Ctrl+Z, with Ctrl alone, is left to the window's
    // shortcuts, while AltGr reported as the two together types. Shift alone gives no text, and
    // Tab's is not printable, so neither is taken.
    return ctrl == alt && !keys.testFlag(Qt::MetaModifier) && !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

bool TextEntry::eventFilter(QObject* watched, QEvent* event) {
    if (!typed_ && watched == &canvas_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        asksToEditAgain(*static_cast<QKeyEvent*>(event))) {
        // Enter arrives twice, first as ShortcutOverride. Accepting that claims the key from the
        // window's shortcuts; the text opens only on the KeyPress that follows.
        if (event->type() == QEvent::KeyPress) {
            editSelectedText();
        }
        event->accept();
        return true;
    }
    if (!typed_ || watched != &canvas_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The same test as for KeyPress below, so a key claimed from the shortcuts is one that
        // will be used. Others go on to the canvas and the shortcuts.
        if (takesKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (takesKey(*static_cast<QKeyEvent*>(event))) {
            keyPressed(*static_cast<QKeyEvent*>(event));
            return true;
        }
        break;
    case QEvent::InputMethodQuery:
        answerInputMethod(*static_cast<QInputMethodQueryEvent*>(event));
        return true;
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        // Only committed text enters typed_; events that merely update the composition are
        // accepted and change nothing here.
        if (!input->commitString().isEmpty()) {
            type(input->commitString());
        }
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// An input method shows what it composes beside the caret, which it asks for in the view's
// logical pixels.
void TextEntry::answerInputMethod(QInputMethodQueryEvent& query) const {
    const CanvasMapping map = canvas_.mapping();
    const QRectF device = map.deviceRect(typed_->caretBounds());
    // At a scale of 2, a caret at device (40, 60), 2 by 40, is reported at (20, 30), 1 by 20.
    const QRectF caret(device.topLeft() / map.scale(), device.size() / map.scale());
    for (const Qt::InputMethodQuery asked : {Qt::ImEnabled, Qt::ImCursorRectangle, Qt::ImHints}) {
        // One event may ask several things at once, as bits of a mask; a question not in this list
        // gets no value.
        if (!(query.queries() & asked)) {
            continue;
        }
        switch (asked) {
        case Qt::ImEnabled:
            query.setValue(asked, true);
            break;
        case Qt::ImCursorRectangle:
            // Rounded outwards to whole pixels, so the rectangle still covers the caret when the
            // division leaves fractions.
            query.setValue(asked, caret.toAlignedRect());
            break;
        default:
            query.setValue(asked, int(Qt::ImhMultiLine));
            break;
        }
    }
    query.accept();
}

// Expects a key that takesKey() accepted and an open text.
void TextEntry::keyPressed(const QKeyEvent& event) {
    const auto move = [this](CaretMove where) {
        typed_->moveCaret(where);
        showChanges();
    };
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event.modifiers().testFlag(Qt::ShiftModifier)) {
            type(QStringLiteral("\n"));
        } else {
            // typed_ is empty after this, and after cancel() below, so nothing may use it before
            // returning.
            finish();
        }
        return;
    case Qt::Key_Escape:
        cancel();
        return;
    case Qt::Key_Backspace:
        typed_->eraseBefore();
        showChanges();
        return;
    case Qt::Key_Delete:
        typed_->eraseAfter();
        showChanges();
        return;
    case Qt::Key_Left:
        move(CaretMove::Left);
        return;
    case Qt::Key_Right:
        move(CaretMove::Right);
        return;
    case Qt::Key_Up:
        move(CaretMove::Up);
        return;
    case Qt::Key_Down:
        move(CaretMove::Down);
        return;
    case Qt::Key_Home:
        move(CaretMove::LineStart);
        return;
    case Qt::Key_End:
        move(CaretMove::LineEnd);
        return;
    default:
        break;
    }
    // Asked before event.text(), which for Ctrl+V is no text to insert.
    if (event.matches(QKeySequence::Paste)) {
        type(QGuiApplication::clipboard()->text());
    } else {
        type(event.text());
    }
}

// A mark that comes on its own, as a dead key may send it, composes with the letter before
// the caret when they make one character.
void TextEntry::type(const QString& text) {
    std::u32string typed = typedText(text);
    if (typed.empty()) {
        return;
    }
    std::optional<char32_t> composedWith;
    if (const std::size_t caret = typed_->caret(); caret > 0 && isCombining(typed.front())) {
        const char32_t before = typed_->text()[caret - 1];
        const std::u32string composed = typedText(QString::fromUcs4(&before, 1) +
                                                  QString::fromUcs4(typed.data(), typed.size()));
        // Compared with the mark alone, "no longer" means that the two joined. И and a breve make
        // Й, 1 character against 1, so И is erased and Й inserted; a pair with no single character
        // stays 2 against 1, and the mark is inserted by itself.
        if (composed.size() <= typed.size()) {
            typed_->eraseBefore();
            composedWith = before;
            typed = composed;
        }
    }
    if (const auto refused = typed_->insert(typed)) {
        refuse(*refused, typed_->settings().face);
        // The letter was erased before the face was asked for the composed one, so a refusal must
        // put it back.
        if (composedWith) {
            typed_->insert(std::u32string(1, *composedWith));
        }
    }
    // Needed after a refusal too, as erasing the letter and putting it back may have changed what
    // is shown.
    showChanges();
}

void TextEntry::refuse(const LetteringRefusal& refusal, Face face) {
    if (refusal.faceMissing) {
        note_(tr("Шрифты Hershey не найдены (пакет hershey-fonts-data): текст не рисуется"));
        return;
    }
    const char32_t c = refusal.character;
    // At least four hexadecimal digits, in capitals: й gives U+0439 and € gives U+20AC. A
    // character that cannot be printed is named by this code alone.
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    const QString shown =
        QChar::isPrint(c) ? QStringLiteral("«%1», %2").arg(QString::fromUcs4(&c, 1), code) : code;
    note_(tr("В шрифте «%1» нет знака %2: он не рисуется").arg(faceName(face), shown));
}

void TextEntry::toolChanged(drawing::Tool tool) {
    // Choosing the Text tool leaves an open text alone, so one opened with the Select tool can go
    // on being typed.
    if (tool != drawing::Tool::Text) {
        finish();
    }
}

void TextEntry::colourChanged(drawing::ColourNumber) {
    if (typed_) {
        // The colour is looked up at each painting and not kept in typed_, so the whole text has
        // to be repainted, caret included, as its colour depends on the letters'.
        canvas_.repaintCanvas(shownBounds());
    }
}
