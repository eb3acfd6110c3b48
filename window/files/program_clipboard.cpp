/*
 * Collects the pieces that produceProgramFile makes into one string, for the clipboard instead of
 * a file.
 */
#include "window/files/program_clipboard.h"

#include "drawing/format/program_file.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <string>

QString programClipboardText(const drawing::StatementRecord& record, bool numbered,
                             drawing::Target target, bool compact, bool figureComments) {
    std::string text;
    drawing::produceProgramFile(
        record, numbered,
        [&text](std::string_view piece) {
            // Dropping each "\r" by itself turns "\r\n" into "\n" even when a piece ends between
            // the two.
            std::remove_copy(piece.begin(), piece.end(), std::back_inserter(text), '\r');
            return true;
        },
        target, compact, figureComments);
    // Latin-1 maps each byte to one character, so no byte is lost.
    return QString::fromLatin1(text);
}

void copyProgramToClipboard(const drawing::StatementRecord& record, bool numbered,
                            drawing::Target target, bool compact, bool figureComments) {
    QGuiApplication::clipboard()->setText(
        programClipboardText(record, numbered, target, compact, figureComments));
}
