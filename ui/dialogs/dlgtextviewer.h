// Shows a text (plain or HTML) read-only and lets the user print it, save it
// as PDF, HTML, OpenDocument or plain text, and copy it. Its geometry is
// kept in the program settings ("TextViewerWindow"), stored when the window
// is closed with Close or its close control, not with Escape.
//
// Saves go through the checked save file: a failed or cut write leaves any
// old file as it was and posts "Error: saving to disk not possible" with the file name.
#pragma once

#include "ui/dialogs/dlgbase.h"

class QDialogButtonBox;
class QTextEdit;

class DlgTextViewer : public DlgBase
{
    Q_OBJECT
public:
    explicit DlgTextViewer(QWidget *parent = nullptr);
    DlgTextViewer(const QString &title, const QString &text, QWidget *parent = nullptr);

    // Rich text shows as HTML, anything else as plain text; an HTML title
    // becomes the window title.
    void SetText(const QString &text);
    void SetOutputDir(const QString &folder) { m_outputDir = folder; }
    QString OutputDir() const { return m_outputDir; }
    // Fits the window to the lines of the text.
    void ResizeOnCurrentText();

    // Writes the text in a QTextDocumentWriter format ("plaintext", "html",
    // "odf"), or as PDF; false (and the message) when the file could not be
    // written.
    bool SaveAs(const QString &fileName, const QByteArray &format);
    bool SaveAsPdf(const QString &fileName);

    void SaveWindowSettings();
    void RestoreWindowSettings();

    // The network-privacy question: the HTML with only "Agree" and "Deny",
    // fitted to the text; true when the user agreed. Never shown in command
    // or test mode, where the answer is no.
    static bool ShowNetworkAgreement(QWidget *parent, const QString &title, const QString &html);

    QTextEdit *textEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void CmPrint();
    void CmSavePdf();
    void CmSaveHtml();
    void CmSaveOdf();
    void CmSaveTxt();
    void CmCopyToClipboard();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void setUp();
    QString askFileName(int fileKind);
    void saveWith(int fileKind, const QByteArray &format);

    QString m_outputDir;
    bool m_rememberGeometry = true;
};
