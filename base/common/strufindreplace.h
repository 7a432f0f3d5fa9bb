// The data of a find or replace in a table: the texts and their histories,
// the options, the searched area and the position reached. The find dialog
// edits it and hands it back to the program (ToolMgr::datiFind), so the next
// search starts with the last one's settings.
#pragma once

#include "system/posizione.h"

#include <QString>
#include <QStringList>

class StruFindReplace
{
public:
    enum FormaTesto { TestoInterno = 0, TestoInput = 1, TestoOutput = 2 };

    StruFindReplace() = default;
    // With flag set, letter case must match.
    StruFindReplace(qint32 tableId, bool flag);

    // Remembers text as the last text examined; true when the search text
    // occurs in it.
    bool FindTesto(const QString &text);
    // The text with every occurrence of the search text replaced.
    QString ReplaceTesto(const QString &text) const;

    // Puts a text at the end of a history, removing its earlier entries.
    static void AddToHistory(QStringList &history, const QString &text);

    Posizione areaInizio;
    Posizione areaFine;
    Posizione continuaDa;
    Posizione trovatoIn;
    QString testoCerca;
    QString testoSostituisci;
    QString ultimoTesto;
    QStringList storiaCerca;
    QStringList storiaSostituisci;
    qint32 matchCase = 0;
    bool paroleIntere = false;
    bool soloSelezione = false;
    bool flag = false;
    qint32 tabDatiId = 0;
    qint32 formaTesto = TestoInterno;
};
