/*
 * Turns numeric ids into translatable texts, with labels, captions and undo titles in one constant
 * table and errors, questions and progress messages in another. A constructor uses the id directly
 * as the index into its table and passes the entry found there to the TextDef base through set;
 * translation happens later, when the caller asks the finished object for it. The position of an
 * entry is therefore its identity, and gaps have to keep their place. An id outside the table, or
 * one that falls on a gap, still gives an object, but one whose texts were not set here.
 */
#include "base/messages/apptext.h"

namespace {

// One row of either table. The pointers refer to string literals, which live as long as the
// program, so nothing is owned or freed. Rows are filled by position, and since the three fields
// have the same type, two swapped values would compile without complaint. Rows are also found by
// position: taking out the gap at 3 in the first table would move APP_LINGUAPREDEFINITA from 5 to
// 4 and shift everything behind it. The array sizes are written out, so a row too many does not
// compile, while a missing one leaves a zeroed row at the end that reads as a gap.
struct Entry
{
    // The English wording, passed on exactly as it stands. Markers such as %1 are not filled in
    // here, so a change of wording has to keep the markers the callers fill:
    // CONVERSIONE_COLONNANONTENUTA, for instance, needs %1, %2 and %3. An ampersand, as in
    // "&Undo", is Qt's mark for a keyboard mnemonic. Entries such as "FileSize;File size" hold two
    // parts around a semicolon, and they too go on whole, without being split. Long messages are
    // written as adjacent literals, which the compiler joins, so the space at the end of the first
    // piece belongs to the text.
    const char *source;
    // A note that goes with the source text, null where none is needed. In these tables only ids
    // 80 to 86 of the first have one, "Composition", which gives short words such as "Default" or
    // "copy" their setting. In Qt's translation scheme such a comment is part of what identifies a
    // text, so changing it can part an entry from its existing translations just as changing the
    // source can. It does not make entries unique: 90, 95 and 103 have the same source and no
    // comment, and only their keys differ.
    const char *comment;
    // The symbolic name of the entry, and at the same time the sign that the entry exists: the
    // constructors test this field alone, and it is null only in the gaps. A new entry therefore
    // needs a key, or its text would be ignored however complete the rest is. The key says nothing
    // binding about the wording: WAIT_PASTERIGHE shows "Redo rows". The lookup here does not
    // search by key either; it goes by number.
    const char *key;
};

// Indexed by id; gaps are ids the table does not list.
const Entry kAppTextEntries[162] = {
    {"", nullptr, "EMPTY"}, // 0
    {"B", nullptr, "ICON_BOLD_TEXT"}, // 1
    {"Read only", nullptr, "CAPTION_FILEREADONLY"}, // 2
    {nullptr, nullptr, nullptr}, // 3
    {nullptr, nullptr, nullptr}, // 4
    {"Default language", nullptr, "APP_LINGUAPREDEFINITA"}, // 5
    {nullptr, nullptr, nullptr}, // 6
    {"Beta (for test)", nullptr, "VERSIONEBETA"}, // 7
    {nullptr, nullptr, nullptr}, // 8
    {nullptr, nullptr, nullptr}, // 9
    {nullptr, nullptr, nullptr}, // 10
    {nullptr, nullptr, nullptr}, // 11
    {nullptr, nullptr, nullptr}, // 12
    {nullptr, nullptr, nullptr}, // 13
    {"Reading file: please wait", nullptr, "WAIT_LETTURAFILE"}, // 14
    {"Saving file: please wait", nullptr, "WAIT_SALVATAGGIOFILE"}, // 15
    {"Copy rows", nullptr, "WAIT_COPIARIGHE"}, // 16
    {"Paste rows", nullptr, "WAIT_INCOLLARIGHE"}, // 17
    {"Delete rows", nullptr, "WAIT_ELIMINARIGHE"}, // 18
    {"Redo rows", nullptr, "WAIT_PASTERIGHE"}, // 19
    {"Preparing data: please wait", nullptr, "WAIT_OPERAZIONEINCORSO"}, // 20
    {"Layouting", nullptr, "WAIT_LAYOUT_IN_PROGRESS"}, // 21
    {"Save file", nullptr, "CAPTION_SALVA_FILE"}, // 22
    {"Open file", nullptr, "CAPTION_APRI_FILE"}, // 23
    {"Select file", nullptr, "CAPTION_SELEZIONA_FILE"}, // 24
    {"Extract;Extract", nullptr, "ESTRAI_NOMETAB"}, // 25
    {"FileInfo;Info file", nullptr, "STATISTICA_NOMETAB"}, // 26
    {"Insert column comparison value (* = all rows)", nullptr, "INPUT_TAB_ESTRAI"}, // 27
    {"MemorizedText;Memorized text", nullptr, "ESEMPI_NOMETAB"}, // 28
    {"Syskey;Syskey", nullptr, "SYSKEY_NOMETAB"}, // 29
    {"Base;Base", nullptr, "NOMEVISTABASE"}, // 30
    {"Complete;Complete", nullptr, "NOMEVISTACOMPLETA"}, // 31
    {"P", nullptr, "SEGNOPROTETTO"}, // 32
    {"Column", nullptr, "SEGNOCOL"}, // 33
    {"Row", nullptr, "SEGNORIGA"}, // 34
    {"Page", nullptr, "PAGINA"}, // 35
    {"Sum=", nullptr, "SOMMACELLE"}, // 36
    {"Count=", nullptr, "COUNTCELLE"}, // 37
    {"Table:", nullptr, "TOOLTIPTABELLA"}, // 38
    {"View:", nullptr, "TOOLTIPVISTA"}, // 39
    {"Go to first row", nullptr, "TOOLTIPFIRSTROW"}, // 40
    {"Go to last row", nullptr, "TOOLTIPLASTROW"}, // 41
    {"Select all", nullptr, "TOOLTIPSELALL"}, // 42
    {"Confirm", nullptr, "TOOLTIP_EDITCONFIRM"}, // 43
    {"Cancel", nullptr, "TOOLTIP_EDITCANCEL"}, // 44
    {"Toggle filter", nullptr, "TOOLTIP_EDITTOGGLEFILTER"}, // 45
    {"&Undo", nullptr, "UNDO_DEFAULT"}, // 46
    {"&Undo: %1", nullptr, "UNDO_COMPOSE"}, // 47
    {"No undo", nullptr, "UNDO_NIENTE"}, // 48
    {"&Redo", nullptr, "REDO_DEFAULT"}, // 49
    {"&Redo: %1", nullptr, "REDO_COMPOSE"}, // 50
    {"No redo", nullptr, "REDO_NIENTE"}, // 51
    {"Replace", nullptr, "UNDO_SOSTITUISCI"}, // 52
    {"Sort rows", nullptr, "UNDO_RIGHESORT"}, // 53
    {"Restore sort", nullptr, "UNDO_RIGHERIPRISTINASORT"}, // 54
    {"Extract rows", nullptr, "UNDO_RIGHEESTRAI"}, // 55
    {"Insert/Add rows", nullptr, "UNDO_RIGHEINSERISCI"}, // 56
    {"Delete rows", nullptr, "UNDO_RIGHECANCELLA"}, // 57
    {"Copy rows", nullptr, "UNDO_RIGHECOPIA"}, // 58
    {"Paste rows", nullptr, "UNDO_RIGHEINCOLLA"}, // 59
    {"Lock rows", nullptr, "UNDO_RIGHEBLOCCA"}, // 60
    {"Import", nullptr, "UNDO_RIGHEIMPORTA"}, // 61
    {"Duplicate", nullptr, "UNDO_RIGHEDUPLICATE"}, // 62
    {"Protect rows", nullptr, "UNDO_RIGHEPROTEGGI"}, // 63
    {"Unprotect rows", nullptr, "UNDO_RIGHESPROTEGGI"}, // 64
    {"Change row style", nullptr, "UNDO_RIGHESTILE"}, // 65
    {"Paste", nullptr, "UNDO_INCOLLA"}, // 66
    {"Cut", nullptr, "UNDO_TAGLIA"}, // 67
    {"Edit", nullptr, "UNDO_MODIFICA"}, // 68
    {"Macro", nullptr, "UNDO_MACRO"}, // 69
    {"Page break", nullptr, "UNDO_CAMBIOPAGINA"}, // 70
    {"Edit view", nullptr, "UNDO_MODIFICAVISTA"}, // 71
    {"Edit basic data", nullptr, "UNDO_MODIFICADATIBASE"}, // 72
    {"Merge files", nullptr, "UNDO_MERGE"}, // 73
    {"Rename", nullptr, "UNDO_RINOMINA"}, // 74
    {"Edit parameters %1", nullptr, "UNDO_MODIFICA_PARAM"}, // 75
    {"Change Report parameters", nullptr, "UNDO_MODIFICA_REPORT_PARAM"}, // 76
    {"Change Dialog parameters", nullptr, "UNDO_MODIFICA_DIALOG_PARAM"}, // 77
    {"E&xecute command", nullptr, "MACRO_ESEGUI_DEFAULT"}, // 78
    {"E&xecute command: %1", nullptr, "MACRO_ESEGUI_COMPOSE"}, // 79
    {"Default...", "Composition", "PREFERITI_APRI"}, // 80
    {"Create...", "Composition", "PREFERITI_CREA"}, // 81
    {"Default", "Composition", "PREFERITI_DEFAULT"}, // 82
    {"Manage compositions...", "Composition", "PREFERITI_GESTISCI"}, // 83
    {"Edit...", "Composition", "PREFERITI_MODIFICA"}, // 84
    {"copy", "Composition", "PREFERITI_SUFFISSO_COPIA"}, // 85
    {"From Zelmar %1", "Composition", "PREFERITI_DA_VERSIONE_PRECEDENTE"}, // 86
    {"Index;Index", nullptr, "CD_BASE_INDEX"}, // 87
    {"SysCod;SysCod", nullptr, "CD_BASE_SYSCOD"}, // 88
    {"Section;Section", nullptr, "CD_BASE_SECTION"}, // 89
    {"Description;Description", nullptr, "CD_BASE_DESCRIPTION"}, // 90
    {"SectionText;Section", nullptr, "CD_STAT_SECTION_TEXT"}, // 91
    {"Id;Id", nullptr, "CD_STAT_ID"}, // 92
    {"SectionXml;Section Xml", nullptr, "CD_STAT_SECTION_XML"}, // 93
    {"IdXml;ID Xml", nullptr, "CD_STAT_ID_XML"}, // 94
    {"Description;Description", nullptr, "CD_STAT_DESCRIPTION"}, // 95
    {"Value;Value", nullptr, "CD_STAT_VALUE"}, // 96
    {"ValueXml;Value Xml", nullptr, "CD_STAT_VALUE_XML"}, // 97
    {"Key1", nullptr, "CD_SYSKEY_ID_KEY1"}, // 98
    {"Key2", nullptr, "CD_SYSKEY_ID_KEY2"}, // 99
    {"Key3", nullptr, "CD_SYSKEY_ID_KEY3"}, // 100
    {"Value", nullptr, "CD_SYSKEY_ID_VALUE1"}, // 101
    {"Differences;Differences", nullptr, "CAPTION_TAB_DIFFERENZE"}, // 102
    {"Description;Description", nullptr, "CD_DIFF_DESCRIPTION"}, // 103
    {"Actual;Actual", nullptr, "CD_DIFF_VALUE_ACTUAL"}, // 104
    {"Previous;Previous", nullptr, "CD_DIFF_VALUE_PREC"}, // 105
    {"File info", nullptr, "STAT_TITOLO"}, // 106
    {"Base;Base", nullptr, "STAT_SECTION_BASE"}, // 107
    {"Date;Date", nullptr, "STAT_DATE"}, // 108
    {"Time;Time", nullptr, "STAT_TIME"}, // 109
    {"ProgramVersion;Program version", nullptr, "STAT_PROGRAMVERSION"}, // 110
    {"HashTotal;Total Hash", nullptr, "STAT_HASHTOTALE"}, // 111
    {"File", nullptr, "STAT_CARTELLA_NOME"}, // 112
    {"FileName;File Name", nullptr, "STAT_CARTELLA_FILE"}, // 113
    {"DateLastSaved;Date last saved", nullptr, "STAT_CARTELLA_SAVEDATE"}, // 114
    {"TimeLastSaved;Time last saved", nullptr, "STAT_CARTELLA_SAVETIME"}, // 115
    {"FileSize;File size", nullptr, "STAT_CARTELLA_FILESIZE"}, // 116
    {"FilePwdProtected;File password protected", nullptr, "STAT_CARTELLA_FILEPWDPROTECTED"}, // 117
    {"HeaderLeft;Header Left", nullptr, "STAT_CARTELLA_INTESTAZIONE1"}, // 118
    {"HeaderRight;Header Right", nullptr, "STAT_CARTELLA_INTESTAZIONE2"}, // 119
    {"DecimalsAmounts;Decimal points for amounts", nullptr, "STAT_CARTELLA_DECIMALIIMPORTI"}, // 120
    {"DecimalsAmountsCurrency;Decimal points for amounts in foreign currency", nullptr, "STAT_CARTELLA_DECIMALIIMPORTIDIVISA"}, // 121
    {"RoundingType;Rounding Type", nullptr, "STAT_CARTELLA_ARROTONDA05SU"}, // 122
    {"Language;Language in use", nullptr, "STAT_CARTELLA_LANGID_CURRENT"}, // 123
    {"LanguageCreation;Language used to create", nullptr, "STAT_CARTELLA_LANGID_CREAZIONE"}, // 124
    {"LanguageDesired;Desired language", nullptr, "STAT_CARTELLA_LANGID_DESIDERATA"}, // 125
    {"TableName;Table name", nullptr, "STAT_TABELLA_NOME"}, // 126
    {"TableNameXml;Xml Table name", nullptr, "STAT_TABELLA_NOMEXML"}, // 127
    {"TableHeader;Table header", nullptr, "STAT_TABELLA_HEADER"}, // 128
    {"CreateProgramVersion;Version Creation", nullptr, "STAT_PROGRAMVERSION_CREATED"}, // 129
    {"LastSavedProgramVersion;Version Last saved", nullptr, "STAT_PROGRAMVERSION_LASTSAVED"}, // 130
    {"MaxSavedProgramVersion;Version Max saved", nullptr, "STAT_PROGRAMVERSION_MAXSAVED"}, // 131
    {"FileType;Type", nullptr, "STAT_CREAZIONE_TIPO"}, // 132
    {"FileTypeGroup;Group type", nullptr, "STAT_CREAZIONE_GR"}, // 133
    {"FileTypeNumber;Number type", nullptr, "STAT_CREAZIONE_APP"}, // 134
    {"FileTypeVersion;Version type", nullptr, "STAT_CREAZIONE_VERSIONE"}, // 135
    {"FreeTexts;Free texts", nullptr, "STAT_VARIA_VARLIBERE"}, // 136
    {"Yes", nullptr, "STAT_VARIA_YES"}, // 137
    {"No", nullptr, "STAT_VARIA_NO"}, // 138
    {"CountRows;Number of rows", nullptr, "STAT_VARIA_RIGHE_NUMERO"}, // 139
    {"CountRowsWarning;Rows with messages", nullptr, "STAT_VARIA_RIGHE_WARNING"}, // 140
    {"CountRowsError;Rows with errors", nullptr, "STAT_VARIA_RIGHE_ERRORI"}, // 141
    {"CountRowsLocked;Locked rows", nullptr, "STAT_VARIA_RIGHEBLOCCATE"}, // 142
    {"CountRowsProtected;Protected rows", nullptr, "STAT_VARIA_RIGHEPROTETTE"}, // 143
    {"HashComplete;Hash complete", nullptr, "STAT_VARIA_HASHCOMPLETO"}, // 144
    {"HashRowsLocked;Hash rows locked", nullptr, "STAT_VARIA_HASHBLOCCATE"}, // 145
    {"TransactionLockUsed;Transaction lock is used", nullptr, "STAT_VARIA_HASHBLOCCOUSED"}, // 146
    {"TransactionLockValid;Transaction lock is valid", nullptr, "STAT_VARIA_HASHBLOCCOVALID"}, // 147
    {"TransactionLockPwdProtected;Transaction lock password protected", nullptr, "STAT_VARIA_HASHBLOCCOPWDPROTECTED"}, // 148
    {"LockTransactions;Lock Transactions", nullptr, "STAT_VARIA_LOCK_SECTION"}, // 149
    {"LockTransactions", nullptr, "STAT_VARIA_LOCK_TITOLO"}, // 150
    {"TabData", nullptr, "APPSYSTEM_NOMETAB_TABDATA"}, // 151
    {"TabSysinfo", nullptr, "APPSYSTEM_NOMETAB_TABSYSINFO"}, // 152
    {"Export", nullptr, "ARCHIVIA"}, // 153
    {"Export to %1", nullptr, "ARCHIVIA_TO"}, // 154
    {"Export file to %1", nullptr, "ARCHIVIA_FILE_TO"}, // 155
    {"Export rows to %1", nullptr, "ARCHIVIA_RIGHE_TO"}, // 156
    {"Create Pdf dossier", nullptr, "SALVA_FILE_PDF"}, // 157
    {"Description: %1", nullptr, "DESCRIPTION"}, // 158
    {"Xml name: %1", nullptr, "ID_XML"}, // 159
    {"The value already exists. Do you want to continue anyway?", nullptr, "RINOMINA_VALOREESISTENTE"}, // 160
    {"Index", nullptr, "EXPORT_HTML_INDEX"}, // 161
};

// Indexed by id; gaps are ids the table does not list.
const Entry kAppMsgEntries[121] = {
    {"The requested operation requires elevation (Run as administrator).", nullptr, "ERR_ADMIN_REQUIRED"}, // 0
    {"Invalid file format", nullptr, "ERR_FILENONVALIDO"}, // 1
    {"Error: No file name", nullptr, "ERR_MANCANOMEFILE"}, // 2
    {"Error: saving to disk not possible", nullptr, "ERR_FILENONSCRIVE"}, // 3
    {"Error: saving to disk not possible. Invalid file path or permission denied.", nullptr, "ERR_FILENONSCRIVE_PERCORSO"}, // 4
    {"Error: saving to disk not possible. File is open by another program or permission denied.", nullptr, "ERR_FILENONSCRIVE_LOCKED"}, // 5
    {"Error: cannot create backup file", nullptr, "ERR_IMPOSSIBILECREAREBILEBAK"}, // 6
    {"File already exists: Rewrite?", nullptr, "ERR_FILEGIAESISTERISCRIVI"}, // 7
    {nullptr, nullptr, nullptr}, // 8
    {"File is opened in read only mode", nullptr, "ERR_FILEREADONLY"}, // 9
    {"Error: File is open by another user or permission denied.", nullptr, "ERR_FILENONAPRE_LOCKED"}, // 10
    {"Undefined error", nullptr, "ERR_SCONOSCIUTO"}, // 11
    {"That command cannot be used on multiple selections", nullptr, "ERR_SELEZIONENONCONTIGUA"}, // 12
    {"Source and destination area don't match", nullptr, "ERR_ZONACOPIADIVERSA"}, // 13
    {"Destination goes beyond table limits", nullptr, "ERR_ZONACOPIAGRANDE"}, // 14
    {"Protected cell: cannot delete or edit.", nullptr, "ERR_CELLAPROT"}, // 15
    {"Protected columns or rows: cannot delete or edit.", nullptr, "ERR_COLRIGHEPROT"}, // 16
    {"Protected rows: cannot delete or edit", nullptr, "ERR_RIGHEPROT"}, // 17
    {"Locked rows: impossible to unprotect", nullptr, "ERR_RIGHEBLOCCATE"}, // 18
    {"Protected columns: cannot delete or edit", nullptr, "ERR_COLPROT"}, // 19
    {"Text not found", nullptr, "ERR_TESTONONTROV"}, // 20
    {"Protected table: cannot add or delete rows", nullptr, "ERR_TABPROT"}, // 21
    {"Error during row sort: cannot continue", nullptr, "ERR_SORTRIGHE"}, // 22
    {"Infinite loop: impossible to calculate totals", nullptr, "ERR_RICORSIONEINF"}, // 23
    {"Upper value has reached maximum allowed", nullptr, "ERR_SUPERIOREMAX"}, // 24
    {"Lower value has reached minimum allowed", nullptr, "ERR_INFERIOREMIN"}, // 25
    {"Row length has reached maximum allowed: data not saved", nullptr, "ERR_MAXLUNCAMPO"}, // 26
    {"Invalid date", nullptr, "ERR_DATAINESATTA"}, // 27
    {"Invalid time", nullptr, "ERR_ORAINESATTA"}, // 28
    {"Must be a numeric value", nullptr, "ERR_VALNUMERICO"}, // 29
    {"Error: unknown column type", nullptr, "ERR_SCONOSCIUTOCAMPODATI"}, // 30
    {"Column not found: probably relates to a file created with a previous version", nullptr, "ERR_LOCKCOL"}, // 31
    {"Error", nullptr, "ERR_STAMPAERRORE"}, // 32
    {"Maximum number of open files reached: please close one file", nullptr, "ERR_MAXAPPLICAZIONI"}, // 33
    {"Insufficient memory: cannot carry out operation", nullptr, "ERR_MEMORIAINSUFF"}, // 34
    {"Impossible to give a file the same name as an open file", nullptr, "ERR_APPGIACARICATA"}, // 35
    {"No search text has been specified", nullptr, "ERR_NESSUNTESTOCERCA"}, // 36
    {"Column not found", nullptr, "ERR_CAMPONONTROVATO"}, // 37
    {"Cannot open file: incompatible type or version", nullptr, "ERR_APPNONSUPPORTATA"}, // 38
    {"File not available", nullptr, "ERR_APPNONDISPONIBILE"}, // 39
    {"Invalid password", nullptr, "ERR_PASSWORDERRATA"}, // 40
    {"New passwords are not the same", nullptr, "ERR_NUOVAPASSWORDDIVERSA"}, // 41
    {"Maximum number of attempts to introduce password has been reached", nullptr, "ERR_PASSWORDESAURITITENTATIVI"}, // 42
    {"New value not valid for this column", nullptr, "ERR_RINOMINA_VALORENONVALIDO"}, // 43
    {nullptr, nullptr, nullptr}, // 44
    {nullptr, nullptr, nullptr}, // 45
    {nullptr, nullptr, nullptr}, // 46
    {"Language directory not found.\nReinstall the program.", nullptr, "ERR_PATHLANGDLLNONTROVATO"}, // 47
    {"The system or language files cannot be opened.", nullptr, "ERR_LANGFILECANTOPEN"}, // 48
    {"Error creating Pdf file", nullptr, "ERR_ERRORECREAZIONEPDF"}, // 49
    {"Applications incompatible: impossible to proceed with merge.", nullptr, "ERR_ZELAPPDIVERSE"}, // 50
    {"Cannot find recurring transactions to copy", nullptr, "ERR_RIGHEESEMPINONTROVATE"}, // 51
    {"COMMAND ERROR:", nullptr, "ERR_CMDERROR"}, // 52
    {"File not found: %1", nullptr, "ERR_CMDFILENONTROVATO"}, // 53
    {"Table not found: %1", nullptr, "ERR_CMDTABNONTROVATA"}, // 54
    {"Column not found: %1", nullptr, "ERR_CMDCOLNONTROVATA"}, // 55
    {"Row not found", nullptr, "ERR_CMDRIGANONTROVATA"}, // 56
    {"Comparison column not found", nullptr, "ERR_CMDCOLCONFRNONTROVATA"}, // 57
    {"Comparison value not found", nullptr, "ERR_CMDVALORECONFRNONTROVATO"}, // 58
    {"Command not valid: %1", nullptr, "ERR_CMDCOMANDONONVALIDO"}, // 59
    {"Parameter not valid: %1", nullptr, "ERR_CMDPARAMNONVALIDO"}, // 60
    {nullptr, nullptr, nullptr}, // 61
    {"After these changes a Global Recalculation is advisable.", nullptr, "MODIFRICALCOLA"}, // 62
    {"Opening file: %1", nullptr, "APERTURAFILE"}, // 63
    {"Reading file: %1", nullptr, "LETTURAFILE"}, // 64
    {"Saving file: %1", nullptr, "SALVAFILE"}, // 65
    {"Replace file with new version?\nIt will not be possible to open the file with the previous version of the software any more.", nullptr, "SALVAFILEPRECEDENTE"}, // 66
    {"The document %1 has been modified.\nDo you want to save your changes?", nullptr, "SALVAREZELAPP"}, // 67
    {"Previous version file. Still want to continue?", nullptr, "VERSIONEPRECEDENTE"}, // 68
    {"File of a more recent version (%1). There might be some incompatible data.", nullptr, "VERSIONEPIURECENTE"}, // 69
    {"Newer file version (%1). Impossible to read the data.", nullptr, "VERSIONEPIURECENTENUM"}, // 70
    {"It is strongly advised to update the program before opening this file.\nContinue opening the file?", nullptr, "VERSIONEFILECHANGED_AGGIORNA"}, // 71
    {"A new program version is available. Go to the download site?", nullptr, "VERSIONEPIURECENTEDISPONIBILE"}, // 72
    {"The program is up to date.", nullptr, "VERSIONEPIURECENTEINSTALLATA"}, // 73
    {"It was not possible to check the last available version. Check your internet settings.", nullptr, "VERSIONEPIURECENTEIMPVERIFICARE"}, // 74
    {"This file was saved with version 8 and contains new functionalities that are not supported in this version.\nContinue opening the file?", nullptr, "VERSIONE8INCOMPATIBILITA"}, // 75
    {"Warning: this operation cannot be cancelled. Still want to continue?", nullptr, "NESSUNUNDODOPO"}, // 76
    {"Continue to copy recurring transactions?", nullptr, "RIPRENDIRIGHEESEMPI"}, // 77
    {"File saved with another set of characters. Do you wish to convert?", nullptr, "TRANSLATECHARCODEPAGE"}, // 78
    {"Totalization group not found", nullptr, "GRUPPOTOTNONTR"}, // 79
    {"Recalculation interrupted", nullptr, "RICALCOLOINTER"}, // 80
    {"Recalculation in progress", nullptr, "RICALCOLOINCORSO"}, // 81
    {"Level 1 has been found more than once", nullptr, "PIUDIUNLIVELLOUNO"}, // 82
    {"Data preparation", nullptr, "PREPARADATI"}, // 83
    {"Exporting data", nullptr, "ESPORTADATI"}, // 84
    {"Data conversion", nullptr, "CONVERSIONEDATI"}, // 85
    {"Restore", nullptr, "RIPRISTINODATI"}, // 86
    {"Impossible to merge file with itself", nullptr, "NONUNIONESESTESSA"}, // 87
    {"Warning: the two accounting files are not of exactly the same type. \nData loss is possible. Continue anyway?", nullptr, "UINIONELIVELLIDIVERSI"}, // 88
    {"Copy file properties too (headers)?", nullptr, "UINIONECOPIADATIBASE"}, // 89
    {"Insert date", nullptr, "INSERIREDATA"}, // 90
    {"Create new file (copy data)", nullptr, "CONVERTINUOVA"}, // 91
    {"Cannot modify Windows register (it is necessary being the administrator)", nullptr, "REGISTRYSOFTWAREEXT"}, // 92
    {"File conversion from version: %1", nullptr, "CONVERSIONE_VER"}, // 93
    {"File with extension considered unsecure: cannot open link", nullptr, "CANNOTOPENLINK_UNSECUREEXT"}, // 94
    {nullptr, nullptr, nullptr}, // 95
    {nullptr, nullptr, nullptr}, // 96
    {nullptr, nullptr, nullptr}, // 97
    {nullptr, nullptr, nullptr}, // 98
    {nullptr, nullptr, nullptr}, // 99
    {nullptr, nullptr, nullptr}, // 100
    {nullptr, nullptr, nullptr}, // 101
    {nullptr, nullptr, nullptr}, // 102
    {nullptr, nullptr, nullptr}, // 103
    {nullptr, nullptr, nullptr}, // 104
    {nullptr, nullptr, nullptr}, // 105
    {"There is no default printer selected.", nullptr, "STAMPANTE_NON_INSTALLATA"}, // 106
    {"Text length exceeds layout size.", nullptr, "LAYOUT_TEXT_EXCEEDS_SIZE"}, // 107
    {nullptr, nullptr, nullptr}, // 108
    {nullptr, nullptr, nullptr}, // 109
    {"Language files, or language directory 'LangDll' not found", nullptr, "LANGDLLNONTROVATO"}, // 110
    {"Add new functionality", nullptr, "TXT_AGGIUNGINUOVAFUNZIONALITA"}, // 111
    {"Excel export: maximum number of cell names reached", nullptr, "CONVTOEXCEL_RAGGIUNTOLIMITENAMEDRANGE"}, // 112
    {"Different applications", nullptr, "ZELAPPDIVERSE"}, // 113
    {"File conversion: the texts of column \"%1\" (field %2) of table \"%3\" are not kept: the current "
     "application has no column for them",
     nullptr, "CONVERSIONE_COLONNANONTENUTA"}, // 114
    {"The texts of column \"%1\" (field %2) of table \"%3\" are not kept: the table has no free user column "
     "left for them",
     nullptr, "UNIONE_COLONNASENZANUMERO"}, // 115
    {"File conversion: rows of table \"%1\" are not kept: the current application protects the table", nullptr,
     "CONVERSIONE_TABELLAPROTETTA"}, // 116
    {"File conversion: the texts of field %1 of table \"%2\" are not kept: the old file shows them in no column "
     "and the current application has no column for them",
     nullptr, "CONVERSIONE_CAMPOSENZACOLONNA"}, // 117
    {"File is not a document of this program: saving a document does not replace it.", nullptr,
     "ERR_FILENONDOCUMENTO"}, // 118
    {"File is a document of this program: an export or a log does not replace it.", nullptr,
     "ERR_FILEDOCUMENTO"}, // 119
    {"File of a previous version: it is replaced only once it is kept as a backup copy (.bak).", nullptr,
     "ERR_FILEPRECEDENTESENZABAK"}, // 120
};

} // namespace

// Builds a label from its number: id 65 gives "Change row style" with the key UNDO_RIGHESTILE, the
// title the table model puts on the undo step of a style change. The base is constructed first
// with the group name and count, so both are set even when no entry is found. The count plays no
// part in choosing the entry; it is only handed on.
AppText::AppText(TextId id, int count)
    : TextDef("AppText", count)
{
    // The id can come from a plain number as well as from a named constant: resetRowsConUndo and
    // resetCellsConUndo cast an int to TextId. The enum type is therefore no proof that the value
    // lies inside the table, and as a signed int it can be tested at both ends.
    const int index = static_cast<int>(id);
    // The limit is computed from the array, so it follows when the table grows: with 162 entries
    // the ids 0 to 161 pass, while -1 and 162 leave here. The size is cast to int to keep the
    // comparison between signed values. Leaving a constructor early is not a failure; the caller
    // gets a complete object with its group name and count, to which no entry was given.
    if (index < 0 || index >= int(sizeof(kAppTextEntries) / sizeof(kAppTextEntries[0])))
        return;
    // Must stay behind the range test, since the index is used unchecked here. The reference
    // avoids a copy, and the entry outlives the object because the table is static.
    const Entry &e = kAppTextEntries[index];
    // A gap, such as id 3 or 4, passes the range test but has null in all three fields. Skipping
    // set keeps those null pointers out of the base and leaves the object as it would be for an id
    // out of range, so a caller need not tell the two cases apart.
    if (e.key)
        set(e.source, e.comment, e.key);
}

// Does for messages what AppText does for labels, with a numbering of its own: 20 is "Preparing
// data: please wait" there and "Text not found" here, so a bare number means nothing without its
// class. The group name given to the base differs as well, which keeps the two sets apart. The
// progress step of the table model comes through here: PREPARADATI is entry 83, and translating it
// starts from "Data preparation".
AppMsg::AppMsg(TextId id, int count)
    : TextDef("AppMsg", count)
{
    // Converted to int for the same reason as in AppText, so that a value cast from a number can
    // be tested below zero as well as above the end.
    const int index = static_cast<int>(id);
    // The limit has to come from this table and not from the longer one of the labels: here 120 is
    // the last id and 121 already leaves, whereas the other limit would let ids up to 161 read
    // past the end. A message added at the end needs the written array size raised, but no change
    // in this test.
    if (index < 0 || index >= int(sizeof(kAppMsgEntries) / sizeof(kAppMsgEntries[0])))
        return;
    // Only read from, like the whole table, so messages can be built at the same time in several
    // threads as far as this lookup is concerned.
    const Entry &e = kAppMsgEntries[index];
    // The gaps are larger here, with 95 to 105 as the longest run. A message that is to use one of
    // these numbers has to replace the null row in its place; inserting a row instead would push
    // STAMPANTE_NON_INSTALLATA from 106 to 107 and give each later id the text of its neighbour.
    if (e.key)
        set(e.source, e.comment, e.key);
}
