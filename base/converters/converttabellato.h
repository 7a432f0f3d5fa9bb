// The base of every table converter: it receives the tables one at a time,
// keeps each converted table as a text in memory and writes the whole file
// at the end (beginning, the table texts in order, end).
#pragma once

#include "base/document/convertto_parametri.h"

#include <QString>
#include <QStringList>

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report
class QIODevice;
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
    virtual bool Open_Gruppo_Tabelle(const QString &name);
    virtual bool Close_Gruppo_Tabelle();
    virtual QString GetDettaglioErrore() const;

    void AddToListaCStringTabelle(const QString &text);
    bool WriteListaTabelle(QTextStream &out) const;
    const QStringList &GetListaTabelle() const { return m_tabelle; }
    const ConvertTo_Parametri &Parametri() const { return m_param; }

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

protected:
    ConvertTo_Parametri m_param;

private:
    QStringList m_tabelle;
};
