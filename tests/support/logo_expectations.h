// logo_expectations.h — what the printer should hold after a picture was
// programmed, worked out from the picture alone.
#pragma once

#include <QImage>
#include <string>
#include <vector>

// The "row,pixel data" texts for a picture whose pixels are given as 24-bit
// colours: only exactly white is blank, rows and columns cut to 96 x 432,
// the last width mod 8 pixels dropped.
std::vector<std::string> ExpectedRows(const QImage& picture);

// Compares the printer's stored logo (its 432 x 96 PNG, black = dot) with the
// picture's top-left corner; returns the first difference, or "" if none.
std::string CompareStoredLogo(const QImage& storedPng, const QImage& picture);
