<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CApplication</name>
    <message>
        <source>No Password</source>
        <translation>Kein Passwort</translation>
    </message>
    <message>
        <source>Your choice not to be warned again
could not be stored.</source>
        <translation>Ihre Wahl, nicht mehr gewarnt zu werden,
konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>No backup of the data file
could be made before this change:
%1

Make the change anyway?</source>
        <translation>Vor dieser Änderung konnte keine
Sicherung der Datendatei angelegt werden:
%1

Trotzdem ändern?</translation>
    </message>
    <message>
        <source>No backup could be made, and the change was not wanted without one.</source>
        <translation>Es konnte keine Sicherung angelegt werden, und die Änderung war ohne sie nicht gewünscht.</translation>
    </message>
    <message>
        <source>Data File</source>
        <translation>Datendatei</translation>
    </message>
    <message>
        <source>

Pavelin runs without it
and stores nothing.</source>
        <translation>

Pavelin läuft ohne sie
und speichert nichts.</translation>
    </message>
    <message>
        <source>

Pavelin shows what it holds
and stores no change.</source>
        <translation>

Pavelin zeigt, was sie enthält,
und speichert keine Änderung.</translation>
    </message>
    <message>
        <source>The settings could not be stored.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Nothing is stored: the data file cannot be opened.</source>
        <translation>Nichts wird gespeichert: die Datendatei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Read-only: no change is stored.</source>
        <translation>Nur Lesen: Änderungen werden nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>CCatCombo</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>CDlgColourSlct</name>
    <message>
        <source>Select Colour</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation>&amp;Eigene</translation>
    </message>
</context>
<context>
    <name>CDlgConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Background Colours</source>
        <translation>Hintergrundfarben</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Ung.</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Ger.</translation>
    </message>
    <message>
        <source>Auto Lockout</source>
        <translation>Automatisch sperren</translation>
    </message>
    <message>
        <source>Enable Autolock</source>
        <translation>Autosperre ein</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Password settings</source>
        <translation>Passwort-Einstellungen</translation>
    </message>
    <message>
        <source>Show &quot;No password&quot; warning.</source>
        <translation>Warnung „Kein Passwort“ zeigen.</translation>
    </message>
    <message>
        <source>Cleartext password entry.</source>
        <translation>Passwort im Klartext eingeben.</translation>
    </message>
    <message>
        <source>Strong protection</source>
        <translation>Starker Schutz</translation>
    </message>
    <message>
        <source>Lock when minimised</source>
        <translation>Beim Minimieren sperren</translation>
    </message>
    <message>
        <source>Clear copies after</source>
        <translation>Kopien löschen nach</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Copied texts leave the clipboard after this many seconds, and at lock and quit.</source>
        <translation>Kopierte Texte verlassen die Zwischenablage nach so vielen Sekunden sowie beim Sperren und Beenden.</translation>
    </message>
</context>
<context>
    <name>CDlgCustomColour</name>
    <message>
        <source>Custom Colour</source>
        <translation>Eigene Farbe</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
</context>
<context>
    <name>CDlgFileOpen</name>
    <message>
        <source>Directory:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation>Aus Datei importieren</translation>
    </message>
    <message>
        <source>Export to File</source>
        <translation>In Datei exportieren</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>CDlgImportMap</name>
    <message>
        <source>Import from</source>
        <translation>Importieren aus</translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>Windows-1252</source>
        <translation>Windows-1252</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Goes to:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Replace them by Latin-1 text</source>
        <translation>Durch Latin-1-Text ersetzen</translation>
    </message>
    <message>
        <source>Skip records already stored</source>
        <translation>Vorhandene Einträge auslassen</translation>
    </message>
    <message>
        <source>Protect the categories it fills</source>
        <translation>Die befüllten Kategorien schützen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Cannot store: %1</source>
        <translation>Nicht speicherbar: %1</translation>
    </message>
    <message>
        <source>The note would be too long: not imported.</source>
        <translation>Die Notiz wäre zu lang: nicht importiert.</translation>
    </message>
    <message>
        <source>Holds characters that cannot be stored.</source>
        <translation>Enthält Zeichen, die nicht gespeichert werden können.</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>CLatin1Validator</name>
    <message>
        <source>%1 cannot be stored</source>
        <translation>%1 kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Too long: at most %1 characters fit here</source>
        <translation>Zu lang: hier passen höchstens %1 Zeichen</translation>
    </message>
</context>
<context>
    <name>CPavelinWindow</name>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Entsperrt</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import from...</source>
        <translation>Importieren aus...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export for KeePassXC</source>
        <translation>Für KeePassXC exportieren</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Utility</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New record (%1)</source>
        <translation>Neuer Eintrag (%1)</translation>
    </message>
    <message>
        <source>The window&apos;s size could not be stored
for the next start.</source>
        <translation>Die Fenstergröße konnte für den nächsten
Start nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Merge from...</source>
        <translation>Zusammenführen aus...</translation>
    </message>
    <message>
        <source>Shows the records whose texts or category contain this (Ctrl+F); Ctrl+B and Ctrl+C copy the user name and the password of the current row</source>
        <translation>Zeigt die Einträge, deren Texte oder Kategorie dies enthalten (Strg+F); Strg+B und Strg+C kopieren Benutzernamen und Passwort der aktuellen Zeile</translation>
    </message>
    <message>
        <source>Search Notes and Protected Texts</source>
        <translation>Notizen und geschützte Texte durchsuchen</translation>
    </message>
    <message>
        <source>The search box also searches fields 4 to 6 and the note while the data is unlocked</source>
        <translation>Das Suchfeld durchsucht auch die Felder 4 bis 6 und die Notiz, solange die Daten entsperrt sind</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again.</source>
        <translation>Die Datendatei wurde von einem anderen Programm ersetzt (einem Dateisynchronisierer?) und neu eingelesen.</translation>
    </message>
</context>
<context>
    <name>CQPEDialog</name>
    <message>
        <source>Enter Password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>No Password</source>
        <translation>Kein Passwort</translation>
    </message>
    <message>
        <source>You have not set a password.</source>
        <translation>Sie haben kein Passwort gesetzt.</translation>
    </message>
    <message>
        <source>Until you have set a password,
your data is not secure.</source>
        <translation>Solange Sie kein Passwort gesetzt haben,
sind Ihre Daten nicht sicher.</translation>
    </message>
    <message>
        <source>Show this warning in the future.</source>
        <translation>Diese Warnung künftig zeigen.</translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation>Passwort setzen</translation>
    </message>
    <message>
        <source>Old password</source>
        <translation>Altes Passwort</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Neues Passwort bestätigen</translation>
    </message>
    <message>
        <source>All records will be stored unencrypted. Remove the password?</source>
        <translation>Alle Einträge werden unverschlüsselt gespeichert. Passwort entfernen?</translation>
    </message>
</context>
<context>
    <name>CRecord</name>
    <message>
        <source>This record is damaged.</source>
        <translation>Dieser Eintrag ist beschädigt.</translation>
    </message>
</context>
<context>
    <name>CStrengthMeter</name>
    <message>
        <source>Very weak</source>
        <translation>Sehr schwach</translation>
    </message>
    <message>
        <source>Weak</source>
        <translation>Schwach</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Very strong</source>
        <translation>Sehr stark</translation>
    </message>
    <message>
        <source>Strength: %1 (about %2 bits)</source>
        <translation>Stärke: %1 (etwa %2 Bit)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>CWordList</name>
    <message>
        <source>cannot read the word list %1: %2 (it comes with Debian&apos;s diceware package)</source>
        <translation>die Wortliste %1 kann nicht gelesen werden: %2 (sie kommt mit Debians Paket diceware)</translation>
    </message>
    <message>
        <source>cannot read the word list %1: %2</source>
        <translation>die Wortliste %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not the EFF long word list of %2 different words</source>
        <translation>%1 ist nicht die lange EFF-Wortliste mit %2 verschiedenen Wörtern</translation>
    </message>
</context>
<context>
    <name>CdlgAbout</name>
    <message>
        <source>About Pavelin</source>
        <translation>Über Pavelin</translation>
    </message>
    <message>
        <source>A personal safe for passwords</source>
        <translation>Ein persönlicher Safe für Passwörter</translation>
    </message>
    <message>
        <source>and other secrets.</source>
        <translation>und andere Geheimnisse.</translation>
    </message>
    <message>
        <source>Made by the Pavelin team.</source>
        <translation>Vom Pavelin-Team.</translation>
    </message>
</context>
<context>
    <name>CdlgCategoryEdit</name>
    <message>
        <source>Edit Category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>First field</source>
        <translation>Feld 1</translation>
    </message>
    <message>
        <source>Password protect data in this
category for the following fields:</source>
        <translation>Daten dieser Kategorie in diesen
Feldern mit Passwort schützen:</translation>
    </message>
    <message>
        <source>Field 2</source>
        <translation>Feld 2</translation>
    </message>
    <message>
        <source>Field 3</source>
        <translation>Feld 3</translation>
    </message>
    <message>
        <source>Field 4</source>
        <translation>Feld 4</translation>
    </message>
    <message>
        <source>Field 5</source>
        <translation>Feld 5</translation>
    </message>
    <message>
        <source>Field 6</source>
        <translation>Feld 6</translation>
    </message>
    <message>
        <source>A category with this name
already exists.
Please use another name.</source>
        <translation>Eine Kategorie mit diesem Namen
gibt es schon.
Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>No more categories can be made.</source>
        <translation>Es können keine weiteren Kategorien angelegt werden.</translation>
    </message>
    <message>
        <source>Unable to add password
protection.
Please unlock the data first.</source>
        <translation>Passwortschutz kann nicht
hinzugefügt werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>Unable to remove password
protection.
Please unlock the data first.</source>
        <translation>Passwortschutz kann nicht
entfernt werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>The records of this category
will be stored unencrypted.
Remove the password protection?</source>
        <translation>Die Einträge dieser Kategorie
werden unverschlüsselt gespeichert.
Passwortschutz entfernen?</translation>
    </message>
    <message>
        <source>Unable to store the category.</source>
        <translation>Die Kategorie kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Discard your changes
to this category?</source>
        <translation>Ihre Änderungen an dieser
Kategorie verwerfen?</translation>
    </message>
</context>
<context>
    <name>CdlgCategorySelect</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
</context>
<context>
    <name>CdlgChgPassword</name>
    <message>
        <source>The old password you
entered is incorrect.</source>
        <translation>Das alte Passwort, das Sie
eingegeben haben, ist falsch.</translation>
    </message>
    <message>
        <source>The new passwords you
entered do not match.</source>
        <translation>Die neuen Passwörter, die Sie
eingegeben haben, stimmen nicht überein.</translation>
    </message>
    <message>
        <source>The new password holds
a character that cannot
be stored.</source>
        <translation>Das neue Passwort enthält
ein Zeichen, das nicht
gespeichert werden kann.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) of the data file were
made before this change and still
open as before it.

Replace them by one
made now?</source>
        <translation>
            <numerusform>%n Sicherung der Datendatei wurde
vor dieser Änderung angelegt und
öffnet sich noch wie vorher.

Durch eine jetzt angelegte
ersetzen?</numerusform>
            <numerusform>%n Sicherungen der Datendatei wurden
vor dieser Änderung angelegt und
öffnen sich noch wie vorher.

Durch eine jetzt angelegte
ersetzen?</numerusform>
        </translation>
    </message>
    <message>
        <source>The old backups could not
all be replaced:
%1</source>
        <translation>Die alten Sicherungen konnten
nicht alle ersetzt werden:
%1</translation>
    </message>
    <message>
        <source>The new password holds
a control character,
which cannot be typed.</source>
        <translation>Das neue Passwort enthält
ein Steuerzeichen, das sich
nicht eintippen lässt.</translation>
    </message>
</context>
<context>
    <name>CdlgGenerator</name>
    <message>
        <source>Generate Password</source>
        <translation>Passwort erzeugen</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>Lower case a-z</source>
        <translation>Kleinbuchstaben a-z</translation>
    </message>
    <message>
        <source>Upper case A-Z</source>
        <translation>Großbuchstaben A-Z</translation>
    </message>
    <message>
        <source>Digits 0-9</source>
        <translation>Ziffern 0-9</translation>
    </message>
    <message>
        <source>Symbols !#$%&amp;*+-?@</source>
        <translation>Symbole !#$%&amp;*+-?@</translation>
    </message>
    <message>
        <source>No look-alikes: 0 O o 1 l I |</source>
        <translation>Keine Verwechselbaren: 0 O o 1 l I |</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>The system gives no
random numbers.</source>
        <translation>Das System liefert keine
Zufallszahlen.</translation>
    </message>
    <message>
        <source>Entropy: %1 bits</source>
        <translation>Entropie: %1 Bit</translation>
    </message>
    <message>
        <source>Proposed password</source>
        <translation>Vorgeschlagenes Passwort</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>From the EFF long list
(7776 words, 12.9 bits each)</source>
        <translation>Aus der langen EFF-Liste
(7776 Wörter, je 12,9 Bit)</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Trenner:</translation>
    </message>
    <message>
        <source>space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>- hyphen</source>
        <translation>- Bindestrich</translation>
    </message>
    <message>
        <source>. dot</source>
        <translation>. Punkt</translation>
    </message>
    <message>
        <source>_ underscore</source>
        <translation>_ Unterstrich</translation>
    </message>
    <message>
        <source>The word list cannot be read:
%1</source>
        <translation>Die Wortliste ist nicht lesbar:
%1</translation>
    </message>
    <message>
        <source>Words:</source>
        <translation>Wörter:</translation>
    </message>
</context>
<context>
    <name>CdlgRecordEdit</name>
    <message>
        <source>View Record</source>
        <translation>Eintrag ansehen</translation>
    </message>
    <message>
        <source>New Record</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>Edit Record</source>
        <translation>Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Unable to edit an
encrypted record.
Please unlock the data first.</source>
        <translation>Ein verschlüsselter Eintrag
kann nicht bearbeitet werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>Unable to edit a
damaged record: its
sealed texts were changed.
It can only be deleted.</source>
        <translation>Ein beschädigter Eintrag kann
nicht bearbeitet werden: seine
versiegelten Texte wurden geändert.
Er kann nur gelöscht werden.</translation>
    </message>
    <message>
        <source>Delete Record?</source>
        <translation>Eintrag löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete
the: </source>
        <translation>Wollen Sie wirklich den
Eintrag: </translation>
    </message>
    <message>
        <source>
record ?</source>
        <translation>
löschen?</translation>
    </message>
    <message>
        <source>Unable to delete an
encrypted record.
Please unlock the data first.</source>
        <translation>Ein verschlüsselter Eintrag
kann nicht gelöscht werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>Unable to delete the record.</source>
        <translation>Der Eintrag kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Unable to save the record.</source>
        <translation>Der Eintrag kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Unable to add an
encrypted record.
Please unlock the data first.</source>
        <translation>Ein verschlüsselter Eintrag
kann nicht hinzugefügt werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Unable to copy an
encrypted text.
Please unlock the data first.</source>
        <translation>Ein verschlüsselter Text
kann nicht kopiert werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>Generate a password (Ctrl+G)</source>
        <translation>Ein Passwort erzeugen (Strg+G)</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>Makes the record editable</source>
        <translation>Macht den Eintrag bearbeitbar</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Deletes the record, after asking</source>
        <translation>Löscht den Eintrag nach einer Rückfrage</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <source>The data was locked.
Your changes are kept.

Unlock to go on</source>
        <translation>Die Daten wurden gesperrt.
Änderungen bleiben erhalten.

Entsperren, um fortzufahren</translation>
    </message>
    <message>
        <source>The data was locked.
Please unlock it to go on
with your changes.</source>
        <translation>Die Daten wurden gesperrt.
Bitte entsperren, um mit den
Änderungen fortzufahren.</translation>
    </message>
    <message>
        <source>Discard your changes
to this record?</source>
        <translation>Ihre Änderungen an diesem
Eintrag verwerfen?</translation>
    </message>
    <message>
        <source>A record with no text
is not stored.
Please type a title.</source>
        <translation>Ein Eintrag ohne Text
wird nicht gespeichert.
Bitte einen Titel eingeben.</translation>
    </message>
    <message>
        <source>Was: %1</source>
        <translation>Vorher: %1</translation>
    </message>
    <message>
        <source>Unable to move a record
into an encrypted category.
Please unlock the data first.</source>
        <translation>Ein Eintrag kann nicht in eine
verschlüsselte Kategorie
verschoben werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open in the web browser</source>
        <translation>Im Webbrowser öffnen</translation>
    </message>
    <message>
        <source>The web browser could not
be opened.</source>
        <translation>Der Webbrowser konnte
nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>Den Code kopieren</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>CheckDataFile</name>
    <message>
        <source>the file cannot be used: %1</source>
        <translation>die Datei kann nicht benutzt werden: %1</translation>
    </message>
    <message>
        <source>the records cannot all be walked: %1</source>
        <translation>die Einträge können nicht alle durchlaufen werden: %1</translation>
    </message>
    <message>
        <source>key 0: the settings record is %1 bytes, not %2</source>
        <translation>Schlüssel 0: der Einstellungseintrag hat %1 Bytes, nicht %2</translation>
    </message>
    <message>
        <source>key %1: the category record is %2 bytes, not %3</source>
        <translation>Schlüssel %1: der Kategorieeintrag hat %2 Bytes, nicht %3</translation>
    </message>
    <message>
        <source>key %1: the category record cannot be read: %2</source>
        <translation>Schlüssel %1: der Kategorieeintrag kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>key %1: the category record holds id %2, but its key is that of id %3</source>
        <translation>Schlüssel %1: der Kategorieeintrag trägt die Nummer %2, sein Schlüssel aber ist der von Nummer %3</translation>
    </message>
    <message>
        <source>key %1: the category does not load</source>
        <translation>Schlüssel %1: die Kategorie lädt nicht</translation>
    </message>
    <message>
        <source>key %1: the password record is not loaded: %2</source>
        <translation>Schlüssel %1: der Passworteintrag ist nicht geladen: %2</translation>
    </message>
    <message>
        <source>there is no settings record (key 0): the program and the other commands take the file for damaged and change nothing</source>
        <translation>es gibt keinen Einstellungseintrag (Schlüssel 0): das Programm und die anderen Befehle halten die Datei für beschädigt und ändern nichts</translation>
    </message>
    <message>
        <source>the category range marker (key 100) is missing: no category loads</source>
        <translation>die Kategoriebereichsmarke (Schlüssel 100) fehlt: keine Kategorie lädt</translation>
    </message>
    <message>
        <source>the record range marker (key 1000) is missing: no record loads</source>
        <translation>die Eintragsbereichsmarke (Schlüssel 1000) fehlt: kein Eintrag lädt</translation>
    </message>
</context>
<context>
    <name>ConflictCopies</name>
    <message>
        <source>cannot make the folder %1: %2</source>
        <translation>der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>%1 was moved aside, but the move may not survive a power cut: %2</source>
        <translation>%1 wurde beiseitegelegt, aber das übersteht vielleicht keinen Stromausfall: %2</translation>
    </message>
    <message>
        <source>cannot move %1 aside: %2</source>
        <translation>%1 kann nicht beiseitegelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot move %1 aside: too many merged copies of that name</source>
        <translation>%1 kann nicht beiseitegelegt werden: zu viele zusammengeführte Kopien dieses Namens</translation>
    </message>
</context>
<context>
    <name>CpvConfig</name>
    <message>
        <source>Others can read %1,
and it cannot be changed: %2</source>
        <translation>Andere können %1 lesen,
und das lässt sich nicht ändern: %2</translation>
    </message>
    <message>
        <source>Others could read %1;
it is now private to you.</source>
        <translation>Andere konnten %1 lesen;
jetzt ist sie nur für Sie lesbar.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be used:
there is no file object.</source>
        <translation>Die Datendatei %1 kann nicht benutzt werden:
es gibt kein Dateiobjekt.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be created:
%2</source>
        <translation>Die Datendatei %1 kann nicht angelegt werden:
%2</translation>
    </message>
    <message>
        <source>The file %1 is not a Pavelin data file
or is damaged. %2</source>
        <translation>Die Datei %1 ist keine Pavelin-Datendatei
oder ist beschädigt. %2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be opened:
%2</source>
        <translation>Die Datendatei %1 kann nicht geöffnet werden:
%2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be read:
%2</source>
        <translation>Die Datendatei %1 kann nicht gelesen werden:
%2</translation>
    </message>
    <message>
        <source>The data file %1 is open for reading only:
%2</source>
        <translation>Die Datendatei %1 ist nur zum Lesen geöffnet:
%2</translation>
    </message>
    <message>
        <source>The settings in %1 cannot be read:
%2</source>
        <translation>Die Einstellungen in %1 können nicht gelesen werden:
%2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be used:
%2</source>
        <translation>Die Datendatei %1 kann nicht benutzt werden:
%2</translation>
    </message>
    <message>
        <source>The data file %1 is damaged:
%2</source>
        <translation>Die Datendatei %1 ist beschädigt:
%2</translation>
    </message>
    <message>
        <source>its header names no index block,
but it holds %1 block(s).</source>
        <translation>ihr Kopf nennt keinen Indexblock,
sie enthält aber %1 Block/Blöcke.</translation>
    </message>
    <message>
        <source>it holds records but no settings record (key 0).</source>
        <translation>sie enthält Einträge, aber keinen Einstellungseintrag (Schlüssel 0).</translation>
    </message>
    <message>
        <source>The data file %1 cannot be written:
%2</source>
        <translation>Die Datendatei %1 kann nicht geschrieben werden:
%2</translation>
    </message>
    <message>
        <source>The data folder of %1 cannot be made:
%2</source>
        <translation>Der Datenordner von %1 kann nicht angelegt werden:
%2</translation>
    </message>
    <message>
        <source>the category range marker (key 100) is missing</source>
        <translation>die Kategoriebereichsmarke (Schlüssel 100) fehlt</translation>
    </message>
    <message>
        <source>the record range marker (key 1000) is missing</source>
        <translation>die Eintragsbereichsmarke (Schlüssel 1000) fehlt</translation>
    </message>
    <message>
        <source>The data file %1 is damaged: %2. What it holds is read by its keys; nothing can be changed in it.</source>
        <translation>Die Datendatei %1 ist beschädigt: %2. Ihr Inhalt wird Schlüssel für Schlüssel gelesen; darin kann nichts geändert werden.</translation>
    </message>
</context>
<context>
    <name>CpvListView</name>
    <message>
        <source>C</source>
        <translation>K</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation>Passwort setzen</translation>
    </message>
    <message>
        <source>The password was not changed.</source>
        <translation>Das Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Field 1</source>
        <translation>Feld 1</translation>
    </message>
    <message>
        <source>Field 2</source>
        <translation>Feld 2</translation>
    </message>
    <message>
        <source>Field 3</source>
        <translation>Feld 3</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Unable to copy an
encrypted text.
Please unlock the data first.</source>
        <translation>Ein verschlüsselter Text
kann nicht kopiert werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>Deleting Category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Unable to delete the
&quot;</source>
        <translation>Die Kategorie
„</translation>
    </message>
    <message>
        <source>&quot;
category, as it contains records.</source>
        <translation>“
kann nicht gelöscht werden, da sie Einträge enthält.</translation>
    </message>
    <message>
        <source>
Delete the records first.</source>
        <translation>
Bitte erst die Einträge löschen.</translation>
    </message>
    <message>
        <source>Delete Category?</source>
        <translation>Kategorie löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete
the: </source>
        <translation>Wollen Sie wirklich die
Kategorie: </translation>
    </message>
    <message>
        <source>
category ?</source>
        <translation>
löschen?</translation>
    </message>
    <message>
        <source>Unable to delete the category.</source>
        <translation>Die Kategorie kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Enter the password to
switch strong protection
on.</source>
        <translation>Geben Sie das Passwort ein,
um den starken Schutz
einzuschalten.</translation>
    </message>
    <message>
        <source>Enter the password to
switch strong protection
off.</source>
        <translation>Geben Sie das Passwort ein,
um den starken Schutz
auszuschalten.</translation>
    </message>
    <message>
        <source>Password Incorrect</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>The password you entered
is incorrect.</source>
        <translation>Das eingegebene Passwort
ist falsch.</translation>
    </message>
    <message>
        <source>Unable to switch strong
protection; nothing was
changed.</source>
        <translation>Starker Schutz kann nicht
umgeschaltet werden; es wurde
nichts geändert.</translation>
    </message>
    <message>
        <source>Unable to store the desktop settings.</source>
        <translation>Die Desktop-Einstellungen können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Unable to store the settings.</source>
        <translation>Die Einstellungen können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>verborgen</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>-- CORRUPT RECORD --</source>
        <translation>-- BESCHÄDIGTER EINTRAG --</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and cannot be read again; your record was not stored.</source>
        <translation>Die Datendatei wurde von einem anderen Programm ersetzt (einem Dateisynchronisierer?) und kann nicht neu eingelesen werden; Ihr Eintrag wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again; the record is no longer in it: press OK to store your texts as a new record.</source>
        <translation>Die Datendatei wurde von einem anderen Programm ersetzt (einem Dateisynchronisierer?) und neu eingelesen; der Eintrag ist nicht mehr darin: Drücken Sie OK, um Ihre Texte als neuen Eintrag zu speichern.</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again; check the record and press OK to store it.</source>
        <translation>Die Datendatei wurde von einem anderen Programm ersetzt (einem Dateisynchronisierer?) und neu eingelesen; prüfen Sie den Eintrag und drücken Sie OK, um ihn zu speichern.</translation>
    </message>
</context>
<context>
    <name>Merge</name>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>The password of
%1:</source>
        <translation>Das Passwort von
%1:</translation>
    </message>
    <message>
        <source>That is not the password
of %1.
Try again?</source>
        <translation>Das ist nicht das Passwort
von %1.
Noch einmal versuchen?</translation>
    </message>
    <message>
        <source>%1
cannot be merged:
%2</source>
        <translation>%1
lässt sich nicht zusammenführen:
%2</translation>
    </message>
    <message>
        <source>%1 added, %2 updated,
%3 deleted, %4 kept as conflict</source>
        <translation>%1 neu, %2 aktualisiert,
%3 gelöscht, %4 als Konflikt behalten</translation>
    </message>
    <message>
        <source>The data file cannot be changed:
nothing can be merged into it.</source>
        <translation>Die Datendatei ist nicht änderbar:
nichts kann mit ihr
zusammengeführt werden.</translation>
    </message>
    <message>
        <source>Unlock the data
to merge another
copy into it.</source>
        <translation>Bitte die Daten entsperren,
um eine andere Kopie
mit ihnen zusammenzuführen.</translation>
    </message>
    <message>
        <source>Nothing was merged:
%1</source>
        <translation>Nichts wurde zusammengeführt:
%1</translation>
    </message>
    <message>
        <source>Merge %1?

%2</source>
        <translation>%1 zusammenführen?

%2</translation>
    </message>
    <message>
        <source>

%1 damaged record(s) of it
are left out.</source>
        <translation>

Beschädigte Einträge darin,
die ausgelassen werden: %1</translation>
    </message>
    <message>
        <source>Nothing was merged.</source>
        <translation>Nichts wurde zusammengeführt.</translation>
    </message>
    <message>
        <source>Merge from File</source>
        <translation>Aus Datei zusammenführen</translation>
    </message>
    <message>
        <source>That is the data file itself.</source>
        <translation>Das ist die Datendatei selbst.</translation>
    </message>
    <message>
        <source>A file synchroniser left
a conflict copy of the data:
%1

Merge it now?</source>
        <translation>Ein Sync-Programm hinterließ
eine Konfliktkopie der Daten:
%1

Jetzt zusammenführen?</translation>
    </message>
    <message>
        <source>It is merged, but it could
not be moved aside:
%1</source>
        <translation>Sie ist zusammengeführt, konnte
aber nicht beiseitegelegt werden:
%1</translation>
    </message>
    <message>
        <source>the data file cannot be changed</source>
        <translation>die Datendatei kann nicht geändert werden</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <source>the password of %1 is not this one</source>
        <translation>das Passwort von %1 ist ein anderes</translation>
    </message>
    <message>
        <source>%1 has a password</source>
        <translation>%1 hat ein Passwort</translation>
    </message>
    <message>
        <source>key %1: %2</source>
        <translation>Schlüssel %1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>key %1: the record is damaged</source>
        <translation>Schlüssel %1: der Eintrag ist beschädigt</translation>
    </message>
    <message>
        <source>no data file is open</source>
        <translation>es ist keine Datendatei geöffnet</translation>
    </message>
    <message>
        <source>the data is locked</source>
        <translation>die Daten sind gesperrt</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Password Incorrect</source>
        <translation>Falsches Passwort</translation>
    </message>
</context>
<context>
    <name>QPEDialogFrame</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>StrongProtection</name>
    <message>
        <source>the record of its strong protection (key 1) is missing</source>
        <translation>der Eintrag ihres starken Schutzes (Schlüssel 1) fehlt</translation>
    </message>
    <message>
        <source>the record of its strong protection (key 1) is damaged</source>
        <translation>der Eintrag ihres starken Schutzes (Schlüssel 1) ist beschädigt</translation>
    </message>
    <message>
        <source>its strong protection is of a newer version (%1)</source>
        <translation>ihr starker Schutz ist von einer neueren Version (%1)</translation>
    </message>
    <message>
        <source>the record of its strong protection (key 1) is damaged: it asks for %1 passes over %2 KiB, beyond what is ever written</source>
        <translation>der Eintrag ihres starken Schutzes (Schlüssel 1) ist beschädigt: er verlangt %1 Durchläufe über %2 KiB, mehr als je geschrieben wird</translation>
    </message>
    <message>
        <source>its strong protection needs %1 MiB of memory, more than this machine has (%2 MiB)</source>
        <translation>ihr starker Schutz braucht %1 MiB Speicher, mehr als dieser Rechner hat (%2 MiB)</translation>
    </message>
    <message>
        <source>the seal of its strong protection cannot be computed</source>
        <translation>das Siegel ihres starken Schutzes kann nicht berechnet werden</translation>
    </message>
    <message>
        <source>The categories and settings
are sealed with the password:
it is needed to change them.</source>
        <translation>Die Kategorien und Einstellungen
sind mit dem Passwort versiegelt:
es wird zum Ändern gebraucht.</translation>
    </message>
    <message>
        <source>its categories and settings cannot be read to test their seal: %1</source>
        <translation>ihre Kategorien und Einstellungen können nicht gelesen werden, um ihr Siegel zu prüfen: %1</translation>
    </message>
    <message>
        <source>its categories, their protection or the settings were changed outside Pavelin: their seal does not match</source>
        <translation>ihre Kategorien, deren Schutz oder die Einstellungen wurden außerhalb von Pavelin geändert: ihr Siegel stimmt nicht</translation>
    </message>
    <message>
        <source>The data file is damaged: %1.</source>
        <translation>Die Datendatei ist beschädigt: %1.</translation>
    </message>
</context>
<context>
    <name>UnlockDatabase</name>
    <message>
        <source>Password Incorrect</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>You have entered an incorrect
password would you like to
try again ?</source>
        <translation>Sie haben ein falsches Passwort
eingegeben. Möchten Sie es
noch einmal versuchen?</translation>
    </message>
    <message>
        <source>Data File Damaged</source>
        <translation>Datendatei beschädigt</translation>
    </message>
    <message>
        <source>The data file is damaged:
%1.
Nothing can be changed in it.</source>
        <translation>Die Datendatei ist beschädigt:
%1.
Darin kann nichts geändert werden.</translation>
    </message>
    <message>
        <source>Working out the key
from the password...</source>
        <translation>Der Schlüssel wird aus dem
Passwort berechnet...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>pavelin-cli</name>
    <message>
        <source>KEY must be a whole number from %1 to %2, not &quot;%3&quot;</source>
        <translation>KEY muss eine ganze Zahl von %1 bis %2 sein, nicht „%3“</translation>
    </message>
    <message>
        <source>%1 needs a %2</source>
        <translation>%1 braucht ein %2</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>unbekannter Befehl %1</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 braucht %2</translation>
    </message>
    <message>
        <source>%1 needs %2, not %3</source>
        <translation>%1 braucht %2, nicht %3</translation>
    </message>
    <message>
        <source>%1 takes %2, not %3</source>
        <translation>%1 nimmt %2, nicht %3</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 nimmt keine Argumente</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist zweimal angegeben</translation>
    </message>
    <message>
        <source>%1 needs a FILE, not an empty name</source>
        <translation>%1 braucht eine FILE, keinen leeren Namen</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>cannot read the terminal&apos;s settings: %1</source>
        <translation>die Einstellungen des Terminals können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>cannot turn the terminal&apos;s echo off: %1</source>
        <translation>das Echo des Terminals kann nicht abgeschaltet werden: %1</translation>
    </message>
    <message>
        <source>a line of standard input is too long</source>
        <translation>eine Zeile der Standardeingabe ist zu lang</translation>
    </message>
    <message>
        <source>cannot read standard input: %1</source>
        <translation>die Standardeingabe kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>standard input is too large for a record</source>
        <translation>die Standardeingabe ist zu groß für einen Eintrag</translation>
    </message>
    <message>
        <source>cannot write to the terminal: %1</source>
        <translation>in das Terminal kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>no password was entered</source>
        <translation>es wurde kein Passwort eingegeben</translation>
    </message>
    <message>
        <source>the password typed is too long</source>
        <translation>das eingegebene Passwort ist zu lang</translation>
    </message>
    <message>
        <source>cannot read the terminal: %1</source>
        <translation>das Terminal kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>in die Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>no backup could be made (%1), so nothing was changed; --no-backup changes without one</source>
        <translation>es konnte keine Sicherung angelegt werden (%1), also wurde nichts geändert; --no-backup ändert ohne sie</translation>
    </message>
    <message>
        <source>no such file: %1</source>
        <translation>keine solche Datei: %1</translation>
    </message>
    <message>
        <source>%1 is not a Pavelin data file, or its header is damaged: %2</source>
        <translation>%1 ist keine Pavelin-Datendatei, oder ihr Kopf ist beschädigt: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 Nothing was changed.</source>
        <translation>%1 Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>warning: the record under key %1 is damaged and left out: %2</source>
        <translation>Warnung: der Eintrag unter Schlüssel %1 ist beschädigt und wird ausgelassen: %2</translation>
    </message>
    <message>
        <source>password line</source>
        <translation>Passwortzeile</translation>
    </message>
    <message>
        <source>no password is set</source>
        <translation>es ist kein Passwort gesetzt</translation>
    </message>
    <message>
        <source>standard input ended before the %1</source>
        <translation>die Standardeingabe endete vor der %1</translation>
    </message>
    <message>
        <source>the %1 holds a character outside Latin-1, which a password of the data file cannot hold</source>
        <translation>die %1 enthält ein Zeichen außerhalb von Latin-1, das ein Passwort der Datendatei nicht enthalten kann</translation>
    </message>
    <message>
        <source>Enter password: </source>
        <translation>Passwort eingeben: </translation>
    </message>
    <message>
        <source>password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>the password is incorrect</source>
        <translation>das Passwort ist falsch</translation>
    </message>
    <message>
        <source>the line has more than %1 tab-separated fields</source>
        <translation>die Zeile hat mehr als %1 durch Tabulatoren getrennte Felder</translation>
    </message>
    <message>
        <source>field %1 holds a backslash that is not part of \t, \n or \\</source>
        <translation>Feld %1 enthält einen Backslash, der nicht zu \t, \n oder \\ gehört</translation>
    </message>
    <message>
        <source>%1 is the data file or its log, which the backup would replace</source>
        <translation>%1 ist die Datendatei oder ihr Protokoll, die die Sicherung ersetzen würde</translation>
    </message>
    <message>
        <source>cannot write the backup: %1</source>
        <translation>die Sicherung kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>--from takes keepassxc, bitwarden, chrome, firefox, generic or auto, not %1</source>
        <translation>--from nimmt keepassxc, bitwarden, chrome, firefox, generic oder auto, nicht %1</translation>
    </message>
    <message>
        <source>--encoding takes utf-8 or windows-1252, not %1</source>
        <translation>--encoding nimmt utf-8 oder windows-1252, nicht %1</translation>
    </message>
    <message>
        <source>there is no category %1</source>
        <translation>es gibt keine Kategorie %1</translation>
    </message>
    <message>
        <source>%1 records imported before the import stopped.</source>
        <translation>%1 Einträge importiert, bevor der Import abbrach.</translation>
    </message>
    <message>
        <source>%1 records imported successfully.</source>
        <translation>%1 Einträge erfolgreich importiert.</translation>
    </message>
    <message>
        <source>%1 records imported; %2 lines were not.</source>
        <translation>%1 Einträge importiert; %2 Zeilen nicht.</translation>
    </message>
    <message>
        <source>Read as %1.</source>
        <translation>Gelesen als %1.</translation>
    </message>
    <message>
        <source>%1 records equal to stored ones were skipped.</source>
        <translation>%1 Einträge, die gespeicherten gleichen, wurden übersprungen.</translation>
    </message>
    <message>
        <source>%1 characters were replaced by the closest Latin-1 text.</source>
        <translation>%1 Zeichen wurden durch den nächstliegenden Latin-1-Text ersetzt.</translation>
    </message>
    <message>
        <source>The category %1 is protected now.</source>
        <translation>Die Kategorie %1 ist jetzt geschützt.</translation>
    </message>
    <message>
        <source>line %1: holds characters Latin-1 cannot store: %2 (--replace replaces them)</source>
        <translation>Zeile %1: enthält Zeichen, die Latin-1 nicht speichern kann: %2 (--replace ersetzt sie)</translation>
    </message>
    <message>
        <source>the note would be longer than %1 characters</source>
        <translation>die Notiz wäre länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>The import stopped: %1</source>
        <translation>Der Import brach ab: %1</translation>
    </message>
    <message>
        <source>--format takes pavelin or keepassxc, not %1</source>
        <translation>--format nimmt pavelin oder keepassxc, nicht %1</translation>
    </message>
    <message>
        <source>The records could not be exported. %1 is the data file or its log, which the export would replace.</source>
        <translation>Die Einträge konnten nicht exportiert werden. %1 ist die Datendatei oder ihr Protokoll, die der Export ersetzen würde.</translation>
    </message>
    <message>
        <source>The records could not be exported. %1</source>
        <translation>Die Einträge konnten nicht exportiert werden. %1</translation>
    </message>
    <message>
        <source>%1 holds every secret in the clear; a spreadsheet may take a text that starts with =, +, - or @ for a formula.</source>
        <translation>%1 enthält jedes Geheimnis im Klartext; eine Tabellenkalkulation kann einen Text, der mit =, +, - oder @ beginnt, für eine Formel halten.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They hold characters that
cannot be written as Latin-1.</source>
        <translation>Nicht exportierte Einträge: %1.
Sie enthalten Zeichen, die nicht
als Latin-1 geschrieben werden können.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They are damaged: their
sealed texts were changed.</source>
        <translation>Nicht exportierte Einträge: %1.
Sie sind beschädigt: ihre
versiegelten Texte wurden geändert.</translation>
    </message>
    <message>
        <source>%1 is only for import --from</source>
        <translation>%1 gibt es nur für import --from</translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation>Die angegebene Datei wurde
nicht gefunden.</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for reading.</source>
        <translation>Die angegebene Datei kann
nicht zum Lesen geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 is in %2&apos;s layout, not Pavelin&apos;s: import it with --from %2</source>
        <translation>%1 hat das Format von %2, nicht das von Pavelin: importieren Sie sie mit --from %2</translation>
    </message>
    <message>
        <source>holds characters that cannot be stored</source>
        <translation>enthält Zeichen, die nicht gespeichert werden können</translation>
    </message>
    <message>
        <source>field %1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <source>the note</source>
        <translation>die Notiz</translation>
    </message>
    <message>
        <source>the category name holds a character outside Latin-1, which no category can hold</source>
        <translation>der Kategoriename enthält ein Zeichen außerhalb von Latin-1, das keine Kategorie enthalten kann</translation>
    </message>
    <message>
        <source>there is no category named &quot;%1&quot;</source>
        <translation>es gibt keine Kategorie namens „%1“</translation>
    </message>
    <message>
        <source>%1 holds a character outside Latin-1, which the data file cannot store</source>
        <translation>%1 enthält ein Zeichen außerhalb von Latin-1, das die Datendatei nicht speichern kann</translation>
    </message>
    <message>
        <source>%1 has %2 characters; the application&apos;s record dialog takes at most %3</source>
        <translation>%1 hat %2 Zeichen; der Eintragsdialog des Programms nimmt höchstens %3</translation>
    </message>
    <message>
        <source>cannot store the record: %1</source>
        <translation>der Eintrag kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>the record under key %1 is damaged and is left as it is (store del removes it)</source>
        <translation>der Eintrag unter Schlüssel %1 ist beschädigt und bleibt, wie er ist (store del entfernt ihn)</translation>
    </message>
    <message>
        <source>there is no password record under key %1</source>
        <translation>es gibt keinen Passworteintrag unter Schlüssel %1</translation>
    </message>
    <message>
        <source>cannot delete the record under key %1: %2</source>
        <translation>der Eintrag unter Schlüssel %1 kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>passwd takes --strong or --compatible, not both</source>
        <translation>passwd nimmt --strong oder --compatible, nicht beides</translation>
    </message>
    <message>
        <source>the file does not use strong protection</source>
        <translation>die Datei benutzt keinen starken Schutz</translation>
    </message>
    <message>
        <source>Old password: </source>
        <translation>Altes Passwort: </translation>
    </message>
    <message>
        <source>old password</source>
        <translation>altes Passwort</translation>
    </message>
    <message>
        <source>New password: </source>
        <translation>Neues Passwort: </translation>
    </message>
    <message>
        <source>new password</source>
        <translation>neues Passwort</translation>
    </message>
    <message>
        <source>Confirm new password: </source>
        <translation>Neues Passwort bestätigen: </translation>
    </message>
    <message>
        <source>confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>the new password has %1 characters; the application&apos;s password dialog takes at most %2</source>
        <translation>das neue Passwort hat %1 Zeichen; der Passwortdialog des Programms nimmt höchstens %2</translation>
    </message>
    <message>
        <source>strong protection needs a password; nothing was changed</source>
        <translation>starker Schutz braucht ein Passwort; es wurde nichts geändert</translation>
    </message>
    <message>
        <source>cannot change the password; nothing was changed: %1</source>
        <translation>das Passwort kann nicht geändert werden; es wurde nichts geändert: %1</translation>
    </message>
    <message>
        <source>strong protection is on</source>
        <translation>starker Schutz ist ein</translation>
    </message>
    <message>
        <source>strong protection is off</source>
        <translation>starker Schutz ist aus</translation>
    </message>
    <message>
        <source>the password is set</source>
        <translation>das Passwort ist gesetzt</translation>
    </message>
    <message>
        <source>the password is removed</source>
        <translation>das Passwort ist entfernt</translation>
    </message>
    <message>
        <source>the password is changed</source>
        <translation>das Passwort ist geändert</translation>
    </message>
    <message>
        <source>no password is set and none was given: nothing changed</source>
        <translation>es ist kein Passwort gesetzt und keines angegeben: nichts geändert</translation>
    </message>
    <message>
        <source>%1 exists already; init never writes over a file</source>
        <translation>%1 gibt es schon; init schreibt nie über eine Datei</translation>
    </message>
    <message>
        <source>key %1: the password record is not loaded: %2</source>
        <translation>Schlüssel %1: der Passworteintrag ist nicht geladen: %2</translation>
    </message>
    <message>
        <source>key %1: the record is damaged: its sealed texts or its title or category were changed</source>
        <translation>Schlüssel %1: der Eintrag ist beschädigt: seine versiegelten Texte, sein Titel oder seine Kategorie wurden geändert</translation>
    </message>
    <message>
        <source>cannot walk the records: %1</source>
        <translation>die Einträge können nicht durchlaufen werden: %1</translation>
    </message>
    <message>
        <source>cannot store the record under key %1: %2</source>
        <translation>der Eintrag unter Schlüssel %1 kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>there is no record under key %1</source>
        <translation>es gibt keinen Eintrag unter Schlüssel %1</translation>
    </message>
    <message>
        <source>cannot find the record under key %1: %2</source>
        <translation>der Eintrag unter Schlüssel %1 kann nicht gefunden werden: %2</translation>
    </message>
    <message>
        <source>cannot read the record under key %1: %2</source>
        <translation>der Eintrag unter Schlüssel %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>help takes a command, not %1</source>
        <translation>help nimmt einen Befehl, nicht %1</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is too large</source>
        <translation>%1 ist zu groß</translation>
    </message>
    <message>
        <source>there is no terminal to ask on (%1)</source>
        <translation>es gibt kein Terminal für die Rückfrage (%1)</translation>
    </message>
    <message>
        <source>there is no terminal to ask for the password on (%1); give it on standard input with --password-stdin</source>
        <translation>es gibt kein Terminal, um nach dem Passwort zu fragen (%1); geben Sie es mit --password-stdin über die Standardeingabe</translation>
    </message>
    <message>
        <source>cannot run %1 to hold the copy: %2</source>
        <translation>%1 kann nicht ausgeführt werden, um die Kopie zu halten: %2</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>%1 did not answer in time: the display does not take the copy</source>
        <translation>%1 hat nicht rechtzeitig geantwortet: die Anzeige nimmt die Kopie nicht an</translation>
    </message>
    <message>
        <source>cannot copy to the clipboard: %1</source>
        <translation>in die Zwischenablage kann nicht kopiert werden: %1</translation>
    </message>
    <message>
        <source>%1 ended without copying</source>
        <translation>%1 endete, ohne zu kopieren</translation>
    </message>
    <message>
        <source>--seconds takes 1 to %1, not %2</source>
        <translation>--seconds nimmt 1 bis %1, nicht %2</translation>
    </message>
    <message>
        <source>there is no X11 or Wayland display to copy to (DISPLAY and WAYLAND_DISPLAY are unset)</source>
        <translation>es gibt keine X11- oder Wayland-Anzeige, in die kopiert werden kann (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)</translation>
    </message>
    <message>
        <source>that text of the record is empty; nothing was copied</source>
        <translation>dieser Text des Eintrags ist leer; es wurde nichts kopiert</translation>
    </message>
    <message>
        <source>copied; the clipboard is cleared in %1 seconds</source>
        <translation>kopiert; die Zwischenablage wird in %1 Sekunden geleert</translation>
    </message>
    <message>
        <source>%1 holds no header line.</source>
        <translation>%1 hat keine Kopfzeile.</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>The records could not be exported. Cannot open %1: %2</source>
        <translation>Die Einträge konnten nicht exportiert werden. %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Write every record in the clear to the terminal? [y/N] </source>
        <translation>Alle Einträge im Klartext ins Terminal schreiben? [y/N] </translation>
    </message>
    <message>
        <source>%1 is a terminal and nobody could be asked: %2</source>
        <translation>%1 ist ein Terminal, und niemand konnte gefragt werden: %2</translation>
    </message>
    <message>
        <source>nothing was exported</source>
        <translation>es wurde nichts exportiert</translation>
    </message>
    <message>
        <source>%1 records exported successfully.</source>
        <translation>%1 Einträge erfolgreich exportiert.</translation>
    </message>
    <message>
        <source>%1 records exported; %2 were not.</source>
        <translation>%1 Einträge exportiert; %2 nicht.</translation>
    </message>
    <message>
        <source>%1 bits of entropy</source>
        <translation>%1 Bit Entropie</translation>
    </message>
    <message>
        <source>--words makes a passphrase, which takes no %1</source>
        <translation>--words erzeugt eine Passphrase, für die es kein %1 gibt</translation>
    </message>
    <message>
        <source>--words takes %1 to %2, not %3</source>
        <translation>--words nimmt %1 bis %2, nicht %3</translation>
    </message>
    <message>
        <source>the system gives no random numbers</source>
        <translation>das System liefert keine Zufallszahlen</translation>
    </message>
    <message>
        <source>--length takes %1 to %2, not %3</source>
        <translation>--length nimmt %1 bis %2, nicht %3</translation>
    </message>
    <message>
        <source>--classes takes lower, upper, digits and symbols, separated by commas, not %1</source>
        <translation>--classes nimmt lower, upper, digits und symbols, durch Kommas getrennt, nicht %1</translation>
    </message>
    <message>
        <source>Password of %1: </source>
        <translation>Passwort von %1: </translation>
    </message>
    <message>
        <source>password of %1</source>
        <translation>Passwort von %1</translation>
    </message>
    <message>
        <source>the password of %1 is incorrect</source>
        <translation>das Passwort von %1 ist falsch</translation>
    </message>
    <message>
        <source>warning: %1: a record is damaged and not merged: %2</source>
        <translation>Warnung: %1: ein Eintrag ist beschädigt und wird nicht zusammengeführt: %2</translation>
    </message>
    <message>
        <source>%1: added %2, updated %3, deleted %4, kept as conflict %5</source>
        <translation>%1: hinzugefügt %2, aktualisiert %3, gelöscht %4, als Konflikt behalten %5</translation>
    </message>
    <message>
        <source> (dry run: nothing written)</source>
        <translation> (Probelauf: nichts geschrieben)</translation>
    </message>
    <message>
        <source>merge needs either OTHER or --conflicts</source>
        <translation>merge braucht entweder OTHER oder --conflicts</translation>
    </message>
    <message>
        <source>%1 is the data file itself</source>
        <translation>%1 ist die Datendatei selbst</translation>
    </message>
    <message>
        <source>no conflict copies beside %1</source>
        <translation>keine Konfliktkopien neben %1</translation>
    </message>
    <message>
        <source>cannot merge %1: %2 Nothing was changed.</source>
        <translation>%1 kann nicht zusammengeführt werden: %2 Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>%1 is merged, but %2</source>
        <translation>%1 ist zusammengeführt, aber %2</translation>
    </message>
    <message>
        <source>every text of the record is empty; a record needs at least one</source>
        <translation>alle Texte des Eintrags sind leer; ein Eintrag braucht mindestens einen</translation>
    </message>
    <message>
        <source>standard input holds no %1</source>
        <translation>die Standardeingabe enthält keine %1</translation>
    </message>
    <message>
        <source>there is no record under key %1 or with that title</source>
        <translation>es gibt keinen Eintrag unter Schlüssel %1 oder mit diesem Titel</translation>
    </message>
    <message>
        <source>there is no record with the title &quot;%1&quot;</source>
        <translation>es gibt keinen Eintrag mit dem Titel „%1“</translation>
    </message>
    <message>
        <source>%1 records have the title &quot;%2&quot;: %3; give the key</source>
        <translation>%1 Einträge haben den Titel „%2“: %3; geben Sie den Schlüssel an</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <source>no field &quot;%1&quot;: --field takes 1 to 6, note or a label (%2)</source>
        <translation>kein Feld „%1“: --field nimmt 1 bis 6, note oder eine Bezeichnung (%2)</translation>
    </message>
    <message>
        <source>damaged records could not be read whole: %1</source>
        <translation>beschädigte Einträge konnten nicht vollständig gelesen werden: %1</translation>
    </message>
    <message>
        <source>record line</source>
        <translation>Eintragszeile</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>no record holds &quot;%1&quot;</source>
        <translation>kein Eintrag enthält „%1“</translation>
    </message>
    <message>
        <source>edit needs --field N|LABEL=TEXT or --stdin</source>
        <translation>edit braucht --field N|LABEL=TEXT oder --stdin</translation>
    </message>
    <message>
        <source>--field %1 needs =TEXT, or --stdin to read the text</source>
        <translation>--field %1 braucht =TEXT oder --stdin, um den Text zu lesen</translation>
    </message>
    <message>
        <source>line for --field %1</source>
        <translation>Zeile für --field %1</translation>
    </message>
    <message>
        <source>warning: %1 backup(s) beside the data file still open as before the change</source>
        <translation>Warnung: %1 Sicherung(en) neben der Datendatei öffnen sich noch wie vor der Änderung</translation>
    </message>
    <message>
        <source>the change is made, but the old backups are not all replaced: %1</source>
        <translation>die Änderung ist gemacht, aber die alten Sicherungen sind nicht alle ersetzt: %1</translation>
    </message>
    <message>
        <source>%1 backup(s) made before the change were removed; a new one was made</source>
        <translation>%1 vor der Änderung angelegte Sicherung(en) entfernt; eine neue wurde angelegt</translation>
    </message>
    <message>
        <source>%1 backup(s) made before the change were removed</source>
        <translation>%1 vor der Änderung angelegte Sicherung(en) entfernt</translation>
    </message>
    <message>
        <source>a file synchroniser&apos;s conflict copy lies beside the file, not merged yet (merge --conflicts): %1</source>
        <translation>neben der Datei liegt die Konfliktkopie eines Sync-Programms, noch nicht zusammengeführt (merge --conflicts): %1</translation>
    </message>
    <message>
        <source>cannot make the data folder: %1</source>
        <translation>der Datenordner kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>line %1: %2 (%3%4) was stored with characters replaced; it now holds %5 characters</source>
        <translation>Zeile %1: %2 (%3%4) wurde mit ersetzten Zeichen gespeichert und enthält jetzt %5 Zeichen</translation>
    </message>
    <message>
        <source>, protected</source>
        <translation>, geschützt</translation>
    </message>
    <message>
        <source>the record under key %1 holds no one-time code (an otpauth://totp/ URI in a field of its own or a line of the note)</source>
        <translation>der Eintrag unter Schlüssel %1 enthält keinen Einmalcode (eine otpauth://totp/-URI in einem eigenen Feld oder einer Zeile der Notiz)</translation>
    </message>
    <message>
        <source>the one-time code cannot be worked out: the clock is before 1970</source>
        <translation>der Einmalcode kann nicht berechnet werden: die Uhr steht vor 1970</translation>
    </message>
    <message>
        <source>valid for %1 more seconds</source>
        <translation>noch %1 Sekunden gültig</translation>
    </message>
    <message>
        <source>the data file is damaged, nothing can be changed in it: %1</source>
        <translation>die Datendatei ist beschädigt, darin kann nichts geändert werden: %1</translation>
    </message>
    <message>
        <source>%1 records imported, not all as written.</source>
        <translation>%1 Einträge importiert, nicht alle unverändert.</translation>
    </message>
    <message>
        <source>%1 records hold a text that starts with =, +, -, @, a tab or a carriage return; it is written as it is, so that import brings it back exactly, but a spreadsheet may take it for a formula</source>
        <translation>%1 Einträge enthalten einen Text, der mit =, +, -, @, einem Tabulator oder einem Wagenrücklauf beginnt; er wird unverändert geschrieben, damit der Import ihn genau wiederherstellt, aber eine Tabellenkalkulation kann ihn für eine Formel halten</translation>
    </message>
    <message>
        <source>the file is damaged: %1</source>
        <translation>die Datei ist beschädigt: %1</translation>
    </message>
    <message>
        <source>Run &apos;pavelin-cli --help&apos; for the commands.</source>
        <translation>„pavelin-cli --help“ zeigt die Befehle.</translation>
    </message>
</context>
<context>
    <name>pavelin-cli-help</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source></source>
        <comment>The help of pavelin-cli. The English texts come broken into lines; write each translation on one line, the tool wraps it to the terminal. Keep option names (--file), words in capitals (KEY, FILE) and values (note, keepassxc) as they are.</comment>
        <translation></translation>
    </message>
    <message>
        <source>Fields are separated by tabs; inside a text a tab reads \t, a line feed \n
and a backslash \\. Texts are UTF-8 and must be Latin-1 characters.</source>
        <translation>Felder sind durch Tabulatoren getrennt; in einem Text steht \t für einen Tabulator, \n für einen Zeilenumbruch und \\ für einen Backslash. Texte sind UTF-8 und müssen aus Latin-1-Zeichen bestehen.</translation>
    </message>
    <message>
        <source>PATH is the data file, by default the application&apos;s.
The password is never taken from the command line. With --password-stdin
the first line of standard input of list, show, search, add, edit, clip,
totp, rm, passwd, export and import is always the password line: the
current password, or an empty line when none is set (any other is
refused: no password is set); passwd then reads the new password and its
confirmation. Without it they ask on the terminal when they need the
password.</source>
        <translation>PATH ist die Datendatei, standardmäßig die des Programms. Das Passwort wird nie von der Befehlszeile genommen. Mit --password-stdin ist die erste Zeile der Standardeingabe von list, show, search, add, edit, clip, totp, rm, passwd, export und import immer die Passwortzeile: das aktuelle Passwort oder eine leere Zeile, wenn keines gesetzt ist (jede andere wird abgewiesen: es ist kein Passwort gesetzt); passwd liest danach das neue Passwort und seine Bestätigung. Ohne diese Option fragen die Befehle im Terminal, wenn sie das Passwort brauchen.</translation>
    </message>
    <message>
        <source>A CATEGORY or --category NAME is the category of that name, or, when none
is, the one whose name differs only in case.</source>
        <translation>Eine CATEGORY oder --category NAME ist die Kategorie dieses Namens oder, wenn es keine gibt, die, deren Name sich nur in der Groß- und Kleinschreibung unterscheidet.</translation>
    </message>
    <message>
        <source>A text given on the command line (edit --field N=TEXT) can be seen by
other programs of the machine while the command runs: give secrets on
standard input (edit --stdin) or take them from the generator.</source>
        <translation>Ein Text auf der Befehlszeile (edit --field N=TEXT) ist für andere Programme des Rechners sichtbar, solange der Befehl läuft: geben Sie Geheimnisse über die Standardeingabe ein (edit --stdin) oder nehmen Sie sie vom Generator.</translation>
    </message>
    <message>
        <source>A data file that opens but cannot be changed (a read-only file or medium,
a leftover log without room to write it into the file, damage that a
change could turn into lost records) is still read by list, categories,
export, check and store keys/get; every command that would change it is
refused with the reason and writes nothing. A file that holds blocks but
no settings record is damaged: it is left as it is, never filled anew.</source>
        <translation>Eine Datendatei, die sich öffnen, aber nicht ändern lässt (eine schreibgeschützte Datei oder ein schreibgeschütztes Medium, ein übrig gebliebenes Protokoll ohne Platz, es in die Datei zu schreiben, ein Schaden, den eine Änderung zu verlorenen Einträgen machen könnte), lesen list, categories, export, check und store keys/get weiterhin; jeder Befehl, der sie ändern würde, wird mit dem Grund abgewiesen und schreibt nichts. Eine Datei, die Blöcke, aber keinen Einstellungseintrag enthält, ist beschädigt: sie bleibt, wie sie ist, und wird nie neu gefüllt.</translation>
    </message>
    <message>
        <source>A command that changes the file first keeps a backup of it as it was
(FILE.1, older ones shifted to .2 and .3), unless --no-backup is given.</source>
        <translation>Ein Befehl, der die Datei ändert, legt zuerst eine Sicherung von ihr an, wie sie war (FILE.1, ältere rücken nach .2 und .3), außer mit --no-backup.</translation>
    </message>
    <message>
        <source>A command that changes the file first completes or drops what a log left
by an interrupted session holds; the commands that only read see the
log&apos;s changes without writing them, and check also reports the log.</source>
        <translation>Ein Befehl, der die Datei ändert, schließt zuerst ab oder verwirft, was ein Protokoll enthält, das eine unterbrochene Sitzung hinterließ; die Befehle, die nur lesen, sehen die Änderungen des Protokolls, ohne sie zu schreiben, und check meldet das Protokoll außerdem.</translation>
    </message>
    <message>
        <source>merge too takes the password line first; it asks for the password of
OTHER only when this one does not open it (with --password-stdin: on
the next line).</source>
        <translation>Auch merge nimmt zuerst die Passwortzeile; nach dem Passwort von OTHER fragt es nur, wenn das Passwort dieser Datei OTHER nicht öffnet (mit --password-stdin: in der nächsten Zeile).</translation>
    </message>
    <message>
        <source>An argument after -- is never taken for an option.</source>
        <translation>Ein Argument nach -- wird nie für eine Option gehalten.</translation>
    </message>
    <message>
        <source>Exit status: 0 success, 1 refused or failed (for check: a problem was
found, or a log is left; for import and export: a line or record was
left out; for search: no record holds the text; for show: the title is
that of several records), 2 wrong usage.</source>
        <translation>Exit-Status: 0 Erfolg, 1 abgewiesen oder fehlgeschlagen (bei check: ein Problem wurde gefunden oder ein Protokoll ist übrig; bei import und export: eine Zeile oder ein Eintrag wurde ausgelassen; bei search: kein Eintrag enthält den Text; bei show: mehrere Einträge haben diesen Titel), 2 falscher Aufruf.</translation>
    </message>
    <message>
        <source>the data file (by default the application&apos;s)</source>
        <translation>die Datendatei (standardmäßig die des Programms)</translation>
    </message>
    <message>
        <source>read passwords from standard input, one a line</source>
        <translation>Passwörter von der Standardeingabe lesen, eines pro Zeile</translation>
    </message>
    <message>
        <source>change the file without a backup copy first</source>
        <translation>die Datei ändern, ohne zuvor eine Sicherung anzulegen</translation>
    </message>
    <message>
        <source>create the data file with its first-run contents</source>
        <translation>die Datendatei mit ihrem Inhalt für den ersten Start anlegen</translation>
    </message>
    <message>
        <source>also ask for the password and open every sealed record</source>
        <translation>auch nach dem Passwort fragen und jeden versiegelten Eintrag öffnen</translation>
    </message>
    <message>
        <source>check the file and every stored record, and
report a log left by an interrupted session and
each synchroniser&apos;s conflict copy beside the file;
with --unlock also open every record that strong
protection sealed (first completing a leftover log)</source>
        <translation>die Datei und jeden gespeicherten Eintrag prüfen und ein Protokoll, das eine unterbrochene Sitzung hinterließ, sowie jede Konfliktkopie eines Sync-Programms neben der Datei melden; mit --unlock auch jeden Eintrag öffnen, den starker Schutz versiegelt hat (nachdem ein übrig gebliebenes Protokoll abgeschlossen ist)</translation>
    </message>
    <message>
        <source>list the stored records: key, tab, size</source>
        <translation>die gespeicherten Einträge auflisten: Schlüssel, Tabulator, Größe</translation>
    </message>
    <message>
        <source>write the record under KEY to standard output</source>
        <translation>den Eintrag unter KEY auf die Standardausgabe schreiben</translation>
    </message>
    <message>
        <source>store standard input as the record under KEY</source>
        <translation>die Standardeingabe als Eintrag unter KEY speichern</translation>
    </message>
    <message>
        <source>delete the record under KEY</source>
        <translation>den Eintrag unter KEY löschen</translation>
    </message>
    <message>
        <source>list the categories: id, name, protected, icon,
the six field labels</source>
        <translation>die Kategorien auflisten: ID, Name, geschützt, Symbol, die sechs Feldbezeichnungen</translation>
    </message>
    <message>
        <source>only the records of the category NAME</source>
        <translation>nur die Einträge der Kategorie NAME</translation>
    </message>
    <message>
        <source>ask for the password and show the protected texts</source>
        <translation>nach dem Passwort fragen und die geschützten Texte zeigen</translation>
    </message>
    <message>
        <source>list the records: key, category, fields 1 to 6, note</source>
        <translation>die Einträge auflisten: Schlüssel, Kategorie, Felder 1 bis 6, Notiz</translation>
    </message>
    <message>
        <source>print that text alone: 1 to 6, note, or a label</source>
        <translation>nur diesen Text ausgeben: 1 bis 6, note oder eine Bezeichnung</translation>
    </message>
    <message>
        <source>show the record under KEY or with the title TITLE:
each text beside its label; a title that several
records have lists their keys and fails</source>
        <translation>den Eintrag unter KEY oder mit dem Titel TITLE zeigen: jeden Text neben seiner Bezeichnung; bei einem Titel, den mehrere Einträge haben, deren Schlüssel auflisten und fehlschlagen</translation>
    </message>
    <message>
        <source>ask for the password and search the protected texts too</source>
        <translation>nach dem Passwort fragen und auch die geschützten Texte durchsuchen</translation>
    </message>
    <message>
        <source>list the records whose title, shown texts or
category hold TEXT (case ignored), as list does;
protected texts and notes only with --unlock;
fails when none does</source>
        <translation>die Einträge wie list auflisten, deren Titel, sichtbare Texte oder Kategorie TEXT enthalten (ohne Rücksicht auf Groß- und Kleinschreibung); geschützte Texte und Notizen nur mit --unlock; schlägt fehl, wenn keiner ihn enthält</translation>
    </message>
    <message>
        <source>add the record read from standard input (fields 1
to 6 and the note on one line) and print its key;
a record without any text is refused</source>
        <translation>den von der Standardeingabe gelesenen Eintrag hinzufügen (Felder 1 bis 6 und die Notiz in einer Zeile) und seinen Schlüssel ausgeben; ein Eintrag ganz ohne Text wird abgewiesen</translation>
    </message>
    <message>
        <source>set that text; without =TEXT, with --stdin, to the next line of standard input, as it is</source>
        <translation>diesen Text setzen; ohne =TEXT, mit --stdin, auf die nächste Zeile der Standardeingabe, wie sie ist</translation>
    </message>
    <message>
        <source>read the texts from standard input</source>
        <translation>die Texte von der Standardeingabe lesen</translation>
    </message>
    <message>
        <source>change the record under KEY in place, in one
change: the texts --field names, or with --stdin
alone every text from one line as add reads it</source>
        <translation>den Eintrag unter KEY an Ort und Stelle ändern, in einer einzigen Änderung: die Texte, die --field nennt, oder mit --stdin allein jeden Text aus einer Zeile, wie add sie liest</translation>
    </message>
    <message>
        <source>the text to copy: 1 to 6, note, or a label (default: the one labelled Password, PIN or the like, else 2)</source>
        <translation>der zu kopierende Text: 1 bis 6, note oder eine Bezeichnung (Vorgabe: das Feld mit der Bezeichnung Password, PIN oder ähnlich, sonst 2)</translation>
    </message>
    <message>
        <source>clear the clipboard after S seconds (1 to 300)</source>
        <translation>die Zwischenablage nach S Sekunden leeren (1 bis 300)</translation>
    </message>
    <message>
        <source>copy a text of the record under KEY to the
clipboard, marked secret for clipboard managers,
and clear it after the program&apos;s interval unless
something else was copied since (X11 or Wayland)</source>
        <translation>einen Text des Eintrags unter KEY in die Zwischenablage kopieren, für Zwischenablage-Verwalter als geheim markiert, und ihn nach der Frist des Programms wieder leeren, sofern seither nichts anderes kopiert wurde (X11 oder Wayland)</translation>
    </message>
    <message>
        <source>print the current one-time code of the record
under KEY (its otpauth://totp/ URI) and, on
standard error, the seconds it stays valid</source>
        <translation>den aktuellen Einmalcode des Eintrags unter KEY (aus seiner otpauth://totp/-URI) ausgeben und auf der Standardfehlerausgabe die Sekunden, die er noch gilt</translation>
    </message>
    <message>
        <source>characters, 8 to 32 (default 16)</source>
        <translation>Zeichen, 8 bis 32 (Vorgabe 16)</translation>
    </message>
    <message>
        <source>lower,upper,digits,symbols or a part of them (default all)</source>
        <translation>lower,upper,digits,symbols oder ein Teil davon (Vorgabe: alle)</translation>
    </message>
    <message>
        <source>leave out 0 O o 1 l I | ` &apos;</source>
        <translation>0 O o 1 l I | ` &apos; weglassen</translation>
    </message>
    <message>
        <source>a passphrase of N words (3 to 6) from the EFF long list</source>
        <translation>eine Passphrase aus N Wörtern (3 bis 6) der langen EFF-Liste</translation>
    </message>
    <message>
        <source>print a new password, as the program&apos;s generator
makes it, or a passphrase; its strength in bits
goes to standard error</source>
        <translation>ein neues Passwort ausgeben, wie es der Generator des Programms erzeugt, oder eine Passphrase; die Stärke in Bit geht auf die Standardfehlerausgabe</translation>
    </message>
    <message>
        <source>switch to strong protection (Argon2id, sealed records)</source>
        <translation>auf starken Schutz umschalten (Argon2id, versiegelte Einträge)</translation>
    </message>
    <message>
        <source>switch back to the original Blowfish protection</source>
        <translation>zum ursprünglichen Blowfish-Schutz zurückschalten</translation>
    </message>
    <message>
        <source>leave the backups made under the old password as they are</source>
        <translation>die unter dem alten Passwort angelegten Sicherungen lassen, wie sie sind</translation>
    </message>
    <message>
        <source>set, change or remove the password; --strong also
switches to strong protection, --compatible back;
the backups made under the old password, which it
still opens, are removed and a new one is made,
unless --keep-old-backups is given</source>
        <translation>das Passwort setzen, ändern oder entfernen; --strong schaltet zudem auf starken Schutz um, --compatible zurück; die unter dem alten Passwort angelegten Sicherungen, die es noch öffnet, werden entfernt und eine neue wird angelegt, außer mit --keep-old-backups</translation>
    </message>
    <message>
        <source>write &quot;******&quot; for the protected texts</source>
        <translation>„******“ für die geschützten Texte schreiben</translation>
    </message>
    <message>
        <source>pavelin (the default) or keepassxc</source>
        <translation>pavelin (die Vorgabe) oder keepassxc</translation>
    </message>
    <message>
        <source>write every record to the CSV file FILE, replacing
it (the new file is owner-only), or with - to
standard output (asking first on a terminal); a
pipe or device is written as it is; with a password
set, --masked writes &quot;******&quot; for the protected
texts instead of asking for the password; --format
keepassxc writes a header, UTF-8 and line breaks,
as KeePassXC and spreadsheets read them; a text
that starts with =, +, -, @, a tab or a carriage
return is written as it is, for import to bring it
back exactly, though a spreadsheet may take it for
a formula (the tool says how many records hold one)</source>
        <translation>jeden Eintrag in die CSV-Datei FILE schreiben und sie ersetzen (die neue Datei ist nur für ihren Eigentümer zugänglich), oder mit - auf die Standardausgabe (in einem Terminal erst nach Rückfrage); eine Pipe oder ein Gerät wird beschrieben, wie es ist; ist ein Passwort gesetzt, schreibt --masked „******“ für die geschützten Texte, statt nach dem Passwort zu fragen; --format keepassxc schreibt eine Kopfzeile, UTF-8 und Zeilenumbrüche, wie KeePassXC und Tabellenkalkulationen sie lesen; ein Text, der mit =, +, -, @, einem Tabulator oder einem Wagenrücklauf beginnt, wird geschrieben, wie er ist, damit import ihn genau zurückbringt, auch wenn eine Tabellenkalkulation ihn für eine Formel halten kann (das Werkzeug sagt, wie viele Einträge einen solchen enthalten)</translation>
    </message>
    <message>
        <source>keepassxc, bitwarden, chrome, firefox, generic or auto</source>
        <translation>keepassxc, bitwarden, chrome, firefox, generic oder auto</translation>
    </message>
    <message>
        <source>where records go whose group names no category</source>
        <translation>wohin Einträge kommen, deren Gruppe keine Kategorie nennt</translation>
    </message>
    <message>
        <source>COLUMN=TARGET,...: TARGET 1-6, note, category, user, password, url or line</source>
        <translation>COLUMN=TARGET,...: TARGET 1-6, note, category, user, password, url oder line</translation>
    </message>
    <message>
        <source>utf-8 or windows-1252 instead of the guess</source>
        <translation>utf-8 oder windows-1252, statt die Kodierung zu erraten</translation>
    </message>
    <message>
        <source>replace characters Latin-1 lacks instead of skipping the line</source>
        <translation>Zeichen, die Latin-1 fehlen, ersetzen, statt die Zeile auszulassen</translation>
    </message>
    <message>
        <source>add records equal to stored ones too</source>
        <translation>auch Einträge hinzufügen, die gespeicherten gleichen</translation>
    </message>
    <message>
        <source>leave an unprotected category that receives records so</source>
        <translation>eine ungeschützte Kategorie, die Einträge erhält, ungeschützt lassen</translation>
    </message>
    <message>
        <source>add every line of the CSV file FILE (- for
standard input, or a pipe) as a new record;
each line left out is named on standard error
and makes the exit status 1.
--from reads another program&apos;s CSV file with a
header (auto recognises keepassxc, bitwarden, chrome
and firefox); the other options need --from</source>
        <translation>jede Zeile der CSV-Datei FILE (- für die Standardeingabe, oder eine Pipe) als neuen Eintrag hinzufügen; jede ausgelassene Zeile wird auf der Standardfehlerausgabe genannt und setzt den Exit-Status auf 1. --from liest die CSV-Datei eines anderen Programms mit Kopfzeile (auto erkennt keepassxc, bitwarden, chrome und firefox); die anderen Optionen brauchen --from</translation>
    </message>
    <message>
        <source>write a checked copy of the data file to FILE
(owner-only), also while the program is open</source>
        <translation>eine geprüfte Kopie der Datendatei nach FILE schreiben (nur für ihren Eigentümer zugänglich), auch während das Programm offen ist</translation>
    </message>
    <message>
        <source>merge every conflict copy a file synchroniser left</source>
        <translation>jede Konfliktkopie zusammenführen, die ein Sync-Programm hinterließ</translation>
    </message>
    <message>
        <source>count what would change, and write nothing</source>
        <translation>zählen, was sich ändern würde, und nichts schreiben</translation>
    </message>
    <message>
        <source>bring the data file OTHER, or with --conflicts each
synchroniser&apos;s conflict copy beside the data file,
into the data file, and report the records added,
updated, deleted and kept as conflict (the older of
two changes, in the category &quot;Conflicts&quot;); a
merged conflict copy is moved into merged/</source>
        <translation>die Datendatei OTHER, oder mit --conflicts jede Konfliktkopie eines Sync-Programms neben der Datendatei, mit der Datendatei zusammenführen und die hinzugefügten, aktualisierten, gelöschten und als Konflikt behaltenen Einträge melden (die ältere von zwei Änderungen, in der Kategorie „Conflicts“); eine zusammengeführte Konfliktkopie wird nach merged/ verschoben</translation>
    </message>
    <message>
        <source>show the help of COMMAND, or of every command</source>
        <translation>die Hilfe zu COMMAND oder zu allen Befehlen zeigen</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>diesen Text zeigen</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version zeigen</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Run &apos;pavelin-cli --help&apos; for the options before the command.</source>
        <translation>„pavelin-cli --help“ zeigt die Optionen vor dem Befehl.</translation>
    </message>
</context>
<context>
    <name>pv_impexp</name>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Importing records...</source>
        <translation>Einträge werden importiert...</translation>
    </message>
    <message>
        <source>Exporting records...</source>
        <translation>Einträge werden exportiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They hold characters that
cannot be written as Latin-1.</source>
        <translation>Nicht exportierte Einträge: %1.
Sie enthalten Zeichen, die nicht
als Latin-1 geschrieben werden können.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They are damaged: their
sealed texts were changed.</source>
        <translation>Nicht exportierte Einträge: %1.
Sie sind beschädigt: ihre
versiegelten Texte wurden geändert.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>Lines not imported: %1.
%2</source>
        <translation>Nicht importierte Zeilen: %1.
%2</translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation>%1 Einträge importiert,
bevor der Import abbrach.</translation>
    </message>
    <message>
        <source>The import was cancelled.
%1 records imported
before it are kept.</source>
        <translation>Der Import wurde abgebrochen.
%1 vorher importierte
Einträge bleiben erhalten.</translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation>%1 Einträge importiert;
%2 Zeilen nicht.</translation>
    </message>
    <message>
        <source>This file is an export of
%1. Please bring it in
with Import from...</source>
        <translation>Diese Datei ist ein Export von
%1. Bitte bringen Sie sie mit
Importieren aus... herein.</translation>
    </message>
    <message>
        <source>They hold characters that
cannot be stored.</source>
        <translation>Sie enthalten Zeichen, die
nicht gespeichert werden können.</translation>
    </message>
    <message>
        <source>The import stopped:
</source>
        <translation>Der Import brach ab:
</translation>
    </message>
    <message>
        <source>The data is locked. Encrypted
records will not be exported
correctly.
Do you still want to export?</source>
        <translation>Die Daten sind gesperrt.
Verschlüsselte Einträge werden
nicht richtig exportiert.
Trotzdem exportieren?</translation>
    </message>
    <message>
        <source>The export was cancelled;
no file was changed.</source>
        <translation>Der Export wurde abgebrochen;
keine Datei wurde geändert.</translation>
    </message>
    <message>
        <source>The records could not be exported.
</source>
        <translation>Die Einträge konnten nicht exportiert werden.
</translation>
    </message>
    <message>
        <source>%1 records exported.
The file holds every secret
in the clear. A spreadsheet
may take a text that starts
with =, +, - or @ for a formula.</source>
        <translation>%1 Einträge exportiert.
Die Datei enthält jedes Geheimnis
im Klartext. Eine Tabellenkalkulation
kann einen Text, der mit =, +, - oder @
beginnt, für eine Formel halten.</translation>
    </message>
    <message>
        <source>You have not specified
a file.</source>
        <translation>Sie haben keine Datei
angegeben.</translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation>Die angegebene Datei wurde
nicht gefunden.</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for reading.</source>
        <translation>Die angegebene Datei kann
nicht zum Lesen geöffnet werden.</translation>
    </message>
    <message>
        <source>This is Pavelin&apos;s own data file.
Please choose another file.</source>
        <translation>Dies ist Pavelins eigene Datendatei.
Bitte wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>The file you have specified
exists.
Would you like to overwrite it ?</source>
        <translation>Die angegebene Datei gibt
es schon.
Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for writing.</source>
        <translation>Die angegebene Datei kann
nicht zum Schreiben geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation>%1 Einträge erfolgreich
importiert.</translation>
    </message>
    <message>
        <source>%1 records exported
successfully.</source>
        <translation>%1 Einträge erfolgreich
exportiert.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Cannot create a file in %1: %2</source>
        <translation>In %1 kann keine Datei angelegt werden: %2</translation>
    </message>
    <message>
        <source>%1 was written, but may not survive a power cut: its folder cannot be synced: %2</source>
        <translation>%1 wurde geschrieben, übersteht aber vielleicht keinen Stromausfall: sein Ordner kann nicht synchronisiert werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>No category number is free for &quot;%1&quot;.</source>
        <translation>Für „%1“ ist keine Kategorienummer frei.</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; could not be stored: %2</source>
        <translation>Die Kategorie „%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The record could not be stored: %1</source>
        <translation>Der Eintrag konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>A text holds a character that cannot be stored.</source>
        <translation>Ein Text enthält ein Zeichen, das nicht gespeichert werden kann.</translation>
    </message>
    <message>
        <source>Lines 1 to %1 are imported.</source>
        <translation>Die Zeilen 1 bis %1 sind importiert.</translation>
    </message>
    <message>
        <source>No line is imported.</source>
        <translation>Keine Zeile ist importiert.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>A quote is never closed
in lines: %1.
Its column was ended
at the line&apos;s end.</source>
        <translation>Ein Anführungszeichen wird
nie geschlossen, in Zeilen: %1.
Seine Spalte endete
am Zeilenende.</translation>
    </message>
    <message>
        <source>%1 records imported,
not all as written.</source>
        <translation>%1 Einträge importiert,
nicht alle unverändert.</translation>
    </message>
    <message>
        <source>%1 records hold a text that
starts with =, +, -, @, a tab
or a carriage return. It is
written as it is, so that
import brings it back exactly;
a spreadsheet may take it
for a formula: open the file
in a text editor, or import
it as text.</source>
        <translation>%1 Einträge enthalten einen
Text, der mit =, +, -, @, einem
Tabulator oder Wagenrücklauf
beginnt. Er wird unverändert
geschrieben, damit der Import
ihn genau wiederherstellt;
eine Tabellenkalkulation kann
ihn für eine Formel halten:
Öffnen Sie die Datei in einem
Texteditor oder importieren
Sie sie als Text.</translation>
    </message>
    <message>
        <source>its quote is never closed: the column was ended at the line&apos;s end</source>
        <translation>ihr Anführungszeichen wird nie geschlossen: die Spalte endete am Zeilenende</translation>
    </message>
</context>
<context>
    <name>pv_import</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file is in UTF-16 or UTF-32, which Pavelin cannot read. Save it as UTF-8 and import it again.</source>
        <translation>Die Datei ist in UTF-16 oder UTF-32, das Pavelin nicht lesen kann. Speichern Sie sie als UTF-8 und importieren Sie sie erneut.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>%1 is too large to be a file of records.</source>
        <translation>%1 ist zu groß für eine Datei mit Einträgen.</translation>
    </message>
    <message>
        <source>Unable to import while the data
is locked.
Please unlock the data first.</source>
        <translation>Solange die Daten gesperrt sind,
kann nicht importiert werden.
Bitte erst die Daten entsperren.</translation>
    </message>
    <message>
        <source>The record could not be stored: %1</source>
        <translation>Der Eintrag konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>pv_import_formats</name>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>%1 holds no header line.</source>
        <translation>%1 hat keine Kopfzeile.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not COLUMN=TARGET.</source>
        <translation>„%1“ ist nicht COLUMN=TARGET.</translation>
    </message>
    <message>
        <source>The file has no column &quot;%1&quot;.</source>
        <translation>Die Datei hat keine Spalte „%1“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no target: use 1 to 6, note, category, user, password, url or line.</source>
        <translation>„%1“ ist kein Ziel: nehmen Sie 1 bis 6, note, category, user, password, url oder line.</translation>
    </message>
    <message>
        <source>There is no category to import into.</source>
        <translation>Es gibt keine Kategorie, in die importiert werden kann.</translation>
    </message>
    <message>
        <source>Line %1: The category &quot;%2&quot; could not be protected: %3</source>
        <translation>Zeile %1: Die Kategorie „%2“ konnte nicht geschützt werden: %3</translation>
    </message>
    <message>
        <source>Line %1: The record could not be stored: %2</source>
        <translation>Zeile %1: Der Eintrag konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The note</source>
        <translation>Die Notiz</translation>
    </message>
    <message>
        <source>The field %1</source>
        <translation>Das Feld %1</translation>
    </message>
    <message>
        <source>%1 holds characters Latin-1 cannot store: %2</source>
        <translation>%1 enthält Zeichen, die sich in Latin-1 nicht speichern lassen: %2</translation>
    </message>
    <message>
        <source>%1 would be longer than %2 characters</source>
        <translation>%1 wäre länger als %2 Zeichen</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>The record could not be made.</source>
        <translation>Der Eintrag konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>pv_import_map_dlg</name>
    <message>
        <source>Field %1</source>
        <translation>Feld %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Category by name</source>
        <translation>Kategorie nach Namen</translation>
    </message>
    <message>
        <source>User name field</source>
        <translation>Feld für den Benutzernamen</translation>
    </message>
    <message>
        <source>Password field</source>
        <translation>Feld für das Passwort</translation>
    </message>
    <message>
        <source>URL field</source>
        <translation>Feld für die URL</translation>
    </message>
    <message>
        <source>A line of the note</source>
        <translation>Eine Zeile der Notiz</translation>
    </message>
    <message>
        <source>KeePassXC</source>
        <translation>KeePassXC</translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation>Bitwarden</translation>
    </message>
    <message>
        <source>Chrome</source>
        <translation>Chrome</translation>
    </message>
    <message>
        <source>Firefox</source>
        <translation>Firefox</translation>
    </message>
    <message>
        <source>Any CSV with a header</source>
        <translation>Jede CSV-Datei mit Kopfzeile</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Importing records...</source>
        <translation>Einträge werden importiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation>%1 Einträge importiert,
bevor der Import abbrach.</translation>
    </message>
    <message>
        <source>The import was cancelled.
%1 records imported
before it are kept.</source>
        <translation>Der Import wurde abgebrochen.
%1 vorher importierte
Einträge bleiben erhalten.</translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation>%1 Einträge erfolgreich
importiert.</translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation>%1 Einträge importiert;
%2 Zeilen nicht.</translation>
    </message>
    <message>
        <source>
%1 already stored, skipped.</source>
        <translation>
%1 schon gespeichert, übersprungen.</translation>
    </message>
    <message>
        <source>
%1 characters replaced
by Latin-1 text.</source>
        <translation>
%1 Zeichen durch
Latin-1-Text ersetzt.</translation>
    </message>
    <message>
        <source>
%1 is protected now.</source>
        <translation>
%1 ist jetzt geschützt.</translation>
    </message>
    <message>
        <source>The import stopped:
</source>
        <translation>Der Import brach ab:
</translation>
    </message>
    <message>
        <source>Characters that cannot
be stored: %1.</source>
        <translation>Nicht speicherbare
Zeichen: %1.</translation>
    </message>
    <message>
        <source>Notes longer than %1
characters: %2.</source>
        <translation>Notizen länger als %1
Zeichen: %2.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>und %1 weitere.</translation>
    </message>
    <message>
        <source>Characters were replaced in
these texts; check them in
the records:
</source>
        <translation>In diesen Texten wurden
Zeichen ersetzt; bitte in
den Einträgen prüfen:
</translation>
    </message>
    <message>
        <source>%1 records imported,
not all as written.</source>
        <translation>%1 Einträge importiert,
nicht alle unverändert.</translation>
    </message>
</context>
</TS>
