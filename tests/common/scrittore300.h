// A writer of version-300 document files, for tests only: no file of that
// release is kept here. It writes the 100-byte header with format version
// 300 and then the record stream in the form of that release: 8-byte
// record headers (id, depth, payload length, a reserved 0, each 16 bits
// little-endian) and 8-bit payloads, each field introduced by the byte 0x01
// and a code byte (field + 1 up to 127, field - 383 from 512). Records 900
// and 901 switch the payload complement on and off.
#pragma once

#include "base/document/storagetype.h"
#include "system/tipofileparsec.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

class Scrittore300
{
public:
    using Campi = std::initializer_list<std::pair<int, QString>>;

    // The 8-bit payload of the fields (Latin-1 texts).
    static QByteArray payload(Campi fields)
    {
        QByteArray bytes;
        for (const auto &f : fields) {
            const int code = f.first >= 512 ? f.first - 383 : f.first + 1;
            bytes.append(char(0x01));
            bytes.append(char(code));
            bytes.append(f.second.toLatin1());
        }
        return bytes;
    }

    // A row of a row list: no row record, the fields as its data.
    static std::pair<QByteArray, QByteArray> riga(Campi values) { return {QByteArray(), payload(values)}; }

    Scrittore300(const QString &path, qint64 group, qint64 subType, qint64 version = 300)
        : m_file(path)
    {
        m_ok = m_file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary);
        StruFileHeader h;
        h.gruppo = group;
        h.sottoTipo = subType;
        h.variante = 100;
        h.versione = version;
        m_ok = m_ok && StorageType::WriteStuctFileHeader(m_file, h);
    }

    // One record at the current depth, its payload given as bytes (stored
    // complemented while the complement is on).
    void recordBytes(int id, const QByteArray &payload)
    {
        QByteArray bytes = payload;
        if (m_complement)
            for (char &b : bytes)
                b = char(~uchar(b));
        m_ok = m_ok && m_file.WriteInt16(qint16(id)) && m_file.WriteInt16(qint16(m_depth))
            && m_file.WriteInt16(qint16(bytes.size())) && m_file.WriteInt16(0);
        if (!bytes.isEmpty())
            m_ok = m_ok && m_file.WriteBytes(bytes.constData(), bytes.size());
    }
    void record(int id, Campi fields) { recordBytes(id, payload(fields)); }
    void complemento(bool on)
    {
        recordBytes(on ? TipoFileParsec::kLegacyComplementOn : TipoFileParsec::kLegacyComplementOff, QByteArray());
        m_complement = on;
    }
    void apri(int id)
    {
        recordBytes(id, QByteArray());
        ++m_depth;
    }
    void chiudi() { --m_depth; }

    void inizioDocumento(int startTable = 0)
    {
        apri(StorageType::ID_CARTELLA);
        record(1, {{1, QString::number(startTable)}});
    }
    // The width of the columns written from now on, in pixels and in
    // tenths of a length unit (0: none written).
    void larghezza(int pixels, qint64 units)
    {
        m_largPx = pixels;
        m_largUnit = units;
    }
    // A column: name, field number, visible.
    void colonna(const QString &name, int ncd)
    {
        apri(StorageType::ID_COLONNA);
        if (m_largUnit > 0)
            record(1, {{1, name}, {2, name}, {8, QString::number(m_largPx)}, {9, QString::number(m_largUnit)},
                       {10, QString::number(ncd)}, {12, "1"}});
        else
            record(1, {{1, name}, {2, name}, {10, QString::number(ncd)}, {12, "1"}});
        apri(StorageType::ID_DEFCAMPO);
        record(1, {{3, "0"}});
        chiudi();
        chiudi();
    }
    // One view (number 1) holding the columns.
    void vista(const QVector<std::pair<QString, int>> &columns, int nr = 1)
    {
        apri(StorageType::ID_VISTELIST);
        record(1, {{1, QString::number(nr)}});
        apri(StorageType::ID_VISTA);
        record(1, {{1, "Base"}, {2, QString::number(nr)}});
        for (const auto &c : columns)
            colonna(c.first, c.second);
        chiudi();
        chiudi();
    }
    // A row list; each row given by its record 1 and its data payload.
    void righe(const QVector<std::pair<QByteArray, QByteArray>> &rows)
    {
        apri(StorageType::ID_RIGALIST);
        record(1, {{1, QString::number(rows.size())}});
        for (const auto &r : rows) {
            apri(StorageType::ID_RIGA);
            recordBytes(1, r.first);
            recordBytes(2, r.second);
            chiudi();
        }
        chiudi();
    }
    void inizioTabella(qint32 type, const QString &name)
    {
        apri(StorageType::ID_TABDATI);
        apri(StorageType::ID_DATAUNIT);
        record(1, {{1, QString::number(type)}, {2, name}, {10, "1"}, {11, "1"}});
        chiudi();
        record(1, {{1, "0"}});
    }

    bool fine()
    {
        record(StorageType::ID_FINE, {});
        chiudi();
        return chiudiFile();
    }
    bool chiudiFile()
    {
        const bool closed = m_file.Close();
        return m_ok && closed;
    }

private:
    TipoFileParsec m_file;
    bool m_ok = false;
    bool m_complement = false;
    int m_depth = 0;
    int m_largPx = 0;
    qint64 m_largUnit = 0;
};
