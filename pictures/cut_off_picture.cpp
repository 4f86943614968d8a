#include "cut_off_picture.h"

#include <cstring>

namespace {

// The bytes of a file, read only where the walk has checked they exist.
struct Bytes {
    explicit Bytes(const QByteArray& file)
        : at(reinterpret_cast<const unsigned char*>(file.constData())), size(file.size()) {}
    const unsigned char* at;
    qsizetype size;
};

bool isRestartMark(unsigned char code) { return code >= 0xD0 && code <= 0xD7; }

// Marks that stand alone, with no length after them.
bool hasNoLength(unsigned char code) { return code == 0x00 || code == 0x01 || isRestartMark(code); }

constexpr unsigned char JpegStartOfScan = 0xDA;
constexpr unsigned char JpegEndOfImage = 0xD9;

// From the first byte of a scan's coded data to the FFh of the mark that
// ends it. Inside the data FFh 00h is a coded FFh, FFh D0h..D7h a restart
// and FFh FFh fill; any other FFh xx is a mark. False when the file ends
// first.
bool skipScanData(const Bytes& b, qsizetype& i) {
    for (; i + 1 < b.size; ++i) {
        if (b.at[i] != 0xFF) continue;
        const unsigned char next = b.at[i + 1];
        if (next != 0x00 && next != 0xFF && !isRestartMark(next)) return true;
    }
    return false;
}

// A colour table of 2^(n+1) entries of three bytes follows when bit 80h of
// `flags` is set; n is its low three bits.
qsizetype gifColourTableBytes(unsigned char flags) { return flags & 0x80 ? 3 * (qsizetype{2} << (flags & 7)) : 0; }

// Sub-blocks, each a size byte and that many bytes, up to a size of 0.
// False when the file ends first.
bool skipGifSubBlocks(const Bytes& b, qsizetype& i) {
    while (i < b.size) {
        const unsigned char size = b.at[i++];
        if (size == 0) return true;
        i += size;
    }
    return false;
}

}  // namespace

bool JpegReachesItsEnd(const QByteArray& file) {
    const Bytes b(file);
    if (b.size < 2 || b.at[0] != 0xFF || b.at[1] != 0xD8) return true;
    qsizetype i = 2;
    while (true) {
        // A mark is FFh (perhaps several) and its code; bytes before it
        // that are no mark are passed over, as libjpeg passes them.
        while (i < b.size && b.at[i] != 0xFF) ++i;
        while (i < b.size && b.at[i] == 0xFF) ++i;
        if (i >= b.size) return false;
        const unsigned char code = b.at[i++];
        if (code == JpegEndOfImage) return true;
        if (hasNoLength(code)) continue;
        if (i + 2 > b.size) return false;
        const int length = b.at[i] << 8 | b.at[i + 1];
        if (length < 2) return true;  // a broken segment: the decoder says so
        if (i + length > b.size) return false;
        i += length;
        if (code == JpegStartOfScan && !skipScanData(b, i)) return false;
    }
}

bool GifReachesItsEnd(const QByteArray& file) {
    const Bytes b(file);
    if (b.size < 6 || (std::memcmp(b.at, "GIF87a", 6) != 0 && std::memcmp(b.at, "GIF89a", 6) != 0)) return true;
    constexpr qsizetype ScreenEnd = 6 + 7;  // signature, logical screen descriptor
    if (b.size < ScreenEnd) return false;
    qsizetype i = ScreenEnd + gifColourTableBytes(b.at[10]);
    while (i < b.size) {
        const unsigned char block = b.at[i++];
        if (block == 0x21) {  // an extension: its label, then sub-blocks
            ++i;
            if (!skipGifSubBlocks(b, i)) return false;
        } else if (block == 0x2C) {  // the first picture: descriptor, colour table, code size, data
            constexpr qsizetype DescriptorBytes = 9;
            if (i + DescriptorBytes > b.size) return false;
            i += DescriptorBytes + gifColourTableBytes(b.at[i + 8]) + 1;
            return skipGifSubBlocks(b, i);
        } else {
            return true;  // the trailer before any picture, or no block at all: the decoder says so
        }
    }
    return false;
}
