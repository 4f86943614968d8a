/*
 * Shows a picture, the options for turning it into a logo, and the logo they give. The widgets
 * hold the state: a change signal leads to Redraw(), which reads them through Options(), has
 * preparer_ make the dots and keeps the result in logo_. The preview, the dot count, SaveLogo()
 * and Logo() then work from that one logo_. The constructor has to build original_ before
 * MakeOptions(), which asks it for the crop range, and the preview widgets before the first
 * Redraw(), which fills them.
 */
#include "prepare_dialog.h"

#include <picture_words.h>

#include "crop_frame_view.h"
#include "logo_file.h"
#include "logo_preview.h"
#include "logo_texts.h"
#include "status_line.h"
#include "vcl_dialogs.h"

#include <QFile>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The picture is shown whole, shrunk to fit this box when it is larger.
constexpr QSize OriginalBox(400, 200);

// Above this share of dots the printer slows down and the receipt darkens.
constexpr double DarkShare = 0.5;

template <class Value>
struct Named {
    Value value;
    const char* text;
};

// The order here is the order of the rows in the box, and ChosenIn() turns a row back into a value
// by its index. An alignment is offered only if it has an entry here.
constexpr Named<logo::Align> AlignChoices[] = {
    {logo::Align::left, "слева"}, {logo::Align::center, "по центру"}, {logo::Align::right, "справа"}};
constexpr Named<logo::VAlign> VAlignChoices[] = {
    {logo::VAlign::top, "сверху"}, {logo::VAlign::middle, "посередине"}, {logo::VAlign::bottom, "снизу"}};

// Rows follow the table, so row i is choices[i]. A `chosen` that the table lacks leaves the first
// row selected, as Qt selects the first item added to an empty box.
template <class Value, size_t N>
QComboBox* ChoiceBox(const Named<Value> (&choices)[N], Value chosen, const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const Named<Value>& choice : choices) {
        box->addItem(QString::fromUtf8(choice.text));
        if (choice.value == chosen) box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

// The inverse of ChoiceBox(), to be called with the same table. A box with no selection has index
// -1, which the clamp turns into 0, the first choice; with three choices an index of 5 would
// become 2.
template <class Value, size_t N>
Value ChosenIn(const Named<Value> (&choices)[N], const QComboBox* box) {
    return choices[std::clamp(box->currentIndex(), 0, static_cast<int>(N) - 1)].value;
}

QRadioButton* Radio(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QCheckBox* CheckBox(const QString& text, const char* name, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// Widgets side by side (or one under another), with no margins of their
// own, for one line of a form.
QWidget* LaidOut(std::initializer_list<QWidget*> widgets, QWidget* parent, Qt::Orientation orientation) {
    auto* holder = new QWidget(parent);
    auto* layout =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return holder;
}

}  // namespace

// Only the last extension is dropped: /a/shop.v2.png gives /a/shop.v2-логотип.bmp. Pictures in one
// folder that differ only in extension therefore get the same suggestion.
QString SuggestedLogoName(const QString& pictureFile) {
    const QString name = QStringLiteral("логотип.bmp");
    if (pictureFile.isEmpty()) return name;
    const QFileInfo picture(pictureFile);
    return picture.dir().filePath(picture.completeBaseName() + QLatin1Char('-') + name);
}

PrepareDialog::PrepareDialog(QWidget* owner, const QImage& picture, const logo::PrepareOptions& options,
                             const QString& fileName)
    : QDialog(owner), preparer_(picture), fileName_(fileName) {
    setObjectName(QStringLiteral("prepare"));
    setWindowTitle(QStringLiteral("Подготовка логотипа"));

    auto* fileCaption = new QLabel(this);
    fileCaption->setObjectName(QStringLiteral("fileName"));
    // A long name gives way in its middle, where names differ least; the
    // whole path is the tooltip.
    fileCaption->setText(FittedLine({QStringLiteral("Файл: "), QFileInfo(fileName).fileName(), {}},
                                    fileCaption->fontMetrics(), OriginalBox.width()));
    fileCaption->setToolTip(fileName);
    fileCaption->setVisible(!fileName.isEmpty());
    auto* pictureCaption =
        new QLabel(QStringLiteral("Рисунок: %1 × %2").arg(picture.width()).arg(picture.height()), this);
    original_ = new CropFrameView(picture, OriginalBox, this);
    original_->setObjectName(QStringLiteral("original"));
    // How the logo will not print as the picture looks, in the words the
    // picture's line and fplogo-cli use for it.
    auto* unlike = new QLabel(this);
    unlike->setObjectName(QStringLiteral("unlike"));
    unlike->setWordWrap(true);
    unlike->setFixedWidth(OriginalBox.width());
    const QString unlikeWords = logo::UnlikeItLooksWords(logo::HowUnlikeItLooks(picture));
    if (!unlikeWords.isEmpty())
        unlike->setText(unlikeWords + QStringLiteral(". Что выйдет, показано ниже; подготовку задают справа."));
    unlike->setVisible(!unlikeWords.isEmpty());

    auto* left = new QVBoxLayout;
    left->addWidget(fileCaption);
    left->addWidget(pictureCaption);
    left->addWidget(original_);
    left->addWidget(unlike);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(MakeOptions(options), 1);

    auto* previewCaption = new QLabel(QStringLiteral("Логотип, как его запишет принтер: %1 × %2 точек, вдвое крупнее")
                                          .arg(logo::AreaWidth)
                                          .arg(logo::AreaHeight),
                                      this);
    preview_ = new LogoPreview(this);
    preview_->setObjectName(QStringLiteral("preview"));
    dots_ = new QLabel(this);
    dots_->setObjectName(QStringLiteral("dots"));
    blackWarning_ = new QLabel(QStringLiteral("Много чёрного: печать медленнее, чек темнеет"), this);
    blackWarning_->setObjectName(QStringLiteral("blackWarning"));
    blackWarning_->setStyleSheet(QStringLiteral("color: #b00000"));
    // Its place is kept while it is hidden, so that "Сохранить…" and the
    // buttons beside it stay where the pointer expects them.
    QSizePolicy keepsItsPlace = blackWarning_->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    blackWarning_->setSizePolicy(keepsItsPlace);
    auto* save = new QPushButton(QStringLiteral("Сохранить…"), this);
    save->setObjectName(QStringLiteral("save"));
    save->setToolTip(QStringLiteral("Сохранить логотип как BMP 432 × 96: «Программировать» отправит его как есть"));
    connect(save, &QPushButton::clicked, this, &PrepareDialog::SaveLogo);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // Neither button undoes the choices: Options() and Logo() still answer after Cancel, so the
    // caller has to go by the dialog's result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(dots_);
    bottom->addWidget(blackWarning_);
    bottom->addStretch();
    bottom->addWidget(save);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(previewCaption);
    layout->addWidget(preview_);
    layout->addLayout(bottom);
    // The dialog takes the size its contents ask for, and the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // MakeOptions() connected its signals after setting the starting values, so nothing has been
    // drawn yet. This call makes the first logo_ and greys out what the starting options do not
    // use.
    Redraw();
}

// Works in a fixed order: widgets with their starting values, then the radio groups and their
// checks, then the form, then the signals. Signals come last because their handlers call Redraw(),
// and at this point of the constructor preview_, dots_ and blackWarning_ do not exist yet.
QWidget* PrepareDialog::MakeOptions(const logo::PrepareOptions& options) {
    auto* group = new QGroupBox(QStringLiteral("Как сделать логотип"), this);

    fit_ = Radio(QStringLiteral("Вписать"), "fit", group);
    // Three different cuts, three words: a 432 × 96 part cut out of the
    // picture, where that part begins, and white margins taken away.
    crop_ = Radio(QStringLiteral("Вырезать часть"), "crop", group);
    enlarge_ = CheckBox(QStringLiteral("Увеличивать маленький рисунок"), "enlarge", options.enlarge, group);
    trim_ = CheckBox(QStringLiteral("Убрать белые поля"), "trim", options.trim, group);
    cropX_ = new QSpinBox(group);
    cropX_->setObjectName(QStringLiteral("cropX"));
    cropY_ = new QSpinBox(group);
    cropY_->setObjectName(QStringLiteral("cropY"));
    const QPoint maxOffset = original_->MaxOffset();
    // The range comes before the value, since a spin box cuts a value to its range: with Qt's
    // default of 0 to 99 an offset of 150 would become 99.
    cropX_->setRange(0, maxOffset.x());
    cropY_->setRange(0, maxOffset.y());
    cropX_->setPrefix(QStringLiteral("X "));
    cropY_->setPrefix(QStringLiteral("Y "));
    // The offset goes through the frame and is read back, so the numbers start from what the frame
    // holds, not from what `options` asked for.
    original_->SetOffset(options.cropAt);
    cropX_->setValue(original_->Offset().x());
    cropY_->setValue(original_->Offset().y());
    cropX_->setToolTip(QStringLiteral("Левый верхний угол части: или перетащите рамку на рисунке"));
    cropY_->setToolTip(cropX_->toolTip());
    align_ = ChoiceBox(AlignChoices, options.align, "align", group);
    valign_ = ChoiceBox(VAlignChoices, options.valign, "valign", group);

    threshold_ = Radio(QStringLiteral("Порог яркости"), "threshold", group);
    dither_ = Radio(QStringLiteral("Растрирование (полутона точками)"), "dither", group);
    exact_ = Radio(QStringLiteral("Точка везде, кроме чисто белого"), "exact", group);
    levelSlider_ = new QSlider(Qt::Horizontal, group);
    levelSlider_->setObjectName(QStringLiteral("levelSlider"));
    level_ = new QSpinBox(group);
    level_->setObjectName(QStringLiteral("level"));
    levelSlider_->setRange(logo::MinLevel, logo::MaxLevel);
    level_->setRange(logo::MinLevel, logo::MaxLevel);
    levelSlider_->setValue(options.level);
    level_->setValue(options.level);
    const QString levelHint =
        QStringLiteral("Чем ниже порог, тем меньше точек: точкой становится только то, что темнее порога");
    levelSlider_->setToolTip(levelHint);
    level_->setToolTip(levelHint);
    auto* levelNote = new QLabel(QStringLiteral("ниже — меньше точек"), group);
    levelNote->setObjectName(QStringLiteral("levelHint"));
    levelNote->setToolTip(levelHint);
    // invertArea alone also ticks this box, since Options() reports invertArea only together with
    // invert. Options with invert off and invertArea on thus open with both boxes ticked and come
    // back with both on.
    invert_ =
        CheckBox(QStringLiteral("Поменять чёрное и белое"), "invert", options.invert || options.invertArea, group);
    invertArea_ = CheckBox(QStringLiteral("включая поля"), "invertArea", options.invertArea, group);

    // Two sets of radio buttons in one box: each chooses on its own, so each
    // is a group before any of them is checked.
    auto* sizes = new QButtonGroup(group);
    sizes->addButton(fit_);
    sizes->addButton(crop_);
    auto* methods = new QButtonGroup(group);
    for (QRadioButton* method : {threshold_, dither_, exact_}) methods->addButton(method);
    (options.size == logo::Size::crop ? crop_ : fit_)->setChecked(true);
    (options.method == logo::Method::dither  ? dither_
     : options.method == logo::Method::exact ? exact_
                                             : threshold_)
        ->setChecked(true);

    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Размер:"), LaidOut({fit_, crop_}, group, Qt::Horizontal));
    form->addRow(QString(), LaidOut({enlarge_, trim_}, group, Qt::Horizontal));
    form->addRow(QStringLiteral("Начало части:"), LaidOut({cropX_, cropY_}, group, Qt::Horizontal));
    form->addRow(QStringLiteral("По горизонтали:"), align_);
    form->addRow(QStringLiteral("По вертикали:"), valign_);
    form->addRow(QStringLiteral("Точки:"), LaidOut({threshold_, dither_, exact_}, group, Qt::Vertical));
    form->addRow(QStringLiteral("Порог:"), LaidOut({levelSlider_, level_, levelNote}, group, Qt::Horizontal));
    form->addRow(QString(), LaidOut({invert_, invertArea_}, group, Qt::Horizontal));

    for (QRadioButton* button : {fit_, crop_, threshold_, dither_, exact_})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // Choosing another button in a group toggles two of them, the old one off and the new
            // one on; acting on the new one alone gives one redraw for each choice.
            if (on) Redraw();
        });
    for (QCheckBox* box : {enlarge_, trim_, invert_, invertArea_})
        connect(box, &QCheckBox::toggled, this, [this] { Redraw(); });
    // The frame and the two numbers say the same offset: each follows the
    // other, and the logo follows both.
    for (QSpinBox* box : {cropX_, cropY_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            original_->SetOffset(QPoint(cropX_->value(), cropY_->value()));
            Redraw();
        });
    original_->OnDragged = [this](QPoint offset) {
        // Without the blockers the two setValue calls would each run the handler above. Dragging
        // from (10, 20) to (30, 40), the first would send the frame to (30, 20) in the middle of
        // the drag, and the logo would be made three times; blocked, it is made once, below.
        const QSignalBlocker blockX(cropX_);
        const QSignalBlocker blockY(cropY_);
        cropX_->setValue(offset.x());
        cropY_->setValue(offset.y());
        Redraw();
    };
    for (QComboBox* box : {align_, valign_}) connect(box, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    // The slider only passes its value on; the number box does the redrawing. Moving the slider
    // sets level_, whose handler sets the slider to the value it already has; that emits nothing,
    // so the loop ends after one Redraw().
    connect(levelSlider_, &QSlider::valueChanged, level_, &QSpinBox::setValue);
    connect(level_, &QSpinBox::valueChanged, this, [this](int value) {
        levelSlider_->setValue(value);
        Redraw();
    });
    return group;
}

// Reads the widgets afresh on each call, greyed ones included: with a cut chosen, enlarge, trim
// and the alignments still carry their last settings, which apply again when the operator goes
// back to fitting.
logo::PrepareOptions PrepareDialog::Options() const {
    logo::PrepareOptions options;
    options.size = crop_->isChecked() ? logo::Size::crop : logo::Size::fit;
    options.enlarge = enlarge_->isChecked();
    options.align = ChosenIn(AlignChoices, align_);
    options.valign = ChosenIn(VAlignChoices, valign_);
    options.method = dither_->isChecked()  ? logo::Method::dither
                     : exact_->isChecked() ? logo::Method::exact
                                           : logo::Method::threshold;
    options.level = level_->value();
    options.invert = invert_->isChecked();
    // A greyed box keeps its tick, so it counts only while invert is on: tick both, untick invert,
    // and invertArea is false here; tick invert again and it returns.
    options.invertArea = options.invert && invertArea_->isChecked();
    options.trim = trim_->isChecked();
    options.cropAt = QPoint(cropX_->value(), cropY_->value());
    return options;
}

// Changes enabled states and texts but no option's value, so it sets off none of the handlers that
// call it. A value set here would come back through them.
void PrepareDialog::Redraw() {
    const logo::PrepareOptions options = Options();
    // What does not apply to the options chosen cannot be changed.
    const bool fitted = options.size == logo::Size::fit;
    for (QWidget* placement : {static_cast<QWidget*>(enlarge_), static_cast<QWidget*>(trim_),
                               static_cast<QWidget*>(align_), static_cast<QWidget*>(valign_)})
        placement->setEnabled(fitted);
    // An axis whose greatest offset is 0 has the range 0 to 0, so its box stays grey even when a
    // cut is chosen.
    cropX_->setEnabled(!fitted && original_->MaxOffset().x() > 0);
    cropY_->setEnabled(!fitted && original_->MaxOffset().y() > 0);
    original_->SetFrameShown(!fitted);
    invertArea_->setEnabled(options.invert);
    const bool byLevel = options.method == logo::Method::threshold;
    levelSlider_->setEnabled(byLevel);
    level_->setEnabled(byLevel);

    // Kept as a member and not only shown: SaveLogo() and Logo() give out these very dots, with no
    // second preparation.
    logo_ = preparer_.Prepare(options);
    preview_->SetLogo(logo_);
    dots_->setText(QStringLiteral("Точек: %1").arg(DotShareText(logo_.DotCount(), logo::AreaWidth * logo::AreaHeight)));
    // Strictly above: a share of exactly 0.5 gives no warning.
    blackWarning_->setVisible(logo_.DotShare() > DarkShare);
}

// Writes logo_ as last drawn and leaves this dialog open whether the file was saved or not, so the
// operator can go on, save another variant or press OK.
void PrepareDialog::SaveLogo() {
    QFileDialog chooser(this, QStringLiteral("Сохранить логотип"), QString(), QStringLiteral("BMP файл (*.bmp)"));
    chooser.setObjectName(QStringLiteral("saveLogo"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed with no extension: "shop" becomes "shop.bmp".
    chooser.setDefaultSuffix(QStringLiteral("bmp"));
    chooser.selectFile(SuggestedLogoName(fileName_));
    chooser.setOptions(chooser.options() | FileDialogOptions());
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    // A name with another extension keeps it and gets .bmp after it: "shop.png" is written as
    // "shop.png.bmp", while "SHOP.BMP" stays as it is.
    QString path = chooser.selectedFiles().constFirst();
    // Whatever the name typed, the file is the BMP that programs as it is.
    if (!path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) path += QStringLiteral(".bmp");
    // An empty string means the file was written; otherwise it is the message to show.
    if (const QString error = pictures::WriteLogoFile(path, logo_); !error.isEmpty())
        ShowMessage(QStringLiteral("Логотип не сохранён"), error);
}
