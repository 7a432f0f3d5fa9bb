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
</TS>
