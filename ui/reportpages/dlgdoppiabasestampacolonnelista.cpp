#include "ui/reportpages/dlgdoppiabasestampacolonnelista.h"

#include "base/document/zelcartella.h"
#include "ui/reportpages/dlgdoppiabasestampacolonne.h"
#include "ui/reportpages/tabcolori.h"
#include "ui/reportpages/tabdoppiabasestampacolonneintestazioni.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/listacolonnereport.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A colour the toolkit can paint: "#rrggbb" or a colour name.
bool dsclColore(const QString &text, QColor &out)
{
    if (text.isEmpty())
        return false;
    out = QColor(text);
    return out.isValid();
}
} // namespace

DlgDoppiabaseStampaColonneProp::DlgDoppiabaseStampaColonneProp(ColonnaReport &colonna, int pagina,
                                                               QWidget *parent)
    : DlgTabBase(parent)
{
    setWindowTitle(GetDlgTitle() + QLatin1Char(' ') + colonna.nomeColonna);
    paginaIntestazioni = new TabDoppiabaseStampaColonneIntestazioni(colonna, this);
    paginaColori = new TabColori(colonna, this);
    addTab(paginaIntestazioni);
    addTab(paginaColori);
    setCurrentTabIndex(pagina);
}

QString DlgDoppiabaseStampaColonneProp::GetDlgTitle() const
{
    return tr("Column Properties:");
}

DlgDoppiabaseStampaColonneLista::DlgDoppiabaseStampaColonneLista(ContBase *conta, ListaColonneReport &lista,
                                                                 const QString &idGruppo, QWidget *parent)
    : DlgBase(parent)
    , m_conta(conta)
    , m_lista(lista)
    , m_gruppo(idGruppo)
{
    setWindowTitle(tr("Columns"));
    resize(438, 339);
    auto *layout = new QVBoxLayout(this);
    auto *riga = new QHBoxLayout;
    tableViewColumns = new QTableView(this);
    tableViewColumns->setObjectName(QStringLiteral("tableViewColumns"));
    tableViewColumns->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewColumns->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewColumns->setDragDropMode(QAbstractItemView::NoDragDrop);
    tableViewColumns->setDropIndicatorShown(false);
    tableViewColumns->setAlternatingRowColors(false);
    tableViewColumns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewColumns->horizontalHeader()->setStretchLastSection(true);
    tableViewColumns->verticalHeader()->setSectionsMovable(true);
    auto *bottoni = new QVBoxLayout;
    auto bottone = [this, bottoni](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        bottoni->addWidget(b);
        return b;
    };
    pushButtonEditColumn = bottone(tr("&Properties..."), "pushButtonEditColumn");
    pushButtonAddColumn = bottone(tr("&Add..."), "pushButtonAddColumn");
    pushButtonRemoveColumn = bottone(tr("&Remove"), "pushButtonRemoveColumn");
    pushButtonUp = bottone(tr("Move &Up"), "pushButtonUp");
    pushButtonDown = bottone(tr("Move &Down"), "pushButtonDown");
    bottoni->addStretch();
    riga->addWidget(tableViewColumns, 1);
    riga->addLayout(bottoni);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addLayout(riga);
    layout->addWidget(buttonBox);
    setTabOrder(tableViewColumns, pushButtonEditColumn);
    setTabOrder(pushButtonEditColumn, pushButtonAddColumn);
    setTabOrder(pushButtonAddColumn, pushButtonRemoveColumn);
    setTabOrder(pushButtonRemoveColumn, pushButtonUp);
    setTabOrder(pushButtonUp, pushButtonDown);
    setTabOrder(pushButtonDown, buttonBox);

    m_model = new QStandardItemModel(0, 3, this);
    tableViewColumns->setModel(m_model);

    connect(tableViewColumns, &QTableView::doubleClicked, this, [this] { ModificaProprietaColonna(); });
    connect(tableViewColumns->verticalHeader(), &QHeaderView::sectionMoved, this,
            &DlgDoppiabaseStampaColonneLista::CmSectionMoved);
    connect(pushButtonEditColumn, &QPushButton::clicked, this, [this] { ModificaProprietaColonna(); });
    connect(pushButtonAddColumn, &QPushButton::clicked, this, [this] { ModificaListaColonne(); });
    connect(pushButtonRemoveColumn, &QPushButton::clicked, this, [this] { EliminaColonna(); });
    connect(pushButtonUp, &QPushButton::clicked, this, [this] { SpostaSu(); });
    connect(pushButtonDown, &QPushButton::clicked, this, [this] { SpostaGiu(); });
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgDoppiabaseStampaColonneLista::helpRequested);
    AggiornaDatiDialog();
    tableViewColumns->resizeColumnToContents(0);
    tableViewColumns->resizeColumnToContents(1);
    connect(this, &QDialog::accepted, this, [this] { LeggiDatiDialog(); });
}

void DlgDoppiabaseStampaColonneLista::AggiornaDatiDialog()
{
    {
        const QSignalBlocker blocker(tableViewColumns->selectionModel());
        CaricaListaColonne();
    }
    const bool righe = m_model->rowCount() > 0;
    pushButtonEditColumn->setEnabled(righe);
    pushButtonUp->setEnabled(righe);
    pushButtonDown->setEnabled(righe);
}

bool DlgDoppiabaseStampaColonneLista::LeggiDatiDialog()
{
    SalvaListaColonne();
    return true;
}

void DlgDoppiabaseStampaColonneLista::coloraRiga(int riga, const QString &testo, const QString &sfondo,
                                                  bool testoComeTesto)
{
    QStandardItem *item = m_model->item(riga, 2);
    if (!item)
        return;
    QColor colore;
    if (testoComeTesto) {
        item->setText(testo);
        item->setForeground(dsclColore(testo, colore) ? QBrush(colore) : QBrush(Qt::transparent));
    } else if (dsclColore(testo, colore)) {
        item->setText(testo);
        item->setForeground(QBrush(colore));
    } else {
        item->setText(QString());
    }
    item->setBackground(dsclColore(sfondo, colore) ? QBrush(colore) : QBrush(Qt::transparent));
}

void DlgDoppiabaseStampaColonneLista::CaricaListaColonne()
{
    m_model->clear();
    m_model->setColumnCount(3);
    m_model->setHorizontalHeaderLabels({tr("Column"), tr("Headers"), tr("Colors")});
    m_colonne.clear();
    for (const ColonnaReport &c : m_lista.listaColonne) {
        if (c.grColonna == m_gruppo)
            m_colonne.append(c);
    }
    for (int i = 0; i < m_colonne.size(); ++i) {
        const ColonnaReport &c = m_colonne.at(i);
        QString nome = c.nomeColonna;
        if (c.gr2Colonna == QLatin1String(ColonnaReport::GR2_ACTUAL))
            nome = tr("[A] ") + nome;
        else if (c.gr2Colonna == QLatin1String(ColonnaReport::GR2_BUDGET))
            nome = tr("[B] ") + nome;
        auto *item0 = new QStandardItem(nome);
        item0->setToolTip(nome);
        item0->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item0->setCheckState(c.visibile ? Qt::Checked : Qt::Unchecked);
        item0->setData(c.idColonna, RoleId);
        item0->setData(c.ncd, RoleNcd);
        item0->setData(c.intestazione1, RoleIntestazione1);
        item0->setData(c.intestazione2, RoleIntestazione2);
        item0->setData(c.intestazione3, RoleIntestazione3);
        item0->setData(c.visualizzaTestoPeriodo, RoleTestoPeriodo);
        item0->setData(c.stampaSoloTotale, RoleSoloTotale);
        auto *item1 = new QStandardItem(GetIntestazioneUnica(c));
        item1->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        auto *item2 = new QStandardItem;
        item2->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_model->appendRow({item0, item1, item2});
        coloraRiga(i, c.coloreTesto, c.coloreSfondo, true);
    }
}

QString DlgDoppiabaseStampaColonneLista::GetIntestazioneUnica(const ColonnaReport &colonna) const
{
    QString out;
    for (const QString *h : {&colonna.intestazione1, &colonna.intestazione2, &colonna.intestazione3}) {
        if (h->isEmpty() || *h == QLatin1String(ColonnaReport::INTESTAZIONE_NESSUNA))
            continue;
        if (!out.isEmpty())
            out += QStringLiteral(", ");
        out += *h;
    }
    if (colonna.stampaSoloTotale) {
        if (!out.isEmpty())
            out += QStringLiteral(", ");
        out += tr("<total>");
    }
    return out;
}

ColonnaReport DlgDoppiabaseStampaColonneLista::GetColonna(int riga) const
{
    const QStandardItem *item0 = m_model->item(riga, 0);
    if (!item0 || item0->data(RoleId).toString().isEmpty())
        return ColonnaReport();
    const LangModule *lang = m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
    ColonnaReport c = ColonnaReport::CreaColonna(item0->data(RoleId).toString(), m_gruppo, lang,
                                                 item0->checkState() == Qt::Checked);
    c.ncd = item0->data(RoleNcd).toInt();
    c.intestazione1 = item0->data(RoleIntestazione1).toString();
    c.intestazione2 = item0->data(RoleIntestazione2).toString();
    c.intestazione3 = item0->data(RoleIntestazione3).toString();
    c.visualizzaTestoPeriodo = item0->data(RoleTestoPeriodo).toBool();
    c.stampaSoloTotale = item0->data(RoleSoloTotale).toBool();
    const QStandardItem *item2 = m_model->item(riga, 2);
    c.coloreTesto = item2 ? item2->text() : QString();
    c.coloreSfondo.clear();
    if (item2) {
        const QBrush sfondo = item2->background();
        if (sfondo.style() != Qt::NoBrush && sfondo.color().isValid() && sfondo.color().alpha() != 0)
            c.coloreSfondo = sfondo.color().name();
    }
    return c;
}

void DlgDoppiabaseStampaColonneLista::InserisciColonna(int riga)
{
    const ColonnaReport c = GetColonna(riga);
    if (!c.idColonna.isEmpty())
        m_colonne.append(c);
}

void DlgDoppiabaseStampaColonneLista::SalvaListaColonne()
{
    QMap<int, int> ordine;
    const QHeaderView *header = tableViewColumns->verticalHeader();
    for (int r = 0; r < m_model->rowCount(); ++r)
        ordine.insert(header->visualIndex(r), r);
    SalvaListaColonne(ordine);
}

void DlgDoppiabaseStampaColonneLista::SalvaListaColonne(const QMap<int, int> &listaOrdinamento)
{
    m_colonne.clear();
    for (auto it = listaOrdinamento.cbegin(); it != listaOrdinamento.cend(); ++it)
        InserisciColonna(it.value());
    QList<ColonnaReport> nuova;
    for (const ColonnaReport &c : m_lista.listaColonne) {
        if (c.grColonna != m_gruppo)
            nuova.append(c);
    }
    nuova += m_colonne;
    m_lista.listaColonne = nuova;
}

void DlgDoppiabaseStampaColonneLista::rendiCorrente(int riga)
{
    const QModelIndex index = m_model->index(riga, 0);
    tableViewColumns->setCurrentIndex(index);
    tableViewColumns->scrollTo(index);
}

void DlgDoppiabaseStampaColonneLista::sposta(int da, int a)
{
    // Rows da and a trade places.
    QMap<int, int> ordine;
    const QHeaderView *header = tableViewColumns->verticalHeader();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        int key = header->visualIndex(r);
        if (r == da)
            key += a > da ? 1 : -1;
        else if (r == a)
            key += a > da ? -1 : 1;
        ordine.insert(key, r);
    }
    const QByteArray stato = tableViewColumns->horizontalHeader()->saveState();
    SalvaListaColonne(ordine);
    AggiornaDatiDialog();
    tableViewColumns->horizontalHeader()->restoreState(stato);
}

void DlgDoppiabaseStampaColonneLista::SpostaSu()
{
    const QModelIndex current = tableViewColumns->currentIndex();
    if (!tableViewColumns->selectionModel()->hasSelection() || !current.isValid())
        return;
    const int a = current.row();
    if (a > 0)
        sposta(a, a - 1);
    rendiCorrente(a > 0 ? a - 1 : 0);
}

void DlgDoppiabaseStampaColonneLista::SpostaGiu()
{
    const QModelIndex current = tableViewColumns->currentIndex();
    if (!tableViewColumns->selectionModel()->hasSelection() || !current.isValid())
        return;
    const int a = current.row();
    const bool muove = a + 1 < m_model->rowCount();
    if (muove)
        sposta(a, a + 1);
    rendiCorrente(muove ? a + 1 : a);
}

void DlgDoppiabaseStampaColonneLista::CmSectionMoved(int, int, int newVisualIndex)
{
    const QByteArray stato = tableViewColumns->horizontalHeader()->saveState();
    SalvaListaColonne();
    AggiornaDatiDialog();
    tableViewColumns->horizontalHeader()->restoreState(stato);
    rendiCorrente(newVisualIndex);
}

void DlgDoppiabaseStampaColonneLista::EliminaColonna()
{
    const QModelIndex current = tableViewColumns->currentIndex();
    if (!current.isValid())
        return;
    const int a = current.row();
    const ColonnaReport c = GetColonna(a);
    if (c.idColonna.isEmpty())
        return;
    for (int i = 0; i < m_colonne.size(); ++i) {
        if (m_colonne.at(i).idColonna == c.idColonna && m_colonne.at(i).grColonna == m_gruppo) {
            m_colonne.removeAt(i);
            m_model->removeRow(a);
            return;
        }
    }
}

bool DlgDoppiabaseStampaColonneLista::EseguiScelta()
{
    DlgDoppiabaseStampaColonne scelta(m_conta, m_lista, m_gruppo, this);
    return scelta.exec() == QDialog::Accepted;
}

void DlgDoppiabaseStampaColonneLista::ModificaListaColonne()
{
    SalvaListaColonne();
    if (!EseguiScelta())
        return;
    AggiornaDatiDialog();
    rendiCorrente(0);
}

bool DlgDoppiabaseStampaColonneLista::EseguiProprieta(ColonnaReport &colonna, int pagina)
{
    DlgDoppiabaseStampaColonneProp dlg(colonna, pagina, this);
    return dlg.exec() == QDialog::Accepted;
}

void DlgDoppiabaseStampaColonneLista::ModificaProprietaColonna()
{
    const QModelIndex current = tableViewColumns->currentIndex();
    if (!current.isValid())
        return;
    const int a = current.row();
    ColonnaReport c = GetColonna(a);
    if (c.idColonna.isEmpty())
        return;
    const int pagina = current.column() == 2 ? DlgDoppiabaseStampaColonneProp::PAGINA_COLORI
                                             : DlgDoppiabaseStampaColonneProp::PAGINA_INTESTAZIONI;
    if (!EseguiProprieta(c, pagina))
        return;
    coloraRiga(a, c.coloreTesto, c.coloreSfondo, false);
    QStandardItem *item0 = m_model->item(a, 0);
    item0->setData(c.intestazione1, RoleIntestazione1);
    item0->setData(c.intestazione2, RoleIntestazione2);
    item0->setData(c.intestazione3, RoleIntestazione3);
    item0->setData(c.visualizzaTestoPeriodo, RoleTestoPeriodo);
    item0->setData(c.stampaSoloTotale, RoleSoloTotale);
    item0->setCheckState(c.visibile ? Qt::Checked : Qt::Unchecked);
    m_model->item(a, 1)->setText(GetIntestazioneUnica(c));
}
