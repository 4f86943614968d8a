// The Windows codes the file readers and writers and the serial port end in,
// each with the errno that means the same to the operator.
#include "system_errors.h"

#include <windows.h>

#include <cerrno>
#include <iterator>

namespace errors {
namespace {

constexpr WindowsCode Codes[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_BAD_DEVICE, ENOTTY},
    {ERROR_NOT_READY, EAGAIN},
    {ERROR_OPERATION_ABORTED, EINTR},
    {ERROR_SEM_TIMEOUT, ETIMEDOUT},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    // A device that went away: a USB adapter pulled out while open.
    {ERROR_DEVICE_REMOVED, ENODEV},
    {ERROR_DEVICE_NOT_CONNECTED, ENXIO},
    {ERROR_GEN_FAILURE, EIO},
    {ERROR_BAD_COMMAND, EIO},
};

}  // namespace

int FromWindows(unsigned long code) {
    for (const WindowsCode& known : Codes)
        if (known.code == code) return known.error;
    return OtherWindowsError;
}

const WindowsCode* WindowsCodes(std::size_t& count) {
    count = std::size(Codes);
    return Codes;
}

}  // namespace errors
