/*
 * Implements locks, renames and names with Linux system calls. FileLocks keeps one descriptor open
 * for its whole life and locks byte N of the file for number N, whatever the file contains. The
 * locks belong to the open file description and not to the process, which is why two objects in
 * one process exclude each other.
 */
#include "base/platform.h"

#include "base/error.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace merkana {

namespace {

// Reads errno, so it has to be called before anything else can change it.
Error lastError(const QString& path) {
    const bool denied = errno == EACCES || errno == EPERM || errno == EROFS;
    return Error(denied ? ErrorCode::accessDenied : ErrorCode::cannotCreate, path + ": " + qt_error_string(errno));
}

flock byteRange(short type, qint64 first, qint64 last) {
    // Members not named here are zero, as the F_OFD commands demand of l_pid.
    return {.l_type = type, .l_whence = SEEK_SET, .l_start = first, .l_len = last - first + 1};
}

} // namespace

FileLocks::FileLocks(const QString& path)
    : handle_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (handle_ < 0)
        throw lastError(path);
}

FileLocks::~FileLocks() {
    ::close(int(handle_));
}

bool FileLocks::tryLock(qint64 number) {
    flock range = byteRange(F_WRLCK, number, number);
    if (::fcntl(int(handle_), F_OFD_SETLK, &range) == 0)
        return true;
    // Either code means that another holder has the byte, which is an ordinary answer and no
    // failure.
    if (errno == EAGAIN || errno == EACCES)
        return false;
    throw Error(ErrorCode::accessDenied, qt_error_string(errno));
}

void FileLocks::unlock(qint64 number) {
    flock range = byteRange(F_UNLCK, number, number);
    ::fcntl(int(handle_), F_OFD_SETLK, &range);
}

std::vector<qint64> FileLocks::heldByOthers(qint64 first, qint64 last) const {
    // Ends the recursion below. It also keeps an empty range from the system, to which a length of
    // 0 means everything up to the end of the file.
    if (first > last)
        return {};
    // Asking about a write lock finds read and write locks alike; those of this object do not
    // conflict and are not reported.
    flock found = byteRange(F_WRLCK, first, last);
    if (::fcntl(int(handle_), F_OFD_GETLK, &found) != 0)
        throw Error(ErrorCode::accessDenied, qt_error_string(errno));
    if (found.l_type == F_UNLCK)
        return {};

    // The system names any one run of locked bytes; there may be more on either side of it.
    const qint64 from = qMax<qint64>(first, found.l_start);
    const qint64 to = qMin<qint64>(last, found.l_start + qMax<qint64>(found.l_len, 1) - 1);
    // If 3, 4 and 7 of 1 to 9 are held and the system names 3 to 4, the calls go on with 1 to 2
    // and 5 to 9, and the second finds 7. Left, middle, right keeps the numbers ascending.
    std::vector<qint64> held = heldByOthers(first, from - 1);
    for (qint64 number = from; number <= to; ++number)
        held.push_back(number);
    for (qint64 number : heldByOthers(qMax(from, to) + 1, last))
        held.push_back(number);
    return held;
}

bool renameIfAbsent(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
        // Some network file systems lack the flag. A link never replaces a file, nor a rename a folder with content.
        if (QFileInfo(from).isDir())
            result = ::rename(source.constData(), target.constData());
        else if (result = ::link(source.constData(), target.constData()); result == 0)
            ::unlink(source.constData());
    }
    // These two codes say that the name is taken, the second by a folder with content; the caller
    // gets false.
    if (result != 0 && errno != EEXIST && errno != ENOTEMPTY)
        throw lastError(to);
    return result == 0;
}

void renameOver(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw lastError(to);
}

QString machineName() {
    return QSysInfo::machineHostName();
}

QString systemUserName() {
    const passwd* account = ::getpwuid(::geteuid());
    // A user without an entry in the account database gives null, and the environment has to do.
    return account ? QString::fromLocal8Bit(account->pw_name) : qEnvironmentVariable("USER");
}

} // namespace merkana
