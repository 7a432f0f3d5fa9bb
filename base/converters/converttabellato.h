// The base of every table converter: it receives the tables one at a time
// and writes a file of beginning, the tables in order, end, in UTF-8.
//
// The export drivers write into the device as the tables come, so that an
// export holds no more than the document and a slice of text, however big
// the books: ScriviInizio writes the beginning, ScriviTabella converts one
// table straight into the device, ScriviFine writes the end. A converter
// whose beginning names what the tables hold (an index of the tables,
// named ranges) says so with InizioDopoTabelle: its tables then go to a
// temporary file of its own, which follows the beginning into the device
// at the end. After a failure, Ritira takes back what the run wrote.
//
// The other way, for a single text or a test: each table converted into a
// text of its own, kept with AddToListaCStringTabelle, and the whole file
// written at the end by WriteAll. Both ways write the same bytes.
//
// The row loops of the converters compose their rows with the Append
// helpers below straight into the text the stream writes to (TestoRighe),
// or, for a stream on a device, into a text of their own that goes to the
// stream in large slices (FlushRighe): no stream call per cell. A large
// text grows by half again at least, and once its first rows tell their
// length it gets room for the rest at once (PrevediRighe), so that a long
// table's text is copied only a few times while it grows.
#pragma once

#include "base/document/convertto_parametri.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report
class QIODevice;
class QTemporaryFile;
class QTextStream;
class ZDTabDati;
class ZelCartella;

class ConvertTabellaTo
{
public:
    explicit ConvertTabellaTo(const ConvertTo_Parametri &options);
    virtual ~ConvertTabellaTo();
    ConvertTabellaTo(const ConvertTabellaTo &) = delete;
    ConvertTabellaTo &operator=(const ConvertTabellaTo &) = delete;

    virtual bool Add_ColonnaAndViewList(QTextStream &out, ZDTabDati *table);
    virtual bool Add_FileBegin(QTextStream &out, const ZelCartella *document);
    virtual bool Add_FileEnd(QTextStream &out);
    // Report documents are ignored by the text converters.
    virtual bool Add_Doc(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet);
    virtual bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista);
    // Begin, the table texts, end, in UTF-8; nothing when the beginning fails.
    virtual bool WriteAll(QIODevice *device, const ZelCartella *document);

    // Whether the beginning depends on the tables written before it; such
    // a converter keeps its tables in a temporary file until the end.
    virtual bool InizioDopoTabelle() const { return false; }
    // Starts writing into the open device: the beginning, or, when it waits
    // for the tables, the temporary file they go to. False, with nothing
    // written, without a device or when the beginning fails.
    virtual bool ScriviInizio(QIODevice *device, const ZelCartella *document);
    // Converts the table into the device (or the temporary file); false
    // when the converter refuses it or a write fails.
    virtual bool ScriviTabella(ZDTabDati *table, qint32 nrVista);
    // The end: the beginning and the tables first when they waited. False
    // when the beginning fails or a write fails.
    virtual bool ScriviFine();
    // Text as it stands, where the tables go (a driver's wrapper around a
    // group of tables); false outside a run or when the write fails.
    bool ScriviTesto(const QString &text);
    // After a failed run: cuts the device back to where ScriviInizio found
    // it when the device allows it (a buffer, a file); any other device
    // holds an incomplete file that its owner must discard (a save file is
    // never committed after a failure). Drops the temporary file.
    void Ritira();
    // The device of the run, null outside one.
    QIODevice *DeviceScrittura() const { return m_device; }
    virtual bool Open_Gruppo_Tabelle(const QString &name);
    virtual bool Close_Gruppo_Tabelle();
    virtual QString GetDettaglioErrore() const;
    // True when the run failed because the temporary file of the tables
    // could not take their bytes (a full disk), and what the system said
    // of it.
    bool IsErroreScrittura() const { return m_erroreScrittura; }
    QString GetErroreScritturaTesto() const { return m_erroreScritturaTesto; }

    void AddToListaCStringTabelle(const QString &text);
    bool WriteListaTabelle(QTextStream &out) const;
    const QStringList &GetListaTabelle() const { return m_tabelle; }
    const ConvertTo_Parametri &Parametri() const { return m_param; }
    // The converter's own options, for a driver that switches one of them
    // (senzaDefinizioni) around a part of the run.
    ConvertTo_Parametri &ParametriScrittura() { return m_param; }

    // An element with the value escaped; an empty value only with
    // writeEmpty, as an empty element; nothing for an empty name.
    static void Add_Element(QTextStream &out, const QString &name, const QString &value, bool writeEmpty);
    // A number; zero as "0" only with zeroAsText, else nothing.
    static void Add_Element(QTextStream &out, const QString &name, qint64 value, bool zeroAsText);
    static void Add_ElementBegin(QTextStream &out, const QString &name);
    static void Add_ElementEnd(QTextStream &out, const QString &name);
    static void Add_ElementBeginEnd(QTextStream &out, const QString &name);
    // The quoted reference of a style-sheet file: slashes for backslashes,
    // "file:///" before a local path with a drive part, quotes and
    // ampersands escaped so that the reference cannot end its attribute.
    static QString ConvFileName_Stylesheet(const QString &fileName);

    // How many code units at p (before end) make one character that XML 1.0
    // allows: 1, or 2 for a pair of surrogates; 0 when the unit at p is one
    // XML 1.0 forbids (a C0 control other than tab, LF and CR, a lone
    // surrogate, U+FFFE, U+FFFF). The one rule of every XML writer here.
    static inline int XmlUnita(const QChar *p, const QChar *end)
    {
        const ushort u = p->unicode();
        if (u < 0x20)
            return u == 0x09 || u == 0x0A || u == 0x0D ? 1 : 0;
        if (u < 0xD800)
            return 1;
        if (u < 0xDC00)
            return p + 1 != end && QChar::isLowSurrogate(p[1].unicode()) ? 2 : 0;
        if (u < 0xE000)
            return 0;
        return u < 0xFFFE ? 1 : 0;
    }
    // Whether the text holds a code point XML 1.0 forbids.
    static bool HaXmlVietati(const QString &text);
    // The text without the code points XML 1.0 forbids.
    static QString XmlAmmesso(const QString &text);
    // The text escaped as StringToXMLText escapes it (& " ' < >), appended,
    // without the code points XML 1.0 forbids.
    static void AppendXmlText(QString &buf, const QString &text);
    // The same, as a text of its own.
    static QString XmlText(const QString &text);
    // The number in decimal digits, appended.
    static void AppendNumero(QString &buf, qint64 value);
    // The text the rows are composed in: the stream's own text when it
    // writes to one, else own.
    static QString &TestoRighe(QTextStream &out, QString &own);
    // After a row: on the stream's own text, once big, makes room ahead;
    // on a text of its own, hands the rows to the stream once they fill a
    // slice (or always, with force) and empties it, keeping its room.
    static void FlushRighe(QTextStream &out, QString &buf, bool force = false);
    // Room for at least more further characters, grown by half again at
    // least; where that passes what a text can hold, nothing is reserved
    // and the text grows as it would.
    static void RiservaTesto(QString &text, qint64 more);
    // On the stream's own text, after the first rows: room for the rows
    // still to come at the length of those so far, made at once, so that
    // the text is not copied as it grows. startSize: the text's size
    // before the first row.
    static void PrevediRighe(QTextStream &out, QString &buf, int startSize, qint64 done, qint64 rest);
    // The text as UTF-8, a slice at a time; false when the device fails.
    static bool WriteUtf8(QIODevice *device, const QString &text);

protected:
    // Without a selection every row of the table takes part, and (columns
    // given, not -1) every column unless columns are selected.
    void TuttoSenzaSelezione(qint64 rowCount, qint64 columnCount = -1);
    ConvertTo_Parametri m_param;

    // A stream that writes UTF-8 into the device, as WriteAll writes.
    static void ApriStreamUtf8(QTextStream &out, QIODevice *device);

private:
    QStringList m_tabelle;
    QIODevice *m_device = nullptr;
    const ZelCartella *m_documento = nullptr;
    qint64 m_inizioDevice = 0;
    std::unique_ptr<QTemporaryFile> m_tabelleInAttesa;
    bool m_erroreScrittura = false;
    QString m_erroreScritturaTesto;
    // The temporary file of the tables failed: the run's write error, told
    // with the system's words.
    void erroreTabelleInAttesa();
};
