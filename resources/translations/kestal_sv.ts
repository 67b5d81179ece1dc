<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>AboutBox</name>
    <message>
        <source>Tel: 000-000 00 00</source>
        <translation>Tfn: 000-000 00 00</translation>
    </message>
    <message>
        <source>E-mail: kestal@example.invalid</source>
        <translation>E-post: kestal@example.invalid</translation>
    </message>
    <message>
        <source>English version.Also available in </source>
        <translation>Svensk version. Finns även på </translation>
    </message>
    <message>
        <source>swedish,spanish and russian</source>
        <translation>engelska, spanska och ryska</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>About Kestal Notepad (Version 1.1)</source>
        <translation>Om Kestal Notepad (version 1.1)</translation>
    </message>
    <message>
        <source>Kestal Notepad 1.1: a kestrel beside a notepad</source>
        <translation>Kestal Notepad 1.1: en tornfalk bredvid ett anteckningsblock</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Text files(*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2(*.html)|*.html|All files(*.*)|*.*|Batch files(*.bat)|*.bat|Ini files (*.ini)|*.ini</source>
        <translation>Textfiler (*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2 (*.html)|*.html|Alla filer (*.*)|*.*|Kommandofiler (*.bat)|*.bat|Ini-filer (*.ini)|*.ini</translation>
    </message>
    <message>
        <source>Spara som...</source>
        <translation>Spara som...</translation>
    </message>
    <message>
        <source>Text (*.txt)|*.txt|HTML(*.htm)|*.htm|All (*.*)|*.*|Batch(*.bat)|*.bat|Ini files(*.ini)|*.ini</source>
        <translation>Text (*.txt)|*.txt|HTML (*.htm)|*.htm|Alla (*.*)|*.*|Kommandofiler (*.bat)|*.bat|Ini-filer (*.ini)|*.ini</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Direction</source>
        <translation>Riktning</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Upp</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>N&amp;ed</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Sök</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Sök efter:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Endast &amp;hela ord</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Matcha gemener/versaler</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Sök &amp;nästa</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>The help contents (%1) were not found: this copy of the program was built without its help document.</source>
        <translation>Hjälpinnehållet (%1) hittades inte: det här exemplaret av programmet byggdes utan sitt hjälpdokument.</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arkiv</translation>
    </message>
    <message>
        <source>File operations</source>
        <translation>Filhantering</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Ny</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>Skapa ett nytt dokument</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ppna</translation>
    </message>
    <message>
        <source>Open a document from disk</source>
        <translation>Öppna ett dokument från disken</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>St&amp;äng</translation>
    </message>
    <message>
        <source>Close the active document</source>
        <translation>Stäng det aktiva dokumentet</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Spara</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Spara det aktiva dokumentet</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Spara so&amp;m...</translation>
    </message>
    <message>
        <source>Save the active document as...</source>
        <translation>Spara det aktiva dokumentet som...</translation>
    </message>
    <message>
        <source>S&amp;ystem files</source>
        <translation>S&amp;ystemfiler</translation>
    </message>
    <message>
        <source>Open autoexec.bat,config.sys,win.ini and system.ini</source>
        <translation>Öppna autoexec.bat, config.sys, win.ini och system.ini</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Skriv &amp;ut</translation>
    </message>
    <message>
        <source>Print the active document</source>
        <translation>Skriv ut det aktiva dokumentet</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>A&amp;vsluta</translation>
    </message>
    <message>
        <source>Exit Kestal Notepad</source>
        <translation>Avsluta Kestal Notepad</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Redigera</translation>
    </message>
    <message>
        <source>Edit operations</source>
        <translation>Redigering</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Ångra</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Ångra den senaste ändringen</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>K&amp;lipp ut</translation>
    </message>
    <message>
        <source>Cut the marked text into the Clipboard</source>
        <translation>Klipp ut den markerade texten till Urklipp</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Kopiera</translation>
    </message>
    <message>
        <source>Copy the marked text into the Clipboard</source>
        <translation>Kopiera den markerade texten till Urklipp</translation>
    </message>
    <message>
        <source>Pas&amp;te</source>
        <translation>Klistra &amp;in</translation>
    </message>
    <message>
        <source>Paste the text from Clipboard to the active document</source>
        <translation>Klistra in texten från Urklipp i det aktiva dokumentet</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Sök</translation>
    </message>
    <message>
        <source>Search in the active window</source>
        <translation>Sök i det aktiva fönstret</translation>
    </message>
    <message>
        <source>Search &amp;next</source>
        <translation>Sök &amp;nästa</translation>
    </message>
    <message>
        <source>Search again...</source>
        <translation>Sök igen...</translation>
    </message>
    <message>
        <source>&amp;Mark all</source>
        <translation>&amp;Markera allt</translation>
    </message>
    <message>
        <source>Mark all the text in the active document...</source>
        <translation>Markera all text i det aktiva dokumentet...</translation>
    </message>
    <message>
        <source>Encode/Decode</source>
        <translation>K&amp;oda/avkoda</translation>
    </message>
    <message>
        <source>Encodes/decodes the text in the active window</source>
        <translation>Kodar eller avkodar texten i det aktiva fönstret</translation>
    </message>
    <message>
        <source>&amp;Wordwrap</source>
        <translation>&amp;Radbrytning</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fönster</translation>
    </message>
    <message>
        <source>Arrange your windows</source>
        <translation>Ordna dina fönster</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Överlappande</translation>
    </message>
    <message>
        <source>Arrange your windows in cascade</source>
        <translation>Ordna dina fönster överlappande</translation>
    </message>
    <message>
        <source>&amp;Side by side</source>
        <translation>&amp;Sida vid sida</translation>
    </message>
    <message>
        <source>Arrange your windows side by side</source>
        <translation>Ordna dina fönster sida vid sida</translation>
    </message>
    <message>
        <source>&amp;Arrange icons</source>
        <translation>Ordna &amp;ikoner</translation>
    </message>
    <message>
        <source>Arrange your minimized windows (for Windows 32)</source>
        <translation>Ordna dina minimerade fönster (för Windows 32)</translation>
    </message>
    <message>
        <source>Minimize &amp;All</source>
        <translation>&amp;Minimera alla</translation>
    </message>
    <message>
        <source>Minimize all your windows</source>
        <translation>Minimera alla dina fönster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hjälp</translation>
    </message>
    <message>
        <source>Wish a little help?</source>
        <translation>Behöver du lite hjälp?</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Innehåll</translation>
    </message>
    <message>
        <source>Help !!!!!!!!!!!!1</source>
        <translation>Hjälp !!!!!!!!!!!!1</translation>
    </message>
    <message>
        <source>&amp;About Kestal Notepad...</source>
        <translation>&amp;Om Kestal Notepad...</translation>
    </message>
    <message>
        <source>About Kestal Notepad...</source>
        <translation>Om Kestal Notepad...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Save changes to the document?</source>
        <translation>Vill du spara ändringarna i dokumentet?</translation>
    </message>
    <message>
        <source>Text no found</source>
        <translation>Texten hittades inte</translation>
    </message>
    <message>
        <source>File %1 no found</source>
        <translation>Filen %1 hittades inte</translation>
    </message>
    <message>
        <source>Type your password and press Enter.</source>
        <translation>Skriv ditt lösenord och tryck på Retur.</translation>
    </message>
    <message>
        <source>The document is encoded.Do you want to decode it?</source>
        <translation>Dokumentet är kodat. Vill du avkoda det?</translation>
    </message>
    <message>
        <source>The document is not encoded.Do you want to encode it?</source>
        <translation>Dokumentet är inte kodat. Vill du koda det?</translation>
    </message>
    <message>
        <source>Hmmm...Wrong password.</source>
        <translation>Hmm... Fel lösenord.</translation>
    </message>
    <message>
        <source>Culd not find c:\windows\explorer.exe</source>
        <translation>Kunde inte hitta c:\windows\explorer.exe</translation>
    </message>
    <message>
        <source>Could not find c:\windows\control.exe</source>
        <translation>Kunde inte hitta c:\windows\control.exe</translation>
    </message>
    <message>
        <source>No enough memory</source>
        <translation>Det finns inte tillräckligt med minne</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Minnet är slut</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ett oväntat fel inträffade</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Det går inte att öppna filen %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Det går inte att skapa filen %1</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Ingen standardskrivare är vald</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Utskrift pågår</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Den valda skrivaren är ogiltig</translation>
    </message>
    <message>
        <source>The editor was ended while saving. Each file below holds a whole text again:</source>
        <translation>Redigeraren avslutades mitt i en sparning. Var och en av filerna nedan innehåller åter en hel text:</translation>
    </message>
    <message>
        <source>%1: the text that was being saved</source>
        <translation>%1: texten som höll på att sparas</translation>
    </message>
    <message>
        <source>%1: its text from before that save</source>
        <translation>%1: texten från före sparningen</translation>
    </message>
    <message>
        <source>%1: left as it is, since it changed or cannot be written; the text that was being saved is open as an unsaved document</source>
        <translation>%1: lämnad som den är, eftersom den har ändrats eller inte kan skrivas; texten som höll på att sparas är öppen som ett osparat dokument</translation>
    </message>
    <message>
        <source>%1: left as it is, since it changed or cannot be written; the text that was being saved is kept for the next start</source>
        <translation>%1: lämnad som den är, eftersom den har ändrats eller inte kan skrivas; texten som höll på att sparas behålls till nästa start</translation>
    </message>
    <message>
        <source>Kestal Notepad ended without saving these documents. Their unsaved text has been brought back:</source>
        <translation>Kestal Notepad avslutades utan att spara de här dokumenten. Deras osparade text har återställts:</translation>
    </message>
    <message>
        <source>The unsaved text of these documents cannot be brought back, because their files have changed since:</source>
        <translation>Den osparade texten i de här dokumenten kan inte återställas, eftersom deras filer har ändrats sedan dess:</translation>
    </message>
    <message>
        <source>%1 has been changed by another program. Load the new text?</source>
        <translation>%1 har ändrats av ett annat program. Vill du läsa in den nya texten?</translation>
    </message>
    <message>
        <source>%1 has been changed by another program. Save over it?</source>
        <translation>%1 har ändrats av ett annat program. Vill du spara över den?</translation>
    </message>
    <message>
        <source>The unsaved text of these documents cannot be brought back:</source>
        <translation>Den osparade texten i de här dokumenten kan inte återställas:</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part; the journal is kept as %2)</source>
        <translation>%1 (återställd fram till en skadad del; journalen behålls som %2)</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part; the journal is left where it is)</source>
        <translation>%1 (återställd fram till en skadad del; journalen lämnas där den är)</translation>
    </message>
    <message>
        <source>  %1: damaged at byte %2</source>
        <translation>  %1: skadad vid byte %2</translation>
    </message>
    <message>
        <source>%1 (the journal is kept as %2)</source>
        <translation>%1 (journalen behålls som %2)</translation>
    </message>
    <message>
        <source>%1 (the journal is left where it is)</source>
        <translation>%1 (journalen lämnas där den är)</translation>
    </message>
    <message>
        <source>unreadable: %1</source>
        <translation>oläslig: %1</translation>
    </message>
    <message>
        <source>unreadable: %1 is a symbolic link</source>
        <translation>oläslig: %1 är en symbolisk länk</translation>
    </message>
    <message>
        <source>unreadable: %1 is not a regular file</source>
        <translation>oläslig: %1 är inte en vanlig fil</translation>
    </message>
    <message>
        <source>unreadable: %1 belongs to another user</source>
        <translation>oläslig: %1 tillhör en annan användare</translation>
    </message>
    <message>
        <source>unreadable: %1; the journal is kept as %2</source>
        <translation>oläslig: %1; journalen behålls som %2</translation>
    </message>
    <message>
        <source>unreadable: %1; the journal is left where it is</source>
        <translation>oläslig: %1; journalen lämnas där den är</translation>
    </message>
    <message>
        <source>%1: written in another version&apos;s format; the journal is kept as %2</source>
        <translation>%1: skriven i en annan versions format; journalen behålls som %2</translation>
    </message>
    <message>
        <source>%1: written in another version&apos;s format; the journal is left where it is</source>
        <translation>%1: skriven i en annan versions format; journalen lämnas där den är</translation>
    </message>
    <message>
        <source>%1: damaged at byte %2; the journal is kept as %3</source>
        <translation>%1: skadad vid byte %2; journalen behålls som %3</translation>
    </message>
    <message>
        <source>%1: damaged at byte %2; the journal is left where it is</source>
        <translation>%1: skadad vid byte %2; journalen lämnas där den är</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part)</source>
        <translation>%1 (återställd fram till en skadad del)</translation>
    </message>
    <message>
        <source>Unsaved text is not being kept for the next start, because no recovery folder can be used:</source>
        <translation>Osparad text behålls inte till nästa start, eftersom ingen återställningsmapp kan användas:</translation>
    </message>
    <message>
        <source>Unsaved text is not being kept for the next start, because the recovery folder %1 cannot be written:</source>
        <translation>Osparad text behålls inte till nästa start, eftersom det inte går att skriva i återställningsmappen %1:</translation>
    </message>
    <message>
        <source>Unsaved text is being kept in the recovery folder %1 again.</source>
        <translation>Osparad text behålls åter i återställningsmappen %1.</translation>
    </message>
    <message>
        <source>Not used by Kestal Notepad, and left as it is:</source>
        <translation>Används inte av Kestal Notepad och lämnas orört:</translation>
    </message>
    <message>
        <source>neither HOME nor XDG_STATE_HOME is set</source>
        <translation>varken HOME eller XDG_STATE_HOME är satt</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 är en symbolisk länk</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 är inte en mapp</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 är inte en vanlig fil</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 tillhör en annan användare</translation>
    </message>
    <message>
        <source>%1 can be written by other users</source>
        <translation>%1 kan skrivas av andra användare</translation>
    </message>
    <message>
        <source>%1 cannot be saved in place without a recovery folder</source>
        <translation>%1 kan inte sparas på plats utan en återställningsmapp</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Opening %1</source>
        <translation>Öppnar %1</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Sparar %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
</context>
<context>
    <name>SpeedPanel</name>
    <message>
        <source>New|Create a new document</source>
        <translation>Ny|Skapa ett nytt dokument</translation>
    </message>
    <message>
        <source>New HTML|New HTML document</source>
        <translation>Ny HTML|Nytt HTML-dokument</translation>
    </message>
    <message>
        <source>Open|Open a document from the disk</source>
        <translation>Öppna|Öppna ett dokument från disken</translation>
    </message>
    <message>
        <source>Save|Save the active document</source>
        <translation>Spara|Spara det aktiva dokumentet</translation>
    </message>
    <message>
        <source>System Files|Open your autoexec.bat,config.sys,win.ini and system.ini.</source>
        <translation>Systemfiler|Öppna dina autoexec.bat, config.sys, win.ini och system.ini.</translation>
    </message>
    <message>
        <source>Cut|Cut the marked text into the Clipboard</source>
        <translation>Klipp ut|Klipp ut den markerade texten till Urklipp</translation>
    </message>
    <message>
        <source>Copy|Copy the marked text into the Clipboard</source>
        <translation>Kopiera|Kopiera den markerade texten till Urklipp</translation>
    </message>
    <message>
        <source>Paste|Paste a text from the Clipboard to the active document</source>
        <translation>Klistra in|Klistra in en text från Urklipp i det aktiva dokumentet</translation>
    </message>
    <message>
        <source>Undo|Undo the last change</source>
        <translation>Ångra|Ångra den senaste ändringen</translation>
    </message>
    <message>
        <source>Search|Search in the active window</source>
        <translation>Sök|Sök i det aktiva fönstret</translation>
    </message>
    <message>
        <source>Search again|Search again  in the document...</source>
        <translation>Sök igen|Sök igen i dokumentet...</translation>
    </message>
    <message>
        <source>Encode/Decode|Encodes or decodes the text in the active Window</source>
        <translation>Koda/avkoda|Kodar eller avkodar texten i det aktiva fönstret</translation>
    </message>
    <message>
        <source>Print|Print the active window</source>
        <translation>Skriv ut|Skriv ut det aktiva fönstret</translation>
    </message>
    <message>
        <source>Explorer|Start explorer</source>
        <translation>Utforskaren|Starta Utforskaren</translation>
    </message>
    <message>
        <source>Control Panel|Start the Control Panel</source>
        <translation>Kontrollpanelen|Starta Kontrollpanelen</translation>
    </message>
    <message>
        <source>About Kestal Notepad|About Kestal Notepad</source>
        <translation>Om Kestal Notepad|Om Kestal Notepad</translation>
    </message>
    <message>
        <source>Help|Helllllllllllppppp?</source>
        <translation>Hjälp|Hjäääääälp?</translation>
    </message>
    <message>
        <source>Exit|Exit Kestal Notepad...</source>
        <translation>Avsluta|Avsluta Kestal Notepad...</translation>
    </message>
</context>
<context>
    <name>kestal::TextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Ångra</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>K&amp;lipp ut</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiera</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Klistra &amp;in</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Ta bort</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Markera allt</translation>
    </message>
</context>
</TS>
