// The messages about files of values and the saved log.
#pragma once

namespace tebrisol::file_texts {

// Files of values and the saved log; %1 is the file's path, %2 the size limit in MiB.
inline constexpr char kFileMissing[] = "Файл «%1» не найден.";
inline constexpr char kFileIsFolder[] = "«%1» — это папка, а не файл.";
// Past the window's limit; the command-line mode has none, and the second line says so.
inline constexpr char kFileTooLarge[]
    = "Файл «%1» больше %2 МиБ, значения из него не приняты.\n"
      "Файлы больше решает без окна команда tebrisol --batch FILE.";
inline constexpr char kFileNotRegular[]
    = "«%1» — не обычный файл, а канал, устройство или сокет; значения из него не приняты.";
inline constexpr char kFileUnreadable[] = "Не удалось прочитать файл «%1».";
inline constexpr char kFileBinary[]
    = "Файл «%1» содержит нулевой байт и не похож на текст, значения из него не приняты.";
inline constexpr char kFileNotUtf8[]
    = "Файл «%1» не является текстом в кодировке UTF-8, значения из него не приняты.";
inline constexpr char kFileNotUtf16[]
    = "Файл «%1» не является текстом в кодировке UTF-16, значения из него не приняты.";
// A paste, a drop or several files together past the limit; %1 is the limit in MiB.
inline constexpr char kBatchTooLarge[]
    = "Текст со значениями больше %1 МиБ, значения из него не приняты.\n"
      "Файлы больше решает без окна команда tebrisol --batch FILE.";
// What the file messages call standard input, which tebrisol --batch reads without a FILE.
inline constexpr char kStandardInputName[] = "стандартный ввод";
inline constexpr char kSaveFailed[] = "Не удалось сохранить журнал в файл «%1».";

} // namespace tebrisol::file_texts
