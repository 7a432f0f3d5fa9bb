// Owns every open document of the process: creates them, opens document
// files, finds open documents by file name or id, counts who holds each one
// and deletes it when nobody does, saves modified documents to their
// automatic-save copy, and hands changed settings on to every document.
//
// Whoever receives a document from an open, a lookup by file name or a
// creation holds one reference and gives it back with RilasciaZelCartella.
// Windows and the message list ask isCartellaValid / isDataUnitValid before
// they follow a stored pointer.
//
// File names are compared by their canonical path, case-sensitively: on
// this platform two names that differ in case are two files.
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

class INuovaCartella;
class OpzioniCreaCartella;
struct OpzioniLettura;
class ZelCartella;
class ZelDataUnit;

class ZelCartMgr : public QObject
{
    Q_OBJECT

public:
    // Documents with this id are the system-information document.
    static constexpr int kIdSystemInfo = 10;

    ZelCartMgr();
    ~ZelCartMgr() override;

    // A new document of the options' type with its application-type object
    // and one reference, not listed and without tables. A type the program
    // cannot open gives null and posts "Cannot open file: incompatible type
    // or version".
    ZelCartella *CreaZelCartella_SenzaTabelle(const OpzioniCreaCartella &options);
    // As above, then every table of the type is created, the document is
    // marked unchanged and listed. With `dialog` the options are first shown
    // to the user (INuovaCartella): Cancel gives null, OK creates the
    // document with the edited options and keeps them as the settings'
    // defaults for new documents. Without installed dialogs (batch runs)
    // the options are taken as given.
    ZelCartella *CreaZelCartella_ConTabelle(const OpzioniCreaCartella &options, bool dialog = false);
    // A listed document without tables (CreaZelCartella_SenzaTabelle, then
    // listed).
    ZelCartella *CreaZelCartella(const OpzioniCreaCartella &options);

    // Opens a document file, or finds it open (Algorithms of the open road).
    // With readOnlyWithoutLock a newly read document takes no lock on its
    // file and is read-only, for a caller that only reads it.
    // lettura, when given, says how the file is read (OpzioniLettura).
    ZelCartella *LeggiDaFile(const QString &fileName, const QString &password, bool readOnlyNotice, bool messages,
                             bool systemFiles, bool recentList, bool passwordCheck,
                             bool readOnlyWithoutLock = false, const OpzioniLettura *lettura = nullptr);
    ZelCartella *LeggiDaFile(const QString &fileName, const QString &password, bool readOnlyNotice);
    // Whether the last LeggiDaFile gave nothing because the password was
    // wrong or missing: the file was there and readable, so "not found"
    // would send the user looking for the wrong fault.
    bool UltimaLetturaPasswordErrata() const { return m_passwordErrata; }
    // True while a document file is being read.
    static bool IsReading() { return s_reading; }

    // The listed document of that file (canonical path, case-sensitive);
    // with `partial`, else the only document whose path contains the text.
    // A found document has gained one reference for the caller.
    ZelCartella *TrovaCartellaDaNomeFile(const QString &fileName, bool partial);
    ZelCartella *TrovaCartellaDaID(int id) const;
    // Removes one reference; the last one deletes the document.
    bool RilasciaZelCartella(ZelCartella *document, bool listaRecenti = true);

    // Appends a document that is not listed yet; false when it is.
    bool AddZelCartella(ZelCartella *document);
    // Removes the document from the list and deletes it, whatever its
    // references; with `listaRecenti` its file name first goes to the top of
    // the recent-file list. False when it was not listed, or while one of
    // its scripts runs (the script's engine may belong to the document).
    bool DeleteZelCartella(ZelCartella *document, bool listaRecenti = true);
    bool DeleteAllZelCartella(bool listaRecenti);
    // Whether the document is listed (compared by identity, never followed).
    bool isCartellaValid(const ZelCartella *document) const;
    // Whether a listed document holds the unit (compared by identity).
    bool isDataUnitValid(const ZelDataUnit *unit) const;
    bool IsModified() const;
    int GetZelCartellaCount() const { return m_documents.size(); }
    // The n-th document counted from the most recently added; null past the end.
    ZelCartella *GetZelCartellaInSequenza(unsigned n) const;
    void DeleteDataUnitNotify(ZelDataUnit *) {}

    // The key under which a file name is compared: its canonical path when
    // the file exists, else its cleaned absolute path.
    static QString ChiaveNomeFile(const QString &fileName);

    // The dialogs of the creation of new documents; null removes them.
    static void SetDialoghiNuovaCartella(INuovaCartella *dialogs);
    static INuovaCartella *GetDialoghiNuovaCartella() { return s_dialoghi; }

public slots:
    // Runs the new-document dialogs on the catalogue of the examples folder
    // and returns the new document (opened from the chosen example, or
    // created blank with the options asked for) with one reference for the
    // caller, untitled and with the settings' last folder as its default
    // folder; null when cancelled, when it failed (reported) or without
    // installed dialogs.
    ZelCartella *CreaNuovaZelCartella();
    // Every minute: documents changed and not saved for the settings'
    // interval are written to their automatic-save copy. Nothing runs while
    // a long task is under way, nor when automatic saving is off.
    bool SalvaAutomatico();
    void UpdateImpostazioniBaseChange();

private:
    ZelCartella *leggiDaFile(const QString &fullPath, const QString &password, bool readOnlyNotice, bool messages,
                             bool systemFiles, bool recentList, bool passwordCheck, bool readOnlyWithoutLock,
                             const OpzioniLettura *lettura);
    void rimuoviDaRecenti(const QString &path) const;
    // A bank statement as a new unnamed income-expense document, or null.
    ZelCartella *apriEstratto(const QString &fullPath);

    QList<ZelCartella *> m_documents;
    bool m_passwordErrata = false;
    QTimer m_timer;
    static bool s_reading;
    static bool s_salvaAutomatico;
    static INuovaCartella *s_dialoghi;
};

// The document manager: one of the program-wide services of ToolMgr (base/common/toolmgr.h),
// declared here, beside its type. Null before ToolMgr::Start and after
// ToolMgr::Stop, which create and delete it.
namespace ToolMgr
{
    extern ZelCartMgr *cartMgr;
    inline ZelCartMgr *GetCartMgr() { return cartMgr; }
} // namespace ToolMgr
