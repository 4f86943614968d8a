// Unit1.h — the main window of the logo programming tool.
#pragma once

#include "printer_link.h"
#include "printer_logo.h"
#include "row_run.h"
#include "status_line.h"
#include "vcl_classes.h"
#include "vcl_dialogs.h"
#include "vcl_extctrls.h"
#include "vcl_forms.h"
#include "vcl_stdctrls.h"

#include <cstdint>

class TForm1 : public TForm {
public:
    // Components of the form description; the form owns them.
    TGroupBox* GroupBox1;
    TImage* Image1;
    TButton* Button1;
    TButton* Button2;
    TComboBox* ComboBox1;
    TLabel* Label1;
    TButton* Button3;
    TButton* Button4;
    TOpenDialog* OpenDialog1;
    TComboBox* ComboBox2;
    TLabel* Label2;
    TLabel* Label3;
    TComboBox* ComboBox3;
    TButton* Button5;
    TLabel* Label4;
    TEdit* Edit1;
    TButton* Button6;
    TButton* Button7;  // "Найти принтер"
    TLabel* Label5;    // what the window is connected to
    TButton* Button8;  // "Текст…"

    // Written by PrinterResultsx and the command handlers.
    int32_t ErrorCount = 0;
    int32_t Pending = 0;
    RetData LastResult{};
    printing::ReplyJudgement LastJudgement{};  // of LastResult
    int32_t LogoHeight = 0;
    int32_t LogoWidth = 0;

    explicit TForm1(TComponent* Owner);

    void FormActivate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void Button8Click(TObject* Sender);

private:
    // Builds the components, their settings and the event bindings.
    void CreateComponents();
    // Runs "Подготовка логотипа" on `picture`; on OK the prepared logo goes
    // into Image1, and the picture and the options chosen are where the next
    // preparation starts. On "Отмена" nothing changes.
    void PrepareIntoImage(const QImage& picture, const logo::PrepareOptions& options, const QString& fileName);
    // A picture has come into Image1: it can be programmed and prepared, and
    // the hint says how it will print.
    void PictureShown();
    // The states Connected (to COM<port> at `baud`) and Not connected: which
    // controls are enabled, and the line that says what the window is
    // connected to.
    void ShowConnected(int32_t port, int32_t baud);
    // Opens COM<port> at `baud` as "Подключить" does, telling why it did not
    // open; connected, the port and the rate are kept for the next start.
    bool Connect(int32_t port, int32_t baud);
    // A picture was opened from `fileName`: its folder is where the next
    // "Открыть" starts, in this run and the next.
    void PictureOpened(const QString& fileName);
    void ShowNotConnected();
    // Label5 says `line`, the device shortened when the line would run past
    // the window's edge; the whole line is its tooltip.
    void ShowStatus(const StatusLine& line);
    // What to add under "Ошибка выполнения команды" for the command that
    // just failed; `failedRow` and `totalRows` for a logo run, -1 and 0 else.
    QString FailureHintFor(int failedRow, int totalRows) const;
    // After a failed command: a device that has gone leaves the window not
    // connected, ready for "Подключить" once it is back.
    void AfterFailure();

    // The picture as it was opened, and the options last chosen for it: a
    // preparation always starts from the picture itself, not from the logo
    // an earlier preparation made of it.
    QImage openedPicture_;
    QString openedName_;
    logo::PrepareOptions preparation_;
    int32_t connectedPort_ = 0;
    int32_t connectedBaud_ = 0;
    // What "Текст…" last drew, where it starts next time.
    logo::TextLogoOptions text_;
};

extern TForm1* Form1;

// The result callback of every command the tool issues.
void PrinterResultsx(RetData& result);
