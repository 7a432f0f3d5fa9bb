/*
 * Supplies the address-book and label texts from one constant table indexed by id. The public
 * constructor passes its own context name to the protected one, which does the whole look-up, so a
 * derived type gets the same rows under a different context. Adding or moving a row means changing
 * the enum in the header at the same position, since no check ties the two together.
 */
#include "zelapp/texts/rubrtext.h"

#include <QtGlobal>

namespace {

// One table row, made of two string literals that live as long as the program.
struct RubrEntry
{
    // English source. Column rows hold two or three parts split by semicolons: "Zip;Zip;Postal
    // Code" gives the XML name, the header and the description, while "Town;Town" has no
    // description. Other rows are plain words, and row 52 is a lone semicolon that is itself the
    // text, not a separator.
    const char *source;
    // Spelled like the enumerator of the same row. It stays the same whichever context the object
    // is built with.
    const char *key;
};

// Indexed by id.
const RubrEntry kRubrTextEntries[] = {
    {QT_TRANSLATE_NOOP("RubrText", "Labels"), "APP_NOME"}, // 0
    {QT_TRANSLATE_NOOP("RubrText", "Data;Data"), "NIENTE_NOMETAB"}, // 1
    {QT_TRANSLATE_NOOP("RubrText", "Labels;Labels"), "ETIC_NOMETAB"}, // 2
    {QT_TRANSLATE_NOOP("RubrText", "Select;Select"), "VISTA_SELEZIONI"}, // 3
    {QT_TRANSLATE_NOOP("RubrText", "Code1;Code 1"), "CD_CODSEL1"}, // 4
    {QT_TRANSLATE_NOOP("RubrText", "Code2;Code 2"), "CD_CODSEL2"}, // 5
    {QT_TRANSLATE_NOOP("RubrText", "Code3;Code 3"), "CD_CODSEL3"}, // 6
    {QT_TRANSLATE_NOOP("RubrText", "Errors;Errors;Printing Errors"), "CD_ERRORE"}, // 7
    {QT_TRANSLATE_NOOP("RubrText", "Field1;Field 1"), "CD_ETIC_FIELD1"}, // 8
    {QT_TRANSLATE_NOOP("RubrText", "Field2;Field 2"), "CD_ETIC_FIELD2"}, // 9
    {QT_TRANSLATE_NOOP("RubrText", "Field3;Field 3"), "CD_ETIC_FIELD3"}, // 10
    {QT_TRANSLATE_NOOP("RubrText", "Field4;Field 4"), "CD_ETIC_FIELD4"}, // 11
    {QT_TRANSLATE_NOOP("RubrText", "Field5;Field 5"), "CD_ETIC_FIELD5"}, // 12
    {QT_TRANSLATE_NOOP("RubrText", "Field6;Field 6"), "CD_ETIC_FIELD6"}, // 13
    {QT_TRANSLATE_NOOP("RubrText", "Field7;Field 7"), "CD_ETIC_FIELD7"}, // 14
    {QT_TRANSLATE_NOOP("RubrText", "Field8;Field 8"), "CD_ETIC_FIELD8"}, // 15
    {QT_TRANSLATE_NOOP("RubrText", "Field9;Field 9"), "CD_ETIC_FIELD9"}, // 16
    {QT_TRANSLATE_NOOP("RubrText", "Addresses;Addresses"), "IND_NOMETAB"}, // 17
    {QT_TRANSLATE_NOOP("RubrText", "Acronym;Acronym"), "CD_IND_SIGLA"}, // 18
    {QT_TRANSLATE_NOOP("RubrText", "Salutation;Salutation"), "CD_IND_CORTESIA"}, // 19
    {QT_TRANSLATE_NOOP("RubrText", "FirstName;First name"), "CD_IND_NOME"}, // 20
    {QT_TRANSLATE_NOOP("RubrText", "LastName;Last name"), "CD_IND_COGNOME"}, // 21
    {QT_TRANSLATE_NOOP("RubrText", "Company;Company"), "CD_IND_DITTA"}, // 22
    {QT_TRANSLATE_NOOP("RubrText", "Address1;Address1"), "CD_IND_INDIRIZZO1"}, // 23
    {QT_TRANSLATE_NOOP("RubrText", "Address2;Address2"), "CD_IND_INDIRIZZO2"}, // 24
    {QT_TRANSLATE_NOOP("RubrText", "Address3;Address3"), "CD_IND_INDIRIZZO3"}, // 25
    {QT_TRANSLATE_NOOP("RubrText", "Zip;Zip;Postal Code"), "CD_IND_CAP"}, // 26
    {QT_TRANSLATE_NOOP("RubrText", "Town;Town"), "CD_IND_CITTA"}, // 27
    {QT_TRANSLATE_NOOP("RubrText", "Province;State/Province"), "CD_IND_PROV"}, // 28
    {QT_TRANSLATE_NOOP("RubrText", "Country;Country"), "CD_IND_NAZIONE"}, // 29
    {QT_TRANSLATE_NOOP("RubrText", "Phone;Phone"), "CD_IND_TEL"}, // 30
    {QT_TRANSLATE_NOOP("RubrText", "MobilePhone;Mobile;Mobile phone"), "CD_IND_MOBILE"}, // 31
    {QT_TRANSLATE_NOOP("RubrText", "Fax;Fax."), "CD_IND_FAX"}, // 32
    {QT_TRANSLATE_NOOP("RubrText", "Code;Code"), "CD_IND_CODICE"}, // 33
    {QT_TRANSLATE_NOOP("RubrText", "Notes;Notes;Annotations"), "CD_IND_NOTES"}, // 34
    {QT_TRANSLATE_NOOP("RubrText", "FiscalNumber;Fiscal number"), "CD_IND_NUMERO_FISCALE"}, // 35
    {QT_TRANSLATE_NOOP("RubrText", "VatNumber;VAT Number;VAT/Sales tax number"), "CD_IND_NUMERO_IVA"}, // 36
    {QT_TRANSLATE_NOOP("RubrText", "CountryCode;Country Code"), "CD_IND_NAZIONE_CODICE"}, // 37
    {QT_TRANSLATE_NOOP("RubrText", "Language;Language"), "CD_IND_LINGUA"}, // 38
    {QT_TRANSLATE_NOOP("RubrText", "Email;Email;Email"), "CD_IND_EMAIL"}, // 39
    {QT_TRANSLATE_NOOP("RubrText", "Www;WWW;Web site"), "CD_IND_WWW"}, // 40
    {QT_TRANSLATE_NOOP("RubrText", "DateOfBirth;Birth;Date of birth"), "CD_IND_DATANASCITA"}, // 41
    {QT_TRANSLATE_NOOP("RubrText", "DateNotify;Notify;Notify date"), "CD_IND_DATAAVVISA"}, // 42
    {QT_TRANSLATE_NOOP("RubrText", "CreditLimit;Limit;Credit limit"), "CD_IND_LIMITEDICREDITO"}, // 43
    {QT_TRANSLATE_NOOP("RubrText", "RecurringAmount;Recurring;RecurringAmount"), "CD_IND_IMPORTORICORRENTE"}, // 44
    {QT_TRANSLATE_NOOP("RubrText", "BankName;Bank name;Bank name"), "CD_IND_BANK_NAME"}, // 45
    {QT_TRANSLATE_NOOP("RubrText", "BankAccount;Bank account;Bank account"), "CD_IND_BANK_ACCOUNT"}, // 46
    {QT_TRANSLATE_NOOP("RubrText", "BankClearing;Bank clearing;Bank clearing"), "CD_IND_BANK_CLEARING"}, // 47
    {QT_TRANSLATE_NOOP("RubrText", "Label"), "MENUITEM"}, // 48
    {QT_TRANSLATE_NOOP("RubrText", "<space>"), "SPAZIO"}, // 49
    {QT_TRANSLATE_NOOP("RubrText", "<return>"), "FINERIGA"}, // 50
    {QT_TRANSLATE_NOOP("RubrText", "<always return>"), "RIGAVUOTA"}, // 51
    {QT_TRANSLATE_NOOP("RubrText", ";"), "PUNTOVIRGOLA"}, // 52
};

} // namespace

// Delegates rather than repeating the look-up, so the range check and the table access exist in
// one place.
RubrText::RubrText(TextId id, int count)
    : RubrText("RubrText", id, count)
{
}

// The context replaces just the name under which Qt looks for translations; source and key still
// come from this table. The rows are marked for extraction under "RubrText" alone, so a derived
// type's own context needs its translations entered separately.
RubrText::RubrText(const char *context, TextId id, int count)
    : TextDef(context, count)
{
    // The signed conversion lets the test below reject negative ids as well as those past the end.
    const int index = static_cast<int>(id);
    // The limit follows the table: 53 rows admit 0 to 52. An id outside it returns before set,
    // leaving the base with the context and count it already received.
    if (index < 0 || index >= int(sizeof(kRubrTextEntries) / sizeof(kRubrTextEntries[0])))
        return;
    set(kRubrTextEntries[index].source, nullptr, kRubrTextEntries[index].key);
}
