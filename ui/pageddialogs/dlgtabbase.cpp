/*
 * Hosts pages in a tab bar and connects them to the dialog through signals: aggiornaDati refills
 * them, while leggiDati and accepted make them write back. Leaving a page goes through
 * currentTabChanged(), which validates the page remembered in m_lastPageIndex; OK goes through
 * accept(), which validates the whole row of tabs before closing. The composition page, when there
 * is one, also drives the window title and the enabled state of its sibling pages.
 */
#include "ui/pageddialogs/dlgtabbase.h"

#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "ui/compositions/tabpreferito.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui/dialogs/zelmessagebox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

DlgTabBase::DlgTabBase(QWidget *parent)
    : DlgBase(parent)
{
    resize(480, 280);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);
    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(buttonBox);
    layout->addLayout(buttons);

    // Connected to the dialog's own accept(), so that OK passes through VerifyValues() before
    // anything closes.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgTabBase::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgTabBase::helpRequested);
    connect(tabWidget, &QTabWidget::currentChanged, this, &DlgTabBase::currentTabChanged);
}

void DlgTabBase::addTab(TabWidgetBase *page)
{
    if (page)
        addTab(page, page->windowTitle());
}

void DlgTabBase::addTab(TabWidgetBase *page, const QString &title)
{
    if (!page)
        return;
    // The first page added becomes current and makes the tab bar emit currentChanged; the flag
    // keeps that from counting as a page change by the user.
    m_adding = true;
    tabWidget->addTab(page, title);
    connect(this, &DlgTabBase::aggiornaDati, page, &TabWidgetBase::AggiornaDatiDialog);
    connect(this, &DlgTabBase::leggiDati, page, &TabWidgetBase::LeggiDatiDialog);
    connect(this, &QDialog::accepted, page, &TabWidgetBase::LeggiDatiDialog);
    // A page that asks to close the dialog takes the same way as OK, validation included.
    connect(page, &TabWidgetBase::chiudiDialog, this, &DlgTabBase::accept);
    m_adding = false;
}

void DlgTabBase::addTabPreferito(const QString &name, ParametriDlgXML &record, const QStringList &names)
{
    // One composition page per dialog: a second call changes nothing.
    if (m_tabPreferito)
        return;
    m_tabPreferito = new TabPreferito(name, record, names, this);
    // After the composition is reset the record holds other values, so the pages are refilled from
    // it.
    connect(m_tabPreferito, &TabPreferito::favoritoReimpostato, this, &DlgTabBase::aggiornaDati);
    addTab(m_tabPreferito);
    SetTitoloPreferito(m_tabPreferito->NomePreferito());
    AggiornaSoloLettura();
}

int DlgTabBase::currentTabIndex() const
{
    if (m_tabPreferito && tabWidget->currentWidget() == m_tabPreferito)
        return -1;
    return tabWidget->currentIndex();
}

QString DlgTabBase::GetIdPreferito() const
{
    return m_tabPreferito ? m_tabPreferito->IdPreferito() : QString();
}

void DlgTabBase::setCurrentTabIndex(int index)
{
    if (index == -1) {
        if (m_tabPreferito)
            tabWidget->setCurrentWidget(m_tabPreferito);
        return;
    }
    tabWidget->setCurrentIndex(index);
}

void DlgTabBase::AggiornaSoloLettura()
{
    // Without a composition page nothing is read-only, and the pages are enabled.
    const bool readOnly = m_tabPreferito && m_tabPreferito->SoloLettura();
    for (int i = 0; i < tabWidget->count(); ++i) {
        QWidget *page = tabWidget->widget(i);
        if (page != m_tabPreferito)
            page->setEnabled(!readOnly);
    }
}

void DlgTabBase::setCurrentTabWidget(QWidget *page)
{
    tabWidget->setCurrentWidget(page);
}

void DlgTabBase::SetTitoloPreferito(const QString &name)
{
    QString title = GetDlgTitle();
    if (!name.isEmpty())
        title += QStringLiteral(" [") + name + QLatin1Char(']');
    setWindowTitle(title);
}

bool DlgTabBase::VerifyValues(TabWidgetBase *page)
{
    if (!page || page->ValuesValid())
        return true;
    {
        // The return to the invalid page must not arrive in currentTabChanged(), which would
        // validate again and show a second message.
        const QSignalBlocker blocker(tabWidget);
        tabWidget->setCurrentWidget(page);
    }
    const QStringList errors = page->ValuesErrors();
    QString message = errors.isEmpty() ? QString() : errors.first();
    if (message.isEmpty())
        message = AppMsg(AppMsg::ERR_SCONOSCIUTO).translate();
    ZelMessageBox::Information(message, this);
    return false;
}

bool DlgTabBase::VerifyValues()
{
    for (int i = 0; i < tabWidget->count(); ++i) {
        // A widget that is not a TabWidgetBase casts to null, and null counts as valid.
        if (!VerifyValues(qobject_cast<TabWidgetBase *>(tabWidget->widget(i))))
            return false;
    }
    return true;
}

void DlgTabBase::accept()
{
    if (!VerifyValues())
        return;
    QDialog::accept();
}

void DlgTabBase::helpRequested()
{
    // The class name of the page is the name of its help topic, so renaming a page class changes
    // the topic asked for.
    if (QWidget *page = tabWidget->currentWidget())
        HelpMgr::ShowTopic(QString::fromLatin1(page->metaObject()->className()));
}

void DlgTabBase::currentTabChanged(int index)
{
    Q_UNUSED(index)
    if (m_adding)
        return;
    if (m_lastPageIndex != -1)
        VerifyValues(qobject_cast<TabWidgetBase *>(tabWidget->widget(m_lastPageIndex)));
    // The name or the read-only state may have changed on the composition page, so both are
    // applied again when another page is shown.
    if (m_tabPreferito && tabWidget->currentWidget() != m_tabPreferito) {
        SetTitoloPreferito(m_tabPreferito->NomePreferito());
        AggiornaSoloLettura();
    }
    // Read from the tab bar and not from the signal's index: after a refused move from page 0 to
    // page 2 the bar stands on 0 again, and 0 is what must be remembered.
    m_lastPageIndex = tabWidget->currentIndex();
}
