/*
 * Holds what filters share whatever their kind: the record of one run, the conversion between text
 * and file bytes, and the names shown for tasks and filters. The virtual Codifica and Decodifica
 * are defaults that hand their work to the protected static helpers, so a derived filter can
 * choose another codec and reuse the same steps. The display name is built from the virtual
 * getters, and the sort order is built on that name.
 */
#include "zelapp/filtri/ifilter.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <QTextStream>

// The selection starts as the cursor row alone: row 7 gives top 7 and bottom 7.
FilterContext::FilterContext(ZelCartella *target_, const QString &tableName_, int row_, const QString &columnName_)
    : target(target_)
    , tableName(tableName_)
    , row(row_)
    , columnName(columnName_)
    , selectionTop(row_)
    , selectionBottom(row_)
{
}

FilterContext::FilterContext(const QString &input, ZelCartella *target_, const QString &tableName_, int row_,
                             const QString &columnName_)
    : FilterContext(target_, tableName_, row_, columnName_)
{
    inData = input;
}

FilterContext::~FilterContext() = default;

IFilter::~IFilter() = default;

QByteArray IFilter::codifica(const QString &text, const QByteArray &codecName)
{
    QTextCodec *codec = codecName.isEmpty() ? nullptr : QTextCodec::codecForName(codecName);
    // Both an empty name and a name Qt does not know arrive here as null.
    if (!codec)
        codec = QTextCodec::codecForName("latin1");
    QByteArray out;
    QTextStream stream(&out, QIODevice::WriteOnly);
    stream.setCodec(codec);
    stream << text;
    // The stream buffers what it encodes; without the flush, out could be returned before the
    // bytes reach it.
    stream.flush();
    return out;
}

QString IFilter::decodificaBom(const QByteArray &bytes, const char *fallback)
{
    QTextCodec *fallbackCodec = QTextCodec::codecForName(fallback);
    // codecForUtfText recognises the UTF-8, UTF-16 and UTF-32 marks.
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, fallbackCodec);
    QTextStream stream(bytes);
    stream.setCodec(codec);
    // Otherwise the stream would run its own detection over the codec set above.
    stream.setAutoDetectUnicode(false);
    QString text = stream.readAll();
    // The stream leaves the mark of a codec chosen by us in the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QByteArray IFilter::Codifica(const QString &text)
{
    return codifica(text, QByteArray());
}

QString IFilter::Decodifica(const QByteArray *bytes)
{
    if (!bytes)
        return QString();
    return decodificaBom(*bytes, "latin1");
}

QString IFilter::GetTaskDescription(int task)
{
    // Ordered by Task value, starting at 1. The texts are only marked here and translated at each
    // call.
    static const char *const kTasks[] = {
        QT_TRANSLATE_NOOP("IFilter", "Import rows"),
        QT_TRANSLATE_NOOP("IFilter", "Import accounts"),
        QT_TRANSLATE_NOOP("IFilter", "Import categories"),
        QT_TRANSLATE_NOOP("IFilter", "Import transactions"),
        QT_TRANSLATE_NOOP("IFilter", "Import exchange rates"),
        QT_TRANSLATE_NOOP("IFilter", "Import VAT Codes"),
        QT_TRANSLATE_NOOP("IFilter", "Export file"),
        QT_TRANSLATE_NOOP("IFilter", "Export rows"),
        QT_TRANSLATE_NOOP("IFilter", "Export transactions"),
        QT_TRANSLATE_NOOP("IFilter", "Application command"),
    };
    // Task 1 reads index 0 and task 10 index 9; a new task needs this bound raised along with the
    // table.
    if (task < 1 || task > 10)
        return QString();
    return QCoreApplication::translate("IFilter", kTasks[task - 1]);
}

QString IFilter::GetNomeMostrato() const
{
    const QString description = GetDescrizione().trimmed();
    if (!description.isEmpty())
        return description;
    const QString path = GetFilterPath();
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole path; a path ending in a
    // slash leaves nothing and falls through to the id.
    const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!file.isEmpty())
        return file;
    const QString id = GetId().trimmed();
    return id.isEmpty() ? QStringLiteral("JavaScript") : id;
}

bool IFilter::FilterDescrLessThan(const IFilter *a, const IFilter *b)
{
    // Two nulls compare as not less, which keeps the strict ordering that sorting needs.
    if (!a)
        return b != nullptr;
    if (!b)
        return false;
    return a->GetNomeMostrato().localeAwareCompare(b->GetNomeMostrato()) < 0;
}
