#include "logo_plan.h"

namespace {

LogoPlan Prepared(const QImage& picture, const logo::PrepareOptions& options) {
    LogoPlan plan;
    plan.stored = logo::PrepareLogo(picture, options);
    plan.rows = plan.stored.RowTexts();
    return plan;
}

}  // namespace

LogoPlan PlanLogo(const QImage& picture, const std::optional<logo::PrepareOptions>& prepare) {
    if (prepare) return Prepared(picture, *prepare);
    if (logo::PrintsAsItLooks(picture)) {
        logo::UnpreparedLogo taken = logo::TakeUnprepared(picture);
        return {taken.RowTexts(), taken.bits, false};
    }
    logo::PrepareOptions fitted;
    fitted.size = logo::Size::fit;
    fitted.enlarge = false;
    fitted.align = logo::Align::center;
    fitted.valign = logo::VAlign::middle;
    fitted.method = logo::Method::threshold;
    fitted.level = logo::DefaultLevel;
    LogoPlan plan = Prepared(picture, fitted);
    plan.fittedForYou = true;
    return plan;
}

QString FittedForYouNote() {
    return QStringLiteral("рисунок не чёрно-белый или больше 432 × 96: он вписан в 432 × 96 по центру "
                          "с порогом 128 (иначе укажите --crop, --fit, --method и др.)");
}
