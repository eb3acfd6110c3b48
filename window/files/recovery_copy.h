#pragma once

#include "drawing/document/editor.h"
#include "drawing/recovery/journal_writer.h"

#include <QFile>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

// The copy of unsaved work that survives a quit, a crash or a power cut: a journal of the
// editor's edits in the user's data folder, appended within about a second of each change and
// synced to the disk when drawing pauses, so that the last whole block is always readable.
// A lock file beside each journal tells a running editor's copy from one whose editor ended.
//
// The copy exists only while quitting would lose work: it is made when that first happens,
// and removed at a quit that would lose nothing (after a Save, say).
class RecoveryCopy : public QObject {
    Q_OBJECT

public:
    enum class Restored { Nothing, Drawing, DamagedCopy };

    // `folder` holds the journals; the default is in the user's data folder.
    explicit RecoveryCopy(drawing::Editor& editor, const QString& folder = defaultFolder(),
                          QObject* parent = nullptr);
    ~RecoveryCopy() override;

    static QString defaultFolder();

    // At start, before anything else reaches the editor: brings back the copy written last by
    // an editor that has ended, and carries it on as this editor's own. Others stay for later
    // starts. A copy that cannot be read whole gives back its longest whole beginning and is
    // moved aside.
    Restored restoreOrphan();
    // From now on, every change reaches the copy.
    void start();
    // Writes what is pending and syncs it, now. Returns false on failure.
    bool flush();
    // Whether the copy holds everything done so far, on the disk, or has given up after a
    // failure: nothing more is coming.
    bool settled() const { return broken_ || (!writer_->hasPending() && !unsynced_); }

signals:
    // Writing the copy failed; told once, as drawing goes on regardless.
    void failed(const QString& reason);

private:
    void tick();
    bool openNewJournal(const QByteArray& beginning = {});
    bool write(const std::string& bytes);
    bool sync();
    void fail(const QString& reason);
    QString newJournalPath() const;

    drawing::Editor& editor_;
    QString folder_;
    std::unique_ptr<drawing::JournalWriter> writer_;
    std::unique_ptr<QLockFile> lock_;
    QFile file_;
    QTimer timer_;
    bool unsynced_ = false;
    bool failedOnce_ = false;
    bool broken_ = false;
};
