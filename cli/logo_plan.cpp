/*
 * Turns a picture or a text into a LogoPlan: the rows to send, the dots they leave stored, and an
 * error or a note for the terminal. PlanFor chooses the source, and a picture goes on to PlanLogo,
 * which either prepares it as asked, takes it as it is, or falls back to the first preparation and
 * flags that. A refusal travels as a plan with `error` set and no rows, so callers test `error`
 * before using the rest.
 */
#include "logo_plan.h"

#include "picture_loading.h"
#include "russian_plural.h"

namespace {

// The rows are read back from the prepared bits, so what is sent and what a preview draws cannot
// differ.
LogoPlan Prepared(const QImage& picture, const logo::PrepareOptions& options) {
    LogoPlan plan;
    plan.stored = logo::PrepareLogo(picture, options);
    plan.rows = plan.stored.RowTexts();
    return plan;
}

}  // namespace

LogoPlan PlanLogo(const QImage& picture, const std::optional<logo::PrepareOptions>& prepare) {
    // Only a crop can miss the picture, so only that size is checked, and before any preparation
    // starts. An empty frame becomes an error naming the asked corner and the picture's size.
    if (prepare && prepare->size == logo::Size::crop && logo::CropFrame(picture.size(), prepare->cropAt).isEmpty()) {
        LogoPlan refused;
        refused.error = QStringLiteral("--crop-at %1,%2 лежит за пределами рисунка %3 × %4")
                            .arg(prepare->cropAt.x())
                            .arg(prepare->cropAt.y())
                            .arg(picture.width())
                            .arg(picture.height());
        return refused;
    }
    if (prepare) return Prepared(picture, *prepare);
    if (logo::PrintsAsItLooks(picture)) {
        logo::UnpreparedLogo taken = logo::TakeUnprepared(picture);
        LogoPlan plan;
        // Rows come from the unprepared logo itself rather than from `stored`, unlike in Prepared.
        plan.rows = taken.RowTexts();
        plan.stored = taken.bits;
        return plan;
    }
    LogoPlan plan = Prepared(picture, logo::FirstPreparation(picture.size()));
    plan.fittedForYou = true;
    return plan;
}

QString FittedForYouNote(QSize picture) {
    // Asks FirstPreparation again with the same size PlanLogo gave it, so the note mentions
    // trimming only when that preparation trims; otherwise %1 becomes empty and the sentence still
    // reads whole.
    const QString trimmed = logo::FirstPreparation(picture).trim ? QStringLiteral("белые поля убраны, ") : QString();
    return QStringLiteral("рисунок не чёрно-белый или больше 432 × 96: %1он вписан в 432 × 96 по центру "
                          "с порогом 128 (иначе укажите --crop, --fit, --method и др.)")
        .arg(trimmed);
}

namespace {

LogoPlan TextPlan(const logo::TextLogoOptions& text) {
    const logo::TextLogo drawn = logo::DrawTextLogo(text);
    LogoPlan plan;
    if (drawn.inkOutside > 0) {
        plan.error = QStringLiteral("текст не помещается в 432 × 96: за краем — %1; "
                                    "уменьшите --size или сократите строки")
                         .arg(common::CountOf(drawn.inkOutside, common::Dots));
        return plan;
    }
    plan.stored = drawn.bits;
    plan.rows = plan.stored.RowTexts();
    // An empty family means no font was asked for, so there is nothing to warn about. A missing
    // font is a note and not an error: the plan still carries the logo, drawn in `drawn.family`.
    if (!text.family.isEmpty() && !logo::HasFontFamily(text.family))
        plan.note =
            QStringLiteral("шрифт «%1» не установлен: текст нарисован шрифтом %2").arg(text.family, drawn.family);
    return plan;
}

}  // namespace

LogoPlan PlanFor(const CommandLine& line) {
    // Text takes precedence: when it is given, the image path is not read at all.
    if (line.text) return TextPlan(*line.text);
    const LoadedPicture picture = LoadPicture(line.image);
    if (!picture.error.isEmpty()) {
        LogoPlan refused;
        refused.error = picture.error;
        return refused;
    }
    LogoPlan plan = PlanLogo(picture.image, line.prepare);
    if (plan.fittedForYou) plan.note = FittedForYouNote(picture.image.size());
    return plan;
}
