/*
 * Label printing and email copying on top of the plain document window. Both commands resolve the
 * current view into one block through selezioneCorrente and stop when that fails. Preview requests
 * arrive by composition id in PreferitiVisualizza and end in AnteprimaPreferito with an
 * EtichetteCreator, while CopyEmail walks the rows itself and puts a text on the clipboard. The
 * delimiter lives in the document's system keys, so it is kept from one run to the next. The copy
 * action has to exist before the menus are built, because the menu takes it in.
 */
#include "ui/zelapp/rubrica/rubrbasewindow.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/rubrica/dlgcopiaemail.h"
#include "ui/zelapp/rubrica/etichettecreator.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMimeData>

namespace {

// These three strings together address the stored delimiter. It is read and written with the same
// three, so a change to one of them loses the delimiters already kept in documents.
const char kSezione[] = "RUBR";
const char kChiave[] = "LISTAEMAILS";
const char kSottoChiave[] = "Separatore";
// The Email column of the address book.
const qint32 kNcdEmail = 1026;

} // namespace

RubrBaseWindow::RubrBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ZelDataWindow(document, parent, flags)
{
    // The qualified calls run this class's versions, which is also all a virtual call could reach
    // from a constructor. The texts come last because retranslateUi skips a menu or action that is
    // still null.
    RubrBaseWindow::CreateActions();
    CreateMenus();
    RubrBaseWindow::retranslateUi();
}

RubrBaseWindow::~RubrBaseWindow() = default;

ZelRubrica *RubrBaseWindow::GetRubrica() const
{
    return dynamic_cast<ZelRubrica *>(GetZelAction());
}

void RubrBaseWindow::CreateActions()
{
    // A second call keeps the existing action, so CopyEmail stays connected once and does not run
    // twice for one click.
    if (m_actCopiaEmail)
        return;
    m_actCopiaEmail = new QAction(this);
    m_actCopiaEmail->setObjectName(QStringLiteral("actCopiaEmail"));
    connect(m_actCopiaEmail, &QAction::triggered, this, &RubrBaseWindow::CopyEmail);
}

void RubrBaseWindow::CreateMenus()
{
    m_applicationMenus.clear();
    m_menuEtichette = new QMenu(this);
    m_menuEtichette->setObjectName(QStringLiteral("menuEtichette"));
    m_menuStampa = new MenuPreferitiApp(GetZelAction(), QLatin1String(ZelRubrica::ID_PREFERITI_ETICHETTE), this);
    m_menuStampa->setObjectName(QStringLiteral("menuPreferitiEtichette"));
    m_menuStampa->Connect(this);
    m_menuEtichette->addMenu(m_menuStampa);
    m_menuEtichette->addSeparator();
    m_menuEtichette->addAction(m_actCopiaEmail);
    m_applicationMenus << m_menuEtichette;
}

void RubrBaseWindow::retranslateUi()
{
    // The base texts come first. The null tests let the method run at a time when the menus and
    // the action are not made yet.
    ZelDataWindow::retranslateUi();
    if (m_menuEtichette)
        m_menuEtichette->setTitle(tr("Label&1"));
    if (m_menuStampa)
        m_menuStampa->setTitle(tr("Print Label"));
    if (m_actCopiaEmail)
        m_actCopiaEmail->setText(tr("Cop&y email list..."));
}

bool RubrBaseWindow::OpenHelp()
{
    ZDTabDati *table = CurrentZelDataTable();
    return MostraAiutoConta(QStringLiteral("labels::") + (table ? table->GetNameXML() : QString()));
}

IParametriEditor *RubrBaseWindow::PreferitiGetEditor(const QString &id)
{
    if (id == QLatin1String(ZelRubrica::ID_PREFERITI_ETICHETTE)) {
        TabDatiView *view = CurrentZelDataView();
        ZelRubrica *rubrica = GetRubrica();
        ZDTabDati *table = CurrentZelDataTable();
        // An editor needs the view, the address book and the table together; when one is missing
        // the request goes on to the base class.
        if (view && rubrica && table)
            return new EtichetteCreator(rubrica, table, view->GetTabDatiSelection());
    }
    return ZelDataWindow::PreferitiGetEditor(id);
}

bool RubrBaseWindow::PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags)
{
    if (id == QLatin1String(ZelRubrica::ID_PREFERITI_ETICHETTE)) {
        AnteprimaEtichetta(name, flags);
        // AnteprimaEtichetta returns nothing, so true means only that the id was taken here; a
        // refused selection gives true as well.
        return true;
    }
    // The export compositions of every document window.
    return ZelDataWindow::PreferitiVisualizza(id, name, flags);
}

bool RubrBaseWindow::selezioneCorrente(TabDatiSelection &selection)
{
    TabDatiView *view = CurrentZelDataView();
    // No view or no table ends silently; only several blocks produce a message. The caller's
    // selection is written on success alone.
    if (!view || !CurrentZelDataTable())
        return false;
    const TabViewSelection blocks = view->GetTabViewSelection();
    if (!blocks.isContiguos()) {
        if (MsgMgr *messages = ToolMgr::GetMsgMgr())
            messages->Aggiungi(AppMsg(AppMsg::ERR_SELEZIONENONCONTIGUA), static_cast<ZelCartella *>(nullptr));
        return false;
    }
    // The current cell alone is where the cursor stands, not a choice.
    if (blocks.isEmpty() && !blocks.isRowSelection()) {
        // Just the view's column list is kept and the row range is dropped, which makes the
        // commands work on the whole table.
        ColonnaList visible = view->GetTabDatiSelection().vista;
        selection = TabDatiSelection(visible);
    } else {
        selection = view->GetTabDatiSelection();
    }
    return true;
}

void RubrBaseWindow::AnteprimaEtichetta(const QString &name, VisualizzaFlags flags)
{
    ZelRubrica *rubrica = GetRubrica();
    ZDTabDati *table = CurrentZelDataTable();
    TabDatiSelection selection{ColonnaList()};
    // selezioneCorrente stands last, so its message about several blocks appears only when the
    // document, the address book and the table are all there.
    if (!GetZelCartella() || !rubrica || !table || !selezioneCorrente(selection))
        return;
    IPreferiti list = rubrica->PreferitiEtichette();
    // The creator ends with this method, so AnteprimaPreferito has to be finished with it when it
    // returns.
    EtichetteCreator creator(rubrica, table, selection);
    AnteprimaPreferito(creator, list, name, flags);
}

bool RubrBaseWindow::ChiediCopiaEmail(QString &delimiter, bool &selectedOnly)
{
    DlgCopiaEmail dialog(delimiter, selectedOnly, this);
    return dialog.exec() == QDialog::Accepted;
}

void RubrBaseWindow::CopyEmail()
{
    ZelCartella *document = GetZelCartella();
    ZDTabDati *table = CurrentZelDataTable();
    TabDatiSelection selection{ColonnaList()};
    if (!document || !table || !selezioneCorrente(selection))
        return;
    // A table without the Email column (a label list, a table of the
    // user's) has no address to copy: say so, and leave whatever the
    // clipboard holds in place instead of emptying it.
    if (!table->GetColonnaList().NcdFindColonna(kNcdEmail)) {
        if (MsgMgr *messages = ToolMgr::GetMsgMgr()) {
            AppMsg text(AppMsg::ERR_CMDCOLNONTROVATA);
            text.addArg(QStringLiteral("Email"));
            messages->Aggiungi(text, table, -1, 0);
        }
        return;
    }
    // Only the dialog's starting choice: a real block proposes the selected rows, the whole table
    // proposes all rows.
    bool selectedOnly = !selection.tabellaIntera;
    QString delimiter;
    document->SysKey_GetValue(delimiter, QLatin1String(kSezione), QLatin1String(kChiave),
                              QLatin1String(kSottoChiave));
    // A document with no stored delimiter, or with an empty one, starts the dialog with a
    // semicolon.
    if (delimiter.isEmpty())
        delimiter = QStringLiteral(";");
    if (!ChiediCopiaEmail(delimiter, selectedOnly))
        return;
    // Stored only after the dialog is accepted, and before the rows are read, so the choice is
    // remembered even when no address is found.
    document->SysKey_SetValue(delimiter, QLatin1String(kSezione), QLatin1String(kChiave),
                              QLatin1String(kSottoChiave));
    const RigaList *rows = table->GetRigaList();
    qint64 first = 0;
    qint64 last = rows->size() - 1;
    if (selectedOnly) {
        // The block is cut to the rows that exist: with 10 rows, a block from 3 to 20 gives 3 to
        // 9. An empty table has last at -1, and the loop does not run.
        first = qMax<qint64>(0, selection.primaRiga);
        last = qMin<qint64>(last, selection.ultimaRiga);
    }
    QStringList emails;
    {
        WaitToolStep step(AppText(AppText::WAIT_OPERAZIONEINCORSO).translate(), rows->size());
        for (qint64 r = first; r <= last; ++r) {
            // Empty fields are left out so that no delimiters follow each other: A, empty, B gives
            // "A;B". Row order and repeated addresses are kept.
            const QString email = rows->at(r).CampoDatiGet(kNcdEmail);
            if (!email.isEmpty())
                emails << email;
            step.Step();
        }
        step.Riuscito();
    }
    auto *data = new QMimeData;
    // With no address in the range this is an empty text, which still replaces what the clipboard
    // held.
    data->setText(emails.join(delimiter));
    ZelClipboard::setMimeData(data);
}

bool RubrBaseWindow::ChiediNomeTabella(QString &name)
{
    return InputDialog::InputText(QCoreApplication::translate("ZelRubrica", ZelRubrica::TESTO_NOME_NUOVA_TABELLA),
                                  name, this);
}

void RubrBaseWindow::AggiungiFunzioni()
{
    ZelRubrica *rubrica = GetRubrica();
    if (!rubrica)
        return;
    const QList<QPair<QString, QString>> choices{
        qMakePair(QStringLiteral("1"),
                  QCoreApplication::translate("ZelRubrica", ZelRubrica::TESTO_NOME_NUOVA_TABELLA))};
    // The answer is the first half of the chosen pair. Another function needs its own pair above
    // and its own test here, since every other answer ends the method.
    if (ChiediFunzione(choices) != QLatin1String("1"))
        return;
    QString name;
    if (!ChiediNomeTabella(name))
        return;
    if (ZDTabDati *table = rubrica->AggiungiFunzioni_NuovaTabDati(name))
        ShowZelDataUnit(table);
}
