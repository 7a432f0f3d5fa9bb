// The report creator of labels: the print preview asks it for the label
// document each time it needs one (a new label document builder on the
// address-book type, the table and the selection, given the settings
// record), and the compositions "RubricaStampaEtichette" move in and out of
// its settings record. Its settings dialog is "Labels" (DlgRubricaStampa).
//
// The address-book type and the table are borrowed; the columns offered to
// the label text are copied when the creator is made.
#pragma once

#include "base/data/colonnalist.h"
#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/tabdatiselection.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/rubrica/strustampaetichette.h"

class ZelRubrica;
class ZelCartella;

class EtichetteCreator : public IReportCreator
{
public:
    // A selection that is not the whole table becomes the record's
    // selected range (and selected-only is set); the default label text
    // follows the kind of the address-book type.
    EtichetteCreator(ZelRubrica *rubrica, ZDTabDati *table, const TabDatiSelection &selection);

    // "Labels" on a copy of the record, at the page shown last; taken over
    // on OK.
    bool ModificaParametri(QWidget *parent) override;
    // "Labels" on the named composition with its composition page; on OK
    // the creator takes it over and it is stored under the dialog's name.
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    ParametriDlgXML *paramDlgXml() override { return &m_param; }
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;
    QList<TipoMessaggio> GetRiferimentiDoc() override { return m_riferimenti; }
    // Landscape when the record says so.
    Qt::Orientation OrientamentoPagina() override;
    // The file's base name and the composition's description, those that
    // are not empty, joined by a blank.
    QString TitoloReport() override;
    ZelCartella *CartellaReport() const override;

    bool SetStruStampaEtichette(const StruStampaEtichette &record);
    const StruStampaEtichette &GetStruStampaEtichette() const { return m_param; }
    const ColonnaList &GetColonne() const { return m_colonne; }

private:
    int m_pagina = 0;
    ZelRubrica *m_rubrica = nullptr;
    ZDTabDati *m_tabella = nullptr;
    TabDatiSelection m_selezione;
    ColonnaList m_colonne;
    StruStampaEtichette m_param;
    QList<TipoMessaggio> m_riferimenti;
};
