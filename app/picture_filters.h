// picture_filters.h — what the file-open dialog offers: "BMP файл" first
// (the default), then "Все изображения", every format Qt reads here.
#pragma once

#include <QString>

// The filter text of OpenDialog1, "description|pattern;pattern|...".
QString PictureFilter();

// The position of "Все изображения" in it, counted from 1 as
// TOpenDialog::FilterIndex counts.
constexpr int AllPicturesFilter = 2;

// The filter last used, kept across runs in the per-user settings file
// ("filter=bmp" or "filter=all"); the first, "BMP файл", when none is kept.
int RememberedFilter();
// Keeps `index` as the filter last used. Nothing is said when the file
// cannot be written: the dialog then simply starts with "BMP файл".
void RememberFilter(int index);

// True when the file names a picture of a format that "BMP файл" does not
// open and "Все изображения" does (a PNG, a JPEG, ...).
bool OpensOnlyThroughAllPictures(const QString& fileName);
