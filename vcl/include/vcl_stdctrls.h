// vcl_stdctrls.h — the standard controls: button, combo box, edit box,
// label and group box. Each is its Qt widget; the VCL properties the tool
// uses are getter/setter pairs.
#pragma once

#include "vcl_classes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Places a control at left, top with a width and height, in its parent's
// coordinates, as the form description gives them.
void SetBounds(QWidget* control, int left, int top, int width, int height);

class TButton : public QPushButton, public TObject {
public:
    explicit TButton(QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    TNotifyEvent OnClick;
};

// A drop-down list whose text field can also be typed into.
class TComboBox : public QComboBox, public TObject {
public:
    explicit TComboBox(QWidget* parent);
    // Replaces the items; none is selected afterwards and the text is empty.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    // The selected item, or -1 when none is: also after the operator typed a
    // text that is not the selected item's.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    // Runs just before the list drops down, so that it can be brought up to date.
    TNotifyEvent OnDropDown;

    void showPopup() override;
};

class TEdit : public QLineEdit, public TObject {
public:
    explicit TEdit(QWidget* parent) : QLineEdit(parent) {}
    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    void SetMaxLength(int length) { setMaxLength(length); }
    // Shows every character as a mask instead of itself.
    void SetPasswordMask(bool masked) { setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
};

// A label that sizes itself to its text.
class TLabel : public QLabel, public TObject {
public:
    explicit TLabel(QWidget* parent) : QLabel(parent) {}
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) {
        setText(caption);
        adjustSize();
    }
};

class TGroupBox : public QGroupBox, public TObject {
public:
    explicit TGroupBox(QWidget* parent) : QGroupBox(parent) { setFocusPolicy(Qt::NoFocus); }
    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
};
