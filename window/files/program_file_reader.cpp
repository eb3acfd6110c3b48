/*
 * Turns a program file into a drawing, or into a Russian sentence saying why it does not open.
 * Both readProgramFile and openProgramFile send the file through readInto, which feeds it piece by
 * piece to their reader, and call finish() only when the reading itself met no problem. Trouble
 * with the file comes back from readInto as a ready text, while trouble with the program comes
 * from finish() as a ReadFailure that describeReadFailure puts into words. openProgramFile has a
 * third outcome, cancellation, which it keeps apart from failure at both steps.
 */
#include "window/files/program_file_reader.h"

#include "window/files/read_in_pieces.h"
#include "window/files/system_error_text.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <cerrno>
#include <optional>

namespace {


// The file's text as a person can read it: UTF-8, with control bytes shown as replacements.
QString shown(const std::string& text) {
    // Bytes that are not valid UTF-8 already become replacement characters here; the loop below
    // does the same for control characters, which are valid UTF-8 but would show as nothing or
    // break the line. A BEL byte (7) in a quoted statement thus appears as U+FFFD.
    QString readable = QString::fromUtf8(text);
    for (QChar& c : readable) {
        if (c.category() == QChar::Other_Control) {
            c = QChar::ReplacementCharacter;
        }
    }
    return readable;
}

// Gives a phrase without a final full stop, because describeReadFailure puts a line number before
// it and the stop after it. Most phrases quote the text that could not be read; for
// NumberNotRising that text is the line's number.
QString problemText(const drawing::ReadFailure& failure) {
    using drawing::ReadProblem;
    const QString text = shown(failure.text);
    // There is no default, so that a compiler which checks switches over enums can point out a new
    // ReadProblem without a message.
    switch (failure.problem) {
    case ReadProblem::NotText:
        return QObject::tr("здесь не текст программы, а двоичные данные");
    case ReadProblem::LineTooLong:
        // The limit comes from the constant in the drawing code, so the message follows it if it
        // changes.
        return QObject::tr("строка длиннее %1 знаков").arg(drawing::kLongestProgramLine);
    case ReadProblem::UnknownStatement:
        return QObject::tr("«%1» — такого оператора в рисунке не бывает (бывают SCREEN, X=, Y=, "
                           "LINE, CIRCLE, PAINT, PSET, PRESET, DRAW, COLOR, CLS и END)")
            .arg(text);
    case ReadProblem::ScreenMode:
        return QObject::tr("«%1» — рисунок открывается только на SCREEN 12 или SCREEN 9").arg(text);
    case ReadProblem::LineBeforeScreen:
        return QObject::tr("«%1» стоит раньше оператора SCREEN").arg(text);
    case ReadProblem::ScreenAfterLine:
        return QObject::tr("«%1» после LINE стёр бы нарисованное").arg(text);
    case ReadProblem::LineForm:
        return QObject::tr("«%1» — LINE открывается только в виде LINE (x1,y1)-(x2,y2),цвет "
                           "(или с ,B или ,BF в конце), без стиля линии")
            .arg(text);
    case ReadProblem::CircleForm:
        return QObject::tr("«%1» — CIRCLE открывается в виде CIRCLE (x,y),радиус,цвет,начало,конец,"
                           "сжатие: после радиуса можно опустить любое, но не оставить запятую "
                           "в конце")
            .arg(text);
    case ReadProblem::CircleRadius:
        return QObject::tr("«%1» — радиус CIRCLE должен быть от 0 до 32767").arg(text);
    case ReadProblem::CircleAngle:
        return QObject::tr("«%1» — угол дуги CIRCLE больше 2π (6.283185): BASIC остановится на "
                           "нём с ошибкой")
            .arg(text);
    case ReadProblem::CircleNumber:
        return QObject::tr("«%1» — начало, конец и сжатие CIRCLE пишутся числами, как 1.5, -.5 "
                           "или 2E-1, не больше 1.7E+38")
            .arg(text);
    case ReadProblem::CircleAspect:
        return QObject::tr("«%1» — сжатие CIRCLE меньше -1: такой эллипс выше своего радиуса, и "
                           "холст его не нарисует")
            .arg(text);
    case ReadProblem::CircleStops:
        return QObject::tr("«%1» — на этом маленьком секторе BASIC останавливается с ошибкой, не "
                           "дорисовав его")
            .arg(text);
    case ReadProblem::PaintForm:
        return QObject::tr("«%1» — PAINT открывается только в виде PAINT (x,y),цвет,граница, без "
                           "узора и фона")
            .arg(text);
    case ReadProblem::PointForm:
        return QObject::tr("«%1» — PSET и PRESET открываются только в виде PSET (x,y),цвет")
            .arg(text);
    case ReadProblem::CoordinateRange:
        return QObject::tr("«%1» — координата выходит за пределы 32-битного числа").arg(text);
    case ReadProblem::ColourRange:
        return QObject::tr("«%1» — цвет должен быть от 0 до 15; номера от 16 до 255 открываются "
                           "цветом 15, как их рисует BASIC (в DRAW — только в P, не в C)")
            .arg(text);
    case ReadProblem::NumberMissing:
        return QObject::tr("у строки нет номера, а у строк до неё есть");
    case ReadProblem::NumberUnexpected:
        return QObject::tr("у строки есть номер, а у строк до неё нет");
    case ReadProblem::NumberNotRising:
        return QObject::tr("номер %1 не больше номера строки до неё").arg(text);
    case ReadProblem::DrawForm:
        return QObject::tr("«%1» — DRAW открывается только строкой из команд U, D, L, R, E, F, "
                           "G, H, M, B, N, C, S, A, TA и P с допустимыми числами, без X и "
                           "переменных")
            .arg(text);
    case ReadProblem::NoScreen:
        return QObject::tr("в файле нет оператора SCREEN 12 (или SCREEN 9)");
    case ReadProblem::StepAfterPoint:
        return QObject::tr("«%1» — STEP во второй точке LINE после первой: BASIC отсчитывает его "
                           "от прежней точки, а руководство QuickBASIC — от первой точки линии, "
                           "и неясно, что нарисовать; напишите вторую точку без STEP")
            .arg(text);
    case ReadProblem::ColourForm:
        return QObject::tr("«%1» — COLOR открывается только с одним цветом от 1 до 15, без фона")
            .arg(text);
    case ReadProblem::ClearAfterDrawing:
        return QObject::tr("«%1» — CLS стёр бы нарисованное до него (открывается только CLS без "
                           "чисел до первого рисующего оператора)")
            .arg(text);
    case ReadProblem::TurnOnScreen12:
        return QObject::tr("«%1» — повороты DRAW (A, TA) открываются только на SCREEN 9: на "
                           "SCREEN 12 они зависят от формы точек, которую не удалось измерить")
            .arg(text);
    case ReadProblem::OtherVariable:
        return QObject::tr("«%1» — из переменных рисунок знает только X и Y: напишите числа "
                           "вместо других")
            .arg(text);
    case ReadProblem::ProgramFlow:
        return QObject::tr("«%1» — циклы, переходы, условия и ввод не открываются: рисунок — это "
                           "программа из рисующих операторов одного за другим")
            .arg(text);
    case ReadProblem::ScreenSetting:
        return QObject::tr("«%1» — VIEW, WINDOW и PALETTE меняют то, как экран показывает "
                           "рисунок, а холст так не рисует")
            .arg(text);
    case ReadProblem::CommentNotAscii:
        return QObject::tr("«%1» — в комментарии BASIC хранит только латиницу, цифры и знаки "
                           "ASCII")
            .arg(text);
    }
    // Reached only by a value outside the cases above; the caller then gets an empty phrase.
    return {};
}

} // namespace

// The file's line, as an editor counts it, and beside it the number BASIC knows it by.
QString describeReadFailure(const drawing::ReadFailure& failure) {
    const QString what = problemText(failure);
    if (failure.line == 0) {
        return what + '.';
    }
    // With numbered lines the two counts differ: the third line of a program numbered 10, 20, 30
    // reads "Строка 3 (номер 30 в программе)".
    if (failure.numberInProgram) {
        // The phrase goes in last: it may quote the file, and a "%1" or "%2" in the quote would be
        // taken for a place marker by a later arg().
        return QObject::tr("Строка %1 (номер %2 в программе): %3.")
            .arg(failure.line)
            .arg(*failure.numberInProgram)
            .arg(what);
    }
    return QObject::tr("Строка %1: %2.").arg(failure.line).arg(what);
}

namespace {

// Reads `path` into `reader` (a ProgramReader or a ProgramOpening): why it could not be read,
// or nothing.
template <typename Reader> std::optional<QString> readInto(const QString& path, Reader& reader) {
    // These checks come before the file is opened. QFileInfo follows links, so a link to a
    // directory or a pipe is caught as well. A path where nothing exists passes both checks and is
    // left to readInPieces.
    const QFileInfo info(path);
    if (info.isDir()) {
        return systemErrorText(EISDIR);
    }
    // Reading a pipe or a device could wait for ever.
    if (info.exists() && !info.isFile()) {
        return QObject::tr("Это не обычный файл.");
    }
    // What feed() returns is handed back to readInPieces after each piece, so the reader has a say
    // while the file is being read.
    return readInPieces(path, [&reader](std::string_view piece) { return reader.feed(piece); });
}

} // namespace

std::variant<drawing::ReadDrawing, QString>
readProgramFile(const QString& path, const drawing::lettering::Lettering* letters) {
    drawing::ProgramReader reader(letters);
    if (const auto problem = readInto(path, reader)) {
        return *problem;
    }
    // finish() gives the verdict on the whole program, so it must come after the last piece.
    drawing::ReadResult read = reader.finish();
    if (const auto* failure = std::get_if<drawing::ReadFailure>(&read)) {
        return describeReadFailure(*failure);
    }
    // std::get on a named variant gives an lvalue; without the move the whole drawing would be
    // copied.
    return std::move(std::get<drawing::ReadDrawing>(read));
}

OpenedFile openProgramFile(const QString& path, drawing::ProgramOpening& opening) {
    if (const auto problem = readInto(path, opening)) {
        // Asked before the problem is returned: a reading cut short by cancelling can come back as
        // a problem too, and the user would be told of a failure that was their own cancel.
        if (opening.cancelled()) {
            return drawing::OpeningCancelled{};
        }
        return *problem;
    }
    drawing::OpeningResult opened = opening.finish();
    if (const auto* failure = std::get_if<drawing::ReadFailure>(&opened)) {
        return describeReadFailure(*failure);
    }
    // Cancelling may also come after the last piece was read, while finish() is at work, so it is
    // looked for again here.
    if (std::holds_alternative<drawing::OpeningCancelled>(opened)) {
        return drawing::OpeningCancelled{};
    }
    return std::move(std::get<drawing::OpenedDrawing>(opened));
}
