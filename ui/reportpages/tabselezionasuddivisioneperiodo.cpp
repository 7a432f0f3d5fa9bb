/*
 * Builds a page with three radio buttons and the fields that belong to each choice, and keeps them
 * in step with a shared parameter record. The constructor fills the lists from the accounts and
 * categories tables, connects the signals and lets AggiornaDatiDialog show the record. After that,
 * handlers write their field to the record and emit suddivisioneChanged, and a change of type also
 * repeats the refresh. Picking a level reloads the segment rows, whose check marks return through
 * ListaSegmentiChanged and SalvaListaSegmenti. m_segmentiOccupato must be set while code, not the
 * user, ticks rows.
 */
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"

#include "base/common/zelpairmodel.h"
#include "base/document/zdtabdati.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"
#include "zelapp/reportlayout/styletext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

// Stored in RoleCodice of row 0, where ListaSegmentiChanged uses it to tell that row from a
// segment, so no real segment code may equal it.
const char *const TabSelezionaSuddivisionePeriodo::SELECT_ALL_KEY = "_selectAll_";

namespace {

// Strips only the colons at the front: "::A:B" gives "A:B", and a key made of colons alone gives
// an empty code.
QString tssCodice(const QString &id)
{
    int i = 0;
    while (i < id.size() && id.at(i) == QLatin1Char(':'))
        ++i;
    return id.mid(i);
}

// Sorts by field 1 (the key); equal keys keep their order.
void tssOrdinaPerChiave(ListaContCampo &lista)
{
    // The sort has to be stable because tssUnici runs next and keeps the first of equal keys;
    // otherwise either entry could win.
    std::stable_sort(lista.begin(), lista.end(), [](const ContCampo &a, const ContCampo &b) {
        return a.CampoDatiGet(ClasseListaConti::NCD_ID) < b.CampoDatiGet(ClasseListaConti::NCD_ID);
    });
}

// Drops the later entries of a key already listed (a segment or level that
// both the accounts and the categories table define).
void tssUnici(ListaContCampo &lista)
{
    // Remembering the keys seen makes this work on unsorted lists too; the first entry of a key
    // stays in its place.
    QSet<QString> visti;
    ListaContCampo out;
    for (const ContCampo &c : lista) {
        const QString id = c.CampoDatiGet(ClasseListaConti::NCD_ID);
        if (visti.contains(id))
            continue;
        visti.insert(id);
        out.append(c);
    }
    lista = out;
}

// The segments (tipo 5) or the level titles (tipo 6) of both tables.
ListaContCampo tssSegmenti(ContBase *conta, int tipo, int livello)
{
    ClasseListaConti lista;
    // Without a ContBase the result is an empty list, which the constructor treats like a document
    // with no segment levels.
    if (!conta)
        return {};
    ClasseListaConti::ParamAddSegmenti param;
    param.tab = false;
    param.tipo = tipo;
    param.livello = livello;
    param.nonAssegnati = tipo == ContBase::TIPOCONTO_SEGMENTO;
    // Either table may be missing. The accounts table is asked first, and the sort and the removal
    // of repeated keys below merge what both give.
    for (ZDTabDati *tabella : {conta->GetTabConti(), conta->GetTabCategorie()}) {
        if (!tabella)
            continue;
        if (tipo == ContBase::TIPOCONTO_SOLODUEPUNTI)
            lista.AddSegmentiTitoli(tabella, param);
        else
            lista.AddSegmenti(tabella, param);
    }
    ListaContCampo out = lista.GetLista();
    tssOrdinaPerChiave(out);
    tssUnici(out);
    return out;
}

// Turns a stored key into a combo box row. An unknown key gives row 0, so a value that is no
// longer listed shows as the first entry.
int tssRiga(const ZelPairModel *model, const QString &key)
{
    const int row = model->zelFindRowFromKey(key, 0);
    return row < 0 ? 0 : row;
}

// Column 1 is the one displayed, while tssRiga looks keys up in column 0.
void tssCombo(QComboBox *combo, ZelPairModel *model, const ListaContCampo &lista)
{
    combo->setModel(model);
    combo->setModelColumn(1);
    model->zelFill(lista, nullptr);
}

} // namespace

// Keeps a reference to parametri, not a copy, so the record must outlive the page. Lists and
// models are filled before the connections are made, since the handlers would otherwise store
// whatever row the filling selects. AggiornaDatiDialog comes last because it needs all the models.
TabSelezionaSuddivisionePeriodo::TabSelezionaSuddivisionePeriodo(ContBase *conta,
                                                                 CreaListaSerie_Parametri &parametri,
                                                                 QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_parametri(parametri)
{
    setWindowTitle(tr("Subdivision"));
    resize(390, 597);
    auto *layout = new QVBoxLayout(this);
    // Names the widget and returns it with its own type, so that creating and naming fit in one
    // expression; findChild can look widgets up by these names.
    auto nuovo = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    suddivisioneNessunaRadioButton = nuovo(new QRadioButton(tr("&None"), this), "suddivisioneNessunaRadioButton");
    suddivisioneNessunaRadioButton->setChecked(true);
    suddivisioneSpecifRadioButton =
        nuovo(new QRadioButton(tr("&Subdivision by period"), this), "suddivisioneSpecifRadioButton");
    suddivisionicomboBox = nuovo(new QComboBox(this), "suddivisionicomboBox");
    segmentiLabel = nuovo(new QLabel(tr("&Only segment"), this), "segmentiLabel");
    singoloSegmentoComboBox = nuovo(new QComboBox(this), "singoloSegmentoComboBox");
    segmentiLabel->setBuddy(singoloSegmentoComboBox);
    periodoAnnoCompletocheckBox =
        nuovo(new QCheckBox(tr("Create periods for the whole &year"), this), "periodoAnnoCompletocheckBox");
    conColonnaTotaleCheckBox = nuovo(new QCheckBox(tr("&Totals column"), this), "conColonnaTotaleCheckBox");
    maxNrPeriodiLabel = nuovo(new QLabel(tr("&Max number of divisions"), this), "maxNrPeriodiLabel");
    maxNrPeriodiLineEdit = nuovo(new QLineEdit(this), "maxNrPeriodiLineEdit");
    maxNrPeriodiLineEdit->setMaximumWidth(100);
    maxNrPeriodiLabel->setBuddy(maxNrPeriodiLineEdit);
    suddivisioneSegmentiRadioButton =
        nuovo(new QRadioButton(tr("Subdivision by se&gment"), this), "suddivisioneSegmentiRadioButton");
    titoliSegmentiComboBox = nuovo(new QComboBox(this), "titoliSegmentiComboBox");
    segmentiListView = nuovo(new QListView(this), "segmentiListView");
    segmentiListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    segmentiListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    conTotaleSegCheckBox = nuovo(new QCheckBox(tr("Tota&ls column"), this), "conTotaleSegCheckBox");
    intestazioneSegmentiLabel = nuovo(new QLabel(tr("Segment Header"), this), "intestazioneSegmentiLabel");
    intestazioneSegmentiComboBox = nuovo(new QComboBox(this), "intestazioneSegmentiComboBox");
    intestazioneSegmentiComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    intestazioneSegmentiLabel->setBuddy(intestazioneSegmentiComboBox);

    auto *periodi = new QGridLayout;
    // The 13 pixel spacer sits in row 0 only, but a grid column has one width, so it indents the
    // whole group below its radio button.
    periodi->addItem(new QSpacerItem(13, 1, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    periodi->addWidget(suddivisionicomboBox, 0, 1, 1, 2);
    periodi->addWidget(segmentiLabel, 1, 1);
    periodi->addWidget(singoloSegmentoComboBox, 1, 2);
    periodi->addWidget(periodoAnnoCompletocheckBox, 2, 1, 1, 2);
    periodi->addWidget(conColonnaTotaleCheckBox, 3, 1, 1, 2);
    periodi->addWidget(maxNrPeriodiLabel, 4, 1);
    periodi->addWidget(maxNrPeriodiLineEdit, 4, 2);
    auto *segmenti = new QGridLayout;
    segmenti->addItem(new QSpacerItem(13, 1, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    segmenti->addWidget(titoliSegmentiComboBox, 0, 1, 1, 2);
    segmenti->addWidget(segmentiListView, 1, 1, 1, 2);
    segmenti->addWidget(conTotaleSegCheckBox, 2, 1, 1, 2);
    segmenti->addWidget(intestazioneSegmentiLabel, 3, 1);
    segmenti->addWidget(intestazioneSegmentiComboBox, 3, 2);
    layout->addWidget(suddivisioneNessunaRadioButton);
    layout->addWidget(suddivisioneSpecifRadioButton);
    layout->addLayout(periodi);
    layout->addWidget(suddivisioneSegmentiRadioButton);
    layout->addLayout(segmenti);
    layout->addStretch();
    setTabOrder(suddivisioneNessunaRadioButton, suddivisioneSpecifRadioButton);
    setTabOrder(suddivisioneSpecifRadioButton, suddivisionicomboBox);
    setTabOrder(suddivisionicomboBox, singoloSegmentoComboBox);
    setTabOrder(singoloSegmentoComboBox, periodoAnnoCompletocheckBox);
    setTabOrder(periodoAnnoCompletocheckBox, conColonnaTotaleCheckBox);
    setTabOrder(conColonnaTotaleCheckBox, maxNrPeriodiLineEdit);
    setTabOrder(maxNrPeriodiLineEdit, suddivisioneSegmentiRadioButton);
    setTabOrder(suddivisioneSegmentiRadioButton, titoliSegmentiComboBox);
    setTabOrder(titoliSegmentiComboBox, segmentiListView);
    setTabOrder(segmentiListView, conTotaleSegCheckBox);

    // 1-4: the four lists behind their combo boxes.
    m_listaSuddivisioni = CreaListaSerie_Parametri::CreaListaSerie();
    m_modelSuddivisioni = new ZelPairModel(this);
    tssCombo(suddivisionicomboBox, m_modelSuddivisioni, m_listaSuddivisioni);
    CreaListaSingoloSegmento();
    m_modelSingoloSegmento = new ZelPairModel(this);
    tssCombo(singoloSegmentoComboBox, m_modelSingoloSegmento, m_listaSingoloSegmento);
    CreaListaTitoliSegmenti();
    m_modelTitoli = new ZelPairModel(this);
    tssCombo(titoliSegmentiComboBox, m_modelTitoli, m_listaTitoli);
    CreaListaTipiIntestazioneSegmento();
    m_modelIntestazioni = new ZelPairModel(this);
    tssCombo(intestazioneSegmentiComboBox, m_modelIntestazioni, m_listaIntestazioni);
    selezionaIntestazione();

    // 5-6: the segment list, and no segment choice without segment levels.
    m_segmenti = new QStandardItemModel(segmentiListView);
    segmentiListView->setModel(m_segmenti);
    const bool conLivelli = !m_listaTitoli.isEmpty();
    suddivisioneSegmentiRadioButton->setEnabled(conLivelli);
    // The casts give the braces a single element type, which the loop needs. AggiornaDatiDialog at
    // the end sets the visibility again, this time by the type in the record.
    for (QWidget *w : {static_cast<QWidget *>(titoliSegmentiComboBox), static_cast<QWidget *>(segmentiListView),
                       static_cast<QWidget *>(conTotaleSegCheckBox), static_cast<QWidget *>(intestazioneSegmentiLabel),
                       static_cast<QWidget *>(intestazioneSegmentiComboBox)})
        w->setVisible(conLivelli);

    // 7: connections.
    connect(suddivisioneNessunaRadioButton, &QRadioButton::clicked, this,
            &TabSelezionaSuddivisionePeriodo::CmSuddivisione_Nessuna);
    // setChecked does not emit clicked, so AggiornaDatiDialog can tick a radio button without
    // starting cambiaTipo again.
    connect(suddivisioneSpecifRadioButton, &QRadioButton::clicked, this,
            &TabSelezionaSuddivisionePeriodo::CmSuddivisione_Specificata);
    connect(suddivisioneSegmentiRadioButton, &QRadioButton::clicked, this,
            &TabSelezionaSuddivisionePeriodo::CmSuddivisione_Segmenti);
    // The lambda drops the index because the handlers read the row from the combo box themselves.
    // That is also why AggiornaDatiDialog can call CmSegmentiTitoli directly.
    connect(suddivisionicomboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { CmSuddivisione(); });
    connect(singoloSegmentoComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { CmSingoloSegmento(); });
    connect(titoliSegmentiComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { CmSegmentiTitoli(); });
    connect(conColonnaTotaleCheckBox, &QCheckBox::toggled, this, &TabSelezionaSuddivisionePeriodo::CmConColTotale);
    connect(periodoAnnoCompletocheckBox, &QCheckBox::toggled, this, &TabSelezionaSuddivisionePeriodo::CmAnnoCompleto);
    connect(conTotaleSegCheckBox, &QCheckBox::toggled, this,
            &TabSelezionaSuddivisionePeriodo::CmConColTotaleSegmenti);
    connect(maxNrPeriodiLineEdit, &QLineEdit::textChanged, this, &TabSelezionaSuddivisionePeriodo::CmMaxPeriodi);
    connect(m_segmenti, &QStandardItemModel::itemChanged, this,
            &TabSelezionaSuddivisionePeriodo::ListaSegmentiChanged);

    // 8
    AggiornaDatiDialog();
}

// Nothing is freed by hand: the widgets are children of the page, and m_segmenti is a child of
// segmentiListView.
TabSelezionaSuddivisionePeriodo::~TabSelezionaSuddivisionePeriodo() = default;

// The entry with an empty key comes first, so that the user can go back to no single segment. Keys
// keep their leading colons here, unlike the codes in listaSegmenti, which pass through tssCodice.
void TabSelezionaSuddivisionePeriodo::CreaListaSingoloSegmento()
{
    m_listaSingoloSegmento.clear();
    ContCampo vuoto;
    vuoto.CampoDatiSet(ClasseListaConti::NCD_ID, QString());
    m_listaSingoloSegmento.append(vuoto);
    m_listaSingoloSegmento += tssSegmenti(m_conta, ContBase::TIPOCONTO_SEGMENTO, 0);
}

// AggiornaDatiDialog looks a title up by a run of colons as long as its level number. Sorting by
// key puts ":" before "::", so the lowest level is listed first.
void TabSelezionaSuddivisionePeriodo::CreaListaTitoliSegmenti()
{
    m_listaTitoli = tssSegmenti(m_conta, ContBase::TIPOCONTO_SOLODUEPUNTI, 0);
}

// The number is the value stored in intestazioneSegmenti, held as text for the model. The
// alternate text must stay last, since CreaListaTipiIntestazioneSegmentoSenzaAltText shortens the
// list from the end.
void TabSelezionaSuddivisionePeriodo::CreaListaTipiIntestazioneSegmento()
{
    m_listaIntestazioni.clear();
    const std::pair<int, StyleText::TextId> voci[] = {{0, StyleText::SEGMENT_HEADER_CODE},
                                                      {1, StyleText::SEGMENT_HEADER_DESCRIPTION},
                                                      {2, StyleText::SEGMENT_HEADER_ALTTEXT}};
    for (const auto &v : voci) {
        ContCampo c;
        c.CampoDatiSet(ListaContCampo::NcdReturnValue, QString::number(v.first));
        c.CampoDatiSet(ListaContCampo::NcdText, StyleText(v.second).translate());
        m_listaIntestazioni.append(c);
    }
}

// Cuts from the end until two entries are left, so a second call removes nothing. The choice is
// restored after the refill: a stored 0 or 1 is found again, while a stored 2 no longer has a row
// and shows as row 0.
void TabSelezionaSuddivisionePeriodo::CreaListaTipiIntestazioneSegmentoSenzaAltText()
{
    while (m_listaIntestazioni.size() > 2)
        m_listaIntestazioni.removeLast();
    m_modelIntestazioni->zelFill(m_listaIntestazioni, nullptr);
    selezionaIntestazione();
}

void TabSelezionaSuddivisionePeriodo::selezionaIntestazione()
{
    intestazioneSegmentiComboBox->setCurrentIndex(
        tssRiga(m_modelIntestazioni, QString::number(m_parametri.intestazioneSegmenti)));
}

int TabSelezionaSuddivisionePeriodo::livelloCorrente() const
{
    const int row = titoliSegmentiComboBox->currentIndex();
    // Row -1 means that no title is current. The 0 returned then is a level that
    // CaricaListaSegmenti does not load and SalvaListaSegmenti does not save.
    if (row < 0 || row >= m_modelTitoli->rowCount())
        return 0;
    return ContBase::GetNumeroSegmento(m_modelTitoli->zelGetKey(row));
}

// Has no rules of its own, so a check added to ValuesErrors takes effect here as well.
bool TabSelezionaSuddivisionePeriodo::ValuesValid()
{
    return ValuesErrors().isEmpty();
}

QStringList TabSelezionaSuddivisionePeriodo::ValuesErrors()
{
    // Daily divisions over several years would otherwise ask for thousands
    // of columns.
    if (m_parametri.tipoSuddivisione == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI
        && m_parametri.maxNrPeriodi > MAX_PERIODI)
        return {tr("The maximum number of divisions is %1").arg(int(MAX_PERIODI))};
    // Reached with 1000 divisions but not with 1001, and with any number while the type is not the
    // subdivision by periods.
    return {};
}

// Copies the record into the widgets: first the radio button and the visible group, then the
// fields, and last the whole-year box and the segment rows, which depend on more than their own
// field.
void TabSelezionaSuddivisionePeriodo::AggiornaDatiDialog()
{
    {
        const QSignalBlocker b1(suddivisioneNessunaRadioButton);
        const QSignalBlocker b2(suddivisioneSpecifRadioButton);
        const QSignalBlocker b3(suddivisioneSegmentiRadioButton);
        // Check boxes report setChecked through toggled just like a click, so without a blocker
        // the refresh would run their handlers and emit suddivisioneChanged.
        const QSignalBlocker b4(conColonnaTotaleCheckBox);
        const QSignalBlocker b5(periodoAnnoCompletocheckBox);
        const QSignalBlocker b6(conTotaleSegCheckBox);

        // periodoAnnoCompletocheckBox is left out because its visibility has a second condition,
        // applied by AbilitaPeriodoAnnoCompleto below.
        const QList<QWidget *> periodi = {suddivisionicomboBox, conColonnaTotaleCheckBox, maxNrPeriodiLabel,
                                          maxNrPeriodiLineEdit, segmentiLabel, singoloSegmentoComboBox};
        const QList<QWidget *> segmenti = {titoliSegmentiComboBox, segmentiListView, conTotaleSegCheckBox,
                                           intestazioneSegmentiLabel, intestazioneSegmentiComboBox};
        bool mostraPeriodi = false;
        bool mostraSegmenti = false;
        if (m_parametri.tipoSuddivisione == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI) {
            suddivisioneSpecifRadioButton->setChecked(true);
            mostraPeriodi = true;
        } else if (m_parametri.tipoSuddivisione == CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI
                   && !m_listaTitoli.isEmpty()) {
            suddivisioneSegmentiRadioButton->setChecked(true);
            mostraSegmenti = true;
        } else {
            suddivisioneNessunaRadioButton->setChecked(true);
        }
        for (QWidget *w : periodi)
            w->setVisible(mostraPeriodi);
        for (QWidget *w : segmenti)
            w->setVisible(mostraSegmenti);

        // The combo boxes and the line edit are not blocked. When setting one changes it, its
        // handler runs during the refresh and writes the shown value back to the record.
        suddivisionicomboBox->setCurrentIndex(
            tssRiga(m_modelSuddivisioni, QString::number(m_parametri.contiPeriodiNrMesi)));
        singoloSegmentoComboBox->setCurrentIndex(tssRiga(m_modelSingoloSegmento, m_parametri.csSegmentoPeriodi));
        conColonnaTotaleCheckBox->setChecked(m_parametri.colonnaTotalePeriodi);
        periodoAnnoCompletocheckBox->setChecked(m_parametri.periodiAnnoCompleto);
        maxNrPeriodiLineEdit->setText(QString::number(m_parametri.maxNrPeriodi));
        // Rebuilds the key from the level number: 3 becomes ":::". A negative level counts as 0
        // and gives an empty key; a key that no title has leads to row 0.
        titoliSegmentiComboBox->setCurrentIndex(
            tssRiga(m_modelTitoli, QString(qMax(0, int(m_parametri.nrLivelloSegmento)), QLatin1Char(':'))));
        selezionaIntestazione();
        conTotaleSegCheckBox->setChecked(m_parametri.colonnaTotaleSegmenti);
    }
    AbilitaPeriodoAnnoCompleto();
    // Called directly because setCurrentIndex signals only a change: with the same level as
    // before, the segment rows would keep their old check marks. The call also stores the level of
    // the row shown.
    if (titoliSegmentiComboBox->currentIndex() >= 0)
        CmSegmentiTitoli();
}

// Has no failing case and returns true each time; the limit on divisions is left to ValuesErrors.
// Without a current row the header kind becomes 0, the code.
bool TabSelezionaSuddivisionePeriodo::LeggiDatiDialog()
{
    const int row = intestazioneSegmentiComboBox->currentIndex();
    m_parametri.intestazioneSegmenti = row >= 0 ? m_modelIntestazioni->zelGetKey(row).toInt() : 0;
    return true;
}

// Changes visibility only: periodiAnnoCompleto keeps its value while the box is hidden. The
// condition is read from the record, so a new period must be stored there before this is called.
void TabSelezionaSuddivisionePeriodo::AbilitaPeriodoAnnoCompleto()
{
    periodoAnnoCompletocheckBox->setVisible(m_parametri.tipoSuddivisione
                                                == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI
                                            && !m_parametri.periodo.periodoSpecificato);
}

// The type goes into the record first because AggiornaDatiDialog picks the radio button and the
// group from it; the other way round would show the old choice. The emit here makes sure of one
// signal even if the refresh sends none.
void TabSelezionaSuddivisionePeriodo::cambiaTipo(int tipo)
{
    m_parametri.tipoSuddivisione = tipo;
    AggiornaDatiDialog();
    emit suddivisioneChanged();
}

// The three click handlers ignore the checked argument, since the button itself says which type is
// meant. Clicking the current choice again just repeats the refresh.
void TabSelezionaSuddivisionePeriodo::CmSuddivisione_Nessuna(bool)
{
    cambiaTipo(CreaListaSerie_Parametri::SUDDIVISIONE_NESSUNA);
}

void TabSelezionaSuddivisionePeriodo::CmSuddivisione_Specificata(bool)
{
    cambiaTipo(CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI);
}

void TabSelezionaSuddivisionePeriodo::CmSuddivisione_Segmenti(bool)
{
    cambiaTipo(CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI);
}

// The keys are whole numbers as text, the counterpart of QString::number in AggiornaDatiDialog.
// Without a current row the record keeps its value, but the signal still goes out.
void TabSelezionaSuddivisionePeriodo::CmSuddivisione()
{
    const int row = suddivisionicomboBox->currentIndex();
    if (row >= 0)
        m_parametri.contiPeriodiNrMesi = m_modelSuddivisioni->zelGetKey(row).toInt();
    emit suddivisioneChanged();
}

// Unlike in CmSuddivisione, a missing row does change the record: it empties the segment.
void TabSelezionaSuddivisionePeriodo::CmSingoloSegmento()
{
    const int row = singoloSegmentoComboBox->currentIndex();
    m_parametri.csSegmentoPeriodi = row >= 0 ? m_modelSingoloSegmento->zelGetKey(row) : QString();
    emit suddivisioneChanged();
}

// Runs on each edit, so half-typed numbers are stored too: typing 120 stores 1, 12 and 120 in
// turn. A number above MAX_PERIODI is also stored as it is and left for ValuesErrors to report.
void TabSelezionaSuddivisionePeriodo::CmMaxPeriodi(const QString &text)
{
    // Not a whole number: 0 (QString::toInt gives 0 when it fails).
    m_parametri.maxNrPeriodi = text.toInt();
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmConColTotale(bool checked)
{
    m_parametri.colonnaTotalePeriodi = checked;
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmAnnoCompleto(bool checked)
{
    m_parametri.periodiAnnoCompleto = checked;
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmConColTotaleSegmenti(bool checked)
{
    m_parametri.colonnaTotaleSegmenti = checked;
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmSegmentiTitoli()
{
    const int livello = livelloCorrente();
    if (titoliSegmentiComboBox->currentIndex() >= 0) {
        m_parametri.nrLivelloSegmento = livello;
        CaricaListaSegmenti(livello);
    }
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CaricaListaSegmenti(int livello)
{
    // Setting the check state of row 0 emits itemChanged. The flag makes ListaSegmentiChanged
    // ignore it, since saving at that moment could alter the stored pairs before the marks are
    // final.
    m_segmentiOccupato = true;
    m_segmenti->clear();
    // Leaves the rows empty and the stored pairs untouched. The flag has to be cleared on this
    // path too, or later ticks would be ignored.
    if (!m_conta || !m_conta->GetTabConti() || livello < 1) {
        m_segmentiOccupato = false;
        return;
    }
    const QString nrLivello = QString::number(livello);
    const ListaContCampo lista = tssSegmenti(m_conta, ContBase::TIPOCONTO_SEGMENTO, livello);
    bool qualcuno = false;
    for (const ContCampo &c : lista) {
        const QString codice = tssCodice(c.CampoDatiGet(ClasseListaConti::NCD_ID));
        const QString descrizione = c.CampoDatiGet(ClasseListaConti::NCD_DESCRIZIONE);
        // The star is display only: for an empty code RoleCodice stays empty. A key "::A" with the
        // description "Nord" reads "A Nord".
        auto *item = new QStandardItem((codice.isEmpty() ? QStringLiteral("*") : codice) + QLatin1Char(' ')
                                       + descrizione);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        item->setData(nrLivello, RoleLivello);
        item->setData(codice, RoleCodice);
        // Pairs hold the level as text, so code A of level 2 is looked up as ("2", "A").
        const bool scelto = m_parametri.listaSegmenti.count(qMakePair(nrLivello, codice)) > 0;
        qualcuno = qualcuno || scelto;
        item->setCheckState(scelto ? Qt::Checked : Qt::Unchecked);
        m_segmenti->appendRow(item);
    }
    auto *tutti = new QStandardItem(tr("(Select all)"));
    tutti->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    tutti->setData(nrLivello, RoleLivello);
    tutti->setData(QString::fromLatin1(SELECT_ALL_KEY), RoleCodice);
    tutti->setCheckState(Qt::Unchecked);
    // Added after the segments but placed at row 0; ListaSegmentiChanged counts segments from row
    // 1 and depends on this.
    m_segmenti->insertRow(0, tutti);
    const auto flag = m_parametri.listaSelezionaTuttiSegmenti.constFind(livello);
    // A level without a flag yet counts as fully selected. Segments that have no stored pair are
    // then ticked too, and the call below stores them, so merely loading a level can change the
    // record.
    if (flag == m_parametri.listaSelezionaTuttiSegmenti.cend() || flag.value()) {
        tutti->setCheckState(Qt::Checked);
        // Has to come before the call, which would otherwise return at once and leave the segment
        // rows as they were.
        m_segmentiOccupato = false;
        ListaSegmentiChanged(tutti);
        return;
    }
    // The flag is false here, so the stored pairs alone decide the marks.
    tutti->setCheckState(qualcuno ? Qt::PartiallyChecked : Qt::Unchecked);
    m_segmentiOccupato = false;
}

// Brings row 0 and the segment rows into agreement after a tick, then saves. A null item skips the
// first step but still saves and emits.
void TabSelezionaSuddivisionePeriodo::ListaSegmentiChanged(QStandardItem *item)
{
    if (m_segmentiOccupato)
        return;
    if (item) {
        // The check states set below emit itemChanged again; the flag keeps those signals from
        // entering here a second time.
        m_segmentiOccupato = true;
        const int livello = item->data(RoleLivello).toString().toInt();
        const QString codice = item->data(RoleCodice).toString();
        QStandardItem *tutti = m_segmenti->item(0);
        if (codice == QLatin1String(SELECT_ALL_KEY)) {
            // A click on a partly ticked box makes it fully ticked, so it first selects everything
            // and only the next click clears the rows.
            const bool scelto = item->checkState() == Qt::Checked;
            for (int r = 0; r < m_segmenti->rowCount(); ++r)
                m_segmenti->item(r)->setCheckState(scelto ? Qt::Checked : Qt::Unchecked);
            m_parametri.listaSelezionaTuttiSegmenti.insert(livello, scelto);
        } else {
            int scelti = 0;
            // Row 0 is not a segment. With three segments rowCount is 4 and totale 3: two ticks
            // give PartiallyChecked, three give Checked, none gives Unchecked.
            const int totale = m_segmenti->rowCount() - 1;
            for (int r = 1; r < m_segmenti->rowCount(); ++r) {
                if (m_segmenti->item(r)->checkState() == Qt::Checked)
                    ++scelti;
            }
            Qt::CheckState stato = Qt::Unchecked;
            if (scelti > 0)
                stato = scelti == totale ? Qt::Checked : Qt::PartiallyChecked;
            if (tutti)
                tutti->setCheckState(stato);
            // A partly ticked level is stored as false, which makes CaricaListaSegmenti restore
            // the single pairs instead of ticking every row.
            m_parametri.listaSelezionaTuttiSegmenti.insert(livello, stato == Qt::Checked);
        }
        m_segmentiOccupato = false;
    }
    SalvaListaSegmenti();
    emit suddivisioneChanged();
}

// Rebuilds the pairs of the current level from the check marks and carries the others over. With
// ("1", "X"), ("2", "A") and ("2", "B") stored and only B ticked on level 2, the result is ("1",
// "X") and ("2", "B").
void TabSelezionaSuddivisionePeriodo::SalvaListaSegmenti()
{
    if (titoliSegmentiComboBox->currentIndex() < 0)
        return;
    const int livello = livelloCorrente();
    if (livello == 0)
        return;
    const QString nrLivello = QString::number(livello);
    std::set<QPair<QString, QString>> nuovo;
    for (const auto &p : m_parametri.listaSegmenti) {
        if (p.first != nrLivello)
            nuovo.insert(p);
    }
    for (int r = 0; r < m_segmenti->rowCount(); ++r) {
        const QStandardItem *item = m_segmenti->item(r);
        // Comparing the level keeps rows loaded for another level from being stored under this
        // one.
        if (item->checkState() != Qt::Checked || item->data(RoleLivello).toString() != nrLivello)
            continue;
        const QString codice = item->data(RoleCodice).toString();
        if (codice != QLatin1String(SELECT_ALL_KEY))
            nuovo.insert(qMakePair(nrLivello, codice));
    }
    m_parametri.listaSegmenti = nuovo;
}
