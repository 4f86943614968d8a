#include "vcl_forms.h"

#include "vcl_dialogs.h"

#include <QCloseEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>

#include <clocale>

TApplication* Application = nullptr;

void DispatchEvent(const TNotifyEvent& handler, TObject* sender) {
    try {
        handler(sender);
    } catch (const std::exception& error) {
        if (Application)
            Application->ShowException(error);
        else
            ShowMessage(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowMessage(QStringLiteral("Неизвестная ошибка"));
    }
}

TForm::TForm(TComponent*) : QWidget(nullptr) { setAttribute(Qt::WA_DeleteOnClose, false); }

void TForm::SetFixedWindowBorder() {
    // A tool window is a palette: Windows gives it no taskbar button and no
    // Alt+Tab entry, and an X desktop types it _NET_WM_WINDOW_TYPE_UTILITY and
    // keeps it off both as well. The program's only window is an ordinary one,
    // still of fixed size: no maximise box, and a frame that does not resize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

bool TForm::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        if (OnActivate) DispatchEvent(OnActivate, this);
    }
    return handled;
}

void TForm::showEvent(QShowEvent* e) {
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(e);
}

void TForm::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (e->isAccepted() && Application) Application->FormClosed(this);
}

TApplication::RussianDates::RussianDates() {
    // LC_ALL would override LC_TIME: what it says for the rest moves to LANG,
    // which every other category still follows.
    if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    operatorsTime = qgetenv("LC_TIME");
    operatorsTimeSet = qEnvironmentVariableIsSet("LC_TIME");
    qputenv("LC_TIME", "ru_RU.UTF-8");
}

void TApplication::RussianDates::GiveTheCLibraryBack() const {
    // Qt has taken its dates from LC_TIME, with its own locale data. The C
    // library took every category from the environment at once, and where
    // ru_RU.UTF-8 is not installed it took none and stayed "C" (the
    // window's title then reached older window managers as mojibake): it is
    // set again from the operator's own environment.
    if (operatorsTimeSet)
        qputenv("LC_TIME", operatorsTime);
    else
        qunsetenv("LC_TIME");
#ifndef _WIN32  // Qt on Windows leaves the C library as it is
    std::setlocale(LC_ALL, "");
#endif
}

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv) {
    dates_.GiveTheCLibraryBack();
    // The main form is a tool window, which Qt does not count as a last
    // window: the application ends when the main form closes, explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    // Qt's own folder on Linux; beside the program where Qt comes with it
    // (Windows). Missing translations (the package not installed) leave Qt's
    // English.
    if (qtTexts_.load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qtTexts_.load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), QCoreApplication::applicationDirPath()))
        QApplication::installTranslator(&qtTexts_);
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

void TApplication::adopt(TForm* form) {
    forms_.emplace_back(form);
    if (!mainForm_) mainForm_ = form;
}

void TApplication::FreeForms() {
    mainForm_ = nullptr;
    forms_.clear();
}

void TApplication::Run() {
    if (!mainForm_) return;
    mainForm_->show();
    // A tool window is not always given the focus by the window manager (and
    // there may be none); the main form asks for it, as it would on start.
    mainForm_->activateWindow();
    QApplication::exec();
}

void TApplication::FormClosed(TForm* form) {
    if (form == mainForm_) QApplication::quit();
}

void TApplication::ShowException(const std::exception& error) {
    if (const auto* vclError = dynamic_cast<const Exception*>(&error))
        ShowMessage(vclError->Message(), vclError->Detail());
    else
        ShowMessage(QString::fromUtf8(error.what()));
}
