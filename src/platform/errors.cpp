// SPDX-License-Identifier: MIT
#include "platform/errors.h"

#include <cerrno>

namespace gv {

// Folds errno values into the error numbers of FatalError, so several causes share one: ENOSPC,
// EDQUOT and EFBIG all give 61. A value without a case, such as EINVAL, gives 57.
int ErrorNumberFromErrno(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::kDiskFull;
    case EACCES:
    case EROFS:
    case EPERM: return err::kPermissionDenied;
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case EIO: return err::kDeviceIo;
    case ENOMEM: return err::kOutOfMemory;
    case ENXIO:
    case ENODEV: return err::kDeviceUnavailable;
    case EBUSY:
    case ETXTBSY:
    case EISDIR: return err::kPathFileAccess;
    default: return err::kDeviceIo;
  }
}

}  // namespace gv
