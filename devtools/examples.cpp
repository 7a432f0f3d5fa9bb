/*
 * Brings example documents to common settings and to one example year, and checks them and the cfg
 * lists that name them. Conversion reads each file, merges it into a newly created document,
 * adjusts and recalculates that one and saves it under the same file name. The checks post
 * messages and save nothing. An Examples object works on one document and keeps views of its
 * action as accounting, double entry and cash book; the methods test these pointers to decide what
 * applies. The batch methods release what they open, except a checked document that has messages.
 */
#include "devtools/examples.h"

#include "base/common/listacontcampo.h"
#include "base/common/strurigheestrai.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/languagedll.h"
#include "system/tipofile.h"
#include "ui/dialogs/zelmessagebox.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <climits>
#include <memory>

// Takes the place of the first four characters of a date, so it has to keep four digits. The year
// itself is not among the converted ones, so a second conversion leaves the moved dates as they
// are.
const QString Examples::NEW_YEAR_DATE = QStringLiteral("2014");

namespace {

// The years moved to the example year, tested in this order.
const char *const kAnniConvertiti[] = {"2004", "2005", "2006", "2007", "2008",
                                       "2009", "2010", "2011", "2012", "2013"};

// The tables whose fields 50 to 1000 are checked and emptied.
const quint32 kTabelleNcd[] = {ContBase::TAB_CONTI,    ContBase::TAB_CATEGORIE,   ContBase::TAB_MOVIMENTI,
                               ContBase::TAB_BUDGET,   ContBase::TAB_CAMBI,       ContBase::TAB_IVACOD,
                               ContBase::TAB_RIASSUNTOIVA, ContBase::TAB_SCHEDACONTO, ContBase::TAB_TOTALI};
// Both bounds belong to the range: the loop that empties the fields and the check of the columns
// include 50 and 1000.
const qint32 kNcdPrimoFuori = 50;
const qint32 kNcdUltimoFuori = 1000;

// Columns of the accounts and categories tables, of the transactions and
// of the VAT codes.
enum : qint32 {
    // The numbers have a meaning only within their table: 1010 is the group in the accounts table
    // and the date in the transactions, 1011 the account in one and the code in the VAT codes.
    NCD_GRUPPO = 1010,
    NCD_CONTO = 1011,
    NCD_DESCRIZIONE = 1012,
    NCD_GR = 1014,
    NCD_DIVISA = 1050,
    NCD_MOV_DATA = 1010,
    NCD_MOV_DOCPROTOCOL = 1019,
    NCD_MOV_VATPERCENTCC = 1113,
    NCD_MOV_VATPERCENTNONDED = 1116,
    NCD_MOV_VATCOMMISSIONCC = 1142,
    NCD_RIVA_VATNUMBER = 1118,
    NCD_IVA_CODICE = 1011,
    NCD_IVA_PERCENTUALE = 1016,
    NCD_IVA_CONTO = 1017
};

// The key fields of a system-key row.
enum : qint32 { NCD_SYSKEY_1 = 32010, NCD_SYSKEY_2 = 32011 };

// The column parameter of a view that makes a column visible.
const int kParametroVisibile = 6;
// The custom-options column of the statement per groups computed by the
// check.
const int kNcdParametriGruppi = 15000;

// The context has to equal the one in the two QT_TRANSLATE_NOOP marks below. These only mark the
// texts for translation; the lookup happens later, in the creation language of each document.
const char *const kContesto = "Examples";
const char *const kMensile = QT_TRANSLATE_NOOP("Examples", "Monthly subdivision");
const char *const kTrimestrale = QT_TRANSLATE_NOOP("Examples", "Quarterly subdivision");

// Without a message manager the text is dropped, here and in the two helpers below, so a caller
// can post without testing for it.
void aggiungi(const QString &text, ZelCartella *document)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, document);
}

// The "CFG " prefix goes with the file or code concerned, as there is no document to attach the
// message to. The cast picks the overload that takes a document.
void aggiungiCfg(const QString &text, const QString &what)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, QStringLiteral("CFG ") + what, static_cast<ZelCartella *>(nullptr));
}

void aggiungiTabella(const QString &text, ZDTabDati *table, qint64 row, qint32 column)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, table, row, column);
}

// Every "*.qv3", then every "*.vkx" file in the folder and its subfolders.
ContCampo fileEsempi(const QString &folder)
{
    // Both calls add to the same list, so the order is by extension first and the two kinds of
    // file are never mixed.
    ContCampo files;
    TipoFile::GetFileList(folder, QStringLiteral("*.qv3"), files, true);
    TipoFile::GetFileList(folder, QStringLiteral("*.vkx"), files, true);
    return files;
}

QStringList listaFile(const ContCampo &files)
{
    QStringList list;
    for (const ContCampo::FieldRef f : files.Fields())
        list << f.text.toString();
    return list;
}

// The document's messages outlive it: a released document takes its own
// messages with it, so they are posted again under the file's name.
void riportaMessaggi(ZelCartella *document, const QString &fileName)
{
    if (!ToolMgr::msgMgr || !document)
        return;
    // The list of ids is taken before the first new message is posted, so the copies are not
    // walked in their turn. A copy keeps level and text but has no document, table or position,
    // which leaves nothing that refers to the released document.
    const QList<quint64> ids = ToolMgr::msgMgr->GetListaMessaggi(document);
    for (quint64 id : ids) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        ToolMgr::msgMgr->Aggiungi(TipoMessaggio(m.level, m.testo, fileName, nullptr, nullptr, -1, 0));
    }
}

bool usato(const RigaList &rows, qint64 pos, qint32 ncd)
{
    return rows.at(pos).IsCampoDatiUsed(ncd, 0, 0);
}

QString cella(const RigaList &rows, qint64 pos, qint32 ncd)
{
    QString text;
    rows.CampoDatiGet(pos, ncd, text);
    return text;
}

// The row range of one group value in an accounts or categories table.
struct StatGr
{
    // The start values let the first counted row become both ends: for row 7, the smaller of
    // LLONG_MAX and 7 and the larger of 0 and 7 are both 7.
    qint64 primaRiga = LLONG_MAX;
    qint64 ultimaRiga = 0;
    qint64 conta = 0;
};

} // namespace

// The document may be null, and its action may be of another kind; m_conta is then null and the
// accounting steps are left out. The object does not own the document: whoever opened it releases
// it.
Examples::Examples(ZelCartella *document)
    : m_cartella(document)
{
    ZelAction *action = document ? document->GetZelAction() : nullptr;
    m_conta = dynamic_cast<ContBase *>(action);
    m_doppia = ContDoppia::GetContDoppia(action);
    m_cassa = ContCassa::GetContCassa(action);
}

// A name given with SetNomeFileEsempio goes before the document's own. The conversion needs this,
// because it asks for the name while the new document has not yet been saved to the file.
QString Examples::nomeFile() const
{
    if (!m_nomeFile.isEmpty())
        return m_nomeFile;
    return m_cartella ? m_cartella->GetNomeFile() : QString();
}

void Examples::posta(const QString &text)
{
    aggiungi(text, m_cartella);
}

// ---------------------------------------------------------------------------
// Conversion

bool Examples::StartConverti(const QString &path, bool convertDates)
{
    // A path that is not a folder is treated as a single file. For a folder, a file that fails is
    // counted and the run goes on with the next one; only a cancel stops it. Success means that no
    // file failed and nobody cancelled.
    WaitToolStep progress(QStringLiteral("Conversione esempi"), 1);
    if (!QFileInfo(path).isDir())
        return progress.Riuscito(StartConvertiFile(path, convertDates));

    const QStringList files = listaFile(fileEsempi(path));
    progress.SetMaxCount(files.size() + 1);
    int failed = 0;
    bool cancelled = false;
    for (const QString &file : files) {
        if (!StartConvertiFile(file, convertDates))
            ++failed;
        if (!progress.Step()) {
            cancelled = true;
            break;
        }
    }
    if (failed > 0)
        aggiungi(QStringLiteral("%1 file(s) not converted").arg(failed), nullptr);
    return progress.Riuscito(failed == 0 && !cancelled);
}

bool Examples::StartConvertiFile(const QString &fileName, bool convertDates)
{
    // An empty name or a file that does not exist counts as nothing to do, not as a failure.
    if (fileName.isEmpty() || !TipoFile::Exists(fileName))
        return true;
    WaitToolStep progress(fileName, 1);
    ZelCartMgr *manager = ToolMgr::cartMgr;
    if (!manager)
        return false;
    ZelCartella *letto = manager->LeggiDaFile(fileName, QString(), true);
    // The reading reports why; the example stays as it is.
    if (!letto)
        return false;

    // The new document takes its options from the one read, and its language from the creation
    // language that one asks for. The language is tested before the creation, so that a missing
    // one ends the work with the file untouched.
    OpzioniCreaCartella options(letto, 0);
    options.locale = letto->GetDatiBase().LangCreationDesiderata();
    if (!LanguageDll::GetInstance()->GetLanguageStrict(options.locale)) {
        // The read document goes now, and its messages with it: the
        // message names the file instead.
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                QStringLiteral("Lingua di creazione non trovata: '%1', impossibile convertire il file.")
                    .arg(options.locale.name()),
                fileName, static_cast<ZelCartella *>(nullptr));
        manager->RilasciaZelCartella(letto, false);
        return false;
    }

    ZelCartella *nuovo = manager->CreaZelCartella_ConTabelle(options, false);
    if (!nuovo) {
        manager->RilasciaZelCartella(letto, false);
        return false;
    }
    // After the merge the source is no longer needed and is released whatever the result. From
    // here on only the new document has to be released on each way out.
    const bool merged = nuovo->ZelAppMerge(letto, false, false, 1, false);
    manager->RilasciaZelCartella(letto, false);
    if (!merged) {
        riportaMessaggi(nuovo, fileName);
        manager->RilasciaZelCartella(nuovo, false);
        return false;
    }

    // The file name is set before the conversion, because the choice of visible columns depends on
    // it. The recalculation comes after all changes and before the save, so the file gets totals
    // that match the converted data.
    Examples example(nuovo);
    example.SetNomeFileEsempio(fileName);
    example.ConvertiEsempio(convertDates);
    example.AggiungiPreferitiResoconto(false);
    if (ZelAction *action = nuovo->GetZelAction())
        action->RicalcolaTutto();

    bool ok = nuovo->SalvaInFile(fileName, false, false);
    // A failed save does not return at once: the messages still have to be carried over and the
    // document released.
    if (!ok)
        ZelMessageBox::Critical(QStringLiteral("Unable to save file '%1'").arg(fileName));
    riportaMessaggi(nuovo, fileName);
    manager->RilasciaZelCartella(nuovo, false);
    return progress.Riuscito(ok);
}

// Changes the document in memory only; saving is left to the caller. The rounding and the headings
// are handled for each kind of document, the rest only when the action is an accounting one.
void Examples::ConvertiEsempio(bool convertDates)
{
    if (!m_cartella)
        return;
    ZelAction *action = m_cartella->GetZelAction();
    // Only a document whose rounding is still in the V4-compatible form is switched, to the normal
    // type that corresponds to its present one.
    const CArrotonda rounding = m_cartella->GetArrotonda();
    if (rounding.IsCompatibleV4() && action)
        action->SetRoundingType(CArrotonda::ToRoundTypeNormale(rounding.GetRoundingType()));

    if (m_conta) {
        DatiBaseConta &d = m_conta->GetDatiBaseConta();
        d.DataRegistrazioneObbligatoria = true;
        d.RicalcoloManuale = false;
        // The option is switched on for cash and simple accountings and switched off for the
        // others, whatever the file had.
        d.segnoCCisSegnoImporto = m_conta->IsCassaOSemplice();
        d.SchedaContoTutte.unContoPerPagina = true;
        // Only a double-entry accounting with several currencies gets this option; elsewhere the
        // stored value stays. ControllaEsempio tests it under the same two conditions.
        if (d.MultiDivisa && m_conta->IsDoppia())
            d.CambioValidoDivisaBase = true;
        d.RiprendiDesMovAnnoPrec = false;
        d.NomeFileAnnoPrecedente.clear();
        // Its system key goes below; the stored value would be written
        // back from here at the save.
        d.HashFileAnnoPrecedente.clear();

        if (m_cartella->HasSysKeyTable()) {
            // System keys that belong to the last use or to a link with another file are removed:
            // import dialogs, last page, report settings, the previous year's file. Each row of
            // the table names the section and the two further parts passed to the deletion.
            RigaList *keys = m_cartella->GetSysKeyTable()->GetRigaList();
            static const char *const fixed[][3] = {
                {"CONTADATIBASE", "VARIA", "NomeFileAnnoPrecedente"},
                {"CONTADATIBASE", "VARIA", "HashFileAnnoPrecedente"},
                {"DLG_IMPORTACONTA", "", ""},
                {"IMPORTACONTA_CONTI", "", ""},
                {"IMPORTACONTA_MOV", "", ""},
                {"IMPORTACONTA_CODIVA", "", ""},
                {"IMPORTACONTA_CAMBI", "", ""},
                {"CARTELLA", "DATIBASECARTELLA", "lastPage"},
                {"CONTA", "RIPORTASALDI", ""},
                {"CONTBASE", "REPORT1", ""},
                {"CONTADATIBASE", "SCHEDACONTOTUTTE", ""},
                {"CONTADATIBASE", "GIORNALE", ""},
                {"MAINWINDOW", "", ""}};
            for (const auto &k : fixed)
                keys->SysKey_DeleteAllKey(QString::fromLatin1(k[0]), QString::fromLatin1(k[1]),
                                          QString::fromLatin1(k[2]));
            const QString showDataUnit = QStringLiteral("PARAMSHOWDATAUNIT");
            // The sections are collected first and deleted in a second loop, because deleting rows
            // while walking them by position would shift the rows still to come.
            QStringList sections;
            for (qint64 i = 0; i < keys->count(); ++i)
                if (cella(*keys, i, NCD_SYSKEY_2) == showDataUnit)
                    sections << cella(*keys, i, NCD_SYSKEY_1);
            for (const QString &section : sections)
                keys->SysKey_DeleteAllKey(section, showDataUnit);

            // Compositions: the default one is a leftover of the last use,
            // and an empty list is no list.
            const QString preferiti = QString::fromLatin1(ClasseListaPreferiti::SEZIONE_SYSKEY);
            // Again the ids are collected before any change, since saving or deleting a list
            // alters the rows being walked. An id found in several rows is handled several times,
            // which leads to the same end state.
            QStringList ids;
            for (qint64 i = 0; i < keys->count(); ++i)
                if (cella(*keys, i, NCD_SYSKEY_1) == preferiti)
                    ids << cella(*keys, i, NCD_SYSKEY_2);
            for (const QString &id : ids) {
                IPreferiti list(m_cartella, id, QString());
                list.SetLastPageIndex(0);
                const QString def = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
                if (list.EsistePreferito(def))
                    list.EliminaPreferito(def);
                // The count is taken after the default composition is gone: a list that held
                // nothing else is now empty, so its key is deleted instead of being saved.
                if (list.Lista().NumeroDiPreferiti() > 0)
                    list.Salva(true);
                else
                    m_cartella->GetSysKeyTable()->GetRigaList()->SysKey_DeleteAllKey(preferiti, id);
            }
        }

        if (ZDTabDati *mov = m_cartella->GetTabDati(ContBase::TAB_MOVIMENTI)) {
            // Fields 1142 and 1113 lie above the range that SvuotaNcdCampi empties, so they are
            // cleared here by themselves.
            mov->GetRigaList()->CampoDatiVuotaTutti(NCD_MOV_VATCOMMISSIONCC);
            mov->GetRigaList()->CampoDatiVuotaTutti(NCD_MOV_VATPERCENTCC);
        }
        SvuotaNcdCampi();

        // "1000-01" reads as two segments when the minus separates them.
        d.usaSegnoMenoComeSeparatoreSegmenti = true;
        // The option starts as true and goes back to false as soon as one account or category code
        // contains a minus. With a code such as "1000-01" in the table the minus is part of the
        // code and cannot separate segments. Nothing sets the option to true again, so the order
        // of the two tables does not matter.
        StruRigheEstrai conMeno;
        conMeno.ncd = NCD_CONTO;
        conMeno.tipoConfronto = StruRigheEstrai::confrontoContiene;
        conMeno.valore = QStringLiteral("-");
        RigaList found;
        for (quint32 type : {quint32(ContBase::TAB_CONTI), quint32(ContBase::TAB_CATEGORIE)}) {
            if (ZDTabDati *table = m_cartella->GetTabDati(type)) {
                table->GetRigaList()->RigheEstrai(conMeno, found);
                if (found.count() > 0)
                    d.usaSegnoMenoComeSeparatoreSegmenti = false;
            }
        }
    }

    if (convertDates) {
        // The headings are moved in a document of any kind. Transactions and the accounting period
        // are moved only for double entry and cash book, and together, so that the transactions
        // stay inside the period.
        DatiBaseCartella &base = m_cartella->DatiBase();
        ConvertiEsempio_DataDesc(base.intestazione1);
        ConvertiEsempio_DataDesc(base.intestazione2);
        if (m_conta) {
            DatiBaseConta &d = m_conta->GetDatiBaseConta();
            const int startYear = CDate::GetAnno(d.DataInizio);
            const int endYear = CDate::GetAnno(d.DataFine);
            // All converted years become the same one, so a period from 2012 to 2013 would
            // collapse into 2014 and mix the transactions of both years. Such an accounting keeps
            // its dates and gets a message.
            if (startYear == endYear) {
                ZDTabDati *mov = m_cartella->GetTabDati(ContBase::TAB_MOVIMENTI);
                if (mov && (m_doppia || m_cassa))
                    ConvertiEsempio_DataMov(mov->GetRigaList());
                if (m_doppia || m_cassa) {
                    // The dates go through local strings, which the conversion changes in place,
                    // and are then assigned back.
                    QString start = d.DataInizio;
                    QString end = d.DataFine;
                    ConvertiEsempio_Data(start);
                    ConvertiEsempio_Data(end);
                    d.DataInizio = start;
                    d.DataFine = end;
                }
            } else {
                posta(QStringLiteral("La contabilità è su più anni (%1-%2), le date non saranno convertite")
                          .arg(startYear)
                          .arg(endYear));
            }
        }
    }

    if (m_conta)
        SetParametriColonne(m_conta->GetDatiBaseConta());
}

// Empties the fields 50 to 1000 in each row of the listed tables. A table the document does not
// have is left out, so the same list serves all kinds of accounting.
void Examples::SvuotaNcdCampi()
{
    for (quint32 type : kTabelleNcd) {
        ZDTabDati *table = m_cartella->GetTabDati(type);
        if (!table)
            continue;
        RigaList *rows = table->GetRigaList();
        for (qint32 ncd = kNcdPrimoFuori; ncd <= kNcdUltimoFuori; ++ncd)
            rows->CampoDatiVuotaTutti(ncd);
    }
}

namespace {

// Whether the text begins with one of the moved years.
bool iniziaConAnnoConvertito(const QString &text)
{
    for (const char *year : kAnniConvertiti)
        if (text.startsWith(QLatin1String(year)))
            return true;
    return false;
}

} // namespace

// Replaces the year in place and keeps the rest. "20121231" becomes "20141231"; an empty text or a
// year outside the list, such as 2003 or 2014, stays unchanged.
void Examples::ConvertiEsempio_Data(QString &text)
{
    if (text.isEmpty() || !iniziaConAnnoConvertito(text))
        return;
    text.replace(0, 4, NEW_YEAR_DATE);
    // A 29 February of a leap year is no date of the example year: the
    // last day of the month is.
    static const QRegularExpression date(QStringLiteral("^\\d{8}$"));
    // Only a text of exactly eight digits is checked as a date. "20120229" is "20140229" after the
    // replacement; February 2014 has 28 days, 29 is more than 28, and the result is "20140228". A
    // month outside 1 to 12 is left alone, so the last day is asked only for a real month.
    if (date.match(text).hasMatch()) {
        const int year = text.leftRef(4).toInt();
        const int month = text.midRef(4, 2).toInt();
        const int day = text.midRef(6, 2).toInt();
        if (month >= 1 && month <= 12) {
            const int last = CDate::GetUltimoGiornoMese(year, month);
            if (day > last)
                text.replace(6, 2, QString::number(last).rightJustified(2, QLatin1Char('0')));
        }
    }
}

// For free text such as a heading: "2012 Report" becomes "2014 Report". Unlike a date, a fifth
// digit stops the conversion, so "20121231" would stay as it is here.
void Examples::ConvertiEsempio_DataDesc(QString &text)
{
    if (text.isEmpty() || !iniziaConAnnoConvertito(text))
        return;
    // "20125 items" holds no year.
    if (text.length() > 4 && text.at(4).isDigit())
        return;
    text.replace(0, 4, NEW_YEAR_DATE);
}

void Examples::ConvertiEsempio_DataMov(RigaList *transactions)
{
    if (!transactions)
        return;
    for (qint64 i = 0; i < transactions->count(); ++i) {
        QString date = cella(*transactions, i, NCD_MOV_DATA);
        if (date.isEmpty())
            continue;
        // The old text is kept for the comparison, so that only rows whose date really changed are
        // written.
        const QString before = date;
        ConvertiEsempio_Data(date);
        if (date != before)
            transactions->CampoDatiSet(i, NCD_MOV_DATA, date);
    }
}

// Applies only to examples whose name contains "ITALY" in upper or lower case. The name is the one
// given to the object, so with a full path a folder called Italy is enough.
void Examples::SetParametriColonne(DatiBaseConta &accountingData)
{
    Q_UNUSED(accountingData)
    if (!m_cartella)
        return;
    if (!nomeFile().toUpper().contains(QLatin1String("ITALY")))
        return;
    ZDTabDati *mov = m_cartella->GetTabDati(ContBase::TAB_MOVIMENTI);
    ZDTabDati *riepilogo = m_cartella->GetTabDati(ContBase::TAB_RIASSUNTOIVA);
    if (!mov || !riepilogo)
        return;
    const QString on = QStringLiteral("1");
    // The first argument is 1 in all four calls, so the columns are made visible in one view only.
    // Both tables are needed: without one of them neither is changed.
    mov->VisteList().SetColonnaParametro(1, NCD_MOV_DOCPROTOCOL, kParametroVisibile, on);
    mov->VisteList().SetColonnaParametro(1, NCD_MOV_VATPERCENTNONDED, kParametroVisibile, on);
    riepilogo->VisteList().SetColonnaParametro(1, NCD_MOV_DOCPROTOCOL, kParametroVisibile, on);
    riepilogo->VisteList().SetColonnaParametro(1, NCD_RIVA_VATNUMBER, kParametroVisibile, on);
}

// Adds a monthly and a quarterly composition to the accounting's report. Needs an accounting, a
// known creation language and, for the additions, double entry or a cash book.
void Examples::AggiungiPreferitiResoconto(bool removeStored)
{
    if (!m_conta)
        return;
    // The removal comes before the list is taken for the additions, because a name still found
    // there would be kept with its old settings.
    if (removeStored && m_cartella->HasSysKeyTable())
        m_cartella->GetSysKeyTable()->GetRigaList()->SysKey_DeleteAllKey(
            QString::fromLatin1(ClasseListaPreferiti::SEZIONE_SYSKEY), m_conta->Resoconto_Preferiti().Id());

    // The names are stored in the document, so they are translated into its creation language and
    // not into that of the program's user.
    const QLocale creation = m_cartella->GetDatiBase().LangCreation();
    const LangModule *lang = LanguageDll::GetInstance()->GetLanguageStrict(creation);
    if (!lang) {
        posta(QStringLiteral("Lingua di creazione non trovata: '%1', impossibile aggiungere preferiti.")
                  .arg(creation.name()));
        return;
    }
    if (!m_doppia && !m_cassa)
        return;

    IPreferiti list = m_conta->Resoconto_Preferiti();
    // The second value is the number of months in a period: 1 gives twelve columns for a full
    // year, 3 gives four, each time with a total column.
    for (const auto &c : {std::make_pair(kMensile, 1), std::make_pair(kTrimestrale, 3)}) {
        const QString name = lang->translate(kContesto, c.first, nullptr);
        // A composition of that name keeps the settings someone gave it.
        if (list.EsistePreferito(name))
            continue;
        ProspettoParam param;
        param.apriDialogoImpostazioni = false;
        param.tipoProspetto = ProspettoParam::PROSPETTO_NORMALE;
        param.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
        param.paramContiPeriodo.contiPeriodiNrMesi = c.second;
        param.paramContiPeriodo.colonnaTotalePeriodi = true;
        list.SetParametriPreferito(name, param);
    }
    list.Salva(true);
}

// ---------------------------------------------------------------------------
// Checks

bool Examples::ControlloSiglaCountry(QString codes)
{
    if (codes.isEmpty())
        return false;
    const QStringList parts = codes.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        if (part.compare(QLatin1String("GEN"), Qt::CaseInsensitive) == 0
            || part.compare(QLatin1String("EN_CH"), Qt::CaseInsensitive) == 0)
            return true;
        // Qt reads a language code only in lower case and a country code
        // only in upper case ("IT", a country of the lists, is the language
        // "it"); the comparison ignores case anyway.
        QString spelled = part.left(2).toLower();
        // With five characters the third is kept as it is. Qt writes the name with "_", so "de_ch"
        // is spelled "de_CH" and matches, while "de-ch" does not.
        if (part.length() == 5)
            spelled += part.at(2) + part.mid(3).toUpper();
        // For an unknown code QLocale falls back to another locale, so comparing the name with the
        // part reveals it: "IT" is asked as "it", named "it_IT" and matches in two letters, while
        // "xx" ends as "C" and fails.
        const QString name = QLocale(spelled).name();
        if (part.length() == 2 && part.compare(name.left(2), Qt::CaseInsensitive) == 0)
            return true;
        if (part.length() == 5 && part.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Compares the cfg entries with the files in the folder in both directions, then checks the
// country list. Each finding is posted, and the run goes on to the end, so one pass shows them
// all.
bool Examples::StartControlloCfg(const QString &folder)
{
    bool failed = false;
    WaitToolStep progress(QStringLiteral("Controllo cfg"), 1);
    ListaContCampo entries;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(entries, folder);
    const QStringList files = listaFile(fileEsempi(folder));
    ListaContCampo countries;
    GruppiApplicazioni::GetEsempi_EstraiListNazioni(entries, countries);
    progress.SetMaxCount(entries.size() + files.size() + countries.size());

    // The set holds the file field of each entry and is searched with the paths found in the
    // folder, so both have to be spelled in the same way to match.
    QSet<QString> listed;
    for (const ContCampo &entry : entries)
        listed.insert(entry.CampoDatiGet(5));
    for (const ContCampo &entry : entries) {
        const QString file = entry.CampoDatiGet(5);
        const QString languages = entry.CampoDatiGet(6);
        // The reading puts the cfg file's folder before field 5: an entry
        // without a file names the folder itself.
        if (file.isEmpty() || file.endsWith(QLatin1Char('/'))
            || entry.CampoDatiGet(1).compare(QLatin1String("country"), Qt::CaseInsensitive) == 0) {
            progress.Step();
            continue;
        }
        const QString what = file;
        if (!TipoFile::Exists(file)) {
            aggiungiCfg(QStringLiteral("File not found"), what);
            failed = true;
            continue;
        }
        const QString extension = TipoFile::EstraiEstensione(file);
        if (extension != QLatin1String("qv3") && extension != QLatin1String("vkx")) {
            aggiungiCfg(QStringLiteral("File extention not valid"), what);
            failed = true;
        } else if (!ControlloSiglaCountry(languages)) {
            aggiungiCfg(QStringLiteral("Country code not valid"), what);
            failed = true;
        }
        // A general example has no language of its own to compare, so the document is not even
        // opened.
        if (languages == QLatin1String("GEN")) {
            progress.Step();
            continue;
        }
        ZelCartella *doc = ToolMgr::cartMgr ? ToolMgr::cartMgr->LeggiDaFile(file, QString(), true) : nullptr;
        if (!doc) {
            progress.Step();
            continue;
        }
        // Only the first code of the list is compared, and only its language: with "IT;DE" a
        // document in "it_CH" agrees, one in "de_CH" gets a message. These differences are posted
        // but do not make the check fail.
        const QString prefix = languages.left(2);
        const QString creation = doc->GetDatiBase().LangCreation().name();
        if (!creation.startsWith(prefix, Qt::CaseInsensitive))
            aggiungiCfg(QStringLiteral("Creation language '%1' differ from language '%2' in cfg")
                            .arg(creation, languages),
                        what);
        const QString current = doc->GetDatiBase().LangCurrent().name();
        if (!current.startsWith(prefix, Qt::CaseInsensitive))
            aggiungiCfg(QStringLiteral("Current language '%1' differ from language '%2' in cfg")
                            .arg(current, languages),
                        what);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        progress.Step();
    }

    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    for (const QString &file : files) {
        // The complete base name goes up to the last dot, so only the extension is cut off and
        // dots inside the name are still checked.
        const QString name = QFileInfo(file).completeBaseName();
        if (!validName.match(name).hasMatch()) {
            aggiungiCfg(QStringLiteral("Name of file with one or more invalid characters. Valid characters are "
                                       "[a-zA-Z0-9_-.]"),
                        file);
            failed = true;
        }
        // A file called "exchange" may be missing from the cfg.
        if (!listed.contains(file) && name != QLatin1String("exchange")) {
            aggiungiCfg(QStringLiteral("File not in cfg"), file);
            failed = true;
        }
        progress.Step();
    }

    for (const ContCampo &country : countries) {
        const QString code = country.CampoDatiGet(1);
        if (!ControlloSiglaCountry(code)) {
            aggiungiCfg(QStringLiteral("Country code not valid"), code);
            failed = true;
        }
        progress.Step();
    }
    return progress.Riuscito(!failed);
}

// Opens each example in turn and posts what its check finds. The result tells whether the run
// reached its end or was cancelled, not whether messages were posted.
bool Examples::StartControlloEsempi(const QString &folder)
{
    WaitToolStep progress(QStringLiteral("Controllo esempi"), 1);
    const QStringList files = listaFile(fileEsempi(folder));
    progress.SetMaxCount(files.size() + 1);
    for (const QString &file : files) {
        if (!file.isEmpty() && TipoFile::Exists(file) && ToolMgr::cartMgr) {
            WaitToolStep step(file, 1);
            if (ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), true)) {
                Examples example(doc);
                example.ControllaEsempio();
                // A document with messages stays open for the user to see.
                if (!ToolMgr::msgMgr || ToolMgr::msgMgr->GetListaMessaggi(doc).isEmpty())
                    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
                step.Riuscito();
            }
        }
        if (!progress.Step())
            return false;
    }
    return progress.Riuscito(true);
}

// Posts a message for each setting that differs from what an example should have and changes no
// setting. It returns true whatever it finds, so the messages are the only result; a document
// without accounting has nothing to check.
bool Examples::ControllaEsempio()
{
    if (!m_conta)
        return true;
    for (quint32 type : kTabelleNcd)
        ControllaNcdCampi(m_cartella->GetTabDati(type));

    const DatiBaseConta &d = m_conta->GetDatiBaseConta();
    const int startYear = CDate::GetAnno(d.DataInizio);
    const int endYear = CDate::GetAnno(d.DataFine);
    if (startYear != endYear)
        posta(QStringLiteral("La contabilità è su più anni (%1-%2)").arg(startYear).arg(endYear));
    // Types 0 and 1 are the ones reported as deprecated.
    if (m_cartella->GetArrotonda().GetRoundingType() < 2)
        posta(QStringLiteral("La contabilità utilizza un arrotondamento deprecato"));

    if (!d.DataRegistrazioneObbligatoria)
        posta(QStringLiteral("Impostazioni base: Opzione data obbligatoria non attivata"));
    if (d.RicalcoloManuale)
        posta(QStringLiteral("Impostazioni base: Opzione ricalcolo manuale attivata"));
    if (m_conta->IsCassaOSemplice() && !d.segnoCCisSegnoImporto)
        posta(QStringLiteral("Impostazioni base: Opzione segno centri di costo segue categoria non attivata per "
                             "contabilità entrate / uscite"));
    if (!m_conta->IsSmartFillSeparatorMinus())
        posta(QStringLiteral("Impostazioni base: Opzione utilizza segno meno (-) come separatore dei segmenti non "
                             "attivata"));
    if (!d.NomeFileAnnoPrecedente.isEmpty())
        posta(QStringLiteral("Impostazioni base: File anno precedente definito"));
    if (d.RiprendiDesMovAnnoPrec)
        posta(QStringLiteral("Impostazioni base: Opzione Smart fill con registrazioni dell'anno precedente attivata"));

    auto trovato = [this](const QString &account) {
        // Table and row are required by the call but not used: only whether the account exists
        // matters.
        qint32 table = 0;
        qint64 row = -1;
        return m_conta->TrovaContoTabContoID(account, table, row);
    };
    // The exchange rate settings count only for double entry with several currencies. An account
    // for gains or losses is reported either as undefined or as not found, and each account row
    // needs a currency.
    if (d.MultiDivisa && m_conta->IsDoppia()) {
        if (!d.CambioValidoDivisaBase)
            posta(QStringLiteral("Impostazioni base: Opzione cambio valido anche dalla moneta base non attivata"));
        if (d.ContoPerditeDiCambio.isEmpty())
            posta(QStringLiteral("Impostazioni base: Conto perdite di cambio non definito"));
        else if (!trovato(d.ContoPerditeDiCambio))
            posta(QStringLiteral("Impostazioni base: Conto perdite di cambio %1 non trovato.")
                      .arg(d.ContoPerditeDiCambio));
        if (d.ContoUtiliDiCambio.isEmpty())
            posta(QStringLiteral("Impostazioni base: Conto utili di cambio non definito"));
        else if (!trovato(d.ContoUtiliDiCambio))
            posta(QStringLiteral("Impostazioni base: Conto utili di cambio %1 non trovato.")
                      .arg(d.ContoUtiliDiCambio));
        if (ZDTabDati *conti = m_cartella->GetTabDati(ContBase::TAB_CONTI)) {
            const RigaList &rows = *conti->GetRigaList();
            for (qint64 i = 0; i < rows.count(); ++i)
                if (usato(rows, i, NCD_CONTO) && !usato(rows, i, NCD_DIVISA))
                    aggiungiTabella(QStringLiteral("Tabella conti: manca la divisa"), conti, i, NCD_DIVISA);
        }
    }

    if (d.ConIva) {
        // One general VAT account is enough. Without it, each VAT code that has a percentage must
        // name its own account; the first one that does not gives the message and ends the search,
        // so the message appears once.
        if (!d.ContoIva.isEmpty()) {
            if (!trovato(d.ContoIva))
                posta(QStringLiteral("Impostazioni base: Conto IVA %1 non trovato.").arg(d.ContoIva));
        } else if (ZDTabDati *codes = m_cartella->GetTabDati(ContBase::TAB_IVACOD)) {
            const RigaList &rows = *codes->GetRigaList();
            for (qint64 i = 0; i < rows.count(); ++i) {
                if (!usato(rows, i, NCD_IVA_CODICE) || !usato(rows, i, NCD_IVA_PERCENTUALE))
                    continue;
                if (!usato(rows, i, NCD_IVA_CONTO)) {
                    posta(QStringLiteral("Impostazioni base: Conto IVA non definito"));
                    break;
                }
            }
        }
    }

    ControllaTabConti(m_cartella->GetTabDati(ContBase::TAB_CONTI));
    if (ZDTabDati *categories = m_cartella->GetTabDati(ContBase::TAB_CATEGORIE))
        ControllaTabConti(categories);

    if (m_doppia) {
        // The report is computed only for its errors, which exist after the update has run; they
        // are then passed on to the message list.
        ReportBilancioPerGruppi_Parametri options(m_conta, kNcdParametriGruppi);
        ReportSezioniDoppiaGruppi report(m_doppia, options, kNcdParametriGruppi);
        report.AggiornaDatiReport_Normale();
        if (report.Errori() && ToolMgr::msgMgr)
            for (const TipoMessaggio &m : report.GetErrori())
                ToolMgr::msgMgr->Aggiungi(m);
    }
    m_conta->RicalcolaTutto();
    return true;
}

// Looks at the columns the table declares, not at the contents of its rows, and posts one message
// for each column in the range. A null table is accepted, so the caller need not test for missing
// ones.
void Examples::ControllaNcdCampi(ZDTabDati *table)
{
    if (!table)
        return;
    const ColonnaList &columns = table->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        const qint32 ncd = columns.at(i).nrCampoDati;
        if (ncd >= kNcdPrimoFuori && ncd <= kNcdUltimoFuori)
            posta(QStringLiteral("ncd field out of range 50-1000 '%1'").arg(ncd));
    }
}

// Runs three checks on an accounts or categories table: missing descriptions, missing group totals
// and groups whose rows cross. The last two are guesses from the order of the rows, which is why
// their messages speak of a probable error.
void Examples::ControllaTabConti(ZDTabDati *table)
{
    if (!table)
        return;
    const RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i)
        if ((usato(rows, i, NCD_CONTO) || usato(rows, i, NCD_GRUPPO)) && !usato(rows, i, NCD_DESCRIZIONE))
            aggiungiTabella(QStringLiteral("Tabella conti/cat: riga conto/gruppo senza descrizione"), table, i,
                            NCD_DESCRIZIONE);

    QString previousGr;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString gr = cella(rows, i, NCD_GR);
        const bool account = usato(rows, i, NCD_CONTO);
        const bool group = !account && usato(rows, i, NCD_GRUPPO);
        // After rows with gr "10", an account without gr is suspicious. A group row "10" without
        // gr is not: it closes the section just listed and may have no group above it. A group row
        // "20" in that place is reported.
        if (gr.isEmpty() && !previousGr.isEmpty()
            && (account || (group && previousGr != cella(rows, i, NCD_GRUPPO))))
            aggiungiTabella(QStringLiteral("Tabella conti/cat: probabile errore manca gr"), table, i, NCD_GR);
        // Set on each row, even to an empty value, so only the row right after a filled one can be
        // reported and a blank row starts afresh.
        previousGr = gr;
    }

    QMap<QString, StatGr> groups;
    for (qint64 i = 0; i < rows.count(); ++i) {
        // Rows with neither account nor group are skipped, so titles and blank lines do not
        // stretch the range of a group.
        if (!usato(rows, i, NCD_CONTO) && !usato(rows, i, NCD_GRUPPO))
            continue;
        const QString gr = cella(rows, i, NCD_GR);
        if (gr.isEmpty())
            continue;
        StatGr &stat = groups[gr];
        ++stat.conta;
        stat.primaRiga = qMin(stat.primaRiga, i);
        stat.ultimaRiga = qMax(stat.ultimaRiga, i);
    }
    for (auto a = groups.cbegin(); a != groups.cend(); ++a) {
        if (a->conta < 2)
            continue;
        // Starting behind the first group compares each pair once. A group with a single row has
        // no range that another could cross and is left out on both sides.
        for (auto b = std::next(a); b != groups.cend(); ++b) {
            if (b->conta < 2)
                continue;
            const qint64 a1 = a->primaRiga, a2 = a->ultimaRiga, b1 = b->primaRiga, b2 = b->ultimaRiga;
            qint64 from = -1, to = -1;
            // Ranges may lie apart or one inside the other; only a partial overlap is reported.
            // With rows 2 to 8 and 6 to 12, 2 < 6 < 8 < 12 holds and the messages point to rows 6
            // and 8. With 2 to 12 and 4 to 8 neither case applies. The second case is the same
            // overlap with the groups exchanged, as the map sorts them by name and not by
            // position.
            if (a1 < b1 && b1 < a2 && a2 < b2) {
                from = b1;
                to = a2;
            } else if (b1 < a1 && a1 < b2 && b2 < a2) {
                from = a1;
                to = b2;
            }
            // The start value -1 is no row, so it marks a pair without a crossing.
            if (from < 0)
                continue;
            aggiungiTabella(QStringLiteral("Tabella conti/cat: probabile errore in gr da riga"), table, from, NCD_GR);
            aggiungiTabella(QStringLiteral("Tabella conti/cat: probabile errore in gr a riga"), table, to, NCD_GR);
        }
    }
}
