// One preparer follows a run of option changes as a dialog makes them; each
// result must be the one those options give, whatever came before.
#include <gtest/gtest.h>

#include "logo_pictures.h"
#include "printer_logo.h"

namespace {

using logo::Align;
using logo::Method;
using logo::Size;
using logo::VAlign;

struct Step {
    logo::PrepareOptions options;
    QRect dots;  // the dots of a black 100 x 50 picture, worked out by hand
};

logo::PrepareOptions With(Size size, bool enlarge, Align align, Method method, bool invert = false) {
    logo::PrepareOptions options;
    options.size = size;
    options.enlarge = enlarge;
    options.align = align;
    options.method = method;
    options.invert = invert;
    return options;
}

TEST(LogoPreparer, FollowsEveryOptionChange) {
    logo::LogoPreparer preparer(SolidPicture(100, 50, qRgb(0, 0, 0)));
    const std::vector<Step> steps = {
        {With(Size::fit, false, Align::center, Method::threshold), {166, 23, 100, 50}},
        {With(Size::crop, false, Align::center, Method::threshold), {0, 0, 100, 50}},
        {With(Size::fit, true, Align::center, Method::dither), {120, 0, 192, 96}},
        {With(Size::fit, false, Align::right, Method::exact), {332, 23, 100, 50}},
        {With(Size::fit, true, Align::left, Method::exact), {0, 0, 192, 96}},
        {With(Size::crop, true, Align::right, Method::dither), {0, 0, 100, 50}},
        {With(Size::fit, false, Align::left, Method::threshold, true), {0, 0, 0, 0}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const logo::LogoBits bits = preparer.Prepare(steps[i].options);
        EXPECT_EQ(bits.DotCount(), steps[i].dots.width() * steps[i].dots.height()) << "step " << i;
        EXPECT_EQ(DotsOutside(bits, steps[i].dots), 0) << "step " << i;
    }
}

TEST(LogoPreparer, KeepsTheSourceAsGiven) {
    const QImage source = SolidPicture(700, 30, qRgb(10, 20, 30));
    logo::LogoPreparer preparer(source);
    preparer.Prepare({});
    EXPECT_EQ(preparer.Source(), source);
}

}  // namespace
