// The rows of a file-information table while they are collected: facts
// about a document (when and by which version it was made and saved, its
// file, headings, decimals, languages, type, free texts) and per table its
// counts and digests, each as section, id, description and value with an
// XML form. ZelCartella::FaiStatistica fills one and turns it into the
// document's file-information table (unit type 1000).
#pragma once

#include "base/data/rigalist.h"
#include "system/textdef.h"

#include <QString>

class ZelCartella;
class ZDTabDati;

class StructFaiStatistica
{
public:
    // The columns of the file-information table.
    enum : qint32 {
        NcdSectionText = 1000,
        NcdId = 1001,
        NcdSectionXml = 1002,
        NcdIdXml = 1003,
        NcdDescription = 1004,
        NcdValue = 1005,
        NcdValueXml = 1006
    };
    // Kinds of a value in stored form.
    enum : int { ValoreTesto = 0, ValoreData = 1, ValoreOra = 2, ValoreImporto = 3 };

    explicit StructFaiStatistica(ZelCartella *document);

    void SetSection(const TextDef &text);
    void SetSection(const QString &name, const QString &xmlName);
    void SetID(const TextDef &text);
    void SetID(const QString &id, const QString &description);
    void SetValue(const QString &value, int kind);
    void SetValue(const QString &value, const QString &xmlValue);

    void AggiungiRiga();
    void AggiungiRiga_Vuota();
    void AggiungiRiga(const TextDef &text, const QString &value);
    void AggiungiRiga(const TextDef &text, const QString &value, int kind);
    void AggiungiRiga(const TextDef &text, const QString &value, int kind, qint32 style);
    void AggiungiRiga(const TextDef &text, const QString &value, const QString &xmlValue, qint32 style);
    void AggiungiRiga(const QString &id, const QString &value, int kind);
    void AggiungiRiga_li(const TextDef &text, qint64 number);
    void AggiungiRiga_Bold(const TextDef &text, const QString &value);
    void AggiungiRiga_VeroFalso(const TextDef &text, bool flag);

    // Chains a digest text into the cumulative hash (MD5 of the hash so far
    // followed by the text; the first text starts the chain as itself).
    void CumulaHash(const QString &text);
    void ResetAllValues();

    ZelCartella *cartella = nullptr; // not owned
    ZDTabDati *tabella = nullptr;    // the built table, owned by the document
    TextDef titolo;

    QString sectionText;
    QString id;
    QString sectionXml;
    QString idXml;
    QString descrizione;
    QString valore;
    QString valoreXml;
    qint32 stile = 0;

    QString hashCumulato;
    // Read by the application type: ask the user whether to recalculate
    // everything first (never in command mode), and recalculate everything.
    bool chiediRicalcolo = false;
    bool ricalcolaTutto = false;
    bool visibile = true;
    RigaList righe;
};
