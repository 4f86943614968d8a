// vcl_graphics.h — pictures, bitmaps and their canvas.
//
// A TPicture holds one graphic, chosen by the file's extension when it is
// loaded: a bitmap (.bmp), an icon (.ico) or a metafile (.wmf, .emf).
// LoadAnyPicture reads every other format Qt reads here as well, by the
// file's contents, into a graphic of its own kind (TRasterPicture).
#pragma once

#include "vcl_classes.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TGraphic : public TObject {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Draw(QPainter& painter) const = 0;
    virtual void LoadFromFile(const QString& fileName) = 0;
    // The picture's pixels; a null image for a graphic that has none.
    virtual const QImage& Image() const = 0;
};

class TBitmap : public TGraphic {
public:
    TBitmap() = default;
    explicit TBitmap(QImage image) : image_(std::move(image)) {}
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void Draw(QPainter& painter) const override { painter.drawImage(0, 0, image_); }
    // Loads a Windows BMP file. Throws EFOpenError when the file cannot be
    // read and EInvalidGraphic when its contents are not a sound BMP.
    void LoadFromFile(const QString& fileName) override;

    const QImage& Image() const override { return image_; }

private:
    QImage image_;
};

// A picture in one of the formats Qt's image reader knows (PNG, JPEG, GIF,
// ...), read through the safe reader by what the file holds. It is not a
// bitmap: TPicture::Bitmap gives an empty one for it.
class TRasterPicture : public TGraphic {
public:
    explicit TRasterPicture(QImage image = QImage()) : image_(std::move(image)) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void Draw(QPainter& painter) const override { painter.drawImage(0, 0, image_); }
    void LoadFromFile(const QString& fileName) override;
    const QImage& Image() const override { return image_; }

protected:
    QImage image_;
};

// An icon: a file named .ico is read as an icon and nothing else.
class TIcon : public TRasterPicture {
public:
    void LoadFromFile(const QString& fileName) override;
};

// Windows metafiles are a known kind of picture, but nothing here can read
// them: loading one fails with a clear message.
class TMetafile : public TGraphic {
public:
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void Draw(QPainter&) const override {}
    void LoadFromFile(const QString& fileName) override;
    const QImage& Image() const override { return none_; }

private:
    QImage none_;
};

class TPicture : public TObject {
public:
    // Loads a file, choosing the kind of graphic by its extension (any letter
    // case). On any failure it throws and keeps the graphic it had.
    void LoadFromFile(const QString& fileName);
    // Holds `graphic` from now on.
    void Assign(std::unique_ptr<TGraphic> graphic);

    // The graphic as a bitmap. When the picture holds no bitmap this is an
    // empty bitmap (0 x 0) of its own; the graphic shown is left as it is.
    TBitmap* Bitmap();

    const TGraphic* Graphic() const { return graphic_.get(); }

    // Called after every change of the graphic (the image repaints).
    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> graphic_;
    TBitmap emptyBitmap_;
};

// The extensions, in lower case, of every picture format Qt's image reader
// knows here: the formats LoadAnyPicture reads.
QStringList AnyPictureExtensions();

// Reads a picture file of any of those formats, the format taken from what
// the file holds, whatever its name (any_picture.h): a BMP becomes a
// TBitmap, read exactly as TBitmap::LoadFromFile reads it (its structure
// checked before it is decoded), any other a TRasterPicture. Throws as
// TBitmap::LoadFromFile does.
std::unique_ptr<TGraphic> LoadAnyPicture(const QString& fileName);
