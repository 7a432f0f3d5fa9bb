// The example books of the tests, made in one way: a LibriEsempio names
// the kind ("100.110": group 100 double-entry, sub-type 100 plain, 110
// VAT, 120 multi-currency, 130 both; group 110 income and expense, 130
// cash book), the creation options, the period and the rows of the tables,
// and then makes them
//   - in memory: libro() gives a LibroConta (document and its accounting
//     object), documento() the bare document;
//   - in the document manager: nelGestore() (AvvioDocumenti::nuovo keeps
//     it for the test's cleanup);
//   - as a file made by the program's own tools in a test's folder:
//     fileConProgrammi() runs zelmar-example for the kind and period and
//     imports the text files named by importa() with the batch "import".
// The caller of the in-memory ways must have registered the application
// types (avviaTestConta() in a test class's initTestCase does that and
// makes the message manager, chiudiTestConta() undoes it).
//
//   LibroConta b = LibriEsempio("100.110").periodo("20260101", "20261231")
//                      .conti({...}).codiciIva({...}).registrazioni({...}).libro();
//   const QString file = LibriEsempio("100.100").periodo("2026-01-01", "2026-12-31")
//                            .contiEsempio().registrazioniEsempio().fileConProgrammi(dir, "books.ac2");
#pragma once

#include "base/app/ccmdexecute.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// What every accounting test class sets up once: US English, test paths, a
// message manager in test mode and the application types.
inline void avviaTestConta()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    ToolMgr::msgMgr = new MsgMgr;
    ToolMgr::msgMgr->SetTestMode(true);
    RegistraTipiApplicazione();
}

// The same for the classes that share the message manager and the wait
// tool with the other classes of their executable: each is made only when
// missing and is left in place at the end.
inline void avviaTestContaCondiviso()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    if (!ToolMgr::msgMgr) {
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
    }
    if (!ToolMgr::waitTool)
        ToolMgr::waitTool = new WaitTool;
    RegistraTipiApplicazione();
}

inline void chiudiTestConta()
{
    delete ToolMgr::msgMgr;
    ToolMgr::msgMgr = nullptr;
}

// A row from pairs of field number and text.
inline TipoRiga rigaConta(std::initializer_list<std::pair<qint32, const char *>> cells)
{
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, QString::fromUtf8(c.second));
    return r;
}

// The environment of the programs a test runs: its own settings in the
// folder's "config" and the C locale in UTF-8.
inline QProcessEnvironment ambienteProgrammi(const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

// zelmar run in the folder with the arguments and "-cmd_exit=1": its
// standard output trimmed, or "failed: " and all its output when it fails.
// env, when not empty, is the program's environment.
inline QString zelmarNellaCartella(const QString &folder, const QStringList &args,
                                   const QProcessEnvironment &env = QProcessEnvironment())
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAll());
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

struct LibroConta;

class LibriEsempio
{
public:
    // make, when given, builds the type's object (a test's subclass that
    // records or interrupts).
    using Crea = ContBase *(*)(ZelCartella *, const OpzioniCreaCartella &);

    // The kind as "group.subtype[.variant]".
    explicit LibriEsempio(const QString &kind)
        : m_kind(kind)
        , m_des(kind)
    {
    }
    LibriEsempio(qint32 group, qint32 subType, qint32 variant = 0)
        : m_kind(QStringLiteral("%1.%2").arg(group).arg(subType))
        , m_des(group, subType, variant)
    {
    }
    // The books most tests share: CHF with two decimals and rounding type
    // 3, no budget, the other options from the settings (what
    // LibroConta(group, subType) makes).
    static LibriEsempio condivisi(qint32 group, qint32 subType)
    {
        return LibriEsempio(group, subType)
            .daImpostazioni()
            .decimali(2, 2)
            .arrotondamento(3)
            .divisaBase(QStringLiteral("CHF"), 2, 3)
            .conBudget(false);
    }

    // Creation options; those not given keep the defaults of the options
    // (or of the program settings after daImpostazioni()).
    LibriEsempio &decimali(qint32 amount, qint32 currency = -1)
    {
        m_decimali = amount;
        if (currency >= 0)
            m_decimaliValuta = currency;
        return *this;
    }
    LibriEsempio &decimaliValuta(qint32 currency)
    {
        m_decimaliValuta = currency;
        return *this;
    }
    LibriEsempio &arrotondamento(qint32 type)
    {
        m_arrotondamento = type;
        return *this;
    }
    LibriEsempio &conBudget(bool on = true)
    {
        m_budget = on ? 1 : 0;
        return *this;
    }
    LibriEsempio &conIndirizzi(bool on = true)
    {
        m_indirizzi = on ? 1 : 0;
        return *this;
    }
    LibriEsempio &conDatev(bool on = true)
    {
        m_datev = on ? 1 : 0;
        return *this;
    }
    // The options start from the program settings, as a new file made on
    // the desktop does.
    LibriEsempio &daImpostazioni()
    {
        m_impostazioni = true;
        return *this;
    }
    // The document gets its accounting object but no tables.
    LibriEsempio &senzaTabelle()
    {
        m_tabelle = false;
        return *this;
    }
    LibriEsempio &azione(Crea make)
    {
        m_crea = make;
        return *this;
    }
    // Basic currency with its decimals and rounding type; with the code
    // alone the rounding stays that of the new books.
    LibriEsempio &divisaBase(const QString &code)
    {
        m_divisa = code;
        return *this;
    }
    LibriEsempio &divisaBase(const QString &code, qint32 decimals, qint32 rounding)
    {
        m_divisa = code;
        m_divisaArrotonda = CArrotonda(decimals, rounding);
        m_conArrotonda = true;
        return *this;
    }
    // Accounting period: "yyyyMMdd" in memory, "yyyy-MM-dd" for the tools;
    // either date may be empty (books without an opening or closing date).
    // Without it the books keep the period of their kind.
    LibriEsempio &periodo(const QString &start, const QString &end)
    {
        m_periodo = true;
        m_inizio = start;
        m_fine = end;
        return *this;
    }

    // Rows of a table of the books made in memory (replacing its own).
    LibriEsempio &righe(qint32 table, const QList<TipoRiga> &rows)
    {
        m_righe << Righe{table, rows, false};
        return *this;
    }
    // The same only where the kind has the table (VAT codes for the kinds
    // with VAT, accounts for those with accounts).
    LibriEsempio &righeSePresente(qint32 table, const QList<TipoRiga> &rows)
    {
        m_righe << Righe{table, rows, true};
        return *this;
    }
    LibriEsempio &conti(const QList<TipoRiga> &rows) { return righe(ContBase::TAB_CONTI, rows); }
    LibriEsempio &registrazioni(const QList<TipoRiga> &rows) { return righe(ContBase::TAB_MOVIMENTI, rows); }
    LibriEsempio &codiciIva(const QList<TipoRiga> &rows) { return righe(ContBase::TAB_IVACOD, rows); }

    // A table of the file made by the tools, imported from a text file of
    // its folder; a missing file is taken from the program's examples.
    LibriEsempio &importa(const QString &table, const QString &textFile)
    {
        m_importi << Importo{table, textFile, QByteArray(), false, QStringList()};
        return *this;
    }
    // The same with the text file written first with the text given.
    LibriEsempio &importa(const QString &table, const QString &textFile, const QByteArray &text)
    {
        m_importi << Importo{table, textFile, text, true, QStringList()};
        return *this;
    }
    // More arguments of the import given last (an operation, a log file).
    LibriEsempio &argomentiImport(const QStringList &args)
    {
        if (!m_importi.isEmpty())
            m_importi.last().argomenti += args;
        return *this;
    }
    LibriEsempio &contiEsempio() { return importa(QStringLiteral("Accounts"), QStringLiteral("accounts.txt")); }
    LibriEsempio &registrazioniEsempio()
    {
        return importa(QStringLiteral("Transactions"), QStringLiteral("transactions.txt"));
    }
    // A step on the file made by the tool, before the imports (what a user
    // does in the window, as adding a column the imports fill); the file is
    // not made when it returns false.
    LibriEsempio &primaDegliImport(std::function<bool(const QString &file)> step)
    {
        m_primaDegliImport = std::move(step);
        return *this;
    }
    // The tools' environment (when not given, the test's own).
    LibriEsempio &ambiente(const QProcessEnvironment &env)
    {
        m_env = env;
        return *this;
    }

    OpzioniCreaCartella opzioni() const
    {
        OpzioniCreaCartella o;
        if (m_impostazioni)
            o = OpzioniCreaCartella(m_des);
        o.appDes = m_des;
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        if (m_decimali >= 0)
            o.decimaliImporto = m_decimali;
        if (m_decimaliValuta >= 0)
            o.decimaliImportoValuta = m_decimaliValuta;
        if (m_arrotondamento >= 0)
            o.tipoArrotondamento = m_arrotondamento;
        if (m_budget >= 0)
            o.conBudget = m_budget;
        if (m_indirizzi >= 0)
            o.conIndirizziInTabConti = m_indirizzi;
        if (m_datev >= 0)
            o.conColonneDatev = m_datev;
        return o;
    }

    // The document with its accounting object and, unless senzaTabelle(),
    // its tables, then the basic currency, the period and the rows given.
    std::unique_ptr<ZelCartella> documento() const
    {
        std::unique_ptr<ZelCartella> doc = vuoto();
        riempi(*doc);
        return doc;
    }

    inline LibroConta libro() const;

    // The document made by the document manager, as the program's New
    // makes it (the manager keeps it: release it there), filled as
    // documento(); null when the manager makes none.
    ZelCartella *nelGestore() const
    {
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(opzioni());
        if (doc)
            riempi(*doc);
        return doc;
    }

    // The books file name in folder, made by zelmar-example of the kind
    // (and period when given) and filled by the imports; its path, empty
    // when a step fails.
    QString fileConProgrammi(const QString &folder, const QString &name) const
    {
        const QDir dir(folder);
        const QString file = dir.filePath(name);
        QStringList args{file, m_kind};
        if (m_periodo)
            args << m_inizio << m_fine;
        QProcess p;
        if (!m_env.isEmpty())
            p.setProcessEnvironment(m_env);
        p.setWorkingDirectory(folder);
        p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), args);
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QString();
        if (m_primaDegliImport && !m_primaDegliImport(file))
            return QString();
        for (const Importo &import : m_importi) {
            const QString txt = dir.filePath(import.file);
            if (import.scrivi) {
                QFile out(txt);
                if (!out.open(QIODevice::WriteOnly) || out.write(import.testo) != import.testo.size())
                    return QString();
            } else if (!QFile::exists(txt)
                       && !QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/") + import.file, txt)) {
                return QString();
            }
            if (zelmarNellaCartella(folder,
                                    QStringList{"-cmd=import", "-cmd_file=" + file, "-cmd_table=" + import.tabella,
                                                "-cmd_p1=" + import.file}
                                        + import.argomenti,
                                    m_env)
                    .startsWith(QLatin1String("failed")))
                return QString();
        }
        return file;
    }

private:
    friend struct LibroConta;
    std::unique_ptr<ZelCartella> vuoto() const
    {
        const OpzioniCreaCartella o = opzioni();
        std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
        doc->SetZelAction(m_crea ? m_crea(doc.get(), o) : GruppiApplicazioni::CreaZelAction(doc.get(), o));
        if (m_tabelle)
            doc->CreateAllDataUnits();
        return doc;
    }
    void riempi(ZelCartella &doc) const
    {
        if (!m_divisa.isEmpty() || m_periodo) {
            DatiBaseConta &d = dynamic_cast<ContBase &>(*doc.GetZelAction()).GetDatiBaseConta();
            if (!m_divisa.isEmpty()) {
                d.DivisaBase = m_divisa;
                if (m_conArrotonda)
                    d.ArrotondaDivisaBase = m_divisaArrotonda;
            }
            if (m_periodo) {
                d.DataInizio = m_inizio;
                d.DataFine = m_fine;
            }
        }
        for (const Righe &table : m_righe) {
            if (!table.sePresente || doc.GetTabDati(quint32(table.tabella)))
                setRighe(doc, table.tabella, table.righe);
        }
    }
    static void setRighe(ZelCartella &doc, qint32 table, const QList<TipoRiga> &rows)
    {
        RigaList list;
        for (const TipoRiga &r : rows)
            list.AddRiga(r, true);
        doc.GetTabDati(quint32(table))->SetRighe(list);
        doc.GetTabDati(quint32(table))->ChiaviDaRicostruire();
    }
    QString m_kind;
    CartellaAppDes m_des;
    qint32 m_decimali = -1;
    qint32 m_decimaliValuta = -1;
    qint32 m_arrotondamento = -1;
    qint32 m_budget = -1;
    qint32 m_indirizzi = -1;
    qint32 m_datev = -1;
    bool m_impostazioni = false;
    bool m_tabelle = true;
    Crea m_crea = nullptr;
    QString m_divisa;
    CArrotonda m_divisaArrotonda;
    bool m_conArrotonda = false;
    bool m_periodo = false;
    QString m_inizio;
    QString m_fine;
    struct Righe
    {
        qint32 tabella;
        QList<TipoRiga> righe;
        bool sePresente;
    };
    QList<Righe> m_righe;
    struct Importo
    {
        QString tabella;
        QString file;
        QByteArray testo;
        bool scrivi;
        QStringList argomenti;
    };
    QList<Importo> m_importi;
    QProcessEnvironment m_env;
    std::function<bool(const QString &)> m_primaDegliImport;
};

// Books made in memory: the document and its accounting object.
struct LibroConta
{
    using Crea = LibriEsempio::Crea;
    // The books most tests share (LibriEsempio::condivisi); budget adds
    // the Budget table.
    LibroConta(qint32 group, qint32 subType, bool budget = false, Crea make = nullptr)
        : LibroConta(LibriEsempio::condivisi(group, subType).conBudget(budget).azione(make))
    {
    }
    // The books as a file read has them: checked as read before the
    // currency, period and rows are filled in.
    explicit LibroConta(const LibriEsempio &ricetta)
        : doc(ricetta.vuoto())
    {
        conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        conta->VerifyLettoTuttoDaFile();
        ricetta.riempi(*doc);
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->ClearList(true);
    }
    // Replaces the rows of a table the document has.
    void set(qint32 table, const QList<TipoRiga> &rows) { LibriEsempio::setRighe(*doc, table, rows); }
    QString cella(qint32 table, qint64 row, qint32 ncd) const
    {
        QString out;
        doc->GetTabDati(quint32(table))->CampoDatiGet(row, ncd, out);
        return out;
    }
    // Recalculates the whole book by the "calc_all" command, or directly;
    // the command's result code (0 when direct).
    int ricalcolaTutto(bool byCommand)
    {
        if (!byCommand) {
            conta->RicalcolaTutto();
            return 0;
        }
        CCmdExecute runner;
        CmdExecute_param param(doc.get(), nullptr);
        param.command = QStringLiteral("calc_all");
        runner.Execute(param);
        return param.resultCode;
    }
    // Saves the books to path (no messages, no backup).
    bool salva(const QString &path) { return doc->SalvaInFile(path, false, false); }

    std::unique_ptr<ZelCartella> doc;
    ContBase *conta = nullptr;
};

inline LibroConta LibriEsempio::libro() const
{
    return LibroConta(*this);
}

// Double-entry books of 2026 named name in the folder with the example
// chart and transactions, made by the tools; the file's path, empty when a
// step fails.
inline QString libriEsempio2026(const QString &folder, const QString &name)
{
    return LibriEsempio(QStringLiteral("100.100"))
        .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
        .contiEsempio()
        .registrazioniEsempio()
        .fileConProgrammi(folder, name);
}

// A step for LibriEsempio::primaDegliImport: the address columns of the
// accounts (with the country code) added to the file as the user adds
// them, so that the imports can fill them. False when the file cannot be
// read or saved.
inline bool aggiungiIndirizziInTabConti(const QString &file)
{
    ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
    auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    if (!conta)
        return false;
    conta->AggiungiNuoveFunzionalita_ListaIndirizziInTabConti();
    const bool saved = doc->SalvaInFile(file, false, false);
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    return saved;
}

// Italian VAT books of 2026 named books.qv3 in the folder, made by the
// tools in the folder's own environment: the address columns added first
// (unless conIndirizzi is false), then the accounts, VAT codes and
// transactions imported from the texts given. The file's path, empty when
// a step fails.
inline QString libriIvaItalia2026(const QString &folder, const QByteArray &conti, const QByteArray &codici,
                                  const QByteArray &registrazioni, bool conIndirizzi = true)
{
    std::function<bool(const QString &)> indirizzi;
    if (conIndirizzi)
        indirizzi = aggiungiIndirizziInTabConti;
    return LibriEsempio(QStringLiteral("100.110"))
        .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
        .ambiente(ambienteProgrammi(folder))
        .primaDegliImport(std::move(indirizzi))
        .importa("Accounts", "accounts.txt", conti)
        .importa("VatCodes", "vat.txt", codici)
        .importa("Transactions", "tr.txt", registrazioni)
        .fileConProgrammi(folder, QStringLiteral("books.qv3"));
}
