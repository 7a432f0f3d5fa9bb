// The option pages shared by the accounting report dialogs: the period
// page with its date selector, the style page and the margins page, each
// on a record built in the test.
#include "common/zeltest.h"

#include "base/data/marginistampa.h"
#include "system/cstringw.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportpages/tabstile.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/reportlayout/datistilereport.h"
#include "zelapp/reportlayout/stylebuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QtTest>

namespace zt_contabasepages {

// Turns a stored yyyymmdd date into the text the date fields show, converting in place. Expected
// values go through it, so the tests do not fix a display format of their own.
QString mostra(const QString &stored)
{
    CStringW d(stored);
    d.ConvSNumToIntDate();
    return d;
}

// Stands in for a user who types and leaves the field. QLineEdit::setText does not emit
// editingFinished, so without the explicit emit a page that reacts to that signal would never see
// the new text.
void digita(QLineEdit *field, const QString &text)
{
    field->setText(text);
    emit field->editingFinished();
}

// Both arguments are yyyymmdd. Tests that need empty dates, or dates set one by one, fill the
// record's fields directly instead.
DatiSelezionaPeriodo periodo(const char *start, const char *end)
{
    DatiSelezionaPeriodo p;
    p.SetPeriodo(CStringW(QLatin1String(start)), CStringW(QLatin1String(end)));
    return p;
}

// A style with a name and the properties a test gives it.
class StileProva : public StyleBuilder
{
public:
    explicit StileProva(const QString &name) : m_name(name) {}
    QString GetName() override { return m_name; }
    // The argument order differs from the ParamStyle constructor: here the type comes before the
    // value, there after it. The type arrives as an int and is cast, so the compiler will not
    // catch a wrong number. The new object is handed to SetParam and never deleted here.
    void aggiungi(int id, const QString &name, int type, const QString &value, const QString &def)
    {
        auto *p = new ParamStyle(name, value, ParamStyle::ParamType(type), def);
        SetParam(id, p);
    }

private:
    QString m_name;
};

// A style page whose list and colour dialogs answer as the test says.
class StilePagina : public TabStile
{
public:
    using TabStile::TabStile;
    // On entry key holds the current value, and on a true return the chosen one. An empty risposta
    // plays the cancelled dialog: key stays as it was and the result is false. The arguments are
    // recorded before that check, so a test can inspect them after a cancel too.
    bool ScegliValore(const QString &label, const ListaContCampo &list, QString &key) override
    {
        etichetta = label;
        proposta = key;
        voci = list.size();
        if (risposta.isEmpty())
            return false;
        key = risposta;
        return true;
    }
    // A default-constructed QColor is invalid, and that is how a test plays a cancelled colour
    // dialog.
    QColor ScegliColore(const QColor &) override { return colore; }
    QString etichetta, proposta, risposta;
    int voci = 0;
    QColor colore;
};

// Qt Test runs each private slot as a test of its own, apart from initTestCase, which runs once
// before them, and the slots ending in _data, which supply the rows for the slot of the same name.
class TestContaBasePages : public QObject
{
    Q_OBJECT
private slots:
    // The expected list texts, such as "February", are English. The default has to be set before a
    // page is built, because it only affects QLocale objects created afterwards.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // ---- period page
    void startTypedWithEmptyEndIsCopied()
    {
        DatiSelezionaPeriodo record;
        // Marked as specified but without dates, the record gives a page whose end field starts
        // blank, which is the state this test needs.
        record.periodoSpecificato = true;
        TabSelezionaPeriodo page(record, DatiSelezionaPeriodo());
        // Created after the page, so signals sent during construction are not counted. The single
        // signal expected below also shows that filling in the end date does not announce a second
        // change.
        QSignalSpy changed(&page, &TabSelezionaPeriodo::periodoChanged);
        QVERIFY(page.endDateEdit->text().isEmpty());
        digita(page.startDateEdit, mostra("20260315"));
        QCOMPARE(page.endDateEdit->text(), mostra("20260315"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(record.csPeriodo_DataInizio.toString(), QStringLiteral("20260315"));
        QCOMPARE(record.csPeriodo_DataFine.toString(), QStringLiteral("20260315"));
    }

    void endBeforeStartPullsTheStart()
    {
        DatiSelezionaPeriodo record = periodo("20260301", "20260331");
        TabSelezionaPeriodo page(record, periodo("20260101", "20261231"));
        // 10 February lies before the start of 1 March, so the start moves back to the same day
        // and the period becomes a single day instead of a reversed range.
        digita(page.endDateEdit, mostra("20260210"));
        QCOMPARE(page.startDateEdit->text(), mostra("20260210"));
        QCOMPARE(record.csPeriodo_DataInizio.toString(), QStringLiteral("20260210"));
        // An end after the start leaves the start.
        digita(page.endDateEdit, mostra("20260220"));
        QCOMPARE(page.startDateEdit->text(), mostra("20260210"));
    }

    // A named entry needs both ends to match. 1 January to 31 March is the first quarter, but
    // starting on 2 January or on 1 February leaves the month list blank. The year still shows as
    // long as both dates fall in it; December 2025 to January 2026 blanks both lists.
    void listsFollowTheDates_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::newRow("quarter") << "20260101" << "20260331" << "1. Quarter" << "2026";
        QTest::newRow("not from the 1st") << "20260102" << "20260331" << "" << "2026";
        QTest::newRow("February to March") << "20260201" << "20260331" << "" << "2026";
        QTest::newRow("month") << "20260201" << "20260228" << "February" << "2026";
        QTest::newRow("second semester") << "20260701" << "20261231" << "2. Semester" << "2026";
        QTest::newRow("year") << "20260101" << "20261231" << "Year" << "2026";
        QTest::newRow("across a year end") << "20251201" << "20260131" << "" << "";
    }
    void listsFollowTheDates()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, month);
        QFETCH(QString, year);
        DatiSelezionaPeriodo record;
        record.periodoSpecificato = true;
        record.csPeriodo_DataInizio = start;
        record.csPeriodo_DataFine = end;
        TabSelezionaPeriodo page(record, periodo("20250101", "20261231"));
        QCOMPARE(page.monthComboBox->currentText(), month);
        QCOMPARE(page.yearComboBox->currentText(), year);
    }

    void quarterChosenFromTheList()
    {
        DatiSelezionaPeriodo record = periodo("20240101", "20241231");
        TabSelezionaPeriodo page(record, periodo("20240101", "20241231"));
        const int row = page.monthComboBox->findText(QStringLiteral("3. Quarter"));
        // MonthChanged takes a row, so the position is pinned as well as the text. An entry
        // inserted ahead of the quarters would shift it and fail here.
        QCOMPARE(row, 16);
        page.selector()->MonthChanged(row);
        QCOMPARE(record.csPeriodo_DataInizio.toString(), QStringLiteral("20240701"));
        QCOMPARE(record.csPeriodo_DataFine.toString(), QStringLiteral("20240930"));
    }

    // 29 February 2024 has no counterpart in 2025, so the end becomes 28 February. The range is
    // then still a whole month, which is why the month list keeps "February".
    void yearChangeOnLeapDayClamps()
    {
        DatiSelezionaPeriodo record = periodo("20240201", "20240229");
        TabSelezionaPeriodo page(record, periodo("20240101", "20251231"));
        QCOMPARE(page.monthComboBox->currentText(), QStringLiteral("February"));
        page.selector()->YearChanged(page.yearComboBox->findText(QStringLiteral("2025")));
        QCOMPARE(record.csPeriodo_DataInizio.toString(), QStringLiteral("20250201"));
        QCOMPARE(record.csPeriodo_DataFine.toString(), QStringLiteral("20250228"));
        QCOMPARE(page.monthComboBox->currentText(), QStringLiteral("February"));
    }

    void wholePeriodCaptionAndDefaults()
    {
        const DatiSelezionaPeriodo conta = periodo("20260101", "20261231");
        DatiSelezionaPeriodo record;
        TabSelezionaPeriodo page(record, conta);
        QCOMPARE(page.periodAllRadioButton->text(), QStringLiteral("&All ") + conta.CreaString_Periodo());
        QVERIFY(page.periodAllRadioButton->isChecked());
        QVERIFY(!page.startDateEdit->isEnabled());
        // The defaults shown are taken back when the whole period is kept.
        QCOMPARE(page.startDateEdit->text(), mostra("20260101"));
        // Reading the page back with the whole period chosen must not store the dates on display:
        // the record keeps its empty dates and its cleared flag.
        QVERIFY(page.LeggiDatiDialog());
        QVERIFY(!record.periodoSpecificato);
        QVERIFY(record.csPeriodo_DataInizio.isEmpty());
        QVERIFY(record.csPeriodo_DataFine.isEmpty());
        // Choosing a period writes the shown dates and tells the dialog.
        QSignalSpy changed(&page, &TabSelezionaPeriodo::periodoChanged);
        page.periodSelectionRadioButton->setChecked(true);
        QCOMPARE(changed.count(), 1);
        QVERIFY(record.periodoSpecificato);
        QCOMPARE(record.csPeriodo_DataInizio.toString(), QStringLiteral("20260101"));
        QVERIFY(page.startDateEdit->isEnabled());
    }

    // ---- style page
    void stylesByNameAndPropertiesByType()
    {
        DatiStileReport record;
        auto *zeta = new StileProva(QStringLiteral("Zeta"));
        zeta->aggiungi(10, QStringLiteral("Table: Border"), ParamStyle::TYPE_BORDERSTYLE, "dotted", "1px solid");
        zeta->aggiungi(11, QStringLiteral("Amount: Colour"), ParamStyle::TYPE_COLOR, "#ff0000", "");
        zeta->aggiungi(12, QStringLiteral("Hidden: text"), ParamStyle::TYPE_TEXT, "x", "");
        // Keys follow the order of adding, not the alphabet, so the sorted list below proves that
        // the page orders by name. The selected key 0 ends up in the last row, showing that
        // stileSelezionato is a key and not a row.
        record.AggiungiStile(0, zeta);
        record.AggiungiStile(1, new StileProva(QStringLiteral("Alpha")));
        record.AggiungiStile(2, new StileProva(QStringLiteral("Mid")));
        record.stileSelezionato = 0;
        TabStile page(record, QString());
        QStringList styles;
        for (int i = 0; i < page.stileComboBox->count(); ++i)
            styles << page.stileComboBox->itemText(i);
        QCOMPARE(styles, (QStringList{"Alpha", "Mid", "Zeta"}));
        QCOMPARE(page.stileComboBox->currentText(), QStringLiteral("Zeta"));
        QStringList properties;
        for (int i = 0; i < page.proprietaComboBox->count(); ++i)
            properties << page.proprietaComboBox->itemText(i);
        // The two "Report:" entries were not added by this test; they come with StyleBuilder. The
        // TYPE_TEXT property is left out of the list, and the rest are sorted by name.
        QCOMPARE(properties, (QStringList{"Amount: Colour", "Report: Font name", "Report: Header: Alignment",
                                          "Table: Border"}));
        // "&Default" on the border shows the text of its default value.
        page.proprietaComboBox->setCurrentIndex(3);
        QCOMPARE(page.proprietaValoreLineEdit->text(), QStringLiteral("dotted"));
        page.CmButton_RipristinaProprieta();
        // Stored and shown text differ here: the style gets its default "1px solid" unchanged,
        // while the field shows the parts as "solid 1px".
        QCOMPARE(zeta->GetParamValue(10), QStringLiteral("1px solid"));
        QCOMPARE(page.proprietaValoreLineEdit->text(), QStringLiteral("solid 1px"));
    }

    // An empty answer or an invalid colour means cancel, and the value then stays at its starting
    // "#ff0000" or "dotted". The value and shown columns are separate because an alignment is
    // stored as "right" but displayed as "Right".
    void changingAProperty_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // Rows: 0 colour, 1 font, 2 alignment, 3 border.
        QTest::newRow("colour") << 0 << "" << QColor(0xAB, 0xCD, 0xEF) << "#abcdef" << "#abcdef";
        QTest::newRow("colour cancelled") << 0 << "" << QColor() << "#ff0000" << "#ff0000";
        QTest::newRow("font") << 1 << "times, serif" << QColor() << "times, serif" << "times, serif";
        QTest::newRow("alignment") << 2 << "right" << QColor() << "right" << "Right";
        QTest::newRow("border") << 3 << "double" << QColor() << "double" << "double";
        QTest::newRow("border cancelled") << 3 << "" << QColor() << "dotted" << "dotted";
    }
    void changingAProperty()
    {
        QFETCH(int, row);
        QFETCH(QString, answer);
        QFETCH(QColor, colour);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        DatiStileReport record;
        auto *style = new StileProva(QStringLiteral("One"));
        style->aggiungi(10, QStringLiteral("Table: Border"), ParamStyle::TYPE_BORDERSTYLE, "dotted", "1px solid");
        style->aggiungi(11, QStringLiteral("Amount: Colour"), ParamStyle::TYPE_COLOR, "#ff0000", "");
        record.AggiungiStile(0, style);
        StilePagina page(record, QString());
        page.risposta = answer;
        page.colore = colour;
        page.proprietaComboBox->setCurrentIndex(row);
        // The row's data carries the property id, so the test can check the font and alignment
        // that StyleBuilder brings along without naming their ids.
        const int id = page.proprietaComboBox->currentData().toString().toInt();
        page.CmButton_CambiaProprieta();
        QCOMPARE(style->GetParamValue(id), value);
        QCOMPARE(page.proprietaValoreLineEdit->text(), shown);
        // The list dialog must receive the property's name and its current value as the proposal.
        // This holds for the cancelled row as well, since the override records before it answers.
        if (row == 3) {
            QCOMPARE(page.etichetta, QStringLiteral("Table: Border"));
            QCOMPARE(page.proposta, QStringLiteral("dotted"));
            QCOMPARE(page.voci, 7);
        }
    }

    void textPropertiesPassThrough()
    {
        DatiStileReport record;
        auto *style = new StileProva(QStringLiteral("Only"));
        style->SetParamValue(StyleBuilder::PARAM_OPTIONS, QStringLiteral("-nobackground"));
        style->SetParamValue(StyleBuilder::PARAM_INLINE_STYLE, QStringLiteral("td { color: red; }"));
        record.AggiungiStile(4, style);
        record.stileSelezionato = 9; // not there: the first row
        record.csFileStileEsterno = QStringLiteral("my.css");
        record.rimuoviFormattazioneBase = false;
        TabStile page(record, QString());
        QCOMPARE(page.stileComboBox->currentIndex(), 0);
        QVERIFY(page.LeggiDatiDialog());
        // Key 9 does not exist, so the page fell back to the first row, and reading it back stores
        // that row's key, 4, in place of the stale one.
        QCOMPARE(record.stileSelezionato, 4);
        QCOMPARE(record.csFileStileEsterno, QStringLiteral("my.css"));
        QCOMPARE(record.rimuoviFormattazioneBase, false);
        QCOMPARE(style->GetParamValue(StyleBuilder::PARAM_OPTIONS), QStringLiteral("-nobackground"));
        QCOMPARE(style->GetParamValue(StyleBuilder::PARAM_INLINE_STYLE), QStringLiteral("td { color: red; }"));
    }

    void noStyles()
    {
        DatiStileReport record;
        record.stileSelezionato = 3;
        TabStile page(record, QString());
        QCOMPARE(page.proprietaComboBox->count(), 0);
        QVERIFY(!page.cambiaProprietaPushButton->isEnabled());
        QVERIFY(page.LeggiDatiDialog());
        // With no style to choose, the leftover selection 3 is reset to 0 and the read still
        // succeeds.
        QCOMPARE(record.stileSelezionato, 0);
    }

    // ---- margins page
    void marginsInCentimetres_data()
    {
        QTest::addColumn<double>("shown");
        QTest::addColumn<float>("stored");
        QTest::newRow("2.50 cm") << 2.50 << 25.0f;
        QTest::newRow("2.57 cm") << 2.57 << 25.0f;
        QTest::newRow("0.05 cm") << 0.05 << 0.0f;
        QTest::newRow("99.99 cm") << 99.99 << 999.0f;
        QTest::newRow("2.30 cm") << 2.30 << 23.0f;
        QTest::newRow("1.15 cm") << 1.15 << 11.0f;
    }
    void marginsInCentimetres()
    {
        QFETCH(double, shown);
        QFETCH(float, stored);
        MarginiStampa record;
        // The binding margin is set beforehand to check that reading the page leaves it at 7.
        // These accessors are overloaded: with an argument they set, without one they return.
        record.Rilegatura(7.0f);
        TabMargini page(record);
        page.topDoubleSpinBox->setValue(shown);
        page.footerDoubleSpinBox->setValue(shown);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(record.MarginTop(), stored);
        QCOMPARE(record.PieDiPagina(), stored);
        QCOMPARE(record.Rilegatura(), 7.0f);
    }

    void marginsShownAndKept()
    {
        MarginiStampa record;
        record.MarginTop(25.0f);
        record.MarginLeft(12.5f);
        record.AdattaMargini(false);
        TabMargini page(record);
        QCOMPARE(page.topDoubleSpinBox->value(), 2.5);
        QCOMPARE(page.leftDoubleSpinBox->value(), 1.25);
        QVERIFY(!page.margAdattaCheckBox->isChecked());
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(record.MarginTop(), 25.0f);
        // Reading back drops fractions even when nothing was edited: 12.5 mm is shown as 1.25 cm
        // and returns as 12, while the whole 25 mm survives.
        QCOMPARE(record.MarginLeft(), 12.0f);
        QVERIFY(!record.AdattaMargini());
    }
};

} // namespace zt_contabasepages

using zt_contabasepages::TestContaBasePages;
// The moc include after this is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
ZEL_TEST(TestContaBasePages)
#include "tst_contabasepages.moc"
