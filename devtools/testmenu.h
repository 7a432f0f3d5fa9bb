#pragma once
// The developers' menu "Test": the entry points of the developer tools (the
// regression suite with its parameters, the comparison of two result
// files, the translation and example-document checks, a script applied to
// a folder) and one maintenance tool of its own that fills the missing
// amounts in currency of a multi-currency double-entry book.
//
// The main window shows it only when the program is started with
// ZELMAR_TEST_MENU=1 (Install): its tool changes books without asking.

#include "devtools/testparam.h"
#include "devtools/testresultsxml.h"

#include <QtWidgets/QMenu>

#include <functional>

class ZelCartella;

class TestMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TestMenu(QWidget *parent = nullptr);
    TestMenu(const QString &title, QWidget *parent = nullptr);

    // Adds no entries: the entries are added by AddEntries, where the menu
    // is shown.
    void initMenu();
    // One entry per slot, in slot order, without the spare slots; the
    // entries of tools not built yet are disabled.
    void AddEntries();

    // The examples folder of the program's resources, ending with "/".
    QString GetExamplesFolder() const { return m_examplesFolder; }
    // The folder the example tools work on, asked with the folder dialog
    // starting at the examples folder; empty when cancelled.
    QString ScegliCartellaEsempi(const QString &caption);
    // Replaces the folder dialog (caption, start folder -> chosen folder);
    // an empty function puts the dialog back. For runs nobody watches.
    static void SetSceltaCartella(std::function<QString(const QString &, const QString &)> choose);

    // Whether the environment asks for the menu (ZELMAR_TEST_MENU=1).
    static bool IsRequested();
    // Has the main window add the menu "Test" when the environment asks
    // for it; false when it does not.
    static bool Install();

    // The tool's work on one document (see the .cpp); false when the
    // document is not a double-entry book with foreign currencies (a
    // message says why; nothing changes).
    static bool RiempiImportiMonetaMancanti(ZelCartella *document);

    // A run of the regression suite with these parameters: the results go
    // to "<TestDir>/results/<TestName>.xml" and, when asked, are compared
    // with the compare file. The summary (or the reason of a failure) goes
    // to the message list and to *summary; false when nothing was written.
    static bool EseguiTest(const TestParam &param, QString *summary = nullptr);
    // Compares two results files and writes the differences; the number of
    // differences, -1 on failure (error says why).
    static int ConfrontaRisultati(const QString &resultsFile, const QString &compareFile, const QString &diffFile,
                                  bool onlyTestedKeys, bool groupMainKeys, QString *error = nullptr);
    // What the parameters dialog offers: the record's test folder and the
    // working folder; the base, complete and quick runs, then each folder
    // of the test folder (its results aside) as "NAME/;", in name order.
    static QStringList CartelleTest(const TestParam &param);
    static QStringList SottoCartelleTest(const TestParam &param);

protected slots:
    void testConta();
    void testCompare();
    void testAnalizzaTraduzioni();
    void testAnalizzaTraduzioniAffiancate();
    void testAnalizzaErroriTraduzioni();
    void testEsempiCfg();
    void testConvertiEsempi();
    void testApplicaScript();
    void testSpareOne();
    void testSpareTwo();
    void toolRiempiImportiMonetaMancanti();

private:
    QString m_examplesFolder;
    static std::function<QString(const QString &, const QString &)> s_sceltaCartella;
};
