#pragma once

#include "drawing/record/statement_record.h"

#include <QImage>
#include <QString>

#include <optional>

// QBASIC's SCREEN 12 screen as the program draws it: 640 x 480, painted from the record with
// the canvas's own line rule and colours, whatever part of it the window shows.
QImage screenPicture(const drawing::StatementRecord& record);

// Writes that picture as a PNG, whole or not at all, like Save; returns the reason on failure.
std::optional<QString> writeScreenPicture(const QString& path,
                                          const drawing::StatementRecord& record);
