// ReportPerGruppiCreator: what the report creators of the statements by
// groups of every book type share. It owns the options record (rows'
// options in column 15000); a composition is loaded with SetParametri and
// edited through a composition only (ModificaParametri opens no dialog).
// The book type's creator owns the statement built on the record, computes
// it and runs the dialog; this base takes the dialog's row and report-wide
// options back into the record, stores the composition, posts findings to
// the message manager and gives the page orientation and the title. The
// accounting object is borrowed.
#pragma once

#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"

#include <QList>

#include <memory>

class ContBase;
class IReportItem;
class ReportBilancioPerGruppi_Parametri;
class TipoMessaggio;
class ZDTabDati;
class ZelCartella;

class ReportPerGruppiCreator : public IReportCreator
{
public:
    // The options column of the rows while their options go through a
    // period table.
    static const int NCD_PARAMETRI = 15000;

    ~ReportPerGruppiCreator() override;
    ReportPerGruppiCreator(const ReportPerGruppiCreator &) = delete;
    ReportPerGruppiCreator &operator=(const ReportPerGruppiCreator &) = delete;

    // Edited through a composition only: no dialog here.
    bool ModificaParametri(QWidget *parent) override;
    bool SetParametri(const IPreferiti &list, const QString &name) override;
    ParametriDlgXML *paramDlgXml() override;
    // The style's orientation; "auto" takes the one the statement proposed.
    Qt::Orientation OrientamentoPagina() override;
    // The file's base name and the composition's description.
    QString TitoloReport() override;
    ZelCartella *CartellaReport() const override;

    ReportBilancioPerGruppi_Parametri &Parametri() { return *m_parametri; }

protected:
    explicit ReportPerGruppiCreator(ContBase *conta);

    // A tree's row options into the record: through the options column of
    // its period table, which is left empty; then the tree's report-wide
    // options. Nothing without a tree.
    void RiprendiOpzioni(IReportItem *root, ZDTabDati *table);
    // Stores the record under the name the dialog ended with (the old name
    // deleted unless it is the default composition) and hands that name
    // back in `name`.
    void SalvaPreferito(IPreferiti &list, QString &name, const QString &newName);
    // The findings to the message manager, with pop-ups on.
    static void SegnalaErrori(const QList<TipoMessaggio> &errori);

    std::unique_ptr<ReportBilancioPerGruppi_Parametri> m_parametri;

private:
    ContBase *m_contaBase = nullptr;
};
