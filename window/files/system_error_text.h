#pragma once

#include <QString>

class QFileDevice;

// The system's reasons for a failed file operation in the program's own words and language:
// the C library's and Qt's texts follow the system's locale, not the program's.
QString systemErrorText(int error);

// Why `file`'s last operation failed. `error` is errno taken right after that operation (0
// when unknown); Qt's own report of the failure stands in when errno was lost.
QString fileErrorText(const QFileDevice& file, int error);
