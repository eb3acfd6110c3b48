#pragma once

#include "window/files/background_read.h"
#include "window/files/program_file_reader.h"

#include "drawing/document/program_opening.h"

#include <QString>

#include <optional>
#include <thread>

// A program file read and painted on a thread of its own (ProgramOpening), for a drawing of
// the editor's canvas as it is when the opening starts; `finished` is told on the thread that
// made it.
class FileOpening : public BackgroundRead {
public:
    // Its texts are lettered with `letters`, which the thread shares read-only.
    FileOpening(const drawing::Sheet::Canvas& canvas, const QString& path,
                const drawing::lettering::Lettering* letters = nullptr, QObject* parent = nullptr);
    // Cancels the opening if it is still at work and waits for its thread, which stops at its
    // next piece.
    ~FileOpening() override;

    void cancel() override { opening_.cancel(); }
    double progress() const override;
    // Once finished: the drawing, why it does not open, or that it was cancelled.
    OpenedFile takeResult() { return std::move(*result_); }

private:
    void open();

    const QString path_;
    const qint64 size_;
    drawing::ProgramOpening opening_;
    // Written by the thread before it tells `finished`, read after.
    std::optional<OpenedFile> result_;
    std::thread thread_;
};
