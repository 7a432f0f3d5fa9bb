// A writer of the headerless files of the program's second generation, for
// tests only: no such file is kept here. Records have a 6-byte header (id,
// depth, payload length, 16 bits each, little-endian) and an 8-bit payload
// (each field: the byte 0x01, a code byte, the text in Latin-1). The file
// starts with a record 1114 and a record 1 naming the application type and
// ends with a record 9999 whose field 1 is 9999.
#pragma once

#include "common/scrittore300.h"

#include <QFile>

class Scrittore2
{
public:
    using Campi = Scrittore300::Campi;
    using Righe = QVector<std::pair<QByteArray, QByteArray>>;

    Scrittore2(qint64 group, qint64 subType)
    {
        record(1114, {});
        record(1, {{1, QString::number(group)}, {2, QString::number(subType)}});
    }

    void recordBytes(int id, const QByteArray &payload)
    {
        QByteArray p = payload;
        if (m_complement)
            for (char &b : p)
                b = char(~uchar(b));
        auto put = [&](int v) {
            m_bytes.append(char(v & 0xFF));
            m_bytes.append(char((v >> 8) & 0xFF));
        };
        put(id);
        put(m_depth);
        put(p.size());
        m_bytes.append(p);
    }
    void record(int id, Campi fields) { recordBytes(id, Scrittore300::payload(fields)); }
    void complemento(bool on)
    {
        recordBytes(on ? 900 : 901, QByteArray());
        m_complement = on;
    }
    void apri(int id)
    {
        recordBytes(id, QByteArray());
        ++m_depth;
    }
    void chiudi() { --m_depth; }

    // The application section: its record and the base data opener.
    void inizio(Campi application, const QString &password = QString(), int decimals = 2)
    {
        apri(1113);
        record(1, application);
        apri(1115);
        if (!password.isEmpty())
            record(4, {{1, password}});
        record(5, {{1, QString::number(decimals)}});
        apri(1111);
        record(11, {{1, "Header one"}, {2, "Header two"}});
        chiudi();
    }
    // The width of the columns written from now on, in pixels and in
    // tenths of a length unit (0: none written).
    void larghezza(int pixels, qint64 units)
    {
        m_largPx = pixels;
        m_largUnit = units;
    }
    // A table: its type id, a view of the columns, examples, rows.
    void tabella(qint32 type, const QVector<std::pair<QString, int>> &columns, const Righe &rows,
                 const Righe &examples = {})
    {
        apri(1108);
        record(1, {{1, QString::number(type)}});
        apri(1107);
        apri(1106);
        apri(1104);
        record(1, {{1, "Base"}, {2, "1"}});
        for (const auto &c : columns) {
            apri(1105);
            if (m_largUnit > 0)
                record(1, {{1, c.first}, {2, c.first}, {8, QString::number(m_largPx)},
                           {9, QString::number(m_largUnit)}, {10, QString::number(c.second)}, {12, "1"}});
            else
                record(1, {{1, c.first}, {2, c.first}, {10, QString::number(c.second)}, {12, "1"}});
            chiudi();
        }
        chiudi();
        chiudi();
        lista(examples);
        lista(rows);
        chiudi();
        chiudi();
    }
    void lista(const Righe &rows)
    {
        apri(1102);
        record(1, {{1, QString::number(rows.size())}});
        for (const auto &r : rows) {
            apri(1103);
            recordBytes(1, r.first);
            recordBytes(2, r.second);
            chiudi();
        }
        chiudi();
    }
    QByteArray fine()
    {
        chiudi(); // base data
        chiudi(); // application
        record(9999, {{1, "9999"}});
        return m_bytes;
    }
    bool salva(const QString &path)
    {
        const QByteArray bytes = fine();
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

private:
    QByteArray m_bytes;
    int m_depth = 0;
    bool m_complement = false;
    int m_largPx = 0;
    qint64 m_largUnit = 0;
};
