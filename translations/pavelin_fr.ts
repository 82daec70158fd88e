<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CApplication</name>
    <message>
        <source>No Password</source>
        <translation>Pas de mot de passe</translation>
    </message>
    <message>
        <source>Your choice not to be warned again
could not be stored.</source>
        <translation>Votre choix de ne plus être averti
n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>No backup of the data file
could be made before this change:
%1

Make the change anyway?</source>
        <translation>Aucune sauvegarde du fichier de données
n&apos;a pu être faite avant ce changement :
%1

Faire le changement quand même ?</translation>
    </message>
    <message>
        <source>No backup could be made, and the change was not wanted without one.</source>
        <translation>Aucune sauvegarde n&apos;a pu être faite, et le changement n&apos;était pas voulu sans elle.</translation>
    </message>
    <message>
        <source>Data File</source>
        <translation>Fichier de données</translation>
    </message>
    <message>
        <source>

Pavelin runs without it
and stores nothing.</source>
        <translation>

Pavelin fonctionne sans lui
et n&apos;enregistre rien.</translation>
    </message>
    <message>
        <source>

Pavelin shows what it holds
and stores no change.</source>
        <translation>

Pavelin montre ce qu&apos;il contient
et n&apos;enregistre aucun changement.</translation>
    </message>
    <message>
        <source>The settings could not be stored.</source>
        <translation>Les réglages n&apos;ont pas pu être enregistrés.</translation>
    </message>
    <message>
        <source>Nothing is stored: the data file cannot be opened.</source>
        <translation>Rien n&apos;est enregistré : le fichier de données ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>Read-only: no change is stored.</source>
        <translation>Lecture seule : aucune modification n&apos;est enregistrée.</translation>
    </message>
</context>
<context>
    <name>CCatCombo</name>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
</context>
<context>
    <name>CDlgColourSlct</name>
    <message>
        <source>Select Colour</source>
        <translation>Choisir la couleur</translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation>&amp;Personnalisée</translation>
    </message>
</context>
<context>
    <name>CDlgConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Background Colours</source>
        <translation>Couleurs de fond</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Imp.</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Paires</translation>
    </message>
    <message>
        <source>Auto Lockout</source>
        <translation>Verrouillage automatique</translation>
    </message>
    <message>
        <source>Enable Autolock</source>
        <translation>Activer le verrouillage</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Password settings</source>
        <translation>Réglages du mot de passe</translation>
    </message>
    <message>
        <source>Show &quot;No password&quot; warning.</source>
        <translation>Avertir sans mot de passe.</translation>
    </message>
    <message>
        <source>Cleartext password entry.</source>
        <translation>Saisie du mot de passe en clair.</translation>
    </message>
    <message>
        <source>Strong protection</source>
        <translation>Protection forte</translation>
    </message>
    <message>
        <source>Lock when minimised</source>
        <translation>Verrouiller une fois réduit</translation>
    </message>
    <message>
        <source>Clear copies after</source>
        <translation>Effacer copies après</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Copied texts leave the clipboard after this many seconds, and at lock and quit.</source>
        <translation>Les textes copiés quittent le presse-papiers après ce nombre de secondes, ainsi qu&apos;au verrouillage et à la fermeture.</translation>
    </message>
</context>
<context>
    <name>CDlgCustomColour</name>
    <message>
        <source>Custom Colour</source>
        <translation>Couleur personnalisée</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>V</translation>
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
        <translation>Dossier :</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation>Importer d&apos;un fichier</translation>
    </message>
    <message>
        <source>Export to File</source>
        <translation>Exporter vers un fichier</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
</context>
<context>
    <name>CDlgImportMap</name>
    <message>
        <source>Import from</source>
        <translation>Importer depuis</translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte :</translation>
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
        <translation>Catég. :</translation>
    </message>
    <message>
        <source>Goes to:</source>
        <translation>Va dans :</translation>
    </message>
    <message>
        <source>Replace them by Latin-1 text</source>
        <translation>Remplacer par du texte Latin-1</translation>
    </message>
    <message>
        <source>Skip records already stored</source>
        <translation>Ignorer les fiches déjà enregistrées</translation>
    </message>
    <message>
        <source>Protect the categories it fills</source>
        <translation>Protéger les catégories remplies</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Colonne %1</translation>
    </message>
    <message>
        <source>Cannot store: %1</source>
        <translation>Impossible à enregistrer : %1</translation>
    </message>
    <message>
        <source>The note would be too long: not imported.</source>
        <translation>La note serait trop longue : non importée.</translation>
    </message>
    <message>
        <source>Holds characters that cannot be stored.</source>
        <translation>Contient des caractères impossibles à enregistrer.</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>CLatin1Validator</name>
    <message>
        <source>%1 cannot be stored</source>
        <translation>%1 ne peut pas être enregistré</translation>
    </message>
    <message>
        <source>Too long: at most %1 characters fit here</source>
        <translation>Trop long : %1 caractères au plus tiennent ici</translation>
    </message>
</context>
<context>
    <name>CPavelinWindow</name>
    <message>
        <source>Locked</source>
        <translation>Verrouillé</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Déverrouillé</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Import from...</source>
        <translation>Importer depuis...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export for KeePassXC</source>
        <translation>Exporter pour KeePassXC</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Utility</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouvelle</translation>
    </message>
    <message>
        <source>New record (%1)</source>
        <translation>Nouvelle fiche (%1)</translation>
    </message>
    <message>
        <source>The window&apos;s size could not be stored
for the next start.</source>
        <translation>La taille de la fenêtre n&apos;a pas pu être
enregistrée pour le prochain démarrage.</translation>
    </message>
    <message>
        <source>Merge from...</source>
        <translation>Fusionner depuis...</translation>
    </message>
    <message>
        <source>Shows the records whose texts or category contain this (Ctrl+F); Ctrl+B and Ctrl+C copy the user name and the password of the current row</source>
        <translation>Affiche les fiches dont les textes ou la catégorie contiennent ceci (Ctrl+F) ; Ctrl+B et Ctrl+C copient le nom d&apos;utilisateur et le mot de passe de la ligne courante</translation>
    </message>
    <message>
        <source>Search Notes and Protected Texts</source>
        <translation>Rechercher dans les notes et textes protégés</translation>
    </message>
    <message>
        <source>The search box also searches fields 4 to 6 and the note while the data is unlocked</source>
        <translation>Le champ de recherche parcourt aussi les champs 4 à 6 et la note tant que les données sont déverrouillées</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again.</source>
        <translation>Le fichier de données a été remplacé par un autre programme (un synchroniseur de fichiers ?) et a été relu.</translation>
    </message>
</context>
<context>
    <name>CQPEDialog</name>
    <message>
        <source>Enter Password</source>
        <translation>Saisir le mot de passe</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Saisir le mot de passe</translation>
    </message>
    <message>
        <source>No Password</source>
        <translation>Pas de mot de passe</translation>
    </message>
    <message>
        <source>You have not set a password.</source>
        <translation>Vous n&apos;avez pas défini de mot de passe.</translation>
    </message>
    <message>
        <source>Until you have set a password,
your data is not secure.</source>
        <translation>Tant que vous n&apos;avez pas défini de mot
de passe, vos données ne sont pas sûres.</translation>
    </message>
    <message>
        <source>Show this warning in the future.</source>
        <translation>Afficher cet avertissement à l&apos;avenir.</translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation>Définir le mot de passe</translation>
    </message>
    <message>
        <source>Old password</source>
        <translation>Ancien mot de passe</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Confirmer le nouveau mot de passe</translation>
    </message>
    <message>
        <source>All records will be stored unencrypted. Remove the password?</source>
        <translation>Toutes les fiches seront enregistrées sans chiffrement. Supprimer le mot de passe ?</translation>
    </message>
</context>
<context>
    <name>CRecord</name>
    <message>
        <source>This record is damaged.</source>
        <translation>Cette fiche est endommagée.</translation>
    </message>
</context>
<context>
    <name>CStrengthMeter</name>
    <message>
        <source>Very weak</source>
        <translation>Très faible</translation>
    </message>
    <message>
        <source>Weak</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Fort</translation>
    </message>
    <message>
        <source>Very strong</source>
        <translation>Très fort</translation>
    </message>
    <message>
        <source>Strength: %1 (about %2 bits)</source>
        <translation>Robustesse : %1 (environ %2 bits)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>CWordList</name>
    <message>
        <source>cannot read the word list %1: %2 (it comes with Debian&apos;s diceware package)</source>
        <translation>impossible de lire la liste de mots %1 : %2 (elle est fournie par le paquet diceware de Debian)</translation>
    </message>
    <message>
        <source>cannot read the word list %1: %2</source>
        <translation>impossible de lire la liste de mots %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not the EFF long word list of %2 different words</source>
        <translation>%1 n&apos;est pas la longue liste de mots de l&apos;EFF, de %2 mots différents</translation>
    </message>
</context>
<context>
    <name>CdlgAbout</name>
    <message>
        <source>About Pavelin</source>
        <translation>À propos de Pavelin</translation>
    </message>
    <message>
        <source>A personal safe for passwords</source>
        <translation>Un coffre-fort pour mots de passe</translation>
    </message>
    <message>
        <source>and other secrets.</source>
        <translation>et autres secrets.</translation>
    </message>
    <message>
        <source>Made by the Pavelin team.</source>
        <translation>Réalisé par l&apos;équipe Pavelin.</translation>
    </message>
</context>
<context>
    <name>CdlgCategoryEdit</name>
    <message>
        <source>Edit Category</source>
        <translation>Modifier la catégorie</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Icône :</translation>
    </message>
    <message>
        <source>First field</source>
        <translation>Champ 1</translation>
    </message>
    <message>
        <source>Password protect data in this
category for the following fields:</source>
        <translation>Protéger par mot de passe les données
de cette catégorie dans ces champs :</translation>
    </message>
    <message>
        <source>Field 2</source>
        <translation>Champ 2</translation>
    </message>
    <message>
        <source>Field 3</source>
        <translation>Champ 3</translation>
    </message>
    <message>
        <source>Field 4</source>
        <translation>Champ 4</translation>
    </message>
    <message>
        <source>Field 5</source>
        <translation>Champ 5</translation>
    </message>
    <message>
        <source>Field 6</source>
        <translation>Champ 6</translation>
    </message>
    <message>
        <source>A category with this name
already exists.
Please use another name.</source>
        <translation>Une catégorie de ce nom
existe déjà.
Veuillez choisir un autre nom.</translation>
    </message>
    <message>
        <source>No more categories can be made.</source>
        <translation>Impossible de créer d&apos;autres catégories.</translation>
    </message>
    <message>
        <source>Unable to add password
protection.
Please unlock the data first.</source>
        <translation>Impossible d&apos;ajouter la
protection par mot de passe.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>Unable to remove password
protection.
Please unlock the data first.</source>
        <translation>Impossible d&apos;enlever la
protection par mot de passe.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>The records of this category
will be stored unencrypted.
Remove the password protection?</source>
        <translation>Les fiches de cette catégorie
seront enregistrées sans chiffrement.
Enlever la protection ?</translation>
    </message>
    <message>
        <source>Unable to store the category.</source>
        <translation>Impossible d&apos;enregistrer la catégorie.</translation>
    </message>
    <message>
        <source>Discard your changes
to this category?</source>
        <translation>Abandonner vos modifications
de cette catégorie ?</translation>
    </message>
</context>
<context>
    <name>CdlgCategorySelect</name>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouvelle</translation>
    </message>
</context>
<context>
    <name>CdlgChgPassword</name>
    <message>
        <source>The old password you
entered is incorrect.</source>
        <translation>L&apos;ancien mot de passe que
vous avez saisi est incorrect.</translation>
    </message>
    <message>
        <source>The new passwords you
entered do not match.</source>
        <translation>Les nouveaux mots de passe que
vous avez saisis ne concordent pas.</translation>
    </message>
    <message>
        <source>The new password holds
a character that cannot
be stored.</source>
        <translation>Le nouveau mot de passe contient
un caractère impossible
à enregistrer.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sauvegardes</translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) of the data file were
made before this change and still
open as before it.

Replace them by one
made now?</source>
        <translation>
            <numerusform>%n sauvegarde du fichier de données
a été faite avant ce changement et
s&apos;ouvre encore comme avant.

La remplacer par une
faite maintenant ?</numerusform>
            <numerusform>%n sauvegardes du fichier de données
ont été faites avant ce changement et
s&apos;ouvrent encore comme avant.

Les remplacer par une
faite maintenant ?</numerusform>
        </translation>
    </message>
    <message>
        <source>The old backups could not
all be replaced:
%1</source>
        <translation>Les anciennes sauvegardes n&apos;ont
pas toutes pu être remplacées :
%1</translation>
    </message>
    <message>
        <source>The new password holds
a control character,
which cannot be typed.</source>
        <translation>Le nouveau mot de passe contient
un caractère de contrôle,
impossible à saisir.</translation>
    </message>
</context>
<context>
    <name>CdlgGenerator</name>
    <message>
        <source>Generate Password</source>
        <translation>Générer un mot de passe</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Longueur :</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Caractères</translation>
    </message>
    <message>
        <source>Lower case a-z</source>
        <translation>Minuscules a-z</translation>
    </message>
    <message>
        <source>Upper case A-Z</source>
        <translation>Majuscules A-Z</translation>
    </message>
    <message>
        <source>Digits 0-9</source>
        <translation>Chiffres 0-9</translation>
    </message>
    <message>
        <source>Symbols !#$%&amp;*+-?@</source>
        <translation>Symboles !#$%&amp;*+-?@</translation>
    </message>
    <message>
        <source>No look-alikes: 0 O o 1 l I |</source>
        <translation>Pas de sosies : 0 O o 1 l I |</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>The system gives no
random numbers.</source>
        <translation>Le système ne fournit pas
de nombres aléatoires.</translation>
    </message>
    <message>
        <source>Entropy: %1 bits</source>
        <translation>Entropie : %1 bits</translation>
    </message>
    <message>
        <source>Proposed password</source>
        <translation>Mot de passe proposé</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Phrase secrète</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Mots</translation>
    </message>
    <message>
        <source>From the EFF long list
(7776 words, 12.9 bits each)</source>
        <translation>De la longue liste de l&apos;EFF
(7776 mots de 12,9 bits)</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Séparateur :</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espace</translation>
    </message>
    <message>
        <source>- hyphen</source>
        <translation>- tiret</translation>
    </message>
    <message>
        <source>. dot</source>
        <translation>. point</translation>
    </message>
    <message>
        <source>_ underscore</source>
        <translation>_ tiret bas</translation>
    </message>
    <message>
        <source>The word list cannot be read:
%1</source>
        <translation>Impossible de lire la liste
de mots :
%1</translation>
    </message>
    <message>
        <source>Words:</source>
        <translation>Mots :</translation>
    </message>
</context>
<context>
    <name>CdlgRecordEdit</name>
    <message>
        <source>View Record</source>
        <translation>Voir la fiche</translation>
    </message>
    <message>
        <source>New Record</source>
        <translation>Nouvelle fiche</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catég. :</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note :</translation>
    </message>
    <message>
        <source>Edit Record</source>
        <translation>Modifier la fiche</translation>
    </message>
    <message>
        <source>Unable to edit an
encrypted record.
Please unlock the data first.</source>
        <translation>Impossible de modifier une
fiche chiffrée.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>Unable to edit a
damaged record: its
sealed texts were changed.
It can only be deleted.</source>
        <translation>Impossible de modifier une
fiche endommagée : ses textes
scellés ont été changés.
On ne peut que la supprimer.</translation>
    </message>
    <message>
        <source>Delete Record?</source>
        <translation>Supprimer la fiche ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete
the: </source>
        <translation>Voulez-vous vraiment supprimer
la fiche : </translation>
    </message>
    <message>
        <source>
record ?</source>
        <translation>
?</translation>
    </message>
    <message>
        <source>Unable to delete an
encrypted record.
Please unlock the data first.</source>
        <translation>Impossible de supprimer une
fiche chiffrée.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>Unable to delete the record.</source>
        <translation>Impossible de supprimer la fiche.</translation>
    </message>
    <message>
        <source>Unable to save the record.</source>
        <translation>Impossible d&apos;enregistrer la fiche.</translation>
    </message>
    <message>
        <source>Unable to add an
encrypted record.
Please unlock the data first.</source>
        <translation>Impossible d&apos;ajouter une
fiche chiffrée.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Unable to copy an
encrypted text.
Please unlock the data first.</source>
        <translation>Impossible de copier un
texte chiffré.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>Generate a password (Ctrl+G)</source>
        <translation>Générer un mot de passe (Ctrl+G)</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Makes the record editable</source>
        <translation>Rend la fiche modifiable</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Supprimer la fiche</translation>
    </message>
    <message>
        <source>Deletes the record, after asking</source>
        <translation>Supprime la fiche, après confirmation</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Champ %1</translation>
    </message>
    <message>
        <source>The data was locked.
Your changes are kept.

Unlock to go on</source>
        <translation>Les données ont été verrouillées.
Vos modifications sont gardées.

Déverrouillez pour continuer</translation>
    </message>
    <message>
        <source>The data was locked.
Please unlock it to go on
with your changes.</source>
        <translation>Les données ont été verrouillées.
Déverrouillez-les pour continuer
vos modifications.</translation>
    </message>
    <message>
        <source>Discard your changes
to this record?</source>
        <translation>Abandonner vos modifications
de cette fiche ?</translation>
    </message>
    <message>
        <source>A record with no text
is not stored.
Please type a title.</source>
        <translation>Une fiche sans texte
n&apos;est pas enregistrée.
Saisissez un titre.</translation>
    </message>
    <message>
        <source>Was: %1</source>
        <translation>Avant : %1</translation>
    </message>
    <message>
        <source>Unable to move a record
into an encrypted category.
Please unlock the data first.</source>
        <translation>Impossible de déplacer une
fiche vers une catégorie chiffrée.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open in the web browser</source>
        <translation>Ouvrir dans le navigateur web</translation>
    </message>
    <message>
        <source>The web browser could not
be opened.</source>
        <translation>Le navigateur web n&apos;a pas
pu être ouvert.</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Code :</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>Copier le code</translation>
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
        <translation>le fichier est inutilisable : %1</translation>
    </message>
    <message>
        <source>the records cannot all be walked: %1</source>
        <translation>les fiches ne peuvent pas toutes être parcourues : %1</translation>
    </message>
    <message>
        <source>key 0: the settings record is %1 bytes, not %2</source>
        <translation>clé 0 : la fiche des réglages fait %1 octets, pas %2</translation>
    </message>
    <message>
        <source>key %1: the category record is %2 bytes, not %3</source>
        <translation>clé %1 : la fiche de catégorie fait %2 octets, pas %3</translation>
    </message>
    <message>
        <source>key %1: the category record cannot be read: %2</source>
        <translation>clé %1 : la fiche de catégorie est illisible : %2</translation>
    </message>
    <message>
        <source>key %1: the category record holds id %2, but its key is that of id %3</source>
        <translation>clé %1 : la fiche de catégorie porte le numéro %2, mais sa clé est celle du numéro %3</translation>
    </message>
    <message>
        <source>key %1: the category does not load</source>
        <translation>clé %1 : la catégorie ne se charge pas</translation>
    </message>
    <message>
        <source>key %1: the password record is not loaded: %2</source>
        <translation>clé %1 : la fiche de mot de passe n&apos;est pas chargée : %2</translation>
    </message>
    <message>
        <source>there is no settings record (key 0): the program and the other commands take the file for damaged and change nothing</source>
        <translation>il n&apos;y a pas de fiche des réglages (clé 0) : le programme et les autres commandes tiennent le fichier pour endommagé et ne changent rien</translation>
    </message>
    <message>
        <source>the category range marker (key 100) is missing: no category loads</source>
        <translation>le marqueur de la plage des catégories (clé 100) manque : aucune catégorie ne se charge</translation>
    </message>
    <message>
        <source>the record range marker (key 1000) is missing: no record loads</source>
        <translation>le marqueur de la plage des fiches (clé 1000) manque : aucune fiche ne se charge</translation>
    </message>
</context>
<context>
    <name>ConflictCopies</name>
    <message>
        <source>cannot make the folder %1: %2</source>
        <translation>impossible de créer le dossier %1 : %2</translation>
    </message>
    <message>
        <source>%1 was moved aside, but the move may not survive a power cut: %2</source>
        <translation>%1 a été mis de côté, mais le déplacement pourrait ne pas survivre à une coupure de courant : %2</translation>
    </message>
    <message>
        <source>cannot move %1 aside: %2</source>
        <translation>impossible de mettre %1 de côté : %2</translation>
    </message>
    <message>
        <source>cannot move %1 aside: too many merged copies of that name</source>
        <translation>impossible de mettre %1 de côté : trop de copies fusionnées de ce nom</translation>
    </message>
</context>
<context>
    <name>CpvConfig</name>
    <message>
        <source>Others can read %1,
and it cannot be changed: %2</source>
        <translation>D&apos;autres peuvent lire %1,
et cela ne peut pas être changé : %2</translation>
    </message>
    <message>
        <source>Others could read %1;
it is now private to you.</source>
        <translation>D&apos;autres pouvaient lire %1 ;
il n&apos;est plus lisible que par vous.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be used:
there is no file object.</source>
        <translation>Le fichier de données %1 est inutilisable :
il n&apos;y a pas d&apos;objet fichier.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be created:
%2</source>
        <translation>Le fichier de données %1 ne peut pas être créé :
%2</translation>
    </message>
    <message>
        <source>The file %1 is not a Pavelin data file
or is damaged. %2</source>
        <translation>Le fichier %1 n&apos;est pas un fichier de données
Pavelin ou est endommagé. %2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be opened:
%2</source>
        <translation>Le fichier de données %1 ne peut pas être ouvert :
%2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be read:
%2</source>
        <translation>Le fichier de données %1 ne peut pas être lu :
%2</translation>
    </message>
    <message>
        <source>The data file %1 is open for reading only:
%2</source>
        <translation>Le fichier de données %1 est ouvert en lecture seule :
%2</translation>
    </message>
    <message>
        <source>The settings in %1 cannot be read:
%2</source>
        <translation>Les réglages de %1 ne peuvent pas être lus :
%2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be used:
%2</source>
        <translation>Le fichier de données %1 est inutilisable :
%2</translation>
    </message>
    <message>
        <source>The data file %1 is damaged:
%2</source>
        <translation>Le fichier de données %1 est endommagé :
%2</translation>
    </message>
    <message>
        <source>its header names no index block,
but it holds %1 block(s).</source>
        <translation>son en-tête ne nomme aucun bloc d&apos;index,
mais il contient %1 bloc(s).</translation>
    </message>
    <message>
        <source>it holds records but no settings record (key 0).</source>
        <translation>il contient des fiches mais pas de fiche des réglages (clé 0).</translation>
    </message>
    <message>
        <source>The data file %1 cannot be written:
%2</source>
        <translation>Le fichier de données %1 ne peut pas être écrit :
%2</translation>
    </message>
    <message>
        <source>The data folder of %1 cannot be made:
%2</source>
        <translation>Le dossier de données de %1 ne peut pas être créé :
%2</translation>
    </message>
    <message>
        <source>the category range marker (key 100) is missing</source>
        <translation>le marqueur de la plage des catégories (clé 100) manque</translation>
    </message>
    <message>
        <source>the record range marker (key 1000) is missing</source>
        <translation>le marqueur de la plage des fiches (clé 1000) manque</translation>
    </message>
    <message>
        <source>The data file %1 is damaged: %2. What it holds is read by its keys; nothing can be changed in it.</source>
        <translation>Le fichier de données %1 est endommagé : %2. Son contenu est lu clé par clé ; rien ne peut y être changé.</translation>
    </message>
</context>
<context>
    <name>CpvListView</name>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation>Définir le mot de passe</translation>
    </message>
    <message>
        <source>The password was not changed.</source>
        <translation>Le mot de passe n&apos;a pas été changé.</translation>
    </message>
    <message>
        <source>Field 1</source>
        <translation>Champ 1</translation>
    </message>
    <message>
        <source>Field 2</source>
        <translation>Champ 2</translation>
    </message>
    <message>
        <source>Field 3</source>
        <translation>Champ 3</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Unable to copy an
encrypted text.
Please unlock the data first.</source>
        <translation>Impossible de copier un
texte chiffré.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>Deleting Category</source>
        <translation>Suppression de la catégorie</translation>
    </message>
    <message>
        <source>Unable to delete the
&quot;</source>
        <translation>Impossible de supprimer la
catégorie « </translation>
    </message>
    <message>
        <source>&quot;
category, as it contains records.</source>
        <translation> »,
car elle contient des fiches.</translation>
    </message>
    <message>
        <source>
Delete the records first.</source>
        <translation>
Supprimez d&apos;abord les fiches.</translation>
    </message>
    <message>
        <source>Delete Category?</source>
        <translation>Supprimer la catégorie ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete
the: </source>
        <translation>Voulez-vous vraiment supprimer
la catégorie : </translation>
    </message>
    <message>
        <source>
category ?</source>
        <translation>
?</translation>
    </message>
    <message>
        <source>Unable to delete the category.</source>
        <translation>Impossible de supprimer la catégorie.</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Enter the password to
switch strong protection
on.</source>
        <translation>Saisissez le mot de passe
pour activer la
protection forte.</translation>
    </message>
    <message>
        <source>Enter the password to
switch strong protection
off.</source>
        <translation>Saisissez le mot de passe
pour désactiver la
protection forte.</translation>
    </message>
    <message>
        <source>Password Incorrect</source>
        <translation>Mot de passe incorrect</translation>
    </message>
    <message>
        <source>The password you entered
is incorrect.</source>
        <translation>Le mot de passe saisi
est incorrect.</translation>
    </message>
    <message>
        <source>Unable to switch strong
protection; nothing was
changed.</source>
        <translation>Impossible de changer la
protection forte ; rien
n&apos;a été changé.</translation>
    </message>
    <message>
        <source>Unable to store the desktop settings.</source>
        <translation>Impossible d&apos;enregistrer les réglages du bureau.</translation>
    </message>
    <message>
        <source>Unable to store the settings.</source>
        <translation>Impossible d&apos;enregistrer les réglages.</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>masqué</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Fiches</translation>
    </message>
    <message>
        <source>-- CORRUPT RECORD --</source>
        <translation>-- FICHE ENDOMMAGÉE --</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and cannot be read again; your record was not stored.</source>
        <translation>Le fichier de données a été remplacé par un autre programme (un synchroniseur de fichiers ?) et ne peut pas être relu ; votre fiche n’a pas été enregistrée.</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again; the record is no longer in it: press OK to store your texts as a new record.</source>
        <translation>Le fichier de données a été remplacé par un autre programme (un synchroniseur de fichiers ?) et a été relu ; la fiche n’y est plus : appuyez sur OK pour enregistrer vos textes comme nouvelle fiche.</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again; check the record and press OK to store it.</source>
        <translation>Le fichier de données a été remplacé par un autre programme (un synchroniseur de fichiers ?) et a été relu ; vérifiez la fiche et appuyez sur OK pour l’enregistrer.</translation>
    </message>
</context>
<context>
    <name>Merge</name>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>The password of
%1:</source>
        <translation>Le mot de passe de
%1 :</translation>
    </message>
    <message>
        <source>That is not the password
of %1.
Try again?</source>
        <translation>Ce n&apos;est pas le mot de passe
de %1.
Réessayer ?</translation>
    </message>
    <message>
        <source>%1
cannot be merged:
%2</source>
        <translation>%1
ne peut pas être fusionné :
%2</translation>
    </message>
    <message>
        <source>%1 added, %2 updated,
%3 deleted, %4 kept as conflict</source>
        <translation>%1 ajoutées, %2 mises à jour,
%3 supprimées, %4 gardées en conflit</translation>
    </message>
    <message>
        <source>The data file cannot be changed:
nothing can be merged into it.</source>
        <translation>Le fichier de données ne peut
pas être modifié : rien ne
peut y être fusionné.</translation>
    </message>
    <message>
        <source>Unlock the data
to merge another
copy into it.</source>
        <translation>Déverrouillez les données
pour y fusionner
une autre copie.</translation>
    </message>
    <message>
        <source>Nothing was merged:
%1</source>
        <translation>Rien n&apos;a été fusionné :
%1</translation>
    </message>
    <message>
        <source>Merge %1?

%2</source>
        <translation>Fusionner %1 ?

%2</translation>
    </message>
    <message>
        <source>

%1 damaged record(s) of it
are left out.</source>
        <translation>

Fiches endommagées laissées
de côté : %1</translation>
    </message>
    <message>
        <source>Nothing was merged.</source>
        <translation>Rien n&apos;a été fusionné.</translation>
    </message>
    <message>
        <source>Merge from File</source>
        <translation>Fusionner depuis un fichier</translation>
    </message>
    <message>
        <source>That is the data file itself.</source>
        <translation>C&apos;est le fichier de données lui-même.</translation>
    </message>
    <message>
        <source>A file synchroniser left
a conflict copy of the data:
%1

Merge it now?</source>
        <translation>Un outil de synchronisation
a laissé une copie en conflit
des données :
%1

La fusionner maintenant ?</translation>
    </message>
    <message>
        <source>It is merged, but it could
not be moved aside:
%1</source>
        <translation>Elle est fusionnée, mais n&apos;a pas
pu être mise de côté :
%1</translation>
    </message>
    <message>
        <source>the data file cannot be changed</source>
        <translation>le fichier de données ne peut pas être modifié</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Champ %1</translation>
    </message>
    <message>
        <source>the password of %1 is not this one</source>
        <translation>le mot de passe de %1 n&apos;est pas celui-ci</translation>
    </message>
    <message>
        <source>%1 has a password</source>
        <translation>%1 a un mot de passe</translation>
    </message>
    <message>
        <source>key %1: %2</source>
        <translation>clé %1 : %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>key %1: the record is damaged</source>
        <translation>clé %1 : la fiche est endommagée</translation>
    </message>
    <message>
        <source>no data file is open</source>
        <translation>aucun fichier de données n&apos;est ouvert</translation>
    </message>
    <message>
        <source>the data is locked</source>
        <translation>les données sont verrouillées</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Password Incorrect</source>
        <translation>Mot de passe incorrect</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>StrongProtection</name>
    <message>
        <source>the record of its strong protection (key 1) is missing</source>
        <translation>la fiche de sa protection forte (clé 1) manque</translation>
    </message>
    <message>
        <source>the record of its strong protection (key 1) is damaged</source>
        <translation>la fiche de sa protection forte (clé 1) est endommagée</translation>
    </message>
    <message>
        <source>its strong protection is of a newer version (%1)</source>
        <translation>sa protection forte est d&apos;une version plus récente (%1)</translation>
    </message>
    <message>
        <source>the record of its strong protection (key 1) is damaged: it asks for %1 passes over %2 KiB, beyond what is ever written</source>
        <translation>la fiche de sa protection forte (clé 1) est endommagée : elle demande %1 passes sur %2 Kio, au-delà de tout ce qui est jamais écrit</translation>
    </message>
    <message>
        <source>its strong protection needs %1 MiB of memory, more than this machine has (%2 MiB)</source>
        <translation>sa protection forte demande %1 Mio de mémoire, plus que cette machine n&apos;en a (%2 Mio)</translation>
    </message>
    <message>
        <source>the seal of its strong protection cannot be computed</source>
        <translation>le sceau de sa protection forte ne peut pas être calculé</translation>
    </message>
    <message>
        <source>The categories and settings
are sealed with the password:
it is needed to change them.</source>
        <translation>Les catégories et les réglages
sont scellés par le mot de passe :
il est requis pour les modifier.</translation>
    </message>
    <message>
        <source>its categories and settings cannot be read to test their seal: %1</source>
        <translation>ses catégories et ses réglages ne peuvent pas être lus pour vérifier leur sceau : %1</translation>
    </message>
    <message>
        <source>its categories, their protection or the settings were changed outside Pavelin: their seal does not match</source>
        <translation>ses catégories, leur protection ou les réglages ont été changés hors de Pavelin : leur sceau ne correspond pas</translation>
    </message>
    <message>
        <source>The data file is damaged: %1.</source>
        <translation>Le fichier de données est endommagé : %1.</translation>
    </message>
</context>
<context>
    <name>UnlockDatabase</name>
    <message>
        <source>Password Incorrect</source>
        <translation>Mot de passe incorrect</translation>
    </message>
    <message>
        <source>You have entered an incorrect
password would you like to
try again ?</source>
        <translation>Vous avez saisi un mot de passe
incorrect. Voulez-vous
réessayer ?</translation>
    </message>
    <message>
        <source>Data File Damaged</source>
        <translation>Fichier de données endommagé</translation>
    </message>
    <message>
        <source>The data file is damaged:
%1.
Nothing can be changed in it.</source>
        <translation>Le fichier de données est endommagé :
%1.
Rien ne peut y être changé.</translation>
    </message>
    <message>
        <source>Working out the key
from the password...</source>
        <translation>Calcul de la clé à partir
du mot de passe...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
</context>
<context>
    <name>pavelin-cli</name>
    <message>
        <source>KEY must be a whole number from %1 to %2, not &quot;%3&quot;</source>
        <translation>KEY doit être un nombre entier de %1 à %2, pas « %3 »</translation>
    </message>
    <message>
        <source>%1 needs a %2</source>
        <translation>%1 demande un %2</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>commande inconnue %1</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 demande %2</translation>
    </message>
    <message>
        <source>%1 needs %2, not %3</source>
        <translation>%1 demande %2, pas %3</translation>
    </message>
    <message>
        <source>%1 takes %2, not %3</source>
        <translation>%1 prend %2, pas %3</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 ne prend pas d&apos;arguments</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 est donné deux fois</translation>
    </message>
    <message>
        <source>%1 needs a FILE, not an empty name</source>
        <translation>%1 demande un FILE, pas un nom vide</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>aucune commande donnée</translation>
    </message>
    <message>
        <source>cannot read the terminal&apos;s settings: %1</source>
        <translation>impossible de lire les réglages du terminal : %1</translation>
    </message>
    <message>
        <source>cannot turn the terminal&apos;s echo off: %1</source>
        <translation>impossible de couper l&apos;écho du terminal : %1</translation>
    </message>
    <message>
        <source>a line of standard input is too long</source>
        <translation>une ligne de l&apos;entrée standard est trop longue</translation>
    </message>
    <message>
        <source>cannot read standard input: %1</source>
        <translation>impossible de lire l&apos;entrée standard : %1</translation>
    </message>
    <message>
        <source>standard input is too large for a record</source>
        <translation>l&apos;entrée standard est trop grande pour une fiche</translation>
    </message>
    <message>
        <source>cannot write to the terminal: %1</source>
        <translation>impossible d&apos;écrire sur le terminal : %1</translation>
    </message>
    <message>
        <source>no password was entered</source>
        <translation>aucun mot de passe n&apos;a été saisi</translation>
    </message>
    <message>
        <source>the password typed is too long</source>
        <translation>le mot de passe saisi est trop long</translation>
    </message>
    <message>
        <source>cannot read the terminal: %1</source>
        <translation>impossible de lire le terminal : %1</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>impossible d&apos;écrire sur la sortie standard : %1</translation>
    </message>
    <message>
        <source>no backup could be made (%1), so nothing was changed; --no-backup changes without one</source>
        <translation>aucune sauvegarde n&apos;a pu être faite (%1), donc rien n&apos;a été changé ; --no-backup change sans elle</translation>
    </message>
    <message>
        <source>no such file: %1</source>
        <translation>fichier introuvable : %1</translation>
    </message>
    <message>
        <source>%1 is not a Pavelin data file, or its header is damaged: %2</source>
        <translation>%1 n&apos;est pas un fichier de données Pavelin, ou son en-tête est endommagé : %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>impossible d&apos;ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>%1 Nothing was changed.</source>
        <translation>%1 Rien n&apos;a été changé.</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement : %1</translation>
    </message>
    <message>
        <source>warning: the record under key %1 is damaged and left out: %2</source>
        <translation>avertissement : la fiche sous la clé %1 est endommagée et laissée de côté : %2</translation>
    </message>
    <message>
        <source>password line</source>
        <translation>ligne du mot de passe</translation>
    </message>
    <message>
        <source>no password is set</source>
        <translation>aucun mot de passe n&apos;est défini</translation>
    </message>
    <message>
        <source>standard input ended before the %1</source>
        <translation>l&apos;entrée standard s&apos;est terminée avant la %1</translation>
    </message>
    <message>
        <source>the %1 holds a character outside Latin-1, which a password of the data file cannot hold</source>
        <translation>la %1 contient un caractère hors de Latin-1, qu&apos;un mot de passe du fichier de données ne peut pas contenir</translation>
    </message>
    <message>
        <source>Enter password: </source>
        <translation>Mot de passe : </translation>
    </message>
    <message>
        <source>password</source>
        <translation>mot de passe</translation>
    </message>
    <message>
        <source>the password is incorrect</source>
        <translation>le mot de passe est incorrect</translation>
    </message>
    <message>
        <source>the line has more than %1 tab-separated fields</source>
        <translation>la ligne a plus de %1 champs séparés par des tabulations</translation>
    </message>
    <message>
        <source>field %1 holds a backslash that is not part of \t, \n or \\</source>
        <translation>le champ %1 contient une barre oblique inverse qui ne fait pas partie de \t, \n ou \\</translation>
    </message>
    <message>
        <source>%1 is the data file or its log, which the backup would replace</source>
        <translation>%1 est le fichier de données ou son journal, que la sauvegarde remplacerait</translation>
    </message>
    <message>
        <source>cannot write the backup: %1</source>
        <translation>impossible d&apos;écrire la sauvegarde : %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>--from takes keepassxc, bitwarden, chrome, firefox, generic or auto, not %1</source>
        <translation>--from prend keepassxc, bitwarden, chrome, firefox, generic ou auto, pas %1</translation>
    </message>
    <message>
        <source>--encoding takes utf-8 or windows-1252, not %1</source>
        <translation>--encoding prend utf-8 ou windows-1252, pas %1</translation>
    </message>
    <message>
        <source>there is no category %1</source>
        <translation>il n&apos;y a pas de catégorie %1</translation>
    </message>
    <message>
        <source>%1 records imported before the import stopped.</source>
        <translation>%1 fiches importées avant l&apos;arrêt de l&apos;import.</translation>
    </message>
    <message>
        <source>%1 records imported successfully.</source>
        <translation>%1 fiches importées avec succès.</translation>
    </message>
    <message>
        <source>%1 records imported; %2 lines were not.</source>
        <translation>%1 fiches importées ; %2 lignes ne l&apos;ont pas été.</translation>
    </message>
    <message>
        <source>Read as %1.</source>
        <translation>Lu comme %1.</translation>
    </message>
    <message>
        <source>%1 records equal to stored ones were skipped.</source>
        <translation>%1 fiches égales à des fiches enregistrées ont été ignorées.</translation>
    </message>
    <message>
        <source>%1 characters were replaced by the closest Latin-1 text.</source>
        <translation>%1 caractères ont été remplacés par le texte Latin-1 le plus proche.</translation>
    </message>
    <message>
        <source>The category %1 is protected now.</source>
        <translation>La catégorie %1 est maintenant protégée.</translation>
    </message>
    <message>
        <source>line %1: holds characters Latin-1 cannot store: %2 (--replace replaces them)</source>
        <translation>ligne %1 : contient des caractères que Latin-1 ne peut pas enregistrer : %2 (--replace les remplace)</translation>
    </message>
    <message>
        <source>the note would be longer than %1 characters</source>
        <translation>la note dépasserait %1 caractères</translation>
    </message>
    <message>
        <source>The import stopped: %1</source>
        <translation>L&apos;import s&apos;est arrêté : %1</translation>
    </message>
    <message>
        <source>--format takes pavelin or keepassxc, not %1</source>
        <translation>--format prend pavelin ou keepassxc, pas %1</translation>
    </message>
    <message>
        <source>The records could not be exported. %1 is the data file or its log, which the export would replace.</source>
        <translation>Les fiches n&apos;ont pas pu être exportées. %1 est le fichier de données ou son journal, que l&apos;export remplacerait.</translation>
    </message>
    <message>
        <source>The records could not be exported. %1</source>
        <translation>Les fiches n&apos;ont pas pu être exportées. %1</translation>
    </message>
    <message>
        <source>%1 holds every secret in the clear; a spreadsheet may take a text that starts with =, +, - or @ for a formula.</source>
        <translation>%1 contient tous les secrets en clair ; un tableur peut prendre un texte qui commence par =, +, - ou @ pour une formule.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They hold characters that
cannot be written as Latin-1.</source>
        <translation>Fiches non exportées : %1.
Elles contiennent des caractères
impossibles à écrire en Latin-1.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They are damaged: their
sealed texts were changed.</source>
        <translation>Fiches non exportées : %1.
Elles sont endommagées : leurs
textes scellés ont été changés.</translation>
    </message>
    <message>
        <source>%1 is only for import --from</source>
        <translation>%1 ne vaut que pour import --from</translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation>Impossible de trouver
le fichier indiqué.</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for reading.</source>
        <translation>Le fichier indiqué ne peut pas
être ouvert en lecture.</translation>
    </message>
    <message>
        <source>%1 is in %2&apos;s layout, not Pavelin&apos;s: import it with --from %2</source>
        <translation>%1 est au format de %2, pas de Pavelin : importez-le avec --from %2</translation>
    </message>
    <message>
        <source>holds characters that cannot be stored</source>
        <translation>contient des caractères impossibles à enregistrer</translation>
    </message>
    <message>
        <source>field %1</source>
        <translation>champ %1</translation>
    </message>
    <message>
        <source>the note</source>
        <translation>la note</translation>
    </message>
    <message>
        <source>the category name holds a character outside Latin-1, which no category can hold</source>
        <translation>le nom de catégorie contient un caractère hors de Latin-1, qu&apos;aucune catégorie ne peut contenir</translation>
    </message>
    <message>
        <source>there is no category named &quot;%1&quot;</source>
        <translation>il n&apos;y a pas de catégorie nommée « %1 »</translation>
    </message>
    <message>
        <source>%1 holds a character outside Latin-1, which the data file cannot store</source>
        <translation>%1 contient un caractère hors de Latin-1, que le fichier de données ne peut pas enregistrer</translation>
    </message>
    <message>
        <source>%1 has %2 characters; the application&apos;s record dialog takes at most %3</source>
        <translation>%1 a %2 caractères ; la boîte de dialogue des fiches du programme en prend au plus %3</translation>
    </message>
    <message>
        <source>cannot store the record: %1</source>
        <translation>impossible d&apos;enregistrer la fiche : %1</translation>
    </message>
    <message>
        <source>the record under key %1 is damaged and is left as it is (store del removes it)</source>
        <translation>la fiche sous la clé %1 est endommagée et reste telle quelle (store del la supprime)</translation>
    </message>
    <message>
        <source>there is no password record under key %1</source>
        <translation>il n&apos;y a pas de fiche de mot de passe sous la clé %1</translation>
    </message>
    <message>
        <source>cannot delete the record under key %1: %2</source>
        <translation>impossible de supprimer la fiche sous la clé %1 : %2</translation>
    </message>
    <message>
        <source>passwd takes --strong or --compatible, not both</source>
        <translation>passwd prend --strong ou --compatible, pas les deux</translation>
    </message>
    <message>
        <source>the file does not use strong protection</source>
        <translation>le fichier n&apos;utilise pas la protection forte</translation>
    </message>
    <message>
        <source>Old password: </source>
        <translation>Ancien mot de passe : </translation>
    </message>
    <message>
        <source>old password</source>
        <translation>ancien mot de passe</translation>
    </message>
    <message>
        <source>New password: </source>
        <translation>Nouveau mot de passe : </translation>
    </message>
    <message>
        <source>new password</source>
        <translation>nouveau mot de passe</translation>
    </message>
    <message>
        <source>Confirm new password: </source>
        <translation>Confirmer le nouveau mot de passe : </translation>
    </message>
    <message>
        <source>confirmation</source>
        <translation>confirmation</translation>
    </message>
    <message>
        <source>the new password has %1 characters; the application&apos;s password dialog takes at most %2</source>
        <translation>le nouveau mot de passe a %1 caractères ; la boîte de dialogue du mot de passe du programme en prend au plus %2</translation>
    </message>
    <message>
        <source>strong protection needs a password; nothing was changed</source>
        <translation>la protection forte demande un mot de passe ; rien n&apos;a été changé</translation>
    </message>
    <message>
        <source>cannot change the password; nothing was changed: %1</source>
        <translation>impossible de changer le mot de passe ; rien n&apos;a été changé : %1</translation>
    </message>
    <message>
        <source>strong protection is on</source>
        <translation>la protection forte est activée</translation>
    </message>
    <message>
        <source>strong protection is off</source>
        <translation>la protection forte est désactivée</translation>
    </message>
    <message>
        <source>the password is set</source>
        <translation>le mot de passe est défini</translation>
    </message>
    <message>
        <source>the password is removed</source>
        <translation>le mot de passe est supprimé</translation>
    </message>
    <message>
        <source>the password is changed</source>
        <translation>le mot de passe est changé</translation>
    </message>
    <message>
        <source>no password is set and none was given: nothing changed</source>
        <translation>aucun mot de passe n&apos;est défini et aucun n&apos;a été donné : rien n&apos;a changé</translation>
    </message>
    <message>
        <source>%1 exists already; init never writes over a file</source>
        <translation>%1 existe déjà ; init n&apos;écrase jamais un fichier</translation>
    </message>
    <message>
        <source>key %1: the password record is not loaded: %2</source>
        <translation>clé %1 : la fiche de mot de passe n&apos;est pas chargée : %2</translation>
    </message>
    <message>
        <source>key %1: the record is damaged: its sealed texts or its title or category were changed</source>
        <translation>clé %1 : la fiche est endommagée : ses textes scellés, son titre ou sa catégorie ont été changés</translation>
    </message>
    <message>
        <source>cannot walk the records: %1</source>
        <translation>impossible de parcourir les fiches : %1</translation>
    </message>
    <message>
        <source>cannot store the record under key %1: %2</source>
        <translation>impossible d&apos;enregistrer la fiche sous la clé %1 : %2</translation>
    </message>
    <message>
        <source>there is no record under key %1</source>
        <translation>il n&apos;y a pas de fiche sous la clé %1</translation>
    </message>
    <message>
        <source>cannot find the record under key %1: %2</source>
        <translation>impossible de trouver la fiche sous la clé %1 : %2</translation>
    </message>
    <message>
        <source>cannot read the record under key %1: %2</source>
        <translation>impossible de lire la fiche sous la clé %1 : %2</translation>
    </message>
    <message>
        <source>help takes a command, not %1</source>
        <translation>help prend une commande, pas %1</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>l&apos;entrée standard</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>%1 is too large</source>
        <translation>%1 est trop grand</translation>
    </message>
    <message>
        <source>there is no terminal to ask on (%1)</source>
        <translation>il n&apos;y a pas de terminal où poser la question (%1)</translation>
    </message>
    <message>
        <source>there is no terminal to ask for the password on (%1); give it on standard input with --password-stdin</source>
        <translation>il n&apos;y a pas de terminal où demander le mot de passe (%1) ; donnez-le sur l&apos;entrée standard avec --password-stdin</translation>
    </message>
    <message>
        <source>cannot run %1 to hold the copy: %2</source>
        <translation>impossible de lancer %1 pour garder la copie : %2</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>impossible de démarrer %1 : %2</translation>
    </message>
    <message>
        <source>%1 did not answer in time: the display does not take the copy</source>
        <translation>%1 n&apos;a pas répondu à temps : l&apos;affichage ne prend pas la copie</translation>
    </message>
    <message>
        <source>cannot copy to the clipboard: %1</source>
        <translation>impossible de copier dans le presse-papiers : %1</translation>
    </message>
    <message>
        <source>%1 ended without copying</source>
        <translation>%1 s&apos;est terminé sans copier</translation>
    </message>
    <message>
        <source>--seconds takes 1 to %1, not %2</source>
        <translation>--seconds prend 1 à %1, pas %2</translation>
    </message>
    <message>
        <source>there is no X11 or Wayland display to copy to (DISPLAY and WAYLAND_DISPLAY are unset)</source>
        <translation>il n&apos;y a pas d&apos;affichage X11 ou Wayland où copier (DISPLAY et WAYLAND_DISPLAY ne sont pas définis)</translation>
    </message>
    <message>
        <source>that text of the record is empty; nothing was copied</source>
        <translation>ce texte de la fiche est vide ; rien n&apos;a été copié</translation>
    </message>
    <message>
        <source>copied; the clipboard is cleared in %1 seconds</source>
        <translation>copié ; le presse-papiers sera vidé dans %1 secondes</translation>
    </message>
    <message>
        <source>%1 holds no header line.</source>
        <translation>%1 n&apos;a pas de ligne d&apos;en-tête.</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>la sortie standard</translation>
    </message>
    <message>
        <source>The records could not be exported. Cannot open %1: %2</source>
        <translation>Les fiches n&apos;ont pas pu être exportées. Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Write every record in the clear to the terminal? [y/N] </source>
        <translation>Écrire toutes les fiches en clair sur le terminal ? [y/N] </translation>
    </message>
    <message>
        <source>%1 is a terminal and nobody could be asked: %2</source>
        <translation>%1 est un terminal et personne n&apos;a pu être interrogé : %2</translation>
    </message>
    <message>
        <source>nothing was exported</source>
        <translation>rien n&apos;a été exporté</translation>
    </message>
    <message>
        <source>%1 records exported successfully.</source>
        <translation>%1 fiches exportées avec succès.</translation>
    </message>
    <message>
        <source>%1 records exported; %2 were not.</source>
        <translation>%1 fiches exportées ; %2 ne l&apos;ont pas été.</translation>
    </message>
    <message>
        <source>%1 bits of entropy</source>
        <translation>%1 bits d&apos;entropie</translation>
    </message>
    <message>
        <source>--words makes a passphrase, which takes no %1</source>
        <translation>--words produit une phrase de passe, qui ne prend pas de %1</translation>
    </message>
    <message>
        <source>--words takes %1 to %2, not %3</source>
        <translation>--words prend %1 à %2, pas %3</translation>
    </message>
    <message>
        <source>the system gives no random numbers</source>
        <translation>le système ne fournit pas de nombres aléatoires</translation>
    </message>
    <message>
        <source>--length takes %1 to %2, not %3</source>
        <translation>--length prend %1 à %2, pas %3</translation>
    </message>
    <message>
        <source>--classes takes lower, upper, digits and symbols, separated by commas, not %1</source>
        <translation>--classes prend lower, upper, digits et symbols, séparés par des virgules, pas %1</translation>
    </message>
    <message>
        <source>Password of %1: </source>
        <translation>Mot de passe de %1 : </translation>
    </message>
    <message>
        <source>password of %1</source>
        <translation>mot de passe de %1</translation>
    </message>
    <message>
        <source>the password of %1 is incorrect</source>
        <translation>le mot de passe de %1 est incorrect</translation>
    </message>
    <message>
        <source>warning: %1: a record is damaged and not merged: %2</source>
        <translation>avertissement : %1 : une fiche est endommagée et n&apos;est pas fusionnée : %2</translation>
    </message>
    <message>
        <source>%1: added %2, updated %3, deleted %4, kept as conflict %5</source>
        <translation>%1 : ajoutées %2, mises à jour %3, supprimées %4, gardées en conflit %5</translation>
    </message>
    <message>
        <source> (dry run: nothing written)</source>
        <translation> (essai à blanc : rien n&apos;est écrit)</translation>
    </message>
    <message>
        <source>merge needs either OTHER or --conflicts</source>
        <translation>merge demande soit OTHER, soit --conflicts</translation>
    </message>
    <message>
        <source>%1 is the data file itself</source>
        <translation>%1 est le fichier de données lui-même</translation>
    </message>
    <message>
        <source>no conflict copies beside %1</source>
        <translation>aucune copie en conflit à côté de %1</translation>
    </message>
    <message>
        <source>cannot merge %1: %2 Nothing was changed.</source>
        <translation>impossible de fusionner %1 : %2 Rien n&apos;a été changé.</translation>
    </message>
    <message>
        <source>%1 is merged, but %2</source>
        <translation>%1 est fusionné, mais %2</translation>
    </message>
    <message>
        <source>every text of the record is empty; a record needs at least one</source>
        <translation>tous les textes de la fiche sont vides ; une fiche en demande au moins un</translation>
    </message>
    <message>
        <source>standard input holds no %1</source>
        <translation>l&apos;entrée standard ne contient pas de %1</translation>
    </message>
    <message>
        <source>there is no record under key %1 or with that title</source>
        <translation>il n&apos;y a pas de fiche sous la clé %1 ni avec ce titre</translation>
    </message>
    <message>
        <source>there is no record with the title &quot;%1&quot;</source>
        <translation>il n&apos;y a pas de fiche avec le titre « %1 »</translation>
    </message>
    <message>
        <source>%1 records have the title &quot;%2&quot;: %3; give the key</source>
        <translation>%1 fiches ont le titre « %2 » : %3 ; donnez la clé</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Champ %1</translation>
    </message>
    <message>
        <source>no field &quot;%1&quot;: --field takes 1 to 6, note or a label (%2)</source>
        <translation>pas de champ « %1 » : --field prend 1 à 6, note ou une étiquette (%2)</translation>
    </message>
    <message>
        <source>damaged records could not be read whole: %1</source>
        <translation>des fiches endommagées n&apos;ont pas pu être lues entièrement : %1</translation>
    </message>
    <message>
        <source>record line</source>
        <translation>ligne de fiche</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>no record holds &quot;%1&quot;</source>
        <translation>aucune fiche ne contient « %1 »</translation>
    </message>
    <message>
        <source>edit needs --field N|LABEL=TEXT or --stdin</source>
        <translation>edit demande --field N|LABEL=TEXT ou --stdin</translation>
    </message>
    <message>
        <source>--field %1 needs =TEXT, or --stdin to read the text</source>
        <translation>--field %1 demande =TEXT, ou --stdin pour lire le texte</translation>
    </message>
    <message>
        <source>line for --field %1</source>
        <translation>ligne pour --field %1</translation>
    </message>
    <message>
        <source>warning: %1 backup(s) beside the data file still open as before the change</source>
        <translation>avertissement : %1 sauvegarde(s) à côté du fichier de données s&apos;ouvrent encore comme avant le changement</translation>
    </message>
    <message>
        <source>the change is made, but the old backups are not all replaced: %1</source>
        <translation>le changement est fait, mais les anciennes sauvegardes ne sont pas toutes remplacées : %1</translation>
    </message>
    <message>
        <source>%1 backup(s) made before the change were removed; a new one was made</source>
        <translation>%1 sauvegarde(s) faite(s) avant le changement supprimée(s) ; une nouvelle a été faite</translation>
    </message>
    <message>
        <source>%1 backup(s) made before the change were removed</source>
        <translation>%1 sauvegarde(s) faite(s) avant le changement supprimée(s)</translation>
    </message>
    <message>
        <source>a file synchroniser&apos;s conflict copy lies beside the file, not merged yet (merge --conflicts): %1</source>
        <translation>une copie en conflit laissée par un outil de synchronisation se trouve à côté du fichier, pas encore fusionnée (merge --conflicts) : %1</translation>
    </message>
    <message>
        <source>cannot make the data folder: %1</source>
        <translation>impossible de créer le dossier de données : %1</translation>
    </message>
    <message>
        <source>line %1: %2 (%3%4) was stored with characters replaced; it now holds %5 characters</source>
        <translation>ligne %1 : des caractères de %2 (%3%4) ont été remplacés à l&apos;enregistrement ; le texte en compte maintenant %5</translation>
    </message>
    <message>
        <source>, protected</source>
        <translation>, sous protection</translation>
    </message>
    <message>
        <source>the record under key %1 holds no one-time code (an otpauth://totp/ URI in a field of its own or a line of the note)</source>
        <translation>la fiche sous la clé %1 ne contient pas de code à usage unique (une URI otpauth://totp/ dans un champ à part ou une ligne de la note)</translation>
    </message>
    <message>
        <source>the one-time code cannot be worked out: the clock is before 1970</source>
        <translation>impossible de calculer le code à usage unique : l&apos;horloge indique une date antérieure à 1970</translation>
    </message>
    <message>
        <source>valid for %1 more seconds</source>
        <translation>encore valable %1 secondes</translation>
    </message>
    <message>
        <source>the data file is damaged, nothing can be changed in it: %1</source>
        <translation>le fichier de données est endommagé, rien ne peut y être changé : %1</translation>
    </message>
    <message>
        <source>%1 records imported, not all as written.</source>
        <translation>%1 fiches importées, pas toutes à l&apos;identique.</translation>
    </message>
    <message>
        <source>%1 records hold a text that starts with =, +, -, @, a tab or a carriage return; it is written as it is, so that import brings it back exactly, but a spreadsheet may take it for a formula</source>
        <translation>%1 fiches contiennent un texte qui commence par =, +, -, @, une tabulation ou un retour chariot ; il est écrit tel quel pour que l&apos;import le restitue exactement, mais un tableur peut le prendre pour une formule</translation>
    </message>
    <message>
        <source>the file is damaged: %1</source>
        <translation>le fichier est endommagé : %1</translation>
    </message>
    <message>
        <source>Run &apos;pavelin-cli --help&apos; for the commands.</source>
        <translation>Lancez «&#xa0;pavelin-cli --help&#xa0;» pour voir les commandes.</translation>
    </message>
</context>
<context>
    <name>pavelin-cli-help</name>
    <message>
        <source>Usage: %1</source>
        <translation>Utilisation&#xa0;: %1</translation>
    </message>
    <message>
        <source></source>
        <comment>The help of pavelin-cli. The English texts come broken into lines; write each translation on one line, the tool wraps it to the terminal. Keep option names (--file), words in capitals (KEY, FILE) and values (note, keepassxc) as they are.</comment>
        <translation></translation>
    </message>
    <message>
        <source>Fields are separated by tabs; inside a text a tab reads \t, a line feed \n
and a backslash \\. Texts are UTF-8 and must be Latin-1 characters.</source>
        <translation>Les champs sont séparés par des tabulations&#xa0;; dans un texte, une tabulation s&apos;écrit \t, un saut de ligne \n et une barre oblique inverse \\. Les textes sont en UTF-8 et ne doivent contenir que des caractères Latin-1.</translation>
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
        <translation>PATH est le fichier de données, par défaut celui du programme. Le mot de passe n&apos;est jamais pris sur la ligne de commande. Avec --password-stdin, la première ligne de l&apos;entrée standard de list, show, search, add, edit, clip, totp, rm, passwd, export et import est toujours la ligne du mot de passe&#xa0;: le mot de passe actuel, ou une ligne vide si aucun n&apos;est défini (toute autre est refusée&#xa0;: aucun mot de passe n&apos;est défini)&#xa0;; passwd lit ensuite le nouveau mot de passe et sa confirmation. Sans cette option, ces commandes le demandent sur le terminal quand elles en ont besoin.</translation>
    </message>
    <message>
        <source>A CATEGORY or --category NAME is the category of that name, or, when none
is, the one whose name differs only in case.</source>
        <translation>Une CATEGORY ou --category NAME est la catégorie de ce nom ou, s&apos;il n&apos;y en a pas, celle dont le nom ne diffère que par la casse.</translation>
    </message>
    <message>
        <source>A text given on the command line (edit --field N=TEXT) can be seen by
other programs of the machine while the command runs: give secrets on
standard input (edit --stdin) or take them from the generator.</source>
        <translation>Un texte donné sur la ligne de commande (edit --field N=TEXT) est visible par les autres programmes de la machine tant que la commande s&apos;exécute&#xa0;: donnez les secrets sur l&apos;entrée standard (edit --stdin) ou prenez-les du générateur.</translation>
    </message>
    <message>
        <source>A data file that opens but cannot be changed (a read-only file or medium,
a leftover log without room to write it into the file, damage that a
change could turn into lost records) is still read by list, categories,
export, check and store keys/get; every command that would change it is
refused with the reason and writes nothing. A file that holds blocks but
no settings record is damaged: it is left as it is, never filled anew.</source>
        <translation>Un fichier de données qui s&apos;ouvre mais ne peut pas être modifié (un fichier ou un support en lecture seule, un journal restant sans la place de l&apos;écrire dans le fichier, un dommage qu&apos;une modification pourrait changer en fiches perdues) reste lu par list, categories, export, check et store keys/get&#xa0;; toute commande qui le modifierait est refusée avec la raison et n&apos;écrit rien. Un fichier qui contient des blocs mais pas de fiche des réglages est endommagé&#xa0;: il est laissé tel quel, jamais rempli à nouveau.</translation>
    </message>
    <message>
        <source>A command that changes the file first keeps a backup of it as it was
(FILE.1, older ones shifted to .2 and .3), unless --no-backup is given.</source>
        <translation>Une commande qui modifie le fichier en garde d&apos;abord une sauvegarde dans l&apos;état où il était (FILE.1, les plus anciennes décalées vers .2 et .3), sauf si --no-backup est donné.</translation>
    </message>
    <message>
        <source>A command that changes the file first completes or drops what a log left
by an interrupted session holds; the commands that only read see the
log&apos;s changes without writing them, and check also reports the log.</source>
        <translation>Une commande qui modifie le fichier termine ou abandonne d&apos;abord ce que contient un journal laissé par une session interrompue&#xa0;; les commandes qui ne font que lire voient les modifications du journal sans les écrire, et check signale aussi le journal.</translation>
    </message>
    <message>
        <source>merge too takes the password line first; it asks for the password of
OTHER only when this one does not open it (with --password-stdin: on
the next line).</source>
        <translation>merge prend lui aussi d&apos;abord la ligne du mot de passe&#xa0;; il ne demande le mot de passe de OTHER que si celui-ci ne l&apos;ouvre pas (avec --password-stdin&#xa0;: sur la ligne suivante).</translation>
    </message>
    <message>
        <source>An argument after -- is never taken for an option.</source>
        <translation>Un argument après -- n&apos;est jamais pris pour une option.</translation>
    </message>
    <message>
        <source>Exit status: 0 success, 1 refused or failed (for check: a problem was
found, or a log is left; for import and export: a line or record was
left out; for search: no record holds the text; for show: the title is
that of several records), 2 wrong usage.</source>
        <translation>Code de sortie&#xa0;: 0 succès, 1 refus ou échec (pour check&#xa0;: un problème a été trouvé, ou un journal reste&#xa0;; pour import et export&#xa0;: une ligne ou une fiche a été laissée de côté&#xa0;; pour search&#xa0;: aucune fiche ne contient le texte&#xa0;; pour show&#xa0;: plusieurs fiches portent ce titre), 2 mauvais usage.</translation>
    </message>
    <message>
        <source>the data file (by default the application&apos;s)</source>
        <translation>le fichier de données (par défaut celui du programme)</translation>
    </message>
    <message>
        <source>read passwords from standard input, one a line</source>
        <translation>lire les mots de passe sur l&apos;entrée standard, un par ligne</translation>
    </message>
    <message>
        <source>change the file without a backup copy first</source>
        <translation>modifier le fichier sans en faire d&apos;abord une sauvegarde</translation>
    </message>
    <message>
        <source>create the data file with its first-run contents</source>
        <translation>créer le fichier de données avec son contenu de premier lancement</translation>
    </message>
    <message>
        <source>also ask for the password and open every sealed record</source>
        <translation>demander aussi le mot de passe et ouvrir chaque fiche scellée</translation>
    </message>
    <message>
        <source>check the file and every stored record, and
report a log left by an interrupted session and
each synchroniser&apos;s conflict copy beside the file;
with --unlock also open every record that strong
protection sealed (first completing a leftover log)</source>
        <translation>vérifier le fichier et chaque fiche enregistrée, et signaler un journal laissé par une session interrompue ainsi que chaque copie en conflit d&apos;un outil de synchronisation à côté du fichier&#xa0;; avec --unlock, ouvrir aussi chaque fiche scellée par la protection forte (en terminant d&apos;abord un journal restant)</translation>
    </message>
    <message>
        <source>list the stored records: key, tab, size</source>
        <translation>lister les fiches enregistrées&#xa0;: clé, tabulation, taille</translation>
    </message>
    <message>
        <source>write the record under KEY to standard output</source>
        <translation>écrire la fiche sous KEY sur la sortie standard</translation>
    </message>
    <message>
        <source>store standard input as the record under KEY</source>
        <translation>enregistrer l&apos;entrée standard comme fiche sous KEY</translation>
    </message>
    <message>
        <source>delete the record under KEY</source>
        <translation>supprimer la fiche sous KEY</translation>
    </message>
    <message>
        <source>list the categories: id, name, protected, icon,
the six field labels</source>
        <translation>lister les catégories&#xa0;: id, nom, protégée, icône, les six étiquettes de champ</translation>
    </message>
    <message>
        <source>only the records of the category NAME</source>
        <translation>seulement les fiches de la catégorie NAME</translation>
    </message>
    <message>
        <source>ask for the password and show the protected texts</source>
        <translation>demander le mot de passe et montrer les textes protégés</translation>
    </message>
    <message>
        <source>list the records: key, category, fields 1 to 6, note</source>
        <translation>lister les fiches&#xa0;: clé, catégorie, champs 1 à 6, note</translation>
    </message>
    <message>
        <source>print that text alone: 1 to 6, note, or a label</source>
        <translation>n&apos;afficher que ce texte&#xa0;: 1 à 6, note ou une étiquette</translation>
    </message>
    <message>
        <source>show the record under KEY or with the title TITLE:
each text beside its label; a title that several
records have lists their keys and fails</source>
        <translation>montrer la fiche sous KEY ou de titre TITLE&#xa0;: chaque texte à côté de son étiquette&#xa0;; pour un titre que portent plusieurs fiches, lister leurs clés et échouer</translation>
    </message>
    <message>
        <source>ask for the password and search the protected texts too</source>
        <translation>demander le mot de passe et chercher aussi dans les textes protégés</translation>
    </message>
    <message>
        <source>list the records whose title, shown texts or
category hold TEXT (case ignored), as list does;
protected texts and notes only with --unlock;
fails when none does</source>
        <translation>lister comme list les fiches dont le titre, les textes affichés ou la catégorie contiennent TEXT (sans tenir compte de la casse)&#xa0;; textes protégés et notes seulement avec --unlock&#xa0;; échoue si aucune ne le contient</translation>
    </message>
    <message>
        <source>add the record read from standard input (fields 1
to 6 and the note on one line) and print its key;
a record without any text is refused</source>
        <translation>ajouter la fiche lue sur l&apos;entrée standard (champs 1 à 6 et la note sur une ligne) et afficher sa clé&#xa0;; une fiche sans aucun texte est refusée</translation>
    </message>
    <message>
        <source>set that text; without =TEXT, with --stdin, to the next line of standard input, as it is</source>
        <translation>définir ce texte&#xa0;; sans =TEXT, avec --stdin, à la ligne suivante de l&apos;entrée standard, telle quelle</translation>
    </message>
    <message>
        <source>read the texts from standard input</source>
        <translation>lire les textes sur l&apos;entrée standard</translation>
    </message>
    <message>
        <source>change the record under KEY in place, in one
change: the texts --field names, or with --stdin
alone every text from one line as add reads it</source>
        <translation>modifier la fiche sous KEY sur place, en une seule modification&#xa0;: les textes que nomme --field, ou avec --stdin seul chaque texte d&apos;une ligne lue comme add la lit</translation>
    </message>
    <message>
        <source>the text to copy: 1 to 6, note, or a label (default: the one labelled Password, PIN or the like, else 2)</source>
        <translation>le texte à copier&#xa0;: 1 à 6, note ou une étiquette (par défaut&#xa0;: celui étiqueté Password, PIN ou semblable, sinon 2)</translation>
    </message>
    <message>
        <source>clear the clipboard after S seconds (1 to 300)</source>
        <translation>vider le presse-papiers après S secondes (1 à 300)</translation>
    </message>
    <message>
        <source>copy a text of the record under KEY to the
clipboard, marked secret for clipboard managers,
and clear it after the program&apos;s interval unless
something else was copied since (X11 or Wayland)</source>
        <translation>copier un texte de la fiche sous KEY dans le presse-papiers, marqué secret pour les gestionnaires de presse-papiers, et l&apos;effacer après le délai du programme, sauf si autre chose a été copié entre-temps (X11 ou Wayland)</translation>
    </message>
    <message>
        <source>print the current one-time code of the record
under KEY (its otpauth://totp/ URI) and, on
standard error, the seconds it stays valid</source>
        <translation>afficher le code à usage unique actuel de la fiche sous KEY (son URI otpauth://totp/) et, sur la sortie d&apos;erreur standard, les secondes pendant lesquelles il reste valable</translation>
    </message>
    <message>
        <source>characters, 8 to 32 (default 16)</source>
        <translation>caractères, 8 à 32 (16 par défaut)</translation>
    </message>
    <message>
        <source>lower,upper,digits,symbols or a part of them (default all)</source>
        <translation>lower,upper,digits,symbols ou une partie d&apos;entre eux (par défaut tous)</translation>
    </message>
    <message>
        <source>leave out 0 O o 1 l I | ` &apos;</source>
        <translation>omettre 0 O o 1 l I | ` &apos;</translation>
    </message>
    <message>
        <source>a passphrase of N words (3 to 6) from the EFF long list</source>
        <translation>une phrase de passe de N mots (3 à 6) tirés de la longue liste de l&apos;EFF</translation>
    </message>
    <message>
        <source>print a new password, as the program&apos;s generator
makes it, or a passphrase; its strength in bits
goes to standard error</source>
        <translation>afficher un nouveau mot de passe, tel que le produit le générateur du programme, ou une phrase de passe&#xa0;; sa force en bits va sur la sortie d&apos;erreur standard</translation>
    </message>
    <message>
        <source>switch to strong protection (Argon2id, sealed records)</source>
        <translation>passer à la protection forte (Argon2id, fiches scellées)</translation>
    </message>
    <message>
        <source>switch back to the original Blowfish protection</source>
        <translation>revenir à la protection Blowfish d&apos;origine</translation>
    </message>
    <message>
        <source>leave the backups made under the old password as they are</source>
        <translation>laisser telles quelles les sauvegardes faites sous l&apos;ancien mot de passe</translation>
    </message>
    <message>
        <source>set, change or remove the password; --strong also
switches to strong protection, --compatible back;
the backups made under the old password, which it
still opens, are removed and a new one is made,
unless --keep-old-backups is given</source>
        <translation>définir, changer ou supprimer le mot de passe&#xa0;; --strong passe en outre à la protection forte, --compatible en revient&#xa0;; les sauvegardes faites sous l&apos;ancien mot de passe, qui les ouvre encore, sont supprimées et une nouvelle est faite, sauf si --keep-old-backups est donné</translation>
    </message>
    <message>
        <source>write &quot;******&quot; for the protected texts</source>
        <translation>écrire «&#xa0;******&#xa0;» pour les textes protégés</translation>
    </message>
    <message>
        <source>pavelin (the default) or keepassxc</source>
        <translation>pavelin (par défaut) ou keepassxc</translation>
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
        <translation>écrire chaque fiche dans le fichier CSV FILE, en le remplaçant (le nouveau fichier n&apos;est accessible qu&apos;à son propriétaire), ou avec - sur la sortie standard (en demandant d&apos;abord sur un terminal)&#xa0;; un tube ou un périphérique est écrit tel quel&#xa0;; si un mot de passe est défini, --masked écrit «&#xa0;******&#xa0;» pour les textes protégés au lieu de demander le mot de passe&#xa0;; --format keepassxc écrit un en-tête, de l&apos;UTF-8 et des sauts de ligne, comme les lisent KeePassXC et les tableurs&#xa0;; un texte qui commence par =, +, -, @, une tabulation ou un retour chariot est écrit tel quel, pour qu&apos;import le restitue exactement, même si un tableur peut le prendre pour une formule (l&apos;outil dit combien de fiches en contiennent un)</translation>
    </message>
    <message>
        <source>keepassxc, bitwarden, chrome, firefox, generic or auto</source>
        <translation>keepassxc, bitwarden, chrome, firefox, generic ou auto</translation>
    </message>
    <message>
        <source>where records go whose group names no category</source>
        <translation>où vont les fiches dont le groupe ne nomme aucune catégorie</translation>
    </message>
    <message>
        <source>COLUMN=TARGET,...: TARGET 1-6, note, category, user, password, url or line</source>
        <translation>COLUMN=TARGET,...: TARGET 1-6, note, category, user, password, url ou line</translation>
    </message>
    <message>
        <source>utf-8 or windows-1252 instead of the guess</source>
        <translation>utf-8 ou windows-1252 au lieu de deviner l&apos;encodage</translation>
    </message>
    <message>
        <source>replace characters Latin-1 lacks instead of skipping the line</source>
        <translation>remplacer les caractères absents de Latin-1 au lieu d&apos;ignorer la ligne</translation>
    </message>
    <message>
        <source>add records equal to stored ones too</source>
        <translation>ajouter aussi les fiches égales à des fiches enregistrées</translation>
    </message>
    <message>
        <source>leave an unprotected category that receives records so</source>
        <translation>laisser sans protection une catégorie non protégée qui reçoit des fiches</translation>
    </message>
    <message>
        <source>add every line of the CSV file FILE (- for
standard input, or a pipe) as a new record;
each line left out is named on standard error
and makes the exit status 1.
--from reads another program&apos;s CSV file with a
header (auto recognises keepassxc, bitwarden, chrome
and firefox); the other options need --from</source>
        <translation>ajouter chaque ligne du fichier CSV FILE (- pour l&apos;entrée standard, ou un tube) comme nouvelle fiche&#xa0;; chaque ligne laissée de côté est nommée sur la sortie d&apos;erreur standard et met le code de sortie à 1. --from lit le fichier CSV d&apos;un autre programme avec un en-tête (auto reconnaît keepassxc, bitwarden, chrome et firefox)&#xa0;; les autres options demandent --from</translation>
    </message>
    <message>
        <source>write a checked copy of the data file to FILE
(owner-only), also while the program is open</source>
        <translation>écrire une copie vérifiée du fichier de données dans FILE (accessible à son seul propriétaire), même quand le programme est ouvert</translation>
    </message>
    <message>
        <source>merge every conflict copy a file synchroniser left</source>
        <translation>fusionner chaque copie en conflit laissée par un outil de synchronisation</translation>
    </message>
    <message>
        <source>count what would change, and write nothing</source>
        <translation>compter ce qui changerait, sans rien écrire</translation>
    </message>
    <message>
        <source>bring the data file OTHER, or with --conflicts each
synchroniser&apos;s conflict copy beside the data file,
into the data file, and report the records added,
updated, deleted and kept as conflict (the older of
two changes, in the category &quot;Conflicts&quot;); a
merged conflict copy is moved into merged/</source>
        <translation>fusionner dans le fichier de données le fichier de données OTHER, ou avec --conflicts chaque copie en conflit d&apos;un outil de synchronisation à côté du fichier de données, et signaler les fiches ajoutées, mises à jour, supprimées et gardées en conflit (la plus ancienne de deux modifications, dans la catégorie «&#xa0;Conflicts&#xa0;»)&#xa0;; une copie en conflit fusionnée est déplacée dans merged/</translation>
    </message>
    <message>
        <source>show the help of COMMAND, or of every command</source>
        <translation>afficher l&apos;aide de COMMAND, ou de toutes les commandes</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options&#xa0;:</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>afficher ce texte</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>afficher la version</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Commandes&#xa0;:</translation>
    </message>
    <message>
        <source>Run &apos;pavelin-cli --help&apos; for the options before the command.</source>
        <translation>Lancez «&#xa0;pavelin-cli --help&#xa0;» pour voir les options avant la commande.</translation>
    </message>
</context>
<context>
    <name>pv_impexp</name>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Importing records...</source>
        <translation>Import des fiches...</translation>
    </message>
    <message>
        <source>Exporting records...</source>
        <translation>Export des fiches...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They hold characters that
cannot be written as Latin-1.</source>
        <translation>Fiches non exportées : %1.
Elles contiennent des caractères
impossibles à écrire en Latin-1.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They are damaged: their
sealed texts were changed.</source>
        <translation>Fiches non exportées : %1.
Elles sont endommagées : leurs
textes scellés ont été changés.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> et %1 de plus</translation>
    </message>
    <message>
        <source>Lines not imported: %1.
%2</source>
        <translation>Lignes non importées : %1.
%2</translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation>%1 fiches importées
avant l&apos;arrêt de l&apos;import.</translation>
    </message>
    <message>
        <source>The import was cancelled.
%1 records imported
before it are kept.</source>
        <translation>L&apos;import a été annulé.
Les %1 fiches importées
avant sont gardées.</translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation>%1 fiches importées ;
%2 lignes ne l&apos;ont pas été.</translation>
    </message>
    <message>
        <source>This file is an export of
%1. Please bring it in
with Import from...</source>
        <translation>Ce fichier est un export de
%1. Importez-le avec
Importer depuis...</translation>
    </message>
    <message>
        <source>They hold characters that
cannot be stored.</source>
        <translation>Elles contiennent des caractères
impossibles à enregistrer.</translation>
    </message>
    <message>
        <source>The import stopped:
</source>
        <translation>L&apos;import s&apos;est arrêté :
</translation>
    </message>
    <message>
        <source>The data is locked. Encrypted
records will not be exported
correctly.
Do you still want to export?</source>
        <translation>Les données sont verrouillées.
Les fiches chiffrées ne seront pas
exportées correctement.
Voulez-vous exporter quand même ?</translation>
    </message>
    <message>
        <source>The export was cancelled;
no file was changed.</source>
        <translation>L&apos;export a été annulé ;
aucun fichier n&apos;a été changé.</translation>
    </message>
    <message>
        <source>The records could not be exported.
</source>
        <translation>Les fiches n&apos;ont pas pu être exportées.
</translation>
    </message>
    <message>
        <source>%1 records exported.
The file holds every secret
in the clear. A spreadsheet
may take a text that starts
with =, +, - or @ for a formula.</source>
        <translation>%1 fiches exportées.
Le fichier contient tous les
secrets en clair. Un tableur
peut prendre un texte qui commence
par =, +, - ou @ pour une formule.</translation>
    </message>
    <message>
        <source>You have not specified
a file.</source>
        <translation>Vous n&apos;avez pas indiqué
de fichier.</translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation>Impossible de trouver
le fichier indiqué.</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for reading.</source>
        <translation>Le fichier indiqué ne peut pas
être ouvert en lecture.</translation>
    </message>
    <message>
        <source>This is Pavelin&apos;s own data file.
Please choose another file.</source>
        <translation>C&apos;est le fichier de données de Pavelin.
Veuillez choisir un autre fichier.</translation>
    </message>
    <message>
        <source>The file you have specified
exists.
Would you like to overwrite it ?</source>
        <translation>Le fichier indiqué
existe.
Voulez-vous l&apos;écraser ?</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for writing.</source>
        <translation>Le fichier indiqué ne peut pas
être ouvert en écriture.</translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation>%1 fiches importées
avec succès.</translation>
    </message>
    <message>
        <source>%1 records exported
successfully.</source>
        <translation>%1 fiches exportées
avec succès.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>Cannot create a file in %1: %2</source>
        <translation>Impossible de créer un fichier dans %1 : %2</translation>
    </message>
    <message>
        <source>%1 was written, but may not survive a power cut: its folder cannot be synced: %2</source>
        <translation>%1 a été écrit, mais risque de ne pas survivre à une coupure de courant : son dossier ne peut pas être synchronisé : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>No category number is free for &quot;%1&quot;.</source>
        <translation>Aucun numéro de catégorie n&apos;est libre pour « %1 ».</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; could not be stored: %2</source>
        <translation>La catégorie « %1 » n&apos;a pas pu être enregistrée : %2</translation>
    </message>
    <message>
        <source>The record could not be stored: %1</source>
        <translation>La fiche n&apos;a pas pu être enregistrée : %1</translation>
    </message>
    <message>
        <source>A text holds a character that cannot be stored.</source>
        <translation>Un texte contient un caractère impossible à enregistrer.</translation>
    </message>
    <message>
        <source>Lines 1 to %1 are imported.</source>
        <translation>Les lignes 1 à %1 sont importées.</translation>
    </message>
    <message>
        <source>No line is imported.</source>
        <translation>Aucune ligne n&apos;est importée.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>A quote is never closed
in lines: %1.
Its column was ended
at the line&apos;s end.</source>
        <translation>Un guillemet n&apos;est jamais fermé
aux lignes : %1.
Sa colonne a été terminée
en fin de ligne.</translation>
    </message>
    <message>
        <source>%1 records imported,
not all as written.</source>
        <translation>%1 fiches importées,
pas toutes à l&apos;identique.</translation>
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
        <translation>%1 fiches contiennent un texte
qui commence par =, +, -, @,
une tabulation ou un retour
chariot. Il est écrit tel quel
pour que l&apos;import le restitue
exactement ; un tableur peut
le prendre pour une formule :
ouvrez le fichier dans un
éditeur de texte, ou importez-le
comme texte.</translation>
    </message>
    <message>
        <source>its quote is never closed: the column was ended at the line&apos;s end</source>
        <translation>son guillemet n&apos;est jamais fermé : la colonne a été terminée en fin de ligne</translation>
    </message>
</context>
<context>
    <name>pv_import</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>The file is in UTF-16 or UTF-32, which Pavelin cannot read. Save it as UTF-8 and import it again.</source>
        <translation>Le fichier est en UTF-16 ou en UTF-32, que Pavelin ne sait pas lire. Enregistrez-le en UTF-8 et importez-le de nouveau.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 is too large to be a file of records.</source>
        <translation>%1 est trop grand pour être un fichier de fiches.</translation>
    </message>
    <message>
        <source>Unable to import while the data
is locked.
Please unlock the data first.</source>
        <translation>Impossible d&apos;importer tant que
les données sont verrouillées.
Déverrouillez d&apos;abord les données.</translation>
    </message>
    <message>
        <source>The record could not be stored: %1</source>
        <translation>La fiche n&apos;a pas pu être enregistrée : %1</translation>
    </message>
</context>
<context>
    <name>pv_import_formats</name>
    <message>
        <source>Column %1</source>
        <translation>Colonne %1</translation>
    </message>
    <message>
        <source>%1 holds no header line.</source>
        <translation>%1 n&apos;a pas de ligne d&apos;en-tête.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not COLUMN=TARGET.</source>
        <translation>« %1 » n&apos;est pas COLUMN=TARGET.</translation>
    </message>
    <message>
        <source>The file has no column &quot;%1&quot;.</source>
        <translation>Le fichier n&apos;a pas de colonne « %1 ».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no target: use 1 to 6, note, category, user, password, url or line.</source>
        <translation>« %1 » n&apos;est pas une cible : utilisez 1 à 6, note, category, user, password, url ou line.</translation>
    </message>
    <message>
        <source>There is no category to import into.</source>
        <translation>Il n&apos;y a pas de catégorie où importer.</translation>
    </message>
    <message>
        <source>Line %1: The category &quot;%2&quot; could not be protected: %3</source>
        <translation>Ligne %1 : la catégorie « %2 » n&apos;a pas pu être protégée : %3</translation>
    </message>
    <message>
        <source>Line %1: The record could not be stored: %2</source>
        <translation>Ligne %1 : la fiche n&apos;a pas pu être enregistrée : %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>The note</source>
        <translation>La note</translation>
    </message>
    <message>
        <source>The field %1</source>
        <translation>Le champ %1</translation>
    </message>
    <message>
        <source>%1 holds characters Latin-1 cannot store: %2</source>
        <translation>%1 contient des caractères impossibles à enregistrer en Latin-1 : %2</translation>
    </message>
    <message>
        <source>%1 would be longer than %2 characters</source>
        <translation>%1 dépasserait %2 caractères</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>The record could not be made.</source>
        <translation>La fiche n&apos;a pas pu être créée.</translation>
    </message>
</context>
<context>
    <name>pv_import_map_dlg</name>
    <message>
        <source>Field %1</source>
        <translation>Champ %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Category by name</source>
        <translation>Catégorie d&apos;après son nom</translation>
    </message>
    <message>
        <source>User name field</source>
        <translation>Champ du nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password field</source>
        <translation>Champ du mot de passe</translation>
    </message>
    <message>
        <source>URL field</source>
        <translation>Champ de l&apos;URL</translation>
    </message>
    <message>
        <source>A line of the note</source>
        <translation>Une ligne de la note</translation>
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
        <translation>Tout CSV avec en-tête</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Importing records...</source>
        <translation>Import des fiches...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation>%1 fiches importées
avant l&apos;arrêt de l&apos;import.</translation>
    </message>
    <message>
        <source>The import was cancelled.
%1 records imported
before it are kept.</source>
        <translation>L&apos;import a été annulé.
Les %1 fiches importées
avant sont gardées.</translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation>%1 fiches importées
avec succès.</translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation>%1 fiches importées ;
%2 lignes ne l&apos;ont pas été.</translation>
    </message>
    <message>
        <source>
%1 already stored, skipped.</source>
        <translation>
%1 déjà enregistrées, ignorées.</translation>
    </message>
    <message>
        <source>
%1 characters replaced
by Latin-1 text.</source>
        <translation>
%1 caractères remplacés
par du texte Latin-1.</translation>
    </message>
    <message>
        <source>
%1 is protected now.</source>
        <translation>
%1 est maintenant protégée.</translation>
    </message>
    <message>
        <source>The import stopped:
</source>
        <translation>L&apos;import s&apos;est arrêté :
</translation>
    </message>
    <message>
        <source>Characters that cannot
be stored: %1.</source>
        <translation>Caractères impossibles
à enregistrer : %1.</translation>
    </message>
    <message>
        <source>Notes longer than %1
characters: %2.</source>
        <translation>Notes de plus de %1
caractères : %2.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>et %1 de plus.</translation>
    </message>
    <message>
        <source>Characters were replaced in
these texts; check them in
the records:
</source>
        <translation>Des caractères ont été remplacés
dans ces textes ; vérifiez-les
dans les fiches :
</translation>
    </message>
    <message>
        <source>%1 records imported,
not all as written.</source>
        <translation>%1 fiches importées,
pas toutes à l&apos;identique.</translation>
    </message>
</context>
</TS>
