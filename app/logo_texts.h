// logo_texts.h — how the tool speaks of a logo to the operator: the share
// of its dots, and how the picture in Image1 will print.
#pragma once

#include <QImage>
#include <QString>

// `dots` of `of` as a whole percentage, "18 %". A few dots never read as
// none, nor nearly all as all: "менее 1 %", "более 99 %".
QString DotShareText(int dots, int of);

// Image1's one-line hint for `picture` taken as it is, as "Программировать"
// sends it: the size sent and the share of dots, and, when it will not print
// as it looks, that "Подготовить…" shows what will.
QString PrintHint(const QImage& picture);
