// logo_pictures.h — small pictures with known pixels for the logo module's
// tests, and the logo's dots written out as text to compare with.
#pragma once

#include <QImage>
#include <QRect>
#include <map>
#include <string>
#include <vector>

#include "printer_logo.h"

// A picture whose pixel (x, y) is COLOURS[ROWS[y][x]]; every row as long as
// the first. FORMAT is the QImage format it is made in.
QImage PictureFromText(const std::vector<std::string>& rows, const std::map<char, QRgb>& colours,
                       QImage::Format format = QImage::Format_ARGB32);

// A picture of SIZE in one colour.
QImage SolidPicture(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32);

// The dots of LOGO inside REGION, a text a row: '#' a dot, '.' blank.
std::vector<std::string> DotsAsText(const logo::LogoBits& logo, QRect region);

// The number of dots of LOGO outside REGION.
int DotsOutside(const logo::LogoBits& logo, QRect region);
