// ResocontoIvaCh2011: the Swiss VAT form of 2011, effective method, as a
// report plug-in. Its settings are the period of the form; the figures,
// checks and page parts are those of the shared frame (ResocontoIvaChBase),
// the body of the form (sections I to III, the result block with the
// control line against the accounting's VAT balance, the usage note) is
// its own.
#pragma once

#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/plugins/resocontoivachbase.h"

#include <functional>

class ResocontoIvaCh2011 : public ResocontoIvaChBase
{
public:
    ResocontoIvaCh2011();
    ~ResocontoIvaCh2011() = default;

    QString GetClassId() const override;
    QString GetClassName() const override;
    QDomNode GetParametri() const override;
    // The settings dialog, installed by the windows: edits the period of
    // the form within the accounting period limits; true when accepted.
    using Editor = std::function<bool(QWidget *parent, ResocontoIvaCh2011 &plugin, DatiSelezionaPeriodo &periodo,
                                      const DatiSelezionaPeriodo &limits)>;
    static void SetEditor(Editor editor);

    // Without an installed dialog nothing is edited and the result is false.
    bool ModificaParametri(QWidget *parent) override;
    bool SetParametri(QDomNode node) override;

    void Stampa_Formulario(Report::DocumentNode &document) override;

    const DatiSelezionaPeriodo &GetPeriodo() const { return periodo; }

    // The texts of this form, which the net-tax-rate form mostly shares.
    static const TestoForm *TestiEffettivo(int &count);

protected:
    bool MetodoEffettivo() const override { return true; }
    QStringList CodiciMetodo() const override;
    const TestoForm *TestiMetodo(int &count) const override;
    DatiSelezionaPeriodo &Periodo() override { return periodo; }

private:
    DatiSelezionaPeriodo periodo;
};
