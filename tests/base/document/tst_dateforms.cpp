#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/data/tipodefcampo.h"
#include "base/document/appextention.h"
#include "system/cstart.h"
#include "system/cstringw.h"

// Every date a person reads takes one form of the locale: the table cell,
// the edit line (and the headings, lock info and file properties, which
// take the edit line's four-digit year), and the period text. A typed date
// in the edit line's form reads back as the same date.
namespace zt_dateforms {

class tst_DateForms : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void forms_data();
    void forms();

private:
    CStart *m_start = nullptr;
};

void tst_DateForms::init()
{
    m_start = new CStart;
}

void tst_DateForms::cleanup()
{
    delete m_start;
    m_start = nullptr;
    QLocale::setDefault(QLocale::system());
}

void tst_DateForms::forms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("period");

    QTest::newRow("en_US") << "en_US" << "12/31/26" << "12/31/2026" << "1/1/26\\12/31/26";
    QTest::newRow("de_CH") << "de_CH" << "31.12.26" << "31.12.2026" << "01.01.26\\31.12.26";
    QTest::newRow("it_CH") << "it_CH" << "31.12.26" << "31.12.2026" << "01.01.26\\31.12.26";
    QTest::newRow("fr_CH") << "fr_CH" << "31.12.26" << "31.12.2026" << "01.01.26\\31.12.26";
    // A system without a configured locale: its numbers are English
    // (United States), and so are its dates (never "31 Dec 2026" in a cell
    // beside "31 12 2026" in the edit line).
    QTest::newRow("C") << "C" << "12/31/26" << "12/31/2026" << "1/1/26\\12/31/26";
}

void tst_DateForms::forms()
{
    QFETCH(QString, locale);
    QFETCH(QString, cell);
    QFETCH(QString, edit);
    QFETCH(QString, period);

    const QLocale l(locale);
    QLocale::setDefault(l);
    CStart::setupInt->AggiornaDati(l);

    const QString stored = QStringLiteral("20261231");
    const TipoDefCampo date(TVC_Data);
    QCOMPARE(date.ConvertiPerOutput(stored, QString(), nullptr), cell);
    QCOMPARE(date.ConvertiPerInputDati(stored, nullptr), edit);
    QCOMPARE(AppExtention::CreaQStringPeriodo(QStringLiteral("20260101"), stored), period);

    // What the edit line shows, and what the cell shows, read back.
    for (const QString &shown : {edit, cell}) {
        CStringW typed(shown);
        typed.ConvIntDateToSNum(QString());
        QCOMPARE(typed.toString(), stored);
    }
}

} // namespace zt_dateforms

using zt_dateforms::tst_DateForms;

ZEL_TEST_GUILESS(tst_DateForms)
#include "tst_dateforms.moc"
