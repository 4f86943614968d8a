// picture_filters.h — what the file-open dialog offers: "BMP файл" first
// (the default), then "Все изображения", every format Qt reads here.
#pragma once

#include <QString>

// The filter text of OpenDialog1, "description|pattern;pattern|...".
QString PictureFilter();

// The position of "Все изображения" in it, counted from 1 as
// TOpenDialog::FilterIndex counts.
constexpr int AllPicturesFilter = 2;
