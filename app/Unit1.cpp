// Unit1.cpp — the main window's command handlers: connect, open a picture,
// program it row by row, set the logo print option, close.
#include "Unit1.h"

#include <network_names.h>

#include "command_run.h"
#include "default_password.h"
#include "device_offer.h"
#include "failure_hints.h"
#include "interrupted_run.h"
#include "link_work.h"
#include "row_run.h"
#include "row_progress.h"
#include "logo_texts.h"
#include "picture_filters.h"
#include "port_choice.h"
#include "port_failure.h"
#include "prepare_dialog.h"
#include "progress_dialog.h"
#include "remembered_setup.h"
#include "settings_warning.h"
#include "text_logo_dialog.h"
#include "vcl_graphics.h"
#include "vcl_sysutils.h"
#include "windows1251.h"

#include <QFileInfo>
#include <cerrno>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

TForm1* Form1 = nullptr;

namespace {

const QString CommandFailed = QStringLiteral("Ошибка выполнения команды");
const QString Succeeded = QStringLiteral("Успешно!");

QString PrintOptionTask(const char* value) {
    return value[0] == '0' ? QStringLiteral("Запрет печати логотипа в чеке")
                           : QStringLiteral("Разрешение печати логотипа в чеке");
}

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { CreateComponents(); }

void TForm1::FormActivate(TObject*) {
    ComboBox1->SetItemIndex(1);  // "Разрешить логотип"
    // Those of the last connection, else "COM1" and "19200".
    ComboBox2->SetItemIndex(RememberedPort() - 1);
    const int32_t baud = RememberedBaud();
    ComboBox3->SetItemIndex(
        static_cast<int>(std::find(std::begin(SupportedBaudRates), std::end(SupportedBaudRates), baud) -
                         std::begin(SupportedBaudRates)));
    // What the password field took silently is said once, now that the
    // window is there to say it.
    for (const SettingWarning& warning : PasswordWarnings()) ShowMessage(warning.text, warning.detail);
    if (const std::optional<SettingWarning> warning = SettingsFileWarning())
        ShowMessage(warning->text, warning->detail);
}

void TForm1::Button1Click(TObject*) { Close(); }

void TForm1::Button5Click(TObject*) {
    const int rateItem = ComboBox3->ItemIndex();
    // No rate chosen (a typed text is none): the click does nothing.
    if (rateItem < 0 || rateItem >= static_cast<int>(std::size(SupportedBaudRates))) return;
    int port = ComboBox2->ItemIndex() + 1;
    // A device or a serial server typed in for the port gets the offer to
    // become a COM name; a server's name that cannot be read is said as such.
    const QString typed = ComboBox2->Text().trimmed();
    const std::string device = typed.toStdString();
    if (port == 0 && comm::ReadDeviceName(device.c_str(), nullptr) == comm::DeviceNameKind::Malformed) {
        ShowMessage(QStringLiteral("Невозможно подключить порт"), messages::DeviceFailureReason(typed, 0, 0));
        return;
    }
    if (port == 0 && messages::IsDeviceName(device)) {
        if (!messages::DeviceNamed(device, comm::SurveyPorts(DeviceRoots()))) {
            ShowMessage(QStringLiteral("Невозможно подключить порт"), messages::DeviceFailureReason(typed, ENOENT, 0));
            return;
        }
        port =
            OfferDeviceAsComPort(QStringLiteral("Устройству %1 не сопоставлен ни один порт COM").arg(typed),
                                 QStringLiteral("Окно подключается к портам COM1–COM8, а не к устройствам."), device);
        if (port == 0) return;
        ComboBox2->SetItemIndex(port - 1);
    }
    Connect(port, SupportedBaudRates[rateItem]);
}

bool TForm1::Connect(int32_t port, int32_t baud) {
    int32_t opened = -1;
    // The failure message may end with the operator taking a device found
    // for the port: then it is tried at once.
    for (;;) {
        RunLinkWork(this, [&] { opened = OpenPort(port, baud); });
        if (opened != -1) break;
        const QString reason = messages::PortFailureReason(port, QString::fromUtf8(PortDevicePath()), PortOpenError(),
                                                           PortOpenNativeError());
        if (!ReportPortFailure(port, reason)) return false;
    }
    ShowConnected(port, baud);
    RememberConnection(port, baud);
    return true;
}

void TForm1::ShowConnected(int32_t port, int32_t baud) {
    Button5->SetEnabled(false);
    ComboBox2->SetEnabled(false);
    ComboBox3->SetEnabled(false);
    Button2->SetEnabled(true);
    Button4->SetEnabled(true);
    // A printer that does not answer here may answer elsewhere: the search
    // stays open, and gives this port up before it starts.
    Button7->SetEnabled(true);
    // A picture opened or a text logo made before connecting, or before the
    // device was lost, can be programmed now.
    if (!openedPicture_.isNull()) Button3->SetEnabled(true);
    connectedPort_ = port;
    connectedBaud_ = baud;
    ShowStatus(ConnectedStatus(port, QString::fromUtf8(PortDevicePath()), baud));
}

void TForm1::ShowNotConnected() {
    Button5->SetEnabled(true);
    ComboBox2->SetEnabled(true);
    ComboBox3->SetEnabled(true);
    Button2->SetEnabled(false);
    Button3->SetEnabled(false);
    Button4->SetEnabled(false);
    Button7->SetEnabled(true);
    connectedPort_ = 0;
    connectedBaud_ = 0;
    ShowStatus(StatusLine{});
}

void TForm1::ShowStatus(const StatusLine& line) {
    // As far as the buttons' right edge, 8 pixels short of the window's.
    const int room = width() - Label5->x() - 8;
    Label5->SetCaption(FittedLine(line, Label5->fontMetrics(), room));
    Label5->setToolTip(line.Whole());
}

QString TForm1::FailureHintFor(int failedRow, int totalRows) const {
    return messages::FailureHint({LastResult.Status, PortLost(), failedRow, totalRows, connectedPort_,
                                  QString::fromUtf8(PortDevicePath()), connectedBaud_});
}

void TForm1::AfterFailure() {
    if (PortLost()) ShowNotConnected();
}

void TForm1::Button2Click(TObject*) {
    const QString folder = RememberedFolder();
    OpenDialog1->SetInitialDir(folder.isEmpty() ? GetCurrentDir() : folder);
    if (!OpenDialog1->Execute()) return;
    RememberFilter(OpenDialog1->FilterIndex());
    // Loading throws when the file cannot be loaded; the earlier picture stays.
    if (OpenDialog1->FilterIndex() == AllPicturesFilter) {
        std::unique_ptr<TGraphic> picture = LoadAnyPicture(OpenDialog1->FileName());
        const logo::PictureFormat format =
            dynamic_cast<const TBitmap*>(picture.get()) ? logo::PictureFormat::bmp : logo::PictureFormat::other;
        // The rule fplogo-cli follows too: what needs preparing is seen
        // prepared before anything is shown or sent.
        if (const std::optional<logo::PrepareOptions> first =
                logo::PreparationWithoutOptions(picture->Image().size(), format)) {
            PictureOpened(OpenDialog1->FileName());
            PrepareIntoImage(picture->Image(), *first, OpenDialog1->FileName());
            return;
        }
        Image1->Picture()->Assign(std::move(picture));
    } else {
        // The "BMP файл" filter opens BMP files alone, taken as they are
        // (logo::PreparationWithoutOptions of a BMP).
        try {
            Image1->Picture()->LoadFromFile(OpenDialog1->FileName());
        } catch (const EInvalidGraphic& refusal) {
            if (!OpensOnlyThroughAllPictures(OpenDialog1->FileName())) throw;
            const QString howTo = QStringLiteral("Чтобы открыть такой рисунок, выберите «Все изображения»");
            throw EInvalidGraphic(refusal.Message(),
                                  refusal.Detail().isEmpty() ? howTo : refusal.Detail() + QLatin1Char('\n') + howTo);
        }
    }
    PictureOpened(OpenDialog1->FileName());
    openedPicture_ = Image1->Picture()->Graphic()->Image();
    openedName_ = OpenDialog1->FileName();
    preparation_ = logo::FirstPreparation(openedPicture_.size());
    PictureShown();
}

void TForm1::PictureOpened(const QString& fileName) { RememberFolder(QFileInfo(fileName).absolutePath()); }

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
void TForm1::Button8Click(TObject*) {
    TextLogoDialog dialog(this, text_);
    if (dialog.exec() != QDialog::Accepted) return;
    text_ = dialog.Options();
    openedPicture_ = dialog.Logo().Picture();
    openedName_.clear();
    preparation_ = logo::FirstPreparation(openedPicture_.size());
    Image1->Picture()->Assign(std::make_unique<TBitmap>(openedPicture_));
    PictureShown();
}

void TForm1::PictureShown() {
    // A text logo may be made before connecting; it is sent once connected.
    Button3->SetEnabled(connectedPort_ != 0);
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
    const std::optional<std::string> password = text::ToWindows1251(Edit1->Text());
    if (!password) {
        ShowMessage(QStringLiteral("Пароль содержит недопустимый символ"),
                    QStringLiteral("Пароль передаётся в кодировке Windows-1251, в которой этого символа нет. "
                                   "В принтер ничего не отправлено."));
        return;
    }
    const std::vector<std::string> rows = logo.RowTexts();
    const int total = static_cast<int>(rows.size());
    ProgressDialog progress(this);
    ShowRowUnderWay(progress, 0, 0, total);
    // Runs on the link's thread, once a row, top row first: the row goes to
    // the printer with LoadLogoRow, its result comes back to PrinterResultsx,
    // which judges it once, and the run goes on by that judgement.
    auto sendRow = [&](int row) {
        ErrorCount = 0;
        Pending = 1;
        LastJudgement = {};
        const int32_t accepted = LoadLogoRow(nullptr, PrinterResultsx, 0, password->c_str(), row,
                                             rows[static_cast<std::size_t>(row)].c_str());
        return printing::RowSent{accepted, LastResult.Status, LastJudgement.verdict};
    };
    auto showNextRow = [&](const printing::LogoRunOutcome& sofar) {
        if (sofar.confirmed < total) ShowRowUnderWay(progress, sofar.confirmed, sofar.confirmed, total);
    };
    printing::LogoRunOutcome outcome;
    RunLinkWork(this, [&] { outcome = printing::RunLogoRows(total, sendRow, showNextRow); },
                {&progress, std::chrono::milliseconds{0}});
    switch (outcome.end) {
    case printing::LogoRunOutcome::End::AllConfirmed: ShowMessage(Succeeded); break;
    case printing::LogoRunOutcome::End::RowFailed:
        ShowMessage(CommandFailed, FailureHintFor(outcome.confirmed, outcome.total));
        AfterFailure();
        break;
    case printing::LogoRunOutcome::End::Cancelled: {
        // A row sent whole whose reply was no longer awaited may be stored.
        const messages::InterruptedRun run{outcome.confirmed, outcome.total, outcome.sent > outcome.confirmed,
                                           messages::HintFor::window};
        ShowMessage(messages::InterruptedRunHeadline(run), messages::InterruptedRunHint(run));
        break;
    }
    }
}

void TForm1::Button4Click(TObject*) {
    ErrorCount = 0;
    Pending = 1;
    const char* value = ComboBox1->ItemIndex() == 0 ? "0" : "1";
    int32_t accepted = -1;
    const bool answered = RunPrinterCommand(this, PrintOptionTask(value), [&] {
        accepted = SetPrintOption(nullptr, PrinterResultsx, 0, LogoPrintOption, value);
    });
    if (!answered)
        ShowMessage(QStringLiteral("Команда прервана: ответ принтера не получен."),
                    QStringLiteral("Выполнил ли её принтер, неизвестно: нажмите «Выполнить» ещё раз."));
    else if (accepted == -1 || Form1->ErrorCount > 0) {
        ShowMessage(CommandFailed, accepted == -1 ? QString() : FailureHintFor(-1, 0));
        AfterFailure();
    } else
        ShowMessage(Succeeded);
}
