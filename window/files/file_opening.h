#pragma once

#include "window/files/program_file_reader.h"

#include "drawing/document/program_opening.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <optional>
#include <thread>

// A program file read and painted on a thread of its own (ProgramOpening), for a drawing of
// the editor's canvas as it is when the opening starts; `finished` is told on the thread that
// made it.
class FileOpening : public QObject {
    Q_OBJECT

public:
    FileOpening(const drawing::Sheet::Canvas& canvas, const QString& path,
                QObject* parent = nullptr);
    // Cancels the opening if it is still at work and waits for its thread, which stops at its
    // next piece.
    ~FileOpening() override;

    // Any thread: the opening stops soon, and finishes as cancelled.
    void cancel() { opening_.cancel(); }
    // How much of the file is read, from 0 to 1.
    double progress() const;
    bool isFinished() const { return finished_; }
    // Once finished: the drawing, why it does not open, or that it was cancelled.
    OpenedFile takeResult() { return std::move(*result_); }

signals:
    void finished();

private:
    void open();

    const QString path_;
    const qint64 size_;
    drawing::ProgramOpening opening_;
    // Written by the thread before it tells `finished`, read after.
    std::optional<OpenedFile> result_;
    bool finished_ = false;
    std::thread thread_;
};
