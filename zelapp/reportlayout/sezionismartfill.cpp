/*
 * Keeps the fixed table of report sections and serves it in three steps. The table pairs a numeric
 * kind with a code and a translated description; the pair list drops the kind, and the smart fill
 * filters those pairs into the caller's model. Adding or moving a row in the table therefore
 * changes every consumer. Nothing is cached, so descriptions are translated again on each call.
 */
#include "zelapp/reportlayout/sezionismartfill.h"

#include "base/common/zelpairmodel.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiatext.h"

QList<SezioniSmartFill::Sezione> SezioniSmartFill::Sezioni()
{
    auto l1 = [](const char *code) { return QString::fromLatin1(code); };
    // Codes are text, not numbers: "1" (kind 7) and "01" (kind 11) are different sections, so the
    // leading zero must survive wherever a code is stored or compared.
    return {
        {ParametriReport::SEZ_TITOLO, l1(ParametriReport::FLAG_SEC_H), ContaText(ContaText::REP_SEC_TITOLO).translate()},
        {ParametriReport::SEZ_TITOLO2, l1(ParametriReport::FLAG_SEC_H2),
         ContaText(ContaText::REP_SEC_TITOLO2).translate()},
        {7, QStringLiteral("1"), DoppiaText(DoppiaText::REP_SEC_ATTIVI).translate()},
        {8, QStringLiteral("2"), DoppiaText(DoppiaText::REP_SEC_PASSIVI).translate()},
        {9, QStringLiteral("3"), DoppiaText(DoppiaText::REP_SEC_COSTI).translate()},
        {10, QStringLiteral("4"), DoppiaText(DoppiaText::REP_SEC_RICAVI).translate()},
        {11, QStringLiteral("01"), DoppiaText(DoppiaText::REP_SEC_VISTA_ATTIVI).translate()},
        {12, QStringLiteral("02"), DoppiaText(DoppiaText::REP_SEC_VISTA_PASSIVI).translate()},
        {13, QStringLiteral("03"), DoppiaText(DoppiaText::REP_SEC_VISTA_COSTI).translate()},
        {14, QStringLiteral("04"), DoppiaText(DoppiaText::REP_SEC_VISTA_RICAVI).translate()},
        {ParametriReport::SEZ_NOTE, l1(ParametriReport::FLAG_SEC_N), ContaText(ContaText::REP_SEC_NOTE).translate()},
        {ParametriReport::SEZ_NASCOSTA, l1(ParametriReport::FLAG_SEC_X),
         ContaText(ContaText::REP_SEC_NASCOSTA).translate()},
    };
}

QList<QPair<QString, QString>> SezioniSmartFill::SezioniDoppia()
{
    QList<QPair<QString, QString>> pairs;
    for (const Sezione &section : Sezioni())
        pairs << qMakePair(section.codice, section.descrizione);
    return pairs;
}

void SezioniSmartFill::GetSmartFills_Sezione(const QString &search, ZelPairModel &model)
{
    // Among the numeric codes, typing "0" keeps 01 to 04, while "1" keeps 1 but not 01.
    for (const auto &section : SezioniDoppia()) {
        if (search.isEmpty() || section.first.startsWith(search, Qt::CaseInsensitive))
            model.zelAddPair(section.first, section.second);
    }
}
