/*
 * Maps a Kind to a string literal the caller must not free, without a default label, so compilers
 * can flag an unhandled enumerator.
 */
#include "whole_file.h"

namespace files {

const char* KindWords(Kind kind) {
    switch (kind) {
    case Kind::Folder: return "это папка";
    case Kind::Fifo: return "это именованный канал (FIFO)";
    case Kind::Pipe: return "это именованный канал";
    case Kind::Device: return "это устройство";
    case Kind::Socket: return "это сокет";
    case Kind::Regular:
    case Kind::Other: break;
    }
    return "это не обычный файл";
}

}  // namespace files
