// Texts of the window itself: the banner, the log's first lines, the notice on closing, the file
// dialogs, and the accessible names and descriptions. The dialogue's texts live in
// dialogue/texts.h, the messages about files in files/file_texts.h.
#pragma once

namespace tebrisol::window_texts {

inline constexpr char kBanner[] = "Системы линейных уравнений";
inline constexpr char kLogLine1[] = "Программа решает системы линейных уравнений";
inline constexpr char kLogLine2[] = "методом Гаусса-Жордана.";
// Two lines; the carriage return breaks them in the message box.
inline constexpr char kAboutNotice[]
    = "Quarnelt's Tebrisol: решение систем линейных уравнений методом Гаусса-Жордана.\r"
      "Спасибо, что воспользовались программой. До свидания!";

inline constexpr char kOpenTitle[] = "Открыть файл со значениями";
inline constexpr char kOpenFilter[] = "Текстовые файлы (*.txt *.csv *.tsv *.dat);;Все файлы (*)";
inline constexpr char kSaveTitle[] = "Сохранить журнал";
inline constexpr char kSaveFilter[] = "Текстовые файлы (*.txt);;Все файлы (*)";
// A file still being read after half a second, and one whose reading was stopped.
inline constexpr char kFileProgress[] = "Чтение файла «%1»…";
inline constexpr char kFileStopped[] = "Чтение файла «%1» прервано, значения из него не приняты.";
// %1 values of %2 taken so far.
inline constexpr char kBatchProgress[] = "Ввод значений: %1 из %2";
// The line a refused value's box gains when the value came from a file (%1 its name, %2 the
// line) or from a paste or a dropped text (%1 the line).
inline constexpr char kFilePlace[] = "Файл «%1», строка %2.";
inline constexpr char kPastePlace[] = "Вставка, строка %1.";
// The progress dialog's button, which stops the batch.
inline constexpr char kCancelCaption[] = "Cancel";

// The input field's context menu entries that mend a slip.
inline constexpr char kTakeBackEntry[] = "Отменить последнее значение";
inline constexpr char kAbandonEntry[] = "Отменить ввод системы";

// The log's context menu entries beyond the toolkit's.
inline constexpr char kSaveLogEntry[] = "Сохранить журнал…";
inline constexpr char kOpenFileEntry[] = "Открыть файл со значениями…";
// The input field's menu entry that opens the help.
inline constexpr char kHelpEntry[] = "Справка";

// The help window (F1).
inline constexpr char kHelpTitle[] = "Справка";

// What a screen reader is told at the end of a batch, before the last system's results.
// %1 values taken.
inline constexpr char kBatchTaken[] = "Принято значений: %1.";
// Before a batch's system's results (%1 its number in the batch), and the count of them once
// they are too many to say one by one.
inline constexpr char kBatchSystem[] = "Система %1:";
inline constexpr char kBatchSolved[] = "Решено систем: %1.";
// What a screen reader is told for keys that add nothing to the log.
inline constexpr char kNothingToTakeBack[] = "Нечего отменять.";
inline constexpr char kTableShown[] = "Таблица системы показана.";
inline constexpr char kTableHidden[] = "Таблица системы скрыта.";

// The table of the system: its window, the free terms' column and the solution's row.
inline constexpr char kSystemTitle[] = "Система уравнений";
inline constexpr char kFreeTermHeader[] = "Свободный член";
inline constexpr char kSolutionHeader[] = "Решение";
// What the empty table says at the count prompt, in one line.
inline constexpr char kEmptySystemNote[] = "Здесь будут коэффициенты и свободные члены уравнений";
// The table's menu and its entries.
inline constexpr char kTableMenu[] = "Таблица";
inline constexpr char kCopyEntry[] = "Копировать";
inline constexpr char kSelectAllEntry[] = "Выделить всё";
inline constexpr char kCopySystemEntry[] = "Копировать систему";
inline constexpr char kCopySolutionEntry[] = "Копировать решение";
inline constexpr char kSaveSystemEntry[] = "Сохранить систему…";
inline constexpr char kHideTableEntry[] = "Скрыть таблицу";
inline constexpr char kSaveSystemTitle[] = "Сохранить систему";
// The accessible description of the cell the next value goes to.
inline constexpr char kNextValueDescription[] = "следующее значение";
inline constexpr char kSystemDescription[]
    = "Введённые значения по уравнениям; выделена ячейка следующего значения";
// The grid's accessible name (the window's title names the window), and its description once
// the system is solved.
inline constexpr char kGridName[] = "Таблица значений";
inline constexpr char kSolvedSystemDescription[]
    = "Введённые значения по уравнениям, решение и точный ответ; Tab — итог под таблицей";

inline constexpr char kRunCaption[] = "OK";
inline constexpr char kCloseCaption[] = "&Close";

// What a screen reader says. The buttons and the labels are named by what they show, so that
// what is said matches the screen; the input field's name is the current prompt, so that
// returning to it announces which value is wanted next.
inline constexpr char kWindowDescription[]
    = "Решение систем линейных уравнений методом Гаусса-Жордана";
inline constexpr char kBannerDescription[] = "Заголовок программы";
inline constexpr char kLogName[] = "Журнал";
inline constexpr char kLogDescription[]
    = "Введённые значения и результаты решения; клавиши: Ctrl+F1";
inline constexpr char kPromptDescription[] = "Подсказка: какое значение вводить";
inline constexpr char kInputDescription[]
    = "Поле ввода значения; Enter принимает значение; клавиши: Ctrl+F1, справка: F1";
inline constexpr char kRunDescription[] = "Принять введённое значение (Enter)";
inline constexpr char kCloseDescription[] = "Закрыть программу (Alt+C)";
inline constexpr char kInputPanelName[] = "Ввод значения"; // Panel2: the prompt and the field
inline constexpr char kButtonsPanelName[] = "Кнопки"; // Panel1

} // namespace tebrisol::window_texts
