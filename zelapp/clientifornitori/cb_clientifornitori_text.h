// The two text tables of the customer and supplier lists: ClientiFornitoriText
// (table names, the descriptions of the journal lines the lists add, the
// totals) and ClientiFornitoriMsg (the warnings about a missing or foreign
// group). The key of an entry is also the message key and help topic under
// which it is posted; texts are translated when shown, in the document's
// language.
#pragma once

#include "system/textdef.h"

class ClientiFornitoriText : public TextDef
{
public:
    enum TextId {
        CAPTION_CUSTOMERSOPENINVOICES = 0,
        CAPTION_CUSTOMERSBALANCEDETAIL = 1,
        CAPTION_SUPPLIERSOPENINVOICES = 2,
        CAPTION_SUPPLIERSBALANCEDETAIL = 3,
        CAPTION_TABFATTURE = 4,
        TXT_OVERALLTOTAL = 5,
        TXT_CARRYFORWARD = 6,
        TXT_OPENINGAMOUNT = 7,
        TXT_OPENINGAMOUNTCANCELLATION = 8,
        TXT_AUTOMATICSETTLEMENT = 9,
        TXT_DESCRIPTIONPREFIXFORPAYMENT = 10,
        // The undo step of the reminder transactions.
        TXT_PAYMENTREMINDERS = 11
    };
    // An id outside the table gives an empty definition.
    explicit ClientiFornitoriText(TextId id, int count = -1);
};

class ClientiFornitoriMsg : public TextDef
{
public:
    enum TextId {
        wrnMancaGruppoClienti = 0,
        wrnMancaGruppoFornitori = 1,
        wrnMancanoGruppi = 2,
        wrnContoNonAppartieneAlGruppo = 3,
        // The question before an invoice's document is opened (%1 the file).
        qstApriDocumentoFattura = 4,
        // Reminders printed from a document that is not double-entry.
        wrnRichiamiSoloPartitaDoppia = 5
    };
    explicit ClientiFornitoriMsg(TextId id, int count = -1);
};
