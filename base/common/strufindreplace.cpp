/*
 * Searching and replacing pass the same search text, case option and whole-word option to
 * CStringTesto, so a text that is found is also matched by the same settings when replaced.
 */
#include "base/common/strufindreplace.h"

#include "base/common/listastringutils.h"
#include "system/cstringtesto.h"

StruFindReplace::StruFindReplace(qint32 tableId, bool withFlag)
    : flag(withFlag)
    , tabDatiId(tableId)
{
    // Only the value 1 means matching case; both operations test for exactly that.
    if (withFlag)
        matchCase = 1;
}

bool StruFindReplace::FindTesto(const QString &text)
{
    ultimoTesto = text;
    return CStringTesto::FindText(text, testoCerca, matchCase == 1, paroleIntere);
}

QString StruFindReplace::ReplaceTesto(const QString &text) const
{
    return CStringTesto::replaceAllOccurence(text, testoCerca, testoSostituisci, matchCase == 1, paroleIntere);
}

void StruFindReplace::AddToHistory(QStringList &history, const QString &text)
{
    // Removing first moves a repeated text to the end: "a", "b" plus "a" becomes "b", "a".
    ListaStringUtils::deleteAllOccurence(history, text);
    history.append(text);
}
