// vcl_forms.h — the application object and forms.
#pragma once

#include "vcl_classes.h"

#include <QApplication>
#include <QTranslator>
#include <QWidget>
#include <memory>
#include <vector>

class TComponent;  // owners are not modelled: the form owns its controls

// A top-level window. It raises OnActivate the first time it becomes the
// active window only: coming back to it from a message box, a dialog or
// another application does not raise it again.
class TForm : public QWidget, public TObject {
public:
    explicit TForm(TComponent* owner);
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The border of the program's one window: an ordinary window (on the
    // taskbar, in Alt+Tab) of fixed size, with a minimise and a close button.
    void SetFixedWindowBorder();
    // The size of the area inside the border; the window cannot be resized.
    void SetClientSize(int width, int height) { setFixedSize(width, height); }
    // Whether the first activation has happened (OnActivate was raised).
    bool Activated() const { return activated_; }
    // Closes the form; closing the main form ends the application.
    void Close() { close(); }
    TNotifyEvent OnActivate;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool activated_ = false;
    bool centred_ = false;
};

class TApplication : public TObject {
public:
    // Qt's own texts (dialog buttons, the file dialog) are Russian, like the
    // rest of the tool, whatever the system's locale.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize() {}
    // Creates a form, stores it in `reference`; the first becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference) {
        reference = new Form(nullptr);
        adopt(reference);
    }
    TForm* MainForm() const { return mainForm_; }
    // Shows the main form and runs the message loop until it has been closed.
    void Run();
    // Shows an exception's message (and detail) in a message box.
    void ShowException(const std::exception& error);
    // Destroys every form now instead of at the end; the next form created
    // becomes the main form. For programs that create several in turn.
    void FreeForms();
    // Called by a form when it has been closed.
    void FormClosed(TForm* form);

private:
    void adopt(TForm* form);

    // Qt's file dialog writes file dates in the system's locale, which Qt on
    // Linux reads from LC_ALL, LC_TIME or LANG once: Russian is named before
    // the application object exists (a member constructed before qt_).
    struct RussianDates {
        RussianDates();
        // Once Qt has read them: the C library's categories from the
        // operator's environment, LC_TIME as it was.
        void GiveTheCLibraryBack() const;
        QByteArray operatorsTime;
        bool operatorsTimeSet = false;
    };
    RussianDates dates_;
    QApplication qt_;
    QTranslator qtTexts_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The one application object; set while a TApplication exists.
extern TApplication* Application;
