// DatiStileReport: what the user sets about the look of one accounting
// statement: the selected style, the style builders with their parameters,
// page orientation and zoom, and the number display (cents, zero amounts,
// negative numbers, red negatives, thousands). Lives in the option record
// of each statement and is stored as its "datiStileReport" element.
//
// The record owns its builders. XML updates the parameters of builders
// already registered under the same id; it never adds or removes styles.
#pragma once

#include "base/document/parametridlg.h"

#include <QMap>
#include <QString>

class StyleBuilder;

class DatiStileReport : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "datiStileReport"

    DatiStileReport();
    DatiStileReport(const DatiStileReport &) = delete;
    DatiStileReport &operator=(const DatiStileReport &) = delete;
    ~DatiStileReport() override;

    // Reads the child "datiStileReport" of the node, or the node itself;
    // missing elements keep their values. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // The settings, "buildersList", then the base record's element.
    QDomNode ToXml() const override;

    // Deletes every builder; the selection stays.
    void CancellaTuttiStili();
    // Registers (takes) a builder under the id; one already there is deleted.
    void AggiungiStile(int id, StyleBuilder *builder);
    // The builder of the id, or none.
    StyleBuilder *GetStile(int id) const { return buildersList.value(id, nullptr); }
    // The builder of the selected id, or none.
    StyleBuilder *GetStileSelezionato() const { return GetStile(stileSelezionato); }

    int stileSelezionato = 0;
    QString csFileStileEsterno;
    bool rimuoviFormattazioneBase = true;
    bool rimuoviEsclusioneRighe = false;
    bool stampaMessaggiErrore = false;
    QString csOrientamento;
    QString csOrientamentoAuto;
    int nZoom = 100;
    bool visualizzaCentesimi = true;
    bool visualizzaImportiZero = true;
    bool visualizzaInRossoNegativi = false;
    bool dividiPerMille = false;
    QString csFormatoNumeroNegativo;
    QString csFormatoZero;
    bool visualizzaImportiDivisaBase = false;
    // Owned builders by id, ascending.
    QMap<int, StyleBuilder *> buildersList;
};
