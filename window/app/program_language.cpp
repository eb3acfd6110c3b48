/*
 * Picks one of two languages from the system's list, makes its locale the default and installs the
 * translators for it. Qt's own texts come first and the program's after them, since Qt searches
 * the translator installed last before the others.
 */
#include "window/app/program_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where the build puts the program's compiled translations among its resources.
constexpr const char* kTranslationsFolder = ":/i18n";

// An installed translator lives as long as the application object. One whose file does not load is
// deleted, and the texts then stay as the source has them.
void installTranslation(const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

// The first language known here decides: German, English, Russian gives English, and German alone
// falls through to Russian.
ProgramLanguage languageFor(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        switch (QLocale(name).language()) {
        case QLocale::English:
            return ProgramLanguage::English;
        case QLocale::Russian:
            return ProgramLanguage::Russian;
        default:
            break;
        }
    }
    return ProgramLanguage::Russian;
}

ProgramLanguage speakUsersLanguage() {
    const ProgramLanguage language = languageFor(QLocale::system().uiLanguages());
    const bool english = language == ProgramLanguage::English;
    const QLocale locale(english ? QLocale::English : QLocale::Russian);
    QLocale::setDefault(locale);
    // Qt's own texts: the dialogs' buttons, the command line's help.
    installTranslation("qtbase_" + locale.name().section('_', 0, 0),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (english) {
        installTranslation("shtrihomat_en", kTranslationsFolder);
    } else {
        installTranslation("qt_gaps_ru", kTranslationsFolder);
    }
    return language;
}
