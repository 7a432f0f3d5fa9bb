// Spesometro2012_InvioTelematico: the writer of the communication file of
// customer and supplier operations to the Italian tax agency. It gathers
// the customers' and the suppliers' lists through its own Spesometro
// object on its own options (no limit for operations with invoice) and
// records every problem it finds; the caller reads them afterwards.
#pragma once

#include "base/data/rigalist.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/reportivaitalia/reportivaitalia_text.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"
#include "zelapp/reportivaitalia/spesometro.h"

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>

class ContBase;
class DatiContribuente;
class QTextStream;
class TipoRiga;

class Spesometro2012_InvioTelematico
{
public:
    // Neither is owned; both must outlive the writer.
    Spesometro2012_InvioTelematico(ContBase *conta, const DatiContribuente &datiContribuente);
    virtual ~Spesometro2012_InvioTelematico();
    Spesometro2012_InvioTelematico(const Spesometro2012_InvioTelematico &) = delete;
    Spesometro2012_InvioTelematico &operator=(const Spesometro2012_InvioTelematico &) = delete;

    // "REPORTIVAITALIA_SPESOMETRO2012_INVIOTELEMATICO".
    virtual QString GetClassId() const;
    // "ReportIvaItalia - Spesometro 2012 Invio telematico".
    virtual QString GetClassName() const;

    // True when the last generation recorded an error.
    bool Errori() const { return errori; }
    // The recorded messages, in recording order.
    QList<TipoMessaggio> GetErrori() const { return listaErrori; }
    // Clears the error flag, the messages, the collected rows and the
    // thirteen counters.
    void InitValues();

    ReportIvaItalia_Parametri &GetParametri() { return parametri; }
    Spesometro &GetSpesometro() { return spesometro; }
    // The copies of the customers' and then the suppliers' rows of the last
    // run.
    const RigaList &GetRighe() const { return righe; }

    // Writes the whole file (A, B, the D records, E, Z) to the stream, on
    // a single-byte codec so that every record is 1,900 bytes. False when
    // any problem was recorded (the file is still written), and, writing
    // nothing, without accounting object, when the journal cannot be
    // computed or when a field holds what the file cannot hold (a letter
    // outside ISO 8859-1, a line break, a tab).
    bool GeneraFile(QTextStream &stream);
    // One field: the value trimmed, cut to length (recording
    // errContenutoCampoLungo with the caption) and padded with fill; right
    // aligned for alignment 1, left otherwise. Length below 1 gives "".
    // A text with a character outside ISO 8859-1 or a control character
    // records errContenutoCampoNonValido, and the file is not written.
    QString FormattaCampo(const QString &caption, const QString &value, int length, QChar fill, int alignment);

    // The single records; each writes 1,900 characters and answers true.
    bool RecordTipoA(QTextStream &stream);
    bool RecordTipoB(QTextStream &stream);
    bool RecordTipoE(QTextStream &stream);
    bool RecordTipoZ(QTextStream &stream);

    // The D records of one list: "C" customers (FE, NE, DF, FN), "F"
    // suppliers (FR, NR, SE); any other text only refreshes the list and
    // copies its rows.
    bool RecordTipoD(QTextStream &stream, const QString &tipologia);
    // One section pass over the current list: its rows in modules of six.
    bool RecordTipoD_AggiungiQuadro(QTextStream &stream, const QString &quadro);
    // One D record of the section holding the rows (at most six).
    bool RecordTipoD_AggiungiRecord(QTextStream &stream, const QString &quadro, RigaList &righeModulo);

    // The section row writers: each writes the pairs of one row with the
    // given row number (1..6) directly to the stream, counts the row in its
    // section counter and returns the number of pairs written.
    int RecordTipoD_AggiungiRecord_FE(QTextStream &stream, TipoRiga &riga, int nrRiga);
    int RecordTipoD_AggiungiRecord_FR(QTextStream &stream, TipoRiga &riga, int nrRiga);
    int RecordTipoD_AggiungiRecord_NE(QTextStream &stream, TipoRiga &riga, int nrRiga);
    int RecordTipoD_AggiungiRecord_NR(QTextStream &stream, TipoRiga &riga, int nrRiga);
    int RecordTipoD_AggiungiRecord_DF(QTextStream &stream, TipoRiga &riga, int nrRiga);
    int RecordTipoD_AggiungiRecord_FN(QTextStream &stream, TipoRiga &riga, int nrRiga);
    int RecordTipoD_AggiungiRecord_SE(QTextStream &stream, TipoRiga &riga, int nrRiga);
    // The first pairs of an FN or SE row: the party's personal data from
    // its account (a person when the account has no company name, else a
    // company), under the section code quadro; each missing item is
    // recorded instead. Counts nothing; returns the number of pairs.
    int RecordTipoD_AggiungiRecord_FNSE_datianagrafici(QTextStream &stream, TipoRiga &riga, int nrRiga,
                                                       const QString &quadro);

    // The counters of the last run.
    qint32 GetContatoreRecordB() const { return contatoreRecordB; }
    qint32 GetContatoreRecordC() const { return contatoreRecordC; }
    qint32 GetContatoreRecordD() const { return contatoreRecordD; }
    qint32 GetContatoreRecordE() const { return contatoreRecordE; }
    qint32 GetContatoreDF() const { return contatoreDF; }
    qint32 GetContatoreFE() const { return contatoreFE; }
    qint32 GetContatoreFERiepilogo() const { return contatoreFERiepilogo; }
    qint32 GetContatoreFN() const { return contatoreFN; }
    qint32 GetContatoreFR() const { return contatoreFR; }
    qint32 GetContatoreFRRiepilogo() const { return contatoreFRRiepilogo; }
    qint32 GetContatoreNE() const { return contatoreNE; }
    qint32 GetContatoreNR() const { return contatoreNR; }
    qint32 GetContatoreSE() const { return contatoreSE; }

protected:
    // What the section row writers share.

    // Writes one pair: section code, the row number in three digits, the
    // field number, then the value by FormattaCampo(caption, value, 16,
    // fill, alignment). Always one pair (24 characters).
    void ScriviCoppia(QTextStream &stream, const QString &quadro, int nrRiga, const char *campo,
                      const QString &caption, const QString &valore, QChar fill, int alignment);
    // The head of records B, D and E: the letter, the taxpayer's tax code
    // (checked; a failure recorded with extraCodice), the module number and
    // 64 blanks.
    void ScriviIntestazione(QTextStream &stream, QChar tipo, int modulo, const QString &extraCodice);
    // The closing pairs of an FE or FR row: the amount's whole part (sign
    // inverted when asked) in campi[0], the tax's in campi[1] unless the
    // VAT is not shown, the confirmation of an amount over 999,999 in
    // campi[2]. Returns the number of pairs.
    int ScriviImportoFattura(QTextStream &stream, const QString &quadro, int nrRiga, const TipoRiga &riga,
                             bool inverti, const char *const campi[3]);
    // Records a message bound to the document of the accounting object, no
    // table, row -1, column 0, and sets the error flag.
    void AggiungiErrore(const TextDef &messaggio, const QString &extra);
    // Records a code message bound to the accounts table: the first row
    // whose column ncdConto (1040 VAT number, 1041 fiscal code) holds the
    // code (-1 when none or when the code is empty) and that column. %1 is
    // the code.
    void AggiungiErroreCodice(ReportIvaItaliaMsg::TextId id, const QString &codice, const QString &extra,
                              int ncdConto);
    // The section of a list row in the pass passo: "FE", "FR", "NE", "NR",
    // "DF", "FN", "SE", or "" for none. Reports the San Marino purchases
    // in the SE pass and non-residents' variation notes in the FN and SE
    // passes.
    QString QuadroRiga(const TipoRiga &riga, const QString &passo);
    // Records errRigaNonInclusa with "Doc " + the row's document number;
    // answers 0 (no pair written).
    int RigaNonInclusa(const TipoRiga &riga);
    // "Quadro " + section + " Modulo " + the current module number.
    QString TestoModulo(const QString &quadro) const;
    // The module text + " Doc " + the document number.
    QString TestoDocumento(const QString &quadro, const QString &documento) const;
    // The row's "Doc"; one that starts with the void text counts as empty.
    static QString NumeroDocumento(const TipoRiga &riga);
    // A stored date "yyyyMMdd" as "ddMMyyyy"; empty or malformed gives "".
    static QString DataCampo(const QString &data);
    // The whole part of a stored amount as a signed integer text, its sign
    // inverted first when asked; empty gives "0".
    static QString ImportoIntero(const QString &importo, bool inverti);
    // The row's amount: AmountNonEsposto when set (then *nonEsposto is
    // true), else the first set of AmountImponibile, AmountNonImponibile,
    // AmountEsente.
    static QString ImportoRiga(const TipoRiga &riga, bool *nonEsposto);
    // The party's (VAT number, fiscal code) and (name, country code) from
    // the list's maps; empty for an account not in them.
    QPair<QString, QString> DatiFiscaliConto(const QString &conto) const;
    QPair<QString, QString> NominativoConto(const QString &conto) const;
    // The taxpayer data the file is written for.
    const DatiContribuente &GetDatiContribuente() const;
    // The pairs of one row of a section: each written with the row's
    // section code and number (ScriviCoppia, blank-filled) and counted.
    struct CoppieRiga
    {
        Spesometro2012_InvioTelematico &writer;
        QTextStream &stream;
        const QString quadro;
        const int nrRiga;
        int coppie = 0;
        void Scrivi(const char *campo, const QString &caption, const QString &valore, int alignment);
    };
    // One code of the row's party (the VAT number when partitaIva, else
    // the fiscal code): the field when it passes its check, else the
    // check's message with the module text, plus " Conto " and the row's
    // contra account when the code is empty.
    void ScriviCodice(CoppieRiga &coppie, const char *campo, const QString &caption, const QString &codice,
                      bool partitaIva, const TipoRiga &riga);
    // The closing pairs of NE, NR, FN and SE: the amount (the first set of
    // AmountImponibile, AmountNonImponibile, AmountEsente, AmountNonEsposto)
    // and the tax as whole numbers, their signs inverted when asked, then
    // the confirmation of a large amount; campi names the three fields.
    // Records errMancanoImporti with the extra text when neither is set.
    void ScriviImportoImposta(CoppieRiga &coppie, const TipoRiga &riga, bool inverti, const char *const campi[3],
                              const QString &extra);

    ContBase *conta = nullptr;
    // Built on the options below, which it only refers to.
    Spesometro spesometro;
    ReportIvaItalia_Parametri parametri;
    // Records B, C (never written), D (the module number) and E written.
    qint32 contatoreRecordB = 0;
    qint32 contatoreRecordC = 0;
    qint32 contatoreRecordD = 0;
    qint32 contatoreRecordE = 0;
    // Rows written per section; the summary counters count the rows of
    // summary documents, FE and FR the others.
    qint32 contatoreDF = 0;
    qint32 contatoreFE = 0;
    qint32 contatoreFERiepilogo = 0;
    qint32 contatoreFN = 0;
    qint32 contatoreFR = 0;
    qint32 contatoreFRRiepilogo = 0;
    qint32 contatoreNE = 0;
    qint32 contatoreNR = 0;
    qint32 contatoreSE = 0;
    bool errori = false;
    // Set when a field holds a character the file cannot hold (outside
    // ISO 8859-1, a control character such as a line break or a tab):
    // the file is then not written.
    bool campiNonScrivibili = false;
    QList<TipoMessaggio> listaErrori;
    // The customers' rows, then the suppliers'.
    RigaList righe;
};
