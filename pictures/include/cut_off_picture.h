// cut_off_picture.h — telling a JPEG or GIF file that ends too early.
//
// Qt's JPEG and GIF readers decode a file cut off in the middle of its
// picture without a word: the part that is missing comes out grey or in the
// background colour, and the operator would program half a logo. These walk
// the file's own structure to where the picture ends.
#pragma once

#include <QByteArray>

// True when the file holds a JPEG's end-of-image mark after its scans.
// Bytes after that mark do not matter. A file that does not start as a
// JPEG is not judged here (true): the decoder refuses it.
bool JpegReachesItsEnd(const QByteArray& file);

// True when the file holds the whole of a GIF's first picture (the one
// that is decoded): every block up to the end of its data. A file that
// does not start as a GIF is not judged here (true).
bool GifReachesItsEnd(const QByteArray& file);
