#include "window/files/statement_clipboard.h"

#include "drawing/format/pasted_statements.h"
#include "drawing/format/program_format.h"

#include <QMimeData>

#include <string>

namespace {

// The editor's own type: the source's name on the first line, the statements' text after it.
constexpr char kSourceEnd = '\n';

} // namespace

QString statementsText(const std::vector<drawing::Drawn>& drawn,
                       const drawing::StatementDetails& details,
                       const drawing::lettering::Lettering* letters) {
    std::string text;
    const auto add = [&text, &details](const drawing::Shape& shape) {
        // A comment's text stays with its drawing; the clipboard carries what draws.
        if (!shape.isComment()) {
            drawing::appendStatement(text, shape, details);
            text += '\n';
        }
    };
    for (const drawing::Drawn& one : drawn) {
        if (const auto* shape = std::get_if<drawing::Shape>(&one)) {
            add(*shape);
            continue;
        }
        const auto& figure = std::get<drawing::Figure>(one);
        for (const std::string& line : drawing::figureCommentLines(figure)) {
            text += line;
            text += '\n';
        }
        for (const drawing::Shape& shape : drawing::figureStatements(figure, letters)) {
            add(shape);
        }
    }
    return QString::fromLatin1(text);
}

QMimeData* statementsMimeData(const std::vector<drawing::Drawn>& drawn,
                              const drawing::StatementDetails& details, const QString& source,
                              const drawing::lettering::Lettering* letters) {
    auto* data = new QMimeData;
    const QString text = statementsText(drawn, details, letters);
    data->setText(text);
    data->setData(kStatementsMimeType, (source + kSourceEnd + text).toUtf8());
    return data;
}

std::variant<PastedStatements, drawing::ReadFailure>
pastedStatements(const QMimeData& data, const QString& source,
                 const drawing::lettering::Lettering* letters) {
    PastedStatements pasted;
    QByteArray text;
    if (data.hasFormat(kStatementsMimeType)) {
        const QByteArray own = data.data(kStatementsMimeType);
        const qsizetype end = own.indexOf(kSourceEnd);
        pasted.fromSource = end >= 0 && QString::fromUtf8(own.left(end)) == source;
        text = end >= 0 ? own.mid(end + 1) : QByteArray();
    } else {
        text = data.text().toUtf8();
    }
    drawing::ReadResult read =
        drawing::readPastedStatements(std::string_view(text.data(), text.size()), letters);
    if (auto* failure = std::get_if<drawing::ReadFailure>(&read)) {
        return *failure;
    }
    // A comment's text is a detail of the record it was read into, which the drawing does not
    // share: only statements that draw are pasted (an ellipse with its detail), and figures,
    // which are made again.
    const drawing::StatementRecord& record = std::get<drawing::ReadDrawing>(read).record;
    std::vector<std::size_t> all(record.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    for (drawing::Drawn& one : drawing::drawnOf(record, all)) {
        const auto* shape = std::get_if<drawing::Shape>(&one);
        if (!shape || !shape->isComment()) {
            pasted.drawn.push_back(std::move(one));
        }
    }
    pasted.details = record.details();
    return pasted;
}
