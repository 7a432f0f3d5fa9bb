// The ordered columns of one accounting statement by groups: the order is
// the printing order, and the balance-sheet, profit and loss and notes
// columns stand in the same list, told apart by their block. A column is
// known by its identifier and block; the same pair may appear twice.
//
// The list builds the initial columns of a new statement and the complete
// catalogue of selectable columns, places an added column after its
// nearest catalogue predecessor present in the list, and reads and writes
// itself as XML inside the statement's settings.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/periodseries/colonnareport.h"

#include <QList>
#include <QString>

class LangModule;

class ListaColonneReport : public ParametriDlgXML
{
public:
    ListaColonneReport() = default;

    // Empties the list and resets the base record.
    void InitValues() override;
    // Reads the node's first child "datiColonneReport", or the node
    // itself; the list is emptied and refilled from "listaColonneReport".
    // The base record is not read. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // "datiColonneReport": "listaColonneReport" with one "colonna" per
    // column, then the base record's element.
    QDomNode ToXml() const override;

    bool ColonnaEsiste(const QString &id, const QString &gr) const;
    // A column of that identifier and block is visible.
    bool ColonnaVisibile(const QString &id, const QString &gr) const;
    // Removes the first column of that identifier and block.
    bool ColonnaElimina(const QString &id, const QString &gr);
    // Adds the column at its place, or, when listed, sets the visibility of
    // the first such column; true when the list changed.
    bool ColonnaAggiungi(const ColonnaReport &colonna);
    // The listed column after which the column belongs (identifier and
    // block only); an empty identifier when none.
    ColonnaReport ColonnaCercaPrecedente(const ColonnaReport &colonna) const;

    static QList<ColonnaReport> CreaListaInizialeColonne(bool divisa, bool budget, const LangModule *lang);
    static QList<ColonnaReport> CreaListaCompletaColonne(bool divisa, const LangModule *lang);

    QList<ColonnaReport> listaColonne;

private:
    int trova(const QString &id, const QString &gr) const;
};
