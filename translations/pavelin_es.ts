<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CApplication</name>
    <message>
        <source>No Password</source>
        <translation>Sin contraseña</translation>
    </message>
    <message>
        <source>Your choice not to be warned again
could not be stored.</source>
        <translation>No se pudo guardar su decisión
de no recibir más avisos.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>No backup of the data file
could be made before this change:
%1

Make the change anyway?</source>
        <translation>No se pudo hacer una copia de seguridad
del archivo de datos antes de este cambio:
%1

¿Hacer el cambio de todos modos?</translation>
    </message>
    <message>
        <source>No backup could be made, and the change was not wanted without one.</source>
        <translation>No se pudo hacer una copia de seguridad, y el cambio no se quería sin ella.</translation>
    </message>
    <message>
        <source>Data File</source>
        <translation>Archivo de datos</translation>
    </message>
    <message>
        <source>

Pavelin runs without it
and stores nothing.</source>
        <translation>

Pavelin funciona sin él
y no guarda nada.</translation>
    </message>
    <message>
        <source>

Pavelin shows what it holds
and stores no change.</source>
        <translation>

Pavelin muestra lo que contiene
y no guarda ningún cambio.</translation>
    </message>
    <message>
        <source>The settings could not be stored.</source>
        <translation>No se pudieron guardar los ajustes.</translation>
    </message>
    <message>
        <source>Nothing is stored: the data file cannot be opened.</source>
        <translation>No se guarda nada: no se puede abrir el archivo de datos.</translation>
    </message>
    <message>
        <source>Read-only: no change is stored.</source>
        <translation>Solo lectura: no se guarda ningún cambio.</translation>
    </message>
</context>
<context>
    <name>CCatCombo</name>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
</context>
<context>
    <name>CDlgColourSlct</name>
    <message>
        <source>Select Colour</source>
        <translation>Elegir color</translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation>&amp;Personalizado</translation>
    </message>
</context>
<context>
    <name>CDlgConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Background Colours</source>
        <translation>Colores de fondo</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Imp.</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Pares</translation>
    </message>
    <message>
        <source>Auto Lockout</source>
        <translation>Bloqueo automático</translation>
    </message>
    <message>
        <source>Enable Autolock</source>
        <translation>Activar el bloqueo</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutos</translation>
    </message>
    <message>
        <source>Password settings</source>
        <translation>Ajustes de contraseña</translation>
    </message>
    <message>
        <source>Show &quot;No password&quot; warning.</source>
        <translation>Mostrar el aviso «Sin contraseña».</translation>
    </message>
    <message>
        <source>Cleartext password entry.</source>
        <translation>Contraseña escrita en claro.</translation>
    </message>
    <message>
        <source>Strong protection</source>
        <translation>Protección fuerte</translation>
    </message>
    <message>
        <source>Lock when minimised</source>
        <translation>Bloquear al minimizar</translation>
    </message>
    <message>
        <source>Clear copies after</source>
        <translation>Borrar las copias tras</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Copied texts leave the clipboard after this many seconds, and at lock and quit.</source>
        <translation>Los textos copiados dejan el portapapeles tras tantos segundos, y al bloquear y al salir.</translation>
    </message>
</context>
<context>
    <name>CDlgCustomColour</name>
    <message>
        <source>Custom Colour</source>
        <translation>Color personalizado</translation>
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
        <translation>A</translation>
    </message>
</context>
<context>
    <name>CDlgFileOpen</name>
    <message>
        <source>Directory:</source>
        <translation>Carpeta:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation>Importar de un archivo</translation>
    </message>
    <message>
        <source>Export to File</source>
        <translation>Exportar a un archivo</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
</context>
<context>
    <name>CDlgImportMap</name>
    <message>
        <source>Import from</source>
        <translation>Importar desde</translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texto:</translation>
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
        <translation>Categoría:</translation>
    </message>
    <message>
        <source>Goes to:</source>
        <translation>Va a:</translation>
    </message>
    <message>
        <source>Replace them by Latin-1 text</source>
        <translation>Sustituir por texto Latin-1</translation>
    </message>
    <message>
        <source>Skip records already stored</source>
        <translation>Omitir entradas ya guardadas</translation>
    </message>
    <message>
        <source>Protect the categories it fills</source>
        <translation>Proteger las categorías que llena</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Columna %1</translation>
    </message>
    <message>
        <source>Cannot store: %1</source>
        <translation>No se puede guardar: %1</translation>
    </message>
    <message>
        <source>The note would be too long: not imported.</source>
        <translation>La nota sería demasiado larga: no se importa.</translation>
    </message>
    <message>
        <source>Holds characters that cannot be stored.</source>
        <translation>Contiene caracteres que no se pueden guardar.</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>CLatin1Validator</name>
    <message>
        <source>%1 cannot be stored</source>
        <translation>%1 no se puede guardar</translation>
    </message>
    <message>
        <source>Too long: at most %1 characters fit here</source>
        <translation>Demasiado largo: aquí caben como mucho %1 caracteres</translation>
    </message>
</context>
<context>
    <name>CPavelinWindow</name>
    <message>
        <source>Locked</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Desbloqueado</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Import from...</source>
        <translation>Importar desde...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export for KeePassXC</source>
        <translation>Exportar para KeePassXC</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Utility</source>
        <translation>Utilidades</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nueva</translation>
    </message>
    <message>
        <source>New record (%1)</source>
        <translation>Nueva entrada (%1)</translation>
    </message>
    <message>
        <source>The window&apos;s size could not be stored
for the next start.</source>
        <translation>No se pudo guardar el tamaño de la
ventana para el próximo inicio.</translation>
    </message>
    <message>
        <source>Merge from...</source>
        <translation>Fusionar desde...</translation>
    </message>
    <message>
        <source>Shows the records whose texts or category contain this (Ctrl+F); Ctrl+B and Ctrl+C copy the user name and the password of the current row</source>
        <translation>Muestra las entradas cuyos textos o categoría contienen esto (Ctrl+F); Ctrl+B y Ctrl+C copian el nombre de usuario y la contraseña de la fila actual</translation>
    </message>
    <message>
        <source>Search Notes and Protected Texts</source>
        <translation>Buscar en notas y textos protegidos</translation>
    </message>
    <message>
        <source>The search box also searches fields 4 to 6 and the note while the data is unlocked</source>
        <translation>El cuadro de búsqueda también busca en los campos 4 a 6 y en la nota mientras los datos están desbloqueados</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again.</source>
        <translation>Otro programa (¿un sincronizador de archivos?) ha reemplazado el archivo de datos y se ha vuelto a leer.</translation>
    </message>
</context>
<context>
    <name>CQPEDialog</name>
    <message>
        <source>Enter Password</source>
        <translation>Introducir contraseña</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Introducir contraseña</translation>
    </message>
    <message>
        <source>No Password</source>
        <translation>Sin contraseña</translation>
    </message>
    <message>
        <source>You have not set a password.</source>
        <translation>No ha establecido una contraseña.</translation>
    </message>
    <message>
        <source>Until you have set a password,
your data is not secure.</source>
        <translation>Mientras no establezca una contraseña,
sus datos no están seguros.</translation>
    </message>
    <message>
        <source>Show this warning in the future.</source>
        <translation>Mostrar este aviso en el futuro.</translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation>Establecer contraseña</translation>
    </message>
    <message>
        <source>Old password</source>
        <translation>Contraseña anterior</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Contraseña nueva</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Confirmar contraseña nueva</translation>
    </message>
    <message>
        <source>All records will be stored unencrypted. Remove the password?</source>
        <translation>Todas las entradas se guardarán sin cifrar. ¿Quitar la contraseña?</translation>
    </message>
</context>
<context>
    <name>CRecord</name>
    <message>
        <source>This record is damaged.</source>
        <translation>Esta entrada está dañada.</translation>
    </message>
</context>
<context>
    <name>CStrengthMeter</name>
    <message>
        <source>Very weak</source>
        <translation>Muy débil</translation>
    </message>
    <message>
        <source>Weak</source>
        <translation>Débil</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Aceptable</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Fuerte</translation>
    </message>
    <message>
        <source>Very strong</source>
        <translation>Muy fuerte</translation>
    </message>
    <message>
        <source>Strength: %1 (about %2 bits)</source>
        <translation>Fortaleza: %1 (unos %2 bits)</translation>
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
        <translation>no se puede leer la lista de palabras %1: %2 (viene con el paquete diceware de Debian)</translation>
    </message>
    <message>
        <source>cannot read the word list %1: %2</source>
        <translation>no se puede leer la lista de palabras %1: %2</translation>
    </message>
    <message>
        <source>%1 is not the EFF long word list of %2 different words</source>
        <translation>%1 no es la lista larga de palabras de la EFF, de %2 palabras distintas</translation>
    </message>
</context>
<context>
    <name>CdlgAbout</name>
    <message>
        <source>About Pavelin</source>
        <translation>Acerca de Pavelin</translation>
    </message>
    <message>
        <source>A personal safe for passwords</source>
        <translation>Una caja fuerte personal para contraseñas</translation>
    </message>
    <message>
        <source>and other secrets.</source>
        <translation>y otros secretos.</translation>
    </message>
    <message>
        <source>Made by the Pavelin team.</source>
        <translation>Hecho por el equipo de Pavelin.</translation>
    </message>
</context>
<context>
    <name>CdlgCategoryEdit</name>
    <message>
        <source>Edit Category</source>
        <translation>Editar categoría</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Icono:</translation>
    </message>
    <message>
        <source>First field</source>
        <translation>Campo 1</translation>
    </message>
    <message>
        <source>Password protect data in this
category for the following fields:</source>
        <translation>Proteger con contraseña los datos de
esta categoría en estos campos:</translation>
    </message>
    <message>
        <source>Field 2</source>
        <translation>Campo 2</translation>
    </message>
    <message>
        <source>Field 3</source>
        <translation>Campo 3</translation>
    </message>
    <message>
        <source>Field 4</source>
        <translation>Campo 4</translation>
    </message>
    <message>
        <source>Field 5</source>
        <translation>Campo 5</translation>
    </message>
    <message>
        <source>Field 6</source>
        <translation>Campo 6</translation>
    </message>
    <message>
        <source>A category with this name
already exists.
Please use another name.</source>
        <translation>Ya existe una categoría
con este nombre.
Use otro nombre.</translation>
    </message>
    <message>
        <source>No more categories can be made.</source>
        <translation>No se pueden crear más categorías.</translation>
    </message>
    <message>
        <source>Unable to add password
protection.
Please unlock the data first.</source>
        <translation>No se puede añadir la
protección por contraseña.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>Unable to remove password
protection.
Please unlock the data first.</source>
        <translation>No se puede quitar la
protección por contraseña.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>The records of this category
will be stored unencrypted.
Remove the password protection?</source>
        <translation>Las entradas de esta categoría
se guardarán sin cifrar.
¿Quitar la protección?</translation>
    </message>
    <message>
        <source>Unable to store the category.</source>
        <translation>No se puede guardar la categoría.</translation>
    </message>
    <message>
        <source>Discard your changes
to this category?</source>
        <translation>¿Descartar sus cambios
en esta categoría?</translation>
    </message>
</context>
<context>
    <name>CdlgCategorySelect</name>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nueva</translation>
    </message>
</context>
<context>
    <name>CdlgChgPassword</name>
    <message>
        <source>The old password you
entered is incorrect.</source>
        <translation>La contraseña anterior que
ha introducido es incorrecta.</translation>
    </message>
    <message>
        <source>The new passwords you
entered do not match.</source>
        <translation>Las contraseñas nuevas que
ha introducido no coinciden.</translation>
    </message>
    <message>
        <source>The new password holds
a character that cannot
be stored.</source>
        <translation>La contraseña nueva contiene
un carácter que no se
puede guardar.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Copias de seguridad</translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) of the data file were
made before this change and still
open as before it.

Replace them by one
made now?</source>
        <translation>
            <numerusform>%n copia de seguridad del archivo
de datos se hizo antes de este cambio
y aún se abre como antes.

¿Sustituirla por una
hecha ahora?</numerusform>
            <numerusform>%n copias de seguridad del archivo
de datos se hicieron antes de este
cambio y aún se abren como antes.

¿Sustituirlas por una
hecha ahora?</numerusform>
        </translation>
    </message>
    <message>
        <source>The old backups could not
all be replaced:
%1</source>
        <translation>No se pudieron sustituir
todas las copias antiguas:
%1</translation>
    </message>
    <message>
        <source>The new password holds
a control character,
which cannot be typed.</source>
        <translation>La contraseña nueva contiene
un carácter de control,
que no se puede teclear.</translation>
    </message>
</context>
<context>
    <name>CdlgGenerator</name>
    <message>
        <source>Generate Password</source>
        <translation>Generar contraseña</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Longitud:</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Caracteres</translation>
    </message>
    <message>
        <source>Lower case a-z</source>
        <translation>Minúsculas a-z</translation>
    </message>
    <message>
        <source>Upper case A-Z</source>
        <translation>Mayúsculas A-Z</translation>
    </message>
    <message>
        <source>Digits 0-9</source>
        <translation>Dígitos 0-9</translation>
    </message>
    <message>
        <source>Symbols !#$%&amp;*+-?@</source>
        <translation>Símbolos !#$%&amp;*+-?@</translation>
    </message>
    <message>
        <source>No look-alikes: 0 O o 1 l I |</source>
        <translation>Sin parecidos: 0 O o 1 l I |</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nueva</translation>
    </message>
    <message>
        <source>The system gives no
random numbers.</source>
        <translation>El sistema no da
números aleatorios.</translation>
    </message>
    <message>
        <source>Entropy: %1 bits</source>
        <translation>Entropía: %1 bits</translation>
    </message>
    <message>
        <source>Proposed password</source>
        <translation>Contraseña propuesta</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Frase clave</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Palabras</translation>
    </message>
    <message>
        <source>From the EFF long list
(7776 words, 12.9 bits each)</source>
        <translation>De la lista larga de la EFF
(7776 palabras de 12,9 bits)</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Separador:</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espacio</translation>
    </message>
    <message>
        <source>- hyphen</source>
        <translation>- guion</translation>
    </message>
    <message>
        <source>. dot</source>
        <translation>. punto</translation>
    </message>
    <message>
        <source>_ underscore</source>
        <translation>_ guion bajo</translation>
    </message>
    <message>
        <source>The word list cannot be read:
%1</source>
        <translation>No se puede leer la lista
de palabras:
%1</translation>
    </message>
    <message>
        <source>Words:</source>
        <translation>Palabras:</translation>
    </message>
</context>
<context>
    <name>CdlgRecordEdit</name>
    <message>
        <source>View Record</source>
        <translation>Ver entrada</translation>
    </message>
    <message>
        <source>New Record</source>
        <translation>Nueva entrada</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categoría:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <source>Edit Record</source>
        <translation>Editar entrada</translation>
    </message>
    <message>
        <source>Unable to edit an
encrypted record.
Please unlock the data first.</source>
        <translation>No se puede editar una
entrada cifrada.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>Unable to edit a
damaged record: its
sealed texts were changed.
It can only be deleted.</source>
        <translation>No se puede editar una
entrada dañada: sus textos
sellados se cambiaron.
Solo se puede borrar.</translation>
    </message>
    <message>
        <source>Delete Record?</source>
        <translation>¿Borrar la entrada?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete
the: </source>
        <translation>¿Seguro que quiere borrar
la entrada: </translation>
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
        <translation>No se puede borrar una
entrada cifrada.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>Unable to delete the record.</source>
        <translation>No se puede borrar la entrada.</translation>
    </message>
    <message>
        <source>Unable to save the record.</source>
        <translation>No se puede guardar la entrada.</translation>
    </message>
    <message>
        <source>Unable to add an
encrypted record.
Please unlock the data first.</source>
        <translation>No se puede añadir una
entrada cifrada.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Unable to copy an
encrypted text.
Please unlock the data first.</source>
        <translation>No se puede copiar un
texto cifrado.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>Generate a password (Ctrl+G)</source>
        <translation>Generar una contraseña (Ctrl+G)</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Makes the record editable</source>
        <translation>Hace editable la entrada</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Borrar entrada</translation>
    </message>
    <message>
        <source>Deletes the record, after asking</source>
        <translation>Borra la entrada, tras preguntar</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Campo %1</translation>
    </message>
    <message>
        <source>The data was locked.
Your changes are kept.

Unlock to go on</source>
        <translation>Los datos se bloquearon.
Sus cambios se conservan.

Desbloquee para seguir</translation>
    </message>
    <message>
        <source>The data was locked.
Please unlock it to go on
with your changes.</source>
        <translation>Los datos se bloquearon.
Desbloquéelos para seguir
con sus cambios.</translation>
    </message>
    <message>
        <source>Discard your changes
to this record?</source>
        <translation>¿Descartar sus cambios
en esta entrada?</translation>
    </message>
    <message>
        <source>A record with no text
is not stored.
Please type a title.</source>
        <translation>Una entrada sin texto
no se guarda.
Escriba un título.</translation>
    </message>
    <message>
        <source>Was: %1</source>
        <translation>Antes: %1</translation>
    </message>
    <message>
        <source>Unable to move a record
into an encrypted category.
Please unlock the data first.</source>
        <translation>No se puede mover una entrada
a una categoría cifrada.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open in the web browser</source>
        <translation>Abrir en el navegador web</translation>
    </message>
    <message>
        <source>The web browser could not
be opened.</source>
        <translation>No se pudo abrir
el navegador web.</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Código:</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>Copiar el código</translation>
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
        <translation>el archivo no se puede usar: %1</translation>
    </message>
    <message>
        <source>the records cannot all be walked: %1</source>
        <translation>no se pueden recorrer todas las entradas: %1</translation>
    </message>
    <message>
        <source>key 0: the settings record is %1 bytes, not %2</source>
        <translation>clave 0: la entrada de ajustes tiene %1 bytes, no %2</translation>
    </message>
    <message>
        <source>key %1: the category record is %2 bytes, not %3</source>
        <translation>clave %1: la entrada de categoría tiene %2 bytes, no %3</translation>
    </message>
    <message>
        <source>key %1: the category record cannot be read: %2</source>
        <translation>clave %1: la entrada de categoría no se puede leer: %2</translation>
    </message>
    <message>
        <source>key %1: the category record holds id %2, but its key is that of id %3</source>
        <translation>clave %1: la entrada de categoría lleva el número %2, pero su clave es la del número %3</translation>
    </message>
    <message>
        <source>key %1: the category does not load</source>
        <translation>clave %1: la categoría no se carga</translation>
    </message>
    <message>
        <source>key %1: the password record is not loaded: %2</source>
        <translation>clave %1: la entrada de contraseña no está cargada: %2</translation>
    </message>
    <message>
        <source>there is no settings record (key 0): the program and the other commands take the file for damaged and change nothing</source>
        <translation>no hay entrada de ajustes (clave 0): el programa y las demás órdenes toman el archivo por dañado y no cambian nada</translation>
    </message>
    <message>
        <source>the category range marker (key 100) is missing: no category loads</source>
        <translation>falta la marca del rango de categorías (clave 100): no se carga ninguna categoría</translation>
    </message>
    <message>
        <source>the record range marker (key 1000) is missing: no record loads</source>
        <translation>falta la marca del rango de entradas (clave 1000): no se carga ninguna entrada</translation>
    </message>
</context>
<context>
    <name>ConflictCopies</name>
    <message>
        <source>cannot make the folder %1: %2</source>
        <translation>no se puede crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>%1 was moved aside, but the move may not survive a power cut: %2</source>
        <translation>%1 se apartó, pero el traslado quizá no sobreviva a un corte de luz: %2</translation>
    </message>
    <message>
        <source>cannot move %1 aside: %2</source>
        <translation>no se puede apartar %1: %2</translation>
    </message>
    <message>
        <source>cannot move %1 aside: too many merged copies of that name</source>
        <translation>no se puede apartar %1: hay demasiadas copias fusionadas con ese nombre</translation>
    </message>
</context>
<context>
    <name>CpvConfig</name>
    <message>
        <source>Others can read %1,
and it cannot be changed: %2</source>
        <translation>Otros pueden leer %1,
y no se puede cambiar: %2</translation>
    </message>
    <message>
        <source>Others could read %1;
it is now private to you.</source>
        <translation>Otros podían leer %1;
ahora solo usted puede leerlo.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be used:
there is no file object.</source>
        <translation>El archivo de datos %1 no se puede usar:
no hay objeto de archivo.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be created:
%2</source>
        <translation>El archivo de datos %1 no se puede crear:
%2</translation>
    </message>
    <message>
        <source>The file %1 is not a Pavelin data file
or is damaged. %2</source>
        <translation>El archivo %1 no es un archivo de datos
de Pavelin o está dañado. %2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be opened:
%2</source>
        <translation>El archivo de datos %1 no se puede abrir:
%2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be read:
%2</source>
        <translation>El archivo de datos %1 no se puede leer:
%2</translation>
    </message>
    <message>
        <source>The data file %1 is open for reading only:
%2</source>
        <translation>El archivo de datos %1 está abierto solo para lectura:
%2</translation>
    </message>
    <message>
        <source>The settings in %1 cannot be read:
%2</source>
        <translation>Los ajustes de %1 no se pueden leer:
%2</translation>
    </message>
    <message>
        <source>The data file %1 cannot be used:
%2</source>
        <translation>El archivo de datos %1 no se puede usar:
%2</translation>
    </message>
    <message>
        <source>The data file %1 is damaged:
%2</source>
        <translation>El archivo de datos %1 está dañado:
%2</translation>
    </message>
    <message>
        <source>its header names no index block,
but it holds %1 block(s).</source>
        <translation>su cabecera no nombra ningún bloque de índice,
pero contiene %1 bloque(s).</translation>
    </message>
    <message>
        <source>it holds records but no settings record (key 0).</source>
        <translation>contiene entradas pero ninguna entrada de ajustes (clave 0).</translation>
    </message>
    <message>
        <source>The data file %1 cannot be written:
%2</source>
        <translation>El archivo de datos %1 no se puede escribir:
%2</translation>
    </message>
    <message>
        <source>The data folder of %1 cannot be made:
%2</source>
        <translation>No se puede crear la carpeta de datos de %1:
%2</translation>
    </message>
    <message>
        <source>the category range marker (key 100) is missing</source>
        <translation>falta la marca del rango de categorías (clave 100)</translation>
    </message>
    <message>
        <source>the record range marker (key 1000) is missing</source>
        <translation>falta la marca del rango de entradas (clave 1000)</translation>
    </message>
    <message>
        <source>The data file %1 is damaged: %2. What it holds is read by its keys; nothing can be changed in it.</source>
        <translation>El archivo de datos %1 está dañado: %2. Su contenido se lee clave por clave; no se puede cambiar nada en él.</translation>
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
        <translation>Establecer contraseña</translation>
    </message>
    <message>
        <source>The password was not changed.</source>
        <translation>La contraseña no se cambió.</translation>
    </message>
    <message>
        <source>Field 1</source>
        <translation>Campo 1</translation>
    </message>
    <message>
        <source>Field 2</source>
        <translation>Campo 2</translation>
    </message>
    <message>
        <source>Field 3</source>
        <translation>Campo 3</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Unable to copy an
encrypted text.
Please unlock the data first.</source>
        <translation>No se puede copiar un
texto cifrado.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>Deleting Category</source>
        <translation>Borrando categoría</translation>
    </message>
    <message>
        <source>Unable to delete the
&quot;</source>
        <translation>No se puede borrar la
categoría «</translation>
    </message>
    <message>
        <source>&quot;
category, as it contains records.</source>
        <translation>»,
porque contiene entradas.</translation>
    </message>
    <message>
        <source>
Delete the records first.</source>
        <translation>
Borre primero las entradas.</translation>
    </message>
    <message>
        <source>Delete Category?</source>
        <translation>¿Borrar la categoría?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete
the: </source>
        <translation>¿Seguro que quiere borrar
la categoría: </translation>
    </message>
    <message>
        <source>
category ?</source>
        <translation>
?</translation>
    </message>
    <message>
        <source>Unable to delete the category.</source>
        <translation>No se puede borrar la categoría.</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Enter the password to
switch strong protection
on.</source>
        <translation>Introduzca la contraseña
para activar la
protección fuerte.</translation>
    </message>
    <message>
        <source>Enter the password to
switch strong protection
off.</source>
        <translation>Introduzca la contraseña
para desactivar la
protección fuerte.</translation>
    </message>
    <message>
        <source>Password Incorrect</source>
        <translation>Contraseña incorrecta</translation>
    </message>
    <message>
        <source>The password you entered
is incorrect.</source>
        <translation>La contraseña introducida
es incorrecta.</translation>
    </message>
    <message>
        <source>Unable to switch strong
protection; nothing was
changed.</source>
        <translation>No se puede cambiar la
protección fuerte; no se
cambió nada.</translation>
    </message>
    <message>
        <source>Unable to store the desktop settings.</source>
        <translation>No se pueden guardar los ajustes del escritorio.</translation>
    </message>
    <message>
        <source>Unable to store the settings.</source>
        <translation>No se pueden guardar los ajustes.</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>oculto</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>-- CORRUPT RECORD --</source>
        <translation>-- ENTRADA DAÑADA --</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and cannot be read again; your record was not stored.</source>
        <translation>Otro programa (¿un sincronizador de archivos?) ha reemplazado el archivo de datos y no se puede volver a leer; su entrada no se ha guardado.</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again; the record is no longer in it: press OK to store your texts as a new record.</source>
        <translation>Otro programa (¿un sincronizador de archivos?) ha reemplazado el archivo de datos y se ha vuelto a leer; la entrada ya no está en él: pulse Aceptar para guardar sus textos como una entrada nueva.</translation>
    </message>
    <message>
        <source>The data file was replaced by another program (a file synchroniser?) and has been read again; check the record and press OK to store it.</source>
        <translation>Otro programa (¿un sincronizador de archivos?) ha reemplazado el archivo de datos y se ha vuelto a leer; compruebe la entrada y pulse Aceptar para guardarla.</translation>
    </message>
</context>
<context>
    <name>Merge</name>
    <message>
        <source>Merge</source>
        <translation>Fusionar</translation>
    </message>
    <message>
        <source>The password of
%1:</source>
        <translation>La contraseña de
%1:</translation>
    </message>
    <message>
        <source>That is not the password
of %1.
Try again?</source>
        <translation>Esa no es la contraseña
de %1.
¿Intentarlo de nuevo?</translation>
    </message>
    <message>
        <source>%1
cannot be merged:
%2</source>
        <translation>%1
no se puede fusionar:
%2</translation>
    </message>
    <message>
        <source>%1 added, %2 updated,
%3 deleted, %4 kept as conflict</source>
        <translation>%1 añadidas, %2 actualizadas,
%3 borradas, %4 guardadas como conflicto</translation>
    </message>
    <message>
        <source>The data file cannot be changed:
nothing can be merged into it.</source>
        <translation>El archivo de datos no se puede
cambiar: no se puede fusionar
nada en él.</translation>
    </message>
    <message>
        <source>Unlock the data
to merge another
copy into it.</source>
        <translation>Desbloquee los datos
para fusionar en ellos
otra copia.</translation>
    </message>
    <message>
        <source>Nothing was merged:
%1</source>
        <translation>No se fusionó nada:
%1</translation>
    </message>
    <message>
        <source>Merge %1?

%2</source>
        <translation>¿Fusionar %1?

%2</translation>
    </message>
    <message>
        <source>

%1 damaged record(s) of it
are left out.</source>
        <translation>

Entradas dañadas que se
dejan fuera: %1</translation>
    </message>
    <message>
        <source>Nothing was merged.</source>
        <translation>No se fusionó nada.</translation>
    </message>
    <message>
        <source>Merge from File</source>
        <translation>Fusionar de un archivo</translation>
    </message>
    <message>
        <source>That is the data file itself.</source>
        <translation>Ese es el propio archivo de datos.</translation>
    </message>
    <message>
        <source>A file synchroniser left
a conflict copy of the data:
%1

Merge it now?</source>
        <translation>Un sincronizador de archivos
dejó una copia en conflicto
de los datos:
%1

¿Fusionarla ahora?</translation>
    </message>
    <message>
        <source>It is merged, but it could
not be moved aside:
%1</source>
        <translation>Está fusionada, pero no se
pudo apartar:
%1</translation>
    </message>
    <message>
        <source>the data file cannot be changed</source>
        <translation>el archivo de datos no se puede cambiar</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Campo %1</translation>
    </message>
    <message>
        <source>the password of %1 is not this one</source>
        <translation>la contraseña de %1 no es esta</translation>
    </message>
    <message>
        <source>%1 has a password</source>
        <translation>%1 tiene contraseña</translation>
    </message>
    <message>
        <source>key %1: %2</source>
        <translation>clave %1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 no se puede leer: %2</translation>
    </message>
    <message>
        <source>key %1: the record is damaged</source>
        <translation>clave %1: la entrada está dañada</translation>
    </message>
    <message>
        <source>no data file is open</source>
        <translation>no hay ningún archivo de datos abierto</translation>
    </message>
    <message>
        <source>the data is locked</source>
        <translation>los datos están bloqueados</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Password Incorrect</source>
        <translation>Contraseña incorrecta</translation>
    </message>
</context>
<context>
    <name>QPEDialogFrame</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>StrongProtection</name>
    <message>
        <source>the record of its strong protection (key 1) is missing</source>
        <translation>falta la entrada de su protección fuerte (clave 1)</translation>
    </message>
    <message>
        <source>the record of its strong protection (key 1) is damaged</source>
        <translation>la entrada de su protección fuerte (clave 1) está dañada</translation>
    </message>
    <message>
        <source>its strong protection is of a newer version (%1)</source>
        <translation>su protección fuerte es de una versión más nueva (%1)</translation>
    </message>
    <message>
        <source>the record of its strong protection (key 1) is damaged: it asks for %1 passes over %2 KiB, beyond what is ever written</source>
        <translation>la entrada de su protección fuerte (clave 1) está dañada: pide %1 pasadas sobre %2 KiB, más de lo que nunca se escribe</translation>
    </message>
    <message>
        <source>its strong protection needs %1 MiB of memory, more than this machine has (%2 MiB)</source>
        <translation>su protección fuerte necesita %1 MiB de memoria, más de los que tiene esta máquina (%2 MiB)</translation>
    </message>
    <message>
        <source>the seal of its strong protection cannot be computed</source>
        <translation>el sello de su protección fuerte no se puede calcular</translation>
    </message>
    <message>
        <source>The categories and settings
are sealed with the password:
it is needed to change them.</source>
        <translation>Las categorías y los ajustes
están sellados con la contraseña:
hace falta para cambiarlos.</translation>
    </message>
    <message>
        <source>its categories and settings cannot be read to test their seal: %1</source>
        <translation>sus categorías y ajustes no se pueden leer para comprobar su sello: %1</translation>
    </message>
    <message>
        <source>its categories, their protection or the settings were changed outside Pavelin: their seal does not match</source>
        <translation>sus categorías, su protección o los ajustes se cambiaron fuera de Pavelin: su sello no coincide</translation>
    </message>
    <message>
        <source>The data file is damaged: %1.</source>
        <translation>El archivo de datos está dañado: %1.</translation>
    </message>
</context>
<context>
    <name>UnlockDatabase</name>
    <message>
        <source>Password Incorrect</source>
        <translation>Contraseña incorrecta</translation>
    </message>
    <message>
        <source>You have entered an incorrect
password would you like to
try again ?</source>
        <translation>Ha introducido una contraseña
incorrecta. ¿Quiere
intentarlo de nuevo?</translation>
    </message>
    <message>
        <source>Data File Damaged</source>
        <translation>Archivo de datos dañado</translation>
    </message>
    <message>
        <source>The data file is damaged:
%1.
Nothing can be changed in it.</source>
        <translation>El archivo de datos está dañado:
%1.
No se puede cambiar nada en él.</translation>
    </message>
    <message>
        <source>Working out the key
from the password...</source>
        <translation>Calculando la clave a partir
de la contraseña...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
</context>
<context>
    <name>pavelin-cli</name>
    <message>
        <source>KEY must be a whole number from %1 to %2, not &quot;%3&quot;</source>
        <translation>KEY debe ser un número entero de %1 a %2, no «%3»</translation>
    </message>
    <message>
        <source>%1 needs a %2</source>
        <translation>%1 necesita un %2</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>orden desconocida %1</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 necesita %2</translation>
    </message>
    <message>
        <source>%1 needs %2, not %3</source>
        <translation>%1 necesita %2, no %3</translation>
    </message>
    <message>
        <source>%1 takes %2, not %3</source>
        <translation>%1 toma %2, no %3</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 no toma argumentos</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 se da dos veces</translation>
    </message>
    <message>
        <source>%1 needs a FILE, not an empty name</source>
        <translation>%1 necesita un FILE, no un nombre vacío</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no se dio ninguna orden</translation>
    </message>
    <message>
        <source>cannot read the terminal&apos;s settings: %1</source>
        <translation>no se pueden leer los ajustes del terminal: %1</translation>
    </message>
    <message>
        <source>cannot turn the terminal&apos;s echo off: %1</source>
        <translation>no se puede apagar el eco del terminal: %1</translation>
    </message>
    <message>
        <source>a line of standard input is too long</source>
        <translation>una línea de la entrada estándar es demasiado larga</translation>
    </message>
    <message>
        <source>cannot read standard input: %1</source>
        <translation>no se puede leer la entrada estándar: %1</translation>
    </message>
    <message>
        <source>standard input is too large for a record</source>
        <translation>la entrada estándar es demasiado grande para una entrada</translation>
    </message>
    <message>
        <source>cannot write to the terminal: %1</source>
        <translation>no se puede escribir en el terminal: %1</translation>
    </message>
    <message>
        <source>no password was entered</source>
        <translation>no se introdujo ninguna contraseña</translation>
    </message>
    <message>
        <source>the password typed is too long</source>
        <translation>la contraseña escrita es demasiado larga</translation>
    </message>
    <message>
        <source>cannot read the terminal: %1</source>
        <translation>no se puede leer el terminal: %1</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>no se puede escribir en la salida estándar: %1</translation>
    </message>
    <message>
        <source>no backup could be made (%1), so nothing was changed; --no-backup changes without one</source>
        <translation>no se pudo hacer una copia de seguridad (%1), así que no se cambió nada; --no-backup cambia sin ella</translation>
    </message>
    <message>
        <source>no such file: %1</source>
        <translation>no existe el archivo: %1</translation>
    </message>
    <message>
        <source>%1 is not a Pavelin data file, or its header is damaged: %2</source>
        <translation>%1 no es un archivo de datos de Pavelin, o su cabecera está dañada: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>no se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 Nothing was changed.</source>
        <translation>%1 No se cambió nada.</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>aviso: %1</translation>
    </message>
    <message>
        <source>warning: the record under key %1 is damaged and left out: %2</source>
        <translation>aviso: la entrada bajo la clave %1 está dañada y se deja fuera: %2</translation>
    </message>
    <message>
        <source>password line</source>
        <translation>línea de la contraseña</translation>
    </message>
    <message>
        <source>no password is set</source>
        <translation>no hay contraseña establecida</translation>
    </message>
    <message>
        <source>standard input ended before the %1</source>
        <translation>la entrada estándar terminó antes de la %1</translation>
    </message>
    <message>
        <source>the %1 holds a character outside Latin-1, which a password of the data file cannot hold</source>
        <translation>la %1 contiene un carácter fuera de Latin-1, que una contraseña del archivo de datos no puede contener</translation>
    </message>
    <message>
        <source>Enter password: </source>
        <translation>Introducir contraseña: </translation>
    </message>
    <message>
        <source>password</source>
        <translation>contraseña</translation>
    </message>
    <message>
        <source>the password is incorrect</source>
        <translation>la contraseña es incorrecta</translation>
    </message>
    <message>
        <source>the line has more than %1 tab-separated fields</source>
        <translation>la línea tiene más de %1 campos separados por tabuladores</translation>
    </message>
    <message>
        <source>field %1 holds a backslash that is not part of \t, \n or \\</source>
        <translation>el campo %1 contiene una barra invertida que no es parte de \t, \n o \\</translation>
    </message>
    <message>
        <source>%1 is the data file or its log, which the backup would replace</source>
        <translation>%1 es el archivo de datos o su registro, que la copia de seguridad sustituiría</translation>
    </message>
    <message>
        <source>cannot write the backup: %1</source>
        <translation>no se puede escribir la copia de seguridad: %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <source>--from takes keepassxc, bitwarden, chrome, firefox, generic or auto, not %1</source>
        <translation>--from toma keepassxc, bitwarden, chrome, firefox, generic o auto, no %1</translation>
    </message>
    <message>
        <source>--encoding takes utf-8 or windows-1252, not %1</source>
        <translation>--encoding toma utf-8 o windows-1252, no %1</translation>
    </message>
    <message>
        <source>there is no category %1</source>
        <translation>no hay categoría %1</translation>
    </message>
    <message>
        <source>%1 records imported before the import stopped.</source>
        <translation>%1 entradas importadas antes de que la importación se detuviera.</translation>
    </message>
    <message>
        <source>%1 records imported successfully.</source>
        <translation>%1 entradas importadas correctamente.</translation>
    </message>
    <message>
        <source>%1 records imported; %2 lines were not.</source>
        <translation>%1 entradas importadas; %2 líneas no.</translation>
    </message>
    <message>
        <source>Read as %1.</source>
        <translation>Leído como %1.</translation>
    </message>
    <message>
        <source>%1 records equal to stored ones were skipped.</source>
        <translation>Se omitieron %1 entradas iguales a otras guardadas.</translation>
    </message>
    <message>
        <source>%1 characters were replaced by the closest Latin-1 text.</source>
        <translation>Se sustituyeron %1 caracteres por el texto Latin-1 más parecido.</translation>
    </message>
    <message>
        <source>The category %1 is protected now.</source>
        <translation>La categoría %1 está protegida ahora.</translation>
    </message>
    <message>
        <source>line %1: holds characters Latin-1 cannot store: %2 (--replace replaces them)</source>
        <translation>línea %1: contiene caracteres que Latin-1 no puede guardar: %2 (--replace los sustituye)</translation>
    </message>
    <message>
        <source>the note would be longer than %1 characters</source>
        <translation>la nota tendría más de %1 caracteres</translation>
    </message>
    <message>
        <source>The import stopped: %1</source>
        <translation>La importación se detuvo: %1</translation>
    </message>
    <message>
        <source>--format takes pavelin or keepassxc, not %1</source>
        <translation>--format toma pavelin o keepassxc, no %1</translation>
    </message>
    <message>
        <source>The records could not be exported. %1 is the data file or its log, which the export would replace.</source>
        <translation>No se pudieron exportar las entradas. %1 es el archivo de datos o su registro, que la exportación sustituiría.</translation>
    </message>
    <message>
        <source>The records could not be exported. %1</source>
        <translation>No se pudieron exportar las entradas. %1</translation>
    </message>
    <message>
        <source>%1 holds every secret in the clear; a spreadsheet may take a text that starts with =, +, - or @ for a formula.</source>
        <translation>%1 contiene todos los secretos en claro; una hoja de cálculo puede tomar un texto que empiece por =, +, - o @ por una fórmula.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They hold characters that
cannot be written as Latin-1.</source>
        <translation>Entradas no exportadas: %1.
Contienen caracteres que no
se pueden escribir en Latin-1.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They are damaged: their
sealed texts were changed.</source>
        <translation>Entradas no exportadas: %1.
Están dañadas: sus textos
sellados se cambiaron.</translation>
    </message>
    <message>
        <source>%1 is only for import --from</source>
        <translation>%1 solo vale para import --from</translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation>No se encuentra el
archivo indicado.</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for reading.</source>
        <translation>El archivo indicado no se
puede abrir para leer.</translation>
    </message>
    <message>
        <source>%1 is in %2&apos;s layout, not Pavelin&apos;s: import it with --from %2</source>
        <translation>%1 está en el formato de %2, no en el de Pavelin: impórtelo con --from %2</translation>
    </message>
    <message>
        <source>holds characters that cannot be stored</source>
        <translation>contiene caracteres que no se pueden guardar</translation>
    </message>
    <message>
        <source>field %1</source>
        <translation>campo %1</translation>
    </message>
    <message>
        <source>the note</source>
        <translation>la nota</translation>
    </message>
    <message>
        <source>the category name holds a character outside Latin-1, which no category can hold</source>
        <translation>el nombre de la categoría contiene un carácter fuera de Latin-1, que ninguna categoría puede contener</translation>
    </message>
    <message>
        <source>there is no category named &quot;%1&quot;</source>
        <translation>no hay ninguna categoría llamada «%1»</translation>
    </message>
    <message>
        <source>%1 holds a character outside Latin-1, which the data file cannot store</source>
        <translation>%1 contiene un carácter fuera de Latin-1, que el archivo de datos no puede guardar</translation>
    </message>
    <message>
        <source>%1 has %2 characters; the application&apos;s record dialog takes at most %3</source>
        <translation>%1 tiene %2 caracteres; el diálogo de entradas del programa admite como mucho %3</translation>
    </message>
    <message>
        <source>cannot store the record: %1</source>
        <translation>no se puede guardar la entrada: %1</translation>
    </message>
    <message>
        <source>the record under key %1 is damaged and is left as it is (store del removes it)</source>
        <translation>la entrada bajo la clave %1 está dañada y se deja como está (store del la quita)</translation>
    </message>
    <message>
        <source>there is no password record under key %1</source>
        <translation>no hay entrada de contraseña bajo la clave %1</translation>
    </message>
    <message>
        <source>cannot delete the record under key %1: %2</source>
        <translation>no se puede borrar la entrada bajo la clave %1: %2</translation>
    </message>
    <message>
        <source>passwd takes --strong or --compatible, not both</source>
        <translation>passwd toma --strong o --compatible, no ambas</translation>
    </message>
    <message>
        <source>the file does not use strong protection</source>
        <translation>el archivo no usa protección fuerte</translation>
    </message>
    <message>
        <source>Old password: </source>
        <translation>Contraseña anterior: </translation>
    </message>
    <message>
        <source>old password</source>
        <translation>contraseña anterior</translation>
    </message>
    <message>
        <source>New password: </source>
        <translation>Contraseña nueva: </translation>
    </message>
    <message>
        <source>new password</source>
        <translation>contraseña nueva</translation>
    </message>
    <message>
        <source>Confirm new password: </source>
        <translation>Confirmar contraseña nueva: </translation>
    </message>
    <message>
        <source>confirmation</source>
        <translation>confirmación</translation>
    </message>
    <message>
        <source>the new password has %1 characters; the application&apos;s password dialog takes at most %2</source>
        <translation>la contraseña nueva tiene %1 caracteres; el diálogo de contraseña del programa admite como mucho %2</translation>
    </message>
    <message>
        <source>strong protection needs a password; nothing was changed</source>
        <translation>la protección fuerte necesita una contraseña; no se cambió nada</translation>
    </message>
    <message>
        <source>cannot change the password; nothing was changed: %1</source>
        <translation>no se puede cambiar la contraseña; no se cambió nada: %1</translation>
    </message>
    <message>
        <source>strong protection is on</source>
        <translation>la protección fuerte está activada</translation>
    </message>
    <message>
        <source>strong protection is off</source>
        <translation>la protección fuerte está desactivada</translation>
    </message>
    <message>
        <source>the password is set</source>
        <translation>la contraseña está establecida</translation>
    </message>
    <message>
        <source>the password is removed</source>
        <translation>la contraseña está quitada</translation>
    </message>
    <message>
        <source>the password is changed</source>
        <translation>la contraseña está cambiada</translation>
    </message>
    <message>
        <source>no password is set and none was given: nothing changed</source>
        <translation>no hay contraseña establecida y no se dio ninguna: no cambió nada</translation>
    </message>
    <message>
        <source>%1 exists already; init never writes over a file</source>
        <translation>%1 ya existe; init nunca escribe sobre un archivo</translation>
    </message>
    <message>
        <source>key %1: the password record is not loaded: %2</source>
        <translation>clave %1: la entrada de contraseña no está cargada: %2</translation>
    </message>
    <message>
        <source>key %1: the record is damaged: its sealed texts or its title or category were changed</source>
        <translation>clave %1: la entrada está dañada: se cambiaron sus textos sellados, su título o su categoría</translation>
    </message>
    <message>
        <source>cannot walk the records: %1</source>
        <translation>no se pueden recorrer las entradas: %1</translation>
    </message>
    <message>
        <source>cannot store the record under key %1: %2</source>
        <translation>no se puede guardar la entrada bajo la clave %1: %2</translation>
    </message>
    <message>
        <source>there is no record under key %1</source>
        <translation>no hay ninguna entrada bajo la clave %1</translation>
    </message>
    <message>
        <source>cannot find the record under key %1: %2</source>
        <translation>no se encuentra la entrada bajo la clave %1: %2</translation>
    </message>
    <message>
        <source>cannot read the record under key %1: %2</source>
        <translation>no se puede leer la entrada bajo la clave %1: %2</translation>
    </message>
    <message>
        <source>help takes a command, not %1</source>
        <translation>help toma un comando, no %1</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>la entrada estándar</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is too large</source>
        <translation>%1 es demasiado grande</translation>
    </message>
    <message>
        <source>there is no terminal to ask on (%1)</source>
        <translation>no hay ningún terminal donde preguntar (%1)</translation>
    </message>
    <message>
        <source>there is no terminal to ask for the password on (%1); give it on standard input with --password-stdin</source>
        <translation>no hay ningún terminal donde pedir la contraseña (%1); dela por la entrada estándar con --password-stdin</translation>
    </message>
    <message>
        <source>cannot run %1 to hold the copy: %2</source>
        <translation>no se puede ejecutar %1 para mantener la copia: %2</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>no se puede iniciar %1: %2</translation>
    </message>
    <message>
        <source>%1 did not answer in time: the display does not take the copy</source>
        <translation>%1 no respondió a tiempo: la pantalla no acepta la copia</translation>
    </message>
    <message>
        <source>cannot copy to the clipboard: %1</source>
        <translation>no se puede copiar al portapapeles: %1</translation>
    </message>
    <message>
        <source>%1 ended without copying</source>
        <translation>%1 terminó sin copiar</translation>
    </message>
    <message>
        <source>--seconds takes 1 to %1, not %2</source>
        <translation>--seconds toma de 1 a %1, no %2</translation>
    </message>
    <message>
        <source>there is no X11 or Wayland display to copy to (DISPLAY and WAYLAND_DISPLAY are unset)</source>
        <translation>no hay ninguna pantalla X11 o Wayland a la que copiar (DISPLAY y WAYLAND_DISPLAY no están definidas)</translation>
    </message>
    <message>
        <source>that text of the record is empty; nothing was copied</source>
        <translation>ese texto de la entrada está vacío; no se copió nada</translation>
    </message>
    <message>
        <source>copied; the clipboard is cleared in %1 seconds</source>
        <translation>copiado; el portapapeles se vaciará en %1 segundos</translation>
    </message>
    <message>
        <source>%1 holds no header line.</source>
        <translation>%1 no tiene línea de cabecera.</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>la salida estándar</translation>
    </message>
    <message>
        <source>The records could not be exported. Cannot open %1: %2</source>
        <translation>No se pudieron exportar las entradas. No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Write every record in the clear to the terminal? [y/N] </source>
        <translation>¿Escribir todas las entradas en claro en el terminal? [y/N] </translation>
    </message>
    <message>
        <source>%1 is a terminal and nobody could be asked: %2</source>
        <translation>%1 es un terminal y no se pudo preguntar a nadie: %2</translation>
    </message>
    <message>
        <source>nothing was exported</source>
        <translation>no se exportó nada</translation>
    </message>
    <message>
        <source>%1 records exported successfully.</source>
        <translation>%1 entradas exportadas correctamente.</translation>
    </message>
    <message>
        <source>%1 records exported; %2 were not.</source>
        <translation>%1 entradas exportadas; %2 no.</translation>
    </message>
    <message>
        <source>%1 bits of entropy</source>
        <translation>%1 bits de entropía</translation>
    </message>
    <message>
        <source>--words makes a passphrase, which takes no %1</source>
        <translation>--words genera una frase de contraseña, que no admite %1</translation>
    </message>
    <message>
        <source>--words takes %1 to %2, not %3</source>
        <translation>--words toma de %1 a %2, no %3</translation>
    </message>
    <message>
        <source>the system gives no random numbers</source>
        <translation>el sistema no da números aleatorios</translation>
    </message>
    <message>
        <source>--length takes %1 to %2, not %3</source>
        <translation>--length toma de %1 a %2, no %3</translation>
    </message>
    <message>
        <source>--classes takes lower, upper, digits and symbols, separated by commas, not %1</source>
        <translation>--classes toma lower, upper, digits y symbols, separados por comas, no %1</translation>
    </message>
    <message>
        <source>Password of %1: </source>
        <translation>Contraseña de %1: </translation>
    </message>
    <message>
        <source>password of %1</source>
        <translation>contraseña de %1</translation>
    </message>
    <message>
        <source>the password of %1 is incorrect</source>
        <translation>la contraseña de %1 es incorrecta</translation>
    </message>
    <message>
        <source>warning: %1: a record is damaged and not merged: %2</source>
        <translation>aviso: %1: una entrada está dañada y no se fusiona: %2</translation>
    </message>
    <message>
        <source>%1: added %2, updated %3, deleted %4, kept as conflict %5</source>
        <translation>%1: añadidas %2, actualizadas %3, borradas %4, guardadas como conflicto %5</translation>
    </message>
    <message>
        <source> (dry run: nothing written)</source>
        <translation> (simulación: no se escribió nada)</translation>
    </message>
    <message>
        <source>merge needs either OTHER or --conflicts</source>
        <translation>merge necesita OTHER o --conflicts</translation>
    </message>
    <message>
        <source>%1 is the data file itself</source>
        <translation>%1 es el propio archivo de datos</translation>
    </message>
    <message>
        <source>no conflict copies beside %1</source>
        <translation>no hay copias en conflicto junto a %1</translation>
    </message>
    <message>
        <source>cannot merge %1: %2 Nothing was changed.</source>
        <translation>no se puede fusionar %1: %2 No se cambió nada.</translation>
    </message>
    <message>
        <source>%1 is merged, but %2</source>
        <translation>%1 está fusionado, pero %2</translation>
    </message>
    <message>
        <source>every text of the record is empty; a record needs at least one</source>
        <translation>todos los textos de la entrada están vacíos; una entrada necesita al menos uno</translation>
    </message>
    <message>
        <source>standard input holds no %1</source>
        <translation>la entrada estándar no contiene ninguna %1</translation>
    </message>
    <message>
        <source>there is no record under key %1 or with that title</source>
        <translation>no hay ninguna entrada bajo la clave %1 ni con ese título</translation>
    </message>
    <message>
        <source>there is no record with the title &quot;%1&quot;</source>
        <translation>no hay ninguna entrada con el título «%1»</translation>
    </message>
    <message>
        <source>%1 records have the title &quot;%2&quot;: %3; give the key</source>
        <translation>%1 entradas tienen el título «%2»: %3; indique la clave</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Field %1</source>
        <translation>Campo %1</translation>
    </message>
    <message>
        <source>no field &quot;%1&quot;: --field takes 1 to 6, note or a label (%2)</source>
        <translation>no hay campo «%1»: --field toma de 1 a 6, note o una etiqueta (%2)</translation>
    </message>
    <message>
        <source>damaged records could not be read whole: %1</source>
        <translation>no se pudieron leer enteras las entradas dañadas: %1</translation>
    </message>
    <message>
        <source>record line</source>
        <translation>línea de la entrada</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>no record holds &quot;%1&quot;</source>
        <translation>ninguna entrada contiene «%1»</translation>
    </message>
    <message>
        <source>edit needs --field N|LABEL=TEXT or --stdin</source>
        <translation>edit necesita --field N|LABEL=TEXT o --stdin</translation>
    </message>
    <message>
        <source>--field %1 needs =TEXT, or --stdin to read the text</source>
        <translation>--field %1 necesita =TEXT, o --stdin para leer el texto</translation>
    </message>
    <message>
        <source>line for --field %1</source>
        <translation>línea para --field %1</translation>
    </message>
    <message>
        <source>warning: %1 backup(s) beside the data file still open as before the change</source>
        <translation>aviso: %1 copia(s) de seguridad junto al archivo de datos aún se abren como antes del cambio</translation>
    </message>
    <message>
        <source>the change is made, but the old backups are not all replaced: %1</source>
        <translation>el cambio está hecho, pero no se sustituyeron todas las copias de seguridad antiguas: %1</translation>
    </message>
    <message>
        <source>%1 backup(s) made before the change were removed; a new one was made</source>
        <translation>se quitaron %1 copia(s) de seguridad hechas antes del cambio; se hizo una nueva</translation>
    </message>
    <message>
        <source>%1 backup(s) made before the change were removed</source>
        <translation>se quitaron %1 copia(s) de seguridad hechas antes del cambio</translation>
    </message>
    <message>
        <source>a file synchroniser&apos;s conflict copy lies beside the file, not merged yet (merge --conflicts): %1</source>
        <translation>junto al archivo hay una copia en conflicto de un sincronizador de archivos, aún sin fusionar (merge --conflicts): %1</translation>
    </message>
    <message>
        <source>cannot make the data folder: %1</source>
        <translation>no se puede crear la carpeta de datos: %1</translation>
    </message>
    <message>
        <source>line %1: %2 (%3%4) was stored with characters replaced; it now holds %5 characters</source>
        <translation>línea %1: %2 (%3%4) se guardó con caracteres sustituidos; ahora tiene %5 caracteres</translation>
    </message>
    <message>
        <source>, protected</source>
        <translation>, con protección</translation>
    </message>
    <message>
        <source>the record under key %1 holds no one-time code (an otpauth://totp/ URI in a field of its own or a line of the note)</source>
        <translation>la entrada bajo la clave %1 no contiene ningún código de un solo uso (un URI otpauth://totp/ en un campo propio o en una línea de la nota)</translation>
    </message>
    <message>
        <source>the one-time code cannot be worked out: the clock is before 1970</source>
        <translation>no se puede calcular el código de un solo uso: el reloj marca una fecha anterior a 1970</translation>
    </message>
    <message>
        <source>valid for %1 more seconds</source>
        <translation>válido durante %1 segundos más</translation>
    </message>
    <message>
        <source>the data file is damaged, nothing can be changed in it: %1</source>
        <translation>el archivo de datos está dañado, no se puede cambiar nada en él: %1</translation>
    </message>
    <message>
        <source>%1 records imported, not all as written.</source>
        <translation>%1 entradas importadas, no todas sin cambios.</translation>
    </message>
    <message>
        <source>%1 records hold a text that starts with =, +, -, @, a tab or a carriage return; it is written as it is, so that import brings it back exactly, but a spreadsheet may take it for a formula</source>
        <translation>%1 entradas contienen un texto que empieza por =, +, -, @, un tabulador o un retorno de carro; se escribe tal cual para que la importación lo recupere exactamente, pero una hoja de cálculo puede tomarlo por una fórmula</translation>
    </message>
    <message>
        <source>the file is damaged: %1</source>
        <translation>el archivo está dañado: %1</translation>
    </message>
    <message>
        <source>Run &apos;pavelin-cli --help&apos; for the commands.</source>
        <translation>Ejecute «pavelin-cli --help» para ver los comandos.</translation>
    </message>
</context>
<context>
    <name>pavelin-cli-help</name>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source></source>
        <comment>The help of pavelin-cli. The English texts come broken into lines; write each translation on one line, the tool wraps it to the terminal. Keep option names (--file), words in capitals (KEY, FILE) and values (note, keepassxc) as they are.</comment>
        <translation></translation>
    </message>
    <message>
        <source>Fields are separated by tabs; inside a text a tab reads \t, a line feed \n
and a backslash \\. Texts are UTF-8 and must be Latin-1 characters.</source>
        <translation>Los campos van separados por tabuladores; dentro de un texto, un tabulador se escribe \t, un salto de línea \n y una barra invertida \\. Los textos van en UTF-8 y solo pueden tener caracteres Latin-1.</translation>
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
        <translation>PATH es el archivo de datos, por defecto el del programa. La contraseña nunca se toma de la línea de comandos. Con --password-stdin, la primera línea de la entrada estándar de list, show, search, add, edit, clip, totp, rm, passwd, export e import es siempre la línea de la contraseña: la contraseña actual, o una línea vacía si no hay ninguna establecida (cualquier otra se rechaza: no hay contraseña establecida); passwd lee después la contraseña nueva y su confirmación. Sin esa opción, estos comandos la piden en el terminal cuando la necesitan.</translation>
    </message>
    <message>
        <source>A CATEGORY or --category NAME is the category of that name, or, when none
is, the one whose name differs only in case.</source>
        <translation>Una CATEGORY o --category NAME es la categoría con ese nombre o, si no hay ninguna, aquella cuyo nombre solo difiere en mayúsculas y minúsculas.</translation>
    </message>
    <message>
        <source>A text given on the command line (edit --field N=TEXT) can be seen by
other programs of the machine while the command runs: give secrets on
standard input (edit --stdin) or take them from the generator.</source>
        <translation>Un texto dado en la línea de comandos (edit --field N=TEXT) es visible para los demás programas de la máquina mientras se ejecuta el comando: dé los secretos por la entrada estándar (edit --stdin) o tómelos del generador.</translation>
    </message>
    <message>
        <source>A data file that opens but cannot be changed (a read-only file or medium,
a leftover log without room to write it into the file, damage that a
change could turn into lost records) is still read by list, categories,
export, check and store keys/get; every command that would change it is
refused with the reason and writes nothing. A file that holds blocks but
no settings record is damaged: it is left as it is, never filled anew.</source>
        <translation>Un archivo de datos que se abre pero no se puede cambiar (un archivo o soporte de solo lectura, un registro pendiente sin espacio para escribirlo en el archivo, un daño que un cambio podría convertir en entradas perdidas) lo siguen leyendo list, categories, export, check y store keys/get; todo comando que lo cambiaría se rechaza con el motivo y no escribe nada. Un archivo que contiene bloques pero ninguna entrada de ajustes está dañado: se deja como está y nunca se vuelve a llenar.</translation>
    </message>
    <message>
        <source>A command that changes the file first keeps a backup of it as it was
(FILE.1, older ones shifted to .2 and .3), unless --no-backup is given.</source>
        <translation>Un comando que cambia el archivo guarda antes una copia de seguridad de él tal como estaba (FILE.1; las más antiguas pasan a .2 y .3), salvo que se dé --no-backup.</translation>
    </message>
    <message>
        <source>A command that changes the file first completes or drops what a log left
by an interrupted session holds; the commands that only read see the
log&apos;s changes without writing them, and check also reports the log.</source>
        <translation>Un comando que cambia el archivo completa o descarta antes lo que contiene un registro dejado por una sesión interrumpida; los comandos que solo leen ven los cambios del registro sin escribirlos, y check además informa del registro.</translation>
    </message>
    <message>
        <source>merge too takes the password line first; it asks for the password of
OTHER only when this one does not open it (with --password-stdin: on
the next line).</source>
        <translation>merge también toma primero la línea de la contraseña; pide la contraseña de OTHER solo si esta no lo abre (con --password-stdin: en la línea siguiente).</translation>
    </message>
    <message>
        <source>An argument after -- is never taken for an option.</source>
        <translation>Un argumento después de -- nunca se toma por una opción.</translation>
    </message>
    <message>
        <source>Exit status: 0 success, 1 refused or failed (for check: a problem was
found, or a log is left; for import and export: a line or record was
left out; for search: no record holds the text; for show: the title is
that of several records), 2 wrong usage.</source>
        <translation>Estado de salida: 0 éxito, 1 rechazo o fallo (para check: se encontró un problema o queda un registro; para import y export: se dejó fuera una línea o una entrada; para search: ninguna entrada contiene el texto; para show: varias entradas tienen ese título), 2 uso incorrecto.</translation>
    </message>
    <message>
        <source>the data file (by default the application&apos;s)</source>
        <translation>el archivo de datos (por defecto el del programa)</translation>
    </message>
    <message>
        <source>read passwords from standard input, one a line</source>
        <translation>leer las contraseñas de la entrada estándar, una por línea</translation>
    </message>
    <message>
        <source>change the file without a backup copy first</source>
        <translation>cambiar el archivo sin hacer antes una copia de seguridad</translation>
    </message>
    <message>
        <source>create the data file with its first-run contents</source>
        <translation>crear el archivo de datos con su contenido del primer arranque</translation>
    </message>
    <message>
        <source>also ask for the password and open every sealed record</source>
        <translation>pedir también la contraseña y abrir cada entrada sellada</translation>
    </message>
    <message>
        <source>check the file and every stored record, and
report a log left by an interrupted session and
each synchroniser&apos;s conflict copy beside the file;
with --unlock also open every record that strong
protection sealed (first completing a leftover log)</source>
        <translation>comprobar el archivo y cada entrada guardada, e informar de un registro dejado por una sesión interrumpida y de cada copia en conflicto de un sincronizador junto al archivo; con --unlock, abrir también cada entrada que selló la protección fuerte (completando antes un registro pendiente)</translation>
    </message>
    <message>
        <source>list the stored records: key, tab, size</source>
        <translation>listar las entradas guardadas: clave, tabulador, tamaño</translation>
    </message>
    <message>
        <source>write the record under KEY to standard output</source>
        <translation>escribir la entrada bajo KEY en la salida estándar</translation>
    </message>
    <message>
        <source>store standard input as the record under KEY</source>
        <translation>guardar la entrada estándar como entrada bajo KEY</translation>
    </message>
    <message>
        <source>delete the record under KEY</source>
        <translation>borrar la entrada bajo KEY</translation>
    </message>
    <message>
        <source>list the categories: id, name, protected, icon,
the six field labels</source>
        <translation>listar las categorías: id, nombre, protegida, icono, las seis etiquetas de campo</translation>
    </message>
    <message>
        <source>only the records of the category NAME</source>
        <translation>solo las entradas de la categoría NAME</translation>
    </message>
    <message>
        <source>ask for the password and show the protected texts</source>
        <translation>pedir la contraseña y mostrar los textos protegidos</translation>
    </message>
    <message>
        <source>list the records: key, category, fields 1 to 6, note</source>
        <translation>listar las entradas: clave, categoría, campos 1 a 6, nota</translation>
    </message>
    <message>
        <source>print that text alone: 1 to 6, note, or a label</source>
        <translation>mostrar solo ese texto: 1 a 6, note o una etiqueta</translation>
    </message>
    <message>
        <source>show the record under KEY or with the title TITLE:
each text beside its label; a title that several
records have lists their keys and fails</source>
        <translation>mostrar la entrada bajo KEY o con el título TITLE: cada texto junto a su etiqueta; con un título que tienen varias entradas, listar sus claves y fallar</translation>
    </message>
    <message>
        <source>ask for the password and search the protected texts too</source>
        <translation>pedir la contraseña y buscar también en los textos protegidos</translation>
    </message>
    <message>
        <source>list the records whose title, shown texts or
category hold TEXT (case ignored), as list does;
protected texts and notes only with --unlock;
fails when none does</source>
        <translation>listar como list las entradas cuyo título, textos visibles o categoría contienen TEXT (sin distinguir mayúsculas y minúsculas); textos protegidos y notas solo con --unlock; falla si ninguna lo contiene</translation>
    </message>
    <message>
        <source>add the record read from standard input (fields 1
to 6 and the note on one line) and print its key;
a record without any text is refused</source>
        <translation>añadir la entrada leída de la entrada estándar (campos 1 a 6 y la nota en una línea) e imprimir su clave; una entrada sin ningún texto se rechaza</translation>
    </message>
    <message>
        <source>set that text; without =TEXT, with --stdin, to the next line of standard input, as it is</source>
        <translation>fijar ese texto; sin =TEXT, con --stdin, a la línea siguiente de la entrada estándar, tal cual</translation>
    </message>
    <message>
        <source>read the texts from standard input</source>
        <translation>leer los textos de la entrada estándar</translation>
    </message>
    <message>
        <source>change the record under KEY in place, in one
change: the texts --field names, or with --stdin
alone every text from one line as add reads it</source>
        <translation>cambiar la entrada bajo KEY en su sitio, en un solo cambio: los textos que nombra --field, o con --stdin solo, cada texto de una línea tal como la lee add</translation>
    </message>
    <message>
        <source>the text to copy: 1 to 6, note, or a label (default: the one labelled Password, PIN or the like, else 2)</source>
        <translation>el texto que copiar: 1 a 6, note o una etiqueta (por defecto: el etiquetado Password, PIN o similar; si no, 2)</translation>
    </message>
    <message>
        <source>clear the clipboard after S seconds (1 to 300)</source>
        <translation>vaciar el portapapeles tras S segundos (1 a 300)</translation>
    </message>
    <message>
        <source>copy a text of the record under KEY to the
clipboard, marked secret for clipboard managers,
and clear it after the program&apos;s interval unless
something else was copied since (X11 or Wayland)</source>
        <translation>copiar un texto de la entrada bajo KEY al portapapeles, marcado como secreto para los gestores del portapapeles, y vaciarlo tras el intervalo del programa salvo que se haya copiado otra cosa desde entonces (X11 o Wayland)</translation>
    </message>
    <message>
        <source>print the current one-time code of the record
under KEY (its otpauth://totp/ URI) and, on
standard error, the seconds it stays valid</source>
        <translation>imprimir el código de un solo uso actual de la entrada bajo KEY (su URI otpauth://totp/) y, en la salida de error estándar, los segundos que sigue siendo válido</translation>
    </message>
    <message>
        <source>characters, 8 to 32 (default 16)</source>
        <translation>caracteres, de 8 a 32 (por defecto 16)</translation>
    </message>
    <message>
        <source>lower,upper,digits,symbols or a part of them (default all)</source>
        <translation>lower,upper,digits,symbols o una parte de ellos (por defecto todos)</translation>
    </message>
    <message>
        <source>leave out 0 O o 1 l I | ` &apos;</source>
        <translation>omitir 0 O o 1 l I | ` &apos;</translation>
    </message>
    <message>
        <source>a passphrase of N words (3 to 6) from the EFF long list</source>
        <translation>una frase de contraseña de N palabras (3 a 6) de la lista larga de la EFF</translation>
    </message>
    <message>
        <source>print a new password, as the program&apos;s generator
makes it, or a passphrase; its strength in bits
goes to standard error</source>
        <translation>imprimir una contraseña nueva, tal como la crea el generador del programa, o una frase de contraseña; su fuerza en bits va a la salida de error estándar</translation>
    </message>
    <message>
        <source>switch to strong protection (Argon2id, sealed records)</source>
        <translation>pasar a la protección fuerte (Argon2id, entradas selladas)</translation>
    </message>
    <message>
        <source>switch back to the original Blowfish protection</source>
        <translation>volver a la protección Blowfish original</translation>
    </message>
    <message>
        <source>leave the backups made under the old password as they are</source>
        <translation>dejar como están las copias de seguridad hechas con la contraseña anterior</translation>
    </message>
    <message>
        <source>set, change or remove the password; --strong also
switches to strong protection, --compatible back;
the backups made under the old password, which it
still opens, are removed and a new one is made,
unless --keep-old-backups is given</source>
        <translation>establecer, cambiar o quitar la contraseña; --strong además pasa a la protección fuerte, --compatible vuelve atrás; las copias de seguridad hechas con la contraseña anterior, que aún las abre, se quitan y se hace una nueva, salvo que se dé --keep-old-backups</translation>
    </message>
    <message>
        <source>write &quot;******&quot; for the protected texts</source>
        <translation>escribir «******» para los textos protegidos</translation>
    </message>
    <message>
        <source>pavelin (the default) or keepassxc</source>
        <translation>pavelin (por defecto) o keepassxc</translation>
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
        <translation>escribir todas las entradas en el archivo CSV FILE, sustituyéndolo (el archivo nuevo solo es accesible para su propietario), o con - en la salida estándar (preguntando antes en un terminal); una tubería o un dispositivo se escribe tal cual; con una contraseña establecida, --masked escribe «******» para los textos protegidos en lugar de pedir la contraseña; --format keepassxc escribe una cabecera, UTF-8 y saltos de línea, como los leen KeePassXC y las hojas de cálculo; un texto que empieza por =, +, -, @, un tabulador o un retorno de carro se escribe tal cual, para que import lo recupere exactamente, aunque una hoja de cálculo pueda tomarlo por una fórmula (la herramienta dice cuántas entradas contienen uno)</translation>
    </message>
    <message>
        <source>keepassxc, bitwarden, chrome, firefox, generic or auto</source>
        <translation>keepassxc, bitwarden, chrome, firefox, generic o auto</translation>
    </message>
    <message>
        <source>where records go whose group names no category</source>
        <translation>adónde van las entradas cuyo grupo no nombra ninguna categoría</translation>
    </message>
    <message>
        <source>COLUMN=TARGET,...: TARGET 1-6, note, category, user, password, url or line</source>
        <translation>COLUMN=TARGET,...: TARGET 1-6, note, category, user, password, url o line</translation>
    </message>
    <message>
        <source>utf-8 or windows-1252 instead of the guess</source>
        <translation>utf-8 o windows-1252 en lugar de adivinar la codificación</translation>
    </message>
    <message>
        <source>replace characters Latin-1 lacks instead of skipping the line</source>
        <translation>sustituir los caracteres que faltan en Latin-1 en lugar de omitir la línea</translation>
    </message>
    <message>
        <source>add records equal to stored ones too</source>
        <translation>añadir también las entradas iguales a otras guardadas</translation>
    </message>
    <message>
        <source>leave an unprotected category that receives records so</source>
        <translation>dejar sin protección una categoría no protegida que recibe entradas</translation>
    </message>
    <message>
        <source>add every line of the CSV file FILE (- for
standard input, or a pipe) as a new record;
each line left out is named on standard error
and makes the exit status 1.
--from reads another program&apos;s CSV file with a
header (auto recognises keepassxc, bitwarden, chrome
and firefox); the other options need --from</source>
        <translation>añadir cada línea del archivo CSV FILE (- para la entrada estándar, o una tubería) como una entrada nueva; cada línea que se deja fuera se nombra en la salida de error estándar y pone el estado de salida a 1. --from lee el archivo CSV de otro programa con cabecera (auto reconoce keepassxc, bitwarden, chrome y firefox); las demás opciones necesitan --from</translation>
    </message>
    <message>
        <source>write a checked copy of the data file to FILE
(owner-only), also while the program is open</source>
        <translation>escribir una copia comprobada del archivo de datos en FILE (accesible solo para su propietario), también con el programa abierto</translation>
    </message>
    <message>
        <source>merge every conflict copy a file synchroniser left</source>
        <translation>fusionar cada copia en conflicto que dejó un sincronizador de archivos</translation>
    </message>
    <message>
        <source>count what would change, and write nothing</source>
        <translation>contar lo que cambiaría, sin escribir nada</translation>
    </message>
    <message>
        <source>bring the data file OTHER, or with --conflicts each
synchroniser&apos;s conflict copy beside the data file,
into the data file, and report the records added,
updated, deleted and kept as conflict (the older of
two changes, in the category &quot;Conflicts&quot;); a
merged conflict copy is moved into merged/</source>
        <translation>fusionar en el archivo de datos el archivo de datos OTHER, o con --conflicts cada copia en conflicto de un sincronizador junto al archivo de datos, e informar de las entradas añadidas, actualizadas, borradas y guardadas como conflicto (la más antigua de dos modificaciones, en la categoría «Conflicts»); una copia en conflicto fusionada se mueve a merged/</translation>
    </message>
    <message>
        <source>show the help of COMMAND, or of every command</source>
        <translation>mostrar la ayuda de COMMAND, o de todos los comandos</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>mostrar este texto</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>mostrar la versión</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Comandos:</translation>
    </message>
    <message>
        <source>Run &apos;pavelin-cli --help&apos; for the options before the command.</source>
        <translation>Ejecute «pavelin-cli --help» para ver las opciones previas al comando.</translation>
    </message>
</context>
<context>
    <name>pv_impexp</name>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Importing records...</source>
        <translation>Importando entradas...</translation>
    </message>
    <message>
        <source>Exporting records...</source>
        <translation>Exportando entradas...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They hold characters that
cannot be written as Latin-1.</source>
        <translation>Entradas no exportadas: %1.
Contienen caracteres que no
se pueden escribir en Latin-1.</translation>
    </message>
    <message>
        <source>Records not exported: %1.
They are damaged: their
sealed texts were changed.</source>
        <translation>Entradas no exportadas: %1.
Están dañadas: sus textos
sellados se cambiaron.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> y %1 más</translation>
    </message>
    <message>
        <source>Lines not imported: %1.
%2</source>
        <translation>Líneas no importadas: %1.
%2</translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation>%1 entradas importadas antes
de que la importación se detuviera.</translation>
    </message>
    <message>
        <source>The import was cancelled.
%1 records imported
before it are kept.</source>
        <translation>Se canceló la importación.
Se conservan las %1 entradas
importadas antes.</translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation>%1 entradas importadas;
%2 líneas no.</translation>
    </message>
    <message>
        <source>This file is an export of
%1. Please bring it in
with Import from...</source>
        <translation>Este archivo es una exportación de
%1. Impórtelo con
Importar desde...</translation>
    </message>
    <message>
        <source>They hold characters that
cannot be stored.</source>
        <translation>Contienen caracteres que
no se pueden guardar.</translation>
    </message>
    <message>
        <source>The import stopped:
</source>
        <translation>La importación se detuvo:
</translation>
    </message>
    <message>
        <source>The data is locked. Encrypted
records will not be exported
correctly.
Do you still want to export?</source>
        <translation>Los datos están bloqueados. Las
entradas cifradas no se exportarán
bien.
¿Quiere exportar de todos modos?</translation>
    </message>
    <message>
        <source>The export was cancelled;
no file was changed.</source>
        <translation>Se canceló la exportación;
no se cambió ningún archivo.</translation>
    </message>
    <message>
        <source>The records could not be exported.
</source>
        <translation>No se pudieron exportar las entradas.
</translation>
    </message>
    <message>
        <source>%1 records exported.
The file holds every secret
in the clear. A spreadsheet
may take a text that starts
with =, +, - or @ for a formula.</source>
        <translation>%1 entradas exportadas.
El archivo contiene todos los
secretos en claro. Una hoja de
cálculo puede tomar un texto que
empiece por =, +, - o @ por una fórmula.</translation>
    </message>
    <message>
        <source>You have not specified
a file.</source>
        <translation>No ha indicado
ningún archivo.</translation>
    </message>
    <message>
        <source>Can not find the file
you have specified.</source>
        <translation>No se encuentra el
archivo indicado.</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for reading.</source>
        <translation>El archivo indicado no se
puede abrir para leer.</translation>
    </message>
    <message>
        <source>This is Pavelin&apos;s own data file.
Please choose another file.</source>
        <translation>Este es el archivo de datos de Pavelin.
Elija otro archivo.</translation>
    </message>
    <message>
        <source>The file you have specified
exists.
Would you like to overwrite it ?</source>
        <translation>El archivo indicado
ya existe.
¿Quiere sobrescribirlo?</translation>
    </message>
    <message>
        <source>The file you have specified,
can not be opened for writing.</source>
        <translation>El archivo indicado no se
puede abrir para escribir.</translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation>%1 entradas importadas
correctamente.</translation>
    </message>
    <message>
        <source>%1 records exported
successfully.</source>
        <translation>%1 entradas exportadas
correctamente.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 no es un archivo normal.</translation>
    </message>
    <message>
        <source>Cannot create a file in %1: %2</source>
        <translation>No se puede crear un archivo en %1: %2</translation>
    </message>
    <message>
        <source>%1 was written, but may not survive a power cut: its folder cannot be synced: %2</source>
        <translation>%1 se escribió, pero puede no sobrevivir a un corte de luz: su carpeta no se puede sincronizar: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>No category number is free for &quot;%1&quot;.</source>
        <translation>No queda ningún número de categoría libre para «%1».</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; could not be stored: %2</source>
        <translation>No se pudo guardar la categoría «%1»: %2</translation>
    </message>
    <message>
        <source>The record could not be stored: %1</source>
        <translation>No se pudo guardar la entrada: %1</translation>
    </message>
    <message>
        <source>A text holds a character that cannot be stored.</source>
        <translation>Un texto contiene un carácter que no se puede guardar.</translation>
    </message>
    <message>
        <source>Lines 1 to %1 are imported.</source>
        <translation>Las líneas 1 a %1 están importadas.</translation>
    </message>
    <message>
        <source>No line is imported.</source>
        <translation>No se importa ninguna línea.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>A quote is never closed
in lines: %1.
Its column was ended
at the line&apos;s end.</source>
        <translation>Una comilla no se cierra nunca
en las líneas: %1.
Su columna se terminó
al final de la línea.</translation>
    </message>
    <message>
        <source>%1 records imported,
not all as written.</source>
        <translation>%1 entradas importadas,
no todas sin cambios.</translation>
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
        <translation>%1 entradas contienen un texto
que empieza por =, +, -, @,
un tabulador o un retorno de
carro. Se escribe tal cual
para que la importación lo
recupere exactamente; una
hoja de cálculo puede tomarlo
por una fórmula: abra el
archivo en un editor de texto
o impórtelo como texto.</translation>
    </message>
    <message>
        <source>its quote is never closed: the column was ended at the line&apos;s end</source>
        <translation>su comilla no se cierra nunca: la columna se terminó al final de la línea</translation>
    </message>
</context>
<context>
    <name>pv_import</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>The file is in UTF-16 or UTF-32, which Pavelin cannot read. Save it as UTF-8 and import it again.</source>
        <translation>El archivo está en UTF-16 o UTF-32, que Pavelin no puede leer. Guárdelo como UTF-8 e impórtelo de nuevo.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 no es un archivo normal.</translation>
    </message>
    <message>
        <source>%1 is too large to be a file of records.</source>
        <translation>%1 es demasiado grande para ser un archivo de entradas.</translation>
    </message>
    <message>
        <source>Unable to import while the data
is locked.
Please unlock the data first.</source>
        <translation>No se puede importar mientras
los datos están bloqueados.
Desbloquee primero los datos.</translation>
    </message>
    <message>
        <source>The record could not be stored: %1</source>
        <translation>No se pudo guardar la entrada: %1</translation>
    </message>
</context>
<context>
    <name>pv_import_formats</name>
    <message>
        <source>Column %1</source>
        <translation>Columna %1</translation>
    </message>
    <message>
        <source>%1 holds no header line.</source>
        <translation>%1 no tiene línea de cabecera.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not COLUMN=TARGET.</source>
        <translation>«%1» no es COLUMN=TARGET.</translation>
    </message>
    <message>
        <source>The file has no column &quot;%1&quot;.</source>
        <translation>El archivo no tiene la columna «%1».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no target: use 1 to 6, note, category, user, password, url or line.</source>
        <translation>«%1» no es un destino: use 1 a 6, note, category, user, password, url o line.</translation>
    </message>
    <message>
        <source>There is no category to import into.</source>
        <translation>No hay ninguna categoría donde importar.</translation>
    </message>
    <message>
        <source>Line %1: The category &quot;%2&quot; could not be protected: %3</source>
        <translation>Línea %1: no se pudo proteger la categoría «%2»: %3</translation>
    </message>
    <message>
        <source>Line %1: The record could not be stored: %2</source>
        <translation>Línea %1: no se pudo guardar la entrada: %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>The note</source>
        <translation>La nota</translation>
    </message>
    <message>
        <source>The field %1</source>
        <translation>El campo %1</translation>
    </message>
    <message>
        <source>%1 holds characters Latin-1 cannot store: %2</source>
        <translation>%1 contiene caracteres que no se pueden guardar en Latin-1: %2</translation>
    </message>
    <message>
        <source>%1 would be longer than %2 characters</source>
        <translation>%1 superaría los %2 caracteres</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>The record could not be made.</source>
        <translation>No se pudo crear la entrada.</translation>
    </message>
</context>
<context>
    <name>pv_import_map_dlg</name>
    <message>
        <source>Field %1</source>
        <translation>Campo %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Category by name</source>
        <translation>Categoría por nombre</translation>
    </message>
    <message>
        <source>User name field</source>
        <translation>Campo del nombre de usuario</translation>
    </message>
    <message>
        <source>Password field</source>
        <translation>Campo de la contraseña</translation>
    </message>
    <message>
        <source>URL field</source>
        <translation>Campo de la URL</translation>
    </message>
    <message>
        <source>A line of the note</source>
        <translation>Una línea de la nota</translation>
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
        <translation>Cualquier CSV con cabecera</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Importing records...</source>
        <translation>Importando entradas...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 records imported
before the import stopped.</source>
        <translation>%1 entradas importadas antes
de que la importación se detuviera.</translation>
    </message>
    <message>
        <source>The import was cancelled.
%1 records imported
before it are kept.</source>
        <translation>Se canceló la importación.
Se conservan las %1 entradas
importadas antes.</translation>
    </message>
    <message>
        <source>%1 records imported
successfully.</source>
        <translation>%1 entradas importadas
correctamente.</translation>
    </message>
    <message>
        <source>%1 records imported;
%2 lines were not.</source>
        <translation>%1 entradas importadas;
%2 líneas no.</translation>
    </message>
    <message>
        <source>
%1 already stored, skipped.</source>
        <translation>
%1 ya guardadas, omitidas.</translation>
    </message>
    <message>
        <source>
%1 characters replaced
by Latin-1 text.</source>
        <translation>
%1 caracteres sustituidos
por texto Latin-1.</translation>
    </message>
    <message>
        <source>
%1 is protected now.</source>
        <translation>
%1 está protegida ahora.</translation>
    </message>
    <message>
        <source>The import stopped:
</source>
        <translation>La importación se detuvo:
</translation>
    </message>
    <message>
        <source>Characters that cannot
be stored: %1.</source>
        <translation>Caracteres que no se
pueden guardar: %1.</translation>
    </message>
    <message>
        <source>Notes longer than %1
characters: %2.</source>
        <translation>Notas de más de %1
caracteres: %2.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>y %1 más.</translation>
    </message>
    <message>
        <source>Characters were replaced in
these texts; check them in
the records:
</source>
        <translation>Se sustituyeron caracteres
en estos textos; revíselos
en las entradas:
</translation>
    </message>
    <message>
        <source>%1 records imported,
not all as written.</source>
        <translation>%1 entradas importadas,
no todas sin cambios.</translation>
    </message>
</context>
</TS>
