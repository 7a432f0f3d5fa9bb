/*
 * Provides two settings pages that share the caller's parameter record. TabPreferito edits the
 * name, description and flags of one composition; the name stays outside the record and is fetched
 * through IdPreferito. TabPreferiti manages the whole list, where the last selected composition is
 * the one in use and the record holds its working values. Changing the one in use follows a fixed
 * order: announce the save, store the record, change the selection, load the record anew and
 * announce the load. The list object is the source of truth, and the table is rebuilt from it
 * after most commands.
 */
#include "ui/compositions/tabpreferito.h"

#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "base/messages/apptext.h"
#include "ui/dialogs/dlginputbox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Translations are looked up by context and source text together, so the two pages need separate
// helpers, and changing a context name or a text loses its existing translation.
QString trTabPreferito(const char *text)
{
    return QCoreApplication::translate("TabPreferito", text);
}

QString trTabPreferiti(const char *text)
{
    return QCoreApplication::translate("TabPreferiti", text);
}

} // namespace

// ---------------------------------------------------------------------------
// TabPreferito

TabPreferito::TabPreferito(const QString &idPreferito, ParametriDlgXML &record, const QStringList &names,
                           QWidget *parent)
    : TabWidgetBase(parent)
    , m_record(record)
    , m_idPreferito(idPreferito)
    , m_nomeIniziale(idPreferito == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT) ? QString() : idPreferito)
    , m_validator(names, m_nomeIniziale)
{
    // m_validator is built from m_nomeIniziale, and members are initialised in the order of their
    // declaration, so the class has to declare m_nomeIniziale first. The default composition gets
    // an empty initial name, which keeps its internal id out of the name field.
    setObjectName(QStringLiteral("TabPreferito"));
    resize(371, 170);
    setWindowTitle(trTabPreferito("Composition"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto *nameColumn = new QVBoxLayout;
    nameLineEdit = new QLineEdit(this);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    nameErrorLabel = PreferitiUi::creaErrorLabel(this);
    nameColumn->addWidget(nameLineEdit);
    nameColumn->addWidget(nameErrorLabel);
    form->addRow(new QLabel(trTabPreferito("Name"), this), nameColumn);
    descriptionLineEdit = new QLineEdit(this);
    descriptionLineEdit->setObjectName(QStringLiteral("descriptionLineEdit"));
    form->addRow(new QLabel(trTabPreferito("Description"), this), descriptionLineEdit);
    layout->addLayout(form);
    openDialogCheckBox = new QCheckBox(trTabPreferito("&Open settings dialog "), this);
    openDialogCheckBox->setObjectName(QStringLiteral("openDialogCheckBox"));
    layout->addWidget(openDialogCheckBox);
    readOnlyCheckBox = new QCheckBox(trTabPreferito("&Read only"), this);
    readOnlyCheckBox->setObjectName(QStringLiteral("readOnlyCheckBox"));
    layout->addWidget(readOnlyCheckBox);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *resetRow = new QHBoxLayout;
    resetButton = new QPushButton(trTabPreferito("Reset"), this);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    resetRow->addWidget(resetButton);
    resetRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(resetRow);
    setTabOrder(nameLineEdit, descriptionLineEdit);
    setTabOrder(descriptionLineEdit, openDialogCheckBox);
    setTabOrder(openDialogCheckBox, readOnlyCheckBox);
    setTabOrder(readOnlyCheckBox, resetButton);

    AggiornaDatiDialog();
    connect(nameLineEdit, &QLineEdit::textEdited, this, &TabPreferito::VerificaNome);
    connect(resetButton, &QPushButton::clicked, this, &TabPreferito::ReimpostaFavorito);
    connect(readOnlyCheckBox, &QCheckBox::toggled, this, &TabPreferito::AggiornaSoloLettura);
}

void TabPreferito::AggiornaDatiDialog()
{
    nameLineEdit->setText(m_nomeIniziale);
    descriptionLineEdit->setText(m_record.csDescrizioneParametri);
    openDialogCheckBox->setChecked(m_record.apriDialogoImpostazioni);
    readOnlyCheckBox->setChecked(m_record.soloLettura);
    // toggled fires only on a real change of state and is not yet connected during construction,
    // so the enabled state is set here explicitly.
    AggiornaSoloLettura();
    VerificaNome(m_nomeIniziale);
}

bool TabPreferito::LeggiDatiDialog()
{
    // A refused name stops the reading before the record is touched, so the record never receives
    // only part of the page. The name itself is not written to it.
    if (!ValuesValid())
        return false;
    m_record.csDescrizioneParametri = descriptionLineEdit->text();
    m_record.apriDialogoImpostazioni = openDialogCheckBox->isChecked();
    m_record.soloLettura = readOnlyCheckBox->isChecked();
    return true;
}

// The name is judged as the list will store it, trimmed: " Budget" would
// otherwise pass beside an existing "Budget" and then overwrite it.
bool TabPreferito::VerificaNome(const QString &text)
{
    QString message;
    const bool ok = m_validator.Validate(text.trimmed(), &message);
    nameErrorLabel->setText(message);
    nameErrorLabel->setVisible(!ok);
    return ok;
}

bool TabPreferito::ValuesValid()
{
    return VerificaNome(nameLineEdit->text());
}

QStringList TabPreferito::ValuesErrors()
{
    // Returns the reason left in the label by the last VerificaNome. The list has one entry even
    // for an accepted name, and that entry is then empty.
    return QStringList(nameErrorLabel->text());
}

bool TabPreferito::ValuesChanged()
{
    return nameLineEdit->text() != m_nomeIniziale || descriptionLineEdit->text() != m_record.csDescrizioneParametri;
}

bool TabPreferito::SoloLettura() const
{
    return readOnlyCheckBox->isChecked();
}

void TabPreferito::AggiornaSoloLettura()
{
    // The read-only box is left out of the loop on purpose: if it were disabled too, the user
    // could not lift the protection again. The casts give the initializer list a single element
    // type.
    const bool on = !readOnlyCheckBox->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(nameLineEdit), static_cast<QWidget *>(descriptionLineEdit),
                       static_cast<QWidget *>(openDialogCheckBox), static_cast<QWidget *>(resetButton)})
        w->setEnabled(on);
}

QString TabPreferito::IdPreferito() const
{
    // Gives the name to store under. " Budget " typed over another name yields "Budget"; a text
    // that trims to the initial name yields the original id. For the default composition the
    // initial name is empty, so an empty or blank field returns the default id and not an empty
    // name.
    const QString typed = nameLineEdit->text().trimmed();
    return typed == m_nomeIniziale ? m_idPreferito : typed;
}

QString TabPreferito::NomePreferito() const
{
    // This is the name for display, so unlike IdPreferito it compares and returns the text
    // untrimmed, and gives the default composition its translated title in place of its id.
    const QString typed = nameLineEdit->text();
    if (typed != m_nomeIniziale)
        return typed;
    if (m_idPreferito == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        return AppText(AppText::PREFERITI_DEFAULT).translate();
    return m_idPreferito;
}

QString TabPreferito::DescrPreferito() const
{
    return descriptionLineEdit->text();
}

void TabPreferito::ReimpostaFavorito()
{
    // The description identifies the composition to the user and is no setting, so it is carried
    // across InitValues. It comes from the record, so text still being typed in the field is not
    // included. The signal lets other pages reload the reset values.
    const QString description = m_record.csDescrizioneParametri;
    m_record.InitValues();
    m_record.csDescrizioneParametri = description;
    emit favoritoReimpostato();
}

// ---------------------------------------------------------------------------
// TabPreferiti

TabPreferiti::TabPreferiti(ClasseListaPreferiti &list, ParametriDlgXML &record, QWidget *parent)
    : TabWidgetBase(parent)
    , m_lista(list)
    , m_record(record)
{
    setObjectName(QStringLiteral("TabPreferiti"));
    resize(390, 361);
    setWindowTitle(trTabPreferiti("Compositionen"));
    auto *layout = new QVBoxLayout(this);
    favoritesLabel = new QLabel(trTabPreferiti("Compositionen"), this);
    favoritesLabel->setObjectName(QStringLiteral("favoritesLabel"));
    layout->addWidget(favoritesLabel);
    auto *row = new QHBoxLayout;
    favoritesList = new QTableView(this);
    favoritesList->setObjectName(QStringLiteral("favoritesList"));
    favoritesList->horizontalHeader()->setSortIndicatorShown(true);
    row->addWidget(favoritesList);
    auto *buttons = new QVBoxLayout;
    auto button = [this, buttons](const char *name, const char *text) {
        auto *b = new QPushButton(trTabPreferiti(text), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    setDefaultButton = button("setDefaultButton", "&Set as default (*)");
    renameButton = button("renameButton", "&Rename...");
    duplicateButton = button("duplicateButton", "Du&plicate...");
    newButton = button("newButton", "&New...");
    deleteButton = button("deleteButton", "&Delete");
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(buttons);
    layout->addLayout(row);

    // Column 0 holds the name as key and is hidden later, column 1 shows it and column 2 holds the
    // description. The commands read the key from column 0, whichever column is current.
    m_model = new QStandardItemModel(0, 3, this);
    favoritesList->setModel(m_model);
    favoritesList->verticalHeader()->hide();
    favoritesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    favoritesList->setSelectionMode(QAbstractItemView::SingleSelection);

    // An empty list gets a first composition under a generated name, so that there is one to
    // select and load. It must be stored and selected before CambiaPreferito, which loads the last
    // used one into the record.
    if (m_lista.NumeroDiPreferiti() == 0) {
        const QString name = m_lista.GetNomeNuovoPreferito(QString());
        m_lista.SalvaFavorito(name, QDomNode());
        m_lista.SetUltimoSelezionato(name);
        CambiaPreferito(true);
    }
    AggiornaDatiDialog();
    connect(setDefaultButton, &QPushButton::clicked, this, &TabPreferiti::CmSetPredefinito);
    connect(renameButton, &QPushButton::clicked, this, &TabPreferiti::CmRename);
    connect(duplicateButton, &QPushButton::clicked, this, &TabPreferiti::CmDuplicate);
    connect(newButton, &QPushButton::clicked, this, &TabPreferiti::CmCreate);
    connect(deleteButton, &QPushButton::clicked, this, &TabPreferiti::CmDelete);
    // setModel gives the view a new selection model, so this connection has to come after it; made
    // earlier, it would listen to the replaced one.
    connect(favoritesList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TabPreferiti::CmSelect);
    connect(m_model, &QStandardItemModel::dataChanged, this, &TabPreferiti::CmDataChanged);
}

void TabPreferiti::AggiornaDatiDialog()
{
    // Rebuilding the rows moves the current row. Unblocked, that would run CmSelect, which stores
    // the record and switches the composition in the middle of the refresh.
    const QSignalBlocker blockSelection(favoritesList->selectionModel());
    const QSignalBlocker blockModel(m_model);
    m_model->removeRows(0, m_model->rowCount());
    m_entries.clear();
    m_lista.ConvertToContCampoList(m_entries, false);
    m_model->setHorizontalHeaderLabels({trTabPreferiti("Id"), trTabPreferiti("Name"), trTabPreferiti("Description")});
    favoritesList->horizontalHeader()->setStretchLastSection(true);
    favoritesList->setColumnHidden(0, true);
    // Row i of the table is entry i of m_entries. CmDelete relies on this when it removes the same
    // index from both.
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString name = m_entries.GetReturnValueAtIndex(i);
        auto *id = new QStandardItem(name);
        id->setEditable(false);
        auto *shown = new QStandardItem(name);
        shown->setEditable(false);
        auto *description = new QStandardItem(m_lista.GetDescrizionePreferito(name));
        m_model->appendRow({id, shown, description});
    }
    // If the last selected name is not in the table, row 0 is merely highlighted: with the signals
    // blocked, the list's own selection does not change. An empty table gets no current row.
    int current = rigaDelNome(m_lista.GetUltimoSelezionato());
    if (current < 0 && m_model->rowCount() > 0)
        current = 0;
    if (current >= 0)
        favoritesList->setCurrentIndex(m_model->index(current, 1));
    // The blocker kept the view from hearing the reset; let it repaint.
    favoritesList->viewport()->update();
}

int TabPreferiti::rigaDelNome(const QString &name) const
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->item(r, 0)->text() == name)
            return r;
    return -1;
}

QString TabPreferiti::LeggiNomeSelezionato() const
{
    const QModelIndex current = favoritesList->currentIndex();
    if (!current.isValid())
        return QString();
    return m_model->item(current.row(), 0)->text();
}

// An empty or blank name and one that the list already has are both refused. There is no message:
// the callers just stop.
bool TabPreferiti::ControllaNuovoNomePreferito(QString name) const
{
    name = name.trimmed();
    return !name.isEmpty() && !m_lista.EsistePreferito(name);
}

// Loads the composition that the list names as last used, so SetUltimoSelezionato has to come
// before this call. The signal follows the load, so that listeners find the new values in the
// record.
void TabPreferiti::CambiaPreferito(bool emitLoaded)
{
    m_lista.UtilizzaUltimoUsato(m_record);
    if (emitLoaded)
        emit favoritoCaricato(m_lista.GetUltimoSelezionato());
}

void TabPreferiti::CmSelect()
{
    const QString name = LeggiNomeSelezionato();
    // Stops when the row shown is already the one in use; otherwise a mere refocus would store and
    // reload it.
    if (name.isEmpty() || name == m_lista.GetUltimoSelezionato())
        return;
    // Say "A" is in use and the user moves to "B". Listeners first get the chance to write their
    // pending values into the record, which is stored while "A" is still the last selected; only
    // then is "B" selected and loaded. Selecting first would put the values of "A" under "B". A
    // listener on a queued connection would run too late for the save.
    emit favoritoVerraSalvato();
    m_lista.SalvaFavorito_InUso(m_record);
    m_lista.SetUltimoSelezionato(name);
    CambiaPreferito(true);
}

void TabPreferiti::CmSetPredefinito()
{
    LeggiDatiDialog();
    m_lista.SetPredefinito(LeggiNomeSelezionato());
    AggiornaDatiDialog();
}

void TabPreferiti::CmDataChanged(const QModelIndex &topLeft)
{
    if (topLeft.column() != 2)
        return;
    const QString name = m_model->item(topLeft.row(), 0)->text();
    const QString text = m_model->item(topLeft.row(), 2)->text();
    // The record holds the values of the composition in use, so storing it for another row would
    // mix two compositions. An unchanged text needs no save.
    if (name != m_lista.GetUltimoSelezionato() || text == m_record.csDescrizioneParametri)
        return;
    m_record.csDescrizioneParametri = text;
    m_lista.SalvaFavorito_InUso(m_record);
}

// value goes in as the suggested text and comes back as the text entered; on cancel it keeps its
// old content. The callers trim and check it.
bool TabPreferiti::ChiediNome(const QString &label, QString &value)
{
    DlgInputBox box(label, value, this);
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.ValoreLetto;
    return true;
}

void TabPreferiti::creaNuovo(bool reset)
{
    // The composition in use is stored before InitValues because both work on the same record; the
    // other way round, its unsaved settings would be lost. Without reset, the new composition
    // starts as a copy of these values.
    emit favoritoVerraSalvato();
    m_lista.SalvaFavorito_InUso(m_record);
    if (reset)
        m_record.InitValues();
    QString name = m_lista.GetNomeNuovoPreferito(QString());
    if (!ChiediNome(trTabPreferiti("New"), name))
        return;
    name = name.trimmed();
    if (!ControllaNuovoNomePreferito(name))
        return;
    m_lista.SalvaFavorito(name, m_record);
    m_lista.SetUltimoSelezionato(name);
    CambiaPreferito(true);
    AggiornaDatiDialog();
}

void TabPreferiti::CmRename()
{
    const QString oldName = LeggiNomeSelezionato();
    if (oldName.isEmpty())
        return;
    QString name = oldName;
    if (!ChiediNome(trTabPreferiti("Rename"), name))
        return;
    name = name.trimmed();
    // Comparing after the trim makes "Budget " a rename of "Budget" to itself, which ends here and
    // does not reach the check for existing names.
    if (name == oldName)
        return;
    // Pending edits exist only for the composition in use. They are stored while it still bears
    // the old name, so that the rename takes them along and the reload below does not discard
    // them.
    if (oldName == m_lista.GetUltimoSelezionato()) {
        emit favoritoVerraSalvato();
        m_lista.SalvaFavorito_InUso(m_record);
    }
    if (!ControllaNuovoNomePreferito(name))
        return;
    const QString renamed = m_lista.RinominaFavorito(oldName, name);
    // Uses the name returned by the list, not the typed one, and reloads only when the renamed
    // composition is the one in use.
    if (renamed == m_lista.GetUltimoSelezionato())
        CambiaPreferito(true);
    AggiornaDatiDialog();
}

void TabPreferiti::CmDelete()
{
    const QModelIndex current = favoritesList->currentIndex();
    // The last remaining composition cannot be deleted, so the page always keeps one to work on.
    if (m_model->rowCount() <= 1 || !current.isValid())
        return;
    const int row = current.row();
    const QString name = m_model->item(row, 0)->text();
    // Noted before the deletion, since afterwards the list may name another composition as last
    // selected.
    const bool wasInUse = name == m_lista.GetUltimoSelezionato();
    if (!m_lista.EliminaPreferito(name))
        return;
    {
        // Removing the current row makes the view pick another, and an unblocked signal would run
        // CmSelect while m_entries still contains the deleted entry.
        const QSignalBlocker block(favoritesList->selectionModel());
        m_model->removeRow(row);
    }
    m_entries.EliminaContCampoAtIndex(row);
    if (wasInUse) {
        // Moving to the row above is a row change, which makes its
        // composition the one in use; after the first row the store
        // chooses (the default one, else a new one).
        if (row > 0) {
            // Removing the row may already have moved the view's current
            // row there without a signal: run the row change explicitly.
            {
                const QSignalBlocker block(favoritesList->selectionModel());
                favoritesList->setCurrentIndex(m_model->index(row - 1, 0));
            }
            CmSelect();
        } else {
            const QSignalBlocker block(favoritesList->selectionModel());
            favoritesList->setCurrentIndex(m_model->index(0, 0));
        }
        CambiaPreferito(true);
    }
    // Rebuilding from the list also shows a composition that the list itself created or chose
    // during the deletion, and puts the current row on the one in use.
    AggiornaDatiDialog();
}
