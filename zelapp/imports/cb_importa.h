// The frame of every import into an accounting document. It holds the
// accounting that receives the data (with one reference on its document
// for as long as the importer lives, so that closing the window meanwhile
// cannot delete the document under it), the name of the source file, and
// the working list of rows that the import builds and finally appends in
// one undoable step. A caller makes an importer on its stack, runs one
// import and drops it.
//
// Here the frame converts the rows of a table of another document into
// rows of a receiving table: same field numbers where the receiver accepts
// the value, user columns matched by XML name, columns the program computes
// left out.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/data/rigalist.h"

#include <QSet>
#include <QString>

class ContBase;
class ParametriDlgCC;
class TextDef;
class TipoRiga;
class ZelCartella;
class ZDTabDati;

class CD_Importa
{
public:
    // accounting may be null: the importer then only converts rows.
    CD_Importa(ContBase *accounting, const QString &fileName, bool fromClipboard);
    virtual ~CD_Importa();
    CD_Importa(const CD_Importa &) = delete;
    CD_Importa &operator=(const CD_Importa &) = delete;

    ContBase *GetContBase() const { return m_conta; }
    QString GetNomeFile() const { return m_nomeFile; }
    // The source is read from a copy of the named file (the entry taken out
    // of an archive, a filter's output handed over in a temporary file); the
    // options, the dialog and the messages keep the name of the file the
    // user chose.
    void SetCopiaDaLeggere(const QString &path) { m_copiaDaLeggere = path; }
    // The file the source is read from: the copy when there is one.
    QString FileDaLeggere() const { return m_copiaDaLeggere.isEmpty() ? m_nomeFile : m_copiaDaLeggere; }
    // The rows built so far, in the numbering of the receiving table.
    const RigaList &GetRigaList() const { return m_righe; }
    RigaList &GetRigaList() { return m_righe; }

    // Reads the source (the clipboard's text or the file) into records, one
    // per line, the separator guessed (tab, the list separator, ';', ','),
    // quotes keeping separators as text. A file without byte-order mark is
    // decoded as UTF-8 or as 8-bit text by SetUtf8Default. The text passes
    // the import's checks and limits: a file that cannot be read posts
    // "File not found" (missing) or "File cannot be read" (a folder,
    // unreadable), a text with bytes that are no text or above the limits
    // posts its lines or the limits; each gives false and leaves the list
    // as it was. An empty clipboard gives an empty list and true.
    bool ReadDataInListaCC(ListaContCampo &records);
    // The source as text whose first line names columns of the table by
    // XML name: one row of the table per further line, appended to the
    // working rows, every value checked as the table checks it (a name the
    // table lacks is posted as "Column not found" and its values dropped).
    // False, with a message and nothing appended, when the source cannot be
    // read, holds no line after its header, names no column of the table,
    // or holds an amount that the table would change.
    bool TxtColHeader_LeggiRighe(ZDTabDati *table);
    void SetUtf8Default(bool utf8) { m_utf8Default = utf8; }
    bool GetUtf8Default() const { return m_utf8Default; }

    // Appends one converted row per row of the source table; nothing when
    // either table is missing.
    void TabDati_ConvertiInRigaList(ZDTabDati *source, ZDTabDati *target);
    // Whether the source brought the column of the receiving table: its
    // text named it in the header, or the other document's table has it.
    // A column left out of the source is no instruction to empty a cell.
    // True for every column when the rows came in another way.
    bool ColonnaImportata(qint32 ncd) const { return !m_colonneNote || m_colonne.contains(ncd); }
    // Copies the values of a source row into a row of the receiving table,
    // column by column of the receiver: by field number (not with
    // userColumnsOnly), user columns (4096 and above) by XML name, compared
    // with case; columns the program protects receive nothing; a value the
    // receiving table refuses is left out.
    static void Riga_AggiungiValoriCampi(ZDTabDati *source, const TipoRiga &sourceRow, ZDTabDati *target,
                                         TipoRiga &targetRow, bool userColumnsOnly);

    // The key of a source file's options in the receiving document: "FILENAME_"
    // and the file's name without its folder, so that a document shared
    // between people keeps no one's folders.
    static QString ChiaveOpzioni(const QString &fileName);
    // Reads a source file's options from the receiving document's system
    // keys (section, ChiaveOpzioni); options kept under the whole path the
    // file was given with are read too. False when none are kept.
    static bool LeggiOpzioni(ParametriDlgCC &options, const ZelCartella *document, const QString &section,
                             const QString &fileName);
    // Gives back a reference on a document: through the document manager
    // for a document it lists (which closes it when nobody else holds it),
    // else only the count, since the caller that made it owns it.
    static void RilasciaDocumento(ZelCartella *document);

protected:
    // Keeps the options for the source file in the receiving document's
    // system keys, under the section and ChiaveOpzioni.
    void SalvaOpzioni(const ParametriDlgCC &options, const char *section);
    // Records one undo step of the description that gives the table back
    // the rows it had (kind "replace all rows"); nothing when the document
    // keeps no undo history.
    static void RegistraUndoRighe(ZDTabDati *table, const RigaList &before, const TextDef &description);

    ContBase *m_conta = nullptr;
    QString m_nomeFile;
    QString m_copiaDaLeggere;
    bool m_utf8Default = true;
    bool m_daClipboard = false;
    RigaList m_righe;
    // The columns the source brought, once known.
    bool m_colonneNote = false;
    QSet<qint32> m_colonne;
};
