#include "owner_only_hint.h"

#include <QDir>

// Only the profile's owner may read there: the check asks the place, not a mode.
QString HowToMakeOwnerOnly(const QString& file) {
    return QStringLiteral("Файл %1 лежит не в папке вашего профиля (%2), где только вы можете его читать, "
                          "поэтому пароль из него не взят. Пароль берётся только из файла в папке профиля; "
                          "иначе задайте его переменной окружения FPLOGO_PASSWORD.")
        .arg(file, QDir::toNativeSeparators(QDir::homePath()));
}
