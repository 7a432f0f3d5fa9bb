// Operations on tables and rows that the application types share: the
// smart-fill search behind the completion list of a cell editor, the next
// free code of a column, the first and last date of a column, removing the
// rows outside a period, the base columns of every table, amount and
// percentage helpers, the text of a period, and membership in a group of a
// table kept as a tree (group column and belongs-to column).
//
// ParamAddToListBox is the query record of the smart fill: the caller builds
// it, adjusts its fields and hands it to AppExtention::TrovaRighe.
#pragma once

#include "base/common/tipochiave.h"
#include "base/common/zelpairmodel.h"
#include "system/cdecimal.h"
#include "system/cstringw.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>
#include <QStringList>

class ColonnaList;
class IndiceTestiColonna;
class LangModule;
class ListaContCampo;
class RigaList;
class TipoRiga;
class ZDTabDati;

class ParamAddToListBox
{
public:
    ParamAddToListBox(RigaList *rows, const QString &typed, qint32 keyColumn, const QList<qint32> &columns);
    ParamAddToListBox(RigaList *rows, const QString &typed, qint32 keyColumn, qint32 column);
    ParamAddToListBox(const ParamAddToListBox &) = delete;
    ParamAddToListBox &operator=(const ParamAddToListBox &) = delete;

    QList<qint32> ncdCercaIn;          // searched for the typed text when no key matches
    RigaList *righe = nullptr;          // not owned
    QString testoDigitato;
    qint32 ncdChiave = 0;
    QList<qint32> ncdMostra;            // texts of the candidate's description
    stringPair::Flags flagsCoppia = stringPair::NoFlag;
    qint64 maxRighe = 0;                // most candidates per list; 0 no limit
    bool ordinaSuChiave = true;
    bool dallaFine = false;
    qint32 parteChiave = -1;            // 0 or more: that ":"-separated part is the key
    qint64 rigaEsclusa = -1;
    QString caratteriEsclusi;           // keys starting with one of these are skipped
    QString caratteriPrefisso;
    qint32 numeroPrefissi = 1;
    QString prefissoDaAggiungere;
    qint32 ncdEscludiSePieno = 0;
    bool aggiungiTutte = false;

    TipoChiave chiaviAggiunte;          // candidate keys already added
    // The column indexes searched by earlier passes of this query, each
    // with the row it left out: the texts they offered (a search over the
    // texts of one column offers what its index holds and matches).
    QVector<QPair<const IndiceTestiColonna *, qint64>> indiciCercati;
    ZelPairModel listaTutte;
    ZelPairModel listaChiavi;
    ZelPairModel listaContenuto;
};

class AppExtention
{
public:
    // --- smart fill
    static void TrovaRighe(ParamAddToListBox &query, ZelPairModel &target);
    // The dates a typed text stands for, in the short date format, the
    // parts not typed taken from the reference day: with a year-first
    // format and a text not starting with three digits first the text read
    // day first, then the text read in the format and written as the user
    // started to write it (leading zeros he left out dropped, his
    // separators kept). Each only when it is a valid date; keys only.
    static void SmartFillData(const QString &typed, int year, int month, int day, ZelPairModel &target);
    // The written date brought to what was typed: equal characters stay, a
    // "0" that was not typed goes (the typed digit being the one after it),
    // a differing separator takes the typed one, and a differing digit ends
    // the adjustment.
    static QString AdattaDataDigitata(const QString &typed, QString written);

    // --- codes
    // A code split into its text part and its trailing number (-1: none).
    static void ScomponiValoreAlphaNum(const QString &code, QString &text, qint64 &number);
    static QString GetNextValoreAlphaNum(const QString &code);
    // For every text part in use in the column, the code with the highest
    // number, in ascending order of the text parts.
    static QStringList GetValoriAlphaNumMax(const RigaList &rows, qint32 ncd);
    static QStringList GetValoriAlphaNumMax(const ZDTabDati &table, qint32 ncd);
    // The next free code of the column for the text part of code.
    static QString GetNextValoreAlphaNum(const RigaList &rows, qint32 ncd, const QString &code);
    // The highest leading integer of the column; 0 for no rows.
    static qint64 GetValoreMax(const RigaList &rows, qint32 ncd);
    static qint64 GetValoreMax(const ZDTabDati &table, qint32 ncd);

    // --- dates and periods (stored dates "yyyyMMdd")
    static QString GetDateMax(const RigaList &rows, qint32 ncd);
    static QString GetDateMax(const ZDTabDati *table, qint32 ncd);
    static QString GetDateMin(const RigaList &rows, qint32 ncd, bool includeEmpty);
    static QString GetDateMin(const ZDTabDati *table, qint32 ncd, bool includeEmpty);
    static bool EliminaRigheFuoriPeriodo(RigaList &rows, const QString &start, const QString &end, qint32 ncd);
    static QString CreaQStringPeriodo(const QString &start, const QString &end);

    // --- rows and columns
    // No data, or only the system fields below 999.
    static bool IsRigaDatiVuota(const TipoRiga &row);
    // Appends the hidden system columns Index (1), SysCod (2) and Section (4).
    static void CreateCampiBase(ColonnaList &view, const LangModule *lang);
    // One entry per column of the table (field 1 the column number, fields
    // 3 and 4 its name), sorted by name; an empty entry first when asked.
    static void GetListaCampiPerSort(const ZDTabDati &table, ListaContCampo &list, bool withEmptyFirst);

    // --- amounts
    static bool ImportoAddiziona(CStringW &amount, const CStringW &other, bool add, const CArrotonda &rounding);
    static bool ImportoSottrae(CStringW &amount, const CStringW &other, bool subtract, const CArrotonda &rounding);
    // value / base x 100 in stored form; "****" at or above a limit above 0.
    static QString CalcolaPercentuale(const QString &value, const QString &base, int decimals, qint64 limit);
    static void AggiornaConfrontoImporti(ZDTabDati *table, qint32 ncdImporto, qint32 ncdConfronto,
                                         qint32 ncdDifferenza, const CArrotonda &rounding);
    // Brackets removed; a leading "-" becomes the cost-centre character
    // (true), otherwise the character is put in front (false).
    static bool ContabilitaTrasformaInCC(QString &account, QChar costCentre);

    // --- groups
    // The row defining the group when the row belongs to it (directly, or
    // through its parents, or being the group itself); -1 otherwise.
    static qint64 AppartieneAlGruppo(const RigaList &rows, qint64 row, const QString &groupId, qint32 ncdGruppo,
                                     qint32 ncdGr);
    // The same on a table, through its key index when the group column has
    // one; -1 for a null table.
    static qint64 AppartieneAlGruppo(ZDTabDati *table, qint64 row, const QString &groupId, qint32 ncdGruppo,
                                     qint32 ncdGr);
};
