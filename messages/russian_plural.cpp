/*
 * Picks the form of a Russian noun by the last digits of its count. FormFor makes the choice, and
 * the other functions turn it into text.
 */
#include "russian_plural.h"

namespace messages {

namespace {

enum class Form { one, few, many };

// 11–14 end like 1–4 but take the third form, as do all the teens.
Form FormFor(long long count) {
    // The sign does not matter to the form: -21 is treated as 21.
    const long long n = count < 0 ? -count : count;
    const long long lastTwo = n % 100;
    const long long last = n % 10;
    // Must come before the last digit is tested: 111 ends in 1 but has 11 as its last two, so it
    // takes `many`, while 121 takes `one`.
    if (lastTwo >= 11 && lastTwo <= 14) return Form::many;
    if (last == 1) return Form::one;
    if (last >= 2 && last <= 4) return Form::few;
    return Form::many;
}

}  // namespace

QString NounFor(long long count, const NounForms& noun) {
    switch (FormFor(count)) {
    case Form::one: return QString::fromUtf8(noun.one);
    case Form::few: return QString::fromUtf8(noun.few);
    case Form::many: break;
    }
    return QString::fromUtf8(noun.many);
}

QString CountOf(long long count, const NounForms& noun) {
    return QStringLiteral("%1 %2").arg(count).arg(NounFor(count, noun));
}

QString OfCount(long long count, const NounForms& noun) {
    // `few` takes the third form here: 3 gives "3 строк", 21 gives "21 строки".
    const QString form = FormFor(count) == Form::one ? QString::fromUtf8(noun.ofOne) : QString::fromUtf8(noun.many);
    return QStringLiteral("%1 %2").arg(count).arg(form);
}

}  // namespace messages
