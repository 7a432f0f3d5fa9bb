// An application type for the grid and editor tests: it offers completion
// ("smart fill") for the columns a test names and fills the list from the
// candidates the test gives. Values with parts: the part under the cursor
// gets the first-part candidates, a later part the later-part candidates
// with the completion prefix set. Every fill is logged.
#pragma once

#include "base/common/zelpairmodel.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zelaction.h"

#include <QSet>
#include <QStringList>

class SmartFillAction : public ZelAction
{
public:
    struct Candidate
    {
        QString key;
        QString value;
        int flags = 0;
    };

    SmartFillAction(ZelCartella *document, const OpzioniCreaCartella &options)
        : ZelAction(document, options)
    {
    }

    bool CreateAllDataUnits() override { return true; }
    bool VerifyLettoTuttoDaFile() override { return true; }

    bool HasSmartFill(qint32, qint64, qint32 column) override { return smartColumns.contains(column); }
    // Notes each cell made ready ("row column").
    void PreparaSmartFill(qint32, qint64 row, qint32 column) override
    {
        prepared << QStringLiteral("%1 %2").arg(row).arg(column);
    }
    // Notes each table made ready ahead of its cells.
    void PreparaSmartFillAnticipo(qint32 table) override { preparedAhead << table; }
    bool IsCampoConParti(qint32, qint32 column) override { return partColumns.contains(column); }
    bool IsSmartFillSeparatorMinus() override { return separatorMinus; }
    void GetSmartFills(qint32, qint64 row, qint32 column, const QString &typed, uint cursor, bool,
                       ZelPairModel &model) override
    {
        fills << QStringLiteral("%1 %2 %3 %4").arg(row).arg(column).arg(typed).arg(cursor);
        const QChar separator = separatorMinus ? QLatin1Char('-') : QLatin1Char(':');
        const bool laterPart = partColumns.contains(column) && typed.left(int(cursor)).contains(separator);
        const QList<Candidate> &list = laterPart ? laterCandidates : candidates;
        if (laterPart)
            model.setCompletionPrefix(laterPrefix);
        for (const Candidate &c : list)
            model.zelAddPair(c.key, c.value, stringPair::Flags(c.flags));
    }

    QSet<qint32> smartColumns;
    QSet<qint32> partColumns;
    bool separatorMinus = false;
    QList<Candidate> candidates;
    QList<Candidate> laterCandidates;
    QString laterPrefix;
    QStringList fills;
    QStringList prepared;
    QList<qint32> preparedAhead;
};
