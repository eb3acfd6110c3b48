/*
 * Keeps a picture under the drawing and ties it to the drawing's file. The menu and open() change
 * the path, the picture and its look; showOnCanvas() turns these into a toned copy for the canvas,
 * and rememberForFile() writes the path and look to the settings. The editor's two announcements
 * choose the direction: a replaced drawing gets its picture from the settings, a drawing that
 * merely changed its name writes the current one there. A restored picture is decoded on a worker
 * thread, which touches neither widgets nor settings.
 */
#include "window/app/reference_picture.h"

#include "window/files/program_settings.h"
#include "window/files/system_error_text.h"
#include "window/widgets/canvas_widget.h"

#include <QAction>
#include <QActionGroup>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QThread>

#include <cerrno>
#include <utility>

namespace {

// Each drawing's picture in the settings, under a group named after the drawing's path.
constexpr const char* kGroup = "referencePictures";

// The path is hashed because its slashes would otherwise split it into nested groups. The result
// is the group name, a slash and 40 hexadecimal digits.
QString settingsGroup(const std::string& drawingFile) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(drawingFile), QCryptographicHash::Sha1);
    return QString("%1/%2").arg(kGroup, QString::fromLatin1(hash.toHex()));
}

// Why a picture cannot be read, in the program's words.
QString unreadableReason(const QString& path) {
    const QFileInfo file(path);
    // The order matters: a missing file is not readable either, so absence is ruled out first, and
    // only a file that can be read is blamed for its contents.
    if (!file.exists()) {
        return systemErrorText(ENOENT);
    }
    if (!file.isReadable()) {
        return systemErrorText(EACCES);
    }
    return ReferencePicture::tr("Это не изображение, которое Штрихомат умеет читать, или оно "
                                "повреждено.");
}

// Over black, at the transparency given: what the canvas shows where the drawing is black.
QImage toned(const QImage& picture, int transparency) {
    // Premultiplied colours are already scaled by their alpha, which is the same as lying over
    // black, so the alpha can be dropped afterwards. At transparency 75, `keep` is 25 and a
    // channel of 200 becomes 200 * 25 / 100 = 50.
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int keep = 100 - transparency;
    for (int y = 0; y < shown.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = row[x];
            row[x] = qRgb(qRed(c) * keep / 100, qGreen(c) * keep / 100, qBlue(c) * keep / 100);
        }
    }
    return shown.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The editor is listened to last, since its announcements end in updateActions(), which needs the
// menu's actions to exist.
ReferencePicture::ReferencePicture(drawing::Editor& editor, CanvasWidget& canvas, QWidget* parent)
    : QObject(parent), editor_(editor), canvas_(canvas), parent_(parent),
      dialogs_(std::make_unique<QtPictureDialogs>()), fileName_(editor.fileName()) {
    setObjectName("ReferencePicture");
    createMenu(parent);
    updateActions();
    editor_.addListener(*this);
}

// The thread is a child of this object, and destroying a QThread that still runs ends the program,
// so its end is awaited here.
ReferencePicture::~ReferencePicture() {
    editor_.removeListener(*this);
    if (loader_) {
        loader_->wait();
    }
}

void ReferencePicture::createMenu(QWidget* parent) {
    menu_ = new QMenu(tr("Под&ложка"), parent);
    menu_->setObjectName("ReferenceMenu");
    menu_
        ->addAction(tr("&Открыть изображение…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
                    this, &ReferencePicture::askAndOpen)
        ->setObjectName("OpenReference");
    fit_ = menu_->addAction(tr("&Вписать в экран QBASIC"));
    fit_->setObjectName("FitReference");
    fit_->setCheckable(true);
    // These items react to `triggered`, which a click sends but setChecked() does not, so
    // updateActions() can set the ticks without writing the settings again.
    connect(fit_, &QAction::triggered, this, [this](bool fitted) {
        look_.fitted = fitted;
        showOnCanvas();
        rememberForFile();
    });
    QMenu* transparency = menu_->addMenu(tr("&Прозрачность"));
    transparency->setObjectName("ReferenceTransparency");
    transparency_ = new QActionGroup(this);
    for (const int percent : kTransparencies) {
        QAction* action = transparency->addAction(tr("%1 %").arg(percent));
        action->setObjectName(QString("Transparency%1").arg(percent));
        action->setCheckable(true);
        action->setData(percent);
        transparency_->addAction(action);
        connect(action, &QAction::triggered, this, [this, percent] {
            look_.transparency = percent;
            showOnCanvas();
            rememberForFile();
        });
    }
    show_ = menu_->addAction(tr("Пока&зать"));
    show_->setObjectName("ShowReference");
    show_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    show_->setCheckable(true);
    connect(show_, &QAction::triggered, this, [this](bool shown) {
        look_.shown = shown;
        showOnCanvas();
        rememberForFile();
    });
    remove_ = menu_->addAction(tr("&Убрать"), this, &ReferencePicture::remove);
    remove_->setObjectName("RemoveReference");
}

void ReferencePicture::askAndOpen() {
    const QString folder = path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
    const QString path = dialogs_->askPicturePath(parent_, folder);
    if (!path.isEmpty()) {
        open(path);
    }
}

bool ReferencePicture::open(const QString& path) {
    QImageReader reader(path);
    // Turns the picture as its metadata asks, as the background reader does, so that it looks the
    // same when it comes back.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        dialogs_->reportUnreadablePicture(parent_, path, unreadableReason(path));
        return false;
    }
    // The fit and transparency chosen so far carry over, but `shown` is set, so that a picture
    // just opened appears even if the one before was hidden.
    take(QFileInfo(path).absoluteFilePath(), picture, Look{look_.fitted, look_.transparency, true});
    rememberForFile();
    return true;
}

// The empty path is what makes rememberForFile() erase the file's entry. The look stays for the
// next picture opened.
void ReferencePicture::remove() {
    take({}, {}, look_);
    rememberForFile();
}

// Does not save by itself: restoreForFile() clears the old picture through here, and saving then
// would erase the entry it is about to read.
void ReferencePicture::take(const QString& path, const QImage& picture, const Look& look) {
    path_ = path;
    picture_ = picture;
    look_ = look;
    showOnCanvas();
    updateActions();
}

// Works from the untouched `picture_` every time, so repeated changes of fit or transparency do
// not add up.
void ReferencePicture::showOnCanvas() {
    if (picture_.isNull() || !look_.shown) {
        canvas_.setUnderlay({});
        return;
    }
    // Fitting keeps the proportions: on a screen of 640 by 480, a picture of 1280 by 480 becomes
    // 640 by 240.
    const drawing::PixelRect screen = editor_.image().screen();
    const QImage placed =
        look_.fitted ? picture_.scaled(screen.right - screen.left, screen.bottom - screen.top,
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     : picture_;
    canvas_.setUnderlay(toned(placed, look_.transparency));
}

void ReferencePicture::updateActions() {
    const bool any = !picture_.isNull();
    for (QAction* action : {fit_, show_, remove_}) {
        action->setEnabled(any);
    }
    transparency_->setEnabled(any);
    fit_->setChecked(look_.fitted);
    show_->setChecked(any && look_.shown);
    for (QAction* action : transparency_->actions()) {
        action->setChecked(action->data().toInt() == look_.transparency);
    }
}

// Only a drawing with a file keeps its picture; an untitled one's goes with it to the file
// it is first saved to.
void ReferencePicture::rememberForFile() const {
    if (fileName_.empty()) {
        return;
    }
    QSettings settings = programSettings();
    settings.beginGroup(settingsGroup(fileName_));
    // Removing the empty key inside a group removes everything in that group, here this drawing's
    // entry alone.
    if (path_.isEmpty()) {
        settings.remove("");
        return;
    }
    settings.setValue("picture", path_);
    settings.setValue("fitted", look_.fitted);
    settings.setValue("transparency", look_.transparency);
    settings.setValue("shown", look_.shown);
}

// A picture that has gone since is forgotten without a word; one that is there but cannot be
// read is told, when reading it ends.
void ReferencePicture::restoreForFile() {
    // The previous drawing's picture goes at once, rather than staying under the new drawing while
    // its own is read.
    take({}, {}, Look{});
    if (fileName_.empty()) {
        return;
    }
    QSettings settings = programSettings();
    settings.beginGroup(settingsGroup(fileName_));
    const QString path = settings.value("picture").toString();
    if (path.isEmpty()) {
        return;
    }
    if (!QFileInfo::exists(path)) {
        settings.remove("");
        return;
    }
    const Look look{settings.value("fitted", false).toBool(),
                    settings.value("transparency", kDefaultTransparency).toInt(),
                    settings.value("shown", true).toBool()};
    readInBackground(path, look);
}

// A large picture takes longer to read than the window to show: it comes when it is read,
// unless the drawing has changed its file meanwhile.
void ReferencePicture::readInBackground(const QString& path, const Look& look) {
    // One reader at a time: `loader_` holds just the latest thread, and the destructor waits for
    // that one alone.
    if (loader_) {
        loader_->wait();
    }
    // Shared by the worker, which fills it, and the handler below, which reads it after the worker
    // has finished, so no lock is needed.
    auto picture = std::make_shared<QImage>();
    QThread* thread = QThread::create([path, picture] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        *picture = reader.read();
    });
    thread->setParent(this);
    const std::string forFile = fileName_;
    // With `this` as the context, the handler runs on this object's thread, where the canvas and
    // dialogs may be used. If another file was opened during the reading, the names differ and the
    // result is dropped.
    connect(thread, &QThread::finished, this, [this, thread, path, picture, look, forFile] {
        thread->deleteLater();
        if (forFile != fileName_) {
            return;
        }
        if (picture->isNull()) {
            dialogs_->reportUnreadablePicture(parent_, path, unreadableReason(path));
            return;
        }
        take(path, *picture, look);
    });
    loader_ = thread;
    thread->start();
}

// Only marks the replacement; the new file's name comes with fileStateChanged(), which acts on it.
void ReferencePicture::drawingReplaced() {
    replaced_ = true;
}

// Open, New, a restore and their undo replace the drawing and bring its own picture, if any;
// a Save under a new name takes the picture along.
void ReferencePicture::fileStateChanged(const std::string& fileName, bool) {
    // The mark is cleared even when the name is unchanged. Left standing, it would make a later
    // save under a new name look like an opening, and the picture would be restored instead of
    // remembered.
    const bool replaced = std::exchange(replaced_, false);
    if (fileName == fileName_) {
        return;
    }
    fileName_ = fileName;
    if (replaced) {
        restoreForFile();
    } else {
        rememberForFile();
    }
}
