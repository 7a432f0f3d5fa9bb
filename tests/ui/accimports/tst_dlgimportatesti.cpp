// The import dialogs show every text whole at their default size: the
// chooser on each kind and format each kind of books offers, the
// transactions options as each importer shapes them (MT940 and camt with
// the completion, the grouping by invoice number, plain text), and the
// options of accounts, categories, VAT codes and exchange rates. Each
// label, check box, radio button, push button, group box title and list
// row is measured in its own font against the room the style gives it.
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "ui/accimports/dlgimportafile.h"
#include "ui/accimports/dlgimportamov.h"
#include "ui/accimports/dlgimportaopzioni.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/imports/cb_impcambi.h"
#include "zelapp/imports/cb_impcodiva.h"
#include "zelapp/imports/cb_impconti.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QtTest/QtTest>
#include <memory>
#include "common/libriesempio.h"

namespace zt_dlgimportatesti {

const QString kFile = QStringLiteral("/home/anna/bank/statements/2026/statement-2026-03.sta");

// The flags a label or button draws its text with; '&' marks a shortcut
// and takes no room where there is one.
int flagsOf(bool mnemonic)
{
    return Qt::AlignLeft | Qt::AlignTop | (mnemonic ? Qt::TextShowMnemonic : 0);
}

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The texts of the dialog's shown widgets that do not fit where they are
// drawn, one line each: where, which widget, the text, needed and had.
QStringList tagliati(QDialog &dialog, const QString &where)
{
    QStringList cuts;
    auto cut = [&](const QWidget *w, const QString &text, int needed, int had) {
        if (needed > had)
            cuts << QStringLiteral("%1: %2 \"%3\" needs %4, has %5")
                        .arg(where, nameOf(w), text)
                        .arg(needed)
                        .arg(had);
    };
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&dialog))
            continue;
        const QFontMetrics fm(w->font());
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text();
            if (text.isEmpty())
                continue;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            const bool rich = label->textFormat() == Qt::RichText
                              || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
            QSize needed;
            if (rich) {
                QTextDocument doc;
                doc.setDefaultFont(label->font());
                doc.setHtml(text);
                doc.setDocumentMargin(0);
                if (label->wordWrap())
                    doc.setTextWidth(room.width());
                needed = doc.size().toSize();
            } else {
                const int flags = flagsOf(label->buddy() != nullptr)
                                  | (label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
                needed = fm.boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000), flags, text)
                             .size();
            }
            cut(label, text, needed.width(), room.width());
            cut(label, text + QStringLiteral(" (height)"), needed.height(), room.height());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            opt.icon = button->icon();
            opt.iconSize = button->iconSize();
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox *>(button))
                contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton *>(button))
                contents = QStyle::SE_RadioButtonContents;
            else if (!qobject_cast<QPushButton *>(button))
                continue;
            const QRect room = button->style()->subElementRect(contents, &opt, button);
            int needed = fm.boundingRect(QRect(0, 0, 100000, 100000), flagsOf(true), opt.text).width();
            if (!opt.icon.isNull())
                needed += opt.iconSize.width() + 4;
            cut(button, opt.text, needed, room.width());
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (box->title().isEmpty())
                continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(box);
            opt.text = box->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            if (box->isCheckable())
                opt.subControls |= QStyle::SC_GroupBoxCheckBox;
            opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            opt.textAlignment = box->alignment();
            const QRect label =
                box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
            const int needed = fm.boundingRect(QRect(0, 0, 100000, 100000), flagsOf(true), opt.text).width();
            // The title within its own rectangle, and that within the box.
            cut(box, opt.text, needed, label.width());
            cut(box, opt.text + QStringLiteral(" (right edge)"), label.right(), box->rect().right());
        } else if (auto *list = qobject_cast<QListView *>(w)) {
            if (!list->model())
                continue;
            const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int r = 0; r < list->model()->rowCount(); ++r) {
                const QModelIndex at = list->model()->index(r, list->modelColumn());
                const QString text = at.data().toString();
                cut(list, text, fm.horizontalAdvance(text) + margin, list->viewport()->width());
            }
        }
    }
    return cuts;
}

// The dialog as drawn, for a person to look at, in build/screenshots/
// under "import-" and the case's name.
void fotografa(QDialog &dialog, const QString &where)
{
    QString name = where.toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(shots);
    dialog.grab().save(shots + QStringLiteral("/import-") + name + QStringLiteral(".png"), "PNG");
}

// Shows the dialog at its default size and measures it.
QStringList mostraEMisura(QDialog &dialog, const QString &where)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return QStringList{where + QStringLiteral(": not shown")};
    QCoreApplication::processEvents();
    QStringList cuts = tagliati(dialog, where);
    fotografa(dialog, where);
    dialog.reject();
    return cuts;
}

class TestDlgImportaTesti : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init() { ToolMgr::msgMgr->SetTestMode(true); }

    // The chooser of each kind of books: every kind button it shows, and
    // under each every format, made current in turn.
    void chooser_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::newRow("double entry with VAT") << 100 << 110;
        QTest::newRow("multi-currency") << 100 << 120;
        QTest::newRow("income-expense") << 110 << 100;
        QTest::newRow("cash book") << 130 << 100;
    }
    void chooser()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        LibroConta libro(group, subType);
        DlgImportaFile dlg(libro.conta);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QStringList cuts;
        int pages = 0;
        for (QRadioButton *kind : {dlg.opMovRadioButton, dlg.opContiRadioButton, dlg.opCatRadioButton,
                                   dlg.opCodIvaRadioButton, dlg.opCambiRadioButton}) {
            if (!kind->isVisibleTo(&dlg))
                continue;
            kind->click();
            for (int row = 0; row < dlg.tipoListView->model()->rowCount(); ++row) {
                dlg.tipoListView->setCurrentIndex(dlg.tipoListView->model()->index(row, 1));
                dlg.fileNameLineEdit->setText(kFile);
                QCoreApplication::processEvents();
                cuts << tagliati(dlg, kind->text() + QLatin1Char('/')
                                          + dlg.tipoListView->currentIndex().data().toString());
                ++pages;
            }
            if (kind == dlg.opMovRadioButton)
                fotografa(dlg, QStringLiteral("chooser ") + QString::fromLatin1(QTest::currentDataTag()));
        }
        dlg.reject();
        QVERIFY(pages > 0);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    }

    // The options of a transactions import, as each importer asks them.
    void transactions_data()
    {
        QTest::addColumn<bool>("completion");
        QTest::addColumn<bool>("grouping");
        QTest::newRow("MT940 and camt: account and first document number") << true << false;
        QTest::newRow("grouping by invoice number") << false << true;
        QTest::newRow("completion and grouping") << true << true;
        QTest::newRow("text file") << false << false;
    }
    void transactions()
    {
        QFETCH(bool, completion);
        QFETCH(bool, grouping);
        LibroConta libro(100, 110);
        // An account of a long name, as charts of accounts have: the
        // account lists want the room of the labels beside them.
        libro.set(ContBase::TAB_CONTI,
                  {rigaConta({{1011, "1020"}, {1012, "Bank account"}}),
                   rigaConta({{1011, "2010"}, {1012, "Suppliers of goods and services from abroad"}}),
                   rigaConta({{1011, "6900"}, {1012, "Rounding differences"}})});
        ImportaMov_Parametri p;
        p.nomeFile = kFile;
        p.numeroRighe = 1234;
        p.contoDestinazione = QStringLiteral("1020");
        p.contoDifferenze = QStringLiteral("6900");
        p.raggruppaDocInvoice = true;
        DlgImportaMov dlg(libro.conta, p, completion, grouping);
        QCOMPARE(dlg.completeTransactionsGroupBox->isVisibleTo(&dlg), completion);
        QCOMPARE(dlg.groupByInvoiceGroupBox->isVisibleTo(&dlg), grouping);
        const QStringList cuts = mostraEMisura(dlg, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    }

    // The option dialogs of the other kinds.
    void otherKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("accounts") << "accounts";
        QTest::newRow("categories") << "categories";
        QTest::newRow("VAT codes") << "vat";
        QTest::newRow("exchange rates") << "rates";
    }
    void otherKinds()
    {
        QFETCH(QString, kind);
        std::unique_ptr<QDialog> dlg;
        if (kind == QLatin1String("accounts") || kind == QLatin1String("categories")) {
            ImportaConti_Parametri p;
            p.nomeFile = kFile;
            dlg.reset(new DlgImportaConti(nullptr, p, kind == QLatin1String("categories")));
        } else if (kind == QLatin1String("vat")) {
            ImportaCodIva_Parametri p;
            p.nomeFile = kFile;
            dlg.reset(new DlgImportaCodIva(nullptr, p));
        } else {
            RigaList rows;
            for (const char *date : {"", "20251231", "20260630"})
                rows.AddRiga(rigaConta({{1010, "EUR"}, {1019, date}}), true);
            ListaContCampo dates;
            CambiConta::CreaListaDate(rows, dates);
            ImportaCambi_Parametri p;
            p.nomeFile = kFile;
            dlg.reset(new DlgImportaCambi(nullptr, p, dates));
        }
        const QStringList cuts = mostraEMisura(*dlg, kind);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    }
};

} // namespace zt_dlgimportatesti

using zt_dlgimportatesti::TestDlgImportaTesti;
ZEL_TEST(TestDlgImportaTesti)
#include "tst_dlgimportatesti.moc"
