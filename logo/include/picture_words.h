// picture_words.h — what the window and fplogo-cli alike tell the operator
// of a logo that will not print as its picture looks and of a logo with no
// dot at all, in the same words; each program adds its own way to prepare
// the picture (the window's preparation dialog, the command line's options).
#pragma once

#include "printer_logo.h"

#include <QString>

namespace logo {

// "Напечатается не так, как выглядит: рисунок цветной, больше 432 × 96";
// empty when nothing is UNLIKE.
QString UnlikeItLooksWords(const UnlikeItLooks& unlike);

// The warning before a logo with no dot is stored.
QString BlankLogoWords();

}  // namespace logo
