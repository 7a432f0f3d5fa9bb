// The Italian taxpayer and the submission of the communication file: who
// the taxpayer is, how the VAT settlement runs, which accounts feed the
// receipts register, who is obliged to communicate and the data of the
// submission. A plain value record stored as one XML element; the checks of
// the tax code, VAT number and activity code touch no field.
#pragma once

#include "base/document/parametridlg.h"
#include "system/cdecimal.h"
#include "zelapp/reportivaitalia/reportivaitalia_text.h"

#include <QString>
#include <QStringList>

class TextDef;
class ZelCartella;

class DatiContribuente : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "ReportIvaItaliaDatiContribuente"
    // Where the document keeps the record: section "CARTELLA", this key.
    static const char *const SYSKEY_CHIAVE; // "ReportIvaItaliaDatiContribuente"

    static const QString TIPOFORNITORE_PROPRIACOMUNICAZIONE; // "01"
    static const QString TIPOFORNITORE_INTERMEDIARIO; // "10"
    static const QString IMPEGNOTRASMISSIONE_SOGGETTOOBBLIGATO; // "1"
    static const QString IMPEGNOTRASMISSIONE_INTERMEDIARIO; // "2"

    DatiContribuente();

    // Sets the eight defaults again; every other field keeps its value.
    void InitValues() override;
    // Reads the record's element, or a node holding it; a missing key keeps
    // its field, a null node changes nothing.
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    // The result is the id of the message naming the outcome; only the
    // form is checked (emptiness, length, kind of characters), no check digit.
    static ReportIvaItaliaMsg::TextId ControlloPartitaIva(QString code);
    static ReportIvaItaliaMsg::TextId ControlloCodiceFiscale(QString code);
    static ReportIvaItaliaMsg::TextId ControlloCodiceAttivita(QString code);

    // Reads the record the document keeps; false (record unchanged) when
    // the document has none.
    bool LeggiDaDocumento(const ZelCartella *document);
    // Stores the record in the document as one undo step named undoText.
    // False when the document cannot keep it, and when it already keeps
    // this very record: nothing changes then and no undo step is left.
    bool ScriviNelDocumento(ZelCartella *document, const TextDef &undoText) const;

    // The taxpayer lines of a report's page heading.
    QStringList GetIntestazione() const;
    // The receipts column of the Italian VAT journal (16024..16030) fed by
    // the account, or -1; an empty account never matches.
    int GetCampoCorrispettivo(const QString &account) const;

    int tipoContribuente = 1; // 1 natural person, 2 legal person
    QString codiceFiscale;
    QString partitaIva;
    QString codiceAttivita;
    QString cognome;
    QString nome;
    QString sesso;
    QString dataNascita; // dates: "yyyyMMdd", empty for none
    QString comuneNascita;
    QString provinciaNascita;
    QString societa;
    QString comuneSedeLegale;
    QString provinciaSedeLegale;
    QString telefono;
    QString fax;
    QString email;
    CDecimal liqPercInteressi;
    QString liqTipoVersamento; // "1" monthly, "3" quarterly
    CDecimal liqPercProrata;
    int tipoContribuenteSoggettoTenuto = 1;
    QString cfSoggettoTenuto;
    QString codiceCaricaSoggettoTenuto;
    QString dataInizioProceduraSoggettoTenuto;
    QString dataFineProceduraSoggettoTenuto;
    QString cognomeSoggettoTenuto;
    QString nomeSoggettoTenuto;
    QString sessoSoggettoTenuto;
    QString dataNascitaSoggettoTenuto;
    QString comuneNascitaSoggettoTenuto;
    QString provinciaNascitaSoggettoTenuto;
    QString societaSoggettoTenuto;
    QString contoFattureNormali;
    QString contoFattureFiscali;
    QString contoFattureScontrini;
    QString contoFattureDifferite;
    QString contoCorrispettiviNormali;
    QString contoCorrispettiviScontrini;
    QString contoRicevuteFiscali;
    int tipologiaInvio = 0; // 0 ordinary, 1 replacement, 2 cancellation
    QString protocolloDaSostituire;
    QString protocolloDocumento;
    QString annoRiferimento;
    QString tipoFornitore;
    QString cfIntermediario;
    QString noIscrizioneAlbo;
    QString dataImpegno;
    QString impegnoTrasmissione;
};
