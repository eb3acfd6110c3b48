// Every key the window's commands answer to, on every platform's key bindings: no key is given
// to two commands, where Qt would fire neither ("Ambiguous shortcut overload").
#include "fake_save_dialogs.h"

#include "window/app/main_window.h"
#include "window/files/program_settings.h"

#include <QAction>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

#include <map>
#include <memory>

Q_DECLARE_METATYPE(QPlatformTheme::KeyboardSchemes)

namespace {

// The platform's theme as it is, but for the key bindings, which are another platform's.
class KeyBindingsOf : public QPlatformTheme {
public:
    KeyBindingsOf(QPlatformTheme* platform, KeyboardSchemes scheme)
        : platform_(platform), scheme_(scheme) {}

    QVariant themeHint(ThemeHint hint) const override {
        if (hint == KeyboardScheme) {
            return int(scheme_);
        }
        return platform_ ? platform_->themeHint(hint) : QPlatformTheme::themeHint(hint);
    }

private:
    QPlatformTheme* platform_;
    KeyboardSchemes scheme_;
};

} // namespace

class ShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void noKeyIsTwoCommands_data();
    void noKeyIsTwoCommands();
};

void ShortcutsTest::noKeyIsTwoCommands_data() {
    QTest::addColumn<QPlatformTheme::KeyboardSchemes>("scheme");
    QTest::newRow("Windows") << QPlatformTheme::WindowsKeyboardScheme;
    QTest::newRow("macOS") << QPlatformTheme::MacKeyboardScheme;
    QTest::newRow("X11") << QPlatformTheme::X11KeyboardScheme;
    QTest::newRow("KDE") << QPlatformTheme::KdeKeyboardScheme;
    QTest::newRow("GNOME") << QPlatformTheme::GnomeKeyboardScheme;
    QTest::newRow("CDE") << QPlatformTheme::CdeKeyboardScheme;
}

// The commands take their keys as the window is made, the standard ones from the platform's
// bindings; each key then belongs to one command.
void ShortcutsTest::noKeyIsTwoCommands() {
    QFETCH(QPlatformTheme::KeyboardSchemes, scheme);
    programSettings().clear();
    QPlatformTheme* const platform = QGuiApplicationPrivate::platform_theme;
    KeyBindingsOf bindings(platform, scheme);
    QGuiApplicationPrivate::platform_theme = &bindings;
    const auto window = std::make_unique<MainWindow>(std::make_unique<FakeSaveDialogs>());
    QGuiApplicationPrivate::platform_theme = platform;

    std::map<QKeySequence, QString> owner;
    for (const QAction* action : window->findChildren<QAction*>()) {
        QVERIFY2(!action->objectName().isEmpty() || action->shortcuts().isEmpty(),
                 qPrintable(action->text()));
        for (const QKeySequence& key : action->shortcuts()) {
            const auto [known, added] = owner.emplace(key, action->objectName());
            QVERIFY2(added,
                     qPrintable(QString("%1 is both %2's and %3's")
                                    .arg(key.toString(), known->second, action->objectName())));
        }
    }
    // Delete keeps its own key and Duplicate the one the menu shows, whatever the bindings.
    QCOMPARE(owner[QKeySequence(Qt::Key_Delete)], QString("Delete"));
    QCOMPARE(owner[QKeySequence(Qt::CTRL | Qt::Key_D)], QString("Duplicate"));
}

QTEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"
