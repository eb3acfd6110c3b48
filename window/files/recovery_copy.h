#pragma once

#include "drawing/document/editor.h"
#include "drawing/recovery/journal_writer.h"

#include <QFile>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

class BackgroundRead;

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
    enum class Restored {
        Nothing,
        Drawing,
        DamagedCopy,
        // The copy written last could not be read; it stays for a later start.
        UnreadableCopy,
        // Bringing the copy back was cancelled; it stays for a later start.
        Cancelled,
    };
    // Waits while a copy is read on a thread of its own (the window shows its progress and may
    // cancel it); none: returns at once, and the reading is waited for.
    using WaitFor = std::function<void(BackgroundRead& reading)>;

    // `folder` holds the journals; the default is in the user's data folder.
    explicit RecoveryCopy(drawing::Editor& editor, const QString& folder = defaultFolder(),
                          QObject* parent = nullptr);
    ~RecoveryCopy() override;

    static QString defaultFolder();

    // At start, before anything else reaches the editor: brings back the copy written last by
    // an editor that has ended, and carries it on as this editor's own. Each copy is read into
    // a drawing of its own, and one only is taken: a copy that holds nothing unsaved (its
    // editor was killed after a Save) is deleted and the next older one is tried; the rest
    // stay for later starts. A copy that cannot be read whole gives back its longest whole
    // beginning, which is written to a new copy and synced before the old one is moved aside.
    // Connect `failed` first: writing the new copy may fail here already.
    Restored restoreOrphan(const WaitFor& waitFor = {});
    // From now on, every change reaches the copy.
    void start();
    // Writes what is pending and syncs it, now. Returns false on failure.
    bool flush();
    // Whether the copy holds everything done so far, on the disk, or has given up after a
    // failure: nothing more is coming.
    bool settled() const {
        return broken_ || (!compaction_.valid() && !writer_->hasPending() && !unsynced_);
    }
    // Why the copy stopped being written, once it has.
    const QString& failure() const { return failure_; }
signals:
    // Writing the copy failed; told once, as drawing goes on regardless.
    void failed(const QString& reason);

private:
    enum class OldCopy { Remove, MoveAside };

    void tick();
    // Carries on an orphan read whole, as this editor's own copy.
    void continueJournal(const QString& path, std::unique_ptr<QLockFile> lock);
    // A copy that could not be read whole, or was written by an earlier version: what it brought
    // back goes to a new copy first; only once that is on the disk does the old one go (aside,
    // when damaged).
    void replaceCopy(const QString& path, OldCopy old);
    void compactIfWorthIt();
    // Waits for the compaction under way to end, then appends to the copy again: the new one,
    // or the old one if it could not be written.
    void finishCompaction();
    // Replaces the whole copy with `bytes` (a journal from its header on), atomically and
    // durably: a new file is written and synced, renamed over the copy, and the folder synced,
    // so that a crash or a full disk at any moment leaves the old copy or the new one, whole.
    // Returns false on failure, which is told.
    bool rewrite(const std::string& bytes);
    // The same, returning why it failed instead of telling it; the file is then closed.
    std::optional<QString> replaceContents(const std::string& bytes);
    // The same for any file: runs on any thread.
    static std::optional<QString> replaceFile(const QString& path, const std::string& bytes);
    // Opens the copy again for appending after it was replaced (or not).
    bool reopen();
    bool writeBlock();
    // Takes a new journal's name and lock; the file is made when first written.
    bool claimNewJournal();
    bool openNewJournal();
    bool write(const std::string& bytes);
    bool sync();
    // Writing failed: the copy takes nothing more, and the reason is told, once.
    void fail(const QString& reason);
    QString newJournalPath() const;

    drawing::Editor& editor_;
    QString folder_;
    std::unique_ptr<drawing::JournalWriter> writer_;
    std::unique_ptr<QLockFile> lock_;
    QFile file_;
    QTimer timer_;
    bool unsynced_ = false;
    bool broken_ = false;
    QString failure_;
    bool compactionFailed_ = false;
    // The copy being written anew on a thread of its own, and what that gave: nothing, or why
    // it failed. Not valid while none is under way.
    std::future<std::optional<QString>> compaction_;
};
