// The options of the statements per groups: the record's defaults with and
// without a document, its XML form (order, reading rules, round trip through
// xmllint, damaged input), the version-6 options read from a composition
// written as version 6 wrote it, and their conversion.
#include "common/zeltest.h"
#include "common/libriesempio.h"

#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/reportbilancioopzioni2_versione6.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_reportbilanciopergruppi_parametri {

// Importing makes a deep copy, so the node stays in its own document; appending it directly would
// take it away from its parent. The indent of -1 writes no line breaks or blanks, which lets the
// tests compare two records as plain strings.
QString rbpTesto(const QDomNode &node)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(node, true));
    return doc.toString(-1);
}

// Text that does not parse gives a null element, not a failure. The malformed rows rely on this:
// they hand that null element to FromXml and expect the record to stay as it was. QDom nodes are
// reference counted, so the returned element and its subtree outlive the local document.
QDomElement rbpElemento(const QString &text)
{
    QDomDocument doc;
    if (!doc.setContent(text))
        return QDomElement();
    return doc.documentElement();
}

// Names of the direct child elements in document order. Text nodes and deeper levels are skipped,
// and a null element gives an empty list, so a comparison with this result checks both the order
// and that no element is extra or missing.
QStringList rbpFigli(const QDomNode &e)
{
    QStringList names;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

// Reduces each column to its group and its id, for example "BALANCE ACTUAL", in list order. Names
// and headings are not part of the result; a test that cares about them looks at the column
// itself.
QStringList rbpColonne(const ListaColonneReport &l)
{
    QStringList out;
    for (const ColonnaReport &c : l.listaColonne)
        out << c.grColonna + QLatin1Char(' ') + c.idColonna;
    return out;
}

// The null check keeps a record without stored row options comparable: two empty documents both
// give an empty string. With a root, only the root element is written, so a prolog in one of the
// documents makes no difference.
QString rbpCustom(const QDomDocument &doc)
{
    return doc.documentElement().isNull() ? QString() : rbpTesto(doc.documentElement());
}

// Kept as a bare fragment without an XML declaration, because it is used in three ways: parsed as
// a whole document, pasted into a larger composition, and wrapped in an element that plays the
// parent. The two rows differ in which of their fields are filled and which are empty.
const char *const kLista =
    "<customRigaList><customRiga><opzioni>DES=cassaxx;</opzioni><parametro1>1000</parametro1><parametro2/>"
    "<sezione/><descrizione>Cassa</descrizione></customRiga>"
    "<customRiga><opzioni>PB</opzioni><parametro1/><parametro2>10</parametro2><sezione/><descrizione/>"
    "</customRiga></customRigaList>";

// A composition of the statement per groups as version 6 stored it:
// element names and forms as that version wrote them (bools "1" or empty,
// texts as they are, the numbered-field records, the row options).
QString rbpComposizioneVersione6()
{
    // The values are chosen to differ from the defaults where it matters. conImportiInDivisa and
    // conMovimentoConto are true in a new record, so their empty elements here show that an empty
    // element is read as false and not skipped. The row options hold two entries, "XA;ZL", which
    // conversionTakes later counts.
    return QStringLiteral(
               "<ReportBilancioOpzioni2>"
               "<conBudget>1</conBudget><conData>1</conData><conImportiInDivisa/><conMovimentoConto/>"
               "<conNumeriConto>1</conNumeriConto><conNumeriPagina>1</conNumeriPagina>"
               "<conPaginaIniziale>1</conPaginaIniziale><conPercentuali>1</conPercentuali>"
               "<conSaldiAZero>1</conSaldiAZero><conSaldoPrecedente>1</conSaldoPrecedente>"
               "<csFontName>Times</csFontName><csInt_CurrentBil>Now</csInt_CurrentBil>"
               "<csInt_CurrentBilPeriodo/><csInt_CurrentCE>Now PL</csInt_CurrentCE><csInt_CurrentCEPeriodo/>"
               "<csInt_PrecBil>Before</csInt_PrecBil><csInt_PrecCE/>"
               "<csIntestazione1>Old Firm</csIntestazione1><csIntestazione2>2008</csIntestazione2>"
               "<csIntestazione3>Third</csIntestazione3><csIntestazione4>Fourth</csIntestazione4>"
               "<csIntestazione4Periodo>Fourth p</csIntestazione4Periodo>"
               "<parametriReport>XA;ZL</parametriReport>")
           + QLatin1String(kLista)
           + QStringLiteral(
               "<ccMargini><ContCampo><cc><nrColonna>1</nrColonna><valore>300</valore></cc></ContCampo></ccMargini>"
               "<ccTesti><ContCampo><cc><nrColonna>1</nrColonna><valore>Gain</valore></cc></ContCampo></ccTesti>"
               "<ccTestiOri><ContCampo/></ccTestiOri>"
               "<parametriStile><datiStileReport><stileSelezionato>4</stileSelezionato>"
               "<csOrientamento>landscape</csOrientamento><nZoom>80</nZoom>"
               "<rimuoviFormattazioneBase/><rimuoviEsclusioneRighe>1</rimuoviEsclusioneRighe>"
               "<visualizzaCentesimi/></datiStileReport></parametriStile>"
               "<paramContiPeriodo><SuddivisioneSerie_Parametri><tipoSuddivisione>1</tipoSuddivisione>"
               "<contiPeriodiNrMesi>6</contiPeriodiNrMesi></SuddivisioneSerie_Parametri></paramContiPeriodo>"
               "<ParametriDlgCC_default><lastPage>2</lastPage><csDescrizioneParametri>Mine</csDescrizioneParametri>"
               "<apriDialogoImpostazioni>1</apriDialogoImpostazioni><soloLettura/></ParametriDlgCC_default>"
               "</ReportBilancioOpzioni2>");
}

// Runs a program with its arguments; its output, and its errors into
// errors (with the exit code when it failed). Empty when not installed.
QString rbpProgramma(const QString &program, const QStringList &args, QString *errors)
{
    // The search goes through the executable path. When nothing is found, errors is not written
    // to, so the caller must look at the returned text before it looks at errors.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, args);
    // -1 waits without a time limit. QProcess buffers both channels meanwhile, so they can be read
    // one after the other once the program has ended.
    process.waitForFinished(-1);
    *errors = QString::fromUtf8(process.readAllStandardError())
              + (process.exitCode() != 0 ? QStringLiteral("exit %1").arg(process.exitCode()) : QString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name, which QtTest runs once per row and which gets its values through QFETCH. The class
// has no data members: each test builds its own books and records, so tests can be added, removed
// or reordered without affecting the others.
class TestReportBilancioPerGruppiParametri : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this slot once, ahead of the tests, so the shared set-up has run before the
    // first LibroConta is built.
    void initTestCase() { avviaTestContaCondiviso(); }

    // ---- version-6 record

    void v6Defaults()
    {
        LibroConta libro(100, 100);
        // The heading has to be in the book's base data before the record is built, because the
        // constructor is what copies it into csIntestazione1.
        libro.doc->DatiBase().intestazione1 = QStringLiteral("Firm Ltd");
        ReportBilancioOpzioni2_Versione6 o(libro.doc.get());
        // ccTestiOri starts as a copy of ccTesti, so on a new record the two must agree in all
        // five numbered texts.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(o.ccTestiOri.CampoDatiGet(i), o.ccTesti.CampoDatiGet(i));
        QCOMPARE(o.ccTesti.CampoDatiGet(1), QStringLiteral("Profit"));
        QCOMPARE(o.ccTesti.CampoDatiGet(2), QStringLiteral("Loss"));
        QCOMPARE(o.ccTesti.CampoDatiGet(3), QStringLiteral("Profit and Loss"));
        // Version 6 has a fourth and a fifth text. The newer record starts with its field 4 empty,
        // which defaultsWithDocument checks.
        QCOMPARE(o.ccTesti.CampoDatiGet(4), QStringLiteral("-.-"));
        QCOMPARE(o.ccTesti.CampoDatiGet(5), QStringLiteral("Budget"));
        QCOMPARE(o.csIntestazione1, QStringLiteral("Firm Ltd"));
        QVERIFY(o.conPercentuali && o.conImportiInDivisa && o.conMovimentoConto);
        QVERIFY(!o.conNumeriConto && !o.conSaldiAZero && !o.conSaldoPrecedente && !o.conPaginaIniziale
                && !o.conBudget && !o.conData && !o.conNumeriPagina);
        // A new version-6 record has no style builders and style 0, while the newer record starts
        // with six builders and style 2.
        QVERIFY(o.parametriStile.buildersList.isEmpty());
        QCOMPARE(o.parametriStile.stileSelezionato, 0);
        QVERIFY(o.customRigaList.documentElement().isNull());

        // A null document is accepted. The texts and the heading come from the document, so
        // without one they stay empty.
        const ReportBilancioOpzioni2_Versione6 senza(nullptr);
        QVERIFY(senza.csIntestazione1.isEmpty());
        QVERIFY(senza.ccTesti.CampoDatiGet(1).isEmpty());
    }

    void v6InitValuesChangesNothing()
    {
        ReportBilancioOpzioni2_Versione6 o(nullptr);
        // The record is filled with values away from the defaults first. On a new record a reset
        // by InitValues could write the same values again and go unnoticed.
        o.FromXml(rbpElemento(rbpComposizioneVersione6()));
        const QString before = rbpTesto(o.ToXml());
        o.InitValues();
        QCOMPARE(rbpTesto(o.ToXml()), before);
    }

    // A specified period hides the previous-year, currency and budget
    // columns whatever their options say.
    void v6Accessors_data()
    {
        // The two columns vary the period and the kind of subdivision separately, so the last row
        // has a subdivision but no period and proves that a subdivision alone hides no column.
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<int>("kind");
        QTest::newRow("whole period") << false << 0;
        QTest::newRow("period") << true << 1;
        QTest::newRow("segments") << false << 2;
    }
    void v6Accessors()
    {
        QFETCH(bool, periodo);
        QFETCH(int, kind);
        ReportBilancioOpzioni2_Versione6 o(nullptr);
        // All three options are switched on, so a false answer from the accessors below can come
        // only from the period.
        o.conSaldoPrecedente = o.conImportiInDivisa = o.conBudget = true;
        o.paramContiPeriodo.tipoSuddivisione = kind;
        // The dates are written year, month, day: 1 January to 31 March 2026. Without this call
        // the record has no specified period, and StampaDatiPeriodo must answer false.
        if (periodo)
            o.paramContiPeriodo.periodo.SetPeriodo(CStringW("20260101"), CStringW("20260331"));
        QCOMPARE(o.StampaDatiPeriodo(), periodo);
        QCOMPARE(o.StampaColonnaPrecedente(), !periodo);
        QCOMPARE(o.StampaImportiInDivisa(), !periodo);
        QCOMPARE(o.StampaColonnaBudget(), !periodo);
        // Any kind other than 0 counts as a subdivision, whether or not a period is set: kind 1
        // with a period and kind 2 without one both give true.
        QCOMPARE(o.StampaConSuddivisioni(), kind != 0);
    }

    // The hand-written version-6 composition reads into every option.
    void v6ReadsComposition()
    {
        ReportBilancioOpzioni2_Versione6 o(nullptr);
        o.FromXml(rbpElemento(rbpComposizioneVersione6()));
        QVERIFY(o.conBudget && o.conData && o.conNumeriConto && o.conNumeriPagina && o.conPaginaIniziale
                && o.conPercentuali && o.conSaldiAZero && o.conSaldoPrecedente);
        // Both are true in a new record, so they are false here only because their empty elements
        // were read.
        QVERIFY(!o.conImportiInDivisa && !o.conMovimentoConto);
        QCOMPARE(o.csFontName, QStringLiteral("Times"));
        QCOMPARE(QString(o.csInt_CurrentBil), QStringLiteral("Now"));
        QCOMPARE(QString(o.csInt_PrecBil), QStringLiteral("Before"));
        QCOMPARE(o.csIntestazione4Periodo, QStringLiteral("Fourth p"));
        QCOMPARE(o.parametriReport.GetVariabile(), QStringLiteral("XA;ZL"));
        QCOMPARE(o.ccMargini.CampoDatiGet(1), QStringLiteral("300"));
        QCOMPARE(o.ccTesti.CampoDatiGet(1), QStringLiteral("Gain"));
        QCOMPARE(o.parametriStile.stileSelezionato, 4);
        QCOMPARE(o.parametriStile.nZoom, 80);
        QCOMPARE(o.paramContiPeriodo.tipoSuddivisione, 1);
        QCOMPARE(o.paramContiPeriodo.contiPeriodiNrMesi, 6);
        // lastPage and csDescrizioneParametri are stored one level down, in
        // ParametriDlgCC_default, so these two checks show that the nested element is read as
        // well.
        QCOMPARE(o.lastPage, 2);
        QCOMPARE(o.csDescrizioneParametri, QStringLiteral("Mine"));
        QCOMPARE(rbpFigli(o.customRigaList.documentElement()), (QStringList{"customRiga", "customRiga"}));

        // Both writes carry the list; the record keeps it.
        const QString first = rbpTesto(o.ToXml());
        const QString second = rbpTesto(o.ToXml());
        QVERIFY(first.contains(QLatin1String("<customRigaList>")));
        QCOMPARE(second, first);

        // Round trip: a second record reads back the same form.
        ReportBilancioOpzioni2_Versione6 copia(nullptr);
        copia.FromXml(rbpElemento(first));
        QCOMPARE(rbpTesto(copia.ToXml()), first);

        // Without the row options and the list: the first is cleared, the
        // second emptied, the others kept.
        o.FromXml(rbpElemento(QStringLiteral("<ReportBilancioOpzioni2><conData/></ReportBilancioOpzioni2>")));
        QVERIFY(o.parametriReport.GetVariabile().isEmpty());
        QVERIFY(o.customRigaList.documentElement().isNull());
        // conData was true and its element is present but empty, so it turns false. conBudget has
        // no element at all and keeps its true value.
        QVERIFY(!o.conData);
        QVERIFY(o.conBudget);
        // An emptied list leaves no element behind, unlike a false option, which is still written
        // as an empty element.
        QVERIFY(!rbpTesto(o.ToXml()).contains(QLatin1String("customRigaList")));
    }

    // The path of an older document: its composition list under
    // "ReportEnhancedGruppi" gives the default composition to a record made
    // for the document, which is then converted.
    void v6FromStoredCompositionList()
    {
        LibroConta libro(100, 100);
        // The list names two different compositions: "Other" as the last selected and "Year end"
        // as the default. The blanks after the declaration and inside parametri make the reader
        // step over whitespace before it reaches an element.
        const QString list = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>   <listaPreferiti>"
                                            "<preferito><nomePreferito>Other</nomePreferito><parametri>"
                                            "<ReportBilancioOpzioni2><conData/></ReportBilancioOpzioni2>"
                                            "</parametri></preferito>"
                                            "<preferito><nomePreferito>Year end</nomePreferito><parametri>   ")
                             + rbpComposizioneVersione6()
                             + QStringLiteral("</parametri></preferito><ultimoSelezionato>Other</ultimoSelezionato>"
                                              "<nomePredefinito>Year end</nomePredefinito></listaPreferiti>");
        // The list must be stored in the document before Inizializza_ConPredefinito runs, under
        // the same name that is passed to it there, or there would be nothing to find.
        QVERIFY(libro.doc->SysKey_SetValue(list, QStringLiteral("PREFERITI"), QStringLiteral("ReportEnhancedGruppi"),
                                           QString()));
        ReportBilancioOpzioni2_Versione6 old(libro.doc.get());
        ClasseListaPreferiti compositions;
        compositions.Inizializza_ConPredefinito(libro.doc.get(), old, QStringLiteral("ReportEnhancedGruppi"));
        // "Old Firm" appears only in "Year end". Had the last selected composition been taken, its
        // single empty conData would have left the heading without that text and conData false.
        QCOMPARE(old.csIntestazione1, QStringLiteral("Old Firm"));
        QVERIFY(old.conData);

        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        // The composition turns on account numbers, previous year, percentages and budget and has
        // no specified period. With every option on the conversion gives 13 columns, so losing the
        // foreign currency column leaves 12.
        p.LeggiParametriReportBilancioOpzioni2(old, libro.doc->LangCurrent());
        QCOMPARE(p.csIntestazione1, QStringLiteral("Old Firm"));
        // All the columns but the foreign currency one, which it turned off.
        QCOMPARE(p.parametriColonne.listaColonne.size(), 12);
        QCOMPARE(rbpFigli(p.CustomRigaList().documentElement()), (QStringList{"customRiga", "customRiga"}));
    }

    // The 30 names are checked in three slices: 10 options from index 0, 13 texts from index 10,
    // and the rest from index 23. The last slice has no length, so an element added at the end
    // would also make the test fail.
    void v6XmlOrder()
    {
        ReportBilancioOpzioni2_Versione6 o(nullptr);
        o.FromXml(rbpElemento(rbpComposizioneVersione6()));
        const QStringList names = rbpFigli(o.ToXml());
        QCOMPARE(names.mid(0, 10),
                 (QStringList{"conBudget", "conData", "conImportiInDivisa", "conMovimentoConto", "conNumeriConto",
                              "conNumeriPagina", "conPaginaIniziale", "conPercentuali", "conSaldiAZero",
                              "conSaldoPrecedente"}));
        QCOMPARE(names.mid(10, 13),
                 (QStringList{"csFontName", "csInt_CurrentBil", "csInt_CurrentBilPeriodo", "csInt_CurrentCE",
                              "csInt_CurrentCEPeriodo", "csInt_PrecBil", "csInt_PrecCE", "csIntestazione1",
                              "csIntestazione2", "csIntestazione3", "csIntestazione4", "csIntestazione4Periodo",
                              "parametriReport"}));
        QCOMPARE(names.mid(23),
                 (QStringList{"customRigaList", "ccMargini", "ccTesti", "ccTestiOri", "parametriStile",
                              "paramContiPeriodo", "ParametriDlgCC_default"}));
    }

    // ---- the record of the statement per groups

    // A double-entry book with foreign currencies and budget values gets
    // both in its initial columns; texts and headers come from the book.
    void defaultsWithDocument_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("budget");
        QTest::addColumn<QStringList>("columns");
        // Foreign currency adds two columns, both to BALANCE, and budget adds one, to PL. So the
        // five columns of the plain book become eight, with NOTES the same in both.
        QTest::newRow("both") << true << true
                              << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE VIRTUAL_CURRENCY",
                                             "BALANCE ACTUAL_FOREIGNCURRENCY", "BALANCE ACTUAL",
                                             "PL VIRTUAL_DESCRIPTION", "PL ACTUAL", "PL BUDGET",
                                             "NOTES VIRTUAL_DESCRIPTION"};
        QTest::newRow("plain") << false << false
                               << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL",
                                              "PL VIRTUAL_DESCRIPTION", "PL ACTUAL", "NOTES VIRTUAL_DESCRIPTION"};
    }
    void defaultsWithDocument()
    {
        QFETCH(bool, multi);
        QFETCH(bool, budget);
        QFETCH(QStringList, columns);
        LibroConta libro(100, 100);
        // The flag, the accounts and the headings are set before the record is built, because its
        // constructor reads the book to choose the initial columns and texts. Changed afterwards,
        // they would not show in p.
        libro.conta->GetDatiBaseConta().MultiDivisa = multi;
        // A single account with a value in field 1035 is enough to bring in the budget column. In
        // the plain row the same field is written but empty, which must count as no budget.
        libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                        rigaConta({{1011, "3000"}, {1035, budget ? "100.00" : ""}})});
        libro.doc->DatiBase().intestazione1 = QStringLiteral("Left");
        libro.doc->DatiBase().intestazione2 = QStringLiteral("Right");

        const ReportBilancioPerGruppi_Parametri p(libro.conta, 777);
        QCOMPARE(rbpColonne(p.parametriColonne), columns);
        QCOMPARE(p.GetParametriReport(), QStringLiteral("XE"));
        QCOMPARE(p.parametriStile.stileSelezionato, 2);
        // Six builders, numbered 0 to 5, are registered by the constructor, and the style selected
        // at the start, 2, is one of them.
        QCOMPARE(p.parametriStile.buildersList.keys(), (QList<int>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(p.ncdRaggruppamentoReportContabile, -1);
        QCOMPARE(p.ccTesti.CampoDatiGet(1), QStringLiteral("Profit"));
        QCOMPARE(p.ccTesti.CampoDatiGet(2), QStringLiteral("Loss"));
        QCOMPARE(p.ccTesti.CampoDatiGet(3), QStringLiteral("Profit and Loss"));
        // Only three texts come from the book here; the "-.-" that version 6 had as its fourth is
        // not among the defaults.
        QVERIFY(p.ccTesti.CampoDatiGet(4).isEmpty());
        // Comparing the written forms covers all the numbered fields at once, also those not named
        // above.
        QCOMPARE(rbpTesto(p.ccTestiOri.ToXml()), rbpTesto(p.ccTesti.ToXml()));
        QCOMPARE(p.csIntestazione1, QStringLiteral("Left"));
        QCOMPARE(p.csIntestazione2, QStringLiteral("Right"));
        QVERIFY(p.conIntestazionePeriodo && p.conMovimentoConto && p.apriDialogoImpostazioni);
        // The number given to the constructor ends up in ncdParametri. The other four column
        // numbers do not depend on it.
        QCOMPARE(p.ncdParametri, 777);
        QCOMPARE(p.ncdConto, 1011);
        QCOMPARE(p.ncdGruppo, 1010);
        QCOMPARE(p.ncdSezione, 4);
        QCOMPARE(p.ncdDescrizione, 1012);
    }

    void defaultsWithoutDocument()
    {
        // The cast picks the constructor. There is one for ZelCartella and one for ContBase, so a
        // bare nullptr would be ambiguous and would not compile.
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), 15000);
        QVERIFY(p.csIntestazione1.isEmpty() && p.csIntestazione2.isEmpty());
        QVERIFY(p.ccTesti.CampoDatiGet(1).isEmpty());
        // The initial columns depend on the book, so without one the list is empty, while the row
        // options still start as "XE".
        QVERIFY(p.parametriColonne.listaColonne.isEmpty());
        QCOMPARE(p.GetParametriReport(), QStringLiteral("XE"));

        // RiempiCampiDefault brings the options column back to 15000.
        ReportBilancioPerGruppi_Parametri q(static_cast<ContBase *>(nullptr), 555);
        QCOMPARE(q.ncdParametri, 555);
        // The four numbers are moved to 1 and ncdParametri is at 555, so each value compared below
        // can come only from RiempiCampiDefault.
        q.ncdConto = q.ncdGruppo = q.ncdSezione = q.ncdDescrizione = 1;
        q.RiempiCampiDefault();
        QCOMPARE((QList<int>{q.ncdParametri, q.ncdConto, q.ncdGruppo, q.ncdSezione, q.ncdDescrizione}),
                 (QList<int>{15000, 1011, 1010, 4, 1012}));
    }

    // Every field away from what the constructors, the base record's reset
    // and the defaults would give, so that any field InitValues reset would
    // show: the stored form covers the options, the column numbers are
    // compared on their own.
    void initValuesChangesNothing()
    {
        LibroConta libro(100, 100);
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        // This field and the three after it are stored in ParametriDlgCC_default, the part that
        // the record shares with the version-6 options.
        p.lastPage = 3;
        p.csDescrizioneParametri = QStringLiteral("Mine");
        p.apriDialogoImpostazioni = false;
        p.soloLettura = true;
        p.conIntestazionePeriodo = false;
        p.conData = true;
        p.conNumeriPagina = true;
        p.conPaginaIniziale = true;
        p.conMovimentoConto = false;
        p.conSaldiAZero = true;
        p.visualizzaTabellaJournalCalc = true;
        p.visualizzaTabellaPeriodo = true;
        p.usaReportContabile = true;
        p.tipoReportContabile = 2;
        p.segnalaMancaRagrReportContabile = true;
        p.ncdRaggruppamentoReportContabile = 1014;
        p.csFontName = QStringLiteral("Serif");
        p.csIntestazione1 = QStringLiteral("h1");
        p.csIntestazione2 = QStringLiteral("h2");
        p.csIntestazione3 = QStringLiteral("h3");
        p.csIntestazione4 = QStringLiteral("h4");
        p.csIntestazione4Periodo = QStringLiteral("h4p");
        p.csNomeFileReportContabile = QStringLiteral("layout.ac2");
        p.SetParametriReport(QStringLiteral("XA"));
        p.ccMargini.CampoDatiSet(MarginiStampa::CampoMarginTop, QStringLiteral("300"));
        p.ccTesti.CampoDatiSet(1, QStringLiteral("Gain"));
        p.ccTestiOri.CampoDatiSet(2, QStringLiteral("Loss"));
        p.parametriStile.stileSelezionato = 4;
        // A record built with a book starts with columns, so the list is emptied here: if
        // InitValues filled it again, the written form would change.
        p.parametriColonne.listaColonne.clear();
        p.paramContiPeriodo.tipoSuddivisione = 2;
        QDomDocument lista;
        QVERIFY(lista.setContent(QString::fromLatin1(kLista)));
        p.SetCustomRigaList(lista);
        // These five are not part of the XML form, so a reset would be invisible in rbpTesto. They
        // are set away from 15000, 1011, 1010, 4 and 1012 and compared as a list.
        p.ncdParametri = 15001;
        p.ncdConto = 2011;
        p.ncdGruppo = 2010;
        p.ncdSezione = 5;
        p.ncdDescrizione = 2012;
        // p is captured by reference, so each call reads the current values: one call before
        // InitValues and one after give the two lists to compare.
        auto colonne = [&p] {
            return QList<int>{p.ncdParametri, p.ncdConto, p.ncdGruppo, p.ncdSezione, p.ncdDescrizione};
        };
        const QString before = rbpTesto(p.ToXml());
        const QList<int> numbers = colonne();
        p.InitValues();
        QCOMPARE(rbpTesto(p.ToXml()), before);
        QCOMPARE(colonne(), numbers);
    }

    void xmlOrder()
    {
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), 15000);
        // The record is written as text and parsed again, so the order checked is the one a reader
        // of the stored form would meet.
        const QDomElement e = rbpElemento(rbpTesto(p.ToXml()));
        QCOMPARE(e.tagName(), QStringLiteral("ReportBilancioPerGruppi_Parametri"));
        // 20 simple elements, then 7 nested parts. These names are the stored format: renaming or
        // moving one in the record changes what is written for every composition.
        const QStringList simple{"conIntestazionePeriodo", "conData", "conNumeriPagina", "conPaginaIniziale",
                                 "conMovimentoConto", "conSaldiAZero", "visualizzaTabellaJournalCalc",
                                 "visualizzaTabellaPeriodo", "usaReportContabile", "tipoReportContabile",
                                 "segnalaMancaRagrReportContabile", "ncdRaggruppamentoReportContabile",
                                 "csFontName", "csIntestazione1", "csIntestazione2", "csIntestazione3",
                                 "csIntestazione4", "csIntestazione4Periodo", "csNomeFileReportContabile",
                                 "parametriReport"};
        const QStringList parts{"ccMargini", "ccTesti", "ccTestiOri", "parametriStile", "parametriColonne",
                                "paramContiPeriodo", "ParametriDlgCC_default"};
        // A record without stored row options writes no customRigaList element at all, so the
        // simple fields and the parts are directly next to each other.
        QCOMPARE(rbpFigli(e), simple + parts);
        // The unset column number is written out as -1 and not left empty; an empty element would
        // not bring the same value back.
        QCOMPARE(e.firstChildElement(QStringLiteral("ncdRaggruppamentoReportContabile")).text(), QStringLiteral("-1"));
        // Each part is a wrapper named after the field, with a single child named after the stored
        // type. FromXml has to go down both levels, and the checks below pin the inner names.
        QCOMPARE(rbpFigli(e.firstChildElement(QStringLiteral("parametriStile"))), QStringList{"datiStileReport"});
        QCOMPARE(rbpFigli(e.firstChildElement(QStringLiteral("parametriColonne"))), QStringList{"datiColonneReport"});
        QCOMPARE(rbpFigli(e.firstChildElement(QStringLiteral("paramContiPeriodo"))),
                 QStringList{"SuddivisioneSerie_Parametri"});
        QCOMPARE(rbpFigli(e.firstChildElement(QStringLiteral("ccTesti"))), QStringList{"ContCampo"});

        // The stored row options stand right after "parametriReport".
        p.SetCustomRigaList(ReportBilancioOpzioni2_Versione6::CopiaCustomRigaList(
            rbpElemento(QStringLiteral("<a>") + QLatin1String(kLista) + QStringLiteral("</a>"))));
        // CopiaCustomRigaList is given the element that contains the list, hence the extra parent
        // "a" around kLista. With the list set, the form has 20 + 1 + 7 = 28 children.
        QCOMPARE(rbpFigli(p.ToXml()), simple + QStringList{"customRigaList"} + parts);
    }

    // A hand-written composition goes out, through xmllint, and back in
    // unchanged.
    void roundTripThroughXmllint()
    {
        LibroConta libro(100, 100);
        // With foreign currencies the constructor gives p more columns than a plain book would.
        // The composition below has no parametriColonne, so these columns stay in p, and q, built
        // without a book, can get them only from the file.
        libro.conta->GetDatiBaseConta().MultiDivisa = true;
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        // The text holds escaped characters and an accented letter, since those are what a faulty
        // write or a wrong encoding would damage first. Elements that are left out keep what the
        // constructor gave.
        p.FromXml(rbpElemento(QStringLiteral(
            "<ReportBilancioPerGruppi_Parametri><conIntestazionePeriodo/><conData>1</conData>"
            "<visualizzaTabellaPeriodo>1</visualizzaTabellaPeriodo><usaReportContabile>1</usaReportContabile>"
            "<tipoReportContabile>2</tipoReportContabile><ncdRaggruppamentoReportContabile>1014"
            "</ncdRaggruppamentoReportContabile><csIntestazione3>A &amp; B &lt;C&gt; \u00e8</csIntestazione3>"
            "<csNomeFileReportContabile>r.ac2</csNomeFileReportContabile>"
            "<parametriReport>XE;XA;DES=x</parametriReport>%1"
            "<ccTesti><ContCampo><cc><nrColonna>7</nrColonna><valore>Seven</valore></cc></ContCampo></ccTesti>"
            "<paramContiPeriodo><SuddivisioneSerie_Parametri><tipoSuddivisione>2</tipoSuddivisione>"
            "<listaSegmenti><segmento><nrLivello>1</nrLivello><nome>A</nome></segmento></listaSegmenti>"
            "</SuddivisioneSerie_Parametri></paramContiPeriodo>"
            "<ParametriDlgCC_default><lastPage>3</lastPage><csDescrizioneParametri>Q1</csDescrizioneParametri>"
            "<apriDialogoImpostazioni/><soloLettura>1</soloLettura></ParametriDlgCC_default>"
            "</ReportBilancioPerGruppi_Parametri>")
                                   .arg(QLatin1String(kLista))));
        QVERIFY(!p.conIntestazionePeriodo);
        QCOMPARE(p.tipoReportContabile, 2);
        QCOMPARE(p.ncdRaggruppamentoReportContabile, 1014);
        QCOMPARE(p.ccTesti.CampoDatiGet(7), QStringLiteral("Seven"));
        // Reading ccTesti adds to the texts already there: field 7 comes from the composition, and
        // field 1 still has the text taken from the book.
        QCOMPARE(p.ccTesti.CampoDatiGet(1), QStringLiteral("Profit"));
        QVERIFY(p.soloLettura && !p.apriDialogoImpostazioni);

        // importNode copies the element that ToXml returned into a document of its own, because
        // WriteDocUTF8 takes a whole document.
        QDomDocument doc;
        doc.appendChild(doc.importNode(p.ToXml(), true));
        // The directory and the file in it are removed when dir goes out of scope, also when a
        // check fails and the test returns early.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("composition.xml"));
        {
            // f lives in an inner block so that it is closed, and its buffered data written,
            // before xmllint opens the file.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(XmlSerialiser::WriteDocUTF8(doc)) > 0);
        }
        QString errors;
        // --format indents the document again, so the text read back has blanks and line breaks
        // between the elements that the record did not write. FromXml must not take them for
        // content.
        const QString formatted = rbpProgramma(QStringLiteral("xmllint"), {QStringLiteral("--format"), file}, &errors);
        if (formatted.isEmpty())
            QSKIP("xmllint is not installed");
        // xmllint reports a document that is not well formed on its error channel, and
        // rbpProgramma adds a non-zero exit code, so an empty text stands for a well-formed file.
        QVERIFY2(errors.isEmpty(), qPrintable(errors));

        // q has no book, so it starts without texts, headings or columns. Whatever it shares with
        // p below must have come through the file.
        ReportBilancioPerGruppi_Parametri q(static_cast<ZelCartella *>(nullptr), 15000);
        q.FromXml(rbpElemento(formatted));
        QCOMPARE(rbpTesto(q.ToXml()), rbpTesto(p.ToXml()));
        // The entities are back to plain characters and the accented letter has survived the UTF-8
        // file.
        QCOMPARE(q.csIntestazione3, QStringLiteral("A & B <C> \u00e8"));
        QCOMPARE(rbpColonne(q.parametriColonne), rbpColonne(p.parametriColonne));
        QCOMPARE(int(q.paramContiPeriodo.listaSegmenti.size()), 1);
    }

    // Reading rules: any text makes a bool true, a missing element keeps
    // its field, except the row options (cleared) and the stored row
    // options (emptied).
    void readingRules_data()
    {
        // The test starts from conData true, tipoReportContabile 5 and stored row options. So true
        // and 5 in a row mean "kept", and the empty flags mean that the row options were cleared
        // for lack of an element.
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("conData");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("tipo");
        QTest::newRow("zero is true") << "<conData>0</conData>" << true << QString() << 5;
        QTest::newRow("no is true") << "<conData>no</conData>" << true << QString() << 5;
        QTest::newRow("empty is false") << "<conData/>" << false << QString() << 5;
        QTest::newRow("missing keeps") << "" << true << QString() << 5;
        QTest::newRow("flags read") << "<parametriReport>XA</parametriReport>" << true << "XA" << 5;
        // Text that is not a number gives 0 and does not keep the old 5; in the next row the
        // blanks around the 2 are ignored.
        QTest::newRow("int letters") << "<tipoReportContabile>two</tipoReportContabile>" << true << QString() << 0;
        QTest::newRow("int blanks") << "<tipoReportContabile> 2 </tipoReportContabile>" << true << QString() << 2;
        // The element has a child but no text, and only text makes an option true, so this reads
        // as false like the empty element.
        QTest::newRow("nested text") << "<conData><x/></conData>" << false << QString() << 5;
    }
    void readingRules()
    {
        QFETCH(QString, content);
        QFETCH(bool, conData);
        QFETCH(QString, flags);
        QFETCH(int, tipo);
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), 15000);
        p.conData = true;
        p.tipoReportContabile = 5;
        p.SetCustomRigaList(ReportBilancioOpzioni2_Versione6::CopiaCustomRigaList(
            rbpElemento(QStringLiteral("<a>") + QLatin1String(kLista) + QStringLiteral("</a>"))));
        // FromXml must find the record both when it is given the record's own element and when it
        // is given the element around it. The same p is used twice, so the second reading must
        // leave the result of the first as it is.
        for (bool parent : {false, true}) {
            const QString record = QStringLiteral("<ReportBilancioPerGruppi_Parametri>%1</ReportBilancioPerGruppi_Parametri>").arg(content);
            p.FromXml(rbpElemento(parent ? QStringLiteral("<parametri>%1</parametri>").arg(record) : record));
            QCOMPARE(p.conData, conData);
            QCOMPARE(p.GetParametriReport(), flags);
            QCOMPARE(p.tipoReportContabile, tipo);
            QVERIFY(p.CustomRigaList().documentElement().isNull());
            // No row has a parametriStile element, so the style must stay at the constructor's 2.
            QCOMPARE(p.parametriStile.stileSelezionato, 2);
        }
    }

    // Damaged compositions change nothing or only what they hold.
    void malformed_data()
    {
        // changed is false for the rows that do not parse, which reach FromXml as a null element,
        // and true for those that parse, however odd their content.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("changed");
        QTest::newRow("unclosed") << "<ReportBilancioPerGruppi_Parametri><conData>1" << false;
        QTest::newRow("garbage") << "\x01\x02<<" << false;
        QTest::newRow("empty") << "" << false;
        // The name of the root is not checked: an unknown element is read as a record that has
        // none of the expected children.
        QTest::newRow("other root") << "<x><y/></x>" << true;
        QTest::newRow("list as text") << "<r><customRigaList>abc</customRigaList></r>" << true;
        // Plain text where nested records are expected, letters in a numeric field and an empty
        // part: each must be read without a failure, and p must still be able to write itself.
        QTest::newRow("bad parts") << "<r><ccMargini>x</ccMargini><parametriStile><datiStileReport><nZoom>q"
                                      "</nZoom></datiStileReport></parametriStile><parametriColonne>1"
                                      "</parametriColonne><paramContiPeriodo/></r>"
                                   << true;
    }
    void malformed()
    {
        QFETCH(QString, xml);
        QFETCH(bool, changed);
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), 15000);
        p.conData = true;
        p.SetParametriReport(QStringLiteral("XA"));
        p.FromXml(rbpElemento(xml));
        QVERIFY(p.conData);
        // The row options show whether anything was read. A parsed text without parametriReport
        // clears the "XA", while a null element leaves it in place.
        QCOMPARE(p.GetParametriReport().isEmpty(), changed);
        // Whatever was read, the record still writes a well-formed form.
        QVERIFY(!rbpElemento(rbpTesto(p.ToXml())).isNull());
    }

    // ---- conversion of the version-6 options

    void conversionColumns_data()
    {
        // Each letter of flags has a fixed position, with a dash for an option that is off:
        // "-O---" turns on just the previous year.
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("columns");
        // flags: account numbers, previous year, percentages, currency,
        // budget.
        QTest::newRow("none") << "-----"
                              << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL", "PL VIRTUAL_DESCRIPTION",
                                             "PL ACTUAL", "NOTES VIRTUAL_DESCRIPTION"};
        // Percentages add a column after the actual amounts in both BALANCE and PL. The one for
        // the opening amounts needs the previous year too, so it is absent here and appears only
        // in the "all" row.
        QTest::newRow("percent without opening")
            << "--P--"
            << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL", "BALANCE ACTUAL_ROWPERCENTAGE",
                           "PL VIRTUAL_DESCRIPTION", "PL ACTUAL", "PL ACTUAL_ROWPERCENTAGE",
                           "NOTES VIRTUAL_DESCRIPTION"};
        // The previous year adds an opening column to BALANCE only; PL has none.
        QTest::newRow("opening without percent")
            << "-O---"
            << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL_OPENING", "BALANCE ACTUAL",
                           "PL VIRTUAL_DESCRIPTION", "PL ACTUAL", "NOTES VIRTUAL_DESCRIPTION"};
        QTest::newRow("all")
            << "NOPCB"
            << QStringList{"BALANCE VIRTUAL_ACCOUNT", "BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL_OPENING",
                           "BALANCE ACTUAL_OPENING_ROWPERCENTAGE", "BALANCE ACTUAL_FOREIGNCURRENCY",
                           "BALANCE ACTUAL", "BALANCE ACTUAL_ROWPERCENTAGE", "PL VIRTUAL_ACCOUNT",
                           "PL VIRTUAL_DESCRIPTION", "PL ACTUAL", "PL ACTUAL_ROWPERCENTAGE", "PL BUDGET",
                           "NOTES VIRTUAL_DESCRIPTION"};
    }
    void conversionColumns()
    {
        QFETCH(QString, flags);
        QFETCH(QStringList, columns);
        ReportBilancioOpzioni2_Versione6 old(nullptr);
        // All five options are assigned, not just the wanted ones, because percentages and foreign
        // currency are already true in a new version-6 record.
        old.conNumeriConto = flags.at(0) == QLatin1Char('N');
        old.conSaldoPrecedente = flags.at(1) == QLatin1Char('O');
        old.conPercentuali = flags.at(2) == QLatin1Char('P');
        old.conImportiInDivisa = flags.at(3) == QLatin1Char('C');
        old.conBudget = flags.at(4) == QLatin1Char('B');
        LibroConta libro(100, 100);
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        // The conversion accepts a null language. It replaces the columns that the constructor
        // chose from the book, so the result depends on the old options alone.
        p.LeggiParametriReportBilancioOpzioni2(old, nullptr);
        QCOMPARE(rbpColonne(p.parametriColonne), columns);
        // The columns are the catalogue's: its name, and no heading of
        // their own for the account and description columns.
        const auto &first = p.parametriColonne.listaColonne.first();
        // The first column is the account number when that option is on and the description
        // otherwise, so both kinds are checked over the rows.
        QCOMPARE(first.nomeColonna, old.conNumeriConto ? QStringLiteral("Account") : QStringLiteral("Description"));
        QCOMPARE(first.intestazione1, QStringLiteral("<none>"));
    }

    // What the conversion takes from a version-6 composition and what it
    // leaves.
    void conversionTakes()
    {
        ReportBilancioOpzioni2_Versione6 old(nullptr);
        old.FromXml(rbpElemento(rbpComposizioneVersione6()));
        LibroConta libro(100, 100);
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        // These three are set before the conversion to values that differ from the defaults or
        // from the old composition, so that the checks at the end can tell whether the conversion
        // touched them.
        p.conIntestazionePeriodo = false;
        p.csFontName = QStringLiteral("Keep");
        p.parametriStile.visualizzaCentesimi = true;
        p.LeggiParametriReportBilancioOpzioni2(old, libro.doc->LangCurrent());

        // The old composition has this option on and so does a new record, so it is false because
        // the conversion itself turns it off.
        QVERIFY(!p.apriDialogoImpostazioni);
        QVERIFY(p.conData && p.conNumeriPagina && p.conPaginaIniziale);
        QCOMPARE(p.csIntestazione1, QStringLiteral("Old Firm"));
        QCOMPARE(p.csIntestazione4, QStringLiteral("Fourth"));
        // The old value was "Fourth p": the heading for the period is left behind although the
        // four ordinary headings are taken.
        QVERIFY(p.csIntestazione4Periodo.isEmpty());
        QCOMPARE(p.paramContiPeriodo.tipoSuddivisione, 1);
        QCOMPARE(p.paramContiPeriodo.contiPeriodiNrMesi, 6);
        QCOMPARE(p.ccMargini.CampoDatiGet(1), QStringLiteral("300"));
        QCOMPARE(p.parametriStile.stileSelezionato, 4);
        QCOMPARE(p.parametriStile.nZoom, 80);
        QCOMPARE(p.parametriStile.csOrientamento, QStringLiteral("landscape"));
        // Of the style flags, the two about removing follow the old composition: the empty element
        // gives false and the "1" gives true.
        QVERIFY(!p.parametriStile.rimuoviFormattazioneBase);
        QVERIFY(p.parametriStile.rimuoviEsclusioneRighe);
        // The old composition has visualizzaCentesimi off, yet the true set above is still there,
        // so this field of the style is not copied.
        QVERIFY(p.parametriStile.visualizzaCentesimi);
        // Copied, then empty rows excluded.
        QVERIFY(p.ParametriReportSezioni().EscludiConti().IsDefinedTrue());
        QVERIFY(p.ParametriReportSezioni().EscludiRigheVuote().IsDefinedTrue());
        QCOMPARE(p.ParametriReportSezioni().EscludiRiga(), TriStateBool(false));
        // The two old entries, "XA" and "ZL", are kept and the exclusion of empty rows adds a
        // third. Replacing the old options instead of adding to them would give a smaller count.
        QCOMPARE(p.GetParametriReport().split(QLatin1Char(';')).size(), 3);
        QCOMPARE(rbpCustom(p.CustomRigaList()), rbpCustom(old.customRigaList));
        // Not taken: the statement texts, the column headers, the font, and
        // what version 6 did not have.
        QCOMPARE(p.ccTesti.CampoDatiGet(1), QStringLiteral("Profit"));
        // "Now PL" was a column header in the old composition. Searching the whole written form
        // shows that it has not landed in any stored field.
        QVERIFY(!rbpTesto(p.ToXml()).contains(QLatin1String("Now PL")));
        QCOMPARE(p.csFontName, QStringLiteral("Keep"));
        QVERIFY(!p.conIntestazionePeriodo);
        // The old composition says the opposite for both, an empty conMovimentoConto and "1" for
        // conSaldiAZero, so these are the new record's own defaults, left alone by the conversion.
        QVERIFY(p.conMovimentoConto && !p.conSaldiAZero);

        // The converted options store and read back as any composition.
        ReportBilancioPerGruppi_Parametri q(static_cast<ZelCartella *>(nullptr), 15000);
        // The element goes straight from one record to the other without becoming text, so FromXml
        // must also work on a tree that ToXml has just built.
        q.FromXml(p.ToXml());
        QCOMPARE(rbpTesto(q.ToXml()), rbpTesto(p.ToXml()));
    }
};

} // namespace zt_reportbilanciopergruppi_parametri

using zt_reportbilanciopergruppi_parametri::TestReportBilancioPerGruppiParametri;

// The class is declared in a source file and has Q_OBJECT, so the moc output must be included
// here, after the full class definition, or the link would fail.
ZEL_TEST(TestReportBilancioPerGruppiParametri)
#include "tst_reportbilanciopergruppi_parametri.moc"
