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

inline constexpr std::array<WindowKey, 14> kWindowKeys = { {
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
    { "Ctrl+Backspace", "takes back the last value (input empty)", "Ctrl+Backspace",
        "отменяет последнее значение (поле ввода пусто)" },
    { "Ctrl+Shift+Backspace", "abandons the system being entered", "Ctrl+Shift+Backspace",
        "отменяет ввод системы" },
    { "Ctrl+T", "shows or hides the table of the system", "Ctrl+T",
        "показывает или скрывает таблицу системы" },
    { "F6", "moves between the input field and the table", "F6",
        "переводит клавиатуру из поля ввода в таблицу и обратно" },
    { "Shift+F10", "opens the context menu of the input field or the log", "Shift+F10",
        "открывает контекстное меню поля ввода или журнала" },
    { "F1", "opens the help", "F1", "открывает справку" },
    { "Esc", "cancels a batch; in the table, hides it, back to the input; closes the help", "Esc",
        "прерывает пакет; в таблице скрывает её и возвращает в поле ввода; закрывает справку" },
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
