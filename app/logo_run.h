// logo_run.h — programming the logo: one logo-row command a row, off the
// window thread, with the progress dialog and its "Отмена".
#pragma once

#include <QString>
#include <string>
#include <vector>

class TForm1;

struct LogoRunOutcome {
    enum class End { AllConfirmed, RowFailed, Cancelled };
    End end;
    int confirmed;  // rows the printer answered without an error
    int total;
};

// Sends rows[r] as logo row r, for r = 0, 1, ..., each with the form's
// ErrorCount cleared and Pending set before it and ErrorCount read after it.
// Stops at the first row that is refused or reported as failed (its message
// already shown by PrinterResultsx), or when the operator cancels: then the
// row in progress is abandoned and nothing more is sent.
LogoRunOutcome ProgramLogoRows(TForm1& form, const std::string& password, const std::vector<std::string>& rows);

// "Программирование прервано: подтверждено N из M строк."
QString InterruptedRunMessage(const LogoRunOutcome& outcome);
