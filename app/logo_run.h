// logo_run.h — what the window shows of programming a logo: the row under
// way in the progress dialog, and how the run ended.
#pragma once

#include "logo_rows.h"

#include <QString>

class ProgressDialog;

// "Строка row+1 из total" with `confirmed` rows done; callable from the
// link's thread, the dialog hears of it on the window thread.
void ShowRowUnderWay(ProgressDialog& progress, int row, int confirmed, int total);
