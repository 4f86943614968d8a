// The description of every command code, as Windows-1251 texts converted from
// the UTF-8 below at compile time.
#include "printer_link.h"

#include <array>
#include <cp1251.h>

namespace {

// A converted text with static storage, one per distinct literal.
template <auto Converted>
inline constexpr auto Stored = Converted;

constexpr int32_t FirstCode = 32;  // the entry of 32 is the text for codes without one
// The two bounds size the table: 119 - 32 + 1 = 88 slots. A description for a higher code needs
// this raised first; otherwise its index falls outside the array while the table is computed as a
// constant, and the build stops.
constexpr int32_t LastCode = 119;

struct Description {
    // From 33 to LastCode. If a code is listed twice, the later entry replaces the earlier one
    // without a message.
    int32_t code;
    // Must not be empty, since CommandName takes an empty text to mean that the code has no
    // description.
    const char* text;
};

// The text lives in a variable template with static storage, so its address can be used in
// constants and the pointer stays valid for the whole run.
constexpr const char* InvalidCommand = Stored<cp1251::Convert("Неверная команда")>.c_str();

// Sorted for the reader; the lookup goes by the code field, so the order has no effect. Gaps are
// allowed: 34, 36 and 37 have no entry and are answered with InvalidCommand.
constexpr Description Descriptions[] = {
    {33, Stored<cp1251::Convert("Очистка дисплея")>.c_str()},
    {35, Stored<cp1251::Convert("Дисплей - нижний ряд")>.c_str()},
    {38, Stored<cp1251::Convert("Открыть нефискальный чек")>.c_str()},
    {39, Stored<cp1251::Convert("Закрыть нефискальный чек")>.c_str()},
    {42, Stored<cp1251::Convert("Печать нефискального текста")>.c_str()},
    {43, Stored<cp1251::Convert("Установить Header, Footer и опции печати")>.c_str()},
    {44, Stored<cp1251::Convert("Пропустить строки на принтере")>.c_str()},
    {45, Stored<cp1251::Convert("Отрезать чек")>.c_str()},
    {47, Stored<cp1251::Convert("Дисплей - верхний ряд")>.c_str()},
    {48, Stored<cp1251::Convert("Открыть фискальный чек")>.c_str()},
    {50, Stored<cp1251::Convert("Печать налоговых ставок за период")>.c_str()},
    {51, Stored<cp1251::Convert("Подсумма")>.c_str()},
    {52, Stored<cp1251::Convert("Регистрация продажи  и вывод на дисплей")>.c_str()},
    {53, Stored<cp1251::Convert("Общая сумма чека (Total)")>.c_str()},
    {54, Stored<cp1251::Convert("Печать строк в фискальном чеке")>.c_str()},
    {56, Stored<cp1251::Convert("Закрыть фискальный чек")>.c_str()},
    {57, Stored<cp1251::Convert("Аннулировать чек")>.c_str()},
    {58, Stored<cp1251::Convert("Регистрация продажи")>.c_str()},
    {61, Stored<cp1251::Convert("Установить дату и время")>.c_str()},
    {62, Stored<cp1251::Convert("Получить дату и время")>.c_str()},
    {63, Stored<cp1251::Convert("Вывести дату и время на дисплее")>.c_str()},
    {64, Stored<cp1251::Convert("Информация о последнем Z-отчете")>.c_str()},
    {65, Stored<cp1251::Convert("Суммы за день")>.c_str()},
    {67, Stored<cp1251::Convert("Суммы коррекций за день")>.c_str()},
    {68, Stored<cp1251::Convert("Размер фискальной памяти")>.c_str()},
    {69, Stored<cp1251::Convert("X- или Z- отчет")>.c_str()},
    {70, Stored<cp1251::Convert("Служебный внос/вынос суммы")>.c_str()},
    {71, Stored<cp1251::Convert("Печать диагностической информации")>.c_str()},
    {72, Stored<cp1251::Convert("Фискализация")>.c_str()},
    {73, Stored<cp1251::Convert("Полный периодический отчет по номеру")>.c_str()},
    {74, Stored<cp1251::Convert("Получить состояние регистратора")>.c_str()},
    {76, Stored<cp1251::Convert("Состояние фискальной транзакции")>.c_str()},
    {79, Stored<cp1251::Convert("Сокращенный периодический отчет (по дате)")>.c_str()},
    {80, Stored<cp1251::Convert("Звуковой сигнал")>.c_str()},
    {83, Stored<cp1251::Convert("Установить множитель, запятую, валюту и количество групп налогов")>.c_str()},
    {84, Stored<cp1251::Convert("Режим продаж")>.c_str()},
    {85, Stored<cp1251::Convert("Открыть чек возврата")>.c_str()},
    {89, Stored<cp1251::Convert("Программирование тестовой области")>.c_str()},
    {90, Stored<cp1251::Convert("Запрос диагностической информации")>.c_str()},
    {91, Stored<cp1251::Convert("Установить заводской номер")>.c_str()},
    {92, Stored<cp1251::Convert("Установить фискальный номер")>.c_str()},
    {94, Stored<cp1251::Convert("Полный периодический отчет по дате")>.c_str()},
    {95, Stored<cp1251::Convert("Сокращенный периодический отчет по номеру")>.c_str()},
    {97, Stored<cp1251::Convert("Ставки налогов")>.c_str()},
    {98, Stored<cp1251::Convert("Установить налоговый или иденификационный номер")>.c_str()},
    {99, Stored<cp1251::Convert("Прочитать налоговый или иденификационный номер")>.c_str()},
    {100, Stored<cp1251::Convert("Управление дисплеем")>.c_str()},
    {101, Stored<cp1251::Convert("Задать пароль оператора")>.c_str()},
    {102, Stored<cp1251::Convert("Задать имя оператора")>.c_str()},
    {103, Stored<cp1251::Convert("Информация о текущем чеке")>.c_str()},
    {104, Stored<cp1251::Convert("Обнулить данные оператора")>.c_str()},
    {105, Stored<cp1251::Convert("Отчет оператора")>.c_str()},
    {106, Stored<cp1251::Convert("Открыть денежный ящик")>.c_str()},
    {107, Stored<cp1251::Convert("Программирование артикулов и получение информации о них")>.c_str()},
    {109, Stored<cp1251::Convert("Печать копии чека")>.c_str()},
    {110, Stored<cp1251::Convert("Дополнительная информация по типам оплаты")>.c_str()},
    {111, Stored<cp1251::Convert("Отчет товаров")>.c_str()},
    {112, Stored<cp1251::Convert("Информация об операторе")>.c_str()},
    {113, Stored<cp1251::Convert("Номер последнего чека")>.c_str()},
    {114, Stored<cp1251::Convert("Получение информации из фискальной памяти")>.c_str()},
    {115, Stored<cp1251::Convert("Загрузка логотипа")>.c_str()},
    {118, Stored<cp1251::Convert("Пароль администратора")>.c_str()},
    {119, Stored<cp1251::Convert("Обнулить операторские пароли")>.c_str()},
};

// Indexed by code - 32; codes without a description hold an empty text.
constexpr auto Catalogue = [] {
    // The braces leave null pointers, which the loop below replaces with empty texts, so that
    // CommandName can read the first character of any slot without a null test. As the result is a
    // constant, nothing is built at startup and the table is ready before other static objects are
    // initialized.
    std::array<const char*, LastCode - FirstCode + 1> table{};
    for (const char*& entry : table) entry = "";
    table[0] = InvalidCommand;
    // Runs after the filling loop, which would otherwise wipe the descriptions. Code 33 lands in
    // slot 1 and code 119 in slot 87, the last one.
    for (const Description& d : Descriptions) table[d.code - FirstCode] = d.text;
    return table;
}();

}  // namespace

// Never returns null, and the caller must not free the text. Code 33 finds its description in slot
// 1; code 34 finds an empty text in slot 2 and gets InvalidCommand; code 200 does not reach the
// table.
const char* CommandName(int32_t code) {
    // The range is checked before the subtraction, so a negative or very large code can neither
    // overflow nor index outside the table. Such codes are to be expected: the link accepts
    // commands from 1 to 255, far more than the table covers. The "<=" answers 32 here too, as it
    // is no command with a description of its own.
    if (code <= FirstCode || code > LastCode) return InvalidCommand;
    const char* text = Catalogue[code - FirstCode];
    // An empty text marks a gap between the described codes, so the first byte is enough to tell.
    return text[0] != '\0' ? text : InvalidCommand;
}
