<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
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
        <translation>German</translation>
    </message>
    <message>
        <source>enu</source>
        <comment>Language three characters abbreviation</comment>
        <translation>deu</translation>
    </message>
    <message>
        <source>English</source>
        <comment>Language name in the locale language</comment>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>Locale in form of language_COUNTRY, where language is a lowercase, two-letter ISO 639 language code, and country is an uppercase, two-letter ISO 3166 country code</comment>
        <translation>de_DE</translation>
    </message>
</context>
<context>
    <name>SystemText</name>
    <message>
        <source>Zelmar Accounting</source>
        <comment>Localised application name</comment>
        <translation>Zelmar Buchhaltung</translation>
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
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Deleting not permitted</source>
        <translation>Löschen nicht erlaubt</translation>
    </message>
    <message>
        <source>Deleting error</source>
        <translation>Fehler beim Löschen</translation>
    </message>
</context>
<context>
    <name>AppText</name>
    <message>
        <source>Read only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Default language</source>
        <translation>Standardsprache</translation>
    </message>
    <message>
        <source>Reading file: please wait</source>
        <translation>Datei wird gelesen: bitte warten</translation>
    </message>
    <message>
        <source>Saving file: please wait</source>
        <translation>Datei wird gespeichert: bitte warten</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Extract;Extract</source>
        <translation>Extract;Auszug</translation>
    </message>
    <message>
        <source>Base;Base</source>
        <translation>Base;Basis</translation>
    </message>
    <message>
        <source>Complete;Complete</source>
        <translation>Complete;Vollständig</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo: %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Redo: %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>Zeilen löschen</translation>
    </message>
    <message>
        <source>Copy rows</source>
        <translation>Zeilen kopieren</translation>
    </message>
    <message>
        <source>Paste rows</source>
        <translation>Zeilen einfügen</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>Composition</comment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export to %1</source>
        <translation>Exportieren nach %1</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
</context>
<context>
    <name>AppMsg</name>
    <message>
        <source>Invalid file format</source>
        <translation>Ungültiges Dateiformat</translation>
    </message>
    <message>
        <source>Error: No file name</source>
        <translation>Fehler: kein Dateiname</translation>
    </message>
    <message>
        <source>Error: saving to disk not possible</source>
        <translation>Fehler: Speichern auf Datenträger nicht möglich</translation>
    </message>
    <message>
        <source>Undefined error</source>
        <translation>Undefinierter Fehler</translation>
    </message>
    <message>
        <source>Invalid date</source>
        <translation>Ungültiges Datum</translation>
    </message>
    <message>
        <source>Invalid time</source>
        <translation>Ungültige Zeit</translation>
    </message>
    <message>
        <source>Must be a numeric value</source>
        <translation>Muss ein numerischer Wert sein</translation>
    </message>
    <message>
        <source>Cannot open file: incompatible type or version</source>
        <translation>Datei kann nicht geöffnet werden: inkompatibler Typ oder Version</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Ungültiges Passwort</translation>
    </message>
    <message>
        <source>Language directory not found.
Reinstall the program.</source>
        <translation>Sprachverzeichnis nicht gefunden.
Programm neu installieren.</translation>
    </message>
    <message>
        <source>COMMAND ERROR:</source>
        <translation>BEFEHLSFEHLER:</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Table not found: %1</source>
        <translation>Tabelle nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Column not found: %1</source>
        <translation>Spalte nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Row not found</source>
        <translation>Zeile nicht gefunden</translation>
    </message>
    <message>
        <source>Command not valid: %1</source>
        <translation>Befehl ungültig: %1</translation>
    </message>
    <message>
        <source>Parameter not valid: %1</source>
        <translation>Parameter ungültig: %1</translation>
    </message>
    <message>
        <source>The document %1 has been modified.
Do you want to save your changes?</source>
        <translation>Das Dokument %1 wurde geändert.
Änderungen speichern?</translation>
    </message>
    <message>
        <source>The program is up to date.</source>
        <translation>Das Programm ist auf dem neuesten Stand.</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
