<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CApplication</name>
    <message>
        <source>No Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your choice not to be warned again
could not be stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backup of the data file
could be made before this change:
%1

Make the change anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backup could be made, and the change was not wanted without one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Pavelin runs without it
and stores nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Pavelin shows what it holds
and stores no change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be stored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCatCombo</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgColourSlct</name>
    <message>
        <source>Select Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgConfig</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Lockout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Autolock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &quot;No password&quot; warning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleartext password entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strong protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock when minimised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear copies after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied texts leave the clipboard after this many seconds, and at lock and quit.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgCustomColour</name>
    <message>
        <source>Custom Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgFileOpen</name>
    <message>
        <source>Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgImportMap</name>
    <message>
        <source>Import from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows-1252</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goes to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace them by Latin-1 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip records already stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protect the categories it fills</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot store: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note would be too long: not imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holds characters that cannot be stored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLatin1Validator</name>
    <message>
        <source>%1 cannot be stored</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPavelinWindow</name>
    <message>
        <source>Locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export for KeePassXC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the records whose texts or category contain this (Ctrl+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New record (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window&apos;s size could not be stored
for the next start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQPEDialog</name>
    <message>
        <source>Enter Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have not set a password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until you have set a password,
your data is not secure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this warning in the future.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old password</source>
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
    <message>
        <source>All records will be stored unencrypted. Remove the password?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRecord</name>
    <message>
        <source>This record is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CdlgAbout</name>
    <message>
        <source>About Pavelin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A personal safe for passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and other secrets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made by the Pavelin team.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CdlgCategoryEdit</name>
    <message>
        <source>Edit Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password protect data in this
category for the following fields:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A category with this name
already exists.
Please use another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more categories can be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add password
protection.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to remove password
protection.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The records of this category
will be stored unencrypted.
Remove the password protection?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to store the category.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CdlgCategorySelect</name>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CdlgChgPassword</name>
    <message>
        <source>The old password you
entered is incorrect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new passwords you
entered do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new password holds
a character that cannot
be stored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CdlgGenerator</name>
    <message>
        <source>Generate Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower case a-z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper case A-Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digits 0-9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbols !#$%&amp;*+-?@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No look-alikes: 0 O o 1 l I |</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system gives no
random numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entropy: %1 bits</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CdlgRecordEdit</name>
    <message>
        <source>View Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to edit an
encrypted record.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to edit a
damaged record: its
sealed texts were changed.
It can only be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Record?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete
the: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
record ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete an
encrypted record.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete the record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add an
encrypted record.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to copy an
encrypted text.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate a password (Ctrl+G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckDataFile</name>
    <message>
        <source>the file cannot be used: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the records cannot all be walked: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key 0: the settings record is %1 bytes, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key %1: the category record is %2 bytes, not %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key %1: the category record cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key %1: the category record holds id %2, but its key is that of id %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key %1: the category does not load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key %1: the password record is not loaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no settings record (key 0): the program and the other commands take the file for damaged and change nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the category range marker (key 100) is missing: no category loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record range marker (key 1000) is missing: no record loads</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CpvConfig</name>
    <message>
        <source>Others can read %1,
and it cannot be changed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others could read %1;
it is now private to you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 cannot be used:
there is no file object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 cannot be created:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is not a Pavelin data file
or is damaged. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 cannot be opened:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 cannot be read:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 is open for reading only:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings in %1 cannot be read:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 cannot be used:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 is damaged:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its header names no index block,
but it holds %1 block(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds records but no settings record (key 0).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file %1 cannot be written:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CpvListView</name>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to copy an
encrypted text.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete the
&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;
category, as it contains records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Delete the records first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Category?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete
the: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
category ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete the category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to switch strong
protection.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the password to
switch strong protection
on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the password to
switch strong protection
off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password you entered
is incorrect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to switch strong
protection; nothing was
changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to store the desktop settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to store the settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Password Incorrect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPEDialogFrame</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StrongProtection</name>
    <message>
        <source>the record of its strong protection (key 1) is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record of its strong protection (key 1) is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its strong protection is of a newer version (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnlockDatabase</name>
    <message>
        <source>Password Incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have entered an incorrect
password would you like to
try again ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pavelin-cli</name>
    <message>
        <source>KEY must be a whole number from %1 to %2, not &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> or </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs %2, not %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes %2, not %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a FILE, not an empty name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the terminal&apos;s settings: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot turn the terminal&apos;s echo off: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a line of standard input is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read standard input: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard input is too large for a record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no terminal to ask for the password on (%1);
give it on standard input with --password-stdin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write to the terminal: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no password was entered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password typed is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the terminal: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no backup could be made (%1), so nothing was changed; --no-backup changes without one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a Pavelin data file, or its header is damaged: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: the record under key %1 is damaged and left out: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>password line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no password is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard input ended before the %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 holds a character outside Latin-1, which a password of the data file cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password is incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the line has more than %1 tab-separated fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>field %1 holds a backslash that is not part of \t, \n or \\</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the data file or its log, which the backup would replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write the backup: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--from takes keepassxc, bitwarden, chrome, firefox, generic or auto, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--encoding takes utf-8 or windows-1252, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no category %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported before the import stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported; %2 lines were not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records equal to stored ones were skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters were replaced by the closest Latin-1 text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category %1 is protected now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: holds characters Latin-1 cannot store: %2 (--replace replaces them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the note would be longer than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format takes pavelin or keepassxc, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The records could not be exported. %1 is the data file or its log, which the export would replace.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The records could not be exported. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records exported
successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records exported;
%2 were not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds every secret in the clear; a spreadsheet may take a text that starts with =, +, - or @ for a formula.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records not exported: %1.
They hold characters that
cannot be written as Latin-1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records not exported: %1.
They are damaged: their
sealed texts were changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is only for import --from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for reading.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in %2&apos;s layout, not Pavelin&apos;s: import it with --from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds characters that cannot be stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>field %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the category name holds a character outside Latin-1, which no category can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no category named &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard input holds no record line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds a character outside Latin-1, which the data file cannot store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has %2 characters; the application&apos;s record dialog takes at most %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot store the record: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record under key %1 is damaged and is left as it is (store del removes it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no password record under key %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot delete the record under key %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>passwd takes --strong or --compatible, not both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not use strong protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>old password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm new password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new password has %1 characters; the application&apos;s password dialog takes at most %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>strong protection needs a password; nothing was changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot change the password; nothing was changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>strong protection is on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>strong protection is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password is removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password is changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no password is set and none was given: nothing changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 exists already; init never writes over a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key %1: the password record is not loaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>key %1: the record is damaged: its sealed texts or its title or category were changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot walk the records: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot store the record under key %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no record under key %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot find the record under key %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the record under key %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pv_impexp</name>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing records...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting records...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records not exported: %1.
They hold characters that
cannot be written as Latin-1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records not exported: %1.
They are damaged: their
sealed texts were changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines not imported: %1.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import was cancelled.
%1 records imported
before it are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to import while the data
is locked.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is an export of
%1. Please bring it in
with Import from...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They hold characters that
cannot be stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import stopped:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data is locked. Encrypted
records will not be exported
correctly.
Do you still want to export?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The export was cancelled;
no file was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The records could not be exported.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records exported.
The file holds every secret
in the clear. A spreadsheet
may take a text that starts
with =, +, - or @ for a formula.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have not specified
a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for reading.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Pavelin&apos;s own data file.
Please choose another file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you have specified
exists.
Would you like to overwrite it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records exported
successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is too large to be a file of records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create a file in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was written, but may not survive a power cut: its folder cannot be synced: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No category number is free for &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; could not be stored: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record could not be stored: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A text holds a character that cannot be stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines 1 to %1 are imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No line is imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to import while the data is locked.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pv_import_formats</name>
    <message>
        <source>Column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is too large to be a file of records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no header line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not COLUMN=TARGET.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has no column &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no target: use 1 to 6, note, category, user, password, url or line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to import while the data is locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no category to import into.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: The category &quot;%2&quot; could not be protected: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: The record could not be stored: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pv_import_map_dlg</name>
    <message>
        <source>Field %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category by name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A line of the note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KeePassXC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwarden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firefox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any CSV with a header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to import while the data
is locked.
Please unlock the data first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing records...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import was cancelled.
%1 records imported
before it are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1 already stored, skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1 characters replaced
by Latin-1 text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1 is protected now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They hold characters that
cannot be stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Their notes would be longer
than 256 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They hold characters that
cannot be stored, or notes
longer than 256 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import stopped:
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
