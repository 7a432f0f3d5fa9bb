<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>LangModuleInfo</name>
    <message>
        <source>7.0.0.0</source>
        <comment>Language file version</comment>
        <translation>7.0.0.0</translation>
    </message>
    <message>
        <source>English</source>
        <comment>Language name in english</comment>
        <translation>French</translation>
    </message>
    <message>
        <source>enu</source>
        <comment>Language three characters abbreviation</comment>
        <translation>fra</translation>
    </message>
    <message>
        <source>English</source>
        <comment>Language name in the locale language</comment>
        <translation>Français</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>Locale in form of language_COUNTRY, where language is a lowercase, two-letter ISO 639 language code, and country is an uppercase, two-letter ISO 3166 country code</comment>
        <translation>fr_FR</translation>
    </message>
</context>
<context>
    <name>SystemText</name>
    <message>
        <source>Zelmar Accounting</source>
        <comment>Localised application name</comment>
        <translation>Zelmar Comptabilité</translation>
    </message>
    <message>
        <source>Zelmar</source>
        <comment>Main windows caption</comment>
        <translation>Zelmar</translation>
    </message>
    <message>
        <source>Zelmar</source>
        <comment>Print preview caption</comment>
        <translation>Zelmar</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>CambiBaseWindow</name>
    <message>
        <source>Exchange&amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Create new exchange rate series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sort by date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by c&amp;urrency</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CassaBaseWindow</name>
    <message>
        <source>&amp;Enhanced statement...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;nhanced statement with groups...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File from previous year</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloseTabButton</name>
    <message>
        <source>Close Tab</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContaBaseWindow</name>
    <message>
        <source>Account&amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account&amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Swiss VAT reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;ock transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ustomers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Su&amp;ppliers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open invoices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open invoices by &amp;due date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Statement...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Payment reminders...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;ttings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account/Category &amp;cards...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account &amp;cards...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Journal by period...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recalculate &amp;group totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recheck accounting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for transaction &amp;difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Enhanced balance sheet...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En&amp;hanced balance sheet with groups...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accounting reports...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;VAT/Sales tax report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effective method...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat tax rate method...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import to accounting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sort transactions by date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;how expiry dates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;curring transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add link...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lock transactions...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;how lock info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unlock transactions...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create &amp;transaction for exchange rate variation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create &amp;New Year...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updat&amp;e opening balances...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file lies outside the folder of the document. Write it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XBRL instance (*.xbrl *.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import filter %1 was not found; nothing was imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import filter %1 needs a file; nothing was imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only tar archives (also gzip-compressed) can be read: %1; nothing was imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A temporary file cannot be created: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No statement was taken from the archive %1; nothing was imported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAbout</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patents and legal notices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homepage %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This software uses %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAvvisaMessaggi</name>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Don&apos;t warn</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgBloccaRegistrazioni</name>
    <message>
        <source>Lock transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Date of new lock (inclusive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password &amp;confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of  lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progressive Hash</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgContBaseImpostazioniBase</name>
    <message>
        <source>File and accounting properties</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgContaCopia</name>
    <message>
        <source>Accounting copy options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep &amp;Opening balances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep &amp;Transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep &amp;Recurring transactions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgConvertToPdfBase</name>
    <message>
        <source>Print rows to Pdf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCopiaEmail</name>
    <message>
        <source>Semicolon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carriage return</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDatiTabExport</name>
    <message>
        <source>Export rows to txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fo&amp;rmat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display file immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Selected rows only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visible columns only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;lumn header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unicode (Utf-8)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDatiTabImport</name>
    <message>
        <source>Import rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fo&amp;rmat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import data from clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Autocomplete values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;lumn headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unicode (Utf-8)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDefTabStampa</name>
    <message>
        <source>Page Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Header left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H&amp;eader right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Margins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Shrink page to printable area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include in printout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page &amp;numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Page headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print ti&amp;me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;able name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Column headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ro&amp;w numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large f&amp;ont</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page brea&amp;k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font si&amp;ze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Shrink to page width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As on scr&amp;een</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print black and white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print lan&amp;dscape</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDoppiaBaseImpostazioniBase</name>
    <message>
        <source>File and accounting properties</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDoppiaRiportaSaldi</name>
    <message>
        <source>Carry forward new balances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carry forward account opening balances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Balance Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profit &amp;and Loss Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;ff balance sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost centers CC&amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost centers CC&amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost centers CC&amp;3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allocation profit/loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total to allocate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amounts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDoppiaRiprendiCassa</name>
    <message>
        <source>Import cash/bank transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In accounting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination accoun&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial document &amp;number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start date (inclusive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;End date (inclusive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No period grouping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Monthly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By Semes&amp;ter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quarterly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yearly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;ne transaction per account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDoppiabaseStampaColonne</name>
    <message>
        <source>Print Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts Table Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories Table Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounting Amounts [A]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget Amounts [B]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDoppiabaseStampaColonneLista</name>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[A] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[B] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;total&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDoppiabaseStampaColonneProp</name>
    <message>
        <source>Column Properties:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDoppiabaseStampa_2JC</name>
    <message>
        <source>Chart of accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgFilesList</name>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t have more than %1 files in the list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgGestisciFiltri</name>
    <message>
        <source>Manage filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Di&amp;sable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modify...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete the filter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only user&apos;s filters can be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot import the filter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filter can&apos;t be used to &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save filters to &apos;%1&apos;, check the access rights to the folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to the update server, check the internet connection and retry later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upgrade was successful.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;bort update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgGestisciFiltriCartella</name>
    <message>
        <source>Manage JavaScripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter to add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgGiornalePerPeriodo</name>
    <message>
        <source>Journal by period</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgHelpPageViewer</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgImportaCambi</name>
    <message>
        <source>Import Exchange rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Substitute exchange rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add rows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgImportaCodIva</name>
    <message>
        <source>Import VAT codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add new codes and new groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace all rows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgImportaConti</name>
    <message>
        <source>Import accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;nclude Cost centers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd new accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace text description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;eplace opening balance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgImportaFile</name>
    <message>
        <source>Import to accounting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import &amp;accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import catego&amp;ries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import VAT Co&amp;des</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;mport exchange rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Im&amp;port data from clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unicode (Utf-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage &amp;filters...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgImportaMov</name>
    <message>
        <source>Import to accounting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start date (inclusive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;End date (inclusive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Autocomplete values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;utocomplete contra account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete the transactions with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial document &amp;number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination accoun&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Group transactions by invoice number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dest&amp;ination account for balance differences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgImpostazioniBase</name>
    <message>
        <source>Program options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negative numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show negative numbers in red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display start page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show recently used files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit table with single click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autocomplete text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add up during selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number of undo operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart fill rows limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autosave (in minutes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create backup copy (.bak)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extensions of files considered secure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgImpostazioniClientiFornitori</name>
    <message>
        <source>Suppliers Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customers Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgInputBox</name>
    <message>
        <source>Select value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgInputBoxLista</name>
    <message>
        <source>Select value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgIvaCh</name>
    <message>
        <source>Swiss VAT tax report - effective method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgIvaChASaldo</name>
    <message>
        <source>Swiss VAT tax report - flat tax rate method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgListaCampi</name>
    <message>
        <source>Name is empty or already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name Xml is empty or already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System column: cannot delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgListaViste</name>
    <message>
        <source>Name is empty or already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name Xml is empty or already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System view: cannot delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNumerazionePagina</name>
    <message>
        <source>Page numbering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add prefix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNuovaVista</name>
    <message>
        <source>&amp;View name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View name &amp;Xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNuovoCampo</name>
    <message>
        <source>&amp;Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &amp;Xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Data type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New column [%1]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOrdinaRighe</name>
    <message>
        <source>First key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third key</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferiti</name>
    <message>
        <source>Compositions %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferitoEdit</name>
    <message>
        <source>Composition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPrintPreview2</name>
    <message>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create P&amp;df...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to &amp;Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page numbering...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/ %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; canceled.</source>
        <comment>&apos;Operation&apos; canceled.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; done.</source>
        <comment>&apos;Operation&apos; done.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProspettoBase</name>
    <message>
        <source>Accounting report</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgReportGruppiBase</name>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header And Footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Margins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subdivision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgReportSemplice</name>
    <message>
        <source>Enhanced statement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgReportSempliceGruppi</name>
    <message>
        <source>Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enhanced statement with groups</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgRiassuntoIva</name>
    <message>
        <source>VAT/Sales tax report</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgRichiami</name>
    <message>
        <source>Payment Reminders</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgRubricaStampa</name>
    <message>
        <source>Labels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSaveAndDisplay</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display file immediately</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSchedaClientiFornitori</name>
    <message>
        <source>Invoices issued to customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All customers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Only selected customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoices received from suppliers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All suppliers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Only selected supplier</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSchedaConto</name>
    <message>
        <source>Account/Category cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No account selected.
Select at least one account.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSingleEntryJournal</name>
    <message>
        <source>Single entry journal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgStileRiga</name>
    <message>
        <source>Modify style</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTextViewer</name>
    <message>
        <source>Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create P&amp;df...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTreeTabBase</name>
    <message>
        <source>Composition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgXbrl</name>
    <message>
        <source>Export to Xbrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxonomy &amp;schema file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Namespace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Entity identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifier s&amp;cheme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taxonomy schema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML schema (*.xsd);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgZelCartellaCreaNuova</name>
    <message>
        <source>Create new file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Examples/Templates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgZelCartellaImpostazioniBase</name>
    <message>
        <source>File and accounting properties</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgZelCartellaImpostazioniNuova</name>
    <message>
        <source>Outline to create new file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Decimal points for amounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal points for amounts in &amp;foreign currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rounding Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Addresses columns in the accounts table</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DoppiaBaseWindow</name>
    <message>
        <source>&amp;Enhanced balance sheet...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En&amp;hanced balance sheet with groups...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File from previous year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;talian VAT reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterTools</name>
    <message>
        <source>Import rows in table %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File cannot be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This document asks to run the script
%1
Run it only if you trust the script. Run it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows cannot be imported into table %1: its rows are computed or protected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlexBaseWindow</name>
    <message>
        <source>P&amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recalculate Formula (F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recalculate Movimenti</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputDialog</name>
    <message>
        <source>Enter password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(max: %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuFiltriCartella</name>
    <message>
        <source>JavaScripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execute JavaScript...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage JavaScripts...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;JavaScripts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PayrollBaseWindow</name>
    <message>
        <source>P&amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recalculate Formula (F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recalculate Movimenti</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferitiNameValidator</name>
    <message>
        <source>Name is already used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name can&apos;t be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name can&apos;t be a reserved name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QFileListModel</name>
    <message>
        <source>File &quot;%1&quot; doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResocontoIvaCh2011</name>
    <message>
        <source>Swiss VAT report - effective method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResocontoIvaChASaldo2011</name>
    <message>
        <source>Swiss VAT report - flat rate method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ru2App</name>
    <message>
        <source>Agree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deny</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RubrBaseWindow</name>
    <message>
        <source>Label&amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cop&amp;y email list...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabColori</name>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContBaseArchiviaInclude2</name>
    <message>
        <source>Include</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechec&amp;k accounting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Periods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acc&amp;ounts/Categories by period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;VAT/Sales tax report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create periods for the whole &amp;year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Max number of periods</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContBaseBase</name>
    <message>
        <source>Accounting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;pening date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Closing date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic c&amp;urrency</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContBaseIndirizzi</name>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zip / City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State / Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web / Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone / Fax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fiscal number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAT/Sales tax number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContBaseIva</name>
    <message>
        <source>VAT/Sales tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAT Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAT/Sales tax rounding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost center 1 (CC1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost center 2 (CC2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost center 3 (CC3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use transaction amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use amount inclusive VAT/Sales tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use amount without VAT/Sales tax</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContBaseMulti</name>
    <message>
        <source>Currency 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exchange rate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContBaseOpzioni</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Transaction date required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;ecalculate totals manually (F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File from previous year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Smart fill with transactions from previous year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use the minus sign (-) as segments separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Records (+/-) cost centers according to the category</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContCassaProspetto</name>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exclude accounts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContCassaStampaColonneCategorie</name>
    <message>
        <source>Profit and loss statement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabContCassaStampaColonneConti</name>
    <message>
        <source>Account numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% of row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance sheet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabConvertToExcelBase</name>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display file immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create &amp;cell names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create &amp;table names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use names Xml (English)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Protect tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export selection only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabConvertToHtmlBase</name>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display file immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File creation options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export selection only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabConvertToHtmlOptions</name>
    <message>
        <source>Html Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use &amp;stylesheet CSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use predefined stylesheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;External stylesheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include s&amp;tylesheet within Html file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;visible columns only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table wit&amp;h border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colu&amp;mns with headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preserve &amp;page breaks within the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as &amp;data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabConvertToIncludeBase</name>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechec&amp;k all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &amp;info table</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabConvertToPdfBase</name>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display file immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File creation options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include page &amp;numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restart numbering for each section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include &amp;date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page &amp;size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export selection only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabConvertToXmlBase</name>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display file immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stylesheet XSLT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;visible columns only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Include view list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;as data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export selection only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDatiView</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select composition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit composition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;nsert copied cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a&amp;ll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy from abo&amp;ve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xecute command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert rows...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add rows...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate ro&amp;ws...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cop&amp;y rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete rows...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In&amp;sert copied rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pr&amp;otect rows...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unprot&amp;ect rows...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search &amp;next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rena&amp;me...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go to...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to &amp;original row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort ro&amp;ws...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ex&amp;tract rows...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import rows...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Columns setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Views setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;8 points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1&amp;0 points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1&amp;2 points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1&amp;4 points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12 &amp;points bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14 p&amp;oints bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify default st&amp;yle...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate row &amp;height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate all &amp;row heights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;set all row heights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pa&amp;ge break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open invoice link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiaBaseMulti</name>
    <message>
        <source>Foreign currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xchange rate valid even from basic currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account for exch&amp;ange rate profit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account for exchange rate &amp;loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Decimal points Currency 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseProspetto</name>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;As on Accounts table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;ccounts by class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;External accounting report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouping co&amp;lumn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ignal missing grouping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show group totals only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseStampa</name>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print c&amp;over page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print dat&amp;e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print page numbe&amp;rs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column header (Balance / Profit and Loss)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Current year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previo&amp;us year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liabili&amp;ties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reve&amp;nue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off Balance Sheet Assets(&amp;5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off Balance Sheet Liabilities(&amp;6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Loss in Liabilities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 cla&amp;sses per page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include in printout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acc&amp;ount number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percenta&amp;ges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts with &amp;zero balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foreign currenc&amp;y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;vious year balances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts wit&amp;h transactions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseStampaColonneDefault</name>
    <message>
        <source>Account numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% of row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foreign currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year-to-date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profit and loss statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only foreign currency amounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All amounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseStampaColonneIntestazioni</name>
    <message>
        <source>Headers and Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display as a total column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseStampaDevelopers</name>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseStampaIncludi</name>
    <message>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts with &amp;zero balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts wit&amp;h transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups with zero &amp;balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Empty rows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseStampaPagina</name>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;period and/or subdivision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print page &amp;numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;cover page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseStampaSezioniJC</name>
    <message>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;As on Accounts table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;External accounting report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouping column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ignal missing grouping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide &amp;section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide &amp;child rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide current &amp;row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sho&amp;w as account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start on new &amp;page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total &amp;group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alternative text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gr&amp;oup for % calculation (%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Determined by software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use default for report</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDoppiabaseStampaVariantiBudget</name>
    <message>
        <source>Budget Variant</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabImpostazioniClientiFornitori</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Group or account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoices are &amp;due</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day(s) after receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Include transactions from previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>year(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Warn about duplicate numbers from same customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Link to the invoice document</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabIvaChASaldo</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. vat rate (code 321)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. vat  rate (code 331)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. vat rate (code 320 - until 31.12.2010)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. vat  rate (code 330 - until 31.12.2010)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabLayout</name>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Page orientation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabMargini</name>
    <message>
        <source>Margins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Increase margins to printable area</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabOpzioniIva</name>
    <message>
        <source>VAT/Sales tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include &amp;transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include totals by Acc&amp;ount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include totals by &amp;Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include totals by Pe&amp;rcentage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include un&amp;used codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use own (Group, Gr) grouping &amp;scheme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort transactions &amp;by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partial report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only co&amp;de specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only &amp;group specified</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabProspettoBase</name>
    <message>
        <source>Include accounts &amp;with transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include accounts with &amp;0 balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xclude groups without accounts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabReportSemplice</name>
    <message>
        <source>Enhanced statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row &amp;4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Initial date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Final &amp;date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previo&amp;us year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;nitial page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;End of page after Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include in printout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acc&amp;ount number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts with &amp;zero balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percenta&amp;ges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts wit&amp;h transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;vious year balances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Da&amp;te</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Budget balances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page numbe&amp;rs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabRichiami</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Only customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in&amp;voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only over&amp;due invoices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ustomer balance detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include in printout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Page heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Summary table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;1. reminder is sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day(s) after due date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;2. reminder is sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day(s) after 1. reminder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;3. reminder is sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day(s) after 2. reminder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After printout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Create reminder transactions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSchedaContoBase</name>
    <message>
        <source>Accounts/Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost c&amp;enters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Deselect all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphabetic &amp;order</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSchedaContoOpzioni</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lines before end of page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One account per &amp;page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat &amp;column&apos;s headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include &amp;accounts with no transactions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSelezionaDaLista</name>
    <message>
        <source>Sort column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSelezionaPeriodo</name>
    <message>
        <source>Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start date (inclusive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End date (inclusive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSelezionaSuddivisionePeriodo</name>
    <message>
        <source>Subdivision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Subdivision by period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Only segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create periods for the whole &amp;year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Totals column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Max number of divisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subdivision by se&amp;gment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tota&amp;ls column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum number of divisions is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Select all)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSingleEntryJournal</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add opening transactions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabStile</name>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Style property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ignore line formatting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabStileNumeri</name>
    <message>
        <source>Number Formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Divide by 1,000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;cents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;zero amounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Negative numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in &amp;red</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabTesti</name>
    <message>
        <source>Texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key can&apos;t be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key is already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key can&apos;t be changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename key</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabZelCartellaBase</name>
    <message>
        <source>File properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabZelCartellaPassword</name>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm old password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabZelCartellaVaria</name>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creation language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WdgMessageList</name>
    <message>
        <source>Go to row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recheck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WdgPreferiti</name>
    <message>
        <source>Compositions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetPreferiti</name>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WinStartPage</name>
    <message>
        <source>Start page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;openfile&quot; style=&quot;font-size: large; text-decoration:none&quot;&gt;%1&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;createnew&quot; style=&quot;font-size: large; text-decoration:none&quot;&gt;%1&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>News</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing new.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No news: the program was started without network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No news: fetching news is switched off in the program options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No news yet: none could be fetched from the internet so far.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelDataWindow</name>
    <message>
        <source>Export f&amp;ile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This function is not yet implemented</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installed mail program is incompatible with this program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To send the file via mail, attach the file &apos;%1&apos; to the mail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelInputDateDlg</name>
    <message>
        <source>Select date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelInputFileDlg</name>
    <message>
        <source>Select file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelLineEdit</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelMessageBox</name>
    <message>
        <source>Don&apos;t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zel70</name>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close &amp;all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File and accounting properties...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page set&amp;up...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create P&amp;df...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print p&amp;review...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send file via &amp;Email...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear list recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add to favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit list favorites...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy from above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recheck accounting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &amp;info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add ne&amp;w functionalities...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Create file copy...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;onvert to new file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge &amp;file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Program options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne&amp;xt window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warnin&amp;g messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Acoustic signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;User&apos;s guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Check for updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Support center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Favorite files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; canceled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close a&amp;ll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File and accounting proper&amp;ties...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send file via E&amp;mail...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Op&amp;en folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopTool</name>
    <message>
        <source>The file was written, but no program could be started to display it. It is here:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program could be started to show the folder. It is here:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program could be started to open the file. It is here:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mail program could be started to write a mail to this address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program could be started to open the address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; ended with an error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; ended with an error (exit code %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder may not have been shown. It is here:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file may not have been opened. It is here:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail to this address may not have been written:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address may not have been opened:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was written, but it may not have been displayed. It is here:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WdgProgress</name>
    <message>
        <source>&apos;%1&apos; canceled.</source>
        <comment>&apos;Operation&apos; canceled.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; failed.</source>
        <comment>&apos;Operation&apos; failed.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; done.</source>
        <comment>&apos;Operation&apos; done.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
