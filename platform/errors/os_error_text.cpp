// One line per error that opening, reading and writing files and serial
// ports can end in here.
#include "os_error_text.h"

#include "system_errors.h"

#include <cerrno>

namespace {

// A row owns nothing: both pointers go to string literals, so a pointer to a row stays valid for
// the whole run.
struct ErrorText {
    // The search key: an errno value of the system built for, or one of the project's codes from
    // system_errors.h.
    int number;
    // Spelled like the macro or constant itself; OsErrorText puts it in brackets, OsErrorWords
    // leaves it out.
    const char* name;
    // Ends without punctuation, because the functions below append a bracket straight after it.
    const char* words;
};

// The order of rows counts only if two share a number on some system: Find then returns the first.
// The project's codes start at 0x10000, so they do not collide with the errno rows.
// errors::OtherWindowsError has no row and gets the general words. The 3 s and the 8 data bits in
// the network texts are fixed wording, not derived from a constant here, so a changed limit needs
// its text changed too.
constexpr ErrorText Texts[] = {
    {EPERM, "EPERM", "операция не позволена"},
    {ENOENT, "ENOENT", "нет такого файла или папки"},
    {EINTR, "EINTR", "прервано сигналом"},
    {EIO, "EIO", "ошибка ввода-вывода"},
    {ENXIO, "ENXIO", "нет такого устройства или адреса"},
    {E2BIG, "E2BIG", "слишком длинный список аргументов"},
    {EBADF, "EBADF", "неверный дескриптор файла"},
    {EAGAIN, "EAGAIN", "ресурс временно недоступен"},
    {ENOMEM, "ENOMEM", "не хватает памяти"},
    {EACCES, "EACCES", "доступ запрещён"},
    {EFAULT, "EFAULT", "неверный адрес"},
    {EBUSY, "EBUSY", "устройство или ресурс занят"},
    {EEXIST, "EEXIST", "файл уже существует"},
    {EXDEV, "EXDEV", "ссылка между разными файловыми системами"},
    {ENODEV, "ENODEV", "нет такого устройства"},
    {ENOTDIR, "ENOTDIR", "на пути не папка"},
    {EISDIR, "EISDIR", "это папка"},
    {EINVAL, "EINVAL", "недопустимый аргумент"},
    {ENFILE, "ENFILE", "в системе открыто слишком много файлов"},
    {EMFILE, "EMFILE", "программа открыла слишком много файлов"},
    {ENOTTY, "ENOTTY", "устройство не поддерживает эту операцию терминала"},
    {ETXTBSY, "ETXTBSY", "файл занят"},
    {EFBIG, "EFBIG", "файл слишком велик"},
    {ENOSPC, "ENOSPC", "на устройстве нет места"},
    {ESPIPE, "ESPIPE", "недопустимое позиционирование"},
    {EROFS, "EROFS", "файловая система только для чтения"},
    {EMLINK, "EMLINK", "слишком много ссылок"},
    {EPIPE, "EPIPE", "канал закрыт другой стороной"},
    {EDEADLK, "EDEADLK", "взаимная блокировка ресурсов"},
    {ENAMETOOLONG, "ENAMETOOLONG", "слишком длинное имя файла"},
    {ENOLCK, "ENOLCK", "нет свободных блокировок"},
    {ENOSYS, "ENOSYS", "функция не реализована"},
    {ENOTEMPTY, "ENOTEMPTY", "папка не пуста"},
    {ELOOP, "ELOOP", "слишком много уровней символических ссылок"},
    {EOVERFLOW, "EOVERFLOW", "значение не помещается в тип данных"},
    {EOPNOTSUPP, "EOPNOTSUPP", "операция не поддерживается"},
    {ETIMEDOUT, "ETIMEDOUT", "время ожидания истекло"},
#ifdef EDQUOT  // not every C library has it
    {EDQUOT, "EDQUOT", "превышена дисковая квота"},
#endif
#ifdef ESTALE  // not every C library has it
    {ESTALE, "ESTALE", "устаревший дескриптор файла"},
#endif
#ifdef ENOMEDIUM  // not every C library has it
    {ENOMEDIUM, "ENOMEDIUM", "носитель не найден"},
#endif
    {ECONNREFUSED, "ECONNREFUSED", "соединение отклонено"},
    {ECONNRESET, "ECONNRESET", "соединение сброшено другой стороной"},
    {ENETUNREACH, "ENETUNREACH", "сеть недоступна"},
    {EHOSTUNREACH, "EHOSTUNREACH", "сеть недоступна: нет пути к узлу"},
    {EADDRNOTAVAIL, "EADDRNOTAVAIL", "адрес недоступен"},
    {errors::OwnTerminal, "OwnTerminal", "это терминал, в котором работает сама программа"},
    {errors::ConnectTimedOut, "ConnectTimedOut", "нет ответа за 3 с"},
    {errors::AddressNotFound, "AddressNotFound", "адрес не найден"},
    {errors::ServerBusy, "ServerBusy", "занят другим клиентом"},
    {errors::NoComPortControl, "NoComPortControl", "сервер не поддерживает управление портом по RFC 2217"},
    {errors::NegotiationUnanswered, "NegotiationUnanswered", "сервер не ответил на согласование RFC 2217 за 3 с"},
    {errors::RateNotSet, "RateNotSet", "сервер не установил запрошенную скорость"},
    {errors::LineNotSet, "LineNotSet", "сервер не установил 8 бит данных без чётности с одним стоповым битом"},
    {errors::ConnectionLost, "ConnectionLost", "соединение разорвано"},
    {errors::BadNetworkName, "BadNetworkName", "неверное сетевое имя"},
};

// A linear search, enough for a table this short. Both public lookups go through it, so they agree
// on which numbers are known.
const ErrorText* Find(int errnum) {
    for (const ErrorText& text : Texts)
        if (text.number == errnum) return &text;
    // Null means an unknown number, 0 included; each caller tests for it before reading the row.
    return nullptr;
}

}  // namespace

namespace errors {

std::string OsErrorText(int errnum) {
    const ErrorText* text = Find(errnum);
    // The number stands in for the missing name: OtherWindowsError, 0x10000 + 1, reads "ошибка
    // системы (65537)".
    if (text == nullptr) return "ошибка системы (" + std::to_string(errnum) + ")";
    return std::string(text->words) + " (" + text->name + ")";
}

std::string OsErrorWords(int errnum) {
    const ErrorText* text = Find(errnum);
    // Both branches are C strings; the std::string is built from the chosen one on return.
    return text == nullptr ? "ошибка системы" : text->words;
}

// Built on OsErrorWords rather than OsErrorText, so that the sentence ends in one bracket, not
// two. Windows code 32, a sharing violation, arrives with EBUSY and reads "устройство или ресурс
// занят (ошибка Windows 32)". An unknown errnum still shows the Windows code.
std::string WindowsErrorText(int errnum, unsigned long windowsCode) {
    return OsErrorWords(errnum) + " (ошибка Windows " + std::to_string(windowsCode) + ")";
}

}  // namespace errors
