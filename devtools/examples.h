#pragma once
// The maintenance tool of the program's example documents ("*.qv3",
// "*.vkx", grouped in folders by country and language and listed in cfg
// files). It rebuilds every example of a folder as a document of this
// version, resets its stored settings to a clean state, moves its dates of
// the years 2004 to 2013 to the example year, adds the two standard
// compositions of the accounting report, recalculates and saves it over
// its own file; and it checks the examples and their cfg lists, reporting
// every problem in the message list.
//
// Runs on the GUI thread with the program's progress steps; a conversion
// saves through the document's checked save, so a failed save leaves the
// old example whole.

#include <QtCore/QObject>
#include <QtCore/QString>

class ContBase;
class ContCassa;
class ContDoppia;
class DatiBaseConta;
class RigaList;
class ZDTabDati;
class ZelCartella;

class Examples : public QObject
{
    Q_OBJECT
public:
    // The year the moved dates receive.
    static const QString NEW_YEAR_DATE;

    // The document is not owned; the three accounting pointers are set
    // from its application object (null when it is not of that kind).
    explicit Examples(ZelCartella *document);

    // Conversion. StartConverti converts one file, or every example below
    // a folder; true when every file was converted and nobody cancelled
    // (the number of failed files goes to the message list).
    // StartConvertiFile converts one file and saves it over itself; true
    // for an empty name or a missing file (nothing to do), false when the
    // file cannot be read, its creation language has no language module,
    // the conversion fails or the save fails.
    static bool StartConverti(const QString &path, bool convertDates);
    static bool StartConvertiFile(const QString &fileName, bool convertDates);

    // Resets the document's settings and, when asked, moves its dates.
    void ConvertiEsempio(bool convertDates);
    // The year replacement of a date "yyyyMMdd" (a 29 February that does
    // not exist in the new year becomes the 28th) and of a heading or
    // description (only a leading year followed by a non-digit or ending
    // the text).
    static void ConvertiEsempio_Data(QString &text);
    static void ConvertiEsempio_DataDesc(QString &text);
    // The date column of every transaction row.
    void ConvertiEsempio_DataMov(RigaList *transactions);
    // Shows the Italian VAT columns in view 1 of an Italian example.
    void SetParametriColonne(DatiBaseConta &accountingData);
    // Adds the compositions "Monthly subdivision" and "Quarterly
    // subdivision" of the accounting report (existing ones of that name
    // kept), after removing every stored one when asked.
    void AggiungiPreferitiResoconto(bool removeStored);
    // The file name that decides whether the example is Italian; by default
    // the document's own. A document rebuilt from a file has no name until
    // it is saved, so the converter names the file it came from.
    void SetNomeFileEsempio(const QString &fileName) { m_nomeFile = fileName; }

    // Checks. StartControlloCfg compares the cfg lists of a folder with the
    // documents present; true when no failing problem was found.
    // StartControlloEsempi checks every example document below the folder
    // and leaves open exactly those with messages; false only when
    // cancelled.
    static bool StartControlloCfg(const QString &folder);
    static bool StartControlloEsempi(const QString &folder);
    // Whether a ";"-separated list holds at least one valid language or
    // country code ("GEN", "EN_CH", a two-letter language or a five-letter
    // locale name, any case).
    static bool ControlloSiglaCountry(QString codes);

    // The document check; always true.
    bool ControllaEsempio();
    // Reports the table's columns numbered 50 to 1000 (it changes nothing).
    void ControllaNcdCampi(ZDTabDati *table);
    // Descriptions, missing and overlapping groups of an accounts or
    // categories table.
    void ControllaTabConti(ZDTabDati *table);

private:
    // Empties the fields 50 to 1000 in every row of the checked tables.
    void SvuotaNcdCampi();
    QString nomeFile() const;
    void posta(const QString &text);

    ZelCartella *m_cartella = nullptr;
    ContBase *m_conta = nullptr;
    ContDoppia *m_doppia = nullptr;
    ContCassa *m_cassa = nullptr;
    QString m_nomeFile;
};
