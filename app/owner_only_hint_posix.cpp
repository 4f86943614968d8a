/*
 * Puts the file's name into both the reason and the chmod command it suggests.
 */
#include "owner_only_hint.h"

QString HowToMakeOwnerOnly(const QString& file) {
    return QStringLiteral("Файл %1 могут читать другие пользователи, поэтому пароль из него не взят. "
                          "Сделайте файл доступным только себе: chmod 600 %1")
        .arg(file);
}
