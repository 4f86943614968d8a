#include <algorithm>

#include "conversion.h"
#include "geometry.h"
#include "over_white.h"
#include "printer_logo.h"
#include "trim.h"

namespace logo {

PrepareOptions FirstPreparation(QSize picture) {
    PrepareOptions options;
    options.trim = picture != QSize(AreaWidth, AreaHeight);
    return options;
}

QRect CropFrame(QSize picture, QPoint at) {
    return QRect(at, QSize(AreaWidth, AreaHeight)).intersected(QRect(QPoint(0, 0), picture));
}

LogoPreparer::LogoPreparer(QImage source) : source_(std::move(source)) {}

// A shallow copy when there is nothing to cut: QImage::copy of the whole
// picture would duplicate its pixels.
const QImage& LogoPreparer::Trimmed() {
    if (!trimmed_) {
        const QRect content = ContentRect(source_);
        trimmed_ = content == source_.rect() ? source_ : source_.copy(content);
    }
    return *trimmed_;
}

// The picture is laid over white before it is scaled: Qt's smooth filter
// then works on an opaque picture, fast, instead of premultiplying a copy of
// a picture with alpha first; blending is linear, so the colours are the
// same either way. The full-size picture over white is not kept: each copy is
// made once.
const QImage& LogoPreparer::Copy(const PrepareOptions& options) {
    if (options.size == Size::crop) {
        if (!cropped_ || croppedAt_ != options.cropAt) {
            croppedAt_ = options.cropAt;
            // QImage::copy of an empty rectangle would copy the whole picture.
            const QRect frame = CropFrame(source_.size(), options.cropAt);
            cropped_ = frame.isEmpty() ? QImage() : LaidOverWhite(source_.copy(frame));
        }
        return *cropped_;
    }
    std::optional<QImage>& slot = fitted_[options.enlarge][options.trim];
    if (!slot) {
        const QImage onWhite = LaidOverWhite(options.trim ? Trimmed() : source_);
        const QSize fitted = FittedSize(onWhite.size(), options.enlarge);
        slot = fitted == onWhite.size() ? onWhite
                                        : onWhite.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return *slot;
}

LogoBits LogoPreparer::Prepare(const PrepareOptions& options) {
    LogoBits logo;
    if (source_.isNull()) return logo;
    const QImage& picture = Copy(options);
    const QPoint at =
        options.size == Size::crop ? QPoint(0, 0) : Placement(picture.size(), options.align, options.valign);
    PrepareOptions drawn = options;
    drawn.invert = options.invert && !options.invertArea;
    DrawDots(picture, drawn, at, logo);
    if (options.invertArea) logo.InvertAll();
    return logo;
}

LogoBits PrepareLogo(const QImage& picture, const PrepareOptions& options) {
    return LogoPreparer(picture).Prepare(options);
}

}  // namespace logo
