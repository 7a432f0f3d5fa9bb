// A writer of version-400 document files, for tests only: no file of that
// release is kept here. It writes the 100-byte header with format version
// 400 and then the record stream as that release wrote it (the record form
// of version 500, its sections and field numbers), section by section as the
// test calls it. Helpers write a table whose views, columns and rows are
// given by their field records.
#pragma once

#include "base/document/storagetype.h"
#include "system/contcampo.h"
#include "system/tipofileparsec.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <initializer_list>
#include <utility>

class Scrittore400
{
public:
    using Campi = std::initializer_list<std::pair<int, QString>>;

    static ContCampo campi(Campi fields)
    {
        ContCampo cc;
        for (const auto &f : fields)
            cc.CampoDatiSet(f.first, f.second);
        return cc;
    }

    // Opens the file and writes the header of the application type.
    Scrittore400(const QString &path, qint64 group, qint64 subType)
        : m_file(path)
    {
        m_ok = m_file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary);
        StruFileHeader h;
        h.gruppo = group;
        h.sottoTipo = subType;
        h.variante = 100;
        h.versione = 400;
        m_ok = m_ok && StorageType::WriteStuctFileHeader(m_file, h);
        m_file.SetLivello(0);
    }

    // A section: its opener, then its children one level deeper.
    void apri(int id)
    {
        m_ok = m_ok && m_file.WriteStruControl(id);
        m_file.IncLivello();
    }
    void chiudi() { m_file.DecLivello(); }
    void record(int id, Campi fields) { record(id, campi(fields)); }
    void record(int id, const ContCampo &cc) { m_ok = m_ok && m_file.WriteStru(cc, id); }

    // The document section's start: the opener and record 1.
    void inizioDocumento(int startTable = 0)
    {
        apri(StorageType::ID_CARTELLA);
        record(1, {{1, QString::number(startTable)}});
    }
    // The base data: record 1 and the records 10 to 19 given.
    void datiBase(Campi first, const QVector<std::pair<int, ContCampo>> &more = {})
    {
        apri(StorageType::ID_DATIBASE);
        record(1, first);
        for (const auto &r : more)
            record(r.first, r.second);
        chiudi();
    }

    struct Colonna
    {
        ContCampo campi; // fields 1 to 16 of the column record
    };
    struct Vista
    {
        ContCampo campi; // fields 1 to 3 of the view record
        QVector<Colonna> colonne;
    };
    struct Riga
    {
        ContCampo testa; // fields 1 to 8
        ContCampo valori;
        ContCampo formule;
    };
    static Colonna colonna(const QString &name, qint32 ncd, bool visible = true)
    {
        return {campi({{1, name}, {2, name}, {10, QString::number(ncd)}, {12, visible ? "1" : ""}})};
    }
    static Riga riga(Campi values, qint32 protection = 0)
    {
        Riga r;
        r.testa = campi({{3, protection ? QString::number(protection) : QString()}});
        r.valori = campi(values);
        return r;
    }

    void vista(const Vista &v)
    {
        apri(StorageType::ID_VISTA);
        record(1, v.campi);
        for (const Colonna &c : v.colonne) {
            apri(StorageType::ID_COLONNA);
            record(1, c.campi);
            apri(StorageType::ID_DEFCAMPO);
            record(1, {{3, "0"}});
            chiudi();
            chiudi();
        }
        apri(StorageType::ID_STAMPA);
        record(1, {{1, "2100"}});
        record(3, {{9, "1"}});
        chiudi();
        chiudi();
    }
    void righe(int listType, qint64 counter, const QVector<Riga> &rows)
    {
        apri(StorageType::ID_RIGALIST);
        record(1, {{1, QString::number(rows.size())}, {2, QString::number(counter)}, {3, QString::number(listType)}});
        for (const Riga &r : rows) {
            apri(StorageType::ID_RIGA);
            record(1, r.testa);
            record(2, r.valori);
            if (!r.formule.IsEmpty())
                record(3, r.formule);
            chiudi();
        }
        chiudi();
    }
    // One table: data unit, record 1, the views, the rows (list type 1
    // unless given).
    void tabella(qint32 type, const QString &name, const QVector<Vista> &views, const QVector<Riga> &rows,
                 qint64 counter = 0, Campi unitExtra = {}, int listType = 1)
    {
        apri(StorageType::ID_TABDATI);
        apri(StorageType::ID_DATAUNIT);
        ContCampo unit = campi({{1, QString::number(type)}, {2, name}, {10, "1"}, {11, "1"}});
        for (const auto &f : unitExtra)
            unit.CampoDatiSet(f.first, f.second);
        record(1, unit);
        chiudi();
        record(1, {{1, "0"}});
        apri(StorageType::ID_VISTELIST);
        record(1, {{1, "1"}, {2, "1"}});
        for (const Vista &v : views)
            vista(v);
        chiudi();
        righe(listType, counter, rows);
        chiudi();
    }
    // A table of one view (number 1) holding the columns.
    void tabella(qint32 type, const QString &name, const QVector<Colonna> &columns, const QVector<Riga> &rows,
                 qint64 counter = 0)
    {
        tabella(type, name, QVector<Vista>{{campi({{1, "Base"}, {2, "1"}}), columns}}, rows, counter);
    }

    // The end record of the document, then the file is closed.
    bool fine()
    {
        record(StorageType::ID_FINE, ContCampo());
        chiudi();
        return chiudiFile();
    }
    bool chiudiFile()
    {
        const bool closed = m_file.Close();
        return m_ok && closed;
    }
    bool ok() const { return m_ok; }

private:
    TipoFileParsec m_file;
    bool m_ok = false;
};
