// Every key the window answers, written once: --help lists them in English, the window's help
// (F1) and its tool tips in Russian. The key tables of README.md and docs/using.md and the man
// page's KEYS name the same keys; tests/app/command_line_test.sh holds them to this list.
#pragma once

#include <array>
#include <string_view>

namespace tebrisol {

struct WindowKey {
    std::string_view keys;
    std::string_view use; // for --help
    std::string_view russianKeys; // the same keys, as the window's help names them
    std::string_view russianUse;
};

inline constexpr std::array<WindowKey, 17> kWindowKeys = { {
    { "Enter", "takes the value; on Close, closes", "Enter",
        "принимает значение; на кнопке Close закрывает окно" },
    { "Tab, Shift+Tab", "move between the controls", "Tab, Shift+Tab",
        "переход между элементами окна" },
    { "Ctrl+V, Shift+Insert, middle button", "paste; a block of values is a batch",
        "Ctrl+V, Shift+Insert, средняя кнопка мыши", "вставка; блок значений вводится пакетом" },
    { "Ctrl+O", "opens a file of values", "Ctrl+O", "открывает файл со значениями" },
    { "Ctrl+S", "saves the log", "Ctrl+S", "сохраняет журнал" },
    { "Ctrl+Z", "in the log, undoes your own edits there", "Ctrl+Z",
        "в журнале отменяет вашу правку" },
    { "Ctrl+Backspace", "takes back the last value (input empty); after a solve, reopens",
        "Ctrl+Backspace",
        "отменяет последнее значение (поле ввода пусто); сразу после решения открывает систему "
        "снова" },
    { "Ctrl+Shift+Backspace", "abandons the system being entered", "Ctrl+Shift+Backspace",
        "отменяет ввод системы" },
    { "Ctrl+T", "shows or hides the table of the system; type and correct in its cells", "Ctrl+T",
        "показывает или скрывает таблицу системы; в её ячейках можно вводить и исправлять "
        "значения (F2, двойной щелчок)" },
    { "Ctrl+A, Ctrl+C", "in the table, select all cells; copy them", "Ctrl+A, Ctrl+C",
        "в таблице выделяет все ячейки; копирует выделенные" },
    { "Ctrl+Shift+C, R, S", "in the table, copy the system; copy the solution; save the system",
        "Ctrl+Shift+C, R, S",
        "в таблице: «Копировать систему», «Копировать решение», «Сохранить систему…»" },
    { "F6", "moves between the input field and the table", "F6",
        "переводит клавиатуру из поля ввода в таблицу и обратно" },
    { "Shift+F10", "opens the context menu of the input field or the log", "Shift+F10",
        "открывает контекстное меню поля ввода или журнала" },
    { "F1", "opens the help", "F1", "открывает справку" },
    { "Ctrl+F1", "shows the tool tip of the control that has the keyboard", "Ctrl+F1",
        "показывает подсказку элемента окна, в котором клавиатура" },
    { "Esc",
        "cancels a batch; in the table, drops an edit, else hides it, back to the input; closes "
        "the help",
        "Esc",
        "прерывает пакет; в таблице отменяет правку ячейки, иначе скрывает таблицу и возвращает в "
        "поле ввода; закрывает справку" },
    { "Alt+C", "closes the window", "Alt+C", "закрывает окно" },
} };

// The entry whose keys are `first` or start with it before a comma; the last one if none is.
//   "Ctrl+S" -> the Ctrl+S entry, not Ctrl+Shift+Backspace;  "Ctrl+V" -> the paste entry
constexpr const WindowKey& WindowKeyFor(std::string_view first)
{
    for (const WindowKey& key : kWindowKeys) {
        if (key.keys.starts_with(first)
            && (key.keys.size() == first.size() || key.keys[first.size()] == ','))
            return key;
    }
    return kWindowKeys.back();
}

} // namespace tebrisol
