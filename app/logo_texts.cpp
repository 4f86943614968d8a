/*
 * Puts a logo's dot count and print result into words for the operator. PrintHint takes the
 * picture as it would be sent and settles the worst case first: nothing to send, then no dots,
 * then a print unlike the picture.
 */
#include "logo_texts.h"

#include "picture_words.h"
#include "printer_logo.h"

QString DotShareText(int dots, int of) {
    if (of <= 0 || dots <= 0) return QStringLiteral("0 %");
    if (dots >= of) return QStringLiteral("100 %");
    // Adding half of the divisor rounds to the nearest: 1 of 8 gives (200 + 8) / 16 = 13. The
    // 64-bit factors keep large counts from overflowing.
    const int percent = static_cast<int>((200LL * dots + of) / (2LL * of));  // rounded
    // None and all were answered above, so 0 here comes from rounding: 1 of 300 gives 500 / 600 =
    // 0.
    if (percent == 0) return QStringLiteral("менее 1 %");
    if (percent == 100) return QStringLiteral("более 99 %");
    return QStringLiteral("%1 %").arg(percent);
}

QString PrintHint(const QImage& picture) {
    const logo::UnpreparedLogo taken = logo::TakeUnprepared(picture);
    if (taken.rows == 0)
        return QStringLiteral(
            "В принтер ничего не уйдёт: это не точечный рисунок. Логотип из него сделает «Подготовить…»");
    const int columns = 8 * taken.bytesPerRow;
    const QString sent = QStringLiteral("В принтер уйдёт %1 × %2, точек: %3")
                             .arg(columns)
                             .arg(taken.rows)
                             .arg(DotShareText(taken.bits.DotCount(), columns * taken.rows));
    if (taken.bits.DotCount() == 0)
        return sent + QStringLiteral(". %1. Точки появятся, если в «Подготовить…» поднять порог или выбрать "
                                     "растрирование")
                          .arg(logo::BlankLogoWords());
    const QString unlike = logo::UnlikeItLooksWords(logo::HowUnlikeItLooks(picture));
    if (unlike.isEmpty()) return sent;
    return sent + QStringLiteral(". %1. Что выйдет, покажет «Подготовить…»").arg(unlike);
}
