// The report creators of the enhanced statements of income and expense
// books and cash books as the windows use them: the creators of the books'
// layer with their options dialogs (DlgReportSemplice, and
// DlgReportSempliceGruppi on the computed trees).
#pragma once

#include "zelapp/zelcassa/reportsemplicecreator.h"
#include "zelapp/zelcassa/reportsemplicegruppicreator.h"

class ReportSempliceCreatorDlg : public ReportSempliceCreator
{
public:
    using ReportSempliceCreator::ReportSempliceCreator;

protected:
    bool EseguiDialogo(IPreferiti &list, QString &name, QWidget *parent) override;
};

class ReportSempliceGruppiCreatorDlg : public ReportSempliceGruppiCreator
{
public:
    using ReportSempliceGruppiCreator::ReportSempliceGruppiCreator;

protected:
    bool EseguiDialogo(IPreferiti &list, const QString &name, QString &newName, bool &serieValide,
                       QWidget *parent) override;
};
