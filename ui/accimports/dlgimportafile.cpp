/*
 * Asks what to import into the accounting and from where, and hands the choice back through its
 * getters. AggiornaDatiDialog rebuilds the dialog for the kind in m_tipo: it ticks the button,
 * fills and sorts m_lista, copies it to the model of the list view and ends in CmSelChangeTipo,
 * which loads the settings of the current format from m_copiaSysKey. LeggiDatiDialog goes the
 * other way, from the widgets to the members and that copy, so CmUseClipboard calls it before it
 * reloads the settings. Only CmOk writes to the document.
 */
#include "ui/accimports/dlgimportafile.h"
#include "ui/filtri/dlggestiscifiltri.h"

#include "base/common/zelpairmodel.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/settings/appcommonfiletypes.h"
#include "system/cprogrversion.h"
#include "system/systemtext.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/zelmessagebox.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/texts/contatext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QSignalBlocker>
#include <QVBoxLayout>

const char *const DlgImportaFile::SYSKEY_SEZIONE = "DLG_IMPORTACONTA";

namespace {

// A system key is addressed by section, key and subkey. The last kind and the last format are keys
// of the section, the latter with the kind as subkey; file name, UTF-8 and clipboard are subkeys
// below the key built by ChiaveFormato. Changing one of these strings cuts off the values that
// documents already hold.
const char *const kImpUltimoTipo = "LASTCHOICE_TIPOBASE";
const char *const kImpUltimoFormato = "LASTCHOICE_TIPORESULT";
const char *const kImpNomeFile = "FILENAME";
const char *const kImpUtf8 = "UTF8";
const char *const kImpClipboard = "USECLIPBOARD";

// One source shared by all instances of the dialog. The static inside the function is built at the
// first call, so SetFonteFiltri works even during the static initialization of another source
// file.
DlgImportaFile::FonteFiltri &fonteFiltri()
{
    static DlgImportaFile::FonteFiltri source;
    return source;
}

DlgImportaFile::SceltaFile &sceltaFile()
{
    static DlgImportaFile::SceltaFile choose;
    return choose;
}

// The code is the part before the first semicolon: "104" gives 104, and "51;abc" gives 51. Text
// that is no number gives 0, which is no value of Formato.
int codiceFormatoDi(const QString &codeText) { return codeText.section(QLatin1Char(';'), 0, 0).toInt(); }

} // namespace

void DlgImportaFile::SetFonteFiltri(FonteFiltri source) { fonteFiltri() = std::move(source); }

// Gives an empty list while no source is installed; calling an empty std::function would throw
// std::bad_function_call.
QList<std::shared_ptr<IFilter>> DlgImportaFile::FiltriAbilitati(int task)
{
    return fonteFiltri() ? fonteFiltri()(task) : QList<std::shared_ptr<IFilter>>();
}

void DlgImportaFile::SetSceltaFile(SceltaFile choose) { sceltaFile() = std::move(choose); }

// Kind 4 with code 104 and no filter gives "TIPOSEL400104"; code 51 with the id "dir/abc" gives
// "TIPOSEL400051abc". The factor keeps the kinds apart as long as codes stay below 100000, and the
// product is taken in 64 bits so that it cannot overflow an int.
QString DlgImportaFile::ChiaveFormato(int kind, int code, const QString &filterId)
{
    return QStringLiteral("TIPOSEL") + QString::number(qint64(kind) * 100000 + code)
           + filterId.section(QLatin1Char('/'), -1);
}

DlgImportaFile::DlgImportaFile(ContBase *accounting, QWidget *parent)
    : DlgBase(parent)
    , m_conta(accounting)
{
    setObjectName(QStringLiteral("DlgImportaFile"));
    setWindowTitle(tr("Import to accounting"));
    resize(405, 425);
    auto name = [](QWidget *w, const char *n) { w->setObjectName(QLatin1String(n)); };
    opMovRadioButton = new QRadioButton(tr("&Import transactions"), this);
    name(opMovRadioButton, "opMovRadioButton");
    opContiRadioButton = new QRadioButton(tr("Import &accounts"), this);
    name(opContiRadioButton, "opContiRadioButton");
    opCatRadioButton = new QRadioButton(tr("Import catego&ries"), this);
    name(opCatRadioButton, "opCatRadioButton");
    opCodIvaRadioButton = new QRadioButton(tr("Import VAT Co&des"), this);
    name(opCodIvaRadioButton, "opCodIvaRadioButton");
    opCambiRadioButton = new QRadioButton(tr("I&mport exchange rates"), this);
    name(opCambiRadioButton, "opCambiRadioButton");
    // The kind is the dialog's own state: a stored kind without button
    // (a script filter task) leaves every button unticked.
    for (QRadioButton *b : {opMovRadioButton, opContiRadioButton, opCatRadioButton, opCodIvaRadioButton,
                            opCambiRadioButton})
        b->setAutoExclusive(false);
    tipoListView = new QListView(this);
    name(tipoListView, "tipoListView");
    tipoListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tipoListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileNameGroupBox = new QGroupBox(tr("&File name"), this);
    name(fileNameGroupBox, "fileNameGroupBox");
    fileNameLineEdit = new QLineEdit(fileNameGroupBox);
    name(fileNameLineEdit, "fileNameLineEdit");
    fileNameLineEdit->setDragEnabled(true);
    fileNameBrowseButton = new QPushButton(tr("&Browse"), fileNameGroupBox);
    name(fileNameBrowseButton, "fileNameBrowseButton");
    auto *fileRow = new QHBoxLayout(fileNameGroupBox);
    fileRow->setContentsMargins(6, 6, 6, 6);
    fileRow->addWidget(fileNameLineEdit);
    fileRow->addWidget(fileNameBrowseButton);
    useClipboardCheckBox = new QCheckBox(tr("Im&port data from clipboard"), this);
    name(useClipboardCheckBox, "useClipboardCheckBox");
    Utf8CheckBox = new QCheckBox(tr("&Unicode (Utf-8)"), this);
    name(Utf8CheckBox, "Utf8CheckBox");
    manageFiltersButton = new QPushButton(tr("Manage &filters..."), this);
    name(manageFiltersButton, "manageFiltersButton");
    // Filters to manage only where the accounting window has installed
    // their source (ContaBaseWindow::InstallaDialoghiImporta).
    manageFiltersButton->setVisible(bool(fonteFiltri()));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    name(buttons, "buttonBox");
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaFile::CmOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgImportaFile::helpRequested);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(opMovRadioButton);
    layout->addWidget(opContiRadioButton);
    layout->addWidget(opCatRadioButton);
    layout->addWidget(opCodIvaRadioButton);
    layout->addWidget(opCambiRadioButton);
    layout->addWidget(tipoListView);
    layout->addWidget(fileNameGroupBox);
    layout->addWidget(useClipboardCheckBox);
    layout->addWidget(Utf8CheckBox);
    layout->addWidget(manageFiltersButton);
    layout->addWidget(buttons);

    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    // Without a document or its key table the copy stays empty and the dialog still works, but
    // CmOk then has nowhere to store the choices.
    if (document && document->GetSysKeyTable())
        m_copiaSysKey = *document->GetSysKeyTable()->GetRigaList();
    qint32 kind = 0;
    m_copiaSysKey.SysKey_GetValue(kind, QLatin1String(SYSKEY_SEZIONE), QLatin1String(kImpUltimoTipo), QString());
    // 0 stands for no stored kind and opens the dialog on transactions. Other values are taken as
    // they are here; AggiornaDatiDialog checks their range.
    m_tipo = kind == 0 ? TIPO_MOVIMENTI : kind;

    // A kind is offered only if the accounting has the table it would fill, and accounts are not
    // offered in a cash book. The transactions button has no such condition, so it is the one left
    // when m_conta is null.
    const bool cassa = m_conta && m_conta->IsCassa();
    opContiRadioButton->setVisible(m_conta && m_conta->GetTabConti() && !cassa);
    opCatRadioButton->setVisible(m_conta && m_conta->GetTabCategorie());
    opCodIvaRadioButton->setVisible(m_conta && m_conta->GetTabIvaCod());
    opCambiRadioButton->setVisible(m_conta && m_conta->GetTabCambi());

    m_modello = new ZelPairModel(this);
    // setModel gives the view a new selection model, so the connection to currentChanged below
    // must come after it; made earlier, it would hang on the old selection model and row changes
    // would go unnoticed.
    tipoListView->setModel(m_modello);
    tipoListView->setModelColumn(1);
    connect(tipoListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DlgImportaFile::CmSelChangeTipo);
    connect(useClipboardCheckBox, &QCheckBox::toggled, this, &DlgImportaFile::CmUseClipboard);
    connect(fileNameBrowseButton, &QPushButton::clicked, this, &DlgImportaFile::CmButtonSfoglia);
    connect(manageFiltersButton, &QPushButton::clicked, this, &DlgImportaFile::CmGestisciFiltri);
    connect(opMovRadioButton, &QRadioButton::toggled, this, &DlgImportaFile::CmImportaMovimenti);
    connect(opContiRadioButton, &QRadioButton::toggled, this, &DlgImportaFile::CmImportaConti);
    connect(opCatRadioButton, &QRadioButton::toggled, this, &DlgImportaFile::CmImportaCat);
    connect(opCodIvaRadioButton, &QRadioButton::toggled, this, &DlgImportaFile::CmImportaCodIva);
    connect(opCambiRadioButton, &QRadioButton::toggled, this, &DlgImportaFile::CmImportaCambi);
    // Needs the widgets, the model, m_copiaSysKey and m_tipo to be ready, hence its place at the
    // end. The method is virtual, but called from the constructor it runs the version of this
    // class, not an override in a derived one.
    AggiornaDatiDialog();
}

DlgImportaFile::~DlgImportaFile() = default;

// Appends one built-in format to m_lista. The entry carries what CmSelChangeTipo needs to arrange
// the dialog, such as the file filter and which widgets to show, so a new format needs a call of
// this method and no change there.
void DlgImportaFile::aggiungi(int code, const QString &text, int fileKind, bool allFiles, bool textBoxes)
{
    ContCampo entry;
    // Built-in codes are stored as a bare number, without the semicolon and id that script filters
    // add.
    entry.CampoDatiSet(NCD_CODICE, QString::number(code));
    // A text with a %1 placeholder gets the program's file extension; the test avoids calling arg
    // on a text without a placeholder, for which Qt prints a warning.
    entry.CampoDatiSet(NCD_TESTO, text.contains(QLatin1String("%1")) ? text.arg(CProgrVersion::GetFileExtention())
                                                                     : text);
    // The sort value is the position of the entry, counted from 1, so the order of the calls in
    // the RiempiLista methods decides the order of the built-in formats.
    entry.CampoDatiSet(NCD_SORT, QString::number(m_lista.size() + 1));
    const AppCommonFileTypes type(static_cast<AppCommonFileTypes::FileType>(fileKind));
    entry.CampoDatiSet(NCD_FILTROFILE, type.FileFilterString(allFiles ? AppCommonFileTypes::AddAllFilesFilter
                                                                      : AppCommonFileTypes::NoFilterFlags));
    entry.CampoDatiSet(NCD_MOSTRA_FILE, QStringLiteral("1"));
    entry.CampoDatiSet(NCD_MOSTRA_UTF8, textBoxes ? QStringLiteral("1") : QStringLiteral("0"));
    if (textBoxes)
        entry.CampoDatiSet(NCD_MOSTRA_CLIPBOARD, QStringLiteral("1"));
    m_lista.AddContCampo(entry);
}

// Offers the transaction formats that suit the type of accounting: seven for double-entry, six for
// simple accounting (no double-entry files), and five otherwise, also when m_conta is null.
void DlgImportaFile::RiempiLista_TipoMov()
{
    const bool doppia = m_conta && m_conta->IsDoppia();
    const bool semplice = m_conta && m_conta->IsSemplice();
    if (doppia || semplice)
        aggiungi(FMT_SEMPLICE_QV3, ContaText(ContaText::CDIMPORTA_MOV_SEMPLICEQV3), 1, true, false);
    aggiungi(FMT_CASSA_QV3, ContaText(ContaText::CDIMPORTA_MOV_CASSAQV3), 1, true, false);
    if (doppia)
        aggiungi(FMT_DOPPIA_QV3, ContaText(ContaText::CDIMPORTA_MOV_CDQV3), 1, true, false);
    aggiungi(FMT_MT940, ContaText(ContaText::CDIMPORTA_MOV_MT940), 16, true, false);
    aggiungi(FMT_ISO20022, ContaText(ContaText::CDIMPORTA_MOV_ISO20022), 17, true, false);
    aggiungi(FMT_TXT_ENTRATEUSCITE, ContaText(ContaText::CDIMPORTA_MOV_TXT_CONTO), 3, true, true);
    aggiungi(FMT_TXT_COLHEADER, ContaText(ContaText::CDIMPORTA_TXT_COLHEADER), 3, true, true);
}

void DlgImportaFile::RiempiLista_TipoConti()
{
    // The only built-in format added without the "all files" choice in its file filter.
    aggiungi(FMT_CONTI_QV3, ContaText(ContaText::CDIMPORTA_CONTI_CDQV3), 1, false, false);
    aggiungi(FMT_TXT_COLHEADER, ContaText(ContaText::CDIMPORTA_TXT_COLHEADER), 3, true, true);
}

void DlgImportaFile::RiempiLista_TipoCat()
{
    // Shares its code 200 with the import of accounts. The settings still do not mix, because the
    // kind is part of their key: 200200 for accounts, 300200 for categories.
    aggiungi(FMT_CONTI_QV3, ContaText(ContaText::CDIMPORTA_CONTI_CDQV3), 1, true, false);
    aggiungi(FMT_TXT_COLHEADER, ContaText(ContaText::CDIMPORTA_TXT_COLHEADER), 3, true, true);
}

void DlgImportaFile::RiempiLista_TipoCodIva()
{
    aggiungi(FMT_CODIVA_QV3, ContaText(ContaText::CDIMPORTA_CONTI_CDQV3), 1, true, false);
    aggiungi(FMT_TXT_COLHEADER, ContaText(ContaText::CDIMPORTA_TXT_COLHEADER), 3, true, true);
}

void DlgImportaFile::RiempiLista_TipoCambi()
{
    aggiungi(FMT_CAMBI_QV3, ContaText(ContaText::CDIMPORTA_CAMBI_QV3), 1, true, false);
    aggiungi(FMT_TXT_COLHEADER, ContaText(ContaText::CDIMPORTA_TXT_COLHEADER), 3, true, true);
}

// Appends the script filters of the current kind to the built-in formats, so it must run after
// m_tipo is settled and m_lista has been refilled.
void DlgImportaFile::RiempiLista_Scripts()
{
    for (const std::shared_ptr<IFilter> &filter : FiltriAbilitati(m_tipo)) {
        // The source is already asked for this task, but its answer is checked again: null
        // pointers and filters of another task are skipped.
        if (!filter || filter->GetTask() != m_tipo)
            continue;
        const QString id = filter->GetId();
        ContCampo entry;
        // All script filters share the code 51, so the id after the semicolon is what tells them
        // apart when the last used format is looked up again. codiceFormatoDi cuts it off to get
        // the plain code.
        entry.CampoDatiSet(NCD_CODICE, id.isEmpty() ? QStringLiteral("51") : QStringLiteral("51;") + id);
        entry.CampoDatiSet(NCD_TESTO, filter->GetDescrizione());
        // Script filters sort by their description, whereas built-in formats sort by a position
        // number.
        entry.CampoDatiSet(NCD_SORT, filter->GetDescrizione());
        entry.CampoDatiSet(NCD_FILTROFILE, filter->GetInputFileFilter());
        entry.CampoDatiSet(NCD_MOSTRA_FILE, QStringLiteral("1"));
        entry.CampoDatiSet(NCD_MOSTRA_UTF8, QStringLiteral("0"));
        entry.CampoDatiSet(NCD_IDFILTRO, id);
        m_lista.AddContCampo(entry);
    }
}

// Rebuilds the buttons, the list and the current row from m_tipo. It runs at the start, after a
// change of kind and after the filters were managed. The current row returns to the format last
// confirmed for this kind, or to the first one.
void DlgImportaFile::AggiornaDatiDialog()
{
    QList<QRadioButton *> kinds{opMovRadioButton, opContiRadioButton, opCatRadioButton, opCodIvaRadioButton,
                                opCambiRadioButton};
    {
        // Clearing and setting the current index below must not start CmSelChangeTipo while the
        // list is half rebuilt; it is called once at the end, when this block has released the
        // signals.
        QSignalBlocker blockList(tipoListView->selectionModel());
        // Ticking a button would otherwise reach scegliTipo, which calls this method again,
        // without end. The blockers sit in shared pointers because a QSignalBlocker cannot be
        // copied into a list.
        QList<std::shared_ptr<QSignalBlocker>> blockers;
        for (QRadioButton *b : kinds)
            blockers << std::make_shared<QSignalBlocker>(b);

        // A kind that cannot be shown falls back to accounts: a stored 12 becomes 2, and so does 5
        // when there is no exchange rate table. 1 and 7 to 10 pass although they have no button;
        // they reach the default case and list script filters only.
        if ((m_tipo == TIPO_CAMBI && !(m_conta && m_conta->GetTabCambi()))
            || (m_tipo == TIPO_CODIVA && !(m_conta && m_conta->GetTabIvaCod())) || m_tipo < 1 || m_tipo > 10)
            m_tipo = TIPO_CONTI;
        // The buttons are not exclusive, so the one of the previous kind has to be unticked by
        // hand.
        for (QRadioButton *b : kinds)
            b->setChecked(false);
        m_lista.clear();
        switch (m_tipo) {
        case TIPO_MOVIMENTI: opMovRadioButton->setChecked(true); RiempiLista_TipoMov(); break;
        case TIPO_CONTI: opContiRadioButton->setChecked(true); RiempiLista_TipoConti(); break;
        case TIPO_CATEGORIE: opCatRadioButton->setChecked(true); RiempiLista_TipoCat(); break;
        case TIPO_CODIVA: opCodIvaRadioButton->setChecked(true); RiempiLista_TipoCodIva(); break;
        case TIPO_CAMBI: opCambiRadioButton->setChecked(true); RiempiLista_TipoCambi(); break;
        default: break;
        }
        RiempiLista_Scripts();
        // Sorting must come before the model is filled: voceCorrente uses the row of the view as
        // an index into m_lista, so both have to keep the same order.
        m_lista.Sort_ncdSortValue(true);
        m_modello->zelFill(m_lista, nullptr);
        allargaLista();

        // Read from the document and not from m_copiaSysKey, because only CmOk records the last
        // format. Each kind has its own, with the kind number as subkey.
        QString last;
        if (ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr)
            document->SysKey_GetValue(last, QLatin1String(SYSKEY_SEZIONE), QLatin1String(kImpUltimoFormato),
                                      QString::number(m_tipo));
        // -1 stands for nothing stored or not found, for example when the script filter used last
        // is no longer enabled; the first row is taken then.
        const int row = last.isEmpty() ? -1 : m_modello->zelFindRowFromKey(last, 0);
        // A fresh current index, so that the change below always reaches
        // the format change.
        tipoListView->selectionModel()->clear();
        // With an empty list there is no current index, and CmSelChangeTipo hides the file and
        // text widgets.
        if (m_modello->rowCount() > 0)
            tipoListView->setCurrentIndex(m_modello->index(row >= 0 ? row : 0, 1));
    }
    CmSelChangeTipo();
}

void DlgImportaFile::allargaLista()
{
    QStyleOptionViewItem option;
    option.initFrom(tipoListView);
    option.font = tipoListView->font();
    int widest = 0;
    // Asks the delegate for the width of each row. With a widest row of 300, a frame of 1 and a
    // scroll bar of 17 pixels, the list wants 300 + 2 + 17 = 319.
    for (int row = 0; row < m_modello->rowCount(); ++row)
        widest = qMax(widest,
                      tipoListView->itemDelegate()->sizeHint(option, m_modello->index(row, 1)).width());
    int wanted = widest + 2 * tipoListView->frameWidth()
                 + tipoListView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tipoListView);
    // At most three quarters of the usable screen width, 1440 of 1920 pixels. Without a screen
    // there is no limit.
    if (const QScreen *screen = this->screen())
        wanted = qMin(wanted, screen->availableGeometry().width() * 3 / 4);
    if (wanted > tipoListView->minimumWidth())
        tipoListView->setMinimumWidth(wanted);
}

// Works only while m_lista and the model hold the same entries in the same order, so whoever
// changes one must refill the other. On false the caller must not use the entry.
bool DlgImportaFile::voceCorrente(ContCampo &entry) const
{
    const QModelIndex current = tipoListView->currentIndex();
    return current.isValid() && m_lista.GetContCampoAtIndex(current.row(), entry);
}

// Takes over the current format and loads its remembered settings into the widgets. It overwrites
// the file name and both check boxes, so input that should survive must have passed through
// LeggiDatiDialog before.
void DlgImportaFile::CmSelChangeTipo()
{
    ContCampo entry;
    if (voceCorrente(entry)) {
        m_codiceTesto = entry.CampoDatiGet(NCD_CODICE);
        m_formato = codiceFormatoDi(m_codiceTesto);
        m_filtroFile = entry.CampoDatiGet(NCD_FILTROFILE);
        m_idFiltro = entry.CampoDatiGet(NCD_IDFILTRO);
        const bool file = entry.CampoDatiGet(NCD_MOSTRA_FILE).toInt() != 0;
        fileNameGroupBox->setVisible(file);
        fileNameLineEdit->setVisible(file);
        fileNameBrowseButton->setVisible(file);
        Utf8CheckBox->setVisible(entry.CampoDatiGet(NCD_MOSTRA_UTF8).toInt() != 0);
        useClipboardCheckBox->setVisible(entry.CampoDatiGet(NCD_MOSTRA_CLIPBOARD).toInt() != 0);
    } else {
        for (QWidget *w : QList<QWidget *>{fileNameGroupBox, fileNameLineEdit, fileNameBrowseButton, Utf8CheckBox,
                                           useClipboardCheckBox})
            w->setVisible(false);
    }
    // Built after the format and the filter id were taken from the entry, since both are part of
    // the key.
    const QString key = ChiaveFormato(m_tipo, m_formato, m_idFiltro);
    const QString section = QLatin1String(SYSKEY_SEZIONE);
    QString name;
    m_copiaSysKey.SysKey_GetValue(name, section, key, QLatin1String(kImpNomeFile));
    qint32 utf8 = 0;
    qint32 clipboard = 0;
    m_copiaSysKey.SysKey_GetValue(utf8, section, key, QLatin1String(kImpUtf8));
    m_copiaSysKey.SysKey_GetValue(clipboard, section, key, QLatin1String(kImpClipboard));
    m_utf8 = utf8 != 0;
    m_daClipboard = clipboard != 0;
    fileNameLineEdit->setText(name);
    Utf8CheckBox->setChecked(m_utf8);
    {
        // The toggled signal would start CmUseClipboard, which reads the widgets back and calls
        // this method again in the middle of loading. Utf8CheckBox needs no blocker, as nothing is
        // connected to it.
        QSignalBlocker block(useClipboardCheckBox);
        useClipboardCheckBox->setChecked(m_daClipboard);
    }
    // Data from the clipboard needs neither a file nor the UTF-8 choice; these widgets stay
    // visible but disabled until the clipboard box is unticked.
    fileNameGroupBox->setEnabled(!m_daClipboard);
    fileNameLineEdit->setEnabled(!m_daClipboard);
    fileNameBrowseButton->setEnabled(!m_daClipboard);
    Utf8CheckBox->setEnabled(!m_daClipboard);
}

// Moves the widgets into the members and into m_copiaSysKey, under the key of the current format.
// False means that there is no source, neither the clipboard nor a file name; the values are
// stored in the copy even then.
bool DlgImportaFile::LeggiDatiDialog()
{
    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    m_nomeFile = fileNameLineEdit->text();
    // An empty name is not completed with the document's folder; it has to stay empty for the
    // final check to notice the missing file.
    if (!m_nomeFile.isEmpty() && document)
        m_nomeFile = document->PathCartella_Aggiungi(m_nomeFile);
    // Without a current row the format stays 0 and the file filter empty.
    m_formato = 0;
    m_filtroFile.clear();
    ContCampo entry;
    if (voceCorrente(entry)) {
        m_codiceTesto = entry.CampoDatiGet(NCD_CODICE);
        m_formato = codiceFormatoDi(m_codiceTesto);
        m_filtroFile = entry.CampoDatiGet(NCD_FILTROFILE);
        m_idFiltro = entry.CampoDatiGet(NCD_IDFILTRO);
    }
    m_utf8 = Utf8CheckBox->isChecked();
    m_daClipboard = useClipboardCheckBox->isChecked();
    const QString key = ChiaveFormato(m_tipo, m_formato, m_idFiltro);
    const QString section = QLatin1String(SYSKEY_SEZIONE);
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    m_copiaSysKey.SysKey_SetValue(m_nomeFile, section, key, QLatin1String(kImpNomeFile));
    m_copiaSysKey.SysKey_SetValue(m_utf8 ? one : zero, section, key, QLatin1String(kImpUtf8));
    m_copiaSysKey.SysKey_SetValue(m_daClipboard ? one : zero, section, key, QLatin1String(kImpClipboard));
    return m_daClipboard || !m_nomeFile.isEmpty();
}

// The order matters: the first call stores the new state of the box in the copy, the second loads
// it again and enables or disables the file widgets. Reversed, the old state would be loaded first
// and undo the click.
void DlgImportaFile::CmUseClipboard()
{
    LeggiDatiDialog();
    CmSelChangeTipo();
}

void DlgImportaFile::CmButtonSfoglia()
{
    // Stores the present input and refreshes m_filtroFile, which the file chooser gets below. The
    // result is ignored, as a missing file name is normal here.
    LeggiDatiDialog();
    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    QString start = fileNameLineEdit->text();
    if (document && !start.isEmpty())
        start = document->PathCartella_Aggiungi(start);
    const QString title = AppText(AppText::CAPTION_APRI_FILE);
    // An installed chooser replaces the standard file dialog completely and gets the same start
    // path, filter and title.
    const QString chosen =
        sceltaFile() ? sceltaFile()(this, title, start, m_filtroFile)
                     : InizioSceltaFile::ApriFile(
                           this, InizioSceltaFile::PerProposta(start, document ? document->PathCartella() : QString()),
                           m_filtroFile, title);
    // A cancelled choice keeps the file name that was there.
    if (chosen.isEmpty())
        return;
    // Shown through PathCartella_Rimuovi, the counterpart of the PathCartella_Aggiungi that
    // LeggiDatiDialog applies. The chosen name reaches m_nomeFile and the copy only with the next
    // LeggiDatiDialog, at the latest in CmOk.
    fileNameLineEdit->setText(document ? document->PathCartella_Rimuovi(chosen) : chosen);
}

void DlgImportaFile::CmGestisciFiltri()
{
    // The program-wide filters of the task shown; the list is read again
    // so that filters enabled there show.
    {
        // The inner block destroys this dialog before the list is refilled and the activation is
        // taken back. Its result is not looked at, so the list is read again after a cancel too.
        DlgGestisciFiltri dlg(m_tipo, this);
        const ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
        dlg.SetCartellaDocumento(document ? document->PathCartella() : QString());
        dlg.exec();
    }
    AggiornaDatiDialog();
    // Back to this dialog, with the focus on the list of formats: the
    // window system may hand the activation to the main window when the
    // other dialog goes, and the refill may have hidden the widget that
    // had the focus.
    activateWindow();
    raise();
    // The focus stays where it was if that widget can still take input; otherwise the keyboard
    // would have no target, and the list gets it.
    QWidget *focus = focusWidget();
    if (!focus || !focus->isVisible() || !focus->isEnabled())
        tipoListView->setFocus(Qt::OtherFocusReason);
}

// Common handler of the kind buttons. With transactions shown, a click on accounts arrives as kind
// 2 with on true: m_tipo becomes 2, and AggiornaDatiDialog unticks the old button and fills the
// list for accounts.
void DlgImportaFile::scegliTipo(QRadioButton *button, int kind, bool on)
{
    if (on) {
        m_tipo = kind;
        AggiornaDatiDialog();
    } else if (m_tipo == kind) {
        // Clicking the ticked button again keeps it ticked.
        QSignalBlocker block(button);
        // Without the blocker this would come back with on true and rebuild the whole list, losing
        // the current row and the typed file name.
        button->setChecked(true);
    }
}

void DlgImportaFile::CmImportaMovimenti(bool on) { scegliTipo(opMovRadioButton, TIPO_MOVIMENTI, on); }
void DlgImportaFile::CmImportaConti(bool on) { scegliTipo(opContiRadioButton, TIPO_CONTI, on); }
void DlgImportaFile::CmImportaCat(bool on) { scegliTipo(opCatRadioButton, TIPO_CATEGORIE, on); }
void DlgImportaFile::CmImportaCodIva(bool on) { scegliTipo(opCodIvaRadioButton, TIPO_CODIVA, on); }
void DlgImportaFile::CmImportaCambi(bool on) { scegliTipo(opCambiRadioButton, TIPO_CAMBI, on); }

void DlgImportaFile::CmOk()
{
    // With neither a file name nor the clipboard chosen, the dialog stays open after the message
    // and the document is untouched.
    if (!LeggiDatiDialog()) {
        ZelMessageBox::Information(AppMsg(AppMsg::ERR_MANCANOMEFILE), QMessageBox::Ok, this);
        return;
    }
    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    if (document && document->GetSysKeyTable()) {
        ZDTabDati *keys = document->GetSysKeyTable();
        const QString section = QLatin1String(SYSKEY_SEZIONE);
        // Copies only the settings of the confirmed format; what was changed for other formats
        // stays in the copy and goes with the dialog. The document is marked as modified only if
        // the copy reports true.
        if (keys->GetRigaList()->SysKey_CopyFromOther(m_copiaSysKey, section,
                                                      ChiaveFormato(m_tipo, m_formato, m_idFiltro)))
            document->SetModified(true);
        document->SysKey_SetValue(QString::number(m_tipo), section, QLatin1String(kImpUltimoTipo), QString());
        // The full code text is stored, for script filters with their id, because
        // AggiornaDatiDialog searches the list for exactly this text. The kind as subkey keeps one
        // last format for each kind.
        document->SysKey_SetValue(m_codiceTesto, section, QLatin1String(kImpUltimoFormato), QString::number(m_tipo));
        // Called after the last write, so that views of the key table reload with all the new
        // values.
        keys->NotifyViewResetTable();
    }
    // Reached without a document as well: nothing is remembered then, but the getters still return
    // the choice.
    accept();
}
