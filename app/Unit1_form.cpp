// Unit1_form.cpp — the form description of TForm1: every component with its
// place, size, text and first state, the window's settings, the tab order
// and the event bindings. Places are client-area pixels (Image1's are
// within GroupBox1).
#include "Unit1.h"

#include "default_password.h"
#include "help_window.h"
#include "picture_filters.h"
#include "port_hints.h"

#include <settings.h>

#include <QFont>
#include <iterator>

namespace {

QFont WindowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);  // the system's sans-serif when it is missing
    font.setPixelSize(13);
    return font;
}

}  // namespace

void TForm1::CreateComponents() {
    SetCaption(QStringLiteral("Программирование логотипа"));
    SetFixedWindowBorder();
    SetClientSize(475, 404);
    setFont(WindowFont());

    GroupBox1 = new TGroupBox(this);
    SetBounds(GroupBox1, 16, 128, 449, 129);
    GroupBox1->SetCaption(QStringLiteral("Вид логотипа"));

    Image1 = new TImage(GroupBox1);
    SetBounds(Image1, 8, 21, 433, 100);
    Image1->SetHint(QStringLiteral("Логотип: в принтер уходят верхние левые 432 × 96 точек"));

    Button1 = new TButton(this);
    SetBounds(Button1, 392, 376, 75, 25);
    Button1->SetCaption(QStringLiteral("Закрыть"));

    Button2 = new TButton(this);
    SetBounds(Button2, 8, 264, 75, 25);
    Button2->SetCaption(QStringLiteral("Открыть"));
    Button2->SetEnabled(false);

    ComboBox1 = new TComboBox(this);
    SetBounds(ComboBox1, 224, 312, 241, 24);
    ComboBox1->SetItems({QStringLiteral("Запретить логотип"), QStringLiteral("Разрешить логотип"), QString()});

    Label1 = new TLabel(this);
    Label1->move(8, 320);
    Label1->SetCaption(QStringLiteral("Использовать логотип в чеке:"));

    Button3 = new TButton(this);
    SetBounds(Button3, 96, 264, 137, 25);
    Button3->SetCaption(QStringLiteral("Программировать"));
    Button3->SetEnabled(false);

    Button4 = new TButton(this);
    SetBounds(Button4, 384, 344, 83, 25);
    Button4->SetCaption(QStringLiteral("Выполнить"));
    Button4->SetEnabled(false);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetFilter(PictureFilter());
    OpenDialog1->SetFilterIndex(RememberedFilter());

    ComboBox2 = new TComboBox(this);
    SetBounds(ComboBox2, 216, 8, 97, 24);
    QStringList ports;
    for (int port = settings::FirstComPort; port <= settings::LastComPort; ++port)
        ports << QStringLiteral("COM%1").arg(port);
    ComboBox2->SetItems(ports);
    ShowPortMappings(ComboBox2);

    Label2 = new TLabel(this);
    Label2->move(24, 16);
    Label2->SetCaption(QStringLiteral("Последовательный порт:"));

    Label3 = new TLabel(this);
    Label3->move(24, 48);
    Label3->SetCaption(QStringLiteral("Скорость передачи:"));

    ComboBox3 = new TComboBox(this);
    SetBounds(ComboBox3, 216, 40, 97, 24);
    QStringList rates;
    for (const int32_t rate : SupportedBaudRates) rates << QString::number(rate);
    ComboBox3->SetItems(rates);

    Button5 = new TButton(this);
    SetBounds(Button5, 352, 8, 97, 25);
    Button5->SetCaption(QStringLiteral("Подключить"));

    Label4 = new TLabel(this);
    Label4->move(24, 88);
    Label4->SetCaption(QStringLiteral("Пароль для программирования:"));

    Edit1 = new TEdit(this);
    SetBounds(Edit1, 256, 80, 57, 24);
    Edit1->SetMaxLength(settings::MaxPasswordLength);
    Edit1->SetPasswordMask(true);
    Edit1->SetText(DefaultPassword());

    // In the free space right of "Программировать", in its row and height.
    Button6 = new TButton(this);
    SetBounds(Button6, 246, 264, 121, 25);
    Button6->SetCaption(QStringLiteral("Подготовить…"));
    Button6->SetEnabled(false);

    // In the free space below "Подключить", beside the rate.
    Button7 = new TButton(this);
    SetBounds(Button7, 352, 40, 113, 25);
    Button7->SetCaption(QStringLiteral("Найти принтер"));

    // In the free space between the password and the logo's group box.
    Label5 = new TLabel(this);
    Label5->move(24, 108);

    // A logo drawn from text, beside "Подготовить…"; it needs no printer
    // until it is programmed.
    Button8 = new TButton(this);
    SetBounds(Button8, 376, 264, 89, 25);
    Button8->SetCaption(QStringLiteral("Текст…"));

    // Keyboard order; the group box, the labels and the image take no focus.
    QWidget* tabOrder[] = {Button1, Button2,   ComboBox1, Button3, Button6, Button8,
                           Button4, ComboBox2, ComboBox3, Button5, Button7, Edit1};
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    OnActivate = [this](TObject* sender) { FormActivate(sender); };
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
    Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
    Button4->OnClick = [this](TObject* sender) { Button4Click(sender); };
    Button5->OnClick = [this](TObject* sender) { Button5Click(sender); };
    Button6->OnClick = [this](TObject* sender) { Button6Click(sender); };
    Button7->OnClick = [this](TObject* sender) { Button7Click(sender); };
    Button8->OnClick = [this](TObject* sender) { Button8Click(sender); };
    // The mapping may have changed since (a device plugged in, the settings edited).
    ComboBox2->OnDropDown = [this](TObject*) { ShowPortMappings(ComboBox2); };

    InstallHelpKey(this);
}
