// The document window of income and expense books and cash books. It gives
// the bodies of the reports that the accounting window leaves empty: the
// enhanced statement and the enhanced statement with groups, shown in the
// print preview and edited through their compositions; the accounting
// report, computed into a protected period table of accounts or of
// categories shown in a tab; the file of the new year and the opening
// balances taken over from last year's file; the conversion into the other
// accounting types; and the routing of the compositions and of the help.
//
// Every report first needs the opening and closing dates of the accounting
// period; without them it explains so and does nothing.
#pragma once

#include "ui/accwindow/contabasewindow.h"

class ContCassa;
class IPreferiti;
class IReportCreator;

class CassaBaseWindow : public ContaBaseWindow
{
    Q_OBJECT
public:
    CassaBaseWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CassaBaseWindow() override;

    ContCassa *GetContaCassa() const;
    // The help topic of the window when the current tab has none of its own.
    QString helpTopic() const;

public slots:
    void retranslateUi() override;
    bool OpenHelp() override;
    void SchedaFatturaVisualizza(int, int, int, const QString &) override {}
    bool PreferitiVisualizza(const QString &id, const QString &name) override
    {
        return ContaBaseWindow::PreferitiVisualizza(id, name);
    }
    bool PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags) override;
    IParametriEditor *PreferitiGetEditor(const QString &id) override;
    bool BilancioVisualizza(const QString &name) override { return BilancioVisualizza(name, VisualizzaFlags(0)); }
    virtual bool BilancioVisualizza(const QString &name, VisualizzaFlags flags);
    bool BilancioConGruppiVisualizzaJC(const QString &name) override
    {
        return BilancioConGruppiVisualizzaJC(name, VisualizzaFlags(0));
    }
    // The Section columns are offered to be filled first (one question
    // for both tables), then as the enhanced statement.
    virtual bool BilancioConGruppiVisualizzaJC(const QString &name, VisualizzaFlags flags);
    bool ResocontoVisualizza(const QString &name) override { return ResocontoVisualizza(name, VisualizzaFlags(0)); }
    // The accounting report into the period table the composition shows
    // (protected, every row too, with the composition's ids); no table: a
    // beep and false.
    virtual bool ResocontoVisualizza(const QString &name, VisualizzaFlags flags);
    // Next year's file: a copy without transactions (one empty row), the
    // balances carried into the openings of the accounts and into the
    // previous-year column of the categories, this file as previous-year
    // file; its window and its properties dialog are shown.
    ZelCartella *CreaNuovoAnno() override;
    // The balances of last year's file taken over again into the openings.
    void AggiornaSaldiApertura() override;
    // Cash books, income and expense, double-entry, each with and without
    // VAT (and with foreign currencies for double entry).
    void ConvertiFile_Tipi(ListaContCampo &list) const override;

protected:
    void CreateActions() override {}
    // Shows a document this window made in its own window (which takes its
    // own reference); the tests keep it instead.
    virtual void MostraNuovoDocumento(ZelCartella *document);
    // Asks for last year's file (false: cancelled); the tests answer it.
    virtual bool ChiediFileAnnoPrecedente(QString &fileName);
};
