<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutBox</name>
    <message>
        <source>Tel: 000-000 00 00</source>
        <translation>Tel.: 000-000 00 00</translation>
    </message>
    <message>
        <source>E-mail: kestal@example.invalid</source>
        <translation>Correo: kestal@example.invalid</translation>
    </message>
    <message>
        <source>English version.Also available in </source>
        <translation>Versión española. También en </translation>
    </message>
    <message>
        <source>swedish,spanish and russian</source>
        <translation>inglés, sueco y ruso</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>About Kestal Notepad (Version 1.1)</source>
        <translation>Acerca de Kestal Notepad (versión 1.1)</translation>
    </message>
    <message>
        <source>Kestal Notepad 1.1: a kestrel beside a notepad</source>
        <translation>Kestal Notepad 1.1: un cernícalo junto a un bloc de notas</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Text files(*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2(*.html)|*.html|All files(*.*)|*.*|Batch files(*.bat)|*.bat|Ini files (*.ini)|*.ini</source>
        <translation>Archivos de texto (*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2 (*.html)|*.html|Todos los archivos (*.*)|*.*|Archivos por lotes (*.bat)|*.bat|Archivos ini (*.ini)|*.ini</translation>
    </message>
    <message>
        <source>Spara som...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Text (*.txt)|*.txt|HTML(*.htm)|*.htm|All (*.*)|*.*|Batch(*.bat)|*.bat|Ini files(*.ini)|*.ini</source>
        <translation>Texto (*.txt)|*.txt|HTML (*.htm)|*.htm|Todos (*.*)|*.*|Por lotes (*.bat)|*.bat|Archivos ini (*.ini)|*.ini</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Direction</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Hacia a&amp;rriba</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Hacia a&amp;bajo</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>B&amp;uscar:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Solo palabras &amp;completas</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Distinguir &amp;mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Buscar &amp;siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>The help contents (%1) were not found: this copy of the program was built without its help document.</source>
        <translation>No se encontró el contenido de la ayuda (%1): esta copia del programa se compiló sin su documento de ayuda.</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>File operations</source>
        <translation>Operaciones con archivos</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>Crear un documento nuevo</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>Open a document from disk</source>
        <translation>Abrir un documento del disco</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close the active document</source>
        <translation>Cerrar el documento activo</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Guardar el documento activo</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Guardar c&amp;omo...</translation>
    </message>
    <message>
        <source>Save the active document as...</source>
        <translation>Guardar el documento activo como...</translation>
    </message>
    <message>
        <source>S&amp;ystem files</source>
        <translation>Archivos del s&amp;istema</translation>
    </message>
    <message>
        <source>Open autoexec.bat,config.sys,win.ini and system.ini</source>
        <translation>Abrir autoexec.bat, config.sys, win.ini y system.ini</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Im&amp;primir</translation>
    </message>
    <message>
        <source>Print the active document</source>
        <translation>Imprimir el documento activo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Sa&amp;lir</translation>
    </message>
    <message>
        <source>Exit Kestal Notepad</source>
        <translation>Salir de Kestal Notepad</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>Edit operations</source>
        <translation>Operaciones de edición</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Deshacer el último cambio</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>Cut the marked text into the Clipboard</source>
        <translation>Cortar el texto marcado al Portapapeles</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Copy the marked text into the Clipboard</source>
        <translation>Copiar el texto marcado al Portapapeles</translation>
    </message>
    <message>
        <source>Pas&amp;te</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>Paste the text from Clipboard to the active document</source>
        <translation>Pegar el texto del Portapapeles en el documento activo</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Search in the active window</source>
        <translation>Buscar en la ventana activa</translation>
    </message>
    <message>
        <source>Search &amp;next</source>
        <translation>Buscar &amp;siguiente</translation>
    </message>
    <message>
        <source>Search again...</source>
        <translation>Buscar de nuevo...</translation>
    </message>
    <message>
        <source>&amp;Mark all</source>
        <translation>Se&amp;leccionar todo</translation>
    </message>
    <message>
        <source>Mark all the text in the active document...</source>
        <translation>Seleccionar todo el texto del documento activo...</translation>
    </message>
    <message>
        <source>Encode/Decode</source>
        <translation>C&amp;odificar/descodificar</translation>
    </message>
    <message>
        <source>Encodes/decodes the text in the active window</source>
        <translation>Codifica o descodifica el texto de la ventana activa</translation>
    </message>
    <message>
        <source>&amp;Wordwrap</source>
        <translation>&amp;Ajuste de línea</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Ventana</translation>
    </message>
    <message>
        <source>Arrange your windows</source>
        <translation>Organizar las ventanas</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascada</translation>
    </message>
    <message>
        <source>Arrange your windows in cascade</source>
        <translation>Organizar las ventanas en cascada</translation>
    </message>
    <message>
        <source>&amp;Side by side</source>
        <translation>&amp;Lado a lado</translation>
    </message>
    <message>
        <source>Arrange your windows side by side</source>
        <translation>Colocar las ventanas una al lado de otra</translation>
    </message>
    <message>
        <source>&amp;Arrange icons</source>
        <translation>&amp;Organizar iconos</translation>
    </message>
    <message>
        <source>Arrange your minimized windows (for Windows 32)</source>
        <translation>Organizar las ventanas minimizadas (para Windows 32)</translation>
    </message>
    <message>
        <source>Minimize &amp;All</source>
        <translation>Minimizar &amp;todas</translation>
    </message>
    <message>
        <source>Minimize all your windows</source>
        <translation>Minimizar todas las ventanas</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Wish a little help?</source>
        <translation>¿Necesita un poco de ayuda?</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>Í&amp;ndice</translation>
    </message>
    <message>
        <source>Help !!!!!!!!!!!!1</source>
        <translation>¡¡Ayuda!!!!!!!!!!!1</translation>
    </message>
    <message>
        <source>&amp;About Kestal Notepad...</source>
        <translation>&amp;Acerca de Kestal Notepad...</translation>
    </message>
    <message>
        <source>About Kestal Notepad...</source>
        <translation>Acerca de Kestal Notepad...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Save changes to the document?</source>
        <translation>¿Desea guardar los cambios del documento?</translation>
    </message>
    <message>
        <source>Text no found</source>
        <translation>No se encontró el texto</translation>
    </message>
    <message>
        <source>File %1 no found</source>
        <translation>No se encontró el archivo %1</translation>
    </message>
    <message>
        <source>Type your password and press Enter.</source>
        <translation>Escriba su contraseña y pulse Intro.</translation>
    </message>
    <message>
        <source>The document is encoded.Do you want to decode it?</source>
        <translation>El documento está codificado. ¿Desea descodificarlo?</translation>
    </message>
    <message>
        <source>The document is not encoded.Do you want to encode it?</source>
        <translation>El documento no está codificado. ¿Desea codificarlo?</translation>
    </message>
    <message>
        <source>Hmmm...Wrong password.</source>
        <translation>Mmm... Contraseña incorrecta.</translation>
    </message>
    <message>
        <source>Culd not find c:\windows\explorer.exe</source>
        <translation>No se encontró c:\windows\explorer.exe</translation>
    </message>
    <message>
        <source>Could not find c:\windows\control.exe</source>
        <translation>No se encontró c:\windows\control.exe</translation>
    </message>
    <message>
        <source>No enough memory</source>
        <translation>No hay memoria suficiente</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memoria agotada</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Se produjo un error inesperado</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>No se puede abrir el archivo %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>No se puede crear el archivo %1</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>No hay ninguna impresora predeterminada seleccionada</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impresión en curso</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>La impresora seleccionada no es válida</translation>
    </message>
    <message>
        <source>The editor was ended while saving. Each file below holds a whole text again:</source>
        <translation>El editor se cerró mientras guardaba. Cada archivo de la lista vuelve a contener un texto completo:</translation>
    </message>
    <message>
        <source>%1: the text that was being saved</source>
        <translation>%1: el texto que se estaba guardando</translation>
    </message>
    <message>
        <source>%1: its text from before that save</source>
        <translation>%1: su texto de antes de ese guardado</translation>
    </message>
    <message>
        <source>%1: left as it is, since it changed or cannot be written; the text that was being saved is open as an unsaved document</source>
        <translation>%1: se deja como está, porque ha cambiado o no se puede escribir; el texto que se estaba guardando está abierto como un documento sin guardar</translation>
    </message>
    <message>
        <source>%1: left as it is, since it changed or cannot be written; the text that was being saved is kept for the next start</source>
        <translation>%1: se deja como está, porque ha cambiado o no se puede escribir; el texto que se estaba guardando se conserva para el próximo inicio</translation>
    </message>
    <message>
        <source>Kestal Notepad ended without saving these documents. Their unsaved text has been brought back:</source>
        <translation>Kestal Notepad se cerró sin guardar estos documentos. Se ha recuperado su texto sin guardar:</translation>
    </message>
    <message>
        <source>The unsaved text of these documents cannot be brought back, because their files have changed since:</source>
        <translation>El texto sin guardar de estos documentos no se puede recuperar, porque sus archivos han cambiado desde entonces:</translation>
    </message>
    <message>
        <source>%1 has been changed by another program. Load the new text?</source>
        <translation>Otro programa ha modificado %1. ¿Desea cargar el texto nuevo?</translation>
    </message>
    <message>
        <source>%1 has been changed by another program. Save over it?</source>
        <translation>Otro programa ha modificado %1. ¿Desea sobrescribirlo?</translation>
    </message>
    <message>
        <source>The unsaved text of these documents cannot be brought back:</source>
        <translation>El texto sin guardar de estos documentos no se puede recuperar:</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part; the journal is kept as %2)</source>
        <translation>%1 (recuperado hasta una parte dañada; el registro de cambios se conserva como %2)</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part; the journal is left where it is)</source>
        <translation>%1 (recuperado hasta una parte dañada; el registro de cambios se deja donde está)</translation>
    </message>
    <message>
        <source>  %1: damaged at byte %2</source>
        <translation>  %1: dañado en el byte %2</translation>
    </message>
    <message>
        <source>%1 (the journal is kept as %2)</source>
        <translation>%1 (el registro de cambios se conserva como %2)</translation>
    </message>
    <message>
        <source>%1 (the journal is left where it is)</source>
        <translation>%1 (el registro de cambios se deja donde está)</translation>
    </message>
    <message>
        <source>unreadable: %1</source>
        <translation>ilegible: %1</translation>
    </message>
    <message>
        <source>unreadable: %1 is a symbolic link</source>
        <translation>ilegible: %1 es un enlace simbólico</translation>
    </message>
    <message>
        <source>unreadable: %1 is not a regular file</source>
        <translation>ilegible: %1 no es un archivo normal</translation>
    </message>
    <message>
        <source>unreadable: %1 belongs to another user</source>
        <translation>ilegible: %1 pertenece a otro usuario</translation>
    </message>
    <message>
        <source>unreadable: %1; the journal is kept as %2</source>
        <translation>ilegible: %1; el registro de cambios se conserva como %2</translation>
    </message>
    <message>
        <source>unreadable: %1; the journal is left where it is</source>
        <translation>ilegible: %1; el registro de cambios se deja donde está</translation>
    </message>
    <message>
        <source>%1: written in another version&apos;s format; the journal is kept as %2</source>
        <translation>%1: escrito en el formato de otra versión; el registro de cambios se conserva como %2</translation>
    </message>
    <message>
        <source>%1: written in another version&apos;s format; the journal is left where it is</source>
        <translation>%1: escrito en el formato de otra versión; el registro de cambios se deja donde está</translation>
    </message>
    <message>
        <source>%1: damaged at byte %2; the journal is kept as %3</source>
        <translation>%1: dañado en el byte %2; el registro de cambios se conserva como %3</translation>
    </message>
    <message>
        <source>%1: damaged at byte %2; the journal is left where it is</source>
        <translation>%1: dañado en el byte %2; el registro de cambios se deja donde está</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part)</source>
        <translation>%1 (recuperado hasta una parte dañada)</translation>
    </message>
    <message>
        <source>Unsaved text is not being kept for the next start, because no recovery folder can be used:</source>
        <translation>El texto sin guardar no se conserva para el próximo inicio, porque no se puede usar ninguna carpeta de recuperación:</translation>
    </message>
    <message>
        <source>Unsaved text is not being kept for the next start, because the recovery folder %1 cannot be written:</source>
        <translation>El texto sin guardar no se conserva para el próximo inicio, porque no se puede escribir en la carpeta de recuperación %1:</translation>
    </message>
    <message>
        <source>Unsaved text is being kept in the recovery folder %1 again.</source>
        <translation>El texto sin guardar vuelve a conservarse en la carpeta de recuperación %1.</translation>
    </message>
    <message>
        <source>Not used by Kestal Notepad, and left as it is:</source>
        <translation>Kestal Notepad no lo usa y lo deja tal como está:</translation>
    </message>
    <message>
        <source>neither HOME nor XDG_STATE_HOME is set</source>
        <translation>no está definida ni HOME ni XDG_STATE_HOME</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 es un enlace simbólico</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 no es un archivo normal</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 pertenece a otro usuario</translation>
    </message>
    <message>
        <source>%1 can be written by other users</source>
        <translation>otros usuarios pueden escribir en %1</translation>
    </message>
    <message>
        <source>%1 cannot be saved in place without a recovery folder</source>
        <translation>%1 no se puede guardar en su sitio sin una carpeta de recuperación</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Opening %1</source>
        <translation>Abriendo %1</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Guardando %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SpeedPanel</name>
    <message>
        <source>New|Create a new document</source>
        <translation>Nuevo|Crear un documento nuevo</translation>
    </message>
    <message>
        <source>New HTML|New HTML document</source>
        <translation>Nuevo HTML|Nuevo documento HTML</translation>
    </message>
    <message>
        <source>Open|Open a document from the disk</source>
        <translation>Abrir|Abrir un documento del disco</translation>
    </message>
    <message>
        <source>Save|Save the active document</source>
        <translation>Guardar|Guardar el documento activo</translation>
    </message>
    <message>
        <source>System Files|Open your autoexec.bat,config.sys,win.ini and system.ini.</source>
        <translation>Archivos del sistema|Abrir sus autoexec.bat, config.sys, win.ini y system.ini.</translation>
    </message>
    <message>
        <source>Cut|Cut the marked text into the Clipboard</source>
        <translation>Cortar|Cortar el texto marcado al Portapapeles</translation>
    </message>
    <message>
        <source>Copy|Copy the marked text into the Clipboard</source>
        <translation>Copiar|Copiar el texto marcado al Portapapeles</translation>
    </message>
    <message>
        <source>Paste|Paste a text from the Clipboard to the active document</source>
        <translation>Pegar|Pegar un texto del Portapapeles en el documento activo</translation>
    </message>
    <message>
        <source>Undo|Undo the last change</source>
        <translation>Deshacer|Deshacer el último cambio</translation>
    </message>
    <message>
        <source>Search|Search in the active window</source>
        <translation>Buscar|Buscar en la ventana activa</translation>
    </message>
    <message>
        <source>Search again|Search again  in the document...</source>
        <translation>Buscar de nuevo|Buscar de nuevo en el documento...</translation>
    </message>
    <message>
        <source>Encode/Decode|Encodes or decodes the text in the active Window</source>
        <translation>Codificar/descodificar|Codifica o descodifica el texto de la ventana activa</translation>
    </message>
    <message>
        <source>Print|Print the active window</source>
        <translation>Imprimir|Imprimir la ventana activa</translation>
    </message>
    <message>
        <source>Explorer|Start explorer</source>
        <translation>Explorador|Iniciar el Explorador</translation>
    </message>
    <message>
        <source>Control Panel|Start the Control Panel</source>
        <translation>Panel de control|Iniciar el Panel de control</translation>
    </message>
    <message>
        <source>About Kestal Notepad|About Kestal Notepad</source>
        <translation>Acerca de Kestal Notepad|Acerca de Kestal Notepad</translation>
    </message>
    <message>
        <source>Help|Helllllllllllppppp?</source>
        <translation>Ayuda|¿Ayudaaaaaaaa?</translation>
    </message>
    <message>
        <source>Exit|Exit Kestal Notepad...</source>
        <translation>Salir|Salir de Kestal Notepad...</translation>
    </message>
</context>
<context>
    <name>kestal::TextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar t&amp;odo</translation>
    </message>
</context>
</TS>
