// A value the table refuses, typed as a person does it in the program's
// main window: an impossible date typed into the Date of a transaction and
// left by Tab or Return. The message comes and is answered with OK; the
// cursor is then on the Date again, of the same line, ready for the date
// to be typed once more, not on the cell after it. Typed into the bottom
// line, the refused date makes no row; the date typed again does, and the
// cursor goes on from there as after any value.
#include "common/finestratabella.h"
#include "common/zeltest.h"

#include "ui/dialogs/dlgavvisamessaggi.h"
#include "ui/program/uibaseseams.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <QtTest/QtTest>

namespace zt_valorerifiutato {

using ZelTest::kPace;

struct Finestra : ZelTest::FinestraTabella
{
    // The current cell, told as a failure message tells it.
    QString nomeCorrente() const
    {
        const QModelIndex current = view()->currentIndex();
        return QStringLiteral("row %1, %2")
            .arg(current.row())
            .arg(current.isValid() ? model()->retrieveColonna(current.column()).nomeCampoXML : QString());
    }
};

class TestValoreRifiutato : public QObject
{
    Q_OBJECT
    ZelTest::LibriDiProva m_libri;

private slots:
    void initTestCase()
    {
        m_libri.up();
        UiBaseSeams::Install();
    }
    void cleanupTestCase()
    {
        UiBaseSeams::Uninstall();
        m_libri.down();
    }
    // The messages pop up as they do for a person.
    void init() { ToolMgr::msgMgr->SetTestMode(false); }
    void cleanup() { ToolMgr::msgMgr->SetTestMode(true); }

    void aRefusedDateKeepsTheCursorOnTheDate_data()
    {
        QTest::addColumn<bool>("bottomLine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        for (const bool bottomLine : {true, false}) {
            const QString line = bottomLine ? QStringLiteral("bottom line") : QStringLiteral("first row");
            for (const char *typed : {"31/2/26", "2/30/26"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, Tab").arg(line, QLatin1String(typed))))
                    << bottomLine << typed << int(Qt::Key_Tab);
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, Return").arg(line, QLatin1String(typed))))
                    << bottomLine << typed << int(Qt::Key_Return);
            }
        }
    }

    void aRefusedDateKeepsTheCursorOnTheDate()
    {
        QFETCH(bool, bottomLine);
        QFETCH(QString, typed);
        QFETCH(int, key);
        const QString path = m_libri.copia();
        QVERIFY(!path.isEmpty());
        Finestra f;
        QVERIFY(f.apri(path, 103));
        const int n = int(f.table->count());
        const int row = bottomLine ? n : 0;
        const QModelIndex date = f.cella(row, QStringLiteral("Date"));
        const QModelIndex doc = f.cella(row, QStringLiteral("Doc"));
        QVERIFY(date.isValid() && doc.isValid() && doc.column() > date.column());
        const QString before = f.salvato(row, QStringLiteral("Date"));

        f.cliccaCella(date);
        QCOMPARE(f.view()->currentIndex(), date);
        f.scrivi(typed);
        // The message box comes when the date is left; OK answers it.
        QStringList told;
        QTimer answer;
        answer.setInterval(0);
        connect(&answer, &QTimer::timeout, this, [&told]() {
            auto *box = qobject_cast<DlgAvvisaMessaggi *>(QApplication::activeModalWidget());
            if (!box)
                return;
            told << box->messageLabel->text();
            box->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        answer.start();
        f.tasto(Qt::Key(key));
        QTRY_COMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QLatin1String("Invalid date")), qPrintable(told.first()));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(kPace);

        // Nothing stored, no row made, and the cursor back on the Date.
        QCOMPARE(int(f.table->count()), n);
        QCOMPARE(f.salvato(row, QStringLiteral("Date")), before);
        QVERIFY2(f.view()->currentIndex() == date, qPrintable(f.nomeCorrente()));

        // The date typed again is taken, and the cursor goes on.
        f.scrivi(QStringLiteral("1/10/26"));
        f.tasto(Qt::Key_Tab);
        QCOMPARE(f.salvato(row, QStringLiteral("Date")), QStringLiteral("20260110"));
        QCOMPARE(int(f.table->count()), bottomLine ? n + 1 : n);
        QVERIFY2(f.view()->currentIndex() == doc, qPrintable(f.nomeCorrente()));
        QCOMPARE(told.size(), 1);
        answer.stop();
    }
};

} // namespace zt_valorerifiutato

using zt_valorerifiutato::TestValoreRifiutato;

ZEL_TEST(TestValoreRifiutato)
#include "tst_valorerifiutato.moc"
