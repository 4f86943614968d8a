// regular_file.h — the one way fplogo reads a file a person or another
// program may have put anything in its place: the settings files, the
// pictures, the password file.
//
// Principles of operation
// - Opened for reading without blocking: a FIFO with no writer, a device or
//   a pipe put where a file should be never holds the program up.
// - Judged on the open descriptor, never again by its name, so that what is
//   judged is what is read: only a regular (disk) file passes, of at most
//   the caller's bound in bytes; whether only its owner may read it is asked
//   of the same descriptor.
// - Errors are error numbers (errno values, on Windows too), for the one
//   table that says them in Russian.
// - Plain C++ on POSIX or Win32, no allocation: the serial layer reads its
//   port mapping through it on its way to opening a port.
#pragma once

#include <cstdint>

namespace files {

// What stands at a name: a regular file, or what it is instead.
enum class Kind { Regular, Folder, Fifo, Pipe, Device, Socket, Other };

// POSIX: the kind of a file of this st_mode (Windows has no such mode).
Kind KindOfMode(unsigned mode);

// Whether only this user may read or change a file.
enum class Privacy {
    OwnerOnly,     // this user's, closed to everybody else
    OtherOwner,    // another user's file
    OpenToOthers,  // this user's, but others may read or change it (POSIX: its mode; Windows: it lies outside the
                   // user's profile)
};

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens PATH (POSIX: the system's bytes; Windows: UTF-8) for reading and
    // checks the open file. 0 when it is a regular file of at most LIMIT
    // bytes; else the error number, and nothing stays open: the system's own
    // when the open fails, EISDIR for a folder, EINVAL for anything else that
    // is not a regular file (What() says what), EFBIG for a file over LIMIT
    // (Size() says how long).
    int Open(const char* path, int64_t limit);

    bool IsOpen() const { return descriptor_ >= 0; }
    Kind What() const { return kind_; }
    // The length when it was opened.
    int64_t Size() const { return size_; }

    // Reads COUNT bytes at OFFSET, fewer only where the file ends; GOT says
    // how many. 0 or the error number.
    int ReadAt(int64_t offset, char* into, int64_t count, int64_t& got) const;

    // Reads the whole file into INTO from its start. 0 with LENGTH its length;
    // EFBIG when it holds more than CAPACITY (it may have grown since it was
    // opened); else the error number.
    int ReadAll(char* into, int64_t capacity, int64_t& length) const;

    // Asked of the open file.
    Privacy WhoMayRead() const;
    // The permission bits and the owner's user id (POSIX), for telling the
    // operator; 0 on Windows.
    unsigned Mode() const { return mode_; }
    unsigned Owner() const { return owner_; }

    // The open file: a POSIX descriptor, or a C runtime descriptor on
    // Windows. It stays owned by this object.
    int Descriptor() const { return descriptor_; }

private:
    void Close();
    // Closes what is open and forgets what was said of it.
    void Reset();

    int descriptor_ = -1;
    Kind kind_ = Kind::Other;
    int64_t size_ = 0;
    unsigned mode_ = 0;
    unsigned owner_ = 0;
};

}  // namespace files
