#include "ui/reportpages/dlgdoppiabasestampacolonne.h"

#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/languagedll.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/texts/contatext.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The amounts themselves, shown in bold among their differences and
// percentages.
bool dsdcImporto(const QString &id)
{
    static const char *const ids[] = {
        ColonnaReport::COL_ACTUAL,          ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY,
        ColonnaReport::COL_ACTUAL_OPENING,  ColonnaReport::COL_ACTUAL_PREVPERIOD,
        ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::COL_ACTUAL_PREV2YEARS,
        ColonnaReport::COL_ACTUAL_YTD,      ColonnaReport::COL_BUDGET,
        ColonnaReport::COL_BUDGET_PREVPERIOD, ColonnaReport::COL_BUDGET_PREVYEAR};
    for (const char *i : ids) {
        if (id == QLatin1String(i))
            return true;
    }
    return false;
}
} // namespace

DlgDoppiabaseStampaColonne::DlgDoppiabaseStampaColonne(ContBase *conta, ListaColonneReport &lista,
                                                       const QString &idGruppo, QWidget *parent)
    : DlgBase(parent)
    , m_conta(conta)
    , m_lista(lista)
    , m_gruppo(idGruppo)
{
    setWindowTitle(tr("Print Columns"));
    resize(352, 511);
    auto *layout = new QVBoxLayout(this);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    columnsTreeView = new QTreeView(splitter);
    columnsTreeView->setObjectName(QStringLiteral("columnsTreeView"));
    columnsTreeView->setHeaderHidden(true);
    columnsTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    columnsTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    columnsTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(splitter);
    layout->addWidget(buttonBox);
    m_model = new QStandardItemModel(this);
    columnsTreeView->setModel(m_model);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgDoppiabaseStampaColonne::helpRequested);
    connect(this, &QDialog::accepted, this, [this] { LeggiDatiDialog(); });
    AggiornaDatiDialog();
}

const LangModule *DlgDoppiabaseStampaColonne::lingua() const
{
    return m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
}

QString DlgDoppiabaseStampaColonne::GetTranslation(const char *source, const LangModule *lang)
{
    if (lang)
        return lang->translate("DlgDoppiabaseStampaColonne", source, nullptr);
    return QCoreApplication::translate("DlgDoppiabaseStampaColonne", source);
}

void DlgDoppiabaseStampaColonne::AggiornaDatiDialog()
{
    CaricaColonne();
    if (m_model->rowCount() > 0)
        columnsTreeView->setCurrentIndex(m_model->index(0, 0));
}

QStandardItem *DlgDoppiabaseStampaColonne::voce(const QString &text, const QString &id, int ncd, bool checked) const
{
    auto *item = new QStandardItem(text);
    item->setData(id, RoleId);
    item->setData(ncd, RoleNcd);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void DlgDoppiabaseStampaColonne::CaricaColonne()
{
    if (!m_conta)
        return;
    // The view follows the model's own signals: blocking them while the
    // items are replaced would leave it holding deleted rows.
    QList<QPair<QStandardItem *, bool>> espandi;
    {
        m_model->clear();
        const LangModule *lang = lingua();
        const bool note = m_gruppo == QLatin1String(ColonnaReport::GR_NOTES);
        auto nodo = [this, lang](const char *title) {
            auto *n = new QStandardItem(GetTranslation(title, lang));
            n->setData(-1, RoleId);
            m_model->appendRow(n);
            return n;
        };
        if (m_conta->GetTabConti()
            && (m_conta->IsDoppia()
                || (m_conta->IsCassaOSemplice() && m_gruppo == QLatin1String(ColonnaReport::GR_BALANCE)))) {
            QStandardItem *n = nodo(QT_TRANSLATE_NOOP("DlgDoppiabaseStampaColonne", "Accounts Table Columns"));
            CaricaColonneTabella(n, m_conta->GetTabConti());
            espandi.append({n, note});
        }
        if (m_conta->GetTabCategorie() && m_conta->IsCassaOSemplice()
            && m_gruppo == QLatin1String(ColonnaReport::GR_PL)) {
            QStandardItem *n = nodo(QT_TRANSLATE_NOOP("DlgDoppiabaseStampaColonne", "Categories Table Columns"));
            CaricaColonneTabella(n, m_conta->GetTabCategorie());
            espandi.append({n, note});
        }
        if (m_gruppo == QLatin1String(ColonnaReport::GR_BALANCE) || m_gruppo == QLatin1String(ColonnaReport::GR_PL)) {
            const QList<ColonnaReport> catalogo =
                ListaColonneReport::CreaListaCompletaColonne(m_conta->GetDatiBaseConta().MultiDivisa, lang);
            QStandardItem *a = nodo(QT_TRANSLATE_NOOP("DlgDoppiabaseStampaColonne", "Accounting Amounts [A]"));
            CaricaColonneGruppo(a, catalogo, QLatin1String(ColonnaReport::GR2_ACTUAL));
            QStandardItem *b = nodo(QT_TRANSLATE_NOOP("DlgDoppiabaseStampaColonne", "Budget Amounts [B]"));
            CaricaColonneGruppo(b, catalogo, QLatin1String(ColonnaReport::GR2_BUDGET));
            espandi.append({a, true});
            espandi.append({b, true});
        }
    }
    for (const auto &e : espandi)
        columnsTreeView->setExpanded(e.first->index(), e.second);
}

void DlgDoppiabaseStampaColonne::CaricaColonneTabella(QStandardItem *nodo, ZDTabDati *tabella)
{
    const LangModule *lang = lingua();
    if (!m_conta || !tabella || !nodo || !lang)
        return;
    const QString xmlConto = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_ID_CONTO), lang).nomeXml;
    const QString xmlDes = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_DES), lang).nomeXml;
    const QString xmlDivisa = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_SIGLA_DIVISA), lang).nomeXml;
    auto virtuale = [this, lang](const QString &text, const char *id) {
        const ColonnaReport c = ColonnaReport::CreaColonna(QLatin1String(id), m_gruppo, lang, true);
        return voce(text.isEmpty() ? c.nomeColonna : text, c.idColonna, c.ncd,
                    m_lista.ColonnaEsiste(c.idColonna, m_gruppo));
    };
    const ColonnaList &colonne = tabella->GetVisteList().GetDefinizioneColonne();
    for (int i = 0; i < colonne.count(); ++i) {
        const TipoColonna &col = colonne.at(i);
        const QString xml = col.GetNomeCampoXML();
        if (xml == xmlConto) {
            nodo->appendRow(virtuale(xml, ColonnaReport::COL_VIRTUAL_ACCOUNT));
            nodo->appendRow(virtuale(QString(), ColonnaReport::COL_VIRTUAL_ACCOUNTGROUP));
        } else if (xml == xmlDes) {
            nodo->appendRow(virtuale(xml, ColonnaReport::COL_VIRTUAL_DESCRIPTION));
        } else if (xml == xmlDivisa) {
            nodo->appendRow(virtuale(xml, ColonnaReport::COL_VIRTUAL_CURRENCY));
        } else {
            const QString id = QLatin1String(ColonnaReport::COL_TEXT) + xml;
            nodo->appendRow(voce(xml, id, col.nrCampoDati, m_lista.ColonnaEsiste(id, m_gruppo)));
        }
    }
}

void DlgDoppiabaseStampaColonne::CaricaColonneGruppo(QStandardItem *nodo, const QList<ColonnaReport> &catalogo,
                                                     const QString &tipo)
{
    if (!nodo)
        return;
    for (const ColonnaReport &c : catalogo) {
        if (c.grColonna != m_gruppo || c.gr2Colonna != tipo)
            continue;
        QStandardItem *item = voce(c.nomeColonna, c.idColonna, c.ncd, m_lista.ColonnaEsiste(c.idColonna, m_gruppo));
        if (dsdcImporto(c.idColonna)) {
            QFont f = columnsTreeView->font();
            f.setWeight(QFont::Bold);
            item->setFont(f);
        }
        nodo->appendRow(item);
    }
}

bool DlgDoppiabaseStampaColonne::LeggiDatiDialog()
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStandardItem *nodo = m_model->item(r);
        if (nodo && nodo->data(RoleId).toString().toInt() == -1)
            SalvaColonne(nodo);
    }
    return true;
}

void DlgDoppiabaseStampaColonne::SalvaColonne(QStandardItem *nodo)
{
    const LangModule *lang = lingua();
    for (int r = 0; r < nodo->rowCount(); ++r) {
        const QStandardItem *item = nodo->child(r);
        const QString id = item->data(RoleId).toString();
        if (id.isEmpty())
            continue;
        const bool scelto = item->checkState() == Qt::Checked;
        const bool esiste = m_lista.ColonnaEsiste(id, m_gruppo);
        if (esiste && !scelto) {
            m_lista.ColonnaElimina(id, m_gruppo);
        } else if (!esiste && scelto) {
            ColonnaReport c = ColonnaReport::CreaColonna(id, m_gruppo, lang, true);
            c.ncd = item->data(RoleNcd).toInt();
            m_lista.ColonnaAggiungi(c);
        }
    }
}
