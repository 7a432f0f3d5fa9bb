// ReportPluginAdapter: a report plug-in (IReportPlugin) used wherever the
// windows expect a report creator, above all by the print preview. The
// plug-in computes only from the document's XML export: the adapter makes
// that export in memory (never a file), hands the bytes over, and exports
// again before the next layout whenever the plug-in's parameters changed
// (a new period means new figures). Compositions of the plug-in are stored
// through ParametriDlgAdapter.
//
// Neither the document nor the plug-in is owned: the command that makes
// the adapter owns both and outlives it.
#pragma once

#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/parametridlg.h"

#include <QByteArray>
#include <QDomNode>

class IReportPlugin;
class ZelCartella;

// A composition record of a plug-in: the plug-in's own parameters live in
// an element named by its class id, followed by the base record's XML.
class ParametriDlgAdapter : public ParametriDlgXML
{
public:
    explicit ParametriDlgAdapter(IReportPlugin *plugin);

    // The plug-in's element of node, or node itself when it has none.
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

private:
    IReportPlugin *m_plugin;
};

class ReportPluginAdapter : public IReportCreator
{
public:
    // The export options of the first export, before the plug-in's own.
    static const char *const INCLUDI_INIZIALE; // "aBcdefghilmn"
    static const char *const OPZIONI_XML_INIZIALI; // "abC"

    ReportPluginAdapter(ZelCartella *document, IReportPlugin *plugin);

    bool ModificaParametri(QWidget *parent) override;
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    // Exports again first when the parameters changed since the last export;
    // false, nothing built, when that export fails (the plug-in would
    // otherwise print the previous period's figures).
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;
    Qt::Orientation OrientamentoPagina() override;
    QString TitoloReport() override;
    ZelCartella *CartellaReport() const override;

    // Exports the document with the plug-in's options and hands the bytes
    // over; false, flag unchanged, when the export fails.
    virtual bool AggiornaDati();

    bool DatiAggiornati() const { return m_datiAggiornati; }

protected:
    // Writes the document's XML export with the options into m_dati.
    virtual bool Esporta(const QMap<QString, QString> &options);

private:
    ZelCartella *m_cartella;
    IReportPlugin *m_plugin;
    QByteArray m_dati;
    bool m_datiAggiornati = false;
};
