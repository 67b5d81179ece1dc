<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutBox</name>
    <message>
        <source>Tel: 000-000 00 00</source>
        <translation>Тел.: 000-000 00 00</translation>
    </message>
    <message>
        <source>E-mail: kestal@example.invalid</source>
        <translation>Эл. почта: kestal@example.invalid</translation>
    </message>
    <message>
        <source>English version.Also available in </source>
        <translation>Русская версия. Есть также на </translation>
    </message>
    <message>
        <source>swedish,spanish and russian</source>
        <translation>английском, шведском и испанском</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>About Kestal Notepad (Version 1.1)</source>
        <translation>О программе Kestal Notepad (версия 1.1)</translation>
    </message>
    <message>
        <source>Kestal Notepad 1.1: a kestrel beside a notepad</source>
        <translation>Kestal Notepad 1.1: пустельга рядом с блокнотом</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Text files(*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2(*.html)|*.html|All files(*.*)|*.*|Batch files(*.bat)|*.bat|Ini files (*.ini)|*.ini</source>
        <translation>Текстовые файлы (*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2 (*.html)|*.html|Все файлы (*.*)|*.*|Пакетные файлы (*.bat)|*.bat|Файлы ini (*.ini)|*.ini</translation>
    </message>
    <message>
        <source>Spara som...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Text (*.txt)|*.txt|HTML(*.htm)|*.htm|All (*.*)|*.*|Batch(*.bat)|*.bat|Ini files(*.ini)|*.ini</source>
        <translation>Текст (*.txt)|*.txt|HTML (*.htm)|*.htm|Все (*.*)|*.*|Пакетные (*.bat)|*.bat|Файлы ini (*.ini)|*.ini</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Вверх</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>В&amp;низ</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Что искать:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Только слово &amp;целиком</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>С учётом &amp;регистра</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>The help contents (%1) were not found: this copy of the program was built without its help document.</source>
        <translation>Справка (%1) не найдена: эта копия программы собрана без справочного документа.</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>File operations</source>
        <translation>Операции с файлами</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>Создать новый документ</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>Open a document from disk</source>
        <translation>Открыть документ с диска</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>Close the active document</source>
        <translation>Закрыть активный документ</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Сохранить активный документ</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Save the active document as...</source>
        <translation>Сохранить активный документ как...</translation>
    </message>
    <message>
        <source>S&amp;ystem files</source>
        <translation>С&amp;истемные файлы</translation>
    </message>
    <message>
        <source>Open autoexec.bat,config.sys,win.ini and system.ini</source>
        <translation>Открыть autoexec.bat, config.sys, win.ini и system.ini</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Печать</translation>
    </message>
    <message>
        <source>Print the active document</source>
        <translation>Напечатать активный документ</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Exit Kestal Notepad</source>
        <translation>Выйти из Kestal Notepad</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Edit operations</source>
        <translation>Операции правки</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Отменить последнее изменение</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>Cut the marked text into the Clipboard</source>
        <translation>Вырезать выделенный текст в буфер обмена</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copy the marked text into the Clipboard</source>
        <translation>Копировать выделенный текст в буфер обмена</translation>
    </message>
    <message>
        <source>Pas&amp;te</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Paste the text from Clipboard to the active document</source>
        <translation>Вставить текст из буфера обмена в активный документ</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Найти</translation>
    </message>
    <message>
        <source>Search in the active window</source>
        <translation>Искать в активном окне</translation>
    </message>
    <message>
        <source>Search &amp;next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Search again...</source>
        <translation>Искать снова...</translation>
    </message>
    <message>
        <source>&amp;Mark all</source>
        <translation>В&amp;ыделить всё</translation>
    </message>
    <message>
        <source>Mark all the text in the active document...</source>
        <translation>Выделить весь текст в активном документе...</translation>
    </message>
    <message>
        <source>Encode/Decode</source>
        <translation>&amp;Закодировать/раскодировать</translation>
    </message>
    <message>
        <source>Encodes/decodes the text in the active window</source>
        <translation>Кодирует или раскодирует текст в активном окне</translation>
    </message>
    <message>
        <source>&amp;Wordwrap</source>
        <translation>Перенос по &amp;словам</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Окно</translation>
    </message>
    <message>
        <source>Arrange your windows</source>
        <translation>Упорядочить окна</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Каскадом</translation>
    </message>
    <message>
        <source>Arrange your windows in cascade</source>
        <translation>Расположить окна каскадом</translation>
    </message>
    <message>
        <source>&amp;Side by side</source>
        <translation>&amp;Рядом</translation>
    </message>
    <message>
        <source>Arrange your windows side by side</source>
        <translation>Расположить окна рядом</translation>
    </message>
    <message>
        <source>&amp;Arrange icons</source>
        <translation>Упорядочить &amp;значки</translation>
    </message>
    <message>
        <source>Arrange your minimized windows (for Windows 32)</source>
        <translation>Упорядочить свёрнутые окна (для Windows 32)</translation>
    </message>
    <message>
        <source>Minimize &amp;All</source>
        <translation>&amp;Свернуть все</translation>
    </message>
    <message>
        <source>Minimize all your windows</source>
        <translation>Свернуть все окна</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Wish a little help?</source>
        <translation>Нужна помощь?</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Содержание</translation>
    </message>
    <message>
        <source>Help !!!!!!!!!!!!1</source>
        <translation>Помогите !!!!!!!!!!!!1</translation>
    </message>
    <message>
        <source>&amp;About Kestal Notepad...</source>
        <translation>&amp;О программе Kestal Notepad...</translation>
    </message>
    <message>
        <source>About Kestal Notepad...</source>
        <translation>О программе Kestal Notepad...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Save changes to the document?</source>
        <translation>Сохранить изменения в документе?</translation>
    </message>
    <message>
        <source>Text no found</source>
        <translation>Текст не найден</translation>
    </message>
    <message>
        <source>File %1 no found</source>
        <translation>Файл %1 не найден</translation>
    </message>
    <message>
        <source>Type your password and press Enter.</source>
        <translation>Введите пароль и нажмите Enter.</translation>
    </message>
    <message>
        <source>The document is encoded.Do you want to decode it?</source>
        <translation>Документ закодирован. Раскодировать его?</translation>
    </message>
    <message>
        <source>The document is not encoded.Do you want to encode it?</source>
        <translation>Документ не закодирован. Закодировать его?</translation>
    </message>
    <message>
        <source>Hmmm...Wrong password.</source>
        <translation>Хм... Неверный пароль.</translation>
    </message>
    <message>
        <source>Culd not find c:\windows\explorer.exe</source>
        <translation>Не удалось найти c:\windows\explorer.exe</translation>
    </message>
    <message>
        <source>Could not find c:\windows\control.exe</source>
        <translation>Не удалось найти c:\windows\control.exe</translation>
    </message>
    <message>
        <source>No enough memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Нехватка памяти</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Произошла непредвиденная ошибка</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не удаётся открыть файл %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не удаётся создать файл %1</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Принтер по умолчанию не выбран</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Идёт печать</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Выбранный принтер недействителен</translation>
    </message>
    <message>
        <source>The editor was ended while saving. Each file below holds a whole text again:</source>
        <translation>Редактор был завершён во время сохранения. Каждый файл ниже снова содержит целый текст:</translation>
    </message>
    <message>
        <source>%1: the text that was being saved</source>
        <translation>%1: текст, который сохранялся</translation>
    </message>
    <message>
        <source>%1: its text from before that save</source>
        <translation>%1: текст до этого сохранения</translation>
    </message>
    <message>
        <source>%1: left as it is, since it changed or cannot be written; the text that was being saved is open as an unsaved document</source>
        <translation>%1: оставлен как есть, так как он изменился или в него нельзя записать; текст, который сохранялся, открыт как несохранённый документ</translation>
    </message>
    <message>
        <source>%1: left as it is, since it changed or cannot be written; the text that was being saved is kept for the next start</source>
        <translation>%1: оставлен как есть, так как он изменился или в него нельзя записать; текст, который сохранялся, хранится до следующего запуска</translation>
    </message>
    <message>
        <source>Kestal Notepad ended without saving these documents. Their unsaved text has been brought back:</source>
        <translation>Kestal Notepad завершился, не сохранив эти документы. Их несохранённый текст восстановлен:</translation>
    </message>
    <message>
        <source>The unsaved text of these documents cannot be brought back, because their files have changed since:</source>
        <translation>Несохранённый текст этих документов восстановить нельзя: их файлы с тех пор изменились:</translation>
    </message>
    <message>
        <source>%1 has been changed by another program. Load the new text?</source>
        <translation>Файл %1 изменён другой программой. Загрузить новый текст?</translation>
    </message>
    <message>
        <source>%1 has been changed by another program. Save over it?</source>
        <translation>Файл %1 изменён другой программой. Сохранить поверх него?</translation>
    </message>
    <message>
        <source>The unsaved text of these documents cannot be brought back:</source>
        <translation>Несохранённый текст этих документов восстановить нельзя:</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part; the journal is kept as %2)</source>
        <translation>%1 (восстановлен до повреждённого места; журнал сохранён как %2)</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part; the journal is left where it is)</source>
        <translation>%1 (восстановлен до повреждённого места; журнал оставлен на месте)</translation>
    </message>
    <message>
        <source>  %1: damaged at byte %2</source>
        <translation>  %1: повреждение в байте %2</translation>
    </message>
    <message>
        <source>%1 (the journal is kept as %2)</source>
        <translation>%1 (журнал сохранён как %2)</translation>
    </message>
    <message>
        <source>%1 (the journal is left where it is)</source>
        <translation>%1 (журнал оставлен на месте)</translation>
    </message>
    <message>
        <source>unreadable: %1</source>
        <translation>не читается: %1</translation>
    </message>
    <message>
        <source>unreadable: %1 is a symbolic link</source>
        <translation>не читается: %1 — символическая ссылка</translation>
    </message>
    <message>
        <source>unreadable: %1 is not a regular file</source>
        <translation>не читается: %1 — не обычный файл</translation>
    </message>
    <message>
        <source>unreadable: %1 belongs to another user</source>
        <translation>не читается: %1 принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>unreadable: %1; the journal is kept as %2</source>
        <translation>не читается: %1; журнал сохранён как %2</translation>
    </message>
    <message>
        <source>unreadable: %1; the journal is left where it is</source>
        <translation>не читается: %1; журнал оставлен на месте</translation>
    </message>
    <message>
        <source>%1: written in another version&apos;s format; the journal is kept as %2</source>
        <translation>%1: записан в формате другой версии; журнал сохранён как %2</translation>
    </message>
    <message>
        <source>%1: written in another version&apos;s format; the journal is left where it is</source>
        <translation>%1: записан в формате другой версии; журнал оставлен на месте</translation>
    </message>
    <message>
        <source>%1: damaged at byte %2; the journal is kept as %3</source>
        <translation>%1: повреждение в байте %2; журнал сохранён как %3</translation>
    </message>
    <message>
        <source>%1: damaged at byte %2; the journal is left where it is</source>
        <translation>%1: повреждение в байте %2; журнал оставлен на месте</translation>
    </message>
    <message>
        <source>%1 (brought back up to a damaged part)</source>
        <translation>%1 (восстановлен до повреждённого места)</translation>
    </message>
    <message>
        <source>Unsaved text is not being kept for the next start, because no recovery folder can be used:</source>
        <translation>Несохранённый текст не сберегается до следующего запуска, так как ни одну папку восстановления использовать нельзя:</translation>
    </message>
    <message>
        <source>Unsaved text is not being kept for the next start, because the recovery folder %1 cannot be written:</source>
        <translation>Несохранённый текст не сберегается до следующего запуска, так как в папку восстановления %1 невозможно записать:</translation>
    </message>
    <message>
        <source>Unsaved text is being kept in the recovery folder %1 again.</source>
        <translation>Несохранённый текст снова сберегается в папке восстановления %1.</translation>
    </message>
    <message>
        <source>Not used by Kestal Notepad, and left as it is:</source>
        <translation>Не используется Kestal Notepad и оставлено как есть:</translation>
    </message>
    <message>
        <source>neither HOME nor XDG_STATE_HOME is set</source>
        <translation>не задана ни HOME, ни XDG_STATE_HOME</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 — символическая ссылка</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 — не папка</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 — не обычный файл</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>%1 can be written by other users</source>
        <translation>%1 доступен для записи другим пользователям</translation>
    </message>
    <message>
        <source>%1 cannot be saved in place without a recovery folder</source>
        <translation>%1 нельзя сохранить на месте без папки восстановления</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Opening %1</source>
        <translation>Открытие %1</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Сохранение %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SpeedPanel</name>
    <message>
        <source>New|Create a new document</source>
        <translation>Создать|Создать новый документ</translation>
    </message>
    <message>
        <source>New HTML|New HTML document</source>
        <translation>Новый HTML|Новый документ HTML</translation>
    </message>
    <message>
        <source>Open|Open a document from the disk</source>
        <translation>Открыть|Открыть документ с диска</translation>
    </message>
    <message>
        <source>Save|Save the active document</source>
        <translation>Сохранить|Сохранить активный документ</translation>
    </message>
    <message>
        <source>System Files|Open your autoexec.bat,config.sys,win.ini and system.ini.</source>
        <translation>Системные файлы|Открыть ваши autoexec.bat, config.sys, win.ini и system.ini.</translation>
    </message>
    <message>
        <source>Cut|Cut the marked text into the Clipboard</source>
        <translation>Вырезать|Вырезать выделенный текст в буфер обмена</translation>
    </message>
    <message>
        <source>Copy|Copy the marked text into the Clipboard</source>
        <translation>Копировать|Копировать выделенный текст в буфер обмена</translation>
    </message>
    <message>
        <source>Paste|Paste a text from the Clipboard to the active document</source>
        <translation>Вставить|Вставить текст из буфера обмена в активный документ</translation>
    </message>
    <message>
        <source>Undo|Undo the last change</source>
        <translation>Отменить|Отменить последнее изменение</translation>
    </message>
    <message>
        <source>Search|Search in the active window</source>
        <translation>Найти|Искать в активном окне</translation>
    </message>
    <message>
        <source>Search again|Search again  in the document...</source>
        <translation>Найти снова|Искать снова в документе...</translation>
    </message>
    <message>
        <source>Encode/Decode|Encodes or decodes the text in the active Window</source>
        <translation>Закодировать/раскодировать|Кодирует или раскодирует текст в активном окне</translation>
    </message>
    <message>
        <source>Print|Print the active window</source>
        <translation>Печать|Напечатать активное окно</translation>
    </message>
    <message>
        <source>Explorer|Start explorer</source>
        <translation>Проводник|Запустить Проводник</translation>
    </message>
    <message>
        <source>Control Panel|Start the Control Panel</source>
        <translation>Панель управления|Запустить панель управления</translation>
    </message>
    <message>
        <source>About Kestal Notepad|About Kestal Notepad</source>
        <translation>О программе Kestal Notepad|О программе Kestal Notepad</translation>
    </message>
    <message>
        <source>Help|Helllllllllllppppp?</source>
        <translation>Справка|Помогиииите?</translation>
    </message>
    <message>
        <source>Exit|Exit Kestal Notepad...</source>
        <translation>Выход|Выйти из Kestal Notepad...</translation>
    </message>
</context>
<context>
    <name>kestal::TextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>В&amp;ыделить всё</translation>
    </message>
</context>
</TS>
