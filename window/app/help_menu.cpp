/*
 * Builds the help menu and the boxes it opens. Qt's own box is left to a library call, while the
 * program's is put together here from its name, version, purpose, licence and the fonts'
 * acknowledgement. A guarded pointer links one request to the next, so that a box still open is
 * found again.
 */
#include "window/app/help_menu.h"

#include "window/widgets/drawn_icons.h"

#include <QAction>
#include <QMessageBox>

namespace {

constexpr int kAboutIconSize = 64;
constexpr const char* kLicenceAddress = "https://www.gnu.org/licenses/gpl-3.0.html";

} // namespace

HelpMenu::HelpMenu(QWidget* window) : QMenu(tr("&Справка"), window) {
    setObjectName("Help");
    addAction(tr("&О программе"), this, &HelpMenu::showAbout)->setObjectName("About");
    addAction(tr("О &Qt"), this, [window] {
        QMessageBox::aboutQt(window, tr("О Qt"));
    })->setObjectName("AboutQt");
}

// The stroke fonts' licence asks that these words go with the fonts' data, which letters are
// drawn from.
QString HelpMenu::fontsAcknowledgement() {
    return tr("Буквы рисуются шрифтами Hershey. Шрифты Hershey были созданы доктором "
              "А. В. Хершеем (Dr. A. V. Hershey), когда он работал в Национальном бюро "
              "стандартов США (U. S. National Bureau of Standards). Формат данных шрифтов "
              "был создан Джеймсом Хёртом (James Hurt), Cognition, Inc., 900 Technology Park "
              "Drive, Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt).");
}

// Window-modal and not waited for, so that the window's own timers (the recovery copy) go on.
void HelpMenu::showAbout() {
    if (about_) {
        about_->raise();
        about_->activateWindow();
        return;
    }
    auto* box = new QMessageBox(parentWidget());
    about_ = box;
    box->setObjectName("AboutBox");
    // Closing has to delete the box, which turns about_ null: one merely hidden would leave it
    // set, and the next request would raise the box without showing it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(tr("О программе «Штрихомат»"));
    box->setIconPixmap(programIcon().pixmap(kAboutIconSize));
    box->setTextFormat(Qt::RichText);
    // The licence text fills its own %1 first; the outer arg() then replaces %1 to %5 in a single
    // pass, so a percent sign in an inserted text is not taken for a place.
    box->setText(
        QString("<h3>%1 %2</h3><p>%3</p><p>%4</p><p>%5</p>")
            .arg(tr("Штрихомат"), SHTRIHOMAT_VERSION,
                 tr("Рисунок из отрезков, сохраняемый программой на QBASIC, которая рисует его "
                    "пиксель в пиксель."),
                 tr("Это свободная программа: её можно распространять и изменять на условиях "
                    "<a href=\"%1\">GNU GPL</a> версии 3 или (по вашему выбору) любой более "
                    "поздней версии (GPL-3.0-or-later). Она распространяется без каких-либо "
                    "гарантий.")
                     .arg(kLicenceAddress),
                 fontsAcknowledgement()));
    // open() returns at once, so the box has to outlive this function and is made with new.
    box->open();
}
