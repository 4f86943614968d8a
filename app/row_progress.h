// row_progress.h — what the window's progress dialog shows while a logo is
// programmed: the row under way and the rows confirmed so far. How the run
// ended is Button3Click's to tell (printing::LogoRunOutcome).
#pragma once

class ProgressDialog;

// "Строка row+1 из total" with `confirmed` rows done; callable from the
// link's thread, the dialog hears of it on the window thread.
void ShowRowUnderWay(ProgressDialog& progress, int row, int confirmed, int total);
