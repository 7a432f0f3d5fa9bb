/*
 * Shows HTML help in a read-only text view and prints it on the printer the application remembers.
 * ShowPage and ShowNote create a modeless viewer that deletes itself on close, fill it through
 * SetHtml and return it already shown. ShowNote also takes the Print button away and fits the
 * window to the text before showing it. CmPrint works on the same text view, so the paper gets
 * what the window holds.
 */
#include "ui/dialogs/dlghelppageviewer.h"

#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "ui/dialogs/toolmgr_printer.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QtMath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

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
    // Slots run in the order they were connected, and addButton has already tied the click to the
    // button box: its accepted signal, and with it accept(), comes before CmPrint.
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
    // The viewer is deleted on close, so a caller must not use the returned pointer after that.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(title);
    viewer->SetHtml(html);
    viewer->show();
    return viewer;
}

DlgHelpPageViewer *DlgHelpPageViewer::ShowNote(QWidget *parent, const QString &title, const QString &html)
{
    auto *viewer = new DlgHelpPageViewer(parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->buttonBox->removeButton(viewer->printButton);
    // removeButton only takes the button out of the box and leaves it without a parent, so it has
    // to be deleted here; the null pointer keeps later code from reaching it.
    delete viewer->printButton;
    viewer->printButton = nullptr;
    viewer->setWindowTitle(title);
    viewer->SetHtml(html);
    viewer->fitToText();
    viewer->show();
    return viewer;
}

void DlgHelpPageViewer::fitToText()
{
    const QScreen *screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen()
                                                                       : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QLayout *box = layout();
    const QMargins margins = box->contentsMargins();
    // A layout can answer -1 for a spacing it has no single value for, which would make the height
    // too small.
    const int spacing = qMax(0, box->spacing());
    const int frame = 2 * textEdit->frameWidth();
    // The text as wide as its longest line, but no wider than half the
    // screen, where a long address wraps; measured on a copy, as the
    // viewer's own text follows the width of its view.
    const int widest = qMax(buttonBox->sizeHint().width(), available.width() / 2 - margins.left()
                                                                - margins.right() - frame);
    std::unique_ptr<QTextDocument> probe(textEdit->document()->clone());
    probe->setDefaultFont(textEdit->document()->defaultFont());
    probe->setDocumentMargin(textEdit->document()->documentMargin());
    probe->setTextWidth(widest);
    // Rounded up with a pixel to spare, so that the longest line does not wrap for a fraction: an
    // ideal width of 300.2 gives 302. With 1920 pixels available, side margins of 11 each and a
    // frame of 4 in all, the limit is 960 - 22 - 4 = 934.
    const int textWidth = qMin(qCeil(probe->idealWidth()) + 1, widest);
    probe->setTextWidth(textWidth);
    const int textHeight = qCeil(probe->size().height()) + 1;
    const int width = qMax(textWidth + frame, buttonBox->sizeHint().width()) + margins.left() + margins.right();
    const int height = textHeight + frame + spacing + buttonBox->sizeHint().height() + margins.top()
                       + margins.bottom();
    // The minimum height stops at half the screen, so a viewer with a long note can still be made
    // smaller and scrolled.
    textEdit->setMinimumSize(textWidth + frame, qMin(textHeight + frame, available.height() / 2));
    resize(qMin(width, available.width()), qMin(height, available.height()));
}

void DlgHelpPageViewer::CmPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    ToolMgr::RestoreAppPrinter(&printer);
    // QPrinter falls back to PDF output when the system has no printer; that case is reported, if
    // there is a message manager, and nothing is printed.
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
