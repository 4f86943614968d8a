/*
 * Maps the status word to one message through an ordered table. The order of the rows decides
 * which flag is told when several are set, so moving a row changes what the operator sees.
 */
#include "status_messages.h"

namespace messages {

namespace {

struct FlagMessage {
    uint32_t flag;
    const char* text;
};

// In the order the flags are tested; 0x00100000 on purpose before
// 0x00010000..0x00080000. Flags not listed are never reported.
constexpr FlagMessage FlagMessages[] = {
    {0x00000001, "Синтаксическая ошибка"},
    {0x00000002, "Неверная команда"},
    {0x00000004, "Дата и время неверны"},
    {0x00000008, "Ошибка печати"},
    {0x00000010, "Арифметическое переполнение"},
    {0x00000020, "Команда не разрешена"},
    {0x00000040, "Обнуление ОЗУ"},
    {0x00000100, "Обнуление ОЗУ"},
    {0x00000200, "Нет бумаги"},
    {0x00002000, "Не модуля фиск. памяти"},
    {0x00100000, "В фиск. памяти мало места"},
    {0x00010000, "Ошибка записи в фиск. память"},
    {0x00020000, "Фиск. память переполнена"},
    {0x00040000, "Запись в фиск. память запрещена"},
    {0x00080000, "Ошибка последнего Z-отчета"},
    {0x01000000, "Ошибка протокола"},
    {0x02000000, "Ошибка приема команды"},
    {0x04000000, "Таймаут"},
    {0x08000000, "Общая ошибка"},
    {0x10000000, "Общая ошибка фиск. памяти"},
};

}  // namespace

// The first match ends the search: 0x00110000 gives the text of 0x00100000, which stands earlier
// in the table than 0x00010000. The text returned is a string literal, so it stays valid and must
// not be freed.
const char* StatusMessage(uint32_t status) {
    for (const FlagMessage& message : FlagMessages)
        if (status & message.flag) return message.text;
    return nullptr;
}

}  // namespace messages
