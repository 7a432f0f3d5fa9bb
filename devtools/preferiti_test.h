/*
 * Loads one book, takes its Excel archive list and drives it through lookups, a deletion, renames,
 * a save and the reading of raw texts, comparing names and counts on the way. The list holds 3
 * compositions after initTestCase, 2 after eliminaPreferito, still 2 after the renames, 3 after
 * salvaFavorito, then 0, 3 and 0 for the rows of fromString. The document stays open from
 * initTestCase to cleanupTestCase because the archive options and the save into the document need
 * it. Accented letters and XML special characters in the names make these steps exercise the text
 * encoding too.
 */
#pragma once
// Regression suite of the composition lists (ClasseListaPreferiti) on books
// the program made: the Excel archive list of "unittest/test_preferiti.qv3"
// read once and then changed step by step, so the slots run in declaration
// order and each one starts from the list the one before left (deleted N1,
// renamed N3, saved S, read a damaged text); two slots work on lists of
// their own (element renaming, and the four archive lists of a book stored
// by release 6, moved to the current ids when it opens).

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "system/cprogrversion.h"
#include "zelapp/archive/cb_archiviato.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

// Running one slot by name starts it from the freshly loaded list instead of its predecessor's
// result: esistePreferito alone would still find n1, because eliminaPreferito has not removed it.
// A new slot that changes the list must therefore be placed with the expectations of the later
// ones in mind.
class TestPreferiti : public QObject
{
    Q_OBJECT

public:
    // Every element of the tag name in the subtree below the node (the node
    // itself excepted) holds the text.
    void checkNode(QDomNode const &node, QString tagName, QString text)
    {
        const QDomNodeList children = node.childNodes();
        for (int i = 0; i < children.count(); ++i) {
            const QDomNode child = children.at(i);
            const QDomElement element = child.toElement();
            // Text and comment nodes convert to a null element and are not compared, but the
            // recursion below still visits their children, so a matching tag is found at whatever
            // depth it lies.
            if (!element.isNull() && element.tagName() == tagName) {
                const QString csValue = element.text();
                // A mismatch makes QCOMPARE return from this level of the recursion; the failure
                // is already recorded for the running slot, while the calling levels carry on with
                // their remaining children.
                QCOMPARE(csValue, text);
            }
            checkNode(child, tagName, text);
        }
    }

private:
    // Literal texts are UTF-8.
    static QString uText(const char *text) { return QString::fromUtf8(text); }
    // The space after the escape matters here: a hex escape takes in all hex digits that follow
    // it. Where a digit or a letter from A to F comes next, as in "\xc3\xa0" "12" further down,
    // the literal is split in two to end the escape.
    static QString n1() { return uText("Citt\xc3\xa0 1 (Favorito&)"); }
    static QString n2() { return uText("Citt\xc3\xa0\xc3\xbc 2 (Favorito&/+\"*\xc3\xa7=')$\xc2\xa3"); }
    static QString n3() { return uText("Citt\xc3\xa0 3"); }

    // Null until initTestCase has read the book and again after cleanupTestCase. The slots that
    // build options or save into the document pass this pointer on, so they depend on a successful
    // load.
    ZelCartella *zelCartella = nullptr;
    // The shared state of the suite: deletions, renames, saves and reads all act on this one
    // object, and QtTest does not reset it between slots.
    ClasseListaPreferiti listaPreferiti;

private slots:
    void initTestCase()
    {
        const QString fileName =
            TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_preferiti.qv3");
        // The sample must not be open already, so that the suite works on a document it has read
        // itself and can release at the end. A failure here makes QtTest skip the test slots.
        QVERIFY2(!ScopedCartella::GiaAperta(fileName), qPrintable(fileName));
        zelCartella = ToolMgr::GetCartMgr()->LeggiDaFile(fileName, QString(), false);
        QVERIFY(zelCartella);
        // Type 3 goes with the id "ArchiviaExcel", the same pair as in the table of daZelmar6; the
        // options and the id have to name the same kind of archive.
        CB_ArchiviaTo_parametri options(3, zelCartella, nullptr);
        listaPreferiti.Inizializza_ConPredefinito(zelCartella, options, QStringLiteral("ArchiviaExcel"));
        QCOMPARE(listaPreferiti.NumeroDiPreferiti(), 3);
    }
    void cleanupTestCase()
    {
        // QtTest calls cleanupTestCase even when initTestCase failed, in which case there may be
        // no document to release.
        if (zelCartella)
            ToolMgr::GetCartMgr()->RilasciaZelCartella(zelCartella, false);
        zelCartella = nullptr;
    }
    void salvaInSyskey() { listaPreferiti.SalvaInSyskey(zelCartella, QStringLiteral("ArchiviaExcel")); }
    void convertToContCampoList()
    {
        ListaContCampo list;
        listaPreferiti.ConvertToContCampoList(list, true);
        // The expected order is that of the converted list, with n3 before n2, so the comparison
        // by index checks the positions as well as the names.
        const QString expected[] = {n1(), n3(), n2()};
        // A wrong count leaves the slot at once, which keeps the index below within the three
        // expected names.
        QCOMPARE(list.count(), 3);
        for (int i = 0; i < list.count(); ++i) {
            // Fields 1, 3 and 4 carry the returned value, the displayed text and the sort key; for
            // a composition all three must equal its name.
            const QString csReturnValue = list.at(i).CampoDatiGet(1);
            const QString csDisplayValue = list.at(i).CampoDatiGet(3);
            const QString csSort = list.at(i).CampoDatiGet(4);
            if (i >= 3)
                continue;
            QCOMPARE(csReturnValue, expected[i]);
            QCOMPARE(csDisplayValue, expected[i]);
            QCOMPARE(csSort, expected[i]);
        }
    }
    void getDescrizionePreferiti()
    {
        const QString csDescrizioneFavorito1 = listaPreferiti.GetDescrizionePreferito(n1());
        const QString csDescrizioneFavorito2 = listaPreferiti.GetDescrizionePreferito(n3());
        // n1 and n2 have a description of their own, while the one expected for n3 is the same
        // text as its name.
        const QString csDescrizioneFavorito3 = listaPreferiti.GetDescrizionePreferito(n2());
        QCOMPARE(csDescrizioneFavorito1, uText("commento su pi\xc3\xb9 righe sul favorito Citt\xc3\xa0 1:::"));
        QCOMPARE(csDescrizioneFavorito2, uText("Citt\xc3\xa0 3"));
        QCOMPARE(csDescrizioneFavorito3, uText("xxx Citt\xc3\xa0 2"));
    }
    void getListaPreferitiContenuti()
    {
        const int nElementi = listaPreferiti.GetListaPreferitiContenuti().size();
        QCOMPARE(nElementi, 3);
    }
    void getNomeDiSistema()
    {
        const QString csNomeDiSistema = listaPreferiti.GetNomeDiSistema();
        QCOMPARE(csNomeDiSistema, QString());
    }
    void getNomeFavoritoInUso() {}
    void getNomeNuovoPreferito()
    {
        const QString proposta = uText("Prova con caratteri speciali \xc3\xbc\xc3\xa0"
                                       "12\xc3\xa2|%&");
        const QString propostaLunga =
            proposta
            + uText(" dfasf sdlfas flsf aslfl slf sfl asfllsjf0348503u5 34\xc3\xa9"
                    "5\xc3\xa9 \xc3\xa9saf 3405^23'5^435 34534 534l5j345'3452345^345 34j5o345l325l45l234lo5 "
                    "3452345345 3452345345 345^534^503405'34533453455 345^3245'349534^~ \xc3\xa0$${}[]");
        const QString csNuovoNome = listaPreferiti.GetNomeNuovoPreferito(QString());
        const QString csPropostaNome = listaPreferiti.GetNomeNuovoPreferito(proposta);
        const QString csPropostaNomeLungo = listaPreferiti.GetNomeNuovoPreferito(propostaLunga);
        // The sizes check the literals themselves before the names are compared. QString counts
        // UTF-16 units, so the three accented letters of the first proposal count once each: 37
        // units from 40 UTF-8 bytes.
        QCOMPARE(proposta.size(), 37);
        QCOMPARE(propostaLunga.size(), 238);
        QVERIFY(!csNuovoNome.isEmpty());
        QCOMPARE(csPropostaNome, proposta);
        // A proposal not yet in the list must come back unchanged, special characters included,
        // and even 238 characters must not be shortened.
        QCOMPARE(csPropostaNomeLungo, propostaLunga);
    }
    void getNomeNuovoPreferitoConParametri()
    {
        // The cases are picked by number, so renumbering eNuovoNome would silently change which
        // one each call covers. The texts are not fixed here; they just must not be empty.
        const QString csTestoNuovo = listaPreferiti.GetNomeNuovoPreferito(ClasseListaPreferiti::eNuovoNome(0));
        const QString csTestoSystem = listaPreferiti.GetNomeNuovoPreferito(ClasseListaPreferiti::eNuovoNome(2));
        const QString csTestoUltimoUsato = listaPreferiti.GetNomeNuovoPreferito(ClasseListaPreferiti::eNuovoNome(1));
        QVERIFY(!csTestoNuovo.isEmpty());
        QVERIFY(!csTestoSystem.isEmpty());
        QVERIFY(!csTestoUltimoUsato.isEmpty());
    }
    void getNomePredefinito() {}
    void getParametriDelPreferito() {}
    void eliminaPreferito()
    {
        // Leaves n2 and n3. Later slots rely on n1 being gone: esistePreferito expects not to find
        // it, and rinominaFavorito uses it as the name that cannot be renamed.
        listaPreferiti.EliminaPreferito(n1());
        QCOMPARE(listaPreferiti.NumeroDiPreferiti(), 2);
    }
    void esistePreferito()
    {
        const bool lbEsiste1 = listaPreferiti.EsistePreferito(n1());
        const bool lbEsiste2 = listaPreferiti.EsistePreferito(n2());
        const bool lbEsiste3 = listaPreferiti.EsistePreferito(n3());
        const bool lbEsiste4 = listaPreferiti.EsistePreferito(QStringLiteral("*&\\**"));
        const bool lbEsiste5 = listaPreferiti.EsistePreferito(QStringLiteral(""));
        QCOMPARE(lbEsiste1, false);
        QCOMPARE(lbEsiste2, true);
        QCOMPARE(lbEsiste3, true);
        QCOMPARE(lbEsiste4, false);
        QCOMPARE(lbEsiste5, false);
    }
    void rinominaElemento()
    {
        ClasseListaPreferiti lista;
        // The text holds parametro1 with 1000 twice, once deep inside a composition's parameters
        // and once directly below the root, so the rename has to reach both places.
        lista.FromString(QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>          <listaPreferiti><preferito><nomePreferito>Favorite"
            "</nomePreferito><parametri>         <ReportBilancioOpzioni2><customRigaList><customRiga><opzioni>"
            "DES=cassaxx;</opzioni><parametro1>1000</parametro1><parametro2/>         <sezione/><descrizione>Cassa"
            "</descrizione></customRiga></customRigaList></ReportBilancioOpzioni2></parametri></preferito>         "
            "<ultimoSelezionato>Favorite</ultimoSelezionato><nomePredefinito>Favorite</nomePredefinito><parametro1>"
            "1000</parametro1></listaPreferiti>"));
        const QString nuovo1 = QStringLiteral("1000-C");
        const QString nuovo2 = uText("\xc3\x9c$a\xc3\xbc!\xc3\xa8*\xc3\xa7");
        // The steps are chained: the second looks for "1000-C", which exists only if the first
        // replaced 1000, and ends with a name full of accents and symbols.
        const QString steps[][2] = {{QStringLiteral("1000"), nuovo1}, {nuovo1, nuovo2}};
        for (const auto &step : steps) {
            lista.RinominaElemento(step[0], step[1], ClasseListaPreferiti::Rinomina_Parametro1);
            QDomDocument doc(QStringLiteral("test"));
            // ToString gives the UTF-8 bytes as one character each. toLatin1 turns them back into
            // bytes and fromUtf8 decodes them, so the pair C3 9C becomes the single letter U+00DC;
            // without this the accented name would not match.
            doc.setContent(QString::fromUtf8(lista.ToString().toLatin1()));
            const QDomElement root = doc.firstChildElement(QStringLiteral("listaPreferiti"));
            if (!root.isNull())
                checkNode(root, QStringLiteral("parametro1"), step[1]);
        }
    }
    void rinominaFavorito()
    {
        const QString n2b = n2() + QLatin1Char('2');
        const QString r = uText("&/()\xc3\xbc\xc3\xa4" "E!");
        // n1 was deleted earlier, so nothing is renamed: the old name comes back and "nuovo nome"
        // must not appear in the list.
        QString csNome = listaPreferiti.RinominaFavorito(n1(), QStringLiteral("nuovo nome"));
        QCOMPARE(csNome, n1());
        // n2 is taken, so the renamed composition receives the wanted name with "2" added, which
        // is n2b. The returned name is the one actually given, and the next call has to use it.
        csNome = listaPreferiti.RinominaFavorito(n3(), n2());
        QCOMPARE(csNome, n2b);
        csNome = listaPreferiti.RinominaFavorito(n2b, r);
        QCOMPARE(csNome, r);
        // An empty new name is replaced by a generated one, which is kept in csNome because the
        // checks below look it up.
        csNome = listaPreferiti.RinominaFavorito(r, QString());
        QVERIFY(!csNome.isEmpty());
        const bool lbEsiste1 = listaPreferiti.EsistePreferito(n1());
        const bool lbEsiste2 = listaPreferiti.EsistePreferito(n2());
        const bool lbEsiste3 = listaPreferiti.EsistePreferito(n2b);
        const bool lbEsiste4 = listaPreferiti.EsistePreferito(n3());
        const bool lbEsiste5 = listaPreferiti.EsistePreferito(QStringLiteral("nuovo nome"));
        const bool lbEsiste6 = listaPreferiti.EsistePreferito(csNome);
        // Lookup distinguishes case: the generated name in capitals must not be found.
        const bool lbEsiste7 = listaPreferiti.EsistePreferito(csNome.toUpper());
        const bool lbEsiste8 = listaPreferiti.EsistePreferito(QString());
        QCOMPARE(lbEsiste1, false);
        QCOMPARE(lbEsiste2, true);
        QCOMPARE(lbEsiste3, false);
        QCOMPARE(lbEsiste4, false);
        QCOMPARE(lbEsiste5, false);
        QCOMPARE(lbEsiste6, true);
        QCOMPARE(lbEsiste7, false);
        QCOMPARE(lbEsiste8, false);
    }
    void salvaFavorito()
    {
        const QString nuovoNome = uText("myFavorit\xc3\xa9" "e\xc3\x9c 12*\xc3\xa7");
        CB_ArchiviaTo_parametri options(3, zelCartella, nullptr);
        listaPreferiti.SalvaFavorito(nuovoNome, options);
        listaPreferiti.SetUltimoSelezionato(nuovoNome);
        listaPreferiti.SetPredefinito(nuovoNome);
        const QString nomeFavoritoInUso = listaPreferiti.GetUltimoSelezionato();
        const QString nomePredefinito = listaPreferiti.GetNomePredefinito();
        // The two compositions left by the renames plus the new one. The selected and default
        // names set here are also what the first row of fromString must clear.
        QCOMPARE(listaPreferiti.NumeroDiPreferiti(), 3);
        QCOMPARE(nomeFavoritoInUso, nuovoNome);
        QCOMPARE(nomePredefinito, nuovoNome);
    }
    void fromString_data()
    {
        // The stored form: the UTF-8 bytes, one character each.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // The unescaped ampersand makes the XML malformed, so nothing is taken over, not even the
        // names the text carries. The stored list of three from salvaFavorito has to be gone as
        // well.
        QTest::newRow("bare ampersand") << QString::fromLatin1(
            "<?xml version=\"1.0\" ?><listaPreferiti><ultimoSelezionato>Citt\xc3\xa0\xc3\xbc 2 "
            "(Favorito&/+\"*\xc3\xa7=')$\xc2\xa3"
            "2</ultimoSelezionato><nomePredefinito>Citt\xc3\x83\xc2\xa0 1 (Favorito&amp;amp;)</nomePredefinito>"
            "</listaPreferiti>") << 0;
        // Compositions without a name still count, yet a lookup of the empty name must fail.
        QTest::newRow("empty compositions") << QString::fromLatin1(
            "<?xml version=\"1.0\" ?><listaPreferiti><preferito></preferito><preferito></preferito><preferito>"
            "</preferito></listaPreferiti>") << 3;
        // Starting from the three entries of the row before, a count of 0 shows that a failed read
        // empties the list and does not keep the old content.
        QTest::newRow("misspelt element, other root") << QString::fromLatin1(
            "<?xml version=\"1.0\" ?><listaPreferiti1><preferit></preferito><preferito></preferito><preferito>"
            "</preferito></listaPreferiti1>") << 0;
    }
    void fromString()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        // Runs once per data row on the same shared list, so each read must replace what the
        // previous one left, including the selected and default names.
        listaPreferiti.FromString(text);
        const int nPreferiti = listaPreferiti.NumeroDiPreferiti();
        const QString csNomeFavoritoInUso = listaPreferiti.GetUltimoSelezionato();
        const QString csNomePredefinito = listaPreferiti.GetNomePredefinito();
        const bool lbEsiste1 = listaPreferiti.EsistePreferito(QStringLiteral("xx"));
        const bool lbEsiste2 = listaPreferiti.EsistePreferito(QString());
        QCOMPARE(nPreferiti, count);
        QCOMPARE(csNomeFavoritoInUso, QString());
        QCOMPARE(csNomePredefinito, QString());
        QCOMPARE(lbEsiste1, false);
        QCOMPARE(lbEsiste2, false);
    }
    void daZelmar6()
    {
        QString csReturnValue;
        ListaContCampo lista;
        ClasseListaPreferiti listaDaZelmar6;
        const QString fileName =
            TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_preferiti_da_zelmar6.qv3");
        QVERIFY2(!ScopedCartella::GiaAperta(fileName), qPrintable(fileName));
        ScopedCartella scopedCartella;
        scopedCartella.LeggiDaFile(fileName, QString(), false);
        QVERIFY(scopedCartella.Cartella());
        // Guards the sample itself: once saved again by version 7.0.0 or later, it would no longer
        // test the move from the older release.
        QVERIFY(CProgrVersionNum(scopedCartella.Cartella()->GetVersioneUltimoSalvataggio())
                < CProgrVersionNum(QStringLiteral("7.0.0")));
        const struct
        {
            int type;
            const char *id;
            const char *name;
        } rows[] = {{3, "ArchiviaExcel", "Favorit excel \xc3\xa9\xc3\xa0\xc3\xa8"},
                    {2, "ArchiviaXml", "Favorit xml \xc3\xa9\xc3\xa0\xc3\xa8"},
                    {1, "ArchiviaHtml", "Favorit html \xc3\xa9\xc3\xa0\xc3\xa8"},
                    {5, "ArchiviaPdf", "Favorit pdf \xc3\xa9\xc3\xa0\xc3\xa8"}};
        for (const auto &row : rows) {
            CB_ArchiviaTo_parametri options(row.type, scopedCartella.Cartella(), nullptr);
            // One list object serves the four kinds in turn, so the count of 1 below also shows
            // that initialising it replaces the previous kind's entries.
            listaDaZelmar6.Inizializza_ConPredefinito(scopedCartella.Cartella(), options, QLatin1String(row.id));
            // Emptied per row so that entry 0 belongs to the kind being checked.
            lista.clear();
            listaDaZelmar6.ConvertToContCampoList(lista, true);
            QCOMPARE(listaDaZelmar6.NumeroDiPreferiti(), 1);
            csReturnValue = lista.at(0).CampoDatiGet(1);
            QCOMPARE(csReturnValue, uText(row.name));
        }
    }
};
