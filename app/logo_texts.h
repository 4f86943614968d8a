// logo_texts.h — how the tool speaks of a logo to the operator: the share
// of its dots, and how the picture in Image1 will print.
#pragma once

#include <QImage>
#include <QString>

// `dots` of `of` as a whole percentage, "18 %". A few dots never read as
// none, nor nearly all as all: "менее 1 %", "более 99 %".
QString DotShareText(int dots, int of);

// Image1's one-line hint for `picture` taken as it is, as "Программировать"
// sends it: the size sent and the share of dots; when it will not print as
// it looks, how (in fplogo-cli's words) and that "Подготовить…" shows what
// will; when it holds no dot, that it is blank and how to get dots.
QString PrintHint(const QImage& picture);
