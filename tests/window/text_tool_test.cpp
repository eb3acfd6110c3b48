// The text tool through the real window: its key in both layouts, typing on the canvas in
// both alphabets, the keys of a text field, paste, a new line, Enter's one step and its undo,
// Esc, refused characters and faces, input methods' composed letters, the settings while
// typing, and quick clicks.
#include "main_window_fixture.h"
#include "test_support.h"

#include "window/widgets/text_entry.h"

#include "drawing/format/figures.h"
#include "drawing/lettering/lettering.h"
#include "drawing/raster/segment_raster.h"

#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <qpa/qwindowsysteminterface.h>

#include <set>

using drawing::Point;
using drawing::Tool;
using drawing::lettering::Face;
using drawing::lettering::LetteringSettings;

namespace {

// The key a layout reports for a character typed: its capital's code, as Qt names keys.
Qt::Key keyOf(QChar c) {
    if (c == ' ') {
        return Qt::Key_Space;
    }
    return Qt::Key(c.toUpper().unicode());
}

// X11's keycode of the key that has T in the Latin layout and Е in the Russian, and the
// Russian keysym it types there.
constexpr quint32 kKeycodeOfT = 28;
constexpr quint32 kCyrillicIeKeysym = 0x6c5;

} // namespace

class TextToolTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlTChoosesTheToolInEitherLayout_data();
    void ctrlTChoosesTheToolInEitherLayout();
    void ctrlWithARussianLetterIsTheLatinKeysShortcut();
    void typedWordsShowAsEnterDrawsThemAndUndoTakesThemBack();
    void keysEditAsInATextFieldAndNoShortcutTakesThem();
    void pasteGoesIntoTheText();
    void escapeDropsTheText();
    void aCharacterTheFaceLacksIsRefusedWithANote();
    void aFaceThatLacksATypedLetterIsRefused();
    void composedLettersOfInputMethodsAreTaken();
    void settingsLetterTheTextBeingTyped();
    void enterInASettingGoesBackToTheTextBeingTyped();
    void anotherToolOrClickFinishesTheText();
    void quickClicksWithKeysHeldDrawNothing();
    void aTextStartsAtTheClickedPixelAtAZoomAndOnTheGrid();
    void ctrlStepsTheAngleToMultiplesOfFifteenDegrees();
    void withoutTheFontsEveryLetterIsRefused();
    void aTextIsAFigureChangedWholeAndEditedAgainEachStepUndone();
    void quickDoubleClicksAndKeysHeldOnASelectedText();
    void aTextEditedAgainShowsOnlyItsNewLettersAndEmptiedGoes();

private:
    // The texts drawn, in the record's order.
    std::vector<drawing::Figure> texts() const {
        std::vector<drawing::Figure> all;
        for (std::size_t i = 0; i < record().size(); ++i) {
            if (const auto span = record().figureAt(i); span && span->first == i) {
                all.push_back(drawing::figureOf(record(), *span).value_or(drawing::Figure{}));
            }
        }
        return all;
    }
    static drawing::Figure textFigure(const std::u32string& words, LetteringSettings settings,
                                      Point start, drawing::ColourNumber colour) {
        drawing::Figure figure{drawing::FigureKind::Text, colour, {start}};
        figure.text = words;
        figure.lettering = settings;
        return figure;
    }
    // A pixel of the text's first stroke.
    Point pixelOf(const drawing::Figure& text) const {
        return drawing::figureStatements(text, window->editor().lettering()).front().first;
    }
    void dragOn(Point from, Point to) {
        WindowHand hand;
        hand.pause();
        hand.moveTo(canvas(), QPointF(from.x + 0.5, from.y + 0.5));
        hand.press(canvas(), QPointF(from.x + 0.5, from.y + 0.5));
        hand.moveTo(canvas(), QPointF(to.x + 0.5, to.y + 0.5));
        hand.release(canvas(), QPointF(to.x + 0.5, to.y + 0.5));
        hand.pause();
    }
    void doubleClickAt(Point p) {
        WindowHand hand;
        hand.pause();
        hand.click(canvas(), QPointF(p.x + 0.5, p.y + 0.5));
        hand.click(canvas(), QPointF(p.x + 0.5, p.y + 0.5));
        hand.pause();
    }
    const drawing::lettering::Lettering& letters() const { return *window->editor().lettering(); }
    TextEntry* entry() const { return window->findChild<TextEntry*>("TextEntry"); }
    QString typedText() const {
        const std::u32string& text = entry()->typed()->text();
        return QString::fromUcs4(text.data(), qsizetype(text.size()));
    }
    void chooseText() {
        activate();
        QTest::keyClick(window, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(window->editor().pen().tool(), Tool::Text);
    }
    void clickAt(Point p) { clickOn(canvas(), QPointF(p.x + 0.5, p.y + 0.5)); }
    // Each character as a key of a layout that has it types it: through the shortcuts first.
    void type(const QString& text) {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, focused(), keyOf(c), QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, focused(), keyOf(c), QString(c), Qt::NoModifier);
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier) {
        QTest::keyClick(focused(), key, held);
    }
    QWidget* focused() const {
        return QApplication::focusWidget() ? QApplication::focusWidget() : window;
    }
    QImage canvasImage() const { return canvas()->grab().toImage(); }
    // The whole text lettered at once, in the current colour, as Enter must draw it.
    std::vector<drawing::Shape> lettered(const std::u32string& text, const LetteringSettings& s,
                                         Point anchor) const {
        return drawing::lettering::strokeShapes(letters().letter(text, s, anchor),
                                                window->editor().palette().currentColour());
    }
    // The statements drawn, a text's comment lines left out.
    std::vector<drawing::Shape> shapes() const {
        std::vector<drawing::Shape> all;
        for (std::size_t i = 0; i < record().size(); ++i) {
            if (!record()[i].isFigureLine()) {
                all.push_back(record()[i].shape());
            }
        }
        return all;
    }
    QString notice() const { return window->findChild<QLabel*>("Notice")->text(); }
    // The canvas pixels the text's strokes cover.
    std::set<std::pair<int, int>> strokePixels(const drawing::Figure& text) const {
        std::set<std::pair<int, int>> pixels;
        for (const drawing::Shape& s : drawing::figureStatements(text, &letters())) {
            drawing::rasterizeSegment(s.first,
                                      s.kind == drawing::ShapeKind::Point ? s.first : s.second,
                                      {0, 0, 4096, 4096}, [&](Point p) {
                                          pixels.insert({p.x, p.y});
                                      });
        }
        return pixels;
    }
    // How many of these pixels the canvas shows black.
    int blackAmong(const std::set<std::pair<int, int>>& pixels) const {
        const QImage shown = canvasImage();
        int black = 0;
        for (const auto& [x, y] : pixels) {
            black += shown.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        }
        return black;
    }
    std::set<std::pair<int, int>> caretPixels() const {
        const auto [bottom, top] = entry()->typed()->caretStroke();
        std::set<std::pair<int, int>> caret;
        drawing::rasterizeSegment(bottom, top, {0, 0, 4096, 4096}, [&](Point p) {
            caret.insert({p.x, p.y});
        });
        return caret;
    }
    // The canvas now shows what it showed while the text was typed, but the caret; how many
    // of its pixels are lit.
    int expectShownAsTyped(const QImage& shown, const std::set<std::pair<int, int>>& caret) {
        const QImage drawn = canvasImage();
        [&] { QCOMPARE(drawn.size(), shown.size()); }();
        int lit = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                lit += drawn.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
                if (!caret.contains({x, y}) && drawn.pixel(x, y) != shown.pixel(x, y)) {
                    [&] {
                        QFAIL(qPrintable(QString("the preview differs at %1, %2").arg(x).arg(y)));
                    }();
                    return lit;
                }
            }
        }
        return lit;
    }
};

void TextToolTest::init() {
    initWindow();
}

void TextToolTest::cleanup() {
    cleanupWindow();
}

// As the window system hands over the key with Ctrl: the US layout's T; the Russian layout's
// key as X11 reports it with a Latin layout beside it (the Latin key, the Russian text); and
// the Russian capital alone, as with no Latin layout to fall back on.
void TextToolTest::ctrlTChoosesTheToolInEitherLayout_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("keysym");
    QTest::newRow("US") << int(Qt::Key_T) << "t" << quint32('t');
    QTest::newRow("Russian, the Latin key") << int(Qt::Key_T) << "е" << kCyrillicIeKeysym;
    QTest::newRow("Russian, the Cyrillic key") << 0x0415 << "е" << kCyrillicIeKeysym;
}

void TextToolTest::ctrlTChoosesTheToolInEitherLayout() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(quint32, keysym);
    activate();
    QVERIFY(action("toolText"));
    QCOMPARE(action("toolText")->text(), QString("Текст"));
    QCOMPARE(action("toolText")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(window->editor().pen().tool(), Tool::Segments);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindowSystemInterface::handleExtendedKeyEvent(
            window->windowHandle(), type, key, Qt::ControlModifier, kKeycodeOfT, keysym, 0, text);
        QCoreApplication::processEvents();
    }
    QCOMPARE(window->editor().pen().tool(), Tool::Text);
    QVERIFY(action("toolText")->isChecked());
    // The settings show with the tool, and go with it.
    QVERIFY(window->findChild<QSpinBox*>("TextHeight")->isVisible());
    QTest::keyClick(window, Qt::Key_1);
    QCOMPARE(window->editor().pen().tool(), Tool::Segments);
    QTRY_VERIFY(!window->findChild<QSpinBox*>("TextHeight")->isVisible());
}

// Not the text tool's alone: Ctrl+Я undoes, as Ctrl+Z does.
void TextToolTest::ctrlWithARussianLetterIsTheLatinKeysShortcut() {
    activate();
    clickAt({20, 20});
    QCOMPARE(record().size(), std::size_t(1));
    QWindowSystemInterface::handleExtendedKeyEvent(window->windowHandle(), QEvent::KeyPress, 0x042F,
                                                   Qt::ControlModifier, 52, 0x6d1, 0, "я");
    QCoreApplication::processEvents();
    QCOMPARE(record().size(), std::size_t(0));
}

// A Russian and an English word on two lines: shown while typing exactly as Enter draws them
// (but the caret), drawn as the whole text lettered at once, one step that undo takes back.
void TextToolTest::typedWordsShowAsEnterDrawsThemAndUndoTakesThemBack() {
    chooseText();
    const Point anchor{30, 80};
    clickAt(anchor);
    QVERIFY(entry()->isOpen());
    QVERIFY(canvas()->parentWidget()->hasFocus() || canvas()->hasFocus());
    type("Привет, мир");
    key(Qt::Key_Return, Qt::ShiftModifier);
    type("Hello");
    QCOMPARE(typedText(), QString("Привет, мир\nHello"));
    QVERIFY(record().empty());
    const QImage shown = canvasImage();
    const auto caret = caretPixels();
    key(Qt::Key_Return);
    QVERIFY(!entry()->isOpen());
    QCOMPARE(shapes(), lettered(U"Привет, мир\nHello", {Face::Serif, 20, 0, 0}, anchor));
    QVERIFY(expectShownAsTyped(shown, caret) > 200);
    QVERIFY(window->editor().canUndo());
    action("Undo")->trigger();
    QVERIFY(record().empty());
    QVERIFY(!window->editor().canUndo());
    QCOMPARE(canvasImage().pixel(anchor.x + 2, anchor.y - 5), qRgb(0, 0, 0));
    action("Redo")->trigger();
    QCOMPARE(shapes(), lettered(U"Привет, мир\nHello", {Face::Serif, 20, 0, 0}, anchor));
}

// Backspace, Delete, the arrows, Home and End edit the text; the digits, Backspace and Delete
// neither choose a tool nor undo nor delete while it is typed.
void TextToolTest::keysEditAsInATextFieldAndNoShortcutTakesThem() {
    activate();
    clickAt({5, 5});
    QTest::keyClick(window, Qt::Key_T, Qt::ControlModifier);
    clickAt({20, 60});
    type("ab12c");
    QCOMPARE(window->editor().pen().tool(), Tool::Text);
    key(Qt::Key_Left);
    key(Qt::Key_Backspace);
    QCOMPARE(typedText(), QString("ab1c"));
    key(Qt::Key_Home);
    key(Qt::Key_Delete);
    QCOMPARE(typedText(), QString("b1c"));
    key(Qt::Key_End);
    type("d");
    key(Qt::Key_Return, Qt::ShiftModifier);
    type("xy");
    key(Qt::Key_Up);
    type("-");
    QCOMPARE(typedText(), QString("b1-cd\nxy"));
    key(Qt::Key_Down);
    key(Qt::Key_End);
    key(Qt::Key_Backspace);
    QCOMPARE(typedText(), QString("b1-cd\nx"));
    // Backspace undid nothing.
    QCOMPARE(shapes().size(), std::size_t(1));
    key(Qt::Key_Return);
    QCOMPARE(shapes().size(),
             std::size_t(1) + lettered(U"b1-cd\nx", entry()->settings(), {20, 60}).size());
}

// Ctrl+V puts the clipboard's text at the caret, its line ends as line breaks; nothing is
// pasted into the drawing.
void TextToolTest::pasteGoesIntoTheText() {
    chooseText();
    clickAt({20, 60});
    type("ab");
    key(Qt::Key_Left);
    QGuiApplication::clipboard()->setText("Ёж\r\nok");
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(typedText(), QString("aЁж\nokb"));
    QVERIFY(record().empty());
    QTest::keyClick(focused(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(typedText(), QString("aЁж\nokЁж\nokb"));
    QCOMPARE(window->editor().pen().tool(), Tool::Text);
}

// Esc drops what was typed: nothing is drawn and there is no step.
void TextToolTest::escapeDropsTheText() {
    chooseText();
    clickAt({20, 60});
    type("Жук");
    QVERIFY(canvasImage() != QImage(canvasImage().size(), QImage::Format_RGB32));
    key(Qt::Key_Escape);
    QVERIFY(!entry()->isOpen());
    QVERIFY(record().empty());
    QVERIFY(!window->editor().canUndo());
    const QImage after = canvasImage();
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            QCOMPARE(after.pixel(x, y), qRgb(0, 0, 0));
        }
    }
}

// The simplex has no Russian letters, no face has a degree sign or a tab: each is refused with
// a note naming it and its face, and the rest is typed on.
void TextToolTest::aCharacterTheFaceLacksIsRefusedWithANote() {
    chooseText();
    auto* face = window->findChild<QComboBox*>("TextFace");
    face->setCurrentIndex(face->findText("Простой"));
    emit face->activated(face->currentIndex());
    QCOMPARE(entry()->settings().face, Face::Simplex);
    clickAt({20, 60});
    type("aД");
    QCOMPARE(typedText(), QString("a"));
    QVERIFY2(notice().contains("«Д»") && notice().contains("Простой"), qPrintable(notice()));
    type("°");
    QVERIFY2(notice().contains("U+00B0"), qPrintable(notice()));
    QTest::sendKeyEvent(QTest::Press, focused(), Qt::Key_unknown, QString("\t"), Qt::NoModifier);
    QGuiApplication::clipboard()->setText("b\tc");
    key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(notice().contains("U+0009"), qPrintable(notice()));
    type("b");
    QCOMPARE(typedText(), QString("ab"));
    key(Qt::Key_Return);
    QCOMPARE(shapes(), lettered(U"ab", entry()->settings(), {20, 60}));
}

void TextToolTest::aFaceThatLacksATypedLetterIsRefused() {
    chooseText();
    clickAt({20, 60});
    type("Ёж");
    auto* face = window->findChild<QComboBox*>("TextFace");
    face->setCurrentIndex(face->findText("Готический"));
    emit face->activated(face->currentIndex());
    QCOMPARE(entry()->settings().face, Face::Serif);
    QCOMPARE(face->currentText(), QString("С засечками"));
    QVERIFY2(notice().contains("«Ё»") && notice().contains("Готический"), qPrintable(notice()));
    QCOMPARE(typedText(), QString("Ёж"));
}

// An input method's composed text, and a decomposed Й or Ё, come in as the one letter; so does
// a breve that comes alone after И.
void TextToolTest::composedLettersOfInputMethodsAreTaken() {
    chooseText();
    clickAt({20, 60});
    QInputMethodEvent composing;
    composing.setCommitString(QString::fromUtf8("И\u0306е\u0308"));
    QApplication::sendEvent(focused(), &composing);
    QCOMPARE(typedText(), QString("Йё"));
    QTest::sendKeyEvent(QTest::Press, focused(), Qt::Key_unknown, QString("И\u0306"),
                        Qt::NoModifier);
    QCOMPARE(typedText(), QString("ЙёЙ"));
    type("И");
    QInputMethodEvent mark;
    mark.setCommitString(QString::fromUtf8("\u0306"));
    QApplication::sendEvent(focused(), &mark);
    QCOMPARE(typedText(), QString("ЙёЙЙ"));
    // It shows what it composes at the caret.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
    QApplication::sendEvent(focused(), &query);
    QVERIFY(query.value(Qt::ImEnabled).toBool());
    const auto [bottom, top] = entry()->typed()->caretStroke();
    const QRect caret = query.value(Qt::ImCursorRectangle).toRect();
    QCOMPARE(caret, QRect(QPoint(std::min(bottom.x, top.x), std::min(bottom.y, top.y)),
                          QPoint(std::max(bottom.x, top.x), std::max(bottom.y, top.y))));
}

// Height, angle and spacing letter the text being typed at once and the one drawn; each text
// drawn is a step of its own.
void TextToolTest::settingsLetterTheTextBeingTyped() {
    chooseText();
    clickAt({40, 200});
    type("Дом");
    window->findChild<QSpinBox*>("TextHeight")->setValue(40);
    window->findChild<QDoubleSpinBox*>("TextAngle")->setValue(30);
    window->findChild<QSpinBox*>("TextSpacing")->setValue(3);
    const LetteringSettings settings{Face::Serif, 40, 3000, 3};
    QCOMPARE(entry()->typed()->settings(), settings);
    const QImage shown = canvasImage();
    const auto caret = caretPixels();
    key(Qt::Key_Return);
    QCOMPARE(shapes(), lettered(U"Дом", settings, {40, 200}));
    QVERIFY(expectShownAsTyped(shown, caret) > 200);
    const std::size_t first = shapes().size();
    clickAt({40, 100});
    window->findChild<QSpinBox*>("TextHeight")->setValue(8);
    type("Hi");
    key(Qt::Key_Return);
    QCOMPARE(shapes().size(), first + lettered(U"Hi", {Face::Serif, 8, 3000, 3}, {40, 100}).size());
    action("Undo")->trigger();
    QCOMPARE(shapes().size(), first);
    action("Undo")->trigger();
    QVERIFY(record().empty());
}

// Enter in a number of the settings row ends that number's entry, not the text: the window's
// Enter would finish the text; the keys go back to the text, which goes on in the new height.
void TextToolTest::enterInASettingGoesBackToTheTextBeingTyped() {
    chooseText();
    clickAt({40, 200});
    type("Дом");
    auto* height = window->findChild<QSpinBox*>("TextHeight");
    height->setFocus(Qt::TabFocusReason);
    height->selectAll();
    QTest::keyClicks(height, "40");
    QTest::keyClick(height, Qt::Key_Return);
    QCOMPARE(height->value(), 40);
    QVERIFY(record().empty());
    type("ик");
    QCOMPARE(typedText(), QString("Домик"));
    key(Qt::Key_Return);
    QCOMPARE(shapes(), lettered(U"Домик", {Face::Serif, 40, 0, 0}, {40, 200}));
}

// A click elsewhere draws the text and starts another; choosing another tool draws it too.
void TextToolTest::anotherToolOrClickFinishesTheText() {
    chooseText();
    clickAt({20, 60});
    type("A");
    clickAt({20, 120});
    const std::size_t first = shapes().size();
    QCOMPARE(shapes(), lettered(U"A", entry()->settings(), {20, 60}));
    QVERIFY(entry()->isOpen());
    type("B");
    QTest::keyClick(window, Qt::Key_0);
    QCOMPARE(window->editor().pen().tool(), Tool::Select);
    QVERIFY(!entry()->isOpen());
    QCOMPARE(shapes().size(), first + lettered(U"B", entry()->settings(), {20, 120}).size());
    action("Undo")->trigger();
    QCOMPARE(shapes().size(), first);
}

// Clicks quicker than a double click, with Shift, Ctrl or both held, open and close empty texts:
// nothing is drawn and nothing is a step; the last click's text is the one typed.
void TextToolTest::quickClicksWithKeysHeldDrawNothing() {
    chooseText();
    WindowHand hand;
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier};
    for (int i = 0; i < 12; ++i) {
        hand.click(canvas(), QPointF(30 + i * 7, 50 + i), held[i % 4]);
    }
    QVERIFY(record().empty());
    QVERIFY(!window->editor().canUndo());
    QVERIFY(entry()->isOpen());
    type("z");
    hand.pause();
    key(Qt::Key_Return);
    QCOMPARE(shapes(), lettered(U"z", entry()->settings(), {30 + 11 * 7, 50 + 11}));
}

// At 2× the click's canvas pixel is where the text starts; with the grid's snap, the nearest
// node (10 pixels at first).
void TextToolTest::aTextStartsAtTheClickedPixelAtAZoomAndOnTheGrid() {
    chooseText();
    action("ZoomIn")->trigger();
    QCOMPARE(qobject_cast<CanvasWidget*>(canvas()->parentWidget())->zoom(), 2.0);
    clickOn(canvas(), QPointF(2 * 33 + 1.5, 2 * 78 + 0.5));
    QCOMPARE(entry()->typed()->anchor(), (Point{33, 78}));
    action("SnapToGrid")->trigger();
    clickOn(canvas(), QPointF(2 * 33 + 1.5, 2 * 78 + 0.5));
    QCOMPARE(entry()->typed()->anchor(), (Point{30, 80}));
    type("N");
    key(Qt::Key_Return);
    QCOMPARE(shapes(), lettered(U"N", entry()->settings(), {30, 80}));
}

// The arrows step a degree; with Ctrl, to the next multiple of 15° either way, round the turn.
void TextToolTest::ctrlStepsTheAngleToMultiplesOfFifteenDegrees() {
    chooseText();
    auto* angle = window->findChild<QDoubleSpinBox*>("TextAngle");
    angle->setValue(7.5);
    angle->setFocus();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> steps[] = {
        {Qt::Key_Up, Qt::ControlModifier},   {Qt::Key_Up, Qt::ControlModifier},
        {Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier}};
    const double expected[] = {15, 30, 15, 16, 15, 0};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        QTest::keyClick(angle, steps[i].first, steps[i].second);
        QCOMPARE(angle->value(), expected[i]);
    }
    QTest::keyClick(angle, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(angle->value(), 345.0);
    QTest::keyClick(angle, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(angle->value(), 0.0);
    QCOMPARE(entry()->settings().angle, 0);
    angle->setValue(345);
    QCOMPARE(entry()->settings().angle, 34500);
}

// The faces are read at their first use: without their files (the library looks where
// HERSHEY_FONTS_DIR says), nothing is typed, and the note names the package to install.
// The faces are read as the window is made.
void TextToolTest::withoutTheFontsEveryLetterIsRefused() {
    QTemporaryDir empty;
    qputenv("HERSHEY_FONTS_DIR", empty.path().toLocal8Bit());
    openWindow();
    qunsetenv("HERSHEY_FONTS_DIR");
    chooseText();
    clickAt({20, 60});
    type("A");
    QVERIFY(entry()->typed()->text().empty());
    QVERIFY2(notice().contains("hershey-fonts-data"), qPrintable(notice()));
    key(Qt::Key_Return);
    QVERIFY(record().empty());
    QVERIFY(!window->editor().canUndo());
}

// A Russian and an English word, each one figure; selected by a pixel, its height and angle
// changed by the settings row and by its handles, edited again by a double click, then
// ungrouped: each one step that undo takes back.
void TextToolTest::aTextIsAFigureChangedWholeAndEditedAgainEachStepUndone() {
    chooseText();
    const drawing::ColourNumber colour = window->editor().palette().currentColour();
    const LetteringSettings first = entry()->settings();
    clickAt({40, 120});
    type("Дом");
    key(Qt::Key_Return);
    clickAt({40, 220});
    type("Hi");
    key(Qt::Key_Return);
    const drawing::Figure dom = textFigure(U"Дом", first, {40, 120}, colour);
    drawing::Figure hi = textFigure(U"Hi", first, {40, 220}, colour);
    QCOMPARE(texts(), (std::vector<drawing::Figure>{dom, hi}));
    std::vector<std::vector<drawing::Figure>> steps{texts()};

    QTest::keyClick(window, Qt::Key_0);
    clickAt(pixelOf(hi));
    QVERIFY(window->editor().reshapableFigure());
    auto* height = window->findChild<QSpinBox*>("TextHeight");
    QTRY_VERIFY(height->isVisible());
    QCOMPARE(height->value(), first.capitalHeight);
    height->setValue(30);
    hi.lettering.capitalHeight = 30;
    QCOMPARE(texts().back(), hi);
    steps.push_back(texts());

    // The angle handle, past the end of the baseline, turned a quarter up.
    dragOn(window->editor().selectionHandles().back(), {40, 220 - 60});
    hi.lettering.angle = 9000;
    QCOMPARE(texts().back(), hi);
    QCOMPARE(window->findChild<QDoubleSpinBox*>("TextAngle")->value(), 90.0);
    steps.push_back(texts());
    // The height handle, now to the left of the start.
    dragOn({40 - 30, 220}, {40 - 40, 220});
    hi.lettering.capitalHeight = 40;
    QCOMPARE(texts().back(), hi);
    steps.push_back(texts());

    doubleClickAt(pixelOf(hi));
    QVERIFY(entry()->isOpen());
    QCOMPARE(typedText(), QString("Hi"));
    type("!");
    key(Qt::Key_Escape);
    QCOMPARE(texts().back(), hi); // Esc leaves it as it was
    doubleClickAt(pixelOf(hi));
    type("!");
    key(Qt::Key_Return);
    hi.text = U"Hi!";
    QCOMPARE(texts(), (std::vector<drawing::Figure>{dom, hi}));
    steps.push_back(texts());
    QVERIFY2(window->editor().reshapableFigure(), "still selected");
    // Enter on it alone edits it again too.
    key(Qt::Key_Return);
    QVERIFY(entry()->isOpen());
    QCOMPARE(typedText(), QString("Hi!"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    hi.text = U"Hi";
    QCOMPARE(texts().back(), hi);
    steps.push_back(texts());

    action("Ungroup")->trigger();
    QCOMPARE(texts(), (std::vector<drawing::Figure>{dom}));
    QCOMPARE(shapes().size() - drawing::figureStatements(dom, &letters()).size(),
             drawing::figureStatements(hi, &letters()).size());
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        action("Undo")->trigger();
        QCOMPARE(texts(), *step);
    }
}

// Double clicks in a burst on a selected text, with Shift and Ctrl held, and Enter pressed
// quickly: never two editors, never a second copy of the text.
void TextToolTest::quickDoubleClicksAndKeysHeldOnASelectedText() {
    chooseText();
    clickAt({50, 150});
    type("Привет");
    key(Qt::Key_Return);
    const std::vector<drawing::Figure> drawn = texts();
    QCOMPARE(drawn.size(), std::size_t(1));
    QTest::keyClick(window, Qt::Key_0);
    const Point pixel = pixelOf(drawn.front());
    WindowHand hand;
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        for (int k = 0; k < 3; ++k) {
            hand.click(canvas(), QPointF(pixel.x + 0.5, pixel.y + 0.5), held);
        }
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        hand.pause();
    }
    if (entry()->isOpen()) {
        key(Qt::Key_Escape);
    }
    QCOMPARE(texts(), drawn);
    QVERIFY(!entry()->isOpen());
}

// While a text is edited again only the letters typed show, in its place: its old strokes are
// gone until Esc brings them back. Emptied, Enter takes it away as one step.
void TextToolTest::aTextEditedAgainShowsOnlyItsNewLettersAndEmptiedGoes() {
    chooseText();
    const drawing::ColourNumber colour = window->editor().palette().currentColour();
    const LetteringSettings settings = entry()->settings();
    clickAt({40, 120});
    type("Дом");
    key(Qt::Key_Return);
    const drawing::Figure dom = textFigure(U"Дом", settings, {40, 120}, colour);
    QCOMPARE(texts(), std::vector<drawing::Figure>{dom});
    const std::set<std::pair<int, int>> old = strokePixels(dom);
    QTest::keyClick(window, Qt::Key_0);
    QCOMPARE(blackAmong(old), 0);
    clickAt(pixelOf(dom));
    QVERIFY(window->editor().reshapableFigure());
    const QImage selected = canvasImage();
    for (const Qt::Key ending : {Qt::Key_Escape, Qt::Key_Return}) {
        doubleClickAt(pixelOf(dom));
        QVERIFY(entry()->isOpen());
        QVERIFY2(window->editor().selection().empty(), "no marks over its old letters");
        key(Qt::Key_End);
        for (int k = 0; k < 3; ++k) {
            key(Qt::Key_Backspace);
        }
        QVERIFY(entry()->typed()->text().empty());
        std::set<std::pair<int, int>> uncovered = old;
        for (const auto& pixel : caretPixels()) {
            uncovered.erase(pixel);
        }
        QCOMPARE(blackAmong(uncovered), int(uncovered.size()));
        type("Д");
        QCOMPARE(blackAmong(strokePixels(textFigure(U"Д", settings, {40, 120}, colour))), 0);
        key(Qt::Key_Backspace);
        key(ending);
        QVERIFY(!entry()->isOpen());
        if (ending == Qt::Key_Escape) {
            QCOMPARE(texts(), std::vector<drawing::Figure>{dom});
            QCOMPARE(canvasImage(), selected);
        }
    }
    QVERIFY(record().empty());
    QCOMPARE(blackAmong(old), int(old.size()));
    action("Undo")->trigger();
    QCOMPARE(texts(), std::vector<drawing::Figure>{dom});
    QCOMPARE(canvasImage(), selected);
}

QTEST_MAIN(TextToolTest)
#include "text_tool_test.moc"
