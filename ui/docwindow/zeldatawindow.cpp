#include "ui/docwindow/zeldatawindow.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "base/messages/infomessages.h"
#include "base/messages/msgmgr.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "system/cstringconversione.h"
#include "system/tipofile.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlginputbox.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/widgets/uistylezelmar.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "ui/docwindow/zeltabwidget.h"
#include "ui/printing/dlgprintpreview2.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

const char *const PLACEMENT_SECTION = "MAINWINDOW";
const char *const PLACEMENT_KEY = "PLACEMENT";

bool zdwLongTaskRunning()
{
    const WaitTool *wait = ToolMgr::GetWaitTool();
    return wait && wait->Running();
}

} // namespace

void Ui_ZelDataWindow::setupUi(QWidget *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("ZelDataWindow"));
    window->resize(798, 607);
    verticalLayout_2 = new QVBoxLayout(window);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    tabWidget = new ZelTabWidget(window);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tab1 = new QWidget();
    tab1->setObjectName(QStringLiteral("tab1"));
    tabWidget->addTab(tab1, QString());
    verticalLayout_2->addWidget(tabWidget);
    retranslateUi(window);
    tabWidget->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(window);
}

void Ui_ZelDataWindow::retranslateUi(QWidget *window)
{
    window->setWindowTitle(QStringLiteral("ZelDataWindow"));
    if (tab1 && tabWidget->indexOf(tab1) >= 0)
        tabWidget->setTabText(tabWidget->indexOf(tab1), QStringLiteral("tab1"));
}

ZelDataWindow::ZelDataWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_cartella(document)
{
    setupUi(this);
    CreateActions();
    CreateMenues();
    retranslateUi();

    QFont bold = tabWidget->font();
    bold.setWeight(QFont::Bold);
    tabWidget->setFont(bold);
    uiStyleZelmar::instance()->setZelStyle(tabWidget, QStringLiteral("tabWidget.qss"));
    delete tab1;
    tab1 = nullptr;

    m_titleTimer.setSingleShot(true);
    m_titleTimer.setInterval(50);
    m_currentTimer.setSingleShot(true);
    m_currentTimer.setInterval(50);

    if (m_cartella)
        m_cartella->ReferenceAdd();
    AggiornaWindowTitle();

    if (m_cartella) {
        for (ZelDataUnit *unit = m_cartella->GetNextZelDataUnit(nullptr); unit;
             unit = m_cartella->GetNextZelDataUnit(unit))
            if (unit->IsVisible() && unit->GetTipoDU() == 1)
                ShowZelDataUnit(unit, -1, 0);
    }

    connect(&m_titleTimer, &QTimer::timeout, this, &ZelDataWindow::AggiornaWindowTitle);
    connect(&m_titleTimer, &QTimer::timeout, this, &ZelDataWindow::cartellaModified);
    connect(&m_currentTimer, &QTimer::timeout, this, &ZelDataWindow::currentChanged);
    connect(&m_currentTimer, &QTimer::timeout, this, &ZelDataWindow::currentUnitChanged);
    if (m_cartella) {
        connect(m_cartella, &ZelCartella::CartellaModified, &m_titleTimer, [this] { m_titleTimer.start(); });
        connect(m_cartella, &ZelCartella::DefaultFontChanged, this, &ZelDataWindow::RifareVisualizzazione);
    }
    connect(tabWidget, &QTabWidget::currentChanged, this, &ZelDataWindow::currentChanged);
    connect(tabWidget, &QTabWidget::currentChanged, this, &ZelDataWindow::currentUnitChanged);
    connect(tabWidget, &QTabWidget::currentChanged, this, &ZelDataWindow::AggiornaEditBar);
    connect(tabWidget, &QTabWidget::currentChanged, this, &ZelDataWindow::AggiornaViewActions);
    connect(tabWidget, &QTabWidget::currentChanged, this, &ZelDataWindow::CurrentTabChanged);
}

ZelDataWindow::~ZelDataWindow()
{
    m_titleTimer.stop();
    m_currentTimer.stop();
    for (int i = 0; i < tabWidget->count(); ++i)
        if (auto *view = qobject_cast<ZelUnitView *>(tabWidget->widget(i)))
            view->resetData();
    if (m_cartella) {
        disconnect(m_cartella, nullptr, this, nullptr);
        disconnect(m_cartella, nullptr, &m_titleTimer, nullptr);
        ZelCartella *document = m_cartella;
        m_cartella = nullptr;
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaZelCartella(document, true);
        else
            document->ReferenceRemove();
    }
}

QVector<ZelCartella *> ZelDataWindow::CartelleMostrate() const
{
    if (!m_cartella)
        return {};
    return {m_cartella};
}

ZelAction *ZelDataWindow::GetZelAction() const
{
    return m_cartella ? m_cartella->GetZelAction() : nullptr;
}

void ZelDataWindow::SetWindowIndex(int index)
{
    m_windowIndex = index;
    AggiornaWindowTitle();
}

void ZelDataWindow::CreateActions()
{
    m_windowListAction = new QAction(this);
    m_windowListAction->setCheckable(true);
    connect(m_windowListAction, &QAction::triggered, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            sub->show();
        }
        show();
        setFocus();
    });
    m_actExcel = new QAction(this);
    m_actHtml = new QAction(this);
    m_actXml = new QAction(this);
    if (WaitTool *wait = ToolMgr::GetWaitTool()) {
        connect(wait, &WaitTool::started, this, &ZelDataWindow::AggiornaActions);
        connect(wait, &WaitTool::finished, this, &ZelDataWindow::AggiornaActions);
        connect(wait, &WaitTool::started, this, &ZelDataWindow::AggiornaViewActions);
        connect(wait, &WaitTool::finished, this, &ZelDataWindow::AggiornaViewActions);
    }
}

void ZelDataWindow::CreateMenues()
{
    ZelAction *action = GetZelAction();
    auto *pdf = new MenuPreferitiApp(action, QStringLiteral("ArchiviaPdf"), this);
    pdf->setObjectName(QStringLiteral("menuPreferitiPdf"));
    pdf->setIcon(Ru2App::GetActionIcons(QStringLiteral("pdfex")));
    pdf->Connect(this);
    m_menuPdf = pdf;
    m_menuExport = new QMenu(this);
    m_menuExport->setObjectName(QStringLiteral("menuExport"));
    auto submenu = [this, action](QAction *entry, const char *id) {
        auto *menu = new MenuPreferitiApp(action, QLatin1String(id), this);
        menu->setObjectName(QStringLiteral("menuPreferiti") + QLatin1String(id).mid(8));
        menu->Connect(this);
        entry->setMenu(menu);
        m_menuExport->addAction(entry);
        return menu;
    };
    m_menuPreferitiHtml = submenu(m_actHtml, "ArchiviaHtml");
    m_menuPreferitiExcel = submenu(m_actExcel, "ArchiviaExcel");
    m_menuPreferitiXml = submenu(m_actXml, "ArchiviaXml");
    m_exportMenus.clear();
    m_exportMenus << m_menuPdf << m_menuExport;
}

void ZelDataWindow::retranslateUi()
{
    if (m_menuExport)
        m_menuExport->setTitle(tr("Export f&ile"));
    if (m_actExcel) {
        m_actExcel->setText(AppText(AppText::ARCHIVIA_TO).addArg(QStringLiteral("Excel")).translate());
        m_actHtml->setText(AppText(AppText::ARCHIVIA_TO).addArg(QStringLiteral("Html")).translate());
        m_actXml->setText(AppText(AppText::ARCHIVIA_TO).addArg(QStringLiteral("Xml")).translate());
    }
    if (m_menuPdf)
        m_menuPdf->setTitle(AppText(AppText::SALVA_FILE_PDF).translate());
    for (int i = 0; tabWidget && i < tabWidget->count(); ++i)
        if (auto *view = qobject_cast<ZelUnitView *>(tabWidget->widget(i)))
            view->retranslateUi();
}

void ZelDataWindow::AggiornaActions()
{
    const bool on = !zdwLongTaskRunning();
    for (QMenu *menu : {m_menuExport, m_menuPdf, static_cast<QMenu *>(m_menuPreferitiHtml),
                        static_cast<QMenu *>(m_menuPreferitiExcel), static_cast<QMenu *>(m_menuPreferitiXml)})
        if (menu)
            menu->setEnabled(on);
    for (QAction *a : {m_actExcel, m_actHtml, m_actXml})
        if (a)
            a->setEnabled(on);
}

// ---- tabs -------------------------------------------------------------

TabDatiView *ZelDataWindow::CurrentZelDataView() const
{
    return qobject_cast<TabDatiView *>(tabWidget->currentWidget());
}

ZelUnitView *ZelDataWindow::CurrentZelUnitView() const
{
    return qobject_cast<ZelUnitView *>(tabWidget->currentWidget());
}

ZelDataUnit *ZelDataWindow::CurrentZelDataUnit() const
{
    ZelUnitView *view = CurrentZelUnitView();
    return view ? view->GetDataUnit() : nullptr;
}

ZDTabDati *ZelDataWindow::CurrentZelDataTable() const
{
    TabDatiView *view = CurrentZelDataView();
    return view ? view->GetTabDati() : nullptr;
}

QList<QMenu *> ZelDataWindow::GetDataUnitMenus()
{
    TabDatiView *view = CurrentZelDataView();
    return view ? view->GetUnitMenues() : QList<QMenu *>();
}

TabDatiView *ZelDataWindow::ShowZelDataUnit(ZDTabDati *table, int row, int ncd)
{
    if (TabDatiView *current = CurrentZelDataView()) {
        ZelTableView *grid = current->GetTableView();
        if (grid && grid->currentIndex().isValid())
            grid->closePersistentEditor(grid->currentIndex());
    }
    if (table) {
        for (int i = 0; i < tabWidget->count(); ++i) {
            auto *view = qobject_cast<TabDatiView *>(tabWidget->widget(i));
            ZelDataUnit *shown = view ? view->GetDataUnit() : nullptr;
            if (shown && shown->GetTipoDataUnit() == table->GetTipoDataUnit()) {
                if (row >= 0)
                    view->SetCurrentPosition(row, ncd);
                tabWidget->setCurrentIndex(i);
                return view;
            }
        }
    }
    if (!table || !m_cartella || table->GetZelCartella() != m_cartella)
        return nullptr;

    auto *view = new TabDatiView(table, tabWidget);
    const int index = tabWidget->addTab(view, view->GetHeader());
    if (view->IsTabClosable())
        tabWidget->SetTabClosable(index, true);
    view->setVistaWidgetVisible(true);
    view->SysKey_SetVaribiliConValoriSysKey();
    if (row >= 0)
        view->SetCurrentPosition(row, ncd);

    connect(view, &TabDatiView::currentChanged, &m_currentTimer, [this] { m_currentTimer.start(); });
    connect(view, &TabDatiView::currentChanged, this, &ZelDataWindow::AggiornaViewActions);
    connect(view, &TabDatiView::headerChanged, this, &ZelDataWindow::AggiornaTabHeaders);
    connect(view, &TabDatiView::gotoTab, this, &ZelDataWindow::handleGotoTab);
    connect(view, &TabDatiView::ShowZelDataUnitRequested, this,
            [this](int dataId, int r, int n) { ShowZelDataUnit(dataId, r, n); });
    connect(view, &TabDatiView::SchedaContoRequested, this, &ZelDataWindow::SchedaVisualizza);
    connect(view, &TabDatiView::DocInvoiceOpenRequested, this, &ZelDataWindow::DocInvoiceOpen);
    // Queued: the window recomputes or replaces the table after the tab's
    // button or menu has finished with it.
    connect(view, &TabDatiView::PreferitoAggiornaRequested, this, &ZelDataWindow::PreferitiAggiorna,
            Qt::QueuedConnection);
    connect(view, &TabDatiView::PreferitoVisualizzaRequested, this,
            [this](const QString &id, const QString &name) { PreferitiVisualizza(id, name); }, Qt::QueuedConnection);
    connect(view, &TabDatiView::PreferitiGestisciRequested, this, &ZelDataWindow::PreferitiGestisci,
            Qt::QueuedConnection);
    connect(view, &TabDatiView::PreferitoModificaRequested, this, &ZelDataWindow::PreferitiModifica,
            Qt::QueuedConnection);

    view->editBarSetEdit(m_editBar);
    tabWidget->setCurrentIndex(index);
    // The new tab's cursor is a new current cell for those who show it.
    m_currentTimer.start();
    return view;
}

TabDatiView *ZelDataWindow::ShowZelDataUnit(ZelDataUnit *unit, int row, int ncd)
{
    if (!unit || unit->GetTipoDU() != 1)
        return nullptr;
    return ShowZelDataUnit(dynamic_cast<ZDTabDati *>(unit), row, ncd);
}

TabDatiView *ZelDataWindow::ShowZelDataUnit(int dataId, int row, int ncd)
{
    if (!m_cartella)
        return nullptr;
    for (ZelDataUnit *unit = m_cartella->GetNextZelDataUnit(nullptr); unit; unit = m_cartella->GetNextZelDataUnit(unit))
        if (int(unit->GetTipoDataUnit()) == dataId)
            return ShowZelDataUnit(unit, row, ncd);
    return nullptr;
}

bool ZelDataWindow::RemoveZelDataUnit(ZDTabDati *table)
{
    if (!table)
        return false;
    for (int i = 0; i < tabWidget->count(); ++i) {
        auto *view = qobject_cast<ZelUnitView *>(tabWidget->widget(i));
        if (view && view->GetDataUnit() && view->GetDataUnit()->GetTipoDataUnit() == table->GetTipoDataUnit()) {
            QWidget *page = tabWidget->widget(i);
            tabWidget->removeTab(i);
            page->deleteLater();
            return true;
        }
    }
    return false;
}

bool ZelDataWindow::IsCurrentPosition(int dataId, int row, int ncd) const
{
    TabDatiView *view = CurrentZelDataView();
    return view && view->GetDataUnit() && int(view->GetDataUnit()->GetTipoDataUnit()) == dataId
           && view->IsCurrentPosition(row, ncd);
}

int ZelDataWindow::GetCurrentStile()
{
    TabDatiView *view = CurrentZelDataView();
    return view ? view->GetCurrentStile() : 0;
}

void ZelDataWindow::RifareVisualizzazione()
{
    WaitToolStep step(AppText(AppText::WAIT_OPERAZIONEINCORSO).translate(), tabWidget->count());
    for (int i = 0; i < tabWidget->count(); ++i) {
        if (auto *view = qobject_cast<ZelUnitView *>(tabWidget->widget(i)))
            view->RifareVisualizzazione();
        step.Step();
        const WaitTool *wait = ToolMgr::GetWaitTool();
        if (wait && wait->CancelPending())
            break;
    }
    step.Riuscito();
}

void ZelDataWindow::AggiornaWindowTitle()
{
    if (!m_cartella)
        return;
    QString title = m_cartella->GetTestoCaption();
    if (m_windowIndex > 0)
        title += QLatin1Char(':') + QString::number(m_windowIndex);
    if (m_cartella->IsModified())
        title += QStringLiteral(" (*)");
    setWindowTitle(title);
    if (m_windowListAction)
        m_windowListAction->setText(title);
    emit captionChanged();
}

void ZelDataWindow::AggiornaTabHeaders()
{
    for (int i = 0; i < tabWidget->count(); ++i)
        if (auto *view = qobject_cast<TabDatiView *>(tabWidget->widget(i)))
            tabWidget->setTabText(i, view->GetHeader());
}

void ZelDataWindow::handleGotoTab(bool next)
{
    const int index = tabWidget->currentIndex() + (next ? 1 : -1);
    if (index >= 0 && index < tabWidget->count())
        tabWidget->setCurrentIndex(index);
}

void ZelDataWindow::CurrentTabChanged()
{
    TabDatiView *view = CurrentZelDataView();
    if (view && view->GetTableView() && view->GetTableView()->isVisible())
        view->GetTableView()->setFocus();
}

// ---- edit bar -----------------------------------------------------------

void ZelDataWindow::setEditBarElements(ZelLineEdit *edit)
{
    m_editBar = edit;
    TabDatiView *view = CurrentZelDataView();
    if (!view)
        return;
    if (edit)
        view->editBarSetEdit(edit);
    view->editBarUpdate();
}

void ZelDataWindow::resetEditBarElements()
{
    for (int i = 0; i < tabWidget->count(); ++i)
        if (auto *view = qobject_cast<TabDatiView *>(tabWidget->widget(i)))
            view->editBarReset();
    m_editBar = nullptr;
}

void ZelDataWindow::AggiornaEditBar()
{
    for (int i = 0; i < tabWidget->count(); ++i)
        if (auto *view = qobject_cast<TabDatiView *>(tabWidget->widget(i)))
            view->editBarReset();
    TabDatiView *view = CurrentZelDataView();
    if (m_editBar && view) {
        view->editBarSetEdit(m_editBar);
        view->editBarUpdate();
    }
}

// ---- forwarding -----------------------------------------------------------

bool ZelDataWindow::UndoEnabled(QString &text)
{
    TabDatiView *view = CurrentZelDataView();
    return view && view->UndoEnabled(text);
}

bool ZelDataWindow::RedoEnabled(QString &text)
{
    TabDatiView *view = CurrentZelDataView();
    return view && view->RedoEnabled(text);
}

void ZelDataWindow::RecuperaInfo(InfoMessages &info)
{
    if (TabDatiView *view = CurrentZelDataView())
        view->RecuperaInfo(info);
}

bool ZelDataWindow::OpenHelp()
{
    TabDatiView *view = CurrentZelDataView();
    return view && view->OpenHelp();
}

bool ZelDataWindow::tabCommand(const char *actionName)
{
    TabDatiView *view = CurrentZelDataView();
    if (!view)
        return false;
    QAction *a = view->action(QLatin1String(actionName));
    // A command the tab does not build yet stays disabled, like one that is
    // disabled for now.
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

void ZelDataWindow::FormatoPaginaModifica()
{
    if (TabDatiView *view = CurrentZelDataView())
        view->FormatoPaginaModifica();
}

void ZelDataWindow::Stampa()
{
    if (TabDatiView *view = CurrentZelDataView())
        view->Stampa();
}

void ZelDataWindow::Anteprima()
{
    if (TabDatiView *view = CurrentZelDataView())
        view->Anteprima();
}

void ZelDataWindow::FileInfoVisualizza()
{
    if (!m_cartella)
        return;
    ZDTabDati *info = m_cartella->FaiStatistica();
    if (!info)
        return;
    if (TabDatiView *shown = ShowZelDataUnit(info)) {
        // The table may have been the extract before: the tab takes its new name.
        AggiornaTabHeaders();
        shown->setFocus();
    }
}

void ZelDataWindow::SchedaVisualizza(int dataId, int row, int ncd, const QString &text)
{
    TabDatiView *view = CurrentZelDataView();
    if (!view)
        return;
    int linkedRow = row;
    // The extract's tab is shown while the rows are extracted
    // (ShowZelDataUnitRequested); here it gets the focus and its cursor.
    ZDTabDati *extract = view->SchedaVisualizza(dataId, row, ncd, text, linkedRow);
    TabDatiView *shown = extract ? ShowZelDataUnit(extract) : nullptr;
    if (!shown)
        return;
    shown->setFocus();
    shown->setIndexAllaRigaCollegata(linkedRow, 0);
}

// ---- placement ------------------------------------------------------------

bool ZelDataWindow::SysKey_GetSysKeyPlacement(bool &maximized, QRect &rect)
{
    if (!m_cartella)
        return false;
    const QString section = QLatin1String(PLACEMENT_SECTION);
    const QString key = QLatin1String(PLACEMENT_KEY);
    bool flag = false;
    if (!m_cartella->SysKey_GetValue(flag, section, key, QStringLiteral("IsMaximized")))
        return false;
    maximized = flag;
    qint32 value = 0;
    if (!m_cartella->SysKey_GetValue(value, section, key, QStringLiteral("PosLeft")))
        return false;
    rect.setLeft(value);
    if (!m_cartella->SysKey_GetValue(value, section, key, QStringLiteral("PosTop")))
        return false;
    rect.setTop(value);
    if (!m_cartella->SysKey_GetValue(value, section, key, QStringLiteral("PosRight")))
        return false;
    rect.setRight(value);
    if (!m_cartella->SysKey_GetValue(value, section, key, QStringLiteral("PosBottom")))
        return false;
    rect.setBottom(value);
    return true;
}

void ZelDataWindow::SysKey_SetSysKeyConValoriVariabili()
{
    if (!m_cartella)
        return;
    const QString section = QLatin1String(PLACEMENT_SECTION);
    const QString key = QLatin1String(PLACEMENT_KEY);
    m_cartella->SysKey_SetValue(CStringConversione::fromBool(isMaximized()), section, key,
                                QStringLiteral("IsMaximized"));
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    if (!frame->isMinimized() && !frame->isMaximized()) {
        const QRect g = frame->geometry();
        m_cartella->SysKey_SetValue(qint64(g.left()), section, key, QStringLiteral("PosLeft"));
        m_cartella->SysKey_SetValue(qint64(g.top()), section, key, QStringLiteral("PosTop"));
        m_cartella->SysKey_SetValue(qint64(g.right()), section, key, QStringLiteral("PosRight"));
        m_cartella->SysKey_SetValue(qint64(g.bottom()), section, key, QStringLiteral("PosBottom"));
    }
    for (int i = 0; i < tabWidget->count(); ++i)
        if (auto *view = qobject_cast<ZelUnitView *>(tabWidget->widget(i)))
            view->SysKey_SetSysKeyConValoriVariabili();
}

// ---- document commands ------------------------------------------------------

bool ZelDataWindow::StoreTypedText()
{
    for (int i = 0; i < tabWidget->count(); ++i) {
        auto *view = qobject_cast<ZelUnitView *>(tabWidget->widget(i));
        if (!view || view->storeTypedText())
            continue;
        tabWidget->setCurrentWidget(view);
        if (ZDWindowMangager *manager = ZDWindowMangager::Attivo())
            manager->setCurrentZelWindow(this);
        return false;
    }
    return true;
}

bool ZelDataWindow::HoldsTypedText() const
{
    for (int i = 0; i < tabWidget->count(); ++i)
        if (auto *view = qobject_cast<const ZelUnitView *>(tabWidget->widget(i)))
            if (view->holdsTypedText())
                return true;
    return false;
}

bool ZelDataWindow::SalvaFile()
{
    if (!m_cartella)
        return true;
    if (!StoreTypedText())
        return false;
    SysKey_SetSysKeyConValoriVariabili();
    if (!m_cartella->GetNomeFile().isEmpty() && m_cartella->IsConvertita()) {
        const QString question = AppMsg(AppMsg::SALVAFILEPRECEDENTE).translate() + QLatin1Char('\n')
                                 + m_cartella->GetNomePerSalvataggio(true);
        if (!ZelMessageBox::Continue(question, QMessageBox::Ok, this))
            return false;
    }
    if (!m_cartella->IsReadOnly() && !m_cartella->GetNomeFile().isEmpty())
        return m_cartella->Salva();
    return SalvaFileConNome();
}

QString ZelDataWindow::AskSaveFileName(const QString &proposed, const QString &filter)
{
    return InizioSceltaFile::SalvaFile(this, proposed, filter);
}

QString ZelDataWindow::AskOpenFileName(const QString &folder, const QString &filter)
{
    return InizioSceltaFile::ApriFile(this, folder, filter);
}

void ZelDataWindow::UnisciFile()
{
    if (!m_cartella || !ToolMgr::cartMgr)
        return;
    ImpostazioniBase *settings = ToolMgr::impostazioniBase;
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::ZelmarFileOpen)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const QString file = AskOpenFileName(
        InizioSceltaFile::Per(settings ? settings->openFileLastDirectory : QString(), m_cartella->PathCartella()),
        filter);
    if (file.isEmpty())
        return;
    WaitToolAccess wait(AppMsg(AppMsg::APERTURAFILE).addArg(file).translate(), 1);
    if (settings)
        settings->openFileLastDirectory = TipoFile::EstraiPath(file);
    // The reader refuses a damaged or foreign file with its own message;
    // then nothing is merged.
    ZelCartella *other = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
    if (!other)
        return;
    wait.Riuscito(m_cartella->ZelAppMerge(other, true, true, 0, true));
    ToolMgr::cartMgr->RilasciaZelCartella(other, true);
}

bool ZelDataWindow::SalvaFileConNome()
{
    if (!m_cartella)
        return true;
    if (!StoreTypedText())
        return false;
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::ZelmarFileSave)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    for (;;) {
        QString proposed = m_cartella->GetNomeFile();
        if (proposed.isEmpty())
            proposed = QDir(m_cartella->PathCartella()).filePath(m_cartella->GetNomePerSalvataggio(true));
        const QString chosen = AskSaveFileName(proposed, filter);
        if (chosen.isEmpty())
            return false;
        if (ToolMgr::impostazioniBase)
            ToolMgr::impostazioniBase->openFileLastDirectory = TipoFile::EstraiPath(chosen);
        ZelCartella *found = ToolMgr::cartMgr ? ToolMgr::cartMgr->TrovaCartellaDaNomeFile(chosen, false) : nullptr;
        if (found)
            ToolMgr::cartMgr->RilasciaZelCartella(found, false);
        if (found && found != m_cartella) {
            if (MsgMgr *msg = ToolMgr::GetMsgMgr()) {
                msg->SetMsgDisplay(true);
                msg->Aggiungi(AppMsg(AppMsg::ERR_APPGIACARICATA), chosen, m_cartella);
            }
            continue;
        }
        return m_cartella->SalvaInFile(chosen, true, true);
    }
}

void ZelDataWindow::InviaFilePerMail()
{
    if (!m_cartella)
        return;
    if (m_cartella->IsModified() || m_cartella->GetNomeFile().isEmpty()) {
        const QString question = AppMsg(AppMsg::SALVAREZELAPP).addArg(m_cartella->GetTestoCaption()).translate();
        if (ZelMessageBox::Question(question, QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save, this)
                != QMessageBox::Save
            || !SalvaFile())
            return;
    }
    const QString file = m_cartella->GetNomeFile();
    // The mail program's answer comes when it ends, which may be long after
    // this returns: the note then, over this window if it is still there.
    const QPointer<ZelDataWindow> window(this);
    DesktopTool::SendFileByMail(file, [window, file]() {
        ZelMessageBox::Information(tr("The installed mail program is incompatible with this program.") + QLatin1Char('\n')
                                       + tr("To send the file via mail, attach the file '%1' to the mail.").arg(file),
                                   QMessageBox::Ok, window.data());
    });
}

void ZelDataWindow::ApriCartella()
{
    if (m_cartella && !m_cartella->GetNomeFile().isEmpty())
        DesktopTool::ShowFileInFolderOrTell(m_cartella->GetNomeFile(), this);
}

void ZelDataWindow::notImplemented()
{
    ZelMessageBox::InformationTitled(tr("Information"), tr("This function is not yet implemented"), QMessageBox::Ok,
                                     this);
}

ZelCartella *ZelDataWindow::ConvertiFile()
{
    if (!m_cartella)
        return nullptr;
    ZelAction *action = m_cartella->GetZelAction();
    if (!action)
        return nullptr;
    const CartellaAppDes own = m_cartella->GetAppDes();
    ListaContCampo types;
    ConvertiFile_Tipi(types);
    DlgInputBoxLista dialog(AppMsg(AppMsg::CONVERTINUOVA).translate(),
                            GruppiApplicazioni::GetAppDescrizione(own, m_cartella->LangCurrent()),
                            QStringLiteral("DlgConvertiFile"), this);
    dialog.SetConTestoInput(false);
    dialog.SetListaValori(types);
    dialog.SetChiaveScelta(own.GetSelectionValue());
    dialog.SetTestoScelto(own.GetSelectionValue());
    if (dialog.exec() != QDialog::Accepted || dialog.ChiaveScelta().isEmpty()) {
        WaitTool::AnnullaInCorso();
        return nullptr;
    }
    const QString key = dialog.ChiaveScelta();
    ZelCartella *document = action->ConvertiInNuova(CartellaAppDes(key));
    if (document)
        document->PathCartella_SetDefault(m_cartella->PathCartella());
    return document;
}

void ZelDataWindow::ConvertiFile_Tipi(ListaContCampo &list) const
{
    if (m_cartella)
        GruppiApplicazioni::AddToListaCC(list, m_cartella->GetAppDes());
}

// ---- events ---------------------------------------------------------------

void ZelDataWindow::closeEvent(QCloseEvent *event)
{
    if (zdwLongTaskRunning() || !StoreTypedText()) {
        event->ignore();
        return;
    }
    if (m_cartella && m_cartella->IsModified()) {
        const QString question = AppMsg(AppMsg::SALVAREZELAPP).addArg(m_cartella->GetTestoCaption()).translate();
        const QMessageBox::StandardButton answer = ZelMessageBox::Question(
            question, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save, this);
        if (answer == QMessageBox::Save) {
            if (!SalvaFile()) {
                event->ignore();
                return;
            }
        } else if (answer != QMessageBox::Discard) {
            event->ignore();
            return;
        }
    }
    if (ZDWindowMangager *manager = ZDWindowMangager::Attivo())
        manager->activatePreviousZelWindow();
    event->accept();
}

void ZelDataWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (TabDatiView *view = CurrentZelDataView())
        view->setFocus();
}

void ZelDataWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QWidget::changeEvent(event);
}

void ZelDataWindow::AboutToActivate()
{
    if (m_windowListAction)
        m_windowListAction->setChecked(true);
    CheckActivation();
}

void ZelDataWindow::CheckActivation()
{
    TabDatiView *view = CurrentZelDataView();
    ZelTableView *grid = view ? view->GetTableView() : nullptr;
    if (grid && grid->isMouseOver())
        grid->StartTemporaryDisableEditOnClick();
}

// ---- compositions -----------------------------------------------------

bool ZelDataWindow::EsportaFileExcel(const QString &, VisualizzaFlags)
{
    return false;
}

bool ZelDataWindow::EsportaFileHtml(const QString &, VisualizzaFlags)
{
    return false;
}

bool ZelDataWindow::EsportaFilePdf(const QString &, VisualizzaFlags)
{
    return false;
}

bool ZelDataWindow::EsportaFileXml(const QString &, VisualizzaFlags)
{
    return false;
}

IParametriEditor *ZelDataWindow::PreferitiGetEditor(const QString &)
{
    return nullptr;
}

bool ZelDataWindow::PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags)
{
    if (id == QLatin1String("ArchiviaExcel"))
        return EsportaFileExcel(name, flags);
    if (id == QLatin1String("ArchiviaHtml"))
        return EsportaFileHtml(name, flags);
    if (id == QLatin1String("ArchiviaPdf"))
        return EsportaFilePdf(name, flags);
    if (id == QLatin1String("ArchiviaXml"))
        return EsportaFileXml(name, flags);
    return false;
}

bool ZelDataWindow::PreferitiVisualizza(const QString &id, const QString &name)
{
    ZelAction *action = GetZelAction();
    if (!action)
        return false;
    const IPreferiti list = action->PreferitiGetParam(id);
    VisualizzaFlags flags = VisualizzaAggiorna;
    if (list.GetApriDialogoImpostazioni(name))
        flags |= VisualizzaModificaImpostazioni;
    return PreferitiVisualizza(id, name, flags);
}

bool ZelDataWindow::PreferitiGestisci(const QString &id)
{
    ZelAction *action = GetZelAction();
    if (!action)
        return false;
    std::unique_ptr<IParametriEditor> editor(PreferitiGetEditor(id));
    if (!editor)
        return false;
    IPreferiti list = action->PreferitiGetParam(id);
    if (!editor->GestisciParametri(list, this))
        return false;
    const QString inUse = list.GetPreferitoInUso();
    if (inUse.isEmpty())
        return false;
    return PreferitiVisualizza(id, inUse, VisualizzaFlags(0));
}

bool ZelDataWindow::PreferitiAggiorna(const QString &id, const QString &name)
{
    return PreferitiVisualizza(id, name, VisualizzaAggiorna);
}

bool ZelDataWindow::PreferitiModifica(const QString &id, const QString &name)
{
    return PreferitiVisualizza(id, name, VisualizzaAggiorna | VisualizzaModificaImpostazioni);
}

bool ZelDataWindow::AnteprimaPreferito(IReportCreator &creator, IPreferiti &list, const QString &nome,
                                       VisualizzaFlags flags)
{
    QString name = nome;
    creator.SetParametri(list, name);
    if (flags & VisualizzaModificaImpostazioni) {
        if (!creator.ModificaPreferito(list, name, this))
            return false;
    }
    list.SetPreferitoInUso(name);
    EseguiAnteprima(creator, list);
    list.Salva(true);
    return true;
}

void ZelDataWindow::EseguiAnteprima(IReportCreator &creator, IPreferiti &list)
{
    DlgPrintPreview2 preview(&creator, &list, this,
                             Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    if (GetZelCartella())
        preview.setBaseDirForExport(GetZelCartella()->PathCartella());
    preview.exec();
}

QString ZelDataWindow::ChiediFunzione(const QList<QPair<QString, QString>> &choices)
{
    ListaContCampo list;
    for (const auto &choice : choices) {
        ContCampo record;
        record.CampoDatiSet(ListaContCampo::NcdReturnValue, choice.first);
        record.CampoDatiSet(ListaContCampo::NcdText, choice.second);
        list.AddContCampo(record);
    }
    const QString title = AppMsg(AppMsg::TXT_AGGIUNGINUOVAFUNZIONALITA).translate();
    DlgInputBoxLista dialog(title, title, QString(), this);
    dialog.SetConTestoInput(false);
    dialog.SetListaValori(list);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.ChiaveScelta();
}

void ZelDataWindow::MostraAiuto(const QString &topic)
{
    HelpMgr::ShowTopic(topic);
}

bool ZelDataWindow::MostraAiutoConta(const QString &topic)
{
    if (TabDatiView *view = CurrentZelDataView())
        if (view->OpenHelp())
            return true;
    MostraAiuto(topic);
    return true;
}
