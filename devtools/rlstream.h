#pragma once
// Fills a row list like an output stream: first the field numbers of the
// columns, then, after each row(), one value per column in column order.
//
//     RLStream(list) << 1010 << 1011;
//     stream.row() << "A" << "B";
//
// Values beyond the columns, and values before the first row, are dropped.

#include <QtCore/QList>
#include <QtCore/QString>

class RigaList;

class RLStream
{
public:
    explicit RLStream(RigaList &target);

    // Starts a new column list.
    RLStream &hdr();
    // Appends an empty row (with the list's next row number) and fills it next.
    RLStream &row();
    // In the header a column number (a text that is no number gives 0);
    // in a row the next field's value.
    RLStream &operator<<(const QString &text);
    RLStream &operator<<(const char *text) { return *this << QString::fromUtf8(text); }
    // In a row, 0 writes an empty field.
    RLStream &operator<<(int value);

private:
    void put(const QString &text);

    RigaList *m_target;
    QList<int> m_columns;
    bool m_header = true;
    int m_index = 0;
};
