/*
 * Shows a plain or rich text read-only and lets the user print it, copy it or save it as PDF,
 * HTML, ODF or plain text. The constructors build the form first and then run setUp, which adds
 * the action buttons and restores the stored window geometry. The save commands ask for a name and
 * pass it to SaveAs or SaveAsPdf, which check that the target may be written, commit the file and
 * post a message on failure. ShowNetworkAgreement reuses the viewer as a modal yes/no question
 * with other buttons and without storing its geometry.
 */
#include "ui/dialogs/dlgtextviewer.h"

#include "ui/dialogs/toolmgr_printer.h"
#include "base/app/ccmdexecute.h"
#include "base/document/writerefusal.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "system/checkedsavefile.h"
#include "system/cprogrversion.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/dialogs/iniziosceltafile.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Shared by both save methods, so that a failed write is reported in one way whatever the format.
void postWriteError(const CheckedSaveFile &file)
{
    WriteRefusal::OfFailure(file).Post(file.fileName(), nullptr);
}

} // namespace

DlgTextViewer::DlgTextViewer(QWidget *parent)
    : DlgBase(parent)
{
    buildForm();
    setUp();
}

DlgTextViewer::DlgTextViewer(const QString &title, const QString &text, QWidget *parent)
    : DlgBase(parent)
{
    buildForm();
    SetText(text);
    // After SetText, which may have taken a title from the document: the caller's title wins.
    setWindowTitle(title);
    setUp();
}

void DlgTextViewer::buildForm()
{
    setObjectName(QStringLiteral("DlgTextViewer"));
    resize(640, 479);
    setWindowTitle(tr("Document"));
    auto *layout = new QVBoxLayout(this);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    layout->addWidget(textEdit);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    setTabOrder(textEdit, buttonBox);
}

void DlgTextViewer::setUp()
{
    textEdit->setWordWrapMode(QTextOption::WordWrap);
    QPushButton *print = buttonBox->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &DlgTextViewer::CmPrint);
    QPushButton *saveAs = buttonBox->addButton(QStringLiteral("&Save as..."), QDialogButtonBox::ActionRole);
    auto *menu = new QMenu(tr("&Save as..."), saveAs);
    menu->addAction(tr("Create P&df..."), this, &DlgTextViewer::CmSavePdf);
    // The translated text holds a place for the format name, filled in anew for each entry.
    const QString exportTo = AppText(AppText::ARCHIVIA_TO).translate();
    menu->addAction(exportTo.arg(QStringLiteral("&Html")) + QStringLiteral("..."), this, &DlgTextViewer::CmSaveHtml);
    menu->addAction(exportTo.arg(QStringLiteral("&Odf")) + QStringLiteral("..."), this, &DlgTextViewer::CmSaveOdf);
    menu->addAction(exportTo.arg(QStringLiteral("&Txt")) + QStringLiteral("..."), this, &DlgTextViewer::CmSaveTxt);
    saveAs->setMenu(menu);
    QPushButton *copy = buttonBox->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, &DlgTextViewer::CmCopyToClipboard);

    QPushButton *close = buttonBox->button(QDialogButtonBox::Close);
    // Enter closes the viewer instead of starting one of the actions.
    close->setDefault(true);
    // Close goes through the close event, which stores the geometry;
    // Escape rejects without it.
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgTextViewer::helpRequested);
    // Last, so that a stored geometry replaces the size given by buildForm.
    RestoreWindowSettings();
}

void DlgTextViewer::SetText(const QString &text)
{
    // A guess from the look of the text: what seems to contain tags is read as HTML, the rest is
    // shown literally.
    if (Qt::mightBeRichText(text))
        textEdit->setHtml(text);
    else
        textEdit->setPlainText(text);
    // The title element of an HTML page becomes the window title; without one the present title
    // stays.
    const QString title = textEdit->document()->metaInformation(QTextDocument::DocumentTitle);
    if (!title.isEmpty())
        setWindowTitle(title);
}

// Estimates the size from the first paragraph and the line count: the width is that of the first
// paragraph on one line, so longer ones wrap, and 40 lines of 16 pixels give 640 plus the scroll
// bar, buttons, margins and spacing. It suits texts in one font.
void DlgTextViewer::ResizeOnCurrentText()
{
    QTextDocument *doc = textEdit->document();
    const QTextBlock first = doc->firstBlock();
    QFont font = textEdit->font();
    if (first.isValid()) {
        // The text can carry a font other than the widget's, so the first fragment is asked; an
        // empty first paragraph has no fragment and its own character format serves.
        const QTextBlock::iterator it = first.begin();
        font = it.atEnd() ? first.charFormat().font() : it.fragment().charFormat().font();
    }
    const QFontMetrics metrics(font);
    QLayout *l = layout();
    const QMargins margins = l->contentsMargins();
    const int spacing = l->spacing();
    const int width = metrics.horizontalAdvance(first.text()) + textEdit->verticalScrollBar()->sizeHint().width()
        + margins.left() + margins.right() + spacing;
    const int height = doc->lineCount() * metrics.height() + textEdit->horizontalScrollBar()->sizeHint().height()
        + buttonBox->sizeHint().height() + margins.top() + margins.bottom() + 3 * spacing;
    resize(width, height);
}

// Answers an empty name when the user cancels; callers then save nothing.
QString DlgTextViewer::askFileName(int fileKind)
{
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::FileType(fileKind)).FileFilterString();
    return InizioSceltaFile::SalvaFile(this, m_outputDir, filter, AppText(AppText::CAPTION_SALVA_FILE).translate());
}

bool DlgTextViewer::SaveAs(const QString &fileName, const QByteArray &format)
{
    // No text is behind a document: a file an open document holds (the
    // document, its backup or lock, the statement it was made from) or any
    // other document is never replaced by one; the person is told why.
    if (!CCmdExecute::VerificaUscita(fileName, nullptr, nullptr))
        return false;
    // The writer closes its device when done, which would give a save file
    // up: it writes to memory, the bytes then go to the file in one piece.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, format);
    CheckedSaveFile file(fileName);
    // The target is opened only once the conversion to memory has worked, so a failed conversion
    // does not touch it.
    bool ok = writer.write(textEdit->document()) && file.open(QIODevice::WriteOnly);
    // A short write counts as a failure and is not committed.
    if (ok)
        ok = file.write(bytes) == bytes.size() && file.commit();
    if (!ok) {
        file.cancelWriting();
        postWriteError(file);
    }
    return ok;
}

bool DlgTextViewer::SaveAsPdf(const QString &fileName)
{
    if (!CCmdExecute::VerificaUscita(fileName, nullptr, nullptr))
        return false;
    CheckedSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        {
            // Writes straight to the file, unlike SaveAs, which goes through memory.
            QPdfWriter pdf(&file);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setCreator(CProgrVersion::GetCaptionName() + QLatin1Char(' ')
                           + CProgrVersion::GetCurrentVersionString());
            QString title = textEdit->document()->metaInformation(QTextDocument::DocumentTitle);
            if (title.isEmpty())
                title = windowTitle();
            pdf.setTitle(title);
            textEdit->document()->print(&pdf);
        }
        // Printing a document returns no result, so the commit is where a failed write can show.
        ok = file.commit();
    }
    if (!ok) {
        file.cancelWriting();
        postWriteError(file);
    }
    return ok;
}

void DlgTextViewer::saveWith(int fileKind, const QByteArray &format)
{
    const QString fileName = askFileName(fileKind);
    if (!fileName.isEmpty())
        SaveAs(fileName, format);
}

void DlgTextViewer::CmSaveTxt()
{
    // The format is a name known to QTextDocumentWriter; with an unknown one the write fails and
    // SaveAs reports it.
    saveWith(AppCommonFileTypes::Text, "plaintext");
}

void DlgTextViewer::CmSaveHtml()
{
    saveWith(AppCommonFileTypes::Html, "html");
}

void DlgTextViewer::CmSaveOdf()
{
    saveWith(AppCommonFileTypes::Odf, "odf");
}

void DlgTextViewer::CmSavePdf()
{
    // PDF is not among the formats of QTextDocumentWriter, so this command has its own save method
    // instead of going through saveWith.
    const QString fileName = askFileName(AppCommonFileTypes::Pdf);
    if (!fileName.isEmpty())
        SaveAsPdf(fileName);
}

void DlgTextViewer::CmPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    ToolMgr::RestoreAppPrinter(&printer);
    // Without an installed printer QPrinter turns to PDF output; the user is told and no print
    // dialog opens.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        if (MsgMgr *msg = ToolMgr::GetMsgMgr())
            msg->Aggiungi(AppMsg(AppMsg::STAMPANTE_NON_INSTALLATA), static_cast<IMsgCartella *>(nullptr));
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        // Stored only after the user accepted, so a cancelled dialog leaves the remembered printer
        // unchanged.
        ToolMgr::SaveAppPrinter(&printer);
        textEdit->print(&printer);
    }
}

// Offers the text in two forms at once, so that a word processor can paste it with its formatting
// and a plain editor without.
void DlgTextViewer::CmCopyToClipboard()
{
    QByteArray html;
    {
        QBuffer buffer(&html);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter(&buffer, "html").write(textEdit->document());
    }
    QByteArray plain;
    {
        QBuffer buffer(&plain);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter(&buffer, "plaintext").write(textEdit->document());
    }
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    auto *mime = new QMimeData;
    mime->setHtml(QString::fromUtf8(html));
    mime->setText(QString::fromUtf8(plain));
    // The clipboard takes ownership of the data, so it is not deleted here.
    clipboard->setMimeData(mime);
}

void DlgTextViewer::SaveWindowSettings()
{
    ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (!settings)
        return;
    const QRect g = geometry();
    // Five numbers: maximized flag, x, y, width and height, as in "0 100 80 640 479 ". The
    // position includes the window frame and the size does not, which is what move() and resize()
    // expect on restoring. The order must match RestoreWindowSettings.
    settings->textViewerWindow = QStringLiteral("%1 %2 %3 %4 %5 ")
                                     .arg(isMaximized() ? 1 : 0)
                                     .arg(pos().x())
                                     .arg(pos().y())
                                     .arg(g.width())
                                     .arg(g.height());
}

void DlgTextViewer::RestoreWindowSettings()
{
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (!settings || settings->textViewerWindow.isEmpty())
        return;
    const QStringList parts = settings->textViewerWindow.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A missing or unreadable number counts as 0, so a damaged setting cannot read past the end of
    // the list.
    auto number = [&parts](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    if (number(0) == 1) {
        setWindowState(windowState() | Qt::WindowMaximized);
        // The stored size is not used for a maximized window, which keeps the form's own size for
        // when it is restored.
        return;
    }
    const int width = number(3);
    const int height = number(4);
    // A text cut short, such as "0 100 80", gives a width of 0 and leaves both size and position
    // at their defaults.
    if (width > 0 && height > 0) {
        resize(width, height);
        move(number(1), number(2));
    }
}

void DlgTextViewer::closeEvent(QCloseEvent *event)
{
    if (m_rememberGeometry)
        SaveWindowSettings();
    DlgBase::closeEvent(event);
    // Overrides what the base class decided, so a close request is not refused.
    event->accept();
}

bool DlgTextViewer::ShowNetworkAgreement(QWidget *parent, const QString &title, const QString &html)
{
    // With nobody to ask, the answer is "not agreed".
    if (ZelMessageBox::IsNonInteractive())
        return false;
    DlgTextViewer viewer(parent);
    // Set before the dialog runs, as closing it by the window frame also goes through closeEvent
    // and would store the size of this question as the viewer's.
    viewer.m_rememberGeometry = false;
    viewer.SetText(html);
    if (!title.isEmpty())
        viewer.setWindowTitle(title);
    // Cuts the connections made by setUp, which lead rejected to close() and help to the help
    // page; the box is then emptied and wired anew. Without this, Deny would run both close() and
    // reject().
    viewer.buttonBox->disconnect(&viewer);
    viewer.buttonBox->clear();
    viewer.buttonBox->addButton(QDialogButtonBox::Yes)->setText(QCoreApplication::translate("Ru2App", "Agree"));
    viewer.buttonBox->addButton(QDialogButtonBox::No)->setText(QCoreApplication::translate("Ru2App", "Deny"));
    connect(viewer.buttonBox, &QDialogButtonBox::accepted, &viewer, &QDialog::accept);
    connect(viewer.buttonBox, &QDialogButtonBox::rejected, &viewer, &QDialog::reject);
    viewer.ResizeOnCurrentText();
    // Fixes the size just computed, which also replaces the geometry restored by the constructor.
    viewer.setFixedSize(viewer.size());
    // Only the Agree button gives true; Deny, Escape and closing the window all count as a
    // refusal.
    return viewer.exec() == QDialog::Accepted;
}
