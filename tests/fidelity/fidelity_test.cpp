// Every saved program, run by a BASIC interpreter nobody here wrote (PC-BASIC), must paint
// exactly the canvas as it was at the Save, colour number for colour number.
#include "drawing_script.h"

#include "../window/fake_save_dialogs.h"
#include "../window/test_support.h"

#include "window/app/main_window.h"
#include "window/files/program_file_reader.h"
#include "window/files/program_file_writer.h"

#include "drawing/format/program_format.h"
#include "drawing/record/colours.h"
#include "drawing/document/editor.h"
#include "drawing/raster/pixel_image.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <map>

namespace {

// PC-BASIC's SCREEN 9, on which the programs run; a fill's result depends on its height.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr drawing::PixelSize kScreen{kScreenWidth, kScreenHeight};
// How far past the screen's right and bottom edges a shape may reach: BASIC cuts it there.
constexpr int kBeyond = 30;

// A canvas as colour numbers, row by row.
struct ColourGrid {
    int width = 0;
    int height = 0;
    QByteArray colours;
};

struct SavedDrawing {
    QString program;
    ColourGrid canvas;
};

// Plays a script through one way into the editor and keeps every Save.
class Driver {
public:
    virtual ~Driver() = default;

    void play(const script::Script& steps, const QString& folder, const QString& name) {
        for (const script::Step& step : steps) {
            std::visit([&](const auto& s) { apply(s, folder, name); }, step);
        }
    }
    QList<SavedDrawing> saved;

protected:
    virtual void apply(const script::Move& move) = 0;
    virtual void apply(const script::Press& press) = 0;
    virtual void apply(const script::Release& release) = 0;
    virtual void apply(const script::PickTool& pick) = 0;
    virtual void apply(const script::PickSwatch& pick) = 0;
    virtual void apply(const script::EditCommand& command) = 0;
    virtual void apply(const script::NewDrawing&) = 0;
    virtual void apply(const script::ToggleNumbering&) = 0;
    // Saves to `path` and returns the canvas as it stands.
    virtual ColourGrid save(const QString& path) = 0;

private:
    template <typename Step> void apply(const Step& step, const QString&, const QString&) {
        apply(step);
    }
    void apply(const script::Save&, const QString& folder, const QString& name) {
        const QString path = QString("%1/%2-%3.bas").arg(folder, name).arg(saved.size());
        saved.append({path, save(path)});
    }
};

// The drawing core on a canvas a little larger than the BASIC screen, saved by the real file
// writer for `target`.
class CoreDriver : public Driver {
public:
    explicit CoreDriver(drawing::Target target = drawing::Target::QBasicScreen12) {
        editor.changeTarget(target);
    }

private:
    void apply(const script::Move& m) override {
        editor.pointerMoved({m.buttons, m.modifiers, m.at});
    }
    void apply(const script::Press& p) override {
        editor.pointerPressed({p.button, p.modifiers, p.at});
    }
    void apply(const script::Release& r) override {
        editor.pointerReleased({0, r.modifiers, r.at});
    }
    void apply(const script::PickTool& t) override { editor.selectTool(t.tool); }
    void apply(const script::PickSwatch& s) override { editor.selectSwatch(s.index); }
    void apply(const script::EditCommand& c) override {
        switch (c.kind) {
        case script::EditCommand::Kind::Delete: editor.deleteSelection(); break;
        case script::EditCommand::Kind::BringToFront: editor.bringSelectionToFront(); break;
        case script::EditCommand::Kind::SendToBack: editor.sendSelectionToBack(); break;
        }
    }
    void apply(const script::NewDrawing&) override { editor.newDrawing(); }
    void apply(const script::ToggleNumbering&) override { editor.toggleNumbering(); }
    // A right click and Esc first, as the window driver's hide the band and the selection's
    // marks, so that both go on alike.
    ColourGrid save(const QString& path) override {
        apply(script::Press{{0, 1}, drawing::RightButton, 0});
        apply(script::Release{{0, 1}, drawing::RightButton, 0});
        editor.cancel();
        if (const auto failure = writeProgramFile(path, editor.record(), editor.numbered(),
                                                  editor.target(), editor.compact())) {
            qFatal("cannot save %s: %s", qPrintable(path), qPrintable(*failure));
        }
        const drawing::PixelImage& image = editor.image();
        const auto* bits = reinterpret_cast<const char*>(image.bits());
        return {image.width(), image.height(),
                QByteArray(bits, qsizetype(image.width()) * image.height())};
    }

protected:
    drawing::Editor editor{kScreenWidth + kBeyond, kScreenHeight + kBeyond, {}, kScreen};
};

// The core again, saving the compact form: runs of segments as DRAW strings.
class CompactCoreDriver : public CoreDriver {
public:
    explicit CompactCoreDriver(drawing::Target target = drawing::Target::QBasicScreen12)
        : CoreDriver(target) {
        editor.toggleCompactForm();
    }
};

// The real window, driven by Qt mouse events and its menu, saving through its Save As command
// with `target`'s file type. The canvas compared is what the widget shows; before each Save a
// right click hides the rubber band, which is not part of the drawing, and after it the notice
// is hidden.
class WindowDriver : public Driver {
public:
    explicit WindowDriver(drawing::Target target = drawing::Target::QBasicScreen12)
        : target_(target) {
        auto fake = std::make_unique<FakeSaveDialogs>();
        dialogs = fake.get();
        window = std::make_unique<MainWindow>(std::move(fake), kScreen);
        window->resize(kScreenWidth + 60, kScreenHeight + 160);
        window->show();
        canvas = window->findChild<QWidget*>("Picture1");
        if (canvas->width() < kScreenWidth + kBeyond ||
            canvas->height() < kScreenHeight + kBeyond) {
            qFatal("the canvas is too small for the screen: %d x %d", canvas->width(),
                   canvas->height());
        }
    }

private:
    void send(QEvent::Type type, drawing::Point at, Qt::MouseButton button, Qt::MouseButtons held,
              int modifiers) {
        Qt::KeyboardModifiers keys;
        keys.setFlag(Qt::ShiftModifier, modifiers & drawing::ShiftKey);
        keys.setFlag(Qt::ControlModifier, modifiers & drawing::CtrlKey);
        keys.setFlag(Qt::AltModifier, modifiers & drawing::AltKey);
        sendMouse(canvas, type, QPointF(at.x, at.y), button, held, keys);
    }
    static Qt::MouseButtons qtButtons(int buttons) {
        Qt::MouseButtons held;
        held.setFlag(Qt::LeftButton, buttons & drawing::LeftButton);
        held.setFlag(Qt::RightButton, buttons & drawing::RightButton);
        return held;
    }
    static Qt::MouseButton qtButton(int button) {
        return button == drawing::LeftButton ? Qt::LeftButton : Qt::RightButton;
    }

    void apply(const script::Move& m) override {
        send(QEvent::MouseMove, m.at, Qt::NoButton, qtButtons(m.buttons), m.modifiers);
    }
    void apply(const script::Press& p) override {
        send(QEvent::MouseButtonPress, p.at, qtButton(p.button), qtButton(p.button), p.modifiers);
    }
    void apply(const script::Release& r) override {
        send(QEvent::MouseButtonRelease, r.at, qtButton(r.button), Qt::NoButton, r.modifiers);
    }
    // By the tool bar's button, as a person picks a tool.
    void apply(const script::PickTool& t) override {
        // In the order of drawing::Tool.
        static constexpr std::array<const char*, 11> kActions{
            "toolSegments", "toolBox",     "toolFilledBox", "toolCircle",
            "toolPaint",    "toolPoint",   "toolSelect",    "toolCurve",
            "toolPolygon",  "toolText",    "toolEllipse"};
        trigger(kActions[static_cast<std::size_t>(t.tool)]);
    }
    void apply(const script::PickSwatch& s) override {
        QTest::mouseClick(window->findChild<QWidget*>(QString("Colors(%1)").arg(s.index)),
                          Qt::LeftButton);
    }
    void apply(const script::EditCommand& c) override {
        switch (c.kind) {
        case script::EditCommand::Kind::Delete: trigger("Delete"); break;
        case script::EditCommand::Kind::BringToFront: trigger("BringToFront"); break;
        case script::EditCommand::Kind::SendToBack: trigger("SendToBack"); break;
        }
    }
    void apply(const script::NewDrawing&) override { trigger("New"); }
    void apply(const script::ToggleNumbering&) override { trigger("Nomb"); }
    ColourGrid save(const QString& path) override {
        apply(script::Press{{0, 1}, drawing::RightButton, 0});
        apply(script::Release{{0, 1}, drawing::RightButton, 0});
        // Esc clears the selection, whose marks are only shown.
        trigger("EndLine");
        dialogs->answers = {path};
        dialogs->targetAnswers = {target_};
        trigger("SaveAs");
        if (!dialogs->failures.isEmpty()) {
            qFatal("cannot save %s", qPrintable(path));
        }
        // Save's notice lies over the canvas's corner; like the band, it is not the drawing.
        window->findChild<QWidget*>("Notice")->hide();
        return colourNumbers(canvas->grab().toImage());
    }

    void trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }

    static ColourGrid colourNumbers(const QImage& shown) {
        std::map<QRgb, char> numberOf;
        for (int n = 0; n < drawing::kQBasicColourCount; ++n) {
            const drawing::Rgb rgb = drawing::kQBasicColours[std::size_t(n)];
            numberOf[qRgb(rgb.red, rgb.green, rgb.blue)] = char(n);
        }
        ColourGrid grid{shown.width(), shown.height(), {}};
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const auto found = numberOf.find(shown.pixel(x, y) | 0xff000000u);
                grid.colours.append(found == numberOf.end() ? char(-1) : found->second);
            }
        }
        return grid;
    }

    drawing::Target target_;
    FakeSaveDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> window;
    QWidget* canvas = nullptr;
};

} // namespace

class FidelityTest : public QObject {
    Q_OBJECT

private slots:
    void coreDrawingsRedrawExactly();
    void windowDrawingsRedrawExactly();
    void coreShapesRedrawExactly();
    void windowShapesRedrawExactly();
    void screen9DrawingsRedrawExactly();
    void screen9ShapesRedrawExactly();
    void compactDrawingsRedrawExactly();
    void windowDrawsShapesAsTheCoreDoes();
    void coreEditsRedrawExactly();
    void windowEditsRedrawExactly();
    void recolouredFillsStayInside();
    void ellipsesRedrawExactly();

private:
    template <typename DriverType>
    void drawAndCheck(std::uint32_t firstSeed, std::uint32_t seeds,
                      drawing::Target target = drawing::Target::QBasicScreen12);
    template <typename DriverType>
    void drawShapesAndCheck(std::uint32_t firstSeed, std::uint32_t seeds,
                            drawing::Target target = drawing::Target::QBasicScreen12);
    template <typename DriverType>
    void editAndCheck(std::uint32_t firstSeed, std::uint32_t seeds);
    void check(const QList<SavedDrawing>& saved);
    void checkInInterpreter(const QList<SavedDrawing>& saved);
    void checkReopened(const QList<SavedDrawing>& saved);
};

// Plays the scripted drawing and `seeds` random ones, each through a fresh driver, and checks
// every program they saved.
// A program for GW-BASIC runs as saved: its first line must be SCREEN 9's, numbered.
static void requireTargetsFirstLine(const QList<SavedDrawing>& saved, drawing::Target target) {
    for (const SavedDrawing& drawing : saved) {
        QFile file(drawing.program);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray first = file.readLine();
        const bool forScreen9 = first == "10 SCREEN 9\r\n";
        QVERIFY2(forScreen9 == (target == drawing::Target::GwBasicScreen9),
                 qPrintable(drawing.program + ": " + first));
    }
}

template <typename DriverType>
void FidelityTest::drawAndCheck(std::uint32_t firstSeed, std::uint32_t seeds,
                                drawing::Target target) {
    QTemporaryDir folder;
    QList<SavedDrawing> saved;
    const auto run = [&](const script::Script& steps, const QString& name) {
        DriverType driver(target);
        driver.play(steps, folder.path(), name);
        saved += driver.saved;
    };
    run(script::scriptedDrawing(), "scripted");
    for (std::uint32_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        run(script::randomScript(seed, 120, kScreenWidth, kScreenHeight),
            QString("random%1").arg(seed));
    }
    requireTargetsFirstLine(saved, target);
    check(saved);
}

// Random drawings with every tool, each through a fresh driver.
template <typename DriverType>
void FidelityTest::drawShapesAndCheck(std::uint32_t firstSeed, std::uint32_t seeds,
                                      drawing::Target target) {
    QTemporaryDir folder;
    QList<SavedDrawing> saved;
    for (std::uint32_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        DriverType driver(target);
        driver.play(script::randomShapesScript(seed, 150, kScreenWidth, kScreenHeight, kBeyond),
                    folder.path(), QString("shapes%1").arg(seed));
        saved += driver.saved;
    }
    requireTargetsFirstLine(saved, target);
    check(saved);
}

// Random drawings changed with the selection tool, each through a fresh driver.
template <typename DriverType>
void FidelityTest::editAndCheck(std::uint32_t firstSeed, std::uint32_t seeds) {
    QTemporaryDir folder;
    QList<SavedDrawing> saved;
    for (std::uint32_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        DriverType driver;
        driver.play(script::randomEditsScript(seed, 200, kScreenWidth, kScreenHeight, kBeyond),
                    folder.path(), QString("edits%1").arg(seed));
        saved += driver.saved;
    }
    check(saved);
}

void FidelityTest::check(const QList<SavedDrawing>& saved) {
    checkInInterpreter(saved);
    if (!QTest::currentTestFailed()) {
        checkReopened(saved);
    }
}

// Each saved program, opened again, gives back the whole canvas as it was at its Save.
void FidelityTest::checkReopened(const QList<SavedDrawing>& saved) {
    for (const SavedDrawing& drawing : saved) {
        auto read = readProgramFile(drawing.program);
        if (const auto* reason = std::get_if<QString>(&read)) {
            QFAIL(qPrintable(drawing.program + ": " + *reason));
        }
        auto& opened = std::get<drawing::ReadDrawing>(read);
        drawing::Editor editor(drawing.canvas.width, drawing.canvas.height, {}, kScreen);
        editor.openDrawing(std::move(opened.record), opened.numbered, "reopened.bas",
                           opened.target);
        // Within the screen: past it the window draws the screen's edge, which is only shown.
        const drawing::PixelImage& image = editor.image();
        for (int y = 0; y < std::min(drawing.canvas.height, kScreenHeight); ++y) {
            for (int x = 0; x < std::min(drawing.canvas.width, kScreenWidth); ++x) {
                if (image.pixel({x, y}) != drawing.canvas.colours[y * drawing.canvas.width + x]) {
                    QFAIL(qPrintable(QString("%1: the reopened canvas differs at (%2, %3)")
                                         .arg(drawing.program)
                                         .arg(x)
                                         .arg(y)));
                }
            }
        }
    }
}

void FidelityTest::coreDrawingsRedrawExactly() {
    drawAndCheck<CoreDriver>(1, 30);
}

void FidelityTest::windowDrawingsRedrawExactly() {
    drawAndCheck<WindowDriver>(101, 6);
}

void FidelityTest::coreShapesRedrawExactly() {
    drawShapesAndCheck<CoreDriver>(201, 30);
}

void FidelityTest::windowShapesRedrawExactly() {
    drawShapesAndCheck<WindowDriver>(301, 6);
}

void FidelityTest::coreEditsRedrawExactly() {
    editAndCheck<CoreDriver>(501, 20);
}

void FidelityTest::windowEditsRedrawExactly() {
    editAndCheck<WindowDriver>(601, 4);
}

// Plays the recolour of filled shapes through a fresh driver and checks the fills stay inside at
// each Save: the screen's corner stays black, and the shapes' pixels show their colours.
template <typename DriverType>
static void recolourFilledShapes(const QString& folder, const QString& name,
                                 QList<SavedDrawing>& saved) {
    DriverType driver;
    driver.play(script::recolouredFilledShapes(), folder, name);
    QCOMPARE(driver.saved.size(), 3);
    // The circle's edge, its fill, the box's edge and its fill, at each Save.
    const std::array<drawing::Point, 4> places{{{240, 150}, {200, 150}, {400, 150}, {450, 150}}};
    const std::array<std::array<char, 4>, 3> colours{
        {{14, 2, 9, 5}, {12, 12, 9, 5}, {12, 12, 5, 5}}};
    for (qsizetype i = 0; i < driver.saved.size(); ++i) {
        const ColourGrid& canvas = driver.saved[i].canvas;
        const auto at = [&](drawing::Point p) { return canvas.colours[p.y * canvas.width + p.x]; };
        QCOMPARE(at({10, 10}), char(0));
        for (std::size_t k = 0; k < places.size(); ++k) {
            QCOMPARE(at(places[k]), colours[i][k]);
        }
    }
    saved += driver.saved;
}

// A filled circle and a filled box recoloured with their fills, through the core and through the
// real window: the fills stay inside, and PC-BASIC draws the same.
void FidelityTest::recolouredFillsStayInside() {
    QTemporaryDir folder;
    QList<SavedDrawing> saved;
    recolourFilledShapes<CoreDriver>(folder.path(), "core", saved);
    recolourFilledShapes<WindowDriver>(folder.path(), "window", saved);
    check(saved);
}

// Saved for GW-BASIC and run as saved. These programs differ from SCREEN 12's in their first
// line and numbering alone, so fewer drawings are made.
void FidelityTest::screen9DrawingsRedrawExactly() {
    drawAndCheck<CoreDriver>(1, 10, drawing::Target::GwBasicScreen9);
    drawAndCheck<WindowDriver>(101, 3, drawing::Target::GwBasicScreen9);
}

// Both targets, numbered and not where allowed (the scripts switch numbering), repeated Saves.
void FidelityTest::compactDrawingsRedrawExactly() {
    drawAndCheck<CompactCoreDriver>(401, 6, drawing::Target::QBasicScreen12);
    drawAndCheck<CompactCoreDriver>(411, 6, drawing::Target::GwBasicScreen9);
    drawShapesAndCheck<CompactCoreDriver>(421, 3, drawing::Target::QBasicScreen12);
    drawShapesAndCheck<CompactCoreDriver>(431, 3, drawing::Target::GwBasicScreen9);
}

void FidelityTest::screen9ShapesRedrawExactly() {
    drawShapesAndCheck<CoreDriver>(201, 5, drawing::Target::GwBasicScreen9);
    drawShapesAndCheck<WindowDriver>(301, 2, drawing::Target::GwBasicScreen9);
}

// The window's tools, picked on the tool bar and driven by Qt's mouse events, draw at every Save
// the screen that the same gestures draw through the core, whatever the program format can
// write.
void FidelityTest::windowDrawsShapesAsTheCoreDoes() {
    QTemporaryDir folder;
    for (std::uint32_t seed = 401; seed < 413; ++seed) {
        const script::Script steps =
            script::randomShapesScript(seed, 150, kScreenWidth, kScreenHeight, kBeyond);
        CoreDriver core;
        core.play(steps, folder.path(), QString("core%1").arg(seed));
        WindowDriver window;
        window.play(steps, folder.path(), QString("window%1").arg(seed));
        QCOMPARE(window.saved.size(), core.saved.size());
        for (qsizetype i = 0; i < core.saved.size(); ++i) {
            const ColourGrid& expected = core.saved[i].canvas;
            const ColourGrid& shown = window.saved[i].canvas;
            for (int y = 0; y < kScreenHeight; ++y) {
                for (int x = 0; x < kScreenWidth; ++x) {
                    const char want = expected.colours[y * expected.width + x];
                    const char got = shown.colours[y * shown.width + x];
                    if (want != got) {
                        QFAIL(qPrintable(QString("seed %1, Save %2: (%3, %4) is %5 in the window "
                                                 "but %6 in the core")
                                             .arg(seed)
                                             .arg(i)
                                             .arg(x)
                                             .arg(y)
                                             .arg(int(got))
                                             .arg(int(want))));
                    }
                }
            }
        }
    }
}

// Ellipses drawn and reshaped by their handles, through the core in both forms and through the
// real window, for both targets; PC-BASIC runs them all in one batch.
void FidelityTest::ellipsesRedrawExactly() {
    QTemporaryDir folder;
    QList<SavedDrawing> saved;
    std::uint32_t seed = 801;
    const auto run = [&]<typename DriverType>(drawing::Target target, std::uint32_t seeds) {
        QList<SavedDrawing> ofTarget;
        for (const std::uint32_t last = seed + seeds; seed < last; ++seed) {
            DriverType driver(target);
            driver.play(
                script::randomEllipsesScript(seed, 80, kScreenWidth, kScreenHeight, kBeyond),
                folder.path(), QString("ellipses%1").arg(seed));
            ofTarget += driver.saved;
        }
        requireTargetsFirstLine(ofTarget, target);
        saved += ofTarget;
    };
    for (const drawing::Target target :
         {drawing::Target::QBasicScreen12, drawing::Target::GwBasicScreen9}) {
        run.operator()<CoreDriver>(target, 8);
        run.operator()<CompactCoreDriver>(target, 2);
        run.operator()<WindowDriver>(target, 3);
    }
    check(saved);
}

void FidelityTest::checkInInterpreter(const QList<SavedDrawing>& saved) {
    QStringList programs;
    for (const SavedDrawing& drawing : saved) {
        programs.append(drawing.program);
    }
    QProcess interpreter;
    interpreter.setStandardInputFile(QProcess::nullDevice());
    interpreter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    interpreter.start("/usr/bin/python3", QStringList{RUN_IN_PCBASIC} + programs);
    QVERIFY(interpreter.waitForFinished(-1));
    QCOMPARE(interpreter.exitStatus(), QProcess::NormalExit);
    QCOMPARE(interpreter.exitCode(), 0);

    qint64 compared = 0;
    qint64 drawn = 0;
    for (const SavedDrawing& drawing : saved) {
        QFile screenFile(QString(drawing.program).replace(".bas", ".screen"));
        QVERIFY2(screenFile.open(QIODevice::ReadOnly), qPrintable(screenFile.fileName()));
        const QByteArray screen = screenFile.readAll();
        QCOMPARE(screen.size(), kScreenWidth * kScreenHeight);
        const ColourGrid& canvas = drawing.canvas;
        for (int y = 0; y < std::min(canvas.height, kScreenHeight); ++y) {
            for (int x = 0; x < std::min(canvas.width, kScreenWidth); ++x) {
                const char expected = canvas.colours[y * canvas.width + x];
                const char actual = screen[y * kScreenWidth + x];
                if (expected != actual) {
                    QFAIL(qPrintable(QString("%1: pixel (%2, %3) is %4 on the canvas but %5 in "
                                             "the interpreter")
                                         .arg(drawing.program)
                                         .arg(x)
                                         .arg(y)
                                         .arg(int(expected))
                                         .arg(int(actual))));
                }
                ++compared;
                drawn += expected != 0;
            }
        }
    }
    qInfo("%lld saved programs, %lld pixels compared, %lld of them drawn", qint64(saved.size()),
          compared, drawn);
}

QTEST_MAIN(FidelityTest)
#include "fidelity_test.moc"
