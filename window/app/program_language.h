#pragma once

#include <QStringList>

// The program speaks Russian, as its texts are written, or English from its translation.
enum class ProgramLanguage { Russian, English };

// English when the first English or Russian entry of the user's languages (most wanted first,
// as QLocale::uiLanguages() gives them) is English; Russian otherwise, so that a plain `C`
// locale and languages the program does not speak keep its own texts.
ProgramLanguage languageFor(const QStringList& uiLanguages);

// Installs the program's and Qt's own translations for the user's language (QLocale::system())
// and makes that language's number format the default. Call once, after the application
// object is made and before any text is: the command line's help, the window, the dialogs.
ProgramLanguage speakUsersLanguage();
