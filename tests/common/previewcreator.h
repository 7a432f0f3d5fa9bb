// Report creators for the print preview tests, the bench and the desktop
// picture.
//
// CreatorProva builds from the composition record of preferitieditor.h:
// the title field is the report title, the column field the number of
// pages; each page holds "<title> page <n>" and the footer the page number.
// Paragraphs given as cut lines are too wide for the page and hidden past
// its edge (a layout message each), with the data reference of their
// index. It counts its builds.
//
// TabPrintCreator is the printout of a whole table (ReportTabDati).
#pragma once

#include "common/preferitieditor.h"

#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/tabdatiselection.h"
#include "base/document/zdtabdati.h"
#include "base/messages/tipomessaggio.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportouttools/reporttabdati.h"
#include "base/reportstyle/cssstylesheet.h"

#include <QList>

namespace zt_previewcreator {

using zt_preferitieditor::DlgProva;
using zt_preferitieditor::ParamProva;

class CreatorProva : public IReportCreator
{
public:
    ParamProva record;
    QStringList calls;
    int builds = 0;
    // Lines wider than the page, each with its index as data reference.
    int cutLines = 0;
    QList<TipoMessaggio> references;
    Qt::Orientation orientation = Qt::Vertical;
    QString css;

    ParametriDlgXML *paramDlgXml() override { return &record; }
    bool ModificaParametri(QWidget *parent) override
    {
        calls << QStringLiteral("settings");
        ParamProva working = record;
        DlgProva dialog(working, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.pagina->LeggiDatiDialog();
        record = working;
        return true;
    }
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override
    {
        calls << QStringLiteral("edit ") + name;
        ParamProva working = record;
        list.GetParametriPreferito(name, working);
        DlgProva dialog(working, parent);
        if (!DlgPreferiti::EseguiDialogo(dialog, dialog, list, name, working))
            return false;
        record = working;
        return true;
    }
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &,
                       const QMarginsF &) override
    {
        ++builds;
        document->SetTitle(record.titolo);
        document->AddFooterChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR));
        const int pages = qMax(1, record.colonne.toInt());
        for (int i = 1; i <= pages; ++i) {
            if (i > 1)
                document->AddPageBreak();
            document->AddParagraph(QStringLiteral("%1 page %2").arg(record.titolo).arg(i));
        }
        for (int i = 0; i < cutLines; ++i)
            document->AddParagraph(QString(400, QLatin1Char('W')), QStringLiteral("cut"))->SetDataRef(i);
        styleSheet->Parse(QStringLiteral("p.cut { overflow: hidden }") + css);
        return true;
    }
    QList<TipoMessaggio> GetRiferimentiDoc() override { return references; }
    Qt::Orientation OrientamentoPagina() override { return orientation; }
    QString TitoloReport() override { return record.titolo; }
};

class TabPrintCreator : public IReportCreator
{
public:
    TabPrintCreator(ZDTabDati &table, const QString &heading1, const QString &heading2)
        : printout(table, TabDatiSelection(table.GetColonnaList()), heading1, heading2, nullptr)
    {
    }
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override
    {
        return printout.CreaDocumento(document, styleSheet, pageSize, margins);
    }
    Qt::Orientation OrientamentoPagina() override
    {
        return printout.OrientamentoPagina() == 1 ? Qt::Horizontal : Qt::Vertical;
    }
    QString TitoloReport() override { return printout.TitoloReport(); }

    Report::ReportTabDati printout;
};

} // namespace zt_previewcreator
