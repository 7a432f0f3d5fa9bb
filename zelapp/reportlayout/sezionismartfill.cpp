#include "zelapp/reportlayout/sezionismartfill.h"

#include "base/common/zelpairmodel.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiatext.h"

QList<QPair<QString, QString>> SezioniSmartFill::SezioniDoppia()
{
    using P = QPair<QString, QString>;
    auto l1 = [](const char *code) { return QString::fromLatin1(code); };
    return {
        P(l1(ParametriReport::FLAG_SEC_H), ContaText(ContaText::REP_SEC_TITOLO).translate()),
        P(l1(ParametriReport::FLAG_SEC_H2), ContaText(ContaText::REP_SEC_TITOLO2).translate()),
        P(QStringLiteral("1"), DoppiaText(DoppiaText::REP_SEC_ATTIVI).translate()),
        P(QStringLiteral("2"), DoppiaText(DoppiaText::REP_SEC_PASSIVI).translate()),
        P(QStringLiteral("3"), DoppiaText(DoppiaText::REP_SEC_COSTI).translate()),
        P(QStringLiteral("4"), DoppiaText(DoppiaText::REP_SEC_RICAVI).translate()),
        P(QStringLiteral("01"), DoppiaText(DoppiaText::REP_SEC_VISTA_ATTIVI).translate()),
        P(QStringLiteral("02"), DoppiaText(DoppiaText::REP_SEC_VISTA_PASSIVI).translate()),
        P(QStringLiteral("03"), DoppiaText(DoppiaText::REP_SEC_VISTA_COSTI).translate()),
        P(QStringLiteral("04"), DoppiaText(DoppiaText::REP_SEC_VISTA_RICAVI).translate()),
        P(l1(ParametriReport::FLAG_SEC_N), ContaText(ContaText::REP_SEC_NOTE).translate()),
        P(l1(ParametriReport::FLAG_SEC_X), ContaText(ContaText::REP_SEC_NASCOSTA).translate()),
    };
}

void SezioniSmartFill::GetSmartFills_Sezione(const QString &search, ZelPairModel &model)
{
    for (const auto &section : SezioniDoppia()) {
        if (search.isEmpty() || section.first.startsWith(search, Qt::CaseInsensitive))
            model.zelAddPair(section.first, section.second);
    }
}
