/*
 * Builds a form whose controls hold the whole state of a text logo and redraws the logo on each
 * change. The constructor fills the controls from the given options, connects their change signals
 * to Redraw and calls it once itself. Redraw reads the controls back through Options, has the logo
 * drawn, keeps the bits for Logo, and sets the preview, the warning and the OK button from that
 * one result.
 */
#include "text_logo_dialog.h"

#include "logo_preview.h"
#include "logo_texts.h"
#include "russian_plural.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Parallel to AlignTexts: the combo box index picks from both, so their order and length must
// match, and the upper bound 2 in Options must follow any change.
constexpr logo::Align Aligns[] = {logo::Align::left, logo::Align::center, logo::Align::right};
constexpr const char* AlignTexts[] = {"слева", "по центру", "справа"};

}  // namespace

TextLogoDialog::TextLogoDialog(QWidget* owner, const logo::TextLogoOptions& options) : QDialog(owner) {
    setObjectName(QStringLiteral("textLogo"));
    setWindowTitle(QStringLiteral("Логотип из текста"));

    auto* form = new QFormLayout;
    for (int i = 0; i < logo::MaxTextLines; ++i) {
        lines_[i] = new QLineEdit(this);
        lines_[i]->setObjectName(QStringLiteral("line%1").arg(i + 1));
        // Fields beyond the given lines stay empty; given lines beyond MaxTextLines are not shown.
        if (i < options.lines.size()) lines_[i]->setText(options.lines[i]);
        form->addRow(QStringLiteral("Строка %1:").arg(i + 1), lines_[i]);
    }
    font_ = new QComboBox(this);
    font_->setObjectName(QStringLiteral("font"));
    font_->addItems(logo::TextFontFamilies());
    // A family this machine lacks is replaced by the shipped sans. If that is not listed either,
    // findText gives -1 and max turns it into 0, the first entry.
    const QString family =
        logo::HasFontFamily(options.family) ? options.family : QString::fromLatin1(logo::ShippedSans);
    font_->setCurrentIndex(std::max(0, font_->findText(family)));
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("size"));
    // The range goes first because setValue clamps to the range in force: a size outside the
    // limits becomes the nearest limit.
    size_->setRange(logo::MinTextSize, logo::MaxTextSize);
    size_->setValue(options.size);
    // "32 точки", "21 точка", "40 точек": the noun follows the number.
    const auto sizeSuffix = [this](int size) {
        size_->setSuffix(QLatin1Char(' ') + messages::NounFor(size, messages::Dots));
    };
    // valueChanged is not connected yet, so the starting value needs its suffix set by hand.
    sizeSuffix(size_->value());
    connect(size_, &QSpinBox::valueChanged, this, sizeSuffix);
    size_->setToolTip(QStringLiteral("Высота шрифта в точках принтера; логотип — 96 точек в высоту"));
    bold_ = new QCheckBox(QStringLiteral("Жирный"), this);
    bold_->setObjectName(QStringLiteral("bold"));
    bold_->setChecked(options.bold);
    align_ = new QComboBox(this);
    align_->setObjectName(QStringLiteral("align"));
    for (const char* text : AlignTexts) align_->addItem(QString::fromUtf8(text));
    // The offset in Aligns is the combo index: right is found at 2, the third entry.
    align_->setCurrentIndex(
        static_cast<int>(std::find(std::begin(Aligns), std::end(Aligns), options.align) - std::begin(Aligns)));
    form->addRow(QStringLiteral("Шрифт:"), font_);
    form->addRow(QStringLiteral("Размер:"), size_);
    form->addRow(QString(), bold_);
    form->addRow(QStringLiteral("Выравнивание:"), align_);

    preview_ = new LogoPreview(this);
    preview_->setObjectName(QStringLiteral("preview"));
    fit_ = new QLabel(QStringLiteral("Текст не помещается в 432 × 96: уменьшите размер или сократите строки"), this);
    fit_->setObjectName(QStringLiteral("doesNotFit"));
    fit_->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    ok_->setObjectName(QStringLiteral("ok"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Логотип, как его запишет принтер: %1 × %2 точек, вдвое крупнее")
                                     .arg(logo::AreaWidth)
                                     .arg(logo::AreaHeight),
                                 this));
    layout->addWidget(preview_);
    layout->addWidget(fit_);
    layout->addWidget(buttons);
    // The window keeps to its size hint, so it grows and shrinks as the warning appears and
    // disappears, and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only now, since Redraw uses every control along with preview_, fit_ and ok_;
    // filling the fields earlier must not trigger it.
    for (QLineEdit* line : lines_) connect(line, &QLineEdit::textChanged, this, [this] { Redraw(); });
    connect(font_, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(size_, &QSpinBox::valueChanged, this, [this] { Redraw(); });
    connect(bold_, &QCheckBox::toggled, this, [this] { Redraw(); });
    connect(align_, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    // Gives logo_, the warning and the OK button their first state, even if nothing is ever
    // edited.
    Redraw();
}

// The lines up to the last one typed: an empty line between two others is
// kept as space, empty lines after the last are not.
logo::TextLogoOptions TextLogoDialog::Options() const {
    logo::TextLogoOptions options;
    // Lines of spaces count as empty at the end: "A", "", "B" stays three lines, "A", "", " "
    // becomes one, and three blank fields give an empty list.
    for (const QLineEdit* line : lines_) options.lines << line->text();
    while (!options.lines.isEmpty() && options.lines.last().trimmed().isEmpty()) options.lines.removeLast();
    options.family = font_->currentText();
    options.size = size_->value();
    options.bold = bold_->isChecked();
    // With nothing selected the index is -1, which the clamp turns into 0, left.
    options.align = Aligns[std::clamp(align_->currentIndex(), 0, 2)];
    return options;
}

void TextLogoDialog::Redraw() {
    const logo::TextLogoOptions options = Options();
    const logo::TextLogo drawn = logo::DrawTextLogo(options);
    // Stored even when the text does not fit, so Logo is a usable result only once the dialog has
    // been accepted.
    logo_ = drawn.bits;
    preview_->SetLogo(logo_);
    const bool fits = drawn.inkOutside == 0;
    fit_->setVisible(!fits);
    // Fitting is not enough: a list left empty by Options keeps OK disabled too.
    ok_->setEnabled(fits && !options.lines.isEmpty());
}
