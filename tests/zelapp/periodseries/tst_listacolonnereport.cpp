// The column lists of the statements by groups (initial columns, the
// catalogue, adding at the catalogue's place, the XML form), the series the
// calculator registers from report columns and from subdivision settings,
// and the titles of the period tables.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/periodseries/crealistaserie.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

namespace zt_listacolonnereport {

using CR = ColonnaReport;

// "GR ID" per column, with "-" after a hidden one.
QStringList lcrNomi(const QList<ColonnaReport> &l)
{
    // The text form makes whole lists comparable in one step, and a failed comparison shows group,
    // identifier and visibility. Heading texts and classes are not part of it.
    QStringList out;
    for (const ColonnaReport &c : l)
        out << c.grColonna + QLatin1Char(' ') + c.idColonna + (c.visibile ? QString() : QStringLiteral("-"));
    return out;
}

// Turns names in the form written by lcrNomi() back into columns, all of them visible; the
// trailing "-" has no meaning here.
QList<ColonnaReport> lcrColonne(const QStringList &nomi)
{
    QList<ColonnaReport> l;
    // The text is cut at the first blank: "PL TEXT_COLUMN::Notes" gives the group PL and the
    // identifier TEXT_COLUMN::Notes. CreaColonna takes the identifier first and the group second,
    // the reverse of the order in the name.
    for (const QString &n : nomi)
        l << ColonnaReport::CreaColonna(n.section(QLatin1Char(' '), 1), n.section(QLatin1Char(' '), 0, 0), nullptr,
                                        true);
    return l;
}

// These tests pass a null document to the column functions and so need no application set up,
// unlike the tests of the series further down.
class TestListaColonneReport : public QObject
{
    Q_OBJECT

private slots:
    void initialColumns()
    {
        // With both options on there are eight columns. With both off, the two currency columns of
        // the balance and the budget of the profit and loss part are missing, which leaves five.
        const QList<ColonnaReport> tutte = ListaColonneReport::CreaListaInizialeColonne(true, true, nullptr);
        QCOMPARE(lcrNomi(tutte),
                 (QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE VIRTUAL_CURRENCY",
                              "BALANCE ACTUAL_FOREIGNCURRENCY", "BALANCE ACTUAL", "PL VIRTUAL_DESCRIPTION",
                              "PL ACTUAL", "PL BUDGET", "NOTES VIRTUAL_DESCRIPTION"}));
        // Made by the catalogue: names and classes come with them.
        QCOMPARE(tutte.at(3).nomeColonna, QStringLiteral("Current"));
        QCOMPARE(tutte.at(3).listaClassi.value(1), QStringLiteral("instant"));
        QCOMPARE(lcrNomi(ListaColonneReport::CreaListaInizialeColonne(false, false, nullptr)),
                 (QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL", "PL VIRTUAL_DESCRIPTION",
                              "PL ACTUAL", "NOTES VIRTUAL_DESCRIPTION"}));
    }

    void completeCatalogue()
    {
        // The option accounts for two columns, 50 against 48, and the foreign currency amount of
        // the balance is one of them.
        const QList<ColonnaReport> con = ListaColonneReport::CreaListaCompletaColonne(true, nullptr);
        const QList<ColonnaReport> senza = ListaColonneReport::CreaListaCompletaColonne(false, nullptr);
        QCOMPARE(con.size(), 50);
        QCOMPARE(senza.size(), 48);
        const QStringList nomi = lcrNomi(con);
        // The fixed positions pin the order of the groups: PL begins at 26 and the single notes
        // column closes the list at 49. ColonnaAggiungi places new columns by this order, so
        // moving an entry also changes where users' columns are inserted.
        QCOMPARE(nomi.first(), QStringLiteral("BALANCE VIRTUAL_ACCOUNT"));
        QCOMPARE(nomi.at(3), QStringLiteral("BALANCE VIRTUAL_CURRENCY"));
        QCOMPARE(nomi.at(26), QStringLiteral("PL VIRTUAL_ACCOUNT"));
        QCOMPARE(nomi.at(48), QStringLiteral("PL ACTUAL_YTD"));
        QCOMPARE(nomi.last(), QStringLiteral("NOTES VIRTUAL_DESCRIPTION"));
        QVERIFY(!lcrNomi(senza).contains(QStringLiteral("BALANCE ACTUAL_FOREIGNCURRENCY")));
        QStringList nascoste;
        for (const QString &n : nomi) {
            // Columns of two years before are kept out of the catalogue, which is why aggiungi()
            // expects such a column at the end of the list.
            QVERIFY2(!n.contains(QLatin1String("PREV2YEARS")), qPrintable(n));
            if (n.endsWith(QLatin1Char('-')))
                nascoste << n;
        }
        // The "-" added by lcrNomi() marks the columns that the catalogue offers as hidden; their
        // number and a few samples on both sides of the line are fixed here.
        QCOMPARE(nascoste.size(), 23);
        QVERIFY(nascoste.contains(QStringLiteral("BALANCE VIRTUAL_ACCOUNTGROUP-")));
        QVERIFY(nascoste.contains(QStringLiteral("BALANCE ACTUAL_OPENING_ROWPERCENTAGE-")));
        QVERIFY(nascoste.contains(QStringLiteral("PL BUDGET_DIFFPERC_PREVYEAR-")));
        QVERIFY(!nascoste.contains(QStringLiteral("PL BUDGET_PREVYEAR-")));
    }

    void emptyList()
    {
        // On an empty list the questions and the removal answer false, and the search returns a
        // column with an empty identifier, which is how a caller recognises that nothing precedes.
        ListaColonneReport l;
        QVERIFY(!l.ColonnaEsiste("ACTUAL", "PL"));
        QVERIFY(!l.ColonnaVisibile("ACTUAL", "PL"));
        QVERIFY(!l.ColonnaElimina("ACTUAL", "PL"));
        QVERIFY(l.ColonnaCercaPrecedente(CR::CreaColonna("ACTUAL", "PL", nullptr, true)).idColonna.isEmpty());
    }

    void aggiungi_data()
    {
        // Each row gives the list before, the column to add and the list expected after it. All
        // three use the notation of lcrNomi().
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("nuova");
        QTest::addColumn<QStringList>("attesa");
        // The nearest column that comes earlier in the catalogue and is present in the list is the
        // anchor, here the description of the balance, and the new column goes right behind it.
        QTest::newRow("between") << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "PL ACTUAL"} << "BALANCE ACTUAL"
                                 << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL", "PL ACTUAL"};
        QTest::newRow("after its predecessor")
            << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL", "PL VIRTUAL_DESCRIPTION"}
            << "BALANCE ACTUAL_ROWPERCENTAGE"
            << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL", "BALANCE ACTUAL_ROWPERCENTAGE",
                           "PL VIRTUAL_DESCRIPTION"};
        // The account column goes to the very front, ahead even of the balance columns, although
        // it belongs to PL and has predecessors in the catalogue.
        QTest::newRow("account first") << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "PL ACTUAL"}
                                       << "PL VIRTUAL_ACCOUNT"
                                       << QStringList{"PL VIRTUAL_ACCOUNT", "BALANCE VIRTUAL_DESCRIPTION",
                                                      "PL ACTUAL"};
        // The search for a predecessor does not stop at the border of the group: nothing of PL is
        // listed, so the last balance column serves as the anchor and the notes stay behind.
        QTest::newRow("after last balance column")
            << QStringList{"BALANCE ACTUAL", "NOTES VIRTUAL_DESCRIPTION"} << "PL VIRTUAL_ACCOUNTGROUP"
            << QStringList{"BALANCE ACTUAL", "PL VIRTUAL_ACCOUNTGROUP", "NOTES VIRTUAL_DESCRIPTION"};
        // A text column has no place in the catalogue and goes to the end.
        QTest::newRow("text column appended")
            << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "PL ACTUAL"} << "PL TEXT_COLUMN::Notes"
            << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "PL ACTUAL", "PL TEXT_COLUMN::Notes"};
        QTest::newRow("two years appended")
            << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "PL ACTUAL"} << "PL ACTUAL_PREV2YEARS"
            << QStringList{"BALANCE VIRTUAL_DESCRIPTION", "PL ACTUAL", "PL ACTUAL_PREV2YEARS"};
        QTest::newRow("first of catalogue, none before") << QStringList{"PL ACTUAL"} << "BALANCE VIRTUAL_ACCOUNT"
                                                         << QStringList{"BALANCE VIRTUAL_ACCOUNT", "PL ACTUAL"};
        // With no earlier column in the list there is no anchor and the column is appended, even
        // behind the notes. Only the account column of the row above goes to the front in that
        // case.
        QTest::newRow("no predecessor present")
            << QStringList{"NOTES VIRTUAL_DESCRIPTION"} << "BALANCE VIRTUAL_DESCRIPTION"
            << QStringList{"NOTES VIRTUAL_DESCRIPTION", "BALANCE VIRTUAL_DESCRIPTION"};
    }
    void aggiungi()
    {
        QFETCH(QStringList, lista);
        QFETCH(QString, nuova);
        QFETCH(QStringList, attesa);
        ListaColonneReport l;
        l.listaColonne = lcrColonne(lista);
        // The result must be true, because the column was not in the list before and the list has
        // changed.
        QVERIFY(l.ColonnaAggiungi(lcrColonne({nuova}).first()));
        QCOMPARE(lcrNomi(l.listaColonne), attesa);
    }

    void aggiungiListedChangesOnlyVisibility()
    {
        ListaColonneReport l;
        // The same pair is listed twice on purpose, so that the checks below can tell a change of
        // the first from a change of both.
        l.listaColonne = lcrColonne({"PL ACTUAL", "PL ACTUAL"});
        l.listaColonne[0].intestazione1 = QStringLiteral("own");
        ColonnaReport c = CR::CreaColonna("ACTUAL", "PL", nullptr, true);
        c.intestazione1 = QStringLiteral("other");
        // The return value says whether the list changed. The column is already there and visible,
        // so adding it again as visible gives false, and its other heading is ignored.
        QVERIFY(!l.ColonnaAggiungi(c));
        c.visibile = false;
        QVERIFY(l.ColonnaAggiungi(c));
        // Only the first of the two equal columns is hidden; the second keeps its state.
        QCOMPARE(lcrNomi(l.listaColonne), (QStringList{"PL ACTUAL-", "PL ACTUAL"}));
        QCOMPARE(l.listaColonne.at(0).intestazione1, QStringLiteral("own"));
        // One hidden and one visible: visible.
        QVERIFY(l.ColonnaVisibile("ACTUAL", "PL"));
        // Both parts of the pair have to match, and the comparison distinguishes upper and lower
        // case.
        QVERIFY(!l.ColonnaEsiste("ACTUAL", "BALANCE"));
        QVERIFY(!l.ColonnaEsiste("actual", "PL"));
        // Removal takes the first, then the second.
        QVERIFY(l.ColonnaElimina("ACTUAL", "PL"));
        QCOMPARE(lcrNomi(l.listaColonne), (QStringList{"PL ACTUAL"}));
        QVERIFY(l.ColonnaElimina("ACTUAL", "PL"));
        QVERIFY(!l.ColonnaElimina("ACTUAL", "PL"));
        QVERIFY(!l.ColonnaVisibile("ACTUAL", "PL"));
    }

    void predecessor()
    {
        ListaColonneReport l;
        // The column searched for is not in the list itself. Its predecessor is found through the
        // catalogue, where the current amount of PL comes before the budget.
        l.listaColonne = lcrColonne({"BALANCE VIRTUAL_DESCRIPTION", "BALANCE ACTUAL", "PL ACTUAL"});
        const ColonnaReport p = l.ColonnaCercaPrecedente(CR::CreaColonna("BUDGET", "PL", nullptr, true));
        QCOMPARE(p.idColonna, QStringLiteral("ACTUAL"));
        QCOMPARE(p.grColonna, QStringLiteral("PL"));
        // Only the pair is set.
        QVERIFY(p.listaClassi.isEmpty());
        // The series number keeps the value of a new column, so the result is good for identifying
        // a column but not for use as a complete one.
        QCOMPARE(p.idSerie, -1);
    }

    void xmlWritten()
    {
        ListaColonneReport l;
        ColonnaReport c = CR::CreaColonna("BUDGET", "PL", nullptr, false);
        c.coloreSfondo = QStringLiteral("#ffeecc");
        c.intestazioneSegmentoCodice = QStringLiteral("A");
        // The second column is a bare new one and has no classes; it serves the check of the empty
        // class list at the end.
        l.listaColonne << c << ColonnaReport();
        l.lastPage = 2;
        const QDomElement dati = l.ToXml().toElement();
        QCOMPARE(dati.tagName(), QStringLiteral("datiColonneReport"));
        QStringList figli;
        for (QDomElement e = dati.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            figli << e.tagName();
        // The page last used is kept in an element beside the list, not inside it.
        QCOMPARE(figli, (QStringList{"listaColonneReport", "ParametriDlgCC_default"}));
        QCOMPARE(dati.firstChildElement("ParametriDlgCC_default").firstChildElement("lastPage").text(),
                 QStringLiteral("2"));
        const QDomElement lista = dati.firstChildElement("listaColonneReport");
        QCOMPARE(lista.childNodes().count(), 2);
        const QDomElement col = lista.firstChildElement();
        QCOMPARE(col.tagName(), QStringLiteral("colonna"));
        QStringList campi;
        for (QDomElement e = col.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            campi << e.tagName();
        // The segment code set above has no element in this list: headings of segments are not
        // stored. The order is fixed as well as the names.
        QCOMPARE(campi, (QStringList{"idColonna", "grColonna", "gr2Colonna", "idSerie", "ncd", "ncdIncrPeriodo",
                                     "visibile", "visualizzaTestoPeriodo", "stampaSoloTotale", "nomeColonna",
                                     "intestazione1", "intestazione2", "intestazione3", "intestazionePeriodo",
                                     "coloreSfondo", "coloreTesto", "listaClassi"}));
        QCOMPARE(col.firstChildElement("idSerie").text(), QStringLiteral("-1"));
        QCOMPARE(col.firstChildElement("ncdIncrPeriodo").text(), QStringLiteral("4"));
        // A hidden column is written as an empty element and not left out. The difference matters
        // on reading, where an empty element means false but a missing one means visible.
        QVERIFY(col.firstChildElement("visibile").text().isEmpty());
        QVERIFY(!col.firstChildElement("visibile").hasChildNodes());
        QCOMPARE(col.firstChildElement("visualizzaTestoPeriodo").text(), QStringLiteral("1"));
        QCOMPARE(col.firstChildElement("coloreSfondo").text(), QStringLiteral("#ffeecc"));
        QStringList classi;
        // The classes are one element each and must come out in the order of the column's own
        // list.
        for (QDomElement e = col.firstChildElement("listaClassi").firstChildElement(); !e.isNull();
             e = e.nextSiblingElement()) {
            QCOMPARE(e.tagName(), QStringLiteral("classe"));
            classi << e.text();
        }
        QCOMPARE(classi, c.listaClassi);
        // An empty class list is still written.
        QVERIFY(!lista.lastChildElement().firstChildElement("listaClassi").isNull());
        QVERIFY(lista.lastChildElement().firstChildElement("listaClassi").firstChildElement().isNull());
    }

    void xmlRoundTrip()
    {
        ListaColonneReport l;
        l.listaColonne = ListaColonneReport::CreaListaCompletaColonne(true, nullptr);
        // Column 5 gets values that the catalogue does not set, so the loop below also compares
        // numbers, a flag and texts that were changed by hand.
        l.listaColonne[5].idSerie = 3;
        l.listaColonne[5].ncd = 16023;
        l.listaColonne[5].stampaSoloTotale = true;
        // Characters with a meaning in XML must come back as they were.
        l.listaColonne[5].intestazionePeriodo = QStringLiteral("Q1 < & >");
        l.listaColonne[5].coloreTesto = QStringLiteral("#0a0");
        l.listaColonne[5].intestazioneSegmentoDescrizione = QStringLiteral("lost");
        // The element is put below the root of another document and sent through text, so reading
        // also has to find it one level down, as within a larger file.
        QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("test"));
        doc.documentElement().appendChild(doc.importNode(l.ToXml(), true));
        const QString testo = doc.toString();
        QDomDocument letto;
        QVERIFY(letto.setContent(testo));

        ListaColonneReport r;
        // The column already in the list must disappear: reading replaces the list and does not
        // add to it.
        r.listaColonne = lcrColonne({"PL ACTUAL"});
        r.FromXml(letto.documentElement());
        QCOMPARE(lcrNomi(r.listaColonne), lcrNomi(l.listaColonne));
        // The index is valid for both lists, because the comparison of the names above has already
        // ended the test if their lengths differ.
        for (int i = 0; i < l.listaColonne.size(); ++i) {
            const ColonnaReport &a = l.listaColonne.at(i);
            const ColonnaReport &b = r.listaColonne.at(i);
            QCOMPARE(b.gr2Colonna, a.gr2Colonna);
            QCOMPARE(b.idSerie, a.idSerie);
            QCOMPARE(b.ncd, a.ncd);
            QCOMPARE(b.ncdIncrPeriodo, a.ncdIncrPeriodo);
            QCOMPARE(b.visualizzaTestoPeriodo, a.visualizzaTestoPeriodo);
            QCOMPARE(b.stampaSoloTotale, a.stampaSoloTotale);
            QCOMPARE(b.nomeColonna, a.nomeColonna);
            QCOMPARE((QStringList{b.intestazione1, b.intestazione2, b.intestazione3, b.intestazionePeriodo}),
                     (QStringList{a.intestazione1, a.intestazione2, a.intestazione3, a.intestazionePeriodo}));
            QCOMPARE(b.coloreTesto, a.coloreTesto);
            QCOMPARE(b.listaClassi, a.listaClassi);
        }
        // The description of the segment was set to "lost" before writing and comes back empty, as
        // it has no element in the XML form.
        QVERIFY(r.listaColonne.at(5).intestazioneSegmentoDescrizione.isEmpty());
    }

    void xmlRead_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("nomi");
        QTest::addColumn<int>("idSerie");
        QTest::addColumn<bool>("visibile");
        // An element that is there but empty sets its field to 0 or false. In the next row the
        // elements are missing, and the defaults of a new column, -1 and visible, remain.
        QTest::newRow("empty values")
            << "<datiColonneReport><listaColonneReport><colonna><idColonna>ACTUAL</idColonna><grColonna>PL</grColonna>"
               "<idSerie/><visibile/></colonna></listaColonneReport></datiColonneReport>"
            << QStringList{"PL ACTUAL-"} << 0 << false;
        QTest::newRow("missing values")
            << "<datiColonneReport><listaColonneReport><colonna><idColonna>ACTUAL</idColonna><grColonna>PL</grColonna>"
               "</colonna></listaColonneReport></datiColonneReport>"
            << QStringList{"PL ACTUAL"} << -1 << true;
        // Without group and identifier the name consists of the separating blank alone. The series
        // number is there but cannot be read, so it becomes 0 and not -1.
        QTest::newRow("not a number") << "<d><listaColonneReport><colonna><idSerie>x2</idSerie></colonna></listaColonneReport></d>"
                                      << QStringList{" "} << 0 << true;
        // Reading starts at the first child called colonna and goes on through its siblings
        // whatever their tag. The element before it is therefore left out, while the one called
        // col after it is taken.
        QTest::newRow("siblings of any name")
            << "<x><datiColonneReport><listaColonneReport><other><idColonna>Z</idColonna></other><colonna>"
               "<idColonna>A</idColonna></colonna><col><idColonna>B</idColonna><grColonna>PL</grColonna></col>"
               "</listaColonneReport></datiColonneReport></x>"
            << QStringList{" A", "PL B"} << -1 << true;
        // A valid node without a list clears the columns, in contrast to a null node, which
        // changes nothing. The last two values are not compared in this row.
        QTest::newRow("no list empties") << "<datiColonneReport><other/></datiColonneReport>" << QStringList{} << 0
                                         << true;
    }
    void xmlRead()
    {
        QFETCH(QString, xml);
        QFETCH(QStringList, nomi);
        QFETCH(int, idSerie);
        QFETCH(bool, visibile);
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        ListaColonneReport l;
        l.listaColonne = lcrColonne({"PL BUDGET"});
        // The page is set to a value of its own to show that reading the columns does not touch
        // it.
        l.lastPage = 4;
        l.FromXml(doc.documentElement());
        QCOMPARE(lcrNomi(l.listaColonne), nomi);
        QCOMPARE(l.lastPage, 4);
        // first() must not be called on an empty list, which is what the row without a list
        // produces.
        if (!nomi.isEmpty()) {
            QCOMPARE(l.listaColonne.first().idSerie, idSerie);
            QCOMPARE(l.listaColonne.first().visibile, visibile);
        }
        // A null node leaves the list.
        l.FromXml(QDomNode());
        QCOMPARE(l.listaColonne.size(), nomi.size());
    }

    void coloursValidated_data()
    {
        // A colour passes only as "#" followed by exactly three or six hexadecimal digits, with
        // its case kept. The whole text has to match, so a valid beginning followed by more is
        // refused.
        QTest::addColumn<QString>("colore");
        QTest::addColumn<QString>("letto");
        QTest::newRow("six") << "#A0b1C2" << "#A0b1C2";
        QTest::newRow("three") << "#fff" << "#fff";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("name") << "red" << "";
        QTest::newRow("css injection") << "#fff;} body{display:none" << "";
        QTest::newRow("four digits") << "#ffff" << "";
        QTest::newRow("not hex") << "#ggg" << "";
        QTest::newRow("no hash") << "ffffff" << "";
    }
    void coloursValidated()
    {
        QFETCH(QString, colore);
        QFETCH(QString, letto);
        QDomDocument doc;
        // The column is built by hand with both colours, so each row checks the two fields in the
        // same way.
        QDomElement col = doc.createElement(QStringLiteral("colonna"));
        doc.appendChild(col);
        XmlSerialiser::StringToXml(QStringLiteral("coloreSfondo"), colore, col);
        XmlSerialiser::StringToXml(QStringLiteral("coloreTesto"), colore, col);
        XmlSerialiser::StringToXml(QStringLiteral("listaClassi"), QString(), col);
        ColonnaReport c;
        // A refused colour must give an empty text. Had the field been empty before, that could
        // not be told from a value simply left alone.
        c.coloreSfondo = QStringLiteral("#123");
        c.listaClassi << QStringLiteral("keep");
        // The document is passed and not the element, so the column has to be found below the
        // given node.
        c.FromXml(doc);
        QCOMPARE(c.coloreSfondo, letto);
        QCOMPARE(c.coloreTesto, letto);
        // The classes are added to, not replaced.
        QCOMPARE(c.listaClassi, QStringList{"keep"});
    }
};

// An accounting document with a journal of year files "C" (2026) and "P1"
// (2025) and the calculator on it.
struct LcrLibro
{
    // The books keep the period of new books unless one is given.
    explicit LcrLibro(qint32 group = 100, const QList<TipoRiga> &conti = {}, const QList<TipoRiga> &categorie = {},
                      const QString &inizio = QString(), const QString &fine = QString())
        : libro(libri(group, conti, categorie, inizio, fine))
        , calc(libro.conta)
    {
        // The rows of accounts are also put into the journal's own copies, since the tests of
        // segments and titles work on the calculator without building the journal from the
        // document.
        for (const TipoRiga &r : conti)
            calc.GetJournal().GetContiCopia().AddRiga(r, true);
        // Not every document has a table of categories; without one the rows given for it are not
        // copied.
        if (libro.conta->GetTabCategorie()) {
            for (const TipoRiga &r : categorie)
                calc.GetJournal().GetCategorieCopia().AddRiga(r, true);
        }
        // The year files are entered by hand. Most expected results rest on these two ranges: a
        // period in 2025 is assigned to P1, one in 2026 to C, and other years have no file.
        anno("C", "20260101", "20261231");
        anno("P1", "20250101", "20251231");
    }
    // Static, because the constructor calls it while initialising its first member, before the
    // object is complete.
    static LibriEsempio libri(qint32 group, const QList<TipoRiga> &conti, const QList<TipoRiga> &categorie,
                              const QString &inizio, const QString &fine)
    {
        LibriEsempio ricetta = LibriEsempio::condivisi(group, 100);
        // An empty start leaves the period of the books untouched, and the end is then ignored
        // too.
        if (!inizio.isEmpty())
            ricetta.periodo(inizio, fine);
        return ricetta.conti(conti).righeSePresente(ContBase::TAB_CATEGORIE, categorie);
    }
    // Adds a year file under its code, the same code that later appears in the series as
    // siglaFile.
    void anno(const char *sigla, const char *inizio, const char *fine)
    {
        JTransactionsSingleYearInfo info;
        info.siglaFile = QString::fromLatin1(sigla);
        info.periodo.SetPeriodo(QString::fromLatin1(inizio), QString::fromLatin1(fine));
        calc.GetJournal().GetAnni().insert(info.siglaFile, info);
    }
    // Static so that it can serve as a default argument below and be called by tests that have no
    // books at hand.
    static DatiSelezionaPeriodo periodo(const char *inizio, const char *fine)
    {
        DatiSelezionaPeriodo p;
        p.SetPeriodo(QString::fromLatin1(inizio), QString::fromLatin1(fine));
        return p;
    }
    // Registers the series of the named columns with an empty row filter, segment level 0 and no
    // segments; unless told otherwise the period is the first quarter of 2026.
    void aggiungi(const QStringList &nomi, bool totale = false, bool tieni = false,
                  const DatiSelezionaPeriodo &p = periodo("20260101", "20260331"))
    {
        StruRigheEstrai filtro;
        calc.AggiungiSerie(p, lcrColonne(nomi), filtro, totale, tieni, 0, QStringList());
    }
    // "id:kind:origin:file:start-end[:A-B]" per series.
    QStringList serie() const
    {
        // Writes the registered series as short texts. For example, "3:1:0::20260101-20260331:1-2"
        // is series 3, a difference (kind 1) with origin 0 and no file, formed from series 1 and
        // 2.
        QStringList out;
        for (const ParametriCalcoloSerie &s : calc.GetSerie()) {
            QString t = QStringLiteral("%1:%2:%3:%4:%5-%6")
                            .arg(s.idSerie)
                            .arg(s.tipoSerie)
                            .arg(s.origineValori)
                            .arg(s.siglaFile, s.periodo.GetDataInizio(), s.periodo.GetDataFine());
            // Only a difference refers to two other series, so only its text gets the last part.
            if (s.tipoSerie == ParametriCalcoloSerie::SerieDifferenza)
                t += QStringLiteral(":%1-%2").arg(s.idSerieA).arg(s.idSerieB);
            out << t;
        }
        return out;
    }
    // Shows which series each column was tied to. Comparing it with serie() reveals series that
    // exist only as the source of a difference.
    static QList<int> idSerie(const QList<ColonnaReport> &l)
    {
        QList<int> out;
        for (const ColonnaReport &c : l)
            out << c.idSerie;
        return out;
    }

    // The order of these two members matters: calc is constructed from libro.conta and so has to
    // be declared after it, and it is destroyed first, while the document still exists.
    LibroConta libro;
    CalcolaSeriePeriodi calc;
};

// Builds a row from an account and its description, in fields 1011 and 1012. The tests use
// accounts with leading colons as segments, one colon for each level.
TipoRiga lcrRiga(const char *conto, const char *descrizione = "")
{
    return rigaConta({{1011, conto}, {1012, descrizione}});
}

class TestSerieDaColonne : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test of the class and cleanupTestCase() once after
    // the last. The books created by LcrLibro rely on the application being set up.
    void initTestCase()
    {
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }

    void subdivisionDefaults()
    {
        CreaListaSerie_Parametri p;
        QCOMPARE(p.tipoSuddivisione, 0);
        QCOMPARE(p.contiPeriodiNrMesi, 3);
        QVERIFY(p.periodiAnnoCompleto);
        QCOMPARE(p.maxNrPeriodi, 36);
        QVERIFY(p.colonnaTotalePeriodi && p.colonnaTotaleSegmenti);
        QCOMPARE(p.nrLivelloSegmento, 1);
        QCOMPARE(p.nrPeriodiCreati, 0);
        QVERIFY(!p.periodo.periodoSpecificato);
        // From here fields are moved away from their defaults, first to see that a copy takes them
        // along, including the counter that the XML form leaves out, and then to see what
        // InitValues puts back.
        p.tipoSuddivisione = 2;
        p.nrPeriodiCreati = 4;
        p.csSegmentoPeriodi = QStringLiteral(":A");
        p.periodo = LcrLibro::periodo("20260101", "20260331");
        p.listaSegmenti.insert(qMakePair(QStringLiteral("1"), QStringLiteral("A")));
        p.listaSelezionaTuttiSegmenti.insert(1, false);
        const CreaListaSerie_Parametri copia = p;
        QCOMPARE(copia.nrPeriodiCreati, 4);
        QCOMPARE(copia.periodo.GetDataFine(), CStringW("20260331"));
        QCOMPARE(copia.listaSegmenti.size(), size_t(1));
        // InitValues resets all but the chosen segments and the map.
        p.InitValues();
        QCOMPARE(p.tipoSuddivisione, 0);
        QCOMPARE(p.nrPeriodiCreati, 0);
        QVERIFY(p.csSegmentoPeriodi.isEmpty());
        QVERIFY(!p.periodo.periodoSpecificato);
        QCOMPARE(p.listaSegmenti.size(), size_t(1));
        // The fallback is true, so reading false proves that the entry is still in the map.
        QCOMPARE(p.listaSelezionaTuttiSegmenti.value(1, true), false);
    }

    void seriesOfCurrentBudgetAndDifference()
    {
        LcrLibro b;
        // The difference finds the current and the budget series already registered by the two
        // columns before it, and so adds only itself, with 1 and 2 as its sources.
        b.aggiungi({"PL ACTUAL", "PL BUDGET", "PL BUDGET_DIFF_ACTUAL"});
        QCOMPARE(b.serie(), (QStringList{"1:0:0:C:20260101-20260331", "2:0:1:C:20260101-20260331",
                                         "3:1:0::20260101-20260331:1-2"}));
        // Each series starts ten numbers after the one before it: series 1 at 16000, series 2 at
        // 16010, series 3 at 16020.
        QCOMPARE(b.calc.GetSerie().value(1).ncdIniziale, 16000);
        QCOMPARE(b.calc.GetSerie().value(2).ncdIniziale, 16010);
        QCOMPARE(b.calc.GetSerie().value(3).ncdIniziale, 16020);
        QCOMPARE(b.calc.GetSerie().value(1).abbrevPeriodo, QStringLiteral("2026Q01"));
        QVERIFY(b.calc.GetSerie().value(3).abbrevPeriodo.isEmpty());
        // Each column carries the number of the series that fills it.
        QCOMPARE(LcrLibro::idSerie(b.calc.ColonnePL()), (QList<int>{1, 2, 3}));
        QVERIFY(b.calc.ColonneBalance().isEmpty());
    }

    void previousYearAndItsDifference()
    {
        LcrLibro b;
        // The second column needs the previous year, which no column shows, so series 2 is
        // registered only as a source. The last one needs the budget of that year, series 4, and
        // reuses series 2 for the actual amounts.
        b.aggiungi({"BALANCE ACTUAL", "BALANCE ACTUAL_DIFF_PREVYEAR", "PL BUDGET_DIFF_PREVYEAR"});
        QCOMPARE(b.serie(), (QStringList{"1:0:0:C:20260101-20260331", "2:0:0:P1:20250101-20250331",
                                         "3:1:0::20260101-20260331:1-2", "4:0:1:P1:20250101-20250331",
                                         "5:1:0::20250101-20250331:2-4"}));
        // Series 2 and 4 are missing from both lists, as they serve only the differences. The
        // period of series 5 is that of 2025, because both of its sources belong to that year.
        QCOMPARE(LcrLibro::idSerie(b.calc.ColonneBalance()), (QList<int>{1, 3}));
        QCOMPARE(LcrLibro::idSerie(b.calc.ColonnePL()), (QList<int>{5}));
        QVERIFY(b.calc.GetSerie().value(2).periodo.periodoSpecificato);
    }

    void yearToDateAndAccountCurrency()
    {
        // The books get the year 2026 explicitly. The period asked for is the second quarter,
        // while the year-to-date series runs from 1 January to the end of that quarter.
        LcrLibro b(100, {}, {}, QStringLiteral("20260101"), QStringLiteral("20261231"));
        b.aggiungi({"PL ACTUAL_YTD", "BALANCE ACTUAL_FOREIGNCURRENCY", "BALANCE ACTUAL"}, false, false,
                   LcrLibro::periodo("20260401", "20260630"));
        QCOMPARE(b.serie(), (QStringList{"1:0:0:C:20260101-20260630", "2:0:0:C:20260401-20260630",
                                         "3:0:0:C:20260401-20260630"}));
        // January to June is a half-year, hence the abbreviation with S, although the period asked
        // for is a quarter.
        QCOMPARE(b.calc.GetSerie().value(1).abbrevPeriodo, QStringLiteral("2026S01"));
        QCOMPARE(b.calc.GetSerie().value(1).inDivisaConto, 0);
        // Series 2 and 3 agree in file, origin and period. They remain separate because one is in
        // the currency of the account, so this flag is part of what makes two series equal.
        QCOMPARE(b.calc.GetSerie().value(2).inDivisaConto, 1);
        QCOMPARE(b.calc.GetSerie().value(3).inDivisaConto, 0);
        QCOMPARE(LcrLibro::idSerie(b.calc.ColonneBalance()), (QList<int>{2, 3}));
    }

    void secondColumnRegistersNothingNew()
    {
        LcrLibro b;
        // The difference comes first and registers both of its sources. The quarter before January
        // 2026 is October to December 2025 and so belongs to P1. The second column then finds its
        // series as number 2.
        b.aggiungi({"PL ACTUAL_DIFF_PREVPERIOD", "PL ACTUAL_PREVPERIOD"});
        QCOMPARE(b.serie(), (QStringList{"1:0:0:C:20260101-20260331", "2:0:0:P1:20251001-20251231",
                                         "3:1:0::20260101-20260331:1-2"}));
        QCOMPARE(LcrLibro::idSerie(b.calc.ColonnePL()), (QList<int>{3, 2}));
        // A second call registers its own set.
        b.aggiungi({"PL ACTUAL"}, false, false, LcrLibro::periodo("20260401", "20260630"));
        // The numbering goes on from the series already there, so numbers handed out by the first
        // call stay valid.
        QCOMPARE(b.serie().last(), QStringLiteral("4:0:0:C:20260401-20260630"));
    }

    void twoYearsBeforeWithoutYearFile()
    {
        LcrLibro b;
        // Contrast this with uncoveredPeriodRegistersNothing(): there the requested period itself
        // has no file, here only the earlier period derived from it.
        b.aggiungi({"PL ACTUAL_PREV2YEARS"});
        // No year file covers 2024: registered with an empty file code.
        QCOMPARE(b.serie(), (QStringList{"1:0:0::20240101-20240331"}));
    }

    void totalsOnlyAndKeptColumns()
    {
        LcrLibro b;
        // The columns cover the different cases: a normal one, one for totals only, a text column,
        // one of an unknown group and one of the notes.
        QList<ColonnaReport> colonne = lcrColonne({"PL ACTUAL", "PL BUDGET", "PL TEXT_COLUMN::Notes",
                                                   "OTHER ACTUAL_YTD", "NOTES VIRTUAL_DESCRIPTION"});
        colonne[1].stampaSoloTotale = true;
        colonne[2].idSerie = 7;
        StruRigheEstrai filtro;
        const DatiSelezionaPeriodo p = LcrLibro::periodo("20260101", "20260331");
        // Neither totals nor kept columns are asked for. The budget is therefore dropped as a
        // column for totals only, and the text and notes columns, which have no series, are
        // dropped too.
        b.calc.AggiungiSerie(p, colonne, filtro, false, false, 2, QStringList{"A"});
        QCOMPARE(lcrNomi(b.calc.ColonnePL()), (QStringList{"PL ACTUAL"}));
        QVERIFY(b.calc.ColonneNotes().isEmpty());
        // The YTD series of a column of no block is registered all the same.
        QCOMPARE(b.calc.GetSerie().size(), 2);
        QCOMPARE(b.calc.GetSerie().value(1).nrLivelloSegmento, 2);
        QCOMPARE(b.calc.GetSerie().value(1).listaSegmenti, QStringList{"A"});

        // After clearing, the numbers start again at 1, as the comparison below shows.
        b.calc.Clear();
        b.calc.AggiungiSerie(p, colonne, filtro, true, true, 0, QStringList());
        QCOMPARE(lcrNomi(b.calc.ColonnePL()),
                 (QStringList{"PL ACTUAL", "PL BUDGET", "PL TEXT_COLUMN::Notes"}));
        // The text column has no series of its own and keeps the 7 it came with, while the other
        // two get new numbers.
        QCOMPARE(LcrLibro::idSerie(b.calc.ColonnePL()), (QList<int>{1, 2, 7}));
        QCOMPARE(lcrNomi(b.calc.ColonneNotes()), (QStringList{"NOTES VIRTUAL_DESCRIPTION"}));
    }

    void uncoveredPeriodRegistersNothing()
    {
        LcrLibro b;
        // Both options are on, yet even the text column is not kept: without a year file for the
        // period the call adds neither series nor columns.
        b.aggiungi({"PL ACTUAL", "PL TEXT_COLUMN::Notes"}, true, true, LcrLibro::periodo("20300101", "20300331"));
        QVERIFY(b.calc.GetSerie().isEmpty());
        QVERIFY(b.calc.ColonnePL().isEmpty());
    }

    void periodSeries_data()
    {
        QTest::addColumn<int>("mesi");
        QTest::addColumn<bool>("totale");
        QTest::addColumn<QStringList>("periodi");
        // Each text gives the dates, the number of the period and its abbreviation. The total
        // comes last, has number 0 and spans the four quarters.
        QTest::newRow("quarters with totals")
            << 3 << true
            << QStringList{"20260101-20260331:1:2026Q01", "20260401-20260630:2:2026Q02",
                           "20260701-20260930:3:2026Q03", "20261001-20261231:4:2026Q04",
                           "20260101-20261231:0:2026Y01"};
        QTest::newRow("quarters") << 3 << false
                                  << QStringList{"20260101-20260331:1:2026Q01", "20260401-20260630:2:2026Q02",
                                                 "20260701-20260930:3:2026Q03", "20261001-20261231:4:2026Q04"};
        // Twelve months give a single period for the year. A total would repeat it, so none is
        // added although totals are asked for.
        QTest::newRow("year, no totals") << 12 << true << QStringList{"20260101-20261231:1:2026Y01"};
    }
    void periodSeries()
    {
        QFETCH(int, mesi);
        QFETCH(bool, totale);
        QFETCH(QStringList, periodi);
        LcrLibro b;
        CreaListaSerie crea(b.calc);
        crea.parametri.contiPeriodiNrMesi = mesi;
        crea.parametri.colonnaTotalePeriodi = totale;
        // Two colons mean level 2, and the rest is the name: "::X" gives level 2 and the segment X
        // in each series, including the total.
        crea.parametri.csSegmentoPeriodi = QStringLiteral("::X");
        crea.CreaLista_Periodi(b.calc.GetJournal().GetJournalList("C"), JournalBase::Budget);
        QStringList fatti;
        for (const ParametriCalcoloSerie &s : b.calc.GetSerie()) {
            fatti << QStringLiteral("%1-%2:%3:%4")
                         .arg(s.periodo.GetDataInizio(), s.periodo.GetDataFine())
                         .arg(s.nrPeriodo)
                         .arg(s.abbrevPeriodo);
            QCOMPARE(s.siglaFile, QStringLiteral("C"));
            QCOMPARE(s.origineValori, qint32(JournalBase::Budget));
            QCOMPARE(s.nrLivelloSegmento, 2);
            QCOMPARE(s.listaSegmenti, QStringList{"X"});
        }
        QCOMPARE(fatti, periodi);
        // The counter holds only the periods, not the total: four quarters give 4 although five
        // series exist.
        QCOMPARE(crea.parametri.nrPeriodiCreati, mesi == 3 ? 4 : 1);
        QCOMPARE(crea.parametri.periodoComplessivo.GetDataFine(), CStringW("20261231"));
        // Without a journal list nothing is registered, and the series of the first run stay in
        // place.
        crea.CreaLista_Periodi(nullptr, JournalBase::Accounting);
        QCOMPARE(b.calc.GetSerie().size(), periodi.size());
    }

    void periodSeriesAtMost()
    {
        LcrLibro b;
        CreaListaSerie crea(b.calc);
        // One-month periods limited to two stop after February. With the total that makes three
        // series.
        crea.parametri.contiPeriodiNrMesi = 1;
        crea.parametri.maxNrPeriodi = 2;
        crea.parametri.colonnaTotalePeriodi = true;
        crea.CreaLista_Periodi(b.calc.GetJournal().GetJournalList("C"), JournalBase::Accounting);
        QCOMPARE(b.calc.GetSerie().size(), 3);
        // The total ends on 28 February: it covers the periods actually created and not the whole
        // year of the file.
        QCOMPARE(b.calc.GetSerie().value(3).periodo.GetDataFine(), CStringW("20260228"));
    }

    void everyYearFileActualThenBudget()
    {
        LcrLibro b;
        CreaListaSerie crea(b.calc);
        CreaListaSerie_Parametri p;
        p.periodo = LcrLibro::periodo("20260101", "20260331");
        // For each year file the actual amounts (origin 0) come before the budget (origin 1). The
        // period is taken as given for both files, so P1 also gets the dates of 2026.
        crea.CreaLista(p);
        // Files in code order: "C" then "P1".
        QCOMPARE(b.serie(), (QStringList{"1:0:0:C:20260101-20260331", "2:0:1:C:20260101-20260331",
                                         "3:0:0:P1:20260101-20260331", "4:0:1:P1:20260101-20260331"}));
        b.calc.Clear();
        // A kind of subdivision that is not known registers nothing.
        p.tipoSuddivisione = 7;
        crea.CreaLista(p);
        QVERIFY(b.calc.GetSerie().isEmpty());
    }

    void segmentList()
    {
        // Accounts and categories both contribute segments: A and B come from the first table, C
        // from the second. The row 1000 is no segment, and X belongs to level 2.
        LcrLibro b(110, {lcrRiga(":A", "Alpha"), lcrRiga("1000"), lcrRiga(":B", "Beta"), lcrRiga("::X")},
                   {lcrRiga("3000"), lcrRiga("4000"), lcrRiga("5000"), lcrRiga("6000"), lcrRiga(":C")});
        CreaListaSerie_Parametri p;
        ClasseListaConti lista;
        // The entry is there to show that the call replaces the contents of the work list.
        lista.AddConto(QStringLiteral("old"));
        QCOMPARE(b.calc.GetListaSegmenti(p, lista), (QList<QString>{"A", "B", "C"}));
        QCOMPARE(lista.GetLista().size(), 3);
        // The work list keeps the account with its colon and the description, whereas the returned
        // names have no colon.
        QCOMPARE(lista.GetLista().at(0).CampoDatiGet(1), QStringLiteral(":A"));
        QCOMPARE(lista.GetLista().at(0).CampoDatiGet(2), QStringLiteral("Alpha"));

        // With "select all" switched off for level 1, only the chosen segments of that level
        // count: B is taken, while A was chosen for level 2 and is left out.
        p.listaSelezionaTuttiSegmenti.insert(1, false);
        p.listaSegmenti.insert(qMakePair(QStringLiteral("1"), QStringLiteral("B")));
        p.listaSegmenti.insert(qMakePair(QStringLiteral("2"), QStringLiteral("A")));
        QCOMPARE(b.calc.GetListaSegmenti(p, lista), (QList<QString>{"B"}));
        // Switched on again, the choice is ignored and all three segments return, though the
        // chosen pairs are still stored.
        p.listaSelezionaTuttiSegmenti.insert(1, true);
        QCOMPARE(b.calc.GetListaSegmenti(p, lista).size(), 3);

        // Level 2 has no entry in the map, and that counts as all selected, so X comes back
        // although it was not chosen.
        p.nrLivelloSegmento = 2;
        QCOMPARE(b.calc.GetListaSegmenti(p, lista), (QList<QString>{"X"}));
        // Level 0 has no segments. The call ends before it touches the work list, which still
        // holds the one entry from level 2.
        p.nrLivelloSegmento = 0;
        QVERIFY(b.calc.GetListaSegmenti(p, lista).isEmpty());
        // The work list is left as it was.
        QCOMPARE(lista.GetLista().size(), 1);
    }

    void segmentSeries()
    {
        LcrLibro b(100, {lcrRiga(":A"), lcrRiga(":B"), lcrRiga("::X")});
        CreaListaSerie crea(b.calc);
        crea.parametri.periodo = LcrLibro::periodo("20260101", "20260331");
        // Level 1 has the segments A and B, so each gets a series and a third one covers both. The
        // period is set beforehand, as all three use it.
        QVERIFY(crea.CreaLista_Segmenti(QStringLiteral("C"), JournalBase::Accounting));
        QCOMPARE(b.calc.GetSerie().size(), 3);
        QCOMPARE(b.calc.GetSerie().value(1).listaSegmenti, QStringList{"A"});
        QCOMPARE(b.calc.GetSerie().value(2).listaSegmenti, QStringList{"B"});
        QCOMPARE(b.calc.GetSerie().value(3).listaSegmenti, (QStringList{"A", "B"}));
        QCOMPARE(b.calc.GetSerie().value(3).nrLivelloSegmento, 1);
        QCOMPARE(b.calc.GetSerie().value(3).abbrevPeriodo, QStringLiteral("2026Q01"));

        // With the period tables, their segments count.
        b.calc.Clear();
        // The period tables have to be created first; until then GetTabContiPeriodo() has no table
        // to return.
        QVERIFY(b.calc.Prepara_CreaTabelle());
        // The row is added only to the period table and still raises the number of series from
        // three to four, so segments are looked up there too.
        b.calc.GetTabContiPeriodo()->GetRigaList()->AddRiga(lcrRiga(":Z"), true);
        crea.parametri.nrLivelloSegmento = 1;
        QVERIFY(crea.CreaLista_Segmenti(QStringLiteral("C"), JournalBase::Accounting));
        QCOMPARE(b.calc.GetSerie().size(), 4);

        b.calc.Clear();
        // Level 2 has the single segment X. As with the single period of a year, no further series
        // for the total is added.
        crea.parametri.nrLivelloSegmento = 2;
        QVERIFY(crea.CreaLista_Segmenti(QStringLiteral("C"), JournalBase::Accounting));
        QCOMPARE(b.calc.GetSerie().size(), 1);
        crea.parametri.nrLivelloSegmento = 0;
        // Level 0 is reported by false, and the series registered just before remain.
        QVERIFY(!crea.CreaLista_Segmenti(QStringLiteral("C"), JournalBase::Accounting));
        QCOMPARE(b.calc.GetSerie().size(), 1);
    }

    void sampleSeries()
    {
        LcrLibro b;
        CreaListaSerie crea(b.calc);
        // Series 4 and 5 are differences that refer to the first three by number. They have no
        // dates of their own, so only the "-" between two empty dates is left in their text.
        crea.CreaLista_Test(QStringLiteral("2027"));
        QCOMPARE(b.serie(), (QStringList{"1:0:0:C:20270101-20270330", "2:0:0:C:20270401-20270630",
                                         "3:0:1:C:20270401-20270630", "4:1:0:C:-:2-1", "5:1:0:C:-:2-3"}));
    }

    void titles_data()
    {
        // 151 selects the period table of the accounts and 152 that of the categories. Kind 1
        // divides by periods, kind 2 by segments, and 0 does not divide.
        QTest::addColumn<int>("unita");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("livello");
        QTest::addColumn<QString>("segmento");
        QTest::addColumn<bool>("conPeriodo");
        QTest::addColumn<QString>("lunga");
        QTest::addColumn<QString>("corta");
        QTest::addColumn<QStringList>("attributi"); // 2, 3, 7, 9, 11, 12, 13
        QTest::addColumn<QString>("intestazione");

        // The books have no row "::", so the title of the level falls back to the word Segment
        // with its colons. The long form closes each part with a semicolon, the short one only
        // separates them and is also used in the header.
        QTest::newRow("segments of level 2 without title row")
            << 151 << 2 << 2 << "" << false << "Columns Segment ::;" << "Col. Segment ::"
            << QStringList{"2", "", "Segment ::", "2", "", "", ""} << "Accounts Report [Col. Segment ::]";
        // At level 1 the row ":" exists, and its description, Projects, replaces the general
        // wording.
        QTest::newRow("segments of level 1 with its title")
            << 151 << 2 << 1 << "" << false << "Columns Projects;" << "Col. Projects"
            << QStringList{"1", "", "Projects", "2", "", "", ""} << "Accounts Report [Col. Projects]";
        QTest::newRow("nothing") << 151 << 0 << 1 << "" << false << "" << ""
                                 << QStringList{"", "", "", "", "", "", ""} << "Accounts Report";
        // The bare colon selects rows without a segment, named Void in the title. Attribute 2 now
        // holds the number of months instead of the level, and attribute 9 is 1 for periods
        // against 2 for segments.
        QTest::newRow("quarters restricted to the bare colon")
            << 151 << 1 << 1 << ":" << false << ": Void; Columns Quarter;" << ": Void; 3M"
            << QStringList{"3", "", "Quarter", "1", ":", "Projects", "Projects"} << "Accounts Report [: Void; 3M]";
        // The period from January to December is shortened to the year, and attribute 3 is 1
        // because a period is set. The name Beta comes from the categories, where the segment :B
        // is listed.
        QTest::newRow("quarters of a segment, categories")
            << 152 << 1 << 1 << ":B" << true << "2026; :B Beta; Columns Quarter;" << "2026; :B Beta; 3M"
            << QStringList{"3", "1", "Quarter", "1", ":B", "Beta", ""} << "Categories Report [2026; :B Beta; 3M]";
        QTest::newRow("period only") << 151 << 0 << 1 << "" << true << "2026;" << "2026"
                                     << QStringList{"", "1", "", "", "", "", ""} << "Accounts Report [2026]";
    }
    void titles()
    {
        QFETCH(int, unita);
        QFETCH(int, tipo);
        QFETCH(int, livello);
        QFETCH(QString, segmento);
        QFETCH(bool, conPeriodo);
        QFETCH(QString, lunga);
        QFETCH(QString, corta);
        QFETCH(QStringList, attributi);
        QFETCH(QString, intestazione);
        // The row ":" gives level 1 its title and the other two rows name a segment each, one in
        // the accounts and one in the categories.
        LcrLibro b(110, {lcrRiga(":", "Projects"), lcrRiga(":A", "Alpha")}, {lcrRiga(":B", "Beta")});
        QVERIFY(b.calc.Prepara_CreaTabelle());
        ZDTabDati *t = unita == 152 ? b.calc.GetTabCatPeriodo() : b.calc.GetTabContiPeriodo();
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = tipo;
        p.nrLivelloSegmento = livello;
        p.csSegmentoPeriodi = segmento;
        p.contiPeriodiNrMesi = 3;
        // No series are created in this test, so the frequency that belongs to the overall period
        // is set by hand to agree with the three months above.
        p.periodoComplessivo.intFrequency = 3;
        if (conPeriodo)
            p.periodo = LcrLibro::periodo("20260101", "20261231");
        QCOMPARE(b.calc.TabellaGetDescrizione(p, false), lunga);
        QCOMPARE(b.calc.TabellaGetDescrizione(p, true), corta);
        // An old value is put in first, so that the row with an empty title shows that the
        // attribute is overwritten and not merely left as it was.
        t->SetAttribute(17, QStringLiteral("old"));
        b.calc.TabellaSetIntestazione(t, p);
        QStringList letti;
        // The sequence of numbers must match that of the texts in the rows, as the two lists are
        // compared by position.
        for (int n : {2, 3, 7, 9, 11, 12, 13})
            letti << t->GetAttribute(n);
        QCOMPARE(letti, attributi);
        QCOMPARE(t->GetHeader(), intestazione);
        QCOMPARE(t->GetAttribute(17), lunga);
        // Attribute 4 holds the start date and is empty when no period is set.
        QCOMPARE(t->GetAttribute(4), conPeriodo ? QStringLiteral("20260101") : QString());
        // Each view of the table gets the same two texts for printing, the name of the table and
        // the long title.
        for (const ColonnaList &v : t->GetVisteList().viste) {
            QCOMPARE(v.defStampa.testoProgr1, t->GetName());
            QCOMPARE(v.defStampa.testoProgr2, lunga);
        }
    }

    void titlesWithoutDocumentOrTable()
    {
        CalcolaSeriePeriodi senza(nullptr);
        CreaListaSerie_Parametri p;
        // Kind 2 would give a title if there were a document, as titles() shows; without one the
        // result is empty.
        p.tipoSuddivisione = 2;
        QVERIFY(senza.TabellaGetDescrizione(p, false).isEmpty());
        LcrLibro b;
        // A null table is accepted and ignored, and the calls do not create the period tables on
        // the way.
        b.calc.TabellaSetIntestazione(nullptr, p);
        b.calc.TabellaSetAttributi(nullptr, p);
        QVERIFY(!b.calc.GetTabContiPeriodo());
    }
};

} // namespace zt_listacolonnereport

using zt_listacolonnereport::TestListaColonneReport;
using zt_listacolonnereport::TestSerieDaColonne;
// Both classes live in a namespace, so the using declarations above are what lets them be named
// here without it.
ZEL_TEST(TestListaColonneReport)
ZEL_TEST(TestSerieDaColonne)
#include "tst_listacolonnereport.moc"
