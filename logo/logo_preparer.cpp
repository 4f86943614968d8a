#include <algorithm>

#include "conversion.h"
#include "geometry.h"
#include "over_white.h"
#include "printer_logo.h"

namespace logo {

LogoPreparer::LogoPreparer(QImage source) : source_(std::move(source)) {}

// The copy is scaled before it is laid over white: Qt's smooth filter works on
// premultiplied colours, so blending after scaling gives the same colours and
// touches 432 x 96 pixels instead of the whole picture.
const QImage& LogoPreparer::Copy(Size size, bool enlarge) {
    std::optional<QImage>& slot = size == Size::crop ? cropped_ : enlarge ? enlarged_ : fitted_;
    if (!slot) {
        if (size == Size::crop) {
            slot = LaidOverWhite(source_.copy(0, 0, std::min(source_.width(), AreaWidth),
                                              std::min(source_.height(), AreaHeight)));
        } else {
            const QSize fitted = FittedSize(source_.size(), enlarge);
            const QImage scaled = fitted == source_.size()
                                      ? source_
                                      : source_.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            slot = LaidOverWhite(scaled);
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
