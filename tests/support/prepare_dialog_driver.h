// prepare_dialog_driver.h — working the tool's "Подготовка логотипа" as an
// operator does: answering it when a click opens it, clicking its options,
// and reading back the logo its preview shows, dot for dot.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class QAbstractButton;
class QComboBox;

// Acts on the next shown modal dialog named `name` (its object name), from
// the event loop that dialog runs: how a test answers a dialog that a click
// opens and waits on. Should the action leave the dialog open, it is
// cancelled, so that a failed check cannot hang the test; so is any such
// dialog still open after `timeoutMs`.
class OnModalDialog {
public:
    OnModalDialog(QString name, std::function<void(QDialog*)> act, int timeoutMs = 20000);
    bool Acted() const { return acted_; }

private:
    QString name_;
    std::function<void(QDialog*)> act_;
    QTimer poll_;
    bool acted_ = false;
};

// The preparation dialog while it is shown, else nullptr.
QDialog* ShownPreparation();

// The dot-for-dot logo the dialog's preview shows: 432 x 96, Grayscale8,
// 0 for a dot and 255 for blank; 128 where the preview's 2 x 2 block of a
// dot is not one colour of black or white, so such a block never matches.
QImage PreviewDots(QDialog* dialog);

// Its line with the share of dots ("Точек: 18 %").
QString DotsLine(QDialog* dialog);

// A child of the dialog by object name; fails the test when there is none.
template <class Widget>
Widget* Part(QDialog* dialog, const char* name);

// Clicks a radio button or check box on its indicator, as the mouse does.
void ClickOption(QAbstractButton* option);
// Chooses an item of a combo box through its drop-down list.
void ChooseItem(QComboBox* combo, int index);
// The operator's answer to the real save dialog: PATH chosen and accepted,
// through the dialog's own accept, as its "Save" button does.
void SaveAs(QDialog* chooser, const QString& path);

// Clicks the dialog's "OK" or "Отмена".
void ClickOk(QDialog* dialog);
void ClickCancel(QDialog* dialog);

// The logo of the emulator's PNG (black = dot) in the form PreviewDots
// gives, for comparing bit for bit.
QImage StoredDots(const QImage& storedPng);

template <class Widget>
Widget* Part(QDialog* dialog, const char* name) {
    Widget* widget = dialog ? dialog->findChild<Widget*>(QString::fromLatin1(name)) : nullptr;
    if (!widget) ADD_FAILURE_AT(__FILE__, __LINE__) << "no part named " << name;
    return widget;
}
