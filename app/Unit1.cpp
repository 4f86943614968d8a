// Unit1.cpp — the main window's command handlers: connect, open a picture,
// program it row by row, set the logo print option, close.
#include "Unit1.h"

#include "baud_rates.h"
#include "command_run.h"
#include "link_work.h"
#include "logo_run.h"
#include "logo_texts.h"
#include "picture_filters.h"
#include "port_choice.h"
#include "port_failure.h"
#include "prepare_dialog.h"
#include "text_logo_dialog.h"
#include "vcl_graphics.h"
#include "vcl_sysutils.h"
#include "windows1251.h"

#include <algorithm>
#include <memory>
#include <string>

TForm1* Form1 = nullptr;

namespace {

constexpr int32_t OptionLogo = 'L';

const QString CommandFailed = QStringLiteral("Ошибка выполнения команды");
const QString Succeeded = QStringLiteral("Успешно!");

QString printOptionTask(const char* value) {
    return value[0] == '0' ? QStringLiteral("Запрет печати логотипа в чеке") : QStringLiteral("Разрешение печати логотипа в чеке");
}

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { CreateComponents(); }

void TForm1::FormActivate(TObject*) {
    ComboBox1->SetItemIndex(1);  // "Разрешить логотип"
    ComboBox2->SetItemIndex(0);  // "COM1"
    ComboBox3->SetItemIndex(1);  // "19200"
}

void TForm1::Button1Click(TObject*) { Close(); }

void TForm1::Button5Click(TObject*) {
    const int rateItem = ComboBox3->ItemIndex();
    // No rate chosen (a typed text is none): the click does nothing.
    if (rateItem < 0 || rateItem >= static_cast<int>(BaudRates.size())) return;
    const int32_t baud = BaudRates[rateItem];
    const int32_t port = ComboBox2->ItemIndex() + 1;
    int32_t opened = -1;
    // The failure message may end with the operator taking a device found
    // for the port: then it is tried at once.
    for (;;) {
        RunLinkWork(this, [&] { opened = OpenPort(port, baud); });
        if (opened != -1) break;
        const QString reason = PortFailureReason(port, QString::fromLocal8Bit(PortDevicePath()), PortOpenError());
        if (!ReportPortFailure(port, reason)) return;
    }
    Button5->SetEnabled(false);
    ComboBox2->SetEnabled(false);
    ComboBox3->SetEnabled(false);
    Button2->SetEnabled(true);
    Button7->SetEnabled(true);
    Button4->SetEnabled(true);
}

void TForm1::Button2Click(TObject*) {
    OpenDialog1->SetInitialDir(GetCurrentDir());
    if (!OpenDialog1->Execute()) return;
    // Loading throws when the file cannot be loaded; the earlier picture stays.
    if (OpenDialog1->FilterIndex() == AllPicturesFilter) {
        std::unique_ptr<TGraphic> picture = LoadAnyPicture(OpenDialog1->FileName());
        if (!dynamic_cast<const TBitmap*>(picture.get())) {
            // Pictures in other formats are seldom what the printer stores
            // (colour, grey edges, transparency, any size): the operator sees
            // them prepared before anything is shown or sent. The module's
            // first choice: fitted, centred, threshold 128.
            PrepareIntoImage(picture->Image(), FirstPreparation(picture->Image().size()), OpenDialog1->FileName());
            return;
        }
        Image1->Picture()->Assign(std::move(picture));
    } else {
        Image1->Picture()->LoadFromFile(OpenDialog1->FileName());
    }
    openedPicture_ = Image1->Picture()->Graphic()->Image();
    openedName_ = OpenDialog1->FileName();
    preparation_ = FirstPreparation(openedPicture_.size());
    PictureShown();
}

void TForm1::Button6Click(TObject*) { PrepareIntoImage(openedPicture_, preparation_, openedName_); }

void TForm1::PrepareIntoImage(const QImage& picture, const logo::PrepareOptions& options, const QString& fileName) {
    PrepareDialog dialog(this, picture, options, fileName);
    if (dialog.exec() != QDialog::Accepted) return;
    openedPicture_ = picture;
    openedName_ = fileName;
    preparation_ = dialog.Options();
    // The logo itself, black dots on pure white: programmed as it is, it
    // sends exactly what the preview showed.
    Image1->Picture()->Assign(std::make_unique<TBitmap>(dialog.Logo().Picture()));
    PictureShown();
}

// The text's logo becomes the picture in Image1, as an opened picture does:
// programmed as it is, and prepared again from itself.
void TForm1::Button7Click(TObject*) {
    TextLogoDialog dialog(this, text_);
    if (dialog.exec() != QDialog::Accepted) return;
    text_ = dialog.Options();
    openedPicture_ = dialog.Logo().Picture();
    openedName_.clear();
    preparation_ = FirstPreparation(openedPicture_.size());
    Image1->Picture()->Assign(std::make_unique<TBitmap>(openedPicture_));
    PictureShown();
}

void TForm1::PictureShown() {
    Button3->SetEnabled(true);
    Button6->SetEnabled(true);
    Image1->SetHint(PrintHint(Image1->Picture()->Bitmap()->Image()));
}

void TForm1::Button3Click(TObject*) {
    TBitmap* bitmap = Image1->Picture()->Bitmap();
    const logo::UnpreparedLogo logo = logo::TakeUnprepared(bitmap->Image());
    LogoHeight = logo.rows;
    LogoWidth = std::min(bitmap->Width(), logo::AreaWidth);
    // A picture with no rows (or no bitmap at all) would program nothing:
    // saying "Успешно!" then would report a failure as success.
    if (LogoHeight == 0) {
        ShowMessage(QStringLiteral("Нет изображения для программирования"),
                    QStringLiteral("Откройте рисунок BMP кнопкой «Открыть»: в принтер ничего не отправлено."));
        return;
    }
    const std::optional<std::string> password = ToWindows1251(Edit1->Text());
    if (!password) {
        ShowMessage(QStringLiteral("Пароль содержит недопустимый символ"),
                    QStringLiteral("Пароль передаётся в кодировке Windows-1251, в которой этого символа нет. "
                                   "В принтер ничего не отправлено."));
        return;
    }
    const LogoRunOutcome outcome = ProgramLogoRows(*this, *password, logo.RowTexts());
    switch (outcome.end) {
    case LogoRunOutcome::End::AllConfirmed: ShowMessage(Succeeded); break;
    case LogoRunOutcome::End::RowFailed: ShowMessage(CommandFailed); break;
    case LogoRunOutcome::End::Cancelled: ShowMessage(InterruptedRunMessage(outcome)); break;
    }
}

void TForm1::Button4Click(TObject*) {
    ErrorCount = 0;
    Pending = 1;
    const char* value = ComboBox1->ItemIndex() == 0 ? "0" : "1";
    int32_t accepted = -1;
    const bool answered = RunPrinterCommand(
        this, printOptionTask(value), [&] { accepted = SetPrintOption(nullptr, PrinterResultsx, 0, OptionLogo, value); });
    if (!answered)
        ShowMessage(QStringLiteral("Команда прервана: ответ принтера не получен."),
                    QStringLiteral("Выполнил ли её принтер, неизвестно: нажмите «Выполнить» ещё раз."));
    else if (accepted == -1 || Form1->ErrorCount > 0)
        ShowMessage(CommandFailed);
    else
        ShowMessage(Succeeded);
}
