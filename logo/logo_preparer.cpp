#include <algorithm>

#include "conversion.h"
#include "geometry.h"
#include "over_white.h"
#include "printer_logo.h"

namespace logo {

LogoPreparer::LogoPreparer(QImage source) : source_(std::move(source)) {}

// The picture is laid over white before it is scaled: Qt's smooth filter
// then works on an opaque picture, fast, instead of premultiplying a copy of
// a picture with alpha first; blending is linear, so the colours are the
// same either way. The full-size picture over white is not kept: each copy is
// made once.
const QImage& LogoPreparer::Copy(Size size, bool enlarge) {
    std::optional<QImage>& slot = size == Size::crop ? cropped_ : enlarge ? enlarged_ : fitted_;
    if (!slot) {
        if (size == Size::crop) {
            slot = LaidOverWhite(source_.copy(0, 0, std::min(source_.width(), AreaWidth),
                                              std::min(source_.height(), AreaHeight)));
        } else {
            const QSize fitted = FittedSize(source_.size(), enlarge);
            const QImage onWhite = LaidOverWhite(source_);
            slot = fitted == onWhite.size() ? onWhite
                                            : onWhite.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    return *slot;
}

LogoBits LogoPreparer::Prepare(const PrepareOptions& options) {
    LogoBits logo;
    if (source_.isNull()) return logo;
    const QImage& picture = Copy(options.size, options.enlarge);
    const QPoint at =
        options.size == Size::crop ? QPoint(0, 0) : Placement(picture.size(), options.align, options.valign);
    DrawDots(picture, options, at, logo);
    return logo;
}

LogoBits PrepareLogo(const QImage& picture, const PrepareOptions& options) {
    return LogoPreparer(picture).Prepare(options);
}

}  // namespace logo
