// prepare_dialog.h — "Подготовка логотипа": a picture made into the
// printer's logo. The operator sees the picture, chooses how it is sized,
// placed and turned into dots, and sees at once, on every change, the very
// logo that would be stored and its share of dots, and can save that logo
// to program it later as it is.
#pragma once

#include "printer_logo.h"

#include <QDialog>
#include <QImage>

class CropFrameView;
class LogoPreview;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;

// The name "Сохранить…" offers for the logo of `pictureFile`: beside it, its
// name with "-логотип.bmp"; "логотип.bmp" for a logo of no file (a text).
QString SuggestedLogoName(const QString& pictureFile);

class PrepareDialog : public QDialog {
public:
    // Starts with `options` chosen. The picture is taken as it is, whatever
    // its size and format; `fileName`, when given, is named above it.
    PrepareDialog(QWidget* owner, const QImage& picture, const logo::PrepareOptions& options,
                  const QString& fileName = QString());

    // The options chosen, and the logo they give: what the preview shows.
    logo::PrepareOptions Options() const;
    const logo::LogoBits& Logo() const { return logo_; }

private:
    QWidget* MakeOptions(const logo::PrepareOptions& options);
    // "Сохранить…": the logo shown, as the one-bit BMP that programs as it is.
    void SaveLogo();
    // Prepares the logo for the options now chosen and shows it.
    void Redraw();

    logo::LogoPreparer preparer_;
    QString fileName_;
    logo::LogoBits logo_;

    CropFrameView* original_;
    QRadioButton* fit_;
    QRadioButton* crop_;
    QCheckBox* enlarge_;
    QCheckBox* trim_;
    QSpinBox* cropX_;
    QSpinBox* cropY_;
    QComboBox* align_;
    QComboBox* valign_;
    QRadioButton* threshold_;
    QRadioButton* dither_;
    QRadioButton* exact_;
    QSlider* levelSlider_;
    QSpinBox* level_;
    QCheckBox* invert_;
    QCheckBox* invertArea_;
    LogoPreview* preview_;
    QLabel* dots_;
    QLabel* blackWarning_;
};
