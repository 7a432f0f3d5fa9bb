#include "ui/dialogs/dlghelppageviewer.h"

#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "ui/dialogs/toolmgr_printer.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

DlgHelpPageViewer::DlgHelpPageViewer(QWidget *parent)
    : DlgBase(parent)
{
    setObjectName(QStringLiteral("DlgHelpPageViewer"));
    resize(541, 528);
    setWindowTitle(tr("Help"));
    auto *layout = new QVBoxLayout(this);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    textEdit->setUndoRedoEnabled(false);
    layout->addWidget(textEdit);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    // The accept role closes the viewer first, then the page is printed.
    printButton = buttonBox->addButton(tr("Print"), QDialogButtonBox::AcceptRole);
    connect(printButton, &QPushButton::clicked, this, &DlgHelpPageViewer::CmPrint);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgHelpPageViewer::helpRequested);
}

void DlgHelpPageViewer::SetHtml(const QString &html)
{
    textEdit->setHtml(html);
}

DlgHelpPageViewer *DlgHelpPageViewer::ShowPage(QWidget *parent, const QString &title, const QString &html)
{
    auto *viewer = new DlgHelpPageViewer(parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(title);
    viewer->SetHtml(html);
    viewer->show();
    return viewer;
}

void DlgHelpPageViewer::CmPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    ToolMgr::RestoreAppPrinter(&printer);
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        if (MsgMgr *msgMgr = ToolMgr::GetMsgMgr())
            msgMgr->Aggiungi(AppMsg(AppMsg::STAMPANTE_NON_INSTALLATA), static_cast<IMsgCartella *>(nullptr));
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        ToolMgr::SaveAppPrinter(&printer);
        textEdit->print(&printer);
    }
}
