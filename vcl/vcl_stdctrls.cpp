/*
 * Gives Qt buttons and combo boxes VCL-style events and item access; optional handlers run through
 * DispatchEvent, which catches their exceptions.
 */
#include "vcl_stdctrls.h"

void SetBounds(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) DispatchEvent(OnClick, this);
    });
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed text never becomes a new item: the items are the form's.
    setInsertPolicy(QComboBox::NoInsert);
}

void TComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    // Qt selects the first item added to an empty box; -1 undoes that.
    setCurrentIndex(-1);
}

QStringList TComboBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

int TComboBox::ItemIndex() const {
    const int index = currentIndex();
    // Typing can leave currentIndex on the old item, so differing text counts as no selection.
    if (index < 0 || currentText() != itemText(index)) return -1;
    return index;
}

void TComboBox::SetItemIndex(int index) { setCurrentIndex(index); }

void TComboBox::showPopup() {
    // Runs first, so items the handler fills in appear in the list.
    if (OnDropDown) DispatchEvent(OnDropDown, this);
    QComboBox::showPopup();
}
