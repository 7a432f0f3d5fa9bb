/*
 * Builds the tabbed dialog that edits the properties of a file and of its accounting. The pages
 * defined here keep references to the caller's data objects: AggiornaDatiDialog copies the data
 * into the widgets, and LeggiDatiDialog writes the widgets back, directly into those objects. Each
 * page constructor creates its widgets, fills its lists and calls AggiornaDatiDialog last, since
 * that step looks up rows in the filled lists. BloccoRegistrazioni_ActualDate, when not empty,
 * freezes the basic currency and the date requirement. Which tabs appear depends on the
 * MultiDivisa and ConIva flags of the live accounting.
 */
#include "ui/accsettings/dlgcontbaseimpostazionibase.h"

#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/settings/appcommonfiletypes.h"
#include "system/cdate.h"
#include "system/contcampo.h"
#include "system/tipofile.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/program/dlgzelcartellaimpostazionibase.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/exchangerates/cambiconta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Returns an empty list when GetFileCambiStandard yields no rows. Callers therefore cannot count
// on finding the stored currency in it, and add it themselves.
ListaContCampo ListaDiviseStandard()
{
    ListaContCampo list;
    RigaList rows;
    if (CambiConta::GetFileCambiStandard(rows, false))
        CambiConta::GetListaSigleDivise(rows, list);
    return list;
}

// Common filling step for the currency and account lists; the amount list of the VAT page is built
// pair by pair instead.
void RiempiModello(ZelPairModel *model, const ListaContCampo &list)
{
    model->zelFill(list, nullptr);
}

// Gives the key of the current row, in upper case and without outer spaces, and not the text shown
// in the combo. With no current row, or a row the model does not have, the result is empty; a
// caller that converts it with toInt then gets 0.
QString ChiaveCorrente(const QComboBox *combo, const ZelPairModel *model)
{
    const int row = combo->currentIndex();
    if (row < 0 || row >= model->rowCount())
        return QString();
    return model->zelGetKey(row).toUpper().trimmed();
}

namespace {

// The buddy link lets the shortcut marked with & in the label move the focus to the field, so the
// field must exist before its label is made. Labels without an & simply have no shortcut.
QLabel *etichetta(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A line edit followed by a stretch, as the short fields are laid out.
QHBoxLayout *conStretch(QWidget *field)
{
    // The layout has no parent yet: the caller must hand it to addLayout, which takes ownership of
    // it.
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    row->addStretch(1);
    return row;
}

// Turns a stored date into its display form. An empty date stays empty and skips the conversion,
// and the conversion runs on a copy because it changes the string in place.
QString dataVisualizzata(const CStringW &stored)
{
    if (stored.isEmpty())
        return QString();
    CStringW date = stored;
    date.ConvSNumToIntDate_YearThousand();
    return date;
}

// Stored numbers shown without the trailing zeros of their decimals, and
// without the point when every decimal was zero ("1" for one, "0.5").
QString senzaZeriFinali(const QString &stored)
{
    QString text = stored;
    // A zero that older files keep in exponent form ("0E-12") is written
    // out first.
    if (text.contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
        const CDecimal value(text);
        if (value.IsZero())
            text = value.GetAsQString(true);
    }
    // Only text with a point loses zeros, so "100" stays "100". "0.5000" becomes "0.5"; "1.000" is
    // cut to "1." by the loop, and the point left at the end is then removed to give "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The way back from a typed number to its stored form: the text is brought to the stored notation,
// converted to a decimal, and written out with the given rounding. The caller chooses the
// rounding, and with it how many decimals survive.
CStringW numeroMemorizzato(const QString &shown, const CArrotonda &rounding)
{
    // An empty field is zero.
    CStringW text = shown.trimmed().isEmpty() ? QStringLiteral("0") : shown;
    text.ConvIntNumToSNum();
    CStringW out;
    out.ConvFromNum(text.ConvToDecimal(), rounding, true);
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Accounting

TabContBaseBase::TabContBaseBase(DatiBaseCartella &datiBase, DatiBaseConta &datiConta, QWidget *parent)
    : TabWidgetBase(parent)
    , m_datiBase(datiBase)
    , m_datiConta(datiConta)
{
    setWindowTitle(tr("Accounting"));
    resize(480, 280);
    headerLeftLineEdit = new QLineEdit(this);
    headerLeftLineEdit->setObjectName(QStringLiteral("headerLeftLineEdit"));
    headerRightLineEdit = new QLineEdit(this);
    headerRightLineEdit->setObjectName(QStringLiteral("headerRightLineEdit"));
    openingDateLineEdit = new QLineEdit(this);
    openingDateLineEdit->setObjectName(QStringLiteral("openingDateLineEdit"));
    closingDateLineEdit = new QLineEdit(this);
    closingDateLineEdit->setObjectName(QStringLiteral("closingDateLineEdit"));
    basicCurrencyComboBox = new QComboBox(this);
    basicCurrencyComboBox->setObjectName(QStringLiteral("basicCurrencyComboBox"));
    // Editable, so that a symbol missing from the list can be typed; LeggiDatiDialog then takes
    // the text itself as the symbol.
    basicCurrencyComboBox->setEditable(true);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->addWidget(etichetta(tr("Header &left"), headerLeftLineEdit, this), 0, 0);
    grid->addWidget(headerLeftLineEdit, 0, 1);
    grid->addWidget(etichetta(tr("Header &right"), headerRightLineEdit, this), 1, 0);
    grid->addWidget(headerRightLineEdit, 1, 1);
    grid->addWidget(etichetta(tr("O&pening date"), openingDateLineEdit, this), 2, 0);
    grid->addLayout(conStretch(openingDateLineEdit), 2, 1);
    grid->addWidget(etichetta(tr("&Closing date"), closingDateLineEdit, this), 3, 0);
    grid->addLayout(conStretch(closingDateLineEdit), 3, 1);
    grid->addWidget(etichetta(tr("Basic c&urrency"), basicCurrencyComboBox, this), 4, 0);
    grid->addWidget(basicCurrencyComboBox, 4, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addStretch(1);

    // Connected before the first AggiornaDatiDialog, so the stored dates are already checked while
    // the fields are being filled. Afterwards each change in either field checks both again.
    connect(openingDateLineEdit, &QLineEdit::textChanged, this, &TabContBaseBase::VerificaDate);
    connect(closingDateLineEdit, &QLineEdit::textChanged, this, &TabContBaseBase::VerificaDate);
    m_diviseModel = new ZelPairModel(this);
    basicCurrencyComboBox->setModel(m_diviseModel);
    basicCurrencyComboBox->setModelColumn(1);
    m_divise = ListaDiviseStandard();
    // Two empty date fields emit no textChanged during the first filling, so VerificaDate may not
    // run at all; the page has to start out as valid.
    m_valid = true;
    AggiornaDatiDialog();
}

// Can be called again at any time: m_divise is a member, and currencies added by an earlier call
// are found and not added twice.
void TabContBaseBase::AggiornaDatiDialog()
{
    headerLeftLineEdit->setText(m_datiBase.intestazione1);
    headerRightLineEdit->setText(m_datiBase.intestazione2);
    openingDateLineEdit->setText(dataVisualizzata(m_datiConta.DataInizio));
    closingDateLineEdit->setText(dataVisualizzata(m_datiConta.DataFine));
    // Both stored currencies stay selectable, even when the rate list lacks them.
    for (const QString &symbol : {m_datiConta.DivisaBase, m_datiConta.Divisa2}) {
        // The list grows inside the loop, so when both stored currencies are the same missing
        // symbol, the first pass adds it and the second finds it. An empty symbol gets no entry.
        if (symbol.isEmpty() || m_divise.FindValueUguale(1, symbol) >= 0)
            continue;
        ContCampo entry;
        entry.CampoDatiSet(1, symbol);
        entry.CampoDatiSet(3, symbol);
        entry.CampoDatiSet(4, symbol);
        m_divise.AddContCampo(entry);
    }
    RiempiModello(m_diviseModel, m_divise);
    basicCurrencyComboBox->setCurrentIndex(m_diviseModel->zelFindRowFromKey(m_datiConta.DivisaBase, 0));
    // No row has the stored currency as its key, which is the case when DivisaBase is empty. The
    // field is then left blank instead of showing some other currency.
    if (basicCurrencyComboBox->currentIndex() < 0)
        basicCurrencyComboBox->setEditText(QString());
    // Once transactions are locked the basic currency cannot change: the
    // field shows it, disabled (a hidden field left its label alone beside
    // an empty space).
    basicCurrencyComboBox->setEnabled(m_datiConta.BloccoRegistrazioni_ActualDate.isEmpty());
}

// Checks both dates from scratch, so m_valid and m_error describe the last run only. An empty
// field counts as valid. When both dates are wrong, the two messages end up in m_error one after
// the other, separated by a space, each beginning with the date it is about.
bool TabContBaseBase::VerificaDate()
{
    m_valid = true;
    m_error.clear();
    for (const QLineEdit *field : {openingDateLineEdit, closingDateLineEdit}) {
        if (field->text().isEmpty())
            continue;
        CStringW date = field->text();
        date.ConvIntDateToSNum();
        // The test works on its own copy, so that the message below still shows the date as it was
        // converted.
        CStringW tested = date;
        if (!CDate::TestaData(tested)) {
            if (!m_error.isEmpty())
                m_error += QLatin1Char(' ');
            m_error += date.toString() + QLatin1Char(' ') + AppMsg(AppMsg::ERR_DATAINESATTA).translate();
            m_valid = false;
        }
    }
    return m_valid;
}

// Saves the headers in any case, but the two dates only together: if either fails the check, both
// stored dates stay as they were. The result is true even then, so it does not tell the caller
// whether the dates were taken.
bool TabContBaseBase::LeggiDatiDialog()
{
    m_datiBase.intestazione1 = headerLeftLineEdit->text();
    m_datiBase.intestazione2 = headerRightLineEdit->text();
    if (VerificaDate()) {
        // An emptied field skips the conversion and is stored as an empty date, which is how a
        // date is removed.
        CStringW start = openingDateLineEdit->text();
        if (!start.isEmpty())
            start.ConvIntDateToSNum();
        CStringW end = closingDateLineEdit->text();
        if (!end.isEmpty())
            end.ConvIntDateToSNum();
        m_datiConta.DataInizio = start;
        m_datiConta.DataFine = end;
    }
    // A disabled list (transactions locked) keeps the stored currency.
    if (m_datiConta.BloccoRegistrazioni_ActualDate.isEmpty()) {
        const QString text = basicCurrencyComboBox->currentText();
        // The text shown is first looked up among the list values to get its key. If no row shows
        // it, the text is the symbol: " eur " is stored as "EUR".
        const int row = m_diviseModel->zelFindRowFromValue(text, 0);
        const QString symbol = row >= 0 ? m_diviseModel->zelGetKey(row) : text;
        m_datiConta.DivisaBase = symbol.toUpper().trimmed();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Options

TabContBaseOpzioni::TabContBaseOpzioni(DatiBaseConta &datiConta, ContBase &conta, QWidget *parent)
    : TabWidgetBase(parent)
    , m_datiConta(datiConta)
    , m_conta(conta)
{
    setWindowTitle(tr("Options"));
    resize(480, 280);
    // Makes a check box with its object name. The boxes inside the group are created separately
    // because their parent is the group and not the page.
    auto box = [this](const char *name, const QString &text) {
        auto *check = new QCheckBox(text, this);
        check->setObjectName(QLatin1String(name));
        return check;
    };
    dateRequiredCheckBox = box("dateRequiredCheckBox", tr("&Transaction date required"));
    recalculateManuallyCheckBox = box("recalculateManuallyCheckBox", tr("R&ecalculate totals manually (F9)"));
    auto *group = new QGroupBox(tr("File from previous year"), this);
    group->setObjectName(QStringLiteral("previousYearGroupBox"));
    previousYearFileLineEdit = new QLineEdit(group);
    previousYearFileLineEdit->setObjectName(QStringLiteral("previousYearFileLineEdit"));
    previousYearFileLineEdit->setDragEnabled(true);
    previousYearFileBrowseButton = new QPushButton(tr("&Browse..."), group);
    previousYearFileBrowseButton->setObjectName(QStringLiteral("previousYearFileBrowseButton"));
    previousYearSmartFillChekBox = new QCheckBox(tr("&Smart fill with transactions from previous year"), group);
    previousYearSmartFillChekBox->setObjectName(QStringLiteral("previousYearSmartFillChekBox"));
    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(previousYearFileLineEdit, 0, 0);
    groupLayout->addWidget(previousYearFileBrowseButton, 0, 1);
    groupLayout->addWidget(previousYearSmartFillChekBox, 1, 0, 1, 2);
    minusAsSegmentSeparatorCheckBox =
        box("minusAsSegmentSeparatorCheckBox", tr("&Use the minus sign (-) as segments separator"));
    recordCostCentersAccordingToCategoryCheckBox = box("recordCostCentersAccordingToCategoryCheckBox",
                                                       tr("&Records (+/-) cost centers according to the category"));
    auto *page = new QVBoxLayout(this);
    page->addWidget(dateRequiredCheckBox);
    page->addWidget(recalculateManuallyCheckBox);
    page->addWidget(group);
    page->addWidget(minusAsSegmentSeparatorCheckBox);
    page->addWidget(recordCostCentersAccordingToCategoryCheckBox);
    page->addStretch(1);

    // Once transactions are locked the date requirement is part of the lock.
    if (!m_datiConta.BloccoRegistrazioni_ActualDate.isEmpty())
        dateRequiredCheckBox->setEnabled(false);
    // The box is hidden but still loaded and read back like the others, so segnoCCisSegnoImporto
    // keeps its stored value in a double-entry accounting. The same holds for the date requirement
    // when its box is disabled.
    if (m_conta.IsDoppia())
        recordCostCentersAccordingToCategoryCheckBox->setVisible(false);
    connect(previousYearFileBrowseButton, &QPushButton::clicked, this, &TabContBaseOpzioni::BrowsePreviousYear);
    AggiornaDatiDialog();
}

// Mirror of LeggiDatiDialog below: the two must cover the same six settings, or a setting would be
// shown and not saved, or be overwritten with the state of a box that was never loaded.
void TabContBaseOpzioni::AggiornaDatiDialog()
{
    previousYearFileLineEdit->setText(m_datiConta.NomeFileAnnoPrecedente);
    dateRequiredCheckBox->setChecked(m_datiConta.DataRegistrazioneObbligatoria);
    recalculateManuallyCheckBox->setChecked(m_datiConta.RicalcoloManuale);
    previousYearSmartFillChekBox->setChecked(m_datiConta.RiprendiDesMovAnnoPrec);
    minusAsSegmentSeparatorCheckBox->setChecked(m_datiConta.usaSegnoMenoComeSeparatoreSegmenti);
    recordCostCentersAccordingToCategoryCheckBox->setChecked(m_datiConta.segnoCCisSegnoImporto);
}

bool TabContBaseOpzioni::LeggiDatiDialog()
{
    m_datiConta.NomeFileAnnoPrecedente = previousYearFileLineEdit->text();
    m_datiConta.DataRegistrazioneObbligatoria = dateRequiredCheckBox->isChecked();
    m_datiConta.RicalcoloManuale = recalculateManuallyCheckBox->isChecked();
    m_datiConta.RiprendiDesMovAnnoPrec = previousYearSmartFillChekBox->isChecked();
    m_datiConta.usaSegnoMenoComeSeparatoreSegmenti = minusAsSegmentSeparatorCheckBox->isChecked();
    m_datiConta.segnoCCisSegnoImporto = recordCostCentersAccordingToCategoryCheckBox->isChecked();
    return true;
}

// Opens the file choice and passes its result on; BrowsePreviousYear takes an empty result to mean
// that nothing was chosen.
QString TabContBaseOpzioni::ChiediFile(const QString &caption, const QString &start, const QString &filter)
{
    return InizioSceltaFile::ApriFile(this, start, filter, caption);
}

// Changes only the text of the field; the accounting data get the new name when LeggiDatiDialog
// runs. Without a document there is no folder to work from, and nothing opens.
void TabContBaseOpzioni::BrowsePreviousYear()
{
    ZelCartella *document = m_conta.GetZelCartella();
    if (!document)
        return;
    // The dialog starts from the path already in the field, completed through the document. Only
    // when no such file exists is the path passed on to PathCartella_Cambia for another starting
    // point.
    QString start = document->PathCartella_Aggiungi(previousYearFileLineEdit->text());
    if (!TipoFile::Exists(start))
        start = document->PathCartella_Cambia(start);
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::ZelmarFileOpen).FileFilterString();
    const QString chosen = ChiediFile(tr("File from previous year"), start, filter);
    // The reverse of PathCartella_Aggiungi above is applied before the name goes into the field,
    // so the field keeps the form that the next Browse expects. An empty choice leaves the old
    // name in place.
    if (!chosen.isEmpty())
        previousYearFileLineEdit->setText(document->PathCartella_Rimuovi(chosen));
}

// ---------------------------------------------------------------------------
// Address

TabContBaseIndirizzi::TabContBaseIndirizzi(DatiBaseCartella &, DatiBaseConta &datiConta, QWidget *parent)
    : TabWidgetBase(parent)
    , m_datiConta(datiConta)
{
    setWindowTitle(tr("Address"));
    resize(520, 360);
    auto edit = [this](const char *name) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QLatin1String(name));
        return line;
    };
    companyLineEdit = edit("companyLineEdit");
    nameLineEdit = edit("nameLineEdit");
    street1LineEdit = edit("street1LineEdit");
    street2LineEdit = edit("street2LineEdit");
    zipLineEdit = edit("zipLineEdit");
    cityLineEdit = edit("cityLineEdit");
    stateLineEdit = edit("stateLineEdit");
    countryLineEdit = edit("countryLineEdit");
    webLineEdit = edit("webLineEdit");
    emailLineEdit = edit("emailLineEdit");
    phoneLineEdit = edit("phoneLineEdit");
    faxLineEdit = edit("faxLineEdit");
    fiscalNumberLineEdit = edit("fiscalNumberLineEdit");
    vatNumberLineEdit = edit("vatNumberLineEdit");
    // Each entry is a label with one or two fields. A null third element means a single field,
    // which then spans both field columns; with two fields the label's shortcut target is the
    // first one.
    const QList<std::tuple<QString, QLineEdit *, QLineEdit *>> rows{
        {tr("Company"), companyLineEdit, nullptr},
        {tr("Name"), nameLineEdit, nullptr},
        {tr("Address 1"), street1LineEdit, nullptr},
        {tr("Address 2"), street2LineEdit, nullptr},
        {tr("Zip / City"), zipLineEdit, cityLineEdit},
        {tr("State / Country"), stateLineEdit, countryLineEdit},
        {tr("Web / Email"), webLineEdit, emailLineEdit},
        {tr("Phone / Fax"), phoneLineEdit, faxLineEdit},
        {tr("Fiscal number"), fiscalNumberLineEdit, nullptr},
        {tr("VAT/Sales tax number"), vatNumberLineEdit, nullptr},
    };
    auto *grid = new QGridLayout(this);
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(etichetta(std::get<0>(row), std::get<1>(row), this), r, 0);
        if (std::get<2>(row)) {
            grid->addWidget(std::get<1>(row), r, 1);
            grid->addWidget(std::get<2>(row), r, 2);
        } else {
            grid->addWidget(std::get<1>(row), r, 1, 1, 2);
        }
        ++r;
    }
    // After the loop r is the number of rows, 10 here. Rows 0 to 9 hold the fields, and the empty
    // row 10 takes the spare height and keeps them at the top.
    grid->setRowStretch(r, 1);
    AggiornaDatiDialog();
}

// The single table that ties each field to its place in m_datiConta. Loading and saving both go
// through it, so a pairing changed here changes in both directions at once: a State typed as "TI"
// goes to csAddressCountry and is shown again under State. The pointers lead into the caller's
// object, and are writable although the method is const. A new address field needs an entry here
// as well as in the constructor's rows.
QList<QPair<QLineEdit *, QString *>> TabContBaseIndirizzi::campi() const
{
    DatiBaseConta &d = m_datiConta;
    // State and Country are crosswise on purpose: stored files keep the
    // State field under the country key and the Country field under the
    // region key.
    return {{companyLineEdit, &d.csAddressCompany},     {nameLineEdit, &d.csAddressName},
            {street1LineEdit, &d.csAddressStreet1},     {street2LineEdit, &d.csAddressStreet2},
            {zipLineEdit, &d.csAddressZip},             {cityLineEdit, &d.csAddressCity},
            {stateLineEdit, &d.csAddressCountry},       {countryLineEdit, &d.csAddressRegion},
            {webLineEdit, &d.csAddressWeb},             {emailLineEdit, &d.csAddressEmail},
            {phoneLineEdit, &d.csAddressPhone},         {faxLineEdit, &d.csAddressFax},
            {fiscalNumberLineEdit, &d.csAddressFiscalNumber}, {vatNumberLineEdit, &d.csAddressVatNumber}};
}

void TabContBaseIndirizzi::AggiornaDatiDialog()
{
    for (const auto &field : campi())
        field.first->setText(*field.second);
}

// Writes the texts exactly as typed, without trimming, through the pointers that campi returns.
bool TabContBaseIndirizzi::LeggiDatiDialog()
{
    for (const auto &field : campi())
        *field.second = field.first->text();
    return true;
}

// ---------------------------------------------------------------------------
// VAT

TabContBaseIva::TabContBaseIva(DatiBaseConta &datiConta, ContBase &conta, QWidget *parent)
    : TabWidgetBase(parent)
    , m_datiConta(datiConta)
    , m_conta(conta)
{
    setWindowTitle(tr("VAT/Sales tax"));
    resize(480, 280);
    vatAccountComboBox = new QComboBox(this);
    vatAccountComboBox->setObjectName(QStringLiteral("vatAccountComboBox"));
    vatAccountComboBox->setEditable(true);
    vatRoundingLineEdit = new QLineEdit(this);
    vatRoundingLineEdit->setObjectName(QStringLiteral("vatRoundingLineEdit"));
    vatRoundingLineEdit->setValidator(new QDoubleValidator(vatRoundingLineEdit));
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    costCenter1ComboBox = combo("costCenter1ComboBox");
    costCenter2ComboBox = combo("costCenter2ComboBox");
    costCenter3ComboBox = combo("costCenter3ComboBox");
    auto *grid = new QGridLayout;
    grid->addWidget(etichetta(tr("VAT Account"), vatAccountComboBox, this), 0, 0);
    grid->addWidget(vatAccountComboBox, 0, 1);
    grid->addWidget(etichetta(tr("VAT/Sales tax rounding"), vatRoundingLineEdit, this), 1, 0);
    grid->addLayout(conStretch(vatRoundingLineEdit), 1, 1);
    grid->addWidget(etichetta(tr("Cost center 1 (CC1)"), costCenter1ComboBox, this), 2, 0);
    grid->addWidget(costCenter1ComboBox, 2, 1);
    grid->addWidget(etichetta(tr("Cost center 2 (CC2)"), costCenter2ComboBox, this), 3, 0);
    grid->addWidget(costCenter2ComboBox, 3, 1);
    grid->addWidget(etichetta(tr("Cost center 3 (CC3)"), costCenter3ComboBox, this), 4, 0);
    grid->addWidget(costCenter3ComboBox, 4, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addStretch(1);

    m_contiModel = new ZelPairModel(this);
    m_importiModel = new ZelPairModel(this);
    vatAccountComboBox->setModel(m_contiModel);
    vatAccountComboBox->setModelColumn(1);
    // The three combos share one model, as their choices are the same; each keeps its own current
    // row.
    for (QComboBox *c : {costCenter1ComboBox, costCenter2ComboBox, costCenter3ComboBox}) {
        c->setModel(m_importiModel);
        c->setModelColumn(1);
    }

    ClasseListaConti accounts;
    ClasseListaConti::ParamAddConti options;
    options.tab = false;
    // In double-entry accounting the choice is narrowed to balance accounts, and with several
    // currencies also to those in the basic currency. Otherwise the options stay without these
    // limits.
    if (m_conta.IsDoppia()) {
        options.soloBilancio = true;
        if (m_datiConta.MultiDivisa)
            options.divisa = m_datiConta.DivisaBase;
    }
    // The empty account goes in first so that it is row 0, the row AggiornaDatiDialog falls back
    // to when the stored VAT account is not in the list.
    accounts.AddConto(QString());
    if (m_conta.GetTabConti())
        accounts.AddConti(m_conta.GetTabConti(), options);
    if (m_conta.GetTabCategorie())
        accounts.AddConti(m_conta.GetTabCategorie(), options);
    RiempiModello(m_contiModel, accounts.GetLista());
    // The keys are the numbers stored in the CC1, CC2 and CC3 settings, converted with toInt on
    // saving. Changing a key would change the meaning of files already saved, while the texts can
    // be reworded freely.
    m_importiModel->zelAddPair(QStringLiteral("0"), tr("Use transaction amount"));
    m_importiModel->zelAddPair(QStringLiteral("1"), tr("Use amount inclusive VAT/Sales tax"));
    m_importiModel->zelAddPair(QStringLiteral("2"), tr("Use amount without VAT/Sales tax"));
    AggiornaDatiDialog();
}

// Looks up each stored value by key and falls back to row 0 when it is missing. A stored cost
// center value of 7, for example, matches none of the keys "0", "1" and "2", so the first choice
// is shown, and a later LeggiDatiDialog stores 0.
void TabContBaseIva::AggiornaDatiDialog()
{
    vatRoundingLineEdit->setText(m_datiConta.RoundingIva);
    const int row = m_contiModel->zelFindRowFromKey(m_datiConta.ContoIva, 0);
    vatAccountComboBox->setCurrentIndex(row >= 0 ? row : 0);
    const QList<QPair<QComboBox *, qint32>> centres{{costCenter1ComboBox, m_datiConta.CC1_RegIva_usaImporto},
                                                    {costCenter2ComboBox, m_datiConta.CC2_RegIva_usaImporto},
                                                    {costCenter3ComboBox, m_datiConta.CC3_RegIva_usaImporto}};
    for (const auto &centre : centres) {
        const int r = m_importiModel->zelFindRowFromKey(QString::number(centre.second), 0);
        centre.first->setCurrentIndex(r >= 0 ? r : 0);
    }
}

bool TabContBaseIva::LeggiDatiDialog()
{
    m_datiConta.ContoIva = ChiaveCorrente(vatAccountComboBox, m_contiModel);
    // Two decimals, rounded half up, apply only when the accounting has no document to supply its
    // own rounding.
    CArrotonda rounding(2, CArrotonda::ARROT_HALF_UP);
    if (ZelCartella *document = m_conta.GetZelCartella())
        rounding = document->GetDatiBase().GetArrotonda();
    m_datiConta.RoundingIva = numeroMemorizzato(vatRoundingLineEdit->text(), rounding);
    m_datiConta.CC1_RegIva_usaImporto = ChiaveCorrente(costCenter1ComboBox, m_importiModel).toInt();
    m_datiConta.CC2_RegIva_usaImporto = ChiaveCorrente(costCenter2ComboBox, m_importiModel).toInt();
    m_datiConta.CC3_RegIva_usaImporto = ChiaveCorrente(costCenter3ComboBox, m_importiModel).toInt();
    return true;
}

// ---------------------------------------------------------------------------
// Second currency (income and expense)

TabContBaseMulti::TabContBaseMulti(DatiBaseConta &datiConta, ContBase &conta, QWidget *parent)
    : TabWidgetBase(parent)
    , m_datiConta(datiConta)
    , m_conta(conta)
{
    setWindowTitle(tr("Currency 2"));
    resize(480, 280);
    symbolComboBox = new QComboBox(this);
    symbolComboBox->setObjectName(QStringLiteral("symbolComboBox"));
    symbolComboBox->setEditable(true);
    decimalPointsSpinBox = new QSpinBox(this);
    decimalPointsSpinBox->setObjectName(QStringLiteral("decimalPointsSpinBox"));
    decimalPointsSpinBox->setRange(0, 99);
    multiplierLineEdit = new QLineEdit(this);
    multiplierLineEdit->setObjectName(QStringLiteral("multiplierLineEdit"));
    multiplierLineEdit->setValidator(new QDoubleValidator(multiplierLineEdit));
    exchangeRateLineEdit = new QLineEdit(this);
    exchangeRateLineEdit->setObjectName(QStringLiteral("exchangeRateLineEdit"));
    exchangeRateLineEdit->setValidator(new QDoubleValidator(exchangeRateLineEdit));
    auto *grid = new QGridLayout;
    grid->addWidget(etichetta(tr("Symbol"), symbolComboBox, this), 0, 0);
    grid->addWidget(symbolComboBox, 0, 1);
    grid->addWidget(etichetta(tr("Decimal points"), decimalPointsSpinBox, this), 1, 0);
    grid->addWidget(decimalPointsSpinBox, 1, 1);
    grid->addWidget(etichetta(tr("Multiplier"), multiplierLineEdit, this), 2, 0);
    grid->addWidget(multiplierLineEdit, 2, 1);
    grid->addWidget(etichetta(tr("Exchange rate"), exchangeRateLineEdit, this), 3, 0);
    grid->addWidget(exchangeRateLineEdit, 3, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addStretch(1);

    m_diviseModel = new ZelPairModel(this);
    symbolComboBox->setModel(m_diviseModel);
    symbolComboBox->setModelColumn(1);
    m_divise = ListaDiviseStandard();
    // The stored currency is listed even when the rate list lacks it, so
    // that confirming without touching the field keeps it.
    if (!m_datiConta.Divisa2.isEmpty() && m_divise.FindValueUguale(1, m_datiConta.Divisa2) < 0) {
        ContCampo entry;
        entry.CampoDatiSet(1, m_datiConta.Divisa2);
        entry.CampoDatiSet(3, m_datiConta.Divisa2);
        m_divise.AddContCampo(entry);
    }
    AggiornaDatiDialog();
}

void TabContBaseMulti::AggiornaDatiDialog()
{
    RiempiModello(m_diviseModel, m_divise);
    // The order matters: selecting the row puts the list text in the field, and setEditText then
    // replaces it with the stored symbol. Setting the text does not move the current row, which is
    // what LeggiDatiDialog reads.
    symbolComboBox->setCurrentIndex(m_diviseModel->zelFindRowFromKey(m_datiConta.Divisa2, 0));
    symbolComboBox->setEditText(m_datiConta.Divisa2);
    decimalPointsSpinBox->setValue(m_datiConta.ArrotondaDivisa2.GetDecimals());
    multiplierLineEdit->setText(senzaZeriFinali(m_datiConta.Divisa2_Molt));
    // The zeros are removed while the rate is still in stored form, because senzaZeriFinali looks
    // for a point; only then is it converted for display.
    CStringW rate = senzaZeriFinali(m_datiConta.Divisa2_Cambio);
    rate.ConvSNumToIntNum();
    exchangeRateLineEdit->setText(rate);
}

// Reads the fields and then adjusts the decimals of the second currency to the basic one.
// DivisaBase is taken as it stands in m_datiConta at this moment, so the outcome depends on
// whether the Accounting page has already written its choice. With no current row Divisa2 keeps
// its stored value.
bool TabContBaseMulti::LeggiDatiDialog()
{
    const int row = symbolComboBox->currentIndex();
    if (row >= 0 && row < m_diviseModel->rowCount())
        m_datiConta.Divisa2 = m_diviseModel->zelGetKey(row).toUpper();
    m_datiConta.ArrotondaDivisa2.SetDecimals(decimalPointsSpinBox->value());
    CArrotonda documentRounding(2, CArrotonda::ARROT_HALF_UP);
    if (ZelCartella *document = m_conta.GetZelCartella())
        documentRounding = document->GetDatiBase().GetArrotonda();
    // When both currencies are the same, the second takes over the whole rounding of the document,
    // and the number typed in the spin box is dropped.
    if (m_datiConta.Divisa2 == m_datiConta.DivisaBase) {
        m_datiConta.ArrotondaDivisa2 = documentRounding;
        decimalPointsSpinBox->setValue(documentRounding.GetDecimals());
    } else if (m_datiConta.ArrotondaDivisa2.GetDecimals() > m_datiConta.ArrotondaDivisaBase.GetDecimals()) {
        // The second currency never keeps more decimals than the basic one: with 2 for the basic
        // currency, a typed 4 becomes 2, while a typed 0 stays 0. The spin box is set again so
        // that it shows what was stored.
        m_datiConta.ArrotondaDivisa2.SetDecimals(m_datiConta.ArrotondaDivisaBase.GetDecimals());
        decimalPointsSpinBox->setValue(m_datiConta.ArrotondaDivisa2.GetDecimals());
    }
    // Multiplier and rate are kept to twelve decimals, far finer than amounts, but with the
    // document's rounding type. The zeros this can leave at the end are the ones
    // AggiornaDatiDialog strips for display.
    const CArrotonda twelve(12, documentRounding.GetRoundingType());
    m_datiConta.Divisa2_Molt = numeroMemorizzato(multiplierLineEdit->text(), twelve);
    m_datiConta.Divisa2_Cambio = numeroMemorizzato(exchangeRateLineEdit->text(), twelve);
    return true;
}

// ---------------------------------------------------------------------------
// The dialog

DlgContBaseImpostazioniBase::DlgContBaseImpostazioniBase(DatiBaseCartella &datiBase, DatiBaseConta &datiConta,
                                                         ContBase &conta, QWidget *parent)
    : DlgContBaseImpostazioniBase(datiBase, datiConta, conta, parent, true)
{
}

// With addPages false the dialog is built without tabs, and AggiungiPagine must be called
// afterwards. This matters to a derived class: while this constructor runs, C++ does not yet
// dispatch virtual calls to the derived class's overrides.
DlgContBaseImpostazioniBase::DlgContBaseImpostazioniBase(DatiBaseCartella &datiBase, DatiBaseConta &datiConta,
                                                         ContBase &conta, QWidget *parent, bool addPages)
    : DlgTabBase(parent)
    , m_datiBase(datiBase)
    , m_datiConta(datiConta)
    , m_conta(conta)
{
    setWindowTitle(tr("File and accounting properties"));
    // Wide enough for the tab titles of a VAT multi-currency accounting.
    resize(640, 420);
    if (addPages)
        AggiungiPagine();
}

QString DlgContBaseImpostazioniBase::GetDlgTitle() const
{
    return tr("File and accounting properties");
}

// Makes the second currency page, separately from AggiungiPagine, which asks for it only when the
// accounting is multi-currency.
TabWidgetBase *DlgContBaseImpostazioniBase::PaginaMulti()
{
    return new TabContBaseMulti(m_datiConta, m_conta);
}

// Adds the tabs in the order they appear. The pages get the dialog's own references, so they all
// work on the same two data objects and see each other's changes once written. Calling it twice
// would add the tabs twice.
void DlgContBaseImpostazioniBase::AggiungiPagine()
{
    addTab(new TabContBaseBase(m_datiBase, m_datiConta));
    addTab(new TabContBaseOpzioni(m_datiConta, m_conta));
    addTab(new TabContBaseIndirizzi(m_datiBase, m_datiConta));
    // The kind's flags are read from the live accounting; the copy holds the same.
    if (m_conta.GetDatiBaseConta().MultiDivisa)
        addTab(PaginaMulti());
    if (m_conta.GetDatiBaseConta().ConIva)
        addTab(new TabContBaseIva(m_datiConta, m_conta));
    // These last three pages are added for every kind of accounting, and edit only the file's
    // data, not the accounting's.
    addTab(new TabZelCartellaVaria(m_datiBase));
    addTab(new TabZelCartellaPassword(m_datiBase));
    addTab(new TabZelCartellaTesti(m_datiBase.varLibereChiave, m_datiBase.varLibereValore));
}
