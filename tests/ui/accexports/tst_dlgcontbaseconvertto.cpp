// The four dialogs of the whole-accounting export on real books: titles,
// pages by format and VAT, the hidden "Export selection only", the view
// controls of the include page and the PDF page formats.
#include "common/zeltest.h"

#include "base/document/convertto_parametri.h"
#include "ui/exports/tabconvertto.h"
#include "ui/accexports/contbaseeditori.h"
#include "ui/accexports/dlgcontbaseconvertto.h"
#include "ui/accexports/tabcontbasearchiviainclude2.h"
#include "zelapp/archive/cb_archiviato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_dlgcontbaseconvertto {

// Builds the dialog for a format code and hands its ownership to the caller. A code other than
// Excel, Html or Pdf ends in the default branch, which is how the Xml row gets its dialog.
std::unique_ptr<DlgContBaseConvertToBase> crea(int tipo, ContBase *conta, CB_ArchiviaTo_parametri &p)
{
    switch (tipo) {
    case ConvertTo_Parametri::Excel:
        return std::make_unique<DlgConvertToExcel>(conta, p);
    case ConvertTo_Parametri::Html:
        return std::make_unique<DlgConvertToHtml>(conta, p);
    case ConvertTo_Parametri::Pdf:
        return std::make_unique<DlgConvertToPdf>(conta, p, CovertToPdfEditor::FormatiPagina());
    default:
        return std::make_unique<DlgConvertToXml>(conta, p);
    }
}

// Gives the titles in tab order, so a comparison also fixes the order of the pages.
QStringList tabs(const DlgTabBase &dialog)
{
    QStringList out;
    for (int i = 0; i < dialog.tabWidget->count(); ++i)
        out << dialog.tabWidget->tabText(i);
    return out;
}

class TestDlgContBaseConvertTo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // tipo goes to crea() and subType to the books. With subType 110 the VAT page comes last,
    // after Html Options where that page exists. views tells whether the Include page shows its
    // view box, and the two Excel rows are the ones that say no.
    void titlesAndPages_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("views");
        const QStringList three{"Base", "Include", "Period"};
        QTest::newRow("Excel") << 3 << 100 << "Export file to Excel" << three << false;
        QTest::newRow("Excel, VAT") << 3 << 110 << "Export file to Excel" << three + QStringList{"VAT/Sales tax"}
                                    << false;
        QTest::newRow("Html") << 1 << 100 << "Export file to Html" << three + QStringList{"Html Options"} << true;
        QTest::newRow("Html, VAT") << 1 << 110 << "Export file to Html"
                                   << three + QStringList{"Html Options", "VAT/Sales tax"} << true;
        QTest::newRow("Xml") << 2 << 100 << "Export file to Xml" << three << true;
        QTest::newRow("Pdf") << 5 << 100 << "Create Pdf dossier" << three << true;
        QTest::newRow("Pdf, VAT") << 5 << 110 << "Create Pdf dossier" << three + QStringList{"VAT/Sales tax"}
                                  << true;
    }
    void titlesAndPages()
    {
        QFETCH(int, tipo);
        QFETCH(int, subType);
        QFETCH(QString, title);
        QFETCH(QStringList, pages);
        QFETCH(bool, views);
        LibroConta libro(100, subType);
        CB_ArchiviaTo_parametri p(tipo, libro.doc.get(), nullptr);
        p.soloSelezione = true;
        auto dialog = crea(tipo, libro.conta, p);
        QCOMPARE(dialog->GetDlgTitle(), title);
        QVERIFY(dialog->windowTitle().startsWith(title));
        QCOMPARE(tabs(*dialog), pages);
        // isVisible() is true only once the window itself is shown. Without this call the view
        // controls would count as hidden in each row.
        dialog->show();
        // An archive takes whole tables: never a selection, even when the
        // record asks for one.
        auto *selection = dialog->findChild<QCheckBox *>(QStringLiteral("exportSelectionOnlyCheckBox"));
        QVERIFY(selection);
        // A tab widget hides the pages that are not current, and a check box on such a page would
        // be invisible for that reason alone. Each page is therefore made current before the
        // question is asked.
        for (int i = 0; i < dialog->tabWidget->count(); ++i) {
            dialog->tabWidget->setCurrentIndex(i);
            QVERIFY(!selection->isVisible());
        }
        // The same holds for the view box: its page must be current before isVisible() says
        // anything about the box itself.
        dialog->tabWidget->setCurrentWidget(dialog->pageInclude);
        QCOMPARE(dialog->pageInclude->tablesViewComboBox->isVisible(), views);
        QCOMPARE(dialog->pageInclude->tablesViewLabel->isVisible(), views);
        // pageIva is null for books without VAT, so code that uses it has to test the pointer
        // first.
        QCOMPARE(dialog->pageIva != nullptr, subType == 110);
    }

    // The record asks for letter, the second entry. The page must look the name up in the list and
    // not stay on A4, the first one.
    void pdfPageFormats()
    {
        LibroConta libro(100, 100);
        CB_ArchiviaTo_parametri p(ConvertTo_Parametri::Pdf, libro.doc.get(), nullptr);
        p.formatoPagina = QStringLiteral("letter");
        DlgConvertToPdf dialog(libro.conta, p, CovertToPdfEditor::FormatiPagina());
        // Found by its object name. If the name in the form changes this is null, and the check
        // below stops the test before combo is used.
        auto *combo = dialog.pageBase->findChild<QComboBox *>(QStringLiteral("pageSizeComboBox"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("A4"));
        QCOMPARE(combo->itemText(1), QStringLiteral("letter"));
        QCOMPARE(combo->currentText(), QStringLiteral("letter"));
    }
};

} // namespace zt_dlgcontbaseconvertto

using zt_dlgcontbaseconvertto::TestDlgContBaseConvertTo;
ZEL_TEST(TestDlgContBaseConvertTo)
#include "tst_dlgcontbaseconvertto.moc"
