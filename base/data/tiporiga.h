// One row of a table: the texts of its cells by field number (column
// number, "ncd"), the formulas of its cells, and what the program keeps per
// row (unique number, protection, error type, page break, style, row kind,
// base row). A row is a value: lists store their own copies and copying a
// row copies every member. The cell records share their storage until
// written, so copies are cheap.
//
// The row is a plain value type rather than a QObject: it has no signals,
// slots or properties, and lists hold many thousands of rows by value.
//
// Memory layout: the members below sit in the list's array (112 bytes on
// a 64-bit machine). Each of the four cell records is a handle to one
// shared block that holds all of its cells in their compact form (number,
// length, text; see ContCampo), so a row owns at most one heap block per
// non-empty record; empty records own none. An address row of 7 cells and
// about 67 characters thus takes 112 + ~208 bytes, where one string per
// cell took 112 + ~600. bench/peers.sh measures it: with a table of
// 1,000,000 such rows open, the process holds 341 bytes per row above its
// start-up size (755 with one string per cell).
#pragma once

#include "system/cdecimal.h"
#include "system/contcampo.h"
#include "system/errcdset.h"

#include <QList>
#include <QString>

class CStringW;

class TipoRiga
{
public:
    enum TipoErroreRiga { ErroreNessuno = 0, ErroreWarning = 1, ErroreErrore = 2 };
    enum { NcdUtenteFirst = 4096, NcdUtenteLast = 8192 };

    TipoRiga() = default;
    TipoRiga(const TipoRiga &other) = default;
    TipoRiga(TipoRiga &&other) noexcept = default;
    explicit TipoRiga(const TipoRiga *other);
    TipoRiga &operator=(const TipoRiga &other) = default;
    TipoRiga &operator=(TipoRiga &&other) noexcept = default;

    void clear();
    bool isVisible() const { return true; }
    bool IsRigaVuota() const;
    bool SetTipoErroreRiga(qint32 type);

    // Cells (values).
    bool CampoDatiGet(qint32 ncd, QString &out) const;
    QString CampoDatiGet(qint32 ncd) const;
    qint64 CampoDatiGetli(qint32 ncd) const;
    CDecimal CampoDatiGetDecimal(qint32 ncd) const;
    bool AssertValue(qint32 ncd, const QString &text) const;
    ErrCDSet CampoDatiSet(qint32 ncd, const QString &text);
    void CampoDatiSetli(qint32 ncd, qint64 number);
    bool CampoDatiSetIfDifferent(qint32 ncd, const QString &text);
    bool CampoDatiSetIfDifferent(qint32 ncd, QStringView text) { return ccValori.CampoDatiSetIfDifferent(ncd, text); }
    bool CampoDatiSetCopy(qint32 ncd, const TipoRiga &other);
    void CampoDatiSetNumber(qint32 ncd, CStringW &number, const CArrotonda &rounding, qint32 mode);

    // Formulas.
    bool FormulaGet(qint32 ncd, QString &out) const;
    ErrCDSet FormulaSet(qint32 ncd, const QString &text);
    void FormulaVuota(qint32 ncd);

    // Both records.
    void CampoDatiVuota(qint32 ncd);
    void CampoDatiCambiaNcd(qint32 from, qint32 to);
    bool IsCampoDatiUsed(qint32 a, qint32 b, qint32 c) const;

    // Field numbers of user-defined columns (4096..8192) that hold a value.
    QList<qint32> GetNcdUtenteUsed() const;

    const ContCampo &Valori() const { return ccValori; }
    ContCampo &Valori() { return ccValori; }
    const ContCampo &Formule() const { return ccFormule; }
    ContCampo &Formule() { return ccFormule; }

    // Members in their stored order.
    qint32 tipoRiga = 0;       // 0 ordinary row, 2 summary row made by the program
    qint64 nrUnico = 0;        // given by the list, never by the row
    qint32 riservato1 = 0;     // kept and stored, read by nothing
    qint32 riservato2 = 0;
    ContCampo ccFormule;
    ContCampo cc3;             // kept and stored, filled by nothing
    ContCampo cc4;
    ContCampo ccValori;
    qint32 protezione = 0;     // 0 none, 1 protected, 2 locked; non-zero is protected
    qint32 tipoErrore = 0;     // TipoErroreRiga
    bool nuovaPagina = false;
    qint32 stile = 0;
    qint64 rigaBase = -1;      // position in the list it was extracted from; not stored
    // Lines of text the grid gives the row: 0 one line (the default
    // height), 2 or more that many. The document file has no place for it,
    // so it lasts for the session.
    qint32 nrLinee = 0;
};

Q_DECLARE_TYPEINFO(TipoRiga, Q_MOVABLE_TYPE);
