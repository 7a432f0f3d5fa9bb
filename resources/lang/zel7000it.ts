<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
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
        <translation>Italian</translation>
    </message>
    <message>
        <source>enu</source>
        <comment>Language three characters abbreviation</comment>
        <translation>ita</translation>
    </message>
    <message>
        <source>English</source>
        <comment>Language name in the locale language</comment>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>Locale in form of language_COUNTRY, where language is a lowercase, two-letter ISO 639 language code, and country is an uppercase, two-letter ISO 3166 country code</comment>
        <translation>it_IT</translation>
    </message>
</context>
<context>
    <name>SystemText</name>
    <message>
        <source>Zelmar Accounting</source>
        <comment>Localised application name</comment>
        <translation>Zelmar Contabilità</translation>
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
    <name>SystemMsg</name>
    <message>
        <source>File not found</source>
        <translation>File non trovato</translation>
    </message>
    <message>
        <source>Deleting not permitted</source>
        <translation>Cancellazione non permessa</translation>
    </message>
    <message>
        <source>Deleting error</source>
        <translation>Errore di cancellazione</translation>
    </message>
</context>
<context>
    <name>AppText</name>
    <message>
        <source>Read only</source>
        <translation>Sola lettura</translation>
    </message>
    <message>
        <source>Default language</source>
        <translation>Lingua predefinita</translation>
    </message>
    <message>
        <source>Reading file: please wait</source>
        <translation>Lettura file: attendere</translation>
    </message>
    <message>
        <source>Saving file: please wait</source>
        <translation>Salvataggio file: attendere</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Salva file</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Apri file</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>Seleziona file</translation>
    </message>
    <message>
        <source>Extract;Extract</source>
        <translation>Extract;Estrai</translation>
    </message>
    <message>
        <source>Base;Base</source>
        <translation>Base;Base</translation>
    </message>
    <message>
        <source>Complete;Complete</source>
        <translation>Complete;Completa</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Colonna</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Riga</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Pagina</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>&amp;Undo: %1</source>
        <translation>&amp;Annulla: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ripeti</translation>
    </message>
    <message>
        <source>&amp;Redo: %1</source>
        <translation>&amp;Ripeti: %1</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>Elimina righe</translation>
    </message>
    <message>
        <source>Copy rows</source>
        <translation>Copia righe</translation>
    </message>
    <message>
        <source>Paste rows</source>
        <translation>Incolla righe</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>Composition</comment>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Export to %1</source>
        <translation>Esporta in %1</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Indice</translation>
    </message>
</context>
<context>
    <name>AppMsg</name>
    <message>
        <source>Invalid file format</source>
        <translation>Formato file non valido</translation>
    </message>
    <message>
        <source>Error: No file name</source>
        <translation>Errore: manca il nome del file</translation>
    </message>
    <message>
        <source>Error: saving to disk not possible</source>
        <translation>Errore: impossibile salvare su disco</translation>
    </message>
    <message>
        <source>Undefined error</source>
        <translation>Errore non definito</translation>
    </message>
    <message>
        <source>Invalid date</source>
        <translation>Data non valida</translation>
    </message>
    <message>
        <source>Invalid time</source>
        <translation>Ora non valida</translation>
    </message>
    <message>
        <source>Must be a numeric value</source>
        <translation>Deve essere un valore numerico</translation>
    </message>
    <message>
        <source>Cannot open file: incompatible type or version</source>
        <translation>Impossibile aprire il file: tipo o versione incompatibile</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Password non valida</translation>
    </message>
    <message>
        <source>Language directory not found.
Reinstall the program.</source>
        <translation>Cartella delle lingue non trovata.
Reinstallare il programma.</translation>
    </message>
    <message>
        <source>COMMAND ERROR:</source>
        <translation>ERRORE COMANDO:</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>File non trovato: %1</translation>
    </message>
    <message>
        <source>Table not found: %1</source>
        <translation>Tabella non trovata: %1</translation>
    </message>
    <message>
        <source>Column not found: %1</source>
        <translation>Colonna non trovata: %1</translation>
    </message>
    <message>
        <source>Row not found</source>
        <translation>Riga non trovata</translation>
    </message>
    <message>
        <source>Command not valid: %1</source>
        <translation>Comando non valido: %1</translation>
    </message>
    <message>
        <source>Parameter not valid: %1</source>
        <translation>Parametro non valido: %1</translation>
    </message>
    <message>
        <source>The document %1 has been modified.
Do you want to save your changes?</source>
        <translation>Il documento %1 è stato modificato.
Salvare le modifiche?</translation>
    </message>
    <message>
        <source>The program is up to date.</source>
        <translation>Il programma è aggiornato.</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
</TS>
