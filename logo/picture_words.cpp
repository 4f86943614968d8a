/*
 * Words the operator's warnings in Russian without reading a picture or logo: one is joined from
 * flags already set, the other is fixed, so its caller must know the logo is blank.
 */
#include "picture_words.h"

#include <QStringList>

namespace logo {

QString UnlikeItLooksWords(const UnlikeItLooks& unlike) {
    // With no flag set, the sentence below would otherwise still come out, ending at "рисунок"
    // with no reason after it.
    if (!unlike.Any()) return {};
    QStringList how;
    if (unlike.colour) how << QStringLiteral("цветной");
    if (unlike.grey) how << QStringLiteral("с оттенками серого");
    if (unlike.transparent) how << QStringLiteral("с прозрачностью");
    if (unlike.larger) how << QStringLiteral("больше 432 × 96");
    return QStringLiteral("Напечатается не так, как выглядит: рисунок %1").arg(how.join(QStringLiteral(", ")));
}

QString BlankLogoWords() { return QStringLiteral("Логотип пуст: в нём нет ни одной точки"); }

}  // namespace logo
