/*
 * Implements the three visitors that receive the translation messages one at a time during a walk.
 * The check visitor turns broken column-text rules into a list of findings, and the data visitor
 * writes each message straight into its model as a row. The side-by-side visitor works in two
 * stages: Accept gives each file a column and each pair of context and source text a row number,
 * keeping new rows in a buffer, and Model() moves the buffer into the item model. Its row numbers
 * stay valid across several walks only while nobody removes rows from that model.
 */
#include "devtools/translationvisitors.h"

#include "system/cstringconversione.h"

#include <QtCore/QSet>

namespace {

// The comparison is case-sensitive: "di di" repeats a word, "Di di" does not. "a  b  c" with
// double blanks splits into "a", "", "b", "", "c" and counts as a repeat, while an empty part
// gives a single empty word and passes.
bool sameWordTwice(const QString &part)
{
    // Split at every single blank: two blanks in a row make an empty word,
    // and a second empty word counts as a repeated one.
    QSet<QString> words;
    for (const QString &w : part.split(QLatin1Char(' '))) {
        if (words.contains(w))
            return true;
        words.insert(w);
    }
    return false;
}

} // namespace

// These texts are also data: the error view's preset filter compares against the one of kind 1, so
// a change here must be made there too.
QString TranslationCheckVisitor::TransMsg::msgDescr() const
{
    switch (kind) {
    case 1: return QStringLiteral("Traduzione non terminata");
    case 2: return QStringLiteral("Traduzione vuota marcata come terminata");
    case 3: return QStringLiteral("TipoNomeCampo con caratteri non validi");
    case 4: return QStringLiteral("Traduzione TipoNomeCampo con caratteri non validi");
    case 5: return QStringLiteral("Traduzione TipoNomeCampo con numero campi differente");
    default: return QString();
    }
}

void TranslationCheckVisitor::add(int severity, int kind, const QString &source, const QString &translation,
                                  const QString &context, const QString &file)
{
    TransMsg m;
    m.severity = severity;
    m.kind = kind;
    m.source = source;
    m.translation = translation;
    m.context = context;
    m.file = file;
    msgs.append(m);
}

// One message can give several findings: kind 2 with 3 when the translation is empty, or any of 3,
// 4 and 5 together when it is not. The checks run from the cheapest exclusion to the field count,
// and each early return means that the later rules do not apply.
void TranslationCheckVisitor::Accept(QDomElement message, const QString &context, const QString &fileName)
{
    const QDomElement source = message.firstChildElement(QStringLiteral("source"));
    if (source.isNull())
        return;
    const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
    const QString S = source.text();
    const QString type = translation.isNull() ? QString() : translation.attribute(QStringLiteral("type"));
    // A missing translation element counts as unfinished. Nothing more is checked then, not even
    // the XML name of the source, and any draft text is left out of the finding.
    if (translation.isNull() || type == QLatin1String("unfinished")) {
        add(0, 1, S, QString(), context, fileName);
        return;
    }
    if (type == QLatin1String("obsolete"))
        return;
    const QString T = translation.text();

    // There is no return in this block: an empty translation still goes on to the check of the
    // source's own XML name.
    if (T.isEmpty()) {
        const QDomElement extra = message.firstChildElement(QStringLiteral("extracomment"));
        const bool doNotTranslate =
            !extra.isNull() && extra.text().contains(QLatin1String("DO NOT TRANSLATE"), Qt::CaseInsensitive);
        if (!doNotTranslate)
            add(0, 2, S, T, context, fileName);
    }

    // Column texts: "XmlName;Header;Long header". Rich text ("<...") is no
    // column text even when it holds a ";".
    if (!S.contains(QLatin1Char(';')) || S.startsWith(QLatin1Char('<')))
        return;
    const QStringList sParts = S.split(QLatin1Char(';'));
    const QStringList tParts = T.split(QLatin1Char(';'));
    // A name is valid when the conversion leaves it unchanged. The source is checked again in each
    // file, so one bad source name is found once per language that has finished it.
    if (sParts.first() != CStringConversione::ConvertiPerNomeCampo(sParts.first(), false))
        add(1, 3, S, T, context, fileName);
    // Splitting an empty text gives one empty field, which would be reported below as a wrong
    // field count on top of kind 2.
    if (T.isEmpty())
        return;
    if (tParts.first() != CStringConversione::ConvertiPerNomeCampo(tParts.first(), false))
        add(1, 4, S, T, context, fileName);
    if (tParts.size() == sParts.size())
        return;
    // A different count alone is no error. For the source "Nr;Number;Order number" the translation
    // "Nr;Nummer" passes with two fields, while "Nr" has too few, "Nr;Nummer, Auftrag" holds a
    // comma and "Nr;Nummer Nummer" repeats a word within a field.
    bool wrong = tParts.size() < 2 || T.contains(QLatin1Char(','));
    for (int i = 0; !wrong && i < tParts.size(); ++i)
        wrong = sameWordTwice(tParts.at(i));
    if (wrong)
        add(1, 5, S, T, context, fileName);
}

TranslationSideBySideVisitor::TranslationSideBySideVisitor()
{
    m_model.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Context")));
    m_model.setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Source")));
}

void TranslationSideBySideVisitor::Accept(QDomElement message, const QString &context, const QString &fileName)
{
    if (context.isEmpty() || fileName.isEmpty() || message.isNull())
        return;
    const QDomElement source = message.firstChildElement(QStringLiteral("source"));
    if (source.isNull())
        return;
    const QString S = source.text();
    if (S.isEmpty())
        return;
    const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
    if (!translation.isNull() && translation.attribute(QStringLiteral("type")) == QLatin1String("obsolete"))
        return;

    // The column is given only here, after the exclusions above, so a file whose messages are all
    // passed over gets none. Numbering starts at 2, behind "Context" and "Source".
    int column = m_columns.value(fileName, -1);
    if (column < 0) {
        column = m_columnCount++;
        m_model.setHorizontalHeaderItem(column, new QStandardItem(fileName));
        m_columns.insert(fileName, column);
    }
    QHash<QString, int> &rows = m_rows[context];
    int row = rows.value(S, -1);
    if (row < 0) {
        // Row numbers run on from the model into the buffer: with 100 rows in the model and 3
        // pending, the new row is 103 and its buffer index 103 - 100 = 3.
        row = m_rowsInModel + m_pending.size();
        rows.insert(S, row);
        m_pending.append(QVector<QString>());
    }
    // The cell is an item even when the translation is empty.
    const QString text = translation.isNull() ? QString(QLatin1String("")) : translation.text();
    // The row was moved to the model by an earlier Model() call, so its cells are set there
    // directly. If a file repeats a source text in the same context, the later translation
    // replaces the earlier one, here as in the buffer.
    if (row < m_rowsInModel) {
        m_model.setItem(row, 0, new QStandardItem(context));
        m_model.setItem(row, 1, new QStandardItem(S));
        m_model.setItem(row, column, new QStandardItem(text));
        return;
    }
    QVector<QString> &cells = m_pending[row - m_rowsInModel];
    // Rows grow only when touched, so one met in the first file alone stays at 3 cells. Cells
    // added by resize are null texts, which mark a file without this message.
    if (cells.size() < m_columnCount)
        cells.resize(m_columnCount);
    cells[0] = context;
    cells[1] = S;
    // Must not be null, or Model() would take the cell for a missing message and create no item.
    cells[column] = text.isNull() ? QString(QLatin1String("")) : text;
}

// Appends in buffer order, which is what makes the row numbers given out by Accept come true. The
// count is raised before the buffer is cleared, since it needs its size; a further call with
// nothing pending changes nothing.
QStandardItemModel &TranslationSideBySideVisitor::Model()
{
    for (const QVector<QString> &cells : qAsConst(m_pending)) {
        QList<QStandardItem *> items;
        for (const QString &text : cells)
            items.append(text.isNull() ? nullptr : new QStandardItem(text));
        m_model.appendRow(items);
    }
    m_rowsInModel += m_pending.size();
    m_pending.clear();
    return m_model;
}

TranslationDataVisitor::TranslationDataVisitor()
{
    // Accept fills its row in this same order, and the preset filter for unfinished texts relies
    // on the position of "Translation status".
    model.setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Context"), QStringLiteral("Source"),
                                     QStringLiteral("Source comment"), QStringLiteral("Translation"),
                                     QStringLiteral("Translation comment"), QStringLiteral("Translation status"),
                                     QStringLiteral("Source File"), QStringLiteral("Source Line")});
}

// Nothing is filtered: obsolete and unfinished messages become rows too. An absent child element
// reads as an empty text, so the row has its nine cells in any case; of several locations the
// first is shown.
void TranslationDataVisitor::Accept(QDomElement message, const QString &context, const QString &fileName)
{
    auto text = [&](const char *tag) { return message.firstChildElement(QLatin1String(tag)).text(); };
    const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
    const QDomElement location = message.firstChildElement(QStringLiteral("location"));
    QList<QStandardItem *> row;
    row << new QStandardItem(fileName) << new QStandardItem(context) << new QStandardItem(text("source"))
        << new QStandardItem(text("extracomment")) << new QStandardItem(text("translation"))
        << new QStandardItem(text("translatorcomment"))
        << new QStandardItem(translation.isNull() ? QString() : translation.attribute(QStringLiteral("type")))
        << new QStandardItem(location.attribute(QStringLiteral("filename")))
        << new QStandardItem(location.attribute(QStringLiteral("line")));
    model.appendRow(row);
}
