/*
 * Supplies what the effective-method VAT form adds to ResocontoIvaChBase: its texts in three
 * languages, the codes of its method, its period settings and the body of the form. The
 * constructor loads the German texts; a stored composition or an accepted settings dialog then
 * fills the period, which the base reaches through Periodo(). Stampa_Formulario builds the body
 * through the base's section and cell helpers, and the order of its calls is the order on the
 * page. The text table is also handed out through TestiEffettivo, so a change to a shared text
 * shows up in the net-tax-rate form too.
 */
#include "zelapp/plugins/resocontoivach2011.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"

#include <QCoreApplication>

namespace {

// The texts of the form, in the order the loaders set them.
const ResocontoIvaChBase::TestoForm kTesti[] = {
    {"report-name", "MwSt.-Abrechnung (effektive Methode)",
     "Déclaration TVA (méthode effective)",
     "Dichiarazione IVA (metodo sull'effettivo)"},
    {"txt1", "Abrechnungsperiode: ",
     "Période de décompte: ",
     "Periodo di rendiconto: "},
    {"txt2", "MWST-Nr.: ",
     "N. TVA:",
     "N.IVA: "},
    {"txt3", "I. UMSATZ",
     "I. CHIFFRE D’AFFAIRES",
     "I. CIFRA D'AFFARI "},
    {"txt4", "(zitierte Artikel beziehen sich auf das Mehrwertsteuergesetz vom 12.06.2009)",
     "(les articles cités se réfèrent à la loi sur la TVA du 12 juin 2009)",
     "(i citati articoli si riferiscono alla legge federale del 12 giugno 2009 sull'IVA)"},
    {"txt5", "Ziffer",
     "Chiffre",
     "Cifra"},
    {"txt6", "Umsatz CHF",
     "Chiffre d’affaires CHF",
     "Cifra d'affari CHF"},
    {"txt7", "Umsatz CHF ",
     "Chiffre d’affaires CHF",
     "Cifra d'affari CHF"},
    {"txt8", "Total der vereinbarten bzw. vereinnahmten Entgelte (Art. 39), inkl. Entgelte aus Übertragungen im Meldeverfahren sowie aus Leistungen im Ausland",
     "Total des contre-prestations convenues ou reçues (art. 39), y c. celles provenant de transferts avec la procédure de déclaration et de prestations fournies à l’étranger<",
     "Totale delle controprestazioni convenute o ricevute (art. 39), incluse quelle inerenti a trasferimenti mediante procedura di notifica e a prestazioni all'estero"},
    {"txt9", "In Ziffer 200 enthaltene Entgelte aus nicht steuerbaren Leistungen (Art. 21), für welche nach Art. 22 optiert wird",
     "Contre-prestations contenues au ch. 200 provenant de prestations non imposables (art. 21) pour lesquelles il a été opté en vertu de l’art. 22",
     "Controprestazioni contenute nella cifra 200 conseguite con prestazioni non imponibili (art. 21) per la cui imposizione si è optato in virtù dell'art. 22"},
    {"txt10", "Abzüge",
     "Déductions",
     "Deduzioni"},
    {"txt11", "Von der Steuer befreite Leistungen (u.a. Exporte, Art. 23), von der Steuer befreite Leistungen an begünstigte Einrichtungen und Personen (Art. 107)",
     "Prestations exonérées (p. ex. exportations, art. 23), prestations exonérées fournies à des institutions et à des personnes bénéficiaires (art. 107)",
     "Prestazioni esenti dall'imposta (p. es. esportazioni; art. 23), prestazioni esenti a beneficiari istituzionali e persone beneficiarie (art. 107 cpv. 1 lett. a)"},
    {"txt12", "Leistungen im Ausland",
     "Prestations fournies à l’étranger",
     "Prestazioni all'estero"},
    {"txt13", "Übertragung im Meldeverfahren (Art. 38, bitte zusätzlich Form. 764 einreichen)",
     "Transferts avec la procédure de déclaration (art. 38, veuillez, s.v.p., joindre le formulaire N° 764)",
     "Trasferimenti mediante procedura di notifica (art. 38; vogliate p.f. inoltrare anche il modulo n. 764)"},
    {"txt14", "Nicht steuerbare Leistungen (Art. 21), für die nicht nach Art. 22 optiert wird",
     "Prestations non imposables (art. 21) pour lesquelles il n’a pas été opté selon l’art. 22",
     "Prestazioni non imponibili (art. 21) per la cui imposizione non si è optato in virtù dell'art. 22"},
    {"txt15", "Entgeltsminderungen",
     "Diminutions de la contre-prestation",
     "Diminuzioni della controprestazione"},
    {"txt16", "Diverses .................................................",
     "Divers .................................................",
     "Diversi ................................................."},
    {"txt17", "Total Ziff. 220 bis 280",
     "Total ch. 220 à 280",
     "Totale cifre 220-280"},
    {"txt18", "Steuerbarer Gesamtumsatz (Ziff. 200 abzüglich Ziff. 289)",
     "Total du chiffre d’affaires imposable (ch. 200 moins ch. 289)",
     "Cifra d'affari imponibile complessiva (cifra 200, dedotta la cifra 289)"},
    {"txt19", "II. STEUERBERECHNUNG",
     "II. CALCUL DE L’IMPÔT",
     "II. CALCOLO DELL'IMPOSTA"},
    {"txt27", "Steuer CHF / Rp.",
     "Impôt CHF / ct.",
     "Imposta/cts"},
    {"txt28", "Vorsteuer auf Material- und Dienstleistungsaufwand",
     "Impôt préalable grevant les coûts en matériel et en prestations de services",
     "Imposta precedente su costi del materiale e prestazioni di servizi"},
    {"txt29", "Vorsteuer auf Investitionen und übrigem Betriebsaufwand",
     "Impôt préalable grevant les investissements et autres charges d’exploitation",
     "Imposta precedente su investimenti e altri costi d'esercizio"},
    {"txt30", "Einlageentsteuerung (Art. 32, bitte detaillierte Aufstellung beilegen)",
     "Dégrèvement ultérieur de l’impôt préalable (art. 32, veuillez, s.v.p., joindre un relevé détaillé)",
     "Sgravio fiscale successivo (art. 32; vogliate p.f. allegare una distinta dettagliata)"},
    {"txt31", "Vorsteuerkorrekturen: gemischte Verwendung (Art. 30), Eigenverbrauch (Art. 31)",
     "Corrections de l’impôt préalable: double affectation (art. 30), prestations à soi-même (art. 31)",
     "Correzioni dell'imposta precedente: doppia utilizzazione (art. 30), consumo proprio (art. 31)"},
    {"txt32", "Vorsteuerkürzungen: Nicht-Entgelte wie Subventionen, Kurtaxen usw. (Art. 33 Abs. 2)",
     "Réductions de la déduction de l’impôt préalable: prestations n’étant pas considérées comme des contre-prestations, comme subventions, taxes de séjour, etc. (art. 33, al. 2)",
     "Riduzioni della deduzione dell'imposta precedente: non controprestazioni come sussidi, tasse di soggiorno ecc. (art. 33 cpv. 2)"},
    {"txt33", "Total Ziff. 400 bis 420",
     "Total ch. 400 à 420",
     "Totale cifra 400-420"},
    {"txt34", "An die Eidg. Steuerverwaltung zu bezahlender Betrag",
     "Montant à payer à l’Administration fédérale des contributions",
     "Importo da versare all'Amministrazione federale delle contribuzioni"},
    {"txt35", "Guthaben der steuerpflichtigen Person",
     "Solde en faveur de l’assujetti",
     "Credito del contribuente"},
    {"txt36", "Resultat Zelmar MwSt.-Totalsummen",
     "Résultat total TVA calculé par le programme Zelmar",
     "Risultato Zelmar Totale IVA"},
    {"txt37", "Betrag, welcher dem ESTV zu bezahlen ist, im Formular berechnet",
     "Montant à payer calculé par ce formulaire",
     "Importo da pagare all'AFC calcolato nel formulario"},
    {"txt38", "Zur Kontrolle muss die Summe gleich Null sein",
     "Pour contrôle la somme doit donner 0",
     "Somma di controllo deve essere uguale a 0"},
    {"txt40", "Version ",
     "Version ",
     "Versione "},
    {"txt41", "III. ANDERE MITTELFLÜSSE (Art. 18 Abs. 2)",
     "III. AUTRES MOUVEMENTS DE FONDS (art. 18, al. 2)",
     "III. ALTRI FLUSSI DI MEZZI FINANZIARI (art. 18 cpv. 2)"},
    {"txt42", "Subventionen, Kurtaxen u.Ä., Entsorgungs- und Wasserwerkbeiträge (Bst. a-c)",
     "Subventions, taxes de séjour et similaires, contributions versées aux établissements chargés de l’élimination des déchets et de l’approvisionnement en eau (let. a à c)",
     "Sussidi, tasse di soggiorno e simili, contributi per lo smaltimento dei rifiuti e le aziende fornitrici d'acqua (lett. a-c)"},
    {"txt43", "Spenden, Dividenden, Schadenersatz usw. (Bst. d-l)",
     "Les dons, les dividendes, les dédommagements, etc. (let. d à l)",
     "Doni, dividendi, risarcimenti dei danni ecc. (lett. d-l)"},
    {"txt44", "Satz",
     "Taux",
     "Aliquota"},
    {"txt45", "Normal",
     "Normal",
     "normale"},
    {"txt46", "Reduziert",
     "Réduit",
     "ridotta"},
    {"txt47", "Beherbergung",
     "Spécial pour l’hébergement",
     "speciale per l'alloggio"},
    {"txt48", "Bezugsteuer",
     "Impôt sur les acquisitions",
     "Imposta sull'acquisto"},
    {"txt49", "Leistungen CHF ab 01.01.2011",
     "Prestations CHF dès le 01.01.2011",
     "Prestazioni CHF dal 01.01.2011"},
    {"txt50", "Steuer CHF/Rp. ab 01.01.2011",
     "Impôt CHF/ct. dès le 01.01.2011",
     "Imposta CHF/cts. dal 01.01.2011"},
    {"txt51", "Leistungen CHF bis 31.12.2010",
     "Prestations CHF jusqu'au 31.12.2010",
     "Prestazioni CHF fino al 31.12.2010"},
    {"txt52", "Steuer CHF/Rp. bis 31.12.2010",
     "Impôt CHF/ct. jusqu'au 31.12.2010",
     "Imposta CHF/cts. fino al 31.12.2010"},
    {"txt53", "Total geschuldete Steuer (Ziff. 300 bis 381)",
     "Total de l’impôt dû (ch. 300 à 381)",
     "Totale dell'imposta dovuta (cifre 300-381)"},
    {"err0", "ACHTUNG: Die roten Zeilen zeigen Differenzen die von einer falsche Eingabe der MwSt/USt Ziffern in der MwSt/USt Tabelle verursacht ist.",
     "ATTENTION: les lignes marquées en rouge indiques des différences dues à une insertion fausse des chiffres TVA dans la table TVA",
     "ATTENZIONE: Le linee marcate in rosso indicano delle divergenze di calcolo dovute ad un inserimento non corretto delle cifre iva di riferimento nella tabella Codici Iva."},
    {"err1", "Exportierte Daten unvollständig: die Tabelle Datei-Infos fehlt",
     "Donnes exportées incomplètes: la table Info fichier manque",
     "Dati esportati incompleti: esportare la tabella Informazioni sul file"},
    {"err2", "Exportierte Daten unvollständig: die Tabelle MwSt/USt Zusammenfassung fehlt",
     "Donnes exportées incomplètes: la table Résumé TVA manque",
     "Dati esportati incompleti: esportare la tabella Riassunto IVA"},
    {"err4", "Tabelle MwSt/USt, MwSt/USt Code '%1': MwSt/USt Ziffer fehlt",
     "Table TVA, code TVA '%1': manque la chiffre TVA correspondante",
     "Tabella IVA, codice IVA '%1': manca la cifra di riferimento"},
    {"err5", "Exportierte Daten unvollständig: die Tabelle  MwSt/USt Codes fehlt",
     "Donnes exportées incomplètes: la table Codes TVA manque",
     "Dati esportati incompleti: esportare la tabella Codici IVA"},
    {"err6", "Die Spalten Gr und Group fehlen in der Tabelle MwSt/USt Zusammenfassung: konvertieren Sie Ihre Buchhaltung mit dem Befehl 'Werkzeuge - Arbeitsmappe in neue konvertieren'",
     "Les colonnes Gr et Group manquent dans la table Résumé TVA: convertissez s.v.p. votre fichier avec la commande 'Outils - Convertir fichier'",
     "Mancano le colonne gr e group nella tabella riassunto iva: convertire la propria contabilità con il comando 'Strumenti - Converti in un nuovo file'"},
    {"err7", "Der MwSt/Ust Code '%1' in der effektive Abrechnung ist nicht gültig",
     "Le code TVA '%1' ne peut pas être utilisé dans le décompte effectif",
     "Codice IVA '%1' non utilizzabile con la dichiarazione IVA sull'effettivo"},
    {"err8", "Die Ziffer 299 entspricht nicht der Totalsumme der steuerpflichtigen Leistungen (Ziffern 300-341)",
     "La chiffre 299 ne correspond pas au total des prestations imposables (chiffres 300-341)",
     "La cifra 299 non corrisponde al totale delle prestazioni imponibili (cifre 300-341)"},
    {"nota0", "Bedienungsanleitung",
     "Mode d'emplois",
     "Istruzioni d'uso"},
    {"nota1", "Um das Formular zu verwenden, müssen Sie in der Tabelle MwSt/USt Spalte 'Gr1' die entsprechenden MwSt/USt Ziffern eingeben. Für jedem MwST/USt Code ist es möglich mehr Ziffern einzugeben, die Ziffern müssen durch ';' getrennt werden.",
     "Pour utiliser le formulaire vous devez inséré dans la table TVA colonne 'Gr1' les correspondantes chiffres TVA pour chaque code TVA. Ils est possible d'inséré plusieurs chiffres par code, dans ce cas il faut séparé les chiffres avec ';'.",
     "Per utilizzare il formulario devono venir inserite nella tabella IVA colonna 'Gr1' per ogni codice IVA le corrispondenti cifre di riferimento. Per ogni codice è possibile inserire più cifre separate da un punto e virgola ';'."},
    {"nota2", "Diese Ziffern sind einzutragen (Saldi werden aus der Buchhaltung gelesen);",
     "Ces chiffres doivent être insérées dans la table TVA (les montants vont être repris);",
     "Queste cifre devono essere inserite nella tabella IVA (valori ripresi dalla contabilità);"},
    {"nota3", "Es ist nicht notwendig diese Ziffern einzutragen (Saldi werden berechnet);",
     "Il n'est pas nécessaire d'inséré ces chiffres dans la table TVA (montants calculés);",
     "Non è necessario inserire queste cifre nella tabella IVA (valori calcolati);"},
};

} // namespace

ResocontoIvaCh2011::ResocontoIvaCh2011()
{
    // German is the starting language of a new plug-in. The call stands in this constructor and
    // not in the base's because overrides of this class, such as TestiMetodo, cannot be reached
    // while the base is still being constructed.
    CaricaTesti_Tedesco();
}

// Identifies the compositions of this report, so it has to stay the same from one release to the
// next and must differ from the id of the net-tax-rate form. It is not translated, unlike the
// title below.
QString ResocontoIvaCh2011::GetClassId() const { return QStringLiteral("RESOCONTOIVACH2011"); }

QString ResocontoIvaCh2011::GetClassName() const
{
    // Both strings are lookup keys of the translation files: the context and the English source
    // text. Changing either one makes the lookup miss, and the English text is then shown in every
    // language.
    return QCoreApplication::translate("ResocontoIvaCh2011", "Swiss VAT report - effective method");
}

// The period is the only setting stored for this form; rates and texts are fixed in the code.
// SetParametri must stay able to read whatever element is written here.
QDomNode ResocontoIvaCh2011::GetParametri() const { return periodo.ToXml(); }

namespace {

// Holds the one dialog function that all instances of this form share. A static inside a function
// is created on first use, so SetEditor may be called even while other static objects are still
// being initialised.
ResocontoIvaCh2011::Editor &editorPeriodo()
{
    static ResocontoIvaCh2011::Editor e;
    return e;
}

} // namespace

// Replaces the function installed before, if any. Passing an empty function removes the dialog,
// after which ModificaParametri returns false without editing.
void ResocontoIvaCh2011::SetEditor(Editor e) { editorPeriodo() = std::move(e); }

// Runs the installed dialog on a copy of the period and takes the result over only when the dialog
// returns true. A false result therefore has a double meaning for the caller, no dialog installed
// or dialog cancelled, and in both cases the period is unchanged.
bool ResocontoIvaCh2011::ModificaParametri(QWidget *parent)
{
    if (!editorPeriodo())
        return false;
    // The dialog writes straight into the record it is given. Working on a copy keeps half-edited
    // values out of the form when the user cancels.
    DatiSelezionaPeriodo copia = periodo;
    if (!editorPeriodo()(parent, *this, copia, LimitiPeriodo()))
        return false;
    periodo = copia;
    // Called only after the new period is in place, so that the base's reaction to accepted
    // settings finds the values just chosen and not the former ones.
    ParametriAccettati();
    return true;
}

bool ResocontoIvaCh2011::SetParametri(QDomNode node)
{
    // Reads the element in the form GetParametri writes it. Unlike a change made in the dialog,
    // restoring a composition does not call ParametriAccettati.
    periodo.FromXml(node);
    return true;
}

// The codes that belong to the effective method. The figures 320, 321, 330, 331, 470 and 471 are
// missing because they belong to the net-tax-rate form, which has its own list. A code added to
// the printed form needs its entry here as well, unless it is a total.
QStringList ResocontoIvaCh2011::CodiciMetodo() const
{
    // Totals such as 479 are printed by Stampa_Formulario but are not listed.
    return {"200", "205", "220", "221", "225", "230", "235", "280", "300", "301", "310", "311",
            "340", "341", "380", "381", "400", "405", "410", "415", "420", "900", "910", "xxx"};
}

// Static so that the net-tax-rate form can read the table without creating an effective form. The
// pointer refers to constant data that lives as long as the program, so the caller neither copies
// nor frees it.
const ResocontoIvaChBase::TestoForm *ResocontoIvaCh2011::TestiEffettivo(int &count)
{
    // Taken from the array itself, so rows can be added to or removed from the table without
    // touching a number elsewhere. The result is a count of rows, not of strings: each row holds a
    // key and three languages.
    count = int(sizeof(kTesti) / sizeof(kTesti[0]));
    return kTesti;
}

const ResocontoIvaChBase::TestoForm *ResocontoIvaCh2011::TestiMetodo(int &count) const { return TestiEffettivo(count); }

// Builds the body of the form from top to bottom. Every helper appends to the end of the document
// or of the table it is given, so moving a call moves the printed part. Section II is one table
// built in three steps: the base starts it with the rates, this method adds the input-tax rows,
// and the base finishes it.
void ResocontoIvaCh2011::Stampa_Formulario(Report::DocumentNode &document)
{
    using Report::TableRowNode;
    // In the braces of the section II call below, each rate line names its text, then the figure
    // and rate from 2011 on, then the figure and rate until the end of 2010. The standard rate
    // thus pairs 301 at 8,0% with 300 at 7,6%. The percentages are plain text for the page; no tax
    // is calculated from them here.
    Stampa_Periodo(document);
    Stampa_SezioneI(document);

    // Section II: the three rates, then the input tax.
    Report::TableNode *t2 =
        Stampa_SezioneII_Imposta(document, {{"txt45", QStringLiteral("301"), QStringLiteral("8,0%"),
                                             QStringLiteral("300"), QStringLiteral("7,6%")},
                                            {"txt46", QStringLiteral("311"), QStringLiteral("2,5%"),
                                             QStringLiteral("310"), QStringLiteral("2,4%")},
                                            {"txt47", QStringLiteral("341"), QStringLiteral("3,8%"),
                                             QStringLiteral("340"), QStringLiteral("3,6%")}});
    // The three input-tax rows that have the same layout. Rows 415 and 420 are written out
    // separately further down because their fourth cell carries the label and the amount of the
    // section total.
    const struct
    {
        const char *key;
        const char *code;
        // Chooses which of the amounts held for a code is printed. These three rows show the
        // posted VAT, while 415, 420 and the total 479 are printed from AMOUNT.
        Importo which;
    } precedenti[] = {{"txt28", "400", POSTED}, {"txt29", "405", POSTED}, {"txt30", "410", POSTED}};
    // Each pass adds one row of five cells: description, figure, amount and two closing cells. The
    // rows after the loop keep the same five, which is what makes the columns of the table line
    // up.
    for (const auto &p : precedenti) {
        TableRowNode *row = t2->AddRow();
        CellaChiave(row, p.key, Classe::amountDescr, 5);
        CellaTesto(row, p.code, Classe::rifToInsert);
        // The last argument names the amount cell after its figure, for example TVA_400 for code
        // 400. The name follows from the code, so a new entry in the list gets its own without
        // further work.
        CellaImporto(row, p.code, p.which, true, QStringLiteral("TVA_") + p.code);
        // No total stands beside these rows, but the two empty cells must still be added: they
        // hold the places that rows 415 and 420 use for the total's label, its amount and its
        // figure 479.
        CellaTesto(row, QString(), QStringLiteral("amount"));
        CellaTesto(row, QString(), Classe::tvaRif);
    }
    {
        TableRowNode *row = t2->AddRow();
        CellaChiave(row, "txt31", Classe::amountDescr, 5);
        CellaTesto(row, "415", Classe::rifToInsert);
        CellaImporto(row, "415", AMOUNT, true, "TVA_415");
        // The label of the total over 400 to 420 is placed in the fourth cell of this row so that
        // it stands directly above its amount, which the next row prints in the same column.
        // Moving or removing one of the two rows separates label and amount.
        CellaChiave(row, "txt33", Classe::cellDescr);
        CellaTesto(row, QString(), Classe::tvaRif);
    }
    {
        TableRowNode *row = t2->AddRow();
        CellaChiave(row, "txt32", Classe::amountDescr, 5);
        CellaTesto(row, "420", Classe::rifToInsert);
        // Prints the reduction itself in the third cell; the cell that follows prints the section
        // total. The two amounts in this row belong to different figures, 420 and 479, and are
        // named accordingly.
        CellaImporto(row, "420", AMOUNT, true, "TVA_420");
        CellaImporto(row, "479", AMOUNT, true, "TVA_479");
        // Here the closing cell carries the figure of the total. In the input-tax rows above it is
        // empty, since their own figure already stands in the second cell.
        CellaTesto(row, "479", Classe::tvaRif);
    }
    // Continues the same table, so it has to come after the total of the input tax and before
    // anything else is added to t2.
    Stampa_SezioneII_Saldo(t2);

    Stampa_SezioneIII(document);
    // Comes last, below the three sections. The effective form always uses this result block; the
    // net-tax-rate form chooses between it and one of its own.
    Stampa_Risultato(document);
}
