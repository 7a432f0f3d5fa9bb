/*
 * Keeps four linked choices in step: group, file type, country and example. Each selection handler
 * stores the chosen key in a member and refills the lists that depend on it, the group deciding
 * the file types, and the file type and country deciding the examples. During a refill the signals
 * of the combo box or of the view's selection model are blocked, and the member is then set
 * directly or by calling the handler by hand, so that no handler runs on a half-filled list. The
 * countries have to be filled first, since the examples are extracted for m_nazione.
 */
#include "ui/program/dlgzelcartellacreanuova.h"

#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/settings/impostazionibase.h"
#include "system/languagedll.h"

#include "ui_dlgzelcartellacreanuova.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace {

// Makes the row current in a list view without telling the handlers.
void setCurrentRowQuietly(QListView *view, int row)
{
    QItemSelectionModel *selection = view->selectionModel();
    // This silences the selection model for all its listeners, so a caller that needs the
    // handler's work has to call the handler itself with the view's currentIndex().
    const QSignalBlocker blocker(selection);
    const QModelIndex index = view->model()->index(row, view->modelColumn());
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The names a list shows: field 3 of each entry.
QStringList nomi(const ListaContCampo &list)
{
    QStringList out;
    for (const ContCampo &entry : list)
        out << entry.CampoDatiGet(3);
    return out;
}

// The width at which a list shows each of the names whole in its font:
// the widest text, the item's margins, the frame and room for a vertical
// scroll bar.
int larghezzaPerNomi(const QListView *view, const QStringList &names)
{
    const QFontMetrics fm(view->font());
    int widest = 0;
    for (const QString &name : names)
        widest = std::max(widest, fm.horizontalAdvance(name));
    // With a widest text of 100 pixels, a focus margin of 2, a frame of 1 and a scroll bar of 16,
    // the result is 100 + 6 + 2 + 16 = 124.
    const QStyle *style = view->style();
    return widest + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)
        + 2 * view->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

} // namespace

DlgZelCartellaCreaNuova::DlgZelCartellaCreaNuova(const ListaContCampo &catalogue, QWidget *parent)
    : DlgBase(parent)
    , ui(new Ui_DlgZelCartellaCreaNuova)
    , m_catalogue(catalogue)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &DlgZelCartellaCreaNuova::helpRequested);

    m_modelGruppi = new ZelPairModel(this);
    m_modelApp = new ZelPairModel(this);
    m_modelNazioni = new ZelPairModel(this);
    m_modelEsempi = new ZelPairModel(this);
    ui->listViewGruppi->setModel(m_modelGruppi);
    ui->listViewApp->setModel(m_modelApp);
    ui->listViewEsempi->setModel(m_modelEsempi);
    ui->comboBoxNazioni->setModel(m_modelNazioni);
    // Column 1 holds the visible text; the handlers get the key of a row through zelGetKey
    // instead.
    for (QListView *view : {ui->listViewGruppi, ui->listViewApp, ui->listViewEsempi})
        view->setModelColumn(1);
    ui->comboBoxNazioni->setModelColumn(1);

    // AggiornaListBoxGruppi runs the group handler, which already extracts examples for m_nazione,
    // so the countries must be ready by then. AdattaLarghezze comes last because it measures
    // m_listGruppi.
    m_gruppo = 0;
    AggiornaListBoxNazioni();
    AggiornaListBoxGruppi();
    AggiornaListBoxApp();
    AggiornaListBoxEsempi();
    AdattaLarghezze();

    // Connected only after the first fill, so that building the lists triggers nothing. setModel
    // gives a view a new selection model, so replacing a model later would lose these connections.
    connect(ui->listViewGruppi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DlgZelCartellaCreaNuova::CmSelChangeListaGruppi);
    connect(ui->listViewApp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DlgZelCartellaCreaNuova::CmSelChangeListaApp);
    connect(ui->listViewEsempi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DlgZelCartellaCreaNuova::CmSelChangeListaEsempi);
    connect(ui->comboBoxNazioni, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgZelCartellaCreaNuova::CmSelChangeListaNazioni);
    connect(ui->listViewEsempi, &QListView::doubleClicked, this, &DlgZelCartellaCreaNuova::CmDblClickListaEsempi);
}

DlgZelCartellaCreaNuova::~DlgZelCartellaCreaNuova()
{
    // Frees only the structure of widget pointers; the widgets and the four models are children of
    // the dialog and go with it.
    delete ui;
}

void DlgZelCartellaCreaNuova::AdattaLarghezze()
{
    // Every name whole from the first look, whatever is chosen later: each
    // list at least as wide as the longest name it can show (the file
    // types of every group, the examples of every type and country, and
    // the blank file), the dialog as wide as its lists then need.
    QStringList apps;
    for (const ContCampo &group : m_listGruppi) {
        ListaContCampo list;
        GruppiApplicazioni::GetAppList(group.CampoDatiGet(1).toInt(), list);
        apps << nomi(list);
    }
    ListaContCampo blank;
    // With an empty catalogue the extraction is left with the blank file alone, whose name is
    // thereby measured too.
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(1, 1, QString(), ListaContCampo(), blank);
    QStringList examples = nomi(blank);
    // Raw catalogue lines carry the example's name in field 4, unlike the extracted entries, which
    // carry it in field 3. Lines marked COUNTRY are no examples and are skipped.
    for (const ContCampo &line : m_catalogue)
        if (line.CampoDatiGet(1).compare(QLatin1String("COUNTRY"), Qt::CaseInsensitive) != 0)
            examples << line.CampoDatiGet(4);
    ui->listViewGruppi->setMinimumWidth(larghezzaPerNomi(ui->listViewGruppi, nomi(m_listGruppi)));
    ui->listViewApp->setMinimumWidth(larghezzaPerNomi(ui->listViewApp, apps));
    ui->listViewEsempi->setMinimumWidth(larghezzaPerNomi(ui->listViewEsempi, examples));
    // expandedTo only enlarges: a dialog already wider or higher than the hint keeps that size.
    resize(size().expandedTo(minimumSizeHint()));
}

// For the key "de_CH;fr_CH;it_CH", a program locale of fr_CH gives fr_CH by the exact match, fr_FR
// gives fr_CH by the language match, and en_US gives de_CH, the first part of five characters.
QLocale DlgZelCartellaCreaNuova::LocaleDaChiaveNazione(const QString &countryKey)
{
    const QStringList parts = countryKey.split(QLatin1Char(';'));
    // A country of several languages makes books in the person's own one
    // when it has it: the program's locale itself, else a locale of its
    // language.
    const QString own = QLocale().name();
    // The C locale's name is the single letter "C", so it skips both matches and takes the first
    // part that is long enough.
    if (own.size() == 5) {
        for (const QString &part : parts)
            if (part.compare(own, Qt::CaseInsensitive) == 0)
                return QLocale(part);
        for (const QString &part : parts)
            if (part.size() == 5 && part.leftRef(2).compare(own.leftRef(2), Qt::CaseInsensitive) == 0)
                return QLocale(part);
    }
    for (const QString &part : parts) {
        if (part.size() == 5)
            return QLocale(part);
    }
    for (const QString &part : parts) {
        if (part.size() == 2)
            return QLocale(part);
    }
    // An empty key ends here as well, since splitting it gives one empty part that no loop
    // accepts.
    if (const LangModule *active = LanguageDll::GetInstance()->GetActiveLanguageModule())
        return active->Locale();
    return QLocale();
}

QLocale DlgZelCartellaCreaNuova::GetLocaleEsempi() const
{
    return LocaleDaChiaveNazione(m_nazione);
}

void DlgZelCartellaCreaNuova::AggiornaListBoxNazioni()
{
    GruppiApplicazioni::GetEsempi_EstraiListNazioni(m_catalogue, m_listNazioni);
    const QSignalBlocker blocker(ui->comboBoxNazioni);
    m_modelNazioni->zelFill(m_listNazioni, nullptr);

    ImpostazioniBase *settings = ToolMgr::impostazioniBase;
    const QString stored = settings ? settings->countryExamples : QString();
    const QString localeName = QLocale().name();
    int storedRow = -1;
    int exactRow = -1;
    int languageRow = -1;
    int englishRow = -1;
    for (int row = 0; row < m_modelNazioni->rowCount(); ++row) {
        const QString key = m_modelNazioni->zelGetKey(row);
        // The stored country overrides every guess from the locale, so the search can stop at it.
        if (!stored.isEmpty() && key.compare(stored, Qt::CaseInsensitive) == 0) {
            storedRow = row;
            break;
        }
        for (const QString &part : key.split(QLatin1Char(';'))) {
            if (part.size() < 4)
                continue;
            // The tests for a negative row keep the first match of each kind. With the rows
            // "de_AT", "de_CH;fr_CH;it_CH" and "en_GB", nothing stored and the locale fr_FR,
            // languageRow is 1 and englishRow 2, so row 1 is chosen; ja_JP would get row 2.
            if (exactRow < 0 && part.compare(localeName, Qt::CaseInsensitive) == 0)
                exactRow = row;
            if (languageRow < 0 && part.left(2).compare(localeName.left(2), Qt::CaseInsensitive) == 0)
                languageRow = row;
            if (englishRow < 0 && part.startsWith(QLatin1String("en_"), Qt::CaseInsensitive))
                englishRow = row;
        }
    }
    // A locale of which the catalogue has neither the country nor the
    // language (the C locale among them) is offered the English examples,
    // in the language the program speaks without a language module, rather
    // than the country that happens to sort first.
    int chosen = storedRow >= 0 ? storedRow : exactRow >= 0 ? exactRow : languageRow >= 0 ? languageRow : englishRow;
    if (chosen < 0 && m_modelNazioni->rowCount() > 0)
        chosen = 0;
    ui->comboBoxNazioni->setCurrentIndex(chosen);
    // The combo box is blocked, so its handler does not set m_nazione. With no countries at all
    // the stored key is kept rather than replaced by an empty one.
    m_nazione = chosen >= 0 ? m_modelNazioni->zelGetKey(chosen) : stored;
    // The setting takes the preselected country as soon as the dialog is built, before any choice
    // by the user.
    if (settings)
        settings->countryExamples = m_nazione;
}

void DlgZelCartellaCreaNuova::AggiornaListBoxGruppi()
{
    GruppiApplicazioni::GetGruppoList(m_listGruppi);
    {
        const QSignalBlocker blocker(ui->listViewGruppi->selectionModel());
        m_modelGruppi->zelFill(m_listGruppi, nullptr);
    }
    setCurrentRowQuietly(ui->listViewGruppi, 0);
    // The quiet selection above told nobody, so this call sets m_gruppo and fills the two lists
    // below the group.
    CmSelChangeListaGruppi(ui->listViewGruppi->currentIndex());
}

void DlgZelCartellaCreaNuova::AggiornaListBoxApp()
{
    m_listApp.clear();
    GruppiApplicazioni::GetAppList(m_gruppo, m_listApp);
    {
        const QSignalBlocker blocker(ui->listViewApp->selectionModel());
        m_modelApp->zelFill(m_listApp, nullptr);
    }
    // A file type that the new list still contains stays chosen, as after a change of country.
    // m_appDes is then already right and the examples are not refilled here, so callers refresh
    // them afterwards.
    const int row = m_modelApp->zelFindRowFromKey(m_appDes.GetSelectionValue());
    if (row >= 0) {
        setCurrentRowQuietly(ui->listViewApp, row);
        return;
    }
    setCurrentRowQuietly(ui->listViewApp, 0);
    CmSelChangeListaApp(ui->listViewApp->currentIndex());
}

void DlgZelCartellaCreaNuova::AggiornaListBoxEsempi()
{
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(m_appDes.gruppo, m_appDes.sottoTipo, m_nazione, m_catalogue,
                                                   m_listEsempi);
    {
        const QSignalBlocker blocker(ui->listViewEsempi->selectionModel());
        m_modelEsempi->zelFill(m_listEsempi, nullptr);
    }
    // The example goes back to the first row at each refill, and the handler call makes m_esempio
    // follow, so no example of an earlier type or country remains chosen.
    setCurrentRowQuietly(ui->listViewEsempi, 0);
    CmSelChangeListaEsempi(ui->listViewEsempi->currentIndex());
}

void DlgZelCartellaCreaNuova::CmSelChangeListaGruppi(const QModelIndex &index)
{
    m_gruppo = index.isValid() ? m_modelGruppi->zelGetKey(index.row()).toInt() : 0;
    AggiornaListBoxApp();
    AggiornaListBoxEsempi();
}

void DlgZelCartellaCreaNuova::CmSelChangeListaApp(const QModelIndex &index)
{
    m_appDes = CartellaAppDes(index.isValid() ? m_modelApp->zelGetKey(index.row()) : QString());
    AggiornaListBoxEsempi();
}

void DlgZelCartellaCreaNuova::CmSelChangeListaNazioni(int row)
{
    m_nazione = row >= 0 ? m_modelNazioni->zelGetKey(row) : QString();
    // A cleared combo box empties m_nazione but leaves the last country in the settings.
    if (!m_nazione.isEmpty() && ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->countryExamples = m_nazione;
    AggiornaListBoxApp();
    AggiornaListBoxEsempi();
}

void DlgZelCartellaCreaNuova::CmSelChangeListaEsempi(const QModelIndex &index)
{
    m_esempio = index.isValid() ? m_modelEsempi->zelGetKey(index.row()) : QString();
}

void DlgZelCartellaCreaNuova::CmDblClickListaEsempi(const QModelIndex &index)
{
    // Takes the example from the clicked row itself before closing as OK does.
    CmSelChangeListaEsempi(index);
    accept();
}
