/*
 * Turns a command line into a LogoPlan: text is drawn, while a picture file is loaded and then
 * either prepared or taken as it is. A failure travels inside the plan as a non-empty error with
 * no rows filled, so error has to be tested before rows or stored are used. For pictures, PlanFor
 * then adds the remarks for the terminal.
 */
#include "logo_for_command.h"

#include "picture_loading.h"
#include "picture_words.h"
#include "russian_plural.h"

namespace {

LogoPlan Prepared(const QImage& picture, const logo::PrepareOptions& options) {
    LogoPlan plan;
    plan.stored = logo::PrepareLogo(picture, options);
    plan.rows = plan.stored.RowTexts();
    return plan;
}

}  // namespace

LogoPlan PlanLogo(const QImage& picture, logo::PictureFormat format,
                  const std::optional<logo::PrepareOptions>& prepare) {
    // Only a crop uses cropAt, so only then can the offset miss the picture. An empty frame is
    // refused here, before PrepareLogo is given nothing to cut.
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
    if (const std::optional<logo::PrepareOptions> first = logo::PreparationWithoutOptions(picture.size(), format)) {
        LogoPlan plan = Prepared(picture, *first);
        plan.fittedForYou = true;
        return plan;
    }
    // The rows come from the UnpreparedLogo itself, not from its bits as in Prepared: what is sent
    // and what it leaves in the printer are kept apart here.
    logo::UnpreparedLogo taken = logo::TakeUnprepared(picture);
    LogoPlan plan;
    plan.rows = taken.RowTexts();
    plan.stored = taken.bits;
    return plan;
}

QString PictureNote(const QImage& picture, bool fittedForYou) {
    const QString unlike = logo::UnlikeItLooksWords(logo::HowUnlikeItLooks(picture));
    if (!fittedForYou) {
        if (unlike.isEmpty()) return {};
        return QStringLiteral("%1. BMP уходит как есть: точкой стал каждый не чисто белый пиксель "
                              "(подготовьте рисунок: --fit, --method, --level и др.)")
            .arg(unlike);
    }
    // A picture of the area's size in black and white comes out as it is.
    if (unlike.isEmpty() && picture.size() == QSize(logo::AreaWidth, logo::AreaHeight)) return {};
    // The trim phrase follows FirstPreparation for this size, but the centring and the threshold
    // 128 below are fixed words: change them together with that preparation.
    const QString trimmed =
        logo::FirstPreparation(picture.size()).trim ? QStringLiteral("белые поля убраны, ") : QString();
    const QString fitted = QStringLiteral("%1рисунок вписан в 432 × 96 по центру с порогом 128 "
                                          "(иначе укажите --crop, --fit, --method и др.)")
                               .arg(trimmed);
    return unlike.isEmpty() ? fitted : QStringLiteral("%1: %2").arg(unlike, fitted);
}

QString BlankLogoNote() {
    return QStringLiteral("%1: точки появятся с порогом выше (--level 200) или с --method dither")
        .arg(logo::BlankLogoWords());
}

namespace {

LogoPlan TextPlan(const logo::TextLogoOptions& text) {
    const logo::TextLogo drawn = logo::DrawTextLogo(text);
    LogoPlan plan;
    if (drawn.inkOutside > 0) {
        plan.error = QStringLiteral("текст не помещается в 432 × 96: за краем — %1; "
                                    "уменьшите --size или сократите строки")
                         .arg(messages::CountOf(drawn.inkOutside, messages::Dots));
        return plan;
    }
    plan.stored = drawn.bits;
    plan.rows = plan.stored.RowTexts();
    // A missing font is a note, not an error, since the text was still drawn. Both names go into
    // one arg call, so a "%2" inside the family name is not replaced in turn.
    if (!text.family.isEmpty() && !logo::HasFontFamily(text.family))
        plan.note =
            QStringLiteral("шрифт «%1» не установлен: текст нарисован шрифтом %2").arg(text.family, drawn.family);
    return plan;
}

}  // namespace

LogoPlan PlanFor(const CommandLine& line) {
    if (line.text) return TextPlan(*line.text);
    const LoadedPicture picture = LoadPicture(line.image);
    if (!picture.error.isEmpty()) {
        LogoPlan refused;
        refused.error = picture.error;
        return refused;
    }
    LogoPlan plan = PlanLogo(picture.image, picture.format, line.prepare);
    // PlanLogo refuses only when prepare is set, so this note never lands on a refused plan.
    if (!line.prepare) plan.note = PictureNote(picture.image, plan.fittedForYou);
    // A refused plan never had stored filled in, so its dot count would say nothing about the
    // picture; hence error is tested first.
    if (plan.error.isEmpty() && plan.stored.DotCount() == 0) plan.blank = BlankLogoNote();
    return plan;
}
