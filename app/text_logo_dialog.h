// text_logo_dialog.h — "Логотип из текста": a shop's name typed in up to
// three lines, drawn into the logo area in a chosen font, size, weight and
// alignment, and shown dot for dot as the printer will store it. A text that
// does not fit is said, and cannot be taken.
#pragma once

#include "printer_logo.h"

#include <QDialog>

class LogoPreview;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TextLogoDialog : public QDialog {
public:
    // Starts with `options` (lines, font, size, bold, alignment).
    TextLogoDialog(QWidget* owner, const logo::TextLogoOptions& options);

    logo::TextLogoOptions Options() const;
    const logo::LogoBits& Logo() const { return logo_; }

private:
    void Redraw();

    logo::LogoBits logo_;
    QLineEdit* lines_[logo::MaxTextLines];
    QComboBox* font_;
    QSpinBox* size_;
    QCheckBox* bold_;
    QComboBox* align_;
    LogoPreview* preview_;
    QLabel* fit_;
    QPushButton* ok_;
};
